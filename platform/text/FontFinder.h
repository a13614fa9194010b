// Finds the font file for a family name through fontconfig. Families the game's data names
// from another platform are looked up as their metric-compatible free faces ("Consolas" as
// DejaVu Sans Mono, "Arial" as DejaVu Sans); a family fontconfig does not know gives the
// default face, so a lookup yields a file whenever the machine has any font at all.
#pragma once

#include <string>

namespace text {

struct FontFile {
    std::string path;    // empty when the machine has no usable font
    int index = 0;       // face index inside the file (collections)
    std::string family;  // the family the file holds
};

// The family asked for after the alias table ("Consolas" -> "DejaVu Sans Mono", ...).
std::string AliasFamily(const std::string& family);

// The file for a family (aliases applied); the default face's file when the family is
// unknown or empty.
FontFile FindFontFile(const std::string& family);

// The face used when nothing else matches.
FontFile DefaultFontFile();

}  // namespace text

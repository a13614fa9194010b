// Family lookup over fontconfig, with the alias table for the families the game names.
#include "platform/text/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>
#include <mutex>

namespace text {

namespace {

struct Alias {
    const char* from;
    const char* to;
};

// Families of the game's data and their metric-compatible free faces.
const Alias kAliases[] = {
    {"consolas", "DejaVu Sans Mono"},
    {"courier new", "DejaVu Sans Mono"},
    {"lucida console", "DejaVu Sans Mono"},
    {"arial", "DejaVu Sans"},
    {"segoe ui", "DejaVu Sans"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"calibri", "DejaVu Sans"},
    {"times new roman", "DejaVu Serif"},
};

const char* kDefaultFamily = "DejaVu Sans";

// Last resort when fontconfig itself cannot be set up.
const char* kKnownFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

std::string Lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// fontconfig's configuration, loaded once for the process; its caches live until exit.
FcConfig* Config()
{
    static std::once_flag once;
    static FcConfig* config = nullptr;
    std::call_once(once, [] { config = FcInitLoadConfigAndFonts(); });
    return config;
}

// The best match for a family; requireFamily asks that the match really is that family
// (fontconfig otherwise hands back its own fallback for any name).
FontFile Match(const std::string& family, bool requireFamily)
{
    FontFile result;
    FcConfig* config = Config();
    if (!config) return result;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return result;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &res);
    FcPatternDestroy(pattern);
    if (!match) return result;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily)
            result.family = reinterpret_cast<const char*>(matchedFamily);
        // A face may list several family names (e.g. "DejaVu Sans" and "DejaVu Sans
        // Condensed"); any of them counts as the family asked for.
        bool familyFound = !requireFamily;
        for (int i = 0; !familyFound; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, i, &name) != FcResultMatch || !name) break;
            familyFound = Lower(reinterpret_cast<const char*>(name)) == Lower(family);
        }
        if (familyFound) {
            result.path = reinterpret_cast<const char*>(file);
            result.index = index;
        } else {
            result.family.clear();
        }
    }
    FcPatternDestroy(match);
    return result;
}

}  // namespace

std::string AliasFamily(const std::string& family)
{
    const std::string key = Lower(family);
    for (const Alias& a : kAliases)
        if (key == a.from) return a.to;
    return family;
}

FontFile DefaultFontFile()
{
    FontFile f = Match(kDefaultFamily, true);
    if (!f.path.empty()) return f;
    f = Match("sans-serif", false);
    if (!f.path.empty()) return f;
    for (const char* path : kKnownFiles) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return {path, 0, kDefaultFamily};
    }
    return {};
}

FontFile FindFontFile(const std::string& family)
{
    if (family.empty()) return DefaultFontFile();
    FontFile f = Match(AliasFamily(family), true);
    if (!f.path.empty()) return f;
    return DefaultFontFile();
}

}  // namespace text

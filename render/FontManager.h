// One font per family name, made on first use and kept for the run; a member of the
// message hub. Names are compared exactly ("Consolas" and "consolas" are two entries),
// and every name gives a font: an unknown family draws with the default face.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace text {
class Font;
class FontFactory;
}  // namespace text

class FontManager {
public:
    // Draws on the game's device (gpu::GetDevice()) as it is when the manager is made.
    FontManager();
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    text::Font* GetFont(const std::string& family);

    text::FontFactory& GetFactory() { return *factory; }
    int GetFontCount() const { return static_cast<int>(fonts.size()); }

private:
    std::unique_ptr<text::FontFactory> factory;
    std::map<std::string, text::Font*> fonts;  // owned by the factory
};

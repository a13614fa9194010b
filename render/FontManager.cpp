// Fonts by family name over the text layer's factory.
#include "render/FontManager.h"

#include "platform/gpu/Device.h"
#include "platform/text/FontFactory.h"

// Looks the family up in a map and asks the factory only on a miss, so later calls with that name
// return the same pointer.
FontManager::FontManager() : factory(std::make_unique<text::FontFactory>(gpu::GetDevice())) {}

FontManager::~FontManager() = default;

text::Font* FontManager::GetFont(const std::string& family)
{
    auto it = fonts.find(family);
    if (it != fonts.end()) return it->second;
    text::Font* font = factory->CreateFont(family);
    fonts.emplace(family, font);
    return font;
}

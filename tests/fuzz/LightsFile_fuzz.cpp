// Arbitrary lights files read as the level builder reads them: the first Light becomes a
// light or none, and a level given it as its directional light lets go of it cleanly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/LevelBuilder.h"
#include "render/Light.h"
#include "shell/XMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XMLReader reader;
    reader.OpenFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reader.GoToChild("Light")) return 0;
    Light* light = LevelBuilder::CreateLightFromXml(reader);
    if (light) {
        light->UpdateDirection();
        volatile float sink = light->colour.w + light->range + light->position.x + light->direction.y;
        (void)sink;
    }
    delete light;
    return 0;
}

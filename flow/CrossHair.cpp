// The crosshair at the window centre.
#include "flow/CrossHair.h"

#include <cstdio>

#include "flow/ScreenServices.h"
#include "shell/XMLReader.h"

void CrossHair::Load(XMLReader& reader)
{
    // Without its element the attributes are looked for on the file's root.
    const bool found = reader.GoToChild("CrossHair");
    for (const char* attribute : {"sprite", "size"})
        if (!reader.HasAttribute(attribute))
            std::fprintf(stderr, "HUD: CrossHair has no \"%s\"\n", attribute);
    ScreenServices::MakeSprite(sprite, reader.GetString("sprite"), Vector2(256.0f, 256.0f));
    reader.ReadAttribute("size", sprite.scale);
    if (found) reader.GoToParent();
}

void CrossHair::Render()
{
    ScreenServices::Draw(sprite);
}

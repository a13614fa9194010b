// The overlay services record.
#include "render/OverlayServices.h"

#include "render/SpriteBatch.h"
#include "render/TextList.h"

// Keeps one shared services record, built on the first call, and draws the queued sprites and
// texts in two layers.
OverlayServices& Overlay()
{
    static OverlayServices services;
    return services;
}

void DrawOverlayLayers(SpriteBatch* sprites, TextList* texts)
{
    // With upperLayerStart 3 of 5 sprites, the first three go under the lower texts.
    const int spritesBelow = sprites ? sprites->upperLayerStart : 0;
    const int textsBelow = texts ? texts->upperLayerStart : 0;
    if (sprites) sprites->RenderRange(0, spritesBelow);
    if (texts) texts->DrawRange(0, textsBelow);
    if (sprites) sprites->RenderRange(spritesBelow, sprites->instances.count);
    if (texts) texts->DrawRange(textsBelow, texts->entries.count);
}

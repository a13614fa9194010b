// The frame's sprite queue.
#include "render/SpriteBatch.h"

#include "render/Sprite.h"

// Snapshots sprites into a growing queue and replays a clipped index range through one renderer
// pointer, which each Add overwrites; that last sprite must still exist when the range is drawn.
SpriteBatch::SpriteBatch()
{
    instances.Init(20);
}

void SpriteBatch::Add(Sprite* sprite)
{
    renderer = sprite;
    SpriteInstance instance;
    sprite->FillInstance(instance);
    instances.Add(instance);
}

void SpriteBatch::RenderAll()
{
    RenderRange(0, instances.count);
}

void SpriteBatch::RenderRange(int begin, int end)
{
    if (!renderer) return;
    if (begin < 0) begin = 0;
    if (end > instances.count) end = instances.count;
    for (int i = begin; i < end; ++i) renderer->RenderInstance(instances.items[i]);
}

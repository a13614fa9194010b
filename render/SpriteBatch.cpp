// The frame's sprite queue.
#include "render/SpriteBatch.h"

#include "render/Sprite.h"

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
    if (instances.count == 0 || !renderer) return;
    for (int i = 0; i < instances.count; ++i) renderer->RenderInstance(instances.items[i]);
}

// The checkpoint sign in the top right corner.
#include "flow/CheckpointSprite.h"

#include "flow/ScreenServices.h"
#include "shell/ClientSize.h"

namespace {
Vector2 Place()
{
    // The width is read on every call, so Layout follows a resized window: 1280 wide gives x =
    // 1210.
    return Vector2(static_cast<float>(clientSize.width) - 70.0f, 70.0f);
}
}  // namespace

void CheckpointSprite::Load()
{
    ScreenServices::MakeSprite(sprite, kTexture, Vector2(108.0f, 108.0f));
    sprite.SetPixelPosition(Place());
    timer = 0.0f;
}

void CheckpointSprite::Render()
{
    // An expired timer keeps falling below zero, which still counts as hidden.
    if (IsShown()) ScreenServices::Draw(sprite);
}

void CheckpointSprite::Layout()
{
    sprite.OnResize();
    sprite.SetPixelPosition(Place());
}

// A screen element of up to three sprites, one per visual state (0 normal, 1 pressed,
// 2 hover), and a rectangle in which it reacts to the mouse. The widget owns its sprites.
#pragma once

#include <cstdint>
#include <string>

#include "shell/GrowingArray.h"
#include "shell/Vector2.h"

class Sprite;

class Widget {
public:
    Widget();
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Placement in clip coordinates: every sprite's translation at the point, bounds
    // from position - size to position + size.
    virtual void Place(const Vector2& position, const Vector2& size, uint8_t mouseButton);
    // The normal, pressed and hover sprites, in this order, each size pixels and scale.
    virtual void AddSprites(const std::string& normal, const std::string& pressed, const std::string& hover,
                            const Vector2& size, float scale);
    // The new state; the base widget has none and returns 0.
    virtual int Update(float dt);
    // Queues the sprite of the current state in the frame's sprite batch.
    virtual void Draw();
    virtual void OnHover();
    virtual void OnPress();
    // Called when a press is let go over the widget; nothing in the game reacts to it.
    virtual void OnRelease();
    // One sprite with its texture (sRGB), quad size in pixels and scale.
    virtual void AddSprite(const std::string& textureName, const Vector2& size, float scale);
    // Strictly inside the bounds: a point on an edge is outside.
    virtual bool Contains(const Vector2& point);

    // Every sprite that has a texture takes the new client size (Sprite::OnResize).
    void OnResize();

    Vector2 position;
    GrowingArray<Sprite*> sprites;
    int state = 0;
    Vector2 size;
    Vector2 boundsMinimum;
    Vector2 boundsMaximum;
    uint8_t mouseButton = 0;
};

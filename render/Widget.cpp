// Widget sprites, bounds and drawing.
#include "render/Widget.h"

#include "render/OverlayServices.h"
#include "render/Sprite.h"
#include "render/SpriteBatch.h"
#include "render/TextureManager.h"

// Keeps a widget's sprites, draws the one whose index equals state, and tests points against a
// rectangle. Sprites are added first and placed afterwards, because Place moves only those already
// in the array. The widget deletes its sprites, while their textures belong to the shared texture
// cache.
Widget::Widget()
{
    sprites.Init(3);
}

Widget::~Widget()
{
    for (int i = sprites.count - 1; i >= 0; --i) delete sprites.items[i];
    sprites.count = 0;
}

void Widget::Place(const Vector2& p, const Vector2& s, uint8_t button)
{
    position = p;
    for (int i = 0; i < sprites.count; ++i) {
        Sprite* sprite = sprites.items[i];
        // The sprite's x is divided by its own aspect ratio; the bounds below keep the undivided
        // point.
        sprite->world(3, 0) = p.x / sprite->aspectRatio;
        sprite->world(3, 1) = p.y;
        sprite->world(3, 2) = 0.0f;
    }
    size = s;
    // The size counts as a half extent: position (0.5, 0) and size (0.2, 0.1) give bounds from
    // (0.3, -0.1) to (0.7, 0.1).
    boundsMinimum = p - s;
    boundsMaximum = p + s;
    mouseButton = button;
}

void Widget::AddSprites(const std::string& normal, const std::string& pressed, const std::string& hover,
                        const Vector2& s, float scale)
{
    AddSprite(normal, s, scale);
    AddSprite(pressed, s, scale);
    AddSprite(hover, s, scale);
}

int Widget::Update(float)
{
    return 0;
}

void Widget::Draw()
{
    // A state without a sprite draws nothing, for example state 2 after only two AddSprite calls.
    if (state < 0 || state >= sprites.count || !Overlay().sprites) return;
    Overlay().sprites->Add(sprites.items[state]);
}

void Widget::OnHover() {}
void Widget::OnPress() {}
void Widget::OnRelease() {}

void Widget::AddSprite(const std::string& textureName, const Vector2& s, float scale)
{
    Sprite* sprite = new Sprite();
    sprite->Initialize();
    sprite->texture = Overlay().textures ? Overlay().textures->Get(textureName, true) : nullptr;
    sprite->SetSize(s);
    sprite->scale = scale;
    sprites.Add(sprite);
}

bool Widget::Contains(const Vector2& q)
{
    return boundsMinimum.x < q.x && q.x < boundsMaximum.x && boundsMinimum.y < q.y && q.y < boundsMaximum.y;
}

void Widget::OnResize()
{
    for (int i = 0; i < sprites.count; ++i) sprites.items[i]->OnResize();
}

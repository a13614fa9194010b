// Button state from the cursor and the mouse button, and its two sounds.
#include "render/ClickButton.h"

#include "render/OverlayServices.h"
#include "render/Sprite.h"
#include "shell/Input.h"
#include "shell/NameId.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundLibrary.h"

void ClickButton::Place(const Vector2& p, const Vector2& s, uint8_t button)
{
    position = p;
    for (int i = 0; i < sprites.count; ++i) sprites.items[i]->SetPixelPosition(p);
    size = s;
    boundsMinimum = p - s / 2.0f;
    boundsMaximum = p + s / 2.0f;
    mouseButton = button;
    // Taken once: a new pair at every placement would drain the instance pool.
    SoundLibrary* library = Overlay().sounds;
    if (library) {
        if (!hoverSound) hoverSound = library->CreateSoundEffect(NameToId("ButtonHover"));
        if (!chooseSound) chooseSound = library->CreateSoundEffect(NameToId("ButtonChoose"));
    }
}

int ClickButton::Update(float dt)
{
    Input* input = Overlay().input;
    const Vector2 c = input ? input->GetCursorPosition() : Vector2(-1e9f, -1e9f);
    if (Contains(c)) {
        if (input->IsButtonDown(mouseButton)) {
            heldTime += dt;
            OnPress();
            state = 1;
            wasInside = true;
            return 1;
        }
        OnHover();
        state = 2;
        wasInside = true;
        heldTime = 0.0f;
        chooseCount = 0;
        return 2;
    }
    state = 0;
    wasInside = false;
    heldTime = 0.0f;
    chooseCount = 0;
    return 0;
}

void ClickButton::OnHover()
{
    // A button whose sound the lists lack stays silent.
    if (!wasInside && hoverSound) hoverSound->Play();
}

void ClickButton::OnPress()
{
    if (heldTime / repeatInterval + 1.0f > static_cast<float>(chooseCount)) {
        if (chooseSound) chooseSound->Play();
        chooseCount += 1;
    }
}

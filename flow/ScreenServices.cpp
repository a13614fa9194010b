// The screens' engine services (see ScreenServices.h).
#include "flow/ScreenServices.h"

#include <algorithm>

#include "render/FontManager.h"
#include "render/FrameRenderer.h"
#include "render/OverlayServices.h"
#include "render/Sprite.h"
#include "render/SpriteBatch.h"
#include "render/TextItem.h"
#include "render/TextList.h"
#include "render/TextureManager.h"
#include "render/Widget.h"
#include "shell/ClientSize.h"
#include "shell/Input.h"
#include "shell/MessageHub.h"
#include "shell/MusicInstance.h"
#include "shell/NameId.h"
#include "shell/SoundEngine.h"

// Forwards the screens' requests to the engine through two static pointers, the overlay record and
// the message hub, looked up again at each call. A missing service turns a query into a neutral
// answer and an action into nothing, so callers need no checks of their own. Sprites and texts are
// first prepared by MakeSprite and MakeText, then handed by address to the frame's lists by Draw.
SoundEngine* ScreenServices::sound = nullptr;
FrameRenderer* ScreenServices::frameRenderer = nullptr;

Scene* ScreenServices::GetCurrentScene()
{
    return frameRenderer ? frameRenderer->GetScene() : nullptr;
}

void ScreenServices::SetCurrentScene(Scene* scene)
{
    if (frameRenderer) frameRenderer->SetScene(scene);
}

float ScreenServices::Width()
{
    return static_cast<float>(clientSize.width);
}

float ScreenServices::Height()
{
    return static_cast<float>(clientSize.height);
}

float ScreenServices::FitScale(float designWidth, float designHeight)
{
    const float w = Width(), h = Height();
    // A window without area would give a scale of 0; 1 keeps the layout at its design size
    // instead.
    if (w <= 0.0f || h <= 0.0f) return 1.0f;
    // The tighter axis decides: a 1920 x 1080 design in a 1280 x 1080 window gets 2/3 from the
    // width, and in a 2560 x 1440 window it stays at 1.
    return std::min({1.0f, w / designWidth, h / designHeight});
}

void ScreenServices::ResizeButtonSprites(Widget& button, const Vector2& size)
{
    for (int i = 0; i < button.sprites.count; ++i) button.sprites.items[i]->SetSize(size);
}

Input* ScreenServices::GetInput()
{
    return Overlay().input;
}

bool ScreenServices::KeyReleased(int key)
{
    Input* input = GetInput();
    return input && input->IsKeyReleased(key);
}

bool ScreenServices::LeftClicked()
{
    Input* input = GetInput();
    return input && input->IsLeftButtonClicked();
}

bool ScreenServices::StepButtonRow(int& selected, int count)
{
    const bool right = KeyReleased(KEY_RIGHT);
    const bool left = KeyReleased(KEY_LEFT);
    const bool enter = KeyReleased(KEY_ENTER);
    const bool space = KeyReleased(KEY_SPACE);
    const bool click = LeftClicked();
    // Right wins when both arrows are released in one frame. The remainder needs a count above 0.
    if (right) {
        selected = (selected + 1) % count;
    } else if (left) {
        // Adding count before the remainder keeps the index from going negative: from 0 in a row
        // of 3, (0 + 3 - 1) % 3 selects 2.
        selected = (selected + count - 1) % count;
    }
    return enter || space || click;
}

bool ScreenServices::MouseDown(int button)
{
    Input* input = GetInput();
    return input && input->IsButtonDown(static_cast<uint8_t>(button));
}

Vector2 ScreenServices::Cursor()
{
    Input* input = GetInput();
    // Without input the cursor is reported above and to the left of the client area's origin.
    return input ? input->GetCursorPosition() : Vector2(-1.0f, -1.0f);
}

void ScreenServices::ResumeSounds()
{
    if (sound) sound->ResumeAll();
}

void ScreenServices::PauseSounds()
{
    if (sound) sound->PauseAll();
}

void ScreenServices::StopSounds()
{
    if (sound) sound->StopAll();
}

MusicInstance* ScreenServices::Music(const std::string& name)
{
    return sound ? sound->library.CreateMusic(NameToId(name)) : nullptr;
}

void ScreenServices::PlayMusic(MusicInstance* music)
{
    // Testing the track as well lets the result of Music be passed straight in, even when it is
    // null.
    if (sound && music) sound->PlayMusic(music);
}

bool ScreenServices::IsMusicPlaying(const MusicInstance* music)
{
    return sound && music && sound->IsMusicPlaying(music);
}

float ScreenServices::GroupVolume(bool music)
{
    // This 0 looks the same as a muted group, so a caller that must tell them apart tests sound
    // itself, as OptionsState::ChangeVolume does.
    if (!sound) return 0.0f;
    return sound->GetGroupVolume(music ? sound->musicGroup : sound->effectsGroup);
}

void ScreenServices::SetGroupVolume(bool music, float volume)
{
    if (sound) sound->SetGroupVolume(music ? sound->musicGroup : sound->effectsGroup, volume);
}

void ScreenServices::MakeSprite(Sprite& sprite, const std::string& texture, const Vector2& size)
{
    sprite.Initialize();
    TextureManager* textures = Overlay().textures;
    sprite.texture = textures ? textures->Get(texture, true) : nullptr;
    sprite.SetSize(size);
}

void ScreenServices::Draw(Sprite& sprite)
{
    // MakeSprite leaves the texture null when there is no texture manager, so such a sprite is
    // skipped here.
    if (sprite.texture && Overlay().sprites) Overlay().sprites->Add(&sprite);
}

void ScreenServices::MakeText(TextItem& item, const std::string& font, const std::string& text, float size)
{
    MessageHub* hub = MessageHub::Get();
    FontManager* fonts = hub ? hub->GetFontManager() : nullptr;
    // The text and size are set even when no font is found.
    item.font = fonts ? fonts->GetFont(font) : nullptr;
    item.SetText(text);
    item.SetSize(size);
}

void ScreenServices::Draw(TextItem& item)
{
    if (Overlay().texts) Overlay().texts->Add(&item);
}

// What the screens use of the engine beyond the overlay record (render/OverlayServices.h,
// which gives them the input, the textures, the sprite batch and the text list): the sound
// engine with its music and its two channel groups, and the frame renderer whose scene is
// the current one. App points them at the engine's; tests at a sound engine over a
// recording sound layer and a frame renderer of their own. Every pointer may be null (a test without sound or
// input): the helpers below check, so that nothing is held, clicked or heard then.
#pragma once

#include <string>

#include "platform/KeyCodes.h"
#include "shell/Vector2.h"

class FrameRenderer;
class Input;
class MusicInstance;
class Scene;
class SoundEngine;
class Sprite;
class TextItem;
class Widget;

// The keys the screens read, by the names the screens use (codes from the one key table).
enum ScreenKey : int {
    KEY_ESCAPE = KeyCode::Escape,
    KEY_ENTER = KeyCode::Enter,
    KEY_SPACE = KeyCode::Space,
    KEY_UP = KeyCode::Up,
    KEY_LEFT = KeyCode::Left,
    KEY_RIGHT = KeyCode::Right,
    KEY_DOWN = KeyCode::Down,
};

class ScreenServices {
public:
    static SoundEngine* sound;
    static FrameRenderer* frameRenderer;

    // The scene the frame renderer draws: entering a state makes its scene current, and a
    // cutscene becomes current before its level. Null without a frame renderer.
    static Scene* GetCurrentScene();
    static void SetCurrentScene(Scene* scene);

    // The client size in pixels (shell/ClientSize.h).
    static float Width();
    static float Height();
    // The scale that fits a screen laid out in fixed pixels for design width x height into
    // the window, keeping its aspect; 1 where it fits as it is (never larger).
    static float FitScale(float designWidth, float designHeight);
    // A button's sprites resized to size pixels (laying out a scaled screen).
    static void ResizeButtonSprites(Widget& button, const Vector2& size);

    static Input* GetInput();
    static bool KeyReleased(int key);
    static bool LeftClicked();
    // A row of buttons read by the left and right arrows: moves the selection (wrapping
    // round) and tells whether Enter, Space or a left click chose it. Every key is asked
    // about in every frame, so that its release is seen.
    static bool StepButtonRow(int& selected, int count);
    static bool MouseDown(int button);
    static Vector2 Cursor();

    static void ResumeSounds();
    static void PauseSounds();
    static void StopSounds();
    // The library's one instance of the track; null when the lists lack it.
    static MusicInstance* Music(const std::string& name);
    // Cross-fades to the track (the one already playing is kept); null plays nothing.
    static void PlayMusic(MusicInstance* music);
    static bool IsMusicPlaying(const MusicInstance* music);
    // The "Music" (true) or "SoundEffects" (false) group's volume, 0 to 1; 0 without sound.
    static float GroupVolume(bool music);
    static void SetGroupVolume(bool music, float volume);

    // Initialises the sprite, gives it the texture (sRGB) and a quad of size pixels.
    static void MakeSprite(Sprite& sprite, const std::string& texture, const Vector2& size);
    // Queues the sprite in the frame's batch; a sprite whose texture did not load is not
    // drawn.
    static void Draw(Sprite& sprite);
    // The text in the hub's font of that family, at size.
    static void MakeText(TextItem& item, const std::string& font, const std::string& text, float size);
    // Queues the text in the frame's list.
    static void Draw(TextItem& item);
};

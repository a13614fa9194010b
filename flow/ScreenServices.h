// What the screens use of the engine: the keyboard and mouse, the sound engine and the
// client size. App points these at adapters over the engine's own Input and SoundEngine;
// tests point them at scripted ones. Either pointer may be null (no device, or a test that
// does not need it): every use goes through the checks below.
#pragma once

#include "shell/Vector2.h"

// The DirectInput codes of the keys the screens read.
enum ScreenKey : int {
    KEY_ESCAPE = 1,
    KEY_ENTER = 28,
    KEY_SPACE = 57,
    KEY_UP = 200,
    KEY_LEFT = 203,
    KEY_RIGHT = 205,
    KEY_DOWN = 208,
};

// The keyboard and mouse as the screens ask about them (keys by DirectInput code).
class ScreenInput {
public:
    virtual ~ScreenInput() = default;
    // Up now and held at its query in the previous frame.
    virtual bool IsKeyReleased(int key) = 0;
    // Left button down now and not in the previous frame.
    virtual bool IsLeftButtonClicked() = 0;
    virtual bool IsMouseButtonDown(int button) = 0;
    // Client pixels, y downwards.
    virtual Vector2 GetCursorPosition() = 0;
};

// The sound engine as the screens use it: music by name id, the effect channels, and the
// volumes of the channel groups "Music" and "SoundEffects" (0 to 1).
class ScreenSound {
public:
    enum Group { MUSIC_GROUP, EFFECTS_GROUP };

    virtual ~ScreenSound() = default;
    // Cross-fades to the track; the track already playing is kept. Unknown ids do nothing.
    virtual void PlayMusic(int musicId) = 0;
    virtual bool IsMusicPlaying(int musicId) = 0;
    virtual void StopAll() = 0;
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual float GetGroupVolume(Group group) = 0;
    virtual void SetGroupVolume(Group group, float volume) = 0;
    // Queues a one-shot sound effect by name id; unknown ids play nothing.
    virtual void PlayEffect(int effectId) = 0;
};

class ScreenServices {
public:
    static ScreenInput* input;
    static ScreenSound* sound;
    // The client size in pixels.
    static int width;
    static int height;

    // Nothing is held, clicked or released without an input.
    static bool KeyReleased(int key) { return input && input->IsKeyReleased(key); }
    static bool LeftClicked() { return input && input->IsLeftButtonClicked(); }
    static bool MouseDown(int button) { return input && input->IsMouseButtonDown(button); }
    static Vector2 Cursor() { return input ? input->GetCursorPosition() : Vector2(-1.0f, -1.0f); }

    static void ResumeSounds() { if (sound) sound->ResumeAll(); }
    static void PauseSounds() { if (sound) sound->PauseAll(); }
    static void StopSounds() { if (sound) sound->StopAll(); }
    static void PlayMusic(int musicId) { if (sound) sound->PlayMusic(musicId); }
    static void PlayEffect(int effectId) { if (sound) sound->PlayEffect(effectId); }
};

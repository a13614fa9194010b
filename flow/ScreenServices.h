// What the screens use of the engine: the keyboard and mouse, and the sound engine. App
// points these at the engine's own objects at start-up; tests point them at an Input fed
// by a script and a sound engine on the recording layer. Either may be null (no device
// yet, or a test that does not need it): every use checks.
#pragma once

class Input;
class SoundEngine;

class ScreenServices {
public:
    static Input* input;
    static SoundEngine* sound;

    // SoundEngine::ResumeAll, PauseAll and StopAll when there is a sound engine.
    static void ResumeSounds();
    static void PauseSounds();
    static void StopSounds();
};

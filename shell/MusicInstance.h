// The handle of one music track: what SoundEngine::PlayMusic cross-fades to. The library
// keeps one per track, shared by everyone who asks for that track.
#pragma once

class SoundEngine;
struct MusicDesc;

class MusicInstance {
public:
    SoundEngine* owner = nullptr;
    MusicDesc* desc = nullptr;
    int slot = -1;           // the music slot it plays on, -1 for none
    float fade = 1.0f;       // 0 to 1; the channel plays at desc volume times this
    float fadeSpeed = 0.0f;  // per second: positive fading in, negative fading out
};

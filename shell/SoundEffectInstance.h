// The handle through which game code plays one sound effect: set volume, pitch and
// position, then Play. Instances come from the library's pool and go back through
// SoundEngine::ReleaseSound.
#pragma once

#include "shell/Vector3.h"

class SoundEngine;
struct SoundEffectDesc;

class SoundEffectInstance {
public:
    SoundEngine* owner = nullptr;
    SoundEffectDesc* desc = nullptr;
    int slot = -1;  // the effect slot that last started it; -1 for none (then it is silent)
    float volume = 1.0f;
    float pitch = 1.0f;
    Vector3 position;  // applied when the sound starts

    // Entries of this instance in the owner's play queue, and whether it was handed back
    // while queued: its return to the pool then waits until the queue has started or
    // dropped it, so that it cannot be reissued and play for a new owner.
    int queued = 0;
    bool releaseWhenDequeued = false;

    // Starts the sound at the owner's next update. A looping sound that is on a slot or
    // already queued is left alone; a one-shot sound starts one more copy per call.
    void Play();
};

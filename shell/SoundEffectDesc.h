// What the sound-effect list says of one effect, with the decoded sound it plays.
#pragma once

#include <string>

#include "platform/sound/SoundDevice.h"

struct SoundEffectDesc {
    SoundHandle sound;
    std::string path;
    int id = -1;
    bool loop = false;
    bool is3D = true;
    float minDistance = 100.0f;
    float maxDistance = 10000.0f;
    float randomPitch = 0.0f;  // spread: a start draws a pitch in [1 - r/2, 1 + r]
    float volume = 0.75f;      // an effect plays at min(volume * instance volume, 1)
};

// What the music list says of one track, with its stream.
#pragma once

#include <string>

#include "platform/sound/SoundDevice.h"

struct MusicDesc {
    int id = -1;  // first, so that users can read the track's name id off the description
    std::string path;
    SoundHandle stream;
    float volume = 0.25f;    // at full fade level
    float crossFade = 0.0f;  // seconds over which this track replaces another; 0 at once
};

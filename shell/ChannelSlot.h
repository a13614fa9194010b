// One entry of the sound engine's slot tables: the channel a slot plays on and the
// instance it plays for.
#pragma once

#include "platform/sound/SoundDevice.h"

class SoundEffectInstance;
class MusicInstance;

struct ChannelSlot {
    ChannelHandle channel;                  // empty until first used
    SoundEffectInstance* effect = nullptr;  // effect slots: the instance linked now
    MusicInstance* music = nullptr;         // music slots: the instance linked now
    // The channel's pitch was changed from 1 (the layer's pitch is the playback rate, so
    // this stands where a pitch-shift unit would).
    bool pitchShift = false;
};

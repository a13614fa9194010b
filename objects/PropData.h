// One prop type as its type file describes it; every prop of the type is made from it.
#pragma once

#include <map>
#include <string>

#include "shell/Vector4.h"

class ParticleEmitterDescription;

// The effect kinds of a prop, as the type files name them.
enum PropEffectKind : int {
    PROP_EFFECT_CONSTANT = 0,     // "Constant": follows the prop while it is active
    PROP_EFFECT_HIT = 1,          // "Hit": placed at the shot at every hit
    PROP_EFFECT_EXPLOSION = 2,    // "Explosion": at the prop when it dies
    PROP_EFFECT_SOLAR_FLARE = 3,  // "SolarFlare": while a solar flare strikes
};

// The sound kinds of a prop.
enum PropSoundKind : int {
    PROP_SOUND_HIT = 1,        // "hitSound"
    PROP_SOUND_EXPLOSION = 2,  // "explosionSound"
};

struct PropData {
    std::string name;
    float radius = 0.0f;
    float mass = 0.0f;
    bool isDamagable = false;
    bool isMovable = false;
    float health = 0.0f;
    int model = -1;       // name id of the model path
    int dropPickUp = -1;  // name id of the pick-up type dropped at death; -1 for none
    bool light = false;
    Vector4 lightColour{0.0f, 0.0f, 0.0f, 0.0f};  // red, green, blue, intensity
    float lightRange = 0.0f;
    // By effect kind (PropEffectKind); null where the library has no emitter of the name.
    std::map<int, const ParticleEmitterDescription*> effects;
    // By sound kind (PropSoundKind): the sound's name id.
    std::map<int, int> sounds;
};

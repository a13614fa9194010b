// One pick-up type as its pick-up file describes it; every pick-up of the type is made
// from it.
#pragma once

#include <map>
#include <string>

class ParticleEmitterDescription;

// What a pick-up credits, sent as the value of MSG_PICK_UP_COLLECTED.
enum PickUpType : int {
    PICK_UP_HEALTH = 0,
    PICK_UP_AMMO = 1,
    PICK_UP_RESOURCES = 2,
    PICK_UP_SHIELD = 3,
    PICK_UP_UNSET = 4,  // a pick-up not made by the catalogue
};

// The effect kinds of a pick-up, as the files name them.
enum PickUpEffectKind : int {
    PICK_UP_EFFECT_CONSTANT = 0,  // "Constant": shown while the pick-up waits
    PICK_UP_EFFECT_PICK_UP = 1,   // "PickUp": plays out where it was collected
};

struct PickUpData {
    std::string name;
    float pullRadius = 0.0f;    // the player is pulled inside it
    float pickUpRadius = 0.0f;  // the player collects it inside it
    float pullSpeed = 20.0f;    // units per second
    int modelId = -1;           // name id of the model path
    int type = PICK_UP_UNSET;
    float value = 0.0f;
    // By effect kind; a name the library lacks gives no entry.
    std::map<int, const ParticleEmitterDescription*> emitters;
    int pickUpSoundId = -1;
};

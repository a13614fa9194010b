// The engine services an enemy and the enemy catalogue work with, handed in by whoever
// builds them (the game hands the engine's and the game context's; tests hand their own).
// Any of them may be null: no sounds, no effects, no trail look or no weapons.
#pragma once

class EffectManager;
class ModelManager;
class ParticleManager;
class ShipArsenal;
class SoundEngine;

struct EnemyServices {
    SoundEngine* sound = nullptr;
    ParticleManager* particles = nullptr;
    EffectManager* effects = nullptr;
    ModelManager* models = nullptr;
    ShipArsenal* arsenal = nullptr;
};

// The engine services the catalogues create entities with: the model cache, the sound
// engine (its library hands out the sound instances) and the particle manager. In the game
// they are the engine's and the game context's; tests hand in their own.
#pragma once

class ModelManager;
class ParticleManager;
class SoundEngine;

struct EntityServices {
    ModelManager* models = nullptr;
    SoundEngine* sounds = nullptr;
    ParticleManager* particles = nullptr;

    // The engine's model manager and sound engine and the hub's particle manager; null for
    // whichever does not exist yet.
    static EntityServices FromEngine();
};

// The engine services the player's ship works with: the keyboard and mouse, the sound
// engine, the frame renderer's radial blur, the particle emitters and the client size the
// camera's projection is set for. By default they are the engine's and the game context's;
// tests hand in their own.
#pragma once

class FrameRenderer;
class Input;
class ParticleManager;
class SoundEngine;
struct ClientSize;

struct PlayerServices {
    // The engine's services when the engine exists, the game context's particle manager
    // when the context exists, and the global client size; null for what is missing.
    static PlayerServices FromEngine();

    Input* input = nullptr;
    SoundEngine* sound = nullptr;
    FrameRenderer* frameRenderer = nullptr;
    ParticleManager* particles = nullptr;
    const ClientSize* clientSize = nullptr;
};

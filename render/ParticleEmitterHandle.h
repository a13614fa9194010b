// What an owner keeps of an emitter it was given. The manager takes emitters back when
// their life ends and hands them to other owners; a handle notices that and answers null
// from then on, so an owner never steers or releases an emitter that is no longer its own.
#pragma once

class ParticleEmitter;

class ParticleEmitterHandle {
public:
    ParticleEmitterHandle() = default;
    // Null gives an empty handle.
    explicit ParticleEmitterHandle(ParticleEmitter* emitter);

    // The emitter while it is still the one this handle was made for; null once the pool
    // took it back (even if it has since been handed out again).
    ParticleEmitter* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { emitter = nullptr; }

private:
    ParticleEmitter* emitter = nullptr;
    unsigned generation = 0;
};

// The timed events of a cutscene: each fires once per play when the frame times since the
// reset reach its time, and shows, hides, fades, scales or shakes a layer or plays a sound.
// Kept together in one family because the cutscene file names them by one "type" attribute.
#pragma once

#include "shell/Vector2.h"

class Cutscene;
class SoundEffectInstance;
class XMLReader;

namespace CutsceneEvent {

class CutsceneEventBase {
public:
    virtual ~CutsceneEventBase() = default;
    // Reads "time" and "id"; false when either is missing (the event is then dropped).
    virtual bool Load(XMLReader& reader);
    virtual void Reset();
    virtual void Update(float dt);
    virtual void Trigger() = 0;

    bool triggered = false;
    float elapsed = 0.0f;
    float time = 0.0f;
    int id = -1;
    Cutscene* cutscene = nullptr;

protected:
    // The timeline step shared by every event: counts the time and fires once.
    void Advance(float dt);
};

class AddLayerEvent : public CutsceneEventBase {
public:
    void Trigger() override;
};

class RemoveLayerEvent : public CutsceneEventBase {
public:
    void Trigger() override;
};

// FadeAlpha and FadeSize share the ramp from start towards end at delta per second.
class FadeEvent : public CutsceneEventBase {
public:
    void Reset() override;
    void Update(float dt) override;
    void Trigger() override;

    float value = 0.0f;
    float start = 0.0f;
    float delta = 0.0f;
    float end = 0.0f;
    bool done = false;

protected:
    bool LoadRamp(XMLReader& reader, const char* startName, const char* endName, const char* deltaName);
    virtual void Apply() = 0;
};

class FadeAlphaEvent : public FadeEvent {
public:
    bool Load(XMLReader& reader) override;

protected:
    void Apply() override;
};

class FadeSizeEvent : public FadeEvent {
public:
    bool Load(XMLReader& reader) override;

protected:
    void Apply() override;
};

class PlaySoundEvent : public CutsceneEventBase {
public:
    ~PlaySoundEvent() override;
    bool Load(XMLReader& reader) override;
    void Trigger() override;

    SoundEffectInstance* sound = nullptr;
};

class ShakeEvent : public CutsceneEventBase {
public:
    bool Load(XMLReader& reader) override;
    // Re-arms the shake as well as its timing: one that ran to its end in the last play
    // shakes again in the next.
    void Reset() override;
    void Update(float dt) override;
    void Trigger() override;

    float strength = 0.0f;
    float swingTime = 0.0f;
    float length = 0.0f;
    Vector2 offset;
    Vector2 swingVelocity;
    bool finished = false;
    bool returning = false;
    float swingElapsed = 0.0f;
    float shakeElapsed = 0.0f;
};

}  // namespace CutsceneEvent

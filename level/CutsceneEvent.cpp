// The cutscene events (see CutsceneEvent.h).
#include "level/CutsceneEvent.h"

#include "level/Cutscene.h"
#include "platform/Random.h"
#include "render/OverlayServices.h"
#include "shell/NameId.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"
#include "shell/SoundLibrary.h"
#include "shell/XMLReader.h"

namespace CutsceneEvent {

// Runs the timed steps of a cutscene. Load fills an event from its element, Reset re-arms it for a
// play, and Update passes the frame time to Advance, which calls Trigger once when the event is
// due. One-shot events do their work in Trigger, while fades and shakes only prepare there and
// change their layer in the rest of Update. Layers are looked up by id at the moment of use, so a
// fade or shake whose layer is not shown keeps running without effect.
bool CutsceneEventBase::Load(XMLReader& reader)
{
    id = NameToId(reader.GetString("id"));
    return reader.ReadAttribute("time", time) && id != -1;
}

void CutsceneEventBase::Reset()
{
    elapsed = 0.0f;
    triggered = false;
}

void CutsceneEventBase::Advance(float dt)
{
    if (triggered) return;
    elapsed += dt;
    // With time 1 and frames of 0.4 the sum runs 0.4, 0.8, 1.2, so the event fires in the third
    // frame. A time of 0 fires in the first.
    if (elapsed >= time) {
        triggered = true;
        Trigger();
    }
}

void CutsceneEventBase::Update(float dt)
{
    Advance(dt);
}

void AddLayerEvent::Trigger()
{
    // A layer the file does not define shows nothing.
    if (CutsceneLayer* layer = cutscene ? cutscene->FindLayer(id) : nullptr) cutscene->ShowLayer(*layer);
}

void RemoveLayerEvent::Trigger()
{
    if (cutscene) cutscene->HideLayer(id);
}

bool FadeEvent::LoadRamp(XMLReader& reader, const char* startName, const char* endName, const char* deltaName)
{
    const bool base = CutsceneEventBase::Load(reader);
    const bool ramp = reader.ReadAttribute(startName, start) && reader.ReadAttribute(endName, end) &&
                      reader.ReadAttribute(deltaName, delta);
    return base && ramp;
}

void FadeEvent::Reset()
{
    CutsceneEventBase::Reset();
    done = false;
}

void FadeEvent::Trigger()
{
    value = start;
}

void FadeEvent::Update(float dt)
{
    Advance(dt);
    if (done || !triggered) return;
    // The ramp already moves in the frame that triggers it. From 0 to 1 at delta 0.5 with frames
    // of 0.25, the eighth step gives exactly 1, and the ninth gives 1.125, is cut back to 1 and
    // ends the ramp.
    value += delta * dt;
    if ((delta < 0.0f && value < end) || (delta > 0.0f && value > end)) {
        value = end;
        done = true;
    }
    Apply();
}

bool FadeAlphaEvent::Load(XMLReader& reader)
{
    return LoadRamp(reader, "startAlpha", "endAlpha", "alphaDelta");
}

void FadeAlphaEvent::Apply()
{
    // The alpha goes into the layer's own sprite, whereas FadeSizeEvent writes to the shown entry.
    if (ShownCutsceneLayer* shown = cutscene ? cutscene->FindShownLayer(id) : nullptr)
        shown->layer->sprite.alpha = value > 1.0f ? 1.0f : value;
}

bool FadeSizeEvent::Load(XMLReader& reader)
{
    return LoadRamp(reader, "startSize", "endSize", "sizeDelta");
}

void FadeSizeEvent::Apply()
{
    if (ShownCutsceneLayer* shown = cutscene ? cutscene->FindShownLayer(id) : nullptr) shown->scale = value;
}

PlaySoundEvent::~PlaySoundEvent()
{
    if (sound && sound->owner) sound->owner->ReleaseSound(sound);
}

bool PlaySoundEvent::Load(XMLReader& reader)
{
    // Leaving here first means a dropped event never takes a sound instance.
    if (!CutsceneEventBase::Load(reader)) return false;
    SoundLibrary* sounds = Overlay().sounds;
    // A sound the list lacks stays silent.
    sound = sounds ? sounds->CreateSoundEffect(id) : nullptr;
    return true;
}

void PlaySoundEvent::Trigger()
{
    if (sound) sound->Play();
}

bool ShakeEvent::Load(XMLReader& reader)
{
    const bool base = CutsceneEventBase::Load(reader);
    float speed = 0.0f;
    const bool own = reader.ReadAttribute("length", length) && reader.ReadAttribute("speed", speed) &&
                     reader.ReadAttribute("strength", strength);
    // Speed counts swings per second: 4 gives a swing of 0.25 s, so the layer turns back after
    // 0.125 s.
    swingTime = speed != 0.0f ? 1.0f / speed : 0.0f;
    strength *= 0.001f;
    finished = false;
    return base && own;
}

void ShakeEvent::Reset()
{
    CutsceneEventBase::Reset();
    finished = false;
    returning = false;
}

void ShakeEvent::Trigger()
{
    finished = false;
    returning = false;
    swingElapsed = 0.0f;
    shakeElapsed = 0.0f;
}

void ShakeEvent::Update(float dt)
{
    if (finished) return;
    Advance(dt);
    if (!triggered) return;
    shakeElapsed += dt;
    if (!returning && swingVelocity.x == 0.0f && swingVelocity.y == 0.0f) {
        const float s = strength;
        swingVelocity.x = Random::Fraction() * 2.0f * s - s;
        swingVelocity.y = Random::Fraction() * 2.0f * s - s;
        swingElapsed = 0.0f;
    }
    swingElapsed += dt;
    offset = offset + swingVelocity * dt;
    if (swingElapsed > swingTime * 0.5f && !returning) {
        returning = true;
        swingVelocity = swingVelocity * -1.0f;
    }
    // On the way back the velocity points against the offset and the dot product is negative. A
    // positive one means the layer has passed its rest position, so it snaps to rest and the next
    // frame draws a new swing.
    if (returning && offset.x * swingVelocity.x + offset.y * swingVelocity.y > 0.0f) {
        swingVelocity = Vector2();
        offset = Vector2();
        returning = false;
    }
    // The zero offset still reaches the layer below, so it does not stay displaced.
    if (shakeElapsed > length) {
        finished = true;
        offset = Vector2();
    }
    if (ShownCutsceneLayer* shown = cutscene ? cutscene->FindShownLayer(id) : nullptr)
        shown->shakeOffset = offset;
}

}  // namespace CutsceneEvent

// The sound engine's rules: the play queue, the effect slots and their release, looping
// refreshes, pause and stop, the listener and the music cross-fades.
#include "shell/SoundEngine.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/sound/OpenAlSoundDevice.h"
#include "render/Camera.h"
#include "shell/XMLReader.h"

namespace {

SoundVector ToSound(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

}  // namespace

SoundEngine::SoundEngine()
{
    playQueue_.Init(8);
}

// Defaulted here rather than in the header, where SoundDevice is only forward-declared: unique_ptr
// needs the complete type to delete the layer.
SoundEngine::~SoundEngine() = default;

void SoundEngine::Shutdown()
{
    if (!device_) return;
    // Sounds are stopped while the layer that owns their channels still exists. Assigning device_
    // below destroys that layer, so the library's pointer has to be renewed straight after.
    StopAll();
    for (ChannelSlot& slot : musicSlots_)
        if (slot.music) StopMusic(slot.music);
    device_ = std::make_unique<OpenAlSoundDevice>(OpenAlSoundDevice::Output::None);
    library.system = device_.get();
}

void SoundEngine::Initialize()
{
    Initialize(std::make_unique<OpenAlSoundDevice>());
}

void SoundEngine::Initialize(std::unique_ptr<SoundDevice> device)
{
    // A layer already in place is kept and the one passed in is destroyed on return, so
    // library.system stays valid.
    if (device_ || !device) return;
    device_ = std::move(device);
    // The slot array never grows: its storage holds every slot from the start.
    effectSlots_.Init(channelCount_);
    device_->Init(channelCount_);
    device_->Set3DSettings(1.0f, 1.0f, 1.0f);
    ResetListener();
    library.owner = this;
    library.system = device_.get();
}

// Needs Initialize first and works once: the slot count doubles as the done flag. Until it has run
// there are no effect slots, so FlushPlayQueue drops every queued effect.
void SoundEngine::CreateChannelGroups()
{
    if (!device_ || effectSlots_.count > 0) return;
    musicGroup = device_->CreateGroup("Music");
    device_->SetGroupVolume(musicGroup, 0.8f);
    effectsGroup = device_->CreateGroup("SoundEffects");
    device_->SetGroupVolume(effectsGroup, 0.8f);
    for (int i = 0; i < channelCount_; ++i) effectSlots_.Add(ChannelSlot{});
    musicSlots_[0] = ChannelSlot{};
    musicSlots_[1] = ChannelSlot{};
}

void SoundEngine::LoadSoundList(const std::string& rootFile)
{
    XMLReader root;
    root.Open(rootFile);
    library.Load(root.ReadChildText("SoundsDirectory"));
}

// Queued effects start before the listener and the music are brought up to date; the layer's own
// update comes last, after all of the frame's changes.
void SoundEngine::Update(float dt)
{
    if (!device_) return;
    FlushPlayQueue();
    UpdateChannels();
    UpdateListener();
    UpdateMusicSlot(0, dt);
    UpdateMusicSlot(1, dt);
    device_->Update();
}

SoundEffectInstance* SoundEngine::CreateSoundEffect(int id)
{
    return library.CreateSoundEffect(id);
}

void SoundEngine::QueueEffect(SoundEffectInstance* instance)
{
    if (!instance) return;
    ++instance->queued;
    playQueue_.Add(instance);
}

void SoundEngine::FlushPlayQueue()
{
    int i = 0;
    for (; i < playQueue_.count; ++i) {
        const int slot = FindFreeChannel();
        if (slot < 0) break;
        SoundEffectInstance* instance = playQueue_[i];
        --instance->queued;
        PlayEffect(instance, slot);
        // Comes after PlayEffect so that an instance handed back while queued already has its
        // slot: HandBack then keeps it in the release set until the sound ends instead of pooling
        // it now.
        SettleDeferredRelease(instance);
    }
    // No free slot: the rest of this frame's effects are dropped.
    for (; i < playQueue_.count; ++i) {
        --playQueue_[i]->queued;
        SettleDeferredRelease(playQueue_[i]);
    }
    playQueue_.count = 0;
}

// Slots below the hint are taken to be busy; ReleaseChannel lowers the hint when it frees one. The
// hint moves up only when the slot it names is handed out: with hint 3, slot 3 busy and slot 4
// free, this returns 4 and leaves the hint at 3, so slot 3 is tried again next time.
int SoundEngine::FindFreeChannel()
{
    for (int s = std::max(firstFreeHint_, 0); s < effectSlots_.count; ++s) {
        const ChannelSlot& slot = effectSlots_[s];
        if (!slot.channel.IsValid() || !device_->IsPlaying(slot.channel)) {
            if (s == firstFreeHint_) firstFreeHint_ = s + 1;
            return s;
        }
    }
    return -1;
}

void SoundEngine::UnlinkEndedSound(int s, SoundEffectInstance* next)
{
    // A slot whose one-shot ended after the last update still links that instance, whose
    // slot index still names it; stopping the old instance later would stop the new sound.
    ChannelSlot& slot = effectSlots_[s];
    SoundEffectInstance* previous = slot.effect;
    slot.effect = nullptr;
    slot.pitchShift = false;
    // A one-shot started several times is linked from several slots but names only the latest. If
    // it names another slot, that newer sound still uses it and its link must stay.
    if (!previous || previous == next || previous->slot != s) return;
    previous->slot = -1;
    if (releaseSet_.erase(previous)) HandBack(previous);
}

void SoundEngine::PlayEffect(SoundEffectInstance* e, int s)
{
    const SoundEffectDesc& desc = *e->desc;
    UnlinkEndedSound(s, e);
    ChannelSlot& slot = effectSlots_[s];
    // The channel starts paused and is let go only after group, position, pitch and volume are
    // set, so that the sound's beginning is not heard with other settings.
    slot.channel = device_->PlaySound(desc.sound, true, slot.channel);
    device_->SetChannelGroup(slot.channel, effectsGroup);
    if (desc.is3D) device_->Set3DAttributes(slot.channel, ToSound(e->position));
    if (desc.randomPitch != 0.0f) {
        // With r = 0.2, x is drawn from -0.2 to 0.2 and its negative half shrinks to -0.1, so the
        // pitch lies between 0.9 and 1.2. The result replaces the instance's own pitch.
        const float r = desc.randomPitch;
        float x = static_cast<float>(Random::Next()) / static_cast<float>(Random::Max) * 2.0f * r - r;
        if (x < 0.0f) x *= 0.5f;
        e->pitch = 1.0f + x;
    }
    if (e->pitch != 1.0f) {
        slot.pitchShift = true;
        device_->SetPitch(slot.channel, e->pitch);
    }
    device_->SetVolume(slot.channel, std::min(desc.volume * e->volume, 1.0f));
    device_->SetPaused(slot.channel, false);
    e->slot = s;
    slot.effect = e;
}

void SoundEngine::UpdateChannels()
{
    for (int s = 0; s < effectSlots_.count; ++s) {
        ChannelSlot& slot = effectSlots_[s];
        if (!device_->IsPlaying(slot.channel) && slot.effect) ReleaseChannel(s);
        if (device_->GetPaused(slot.channel) || !slot.effect || !slot.effect->desc->loop) continue;
        // A looping sound follows its instance's volume and pitch every frame. The layer
        // applies both at its next mix, so there is no need to pause around the change
        // (pausing an OpenAL source for the change would risk an audible gap).
        SoundEffectInstance& e = *slot.effect;
        // The flag keeps the pitch being sent after it returns to 1; without it, a loop set to 1.5
        // and back to 1 would stay at 1.5.
        if (e.pitch != 1.0f || slot.pitchShift) {
            slot.pitchShift = true;
            device_->SetPitch(slot.channel, e.pitch);
        }
        device_->SetVolume(slot.channel, std::min(e.desc->volume * e.volume, 1.0f));
    }
}

void SoundEngine::ReleaseChannel(int s)
{
    if (s < 0 || s >= effectSlots_.count) return;
    ChannelSlot& slot = effectSlots_[s];
    SoundEffectInstance* effect = slot.effect;
    // Both links are cut before StopSound is called, which would otherwise still see a slot and
    // call back into this method.
    slot.effect = nullptr;
    if (effect && effect->slot == s) {
        effect->slot = -1;
        StopSound(effect);  // with the slot unlinked, this only settles the release set
    }
    slot.pitchShift = false;
    device_->Stop(slot.channel);
    // Without this, FindFreeChannel would start above the freed slot and pass it over.
    if (s < firstFreeHint_) firstFreeHint_ = s;
}

void SoundEngine::StopSound(SoundEffectInstance* e)
{
    if (!e) return;
    if (e->slot != -1) ReleaseChannel(e->slot);
    // ReleaseChannel may already have settled the release set through its own call; erase then
    // returns 0 and the instance is not handed back twice.
    if (releaseSet_.erase(e)) HandBack(e);
}

void SoundEngine::HandBack(SoundEffectInstance* e)
{
    // The queue test comes first: a queued instance may have no slot yet, and pooling it would
    // leave the queue pointing at an instance that CreateSoundEffect can reissue.
    if (e->queued > 0) {
        e->releaseWhenDequeued = true;
    } else if (e->slot == -1) {
        library.effectPool.Release(e);
    } else {
        releaseSet_.insert(e);
    }
}

void SoundEngine::SettleDeferredRelease(SoundEffectInstance* e)
{
    // An instance queued twice is dequeued twice in FlushPlayQueue; only the second call, with the
    // count at 0, hands it back.
    if (e->queued > 0 || !e->releaseWhenDequeued) return;
    e->releaseWhenDequeued = false;
    HandBack(e);
}

void SoundEngine::ReleaseSound(SoundEffectInstance* e)
{
    if (e) HandBack(e);
}

void SoundEngine::MarkForRelease(SoundEffectInstance* e)
{
    if (e) HandBack(e);
}

void SoundEngine::PauseAll()
{
    for (ChannelSlot& slot : effectSlots_) {
        if (slot.effect) device_->SetPaused(slot.channel, true);
    }
}

void SoundEngine::ResumeAll()
{
    for (ChannelSlot& slot : effectSlots_) {
        if (slot.effect) device_->SetPaused(slot.channel, false);
    }
}

void SoundEngine::StopAll()
{
    for (int s = 0; s < effectSlots_.count; ++s) ReleaseChannel(s);
}

void SoundEngine::UpdateListener()
{
    if (listenerCamera) {
        const float* m = listenerCamera->world.m;
        listenerPosition = listenerCamera->position;
        listenerForward = Vector3(m[8], m[9], m[10]);
        listenerUp = Vector3(m[4], m[5], m[6]);
    }
    device_->SetListener(ToSound(listenerPosition), ToSound(listenerForward), ToSound(listenerUp));
}

// Only sets the fields; the layer gets them at the next UpdateListener, which overwrites them
// first when a camera is followed.
void SoundEngine::ResetListener()
{
    listenerPosition = Vector3(0.0f, 0.0f, 0.0f);
    listenerForward = Vector3(0.0f, 0.0f, 1.0f);
    listenerUp = Vector3(0.0f, 1.0f, 0.0f);
}

void SoundEngine::UpdateMusicSlot(int i, float dt)
{
    MusicInstance* m = musicSlots_[i].music;
    if (!m) return;
    device_->SetVolume(musicSlots_[i].channel, m->desc->volume * m->fade);
    if (m->slot != -1 && device_->IsPlaying(musicSlots_[m->slot].channel)) {
        // A crossFade of 4 gives a speed of 0.25, so an update with dt 0.02 moves the fade by
        // 0.005. Passing 0 ends a fade-out and stops the track; passing 1 clamps a fade-in.
        m->fade += m->fadeSpeed * dt;
        if (m->fadeSpeed < 0.0f && m->fade < 0.0f) {
            m->fadeSpeed = 0.0f;
            m->fade = 0.0f;
            StopMusic(m);
        } else if (m->fadeSpeed > 0.0f && m->fade > 1.0f) {
            m->fadeSpeed = 0.0f;
            m->fade = 1.0f;
        }
        return;
    }
    // The track's channel stopped (or it lost its slot): clear the slot.
    musicSlots_[i].music = nullptr;
    StopMusic(m);
}

void SoundEngine::StopMusic(MusicInstance* m)
{
    if (!m) return;
    if (m->slot != -1) {
        device_->Stop(musicSlots_[m->slot].channel);
        musicSlots_[m->slot].music = nullptr;
        // When the current track ends while the other slot still holds one, that one becomes
        // current, so that PlayMusic compares with it and fades it out.
        if (currentMusicSlot_ == m->slot && musicSlots_[1 - m->slot].music) currentMusicSlot_ = 1 - m->slot;
    }
    m->slot = -1;
}

void SoundEngine::PlayMusic(MusicInstance* m)
{
    // A list without the track gives callers a null instance.
    if (!m || !m->desc || !device_) return;
    const float c = m->desc->crossFade;
    MusicInstance* old = musicSlots_[currentMusicSlot_].music;
    if (old && old->desc == m->desc) return;
    if (old) {
        // The old track fades out over the new track's cross-fade time.
        old->fade = 1.0f;
        if (c == 0.0f) {
            StopMusic(old);
        } else {
            old->fadeSpeed = -1.0f / c;
        }
    }
    currentMusicSlot_ = 1 - currentMusicSlot_;
    if (musicSlots_[currentMusicSlot_].music) StopMusic(musicSlots_[currentMusicSlot_].music);
    if (c == 0.0f) {
        m->fade = 1.0f;
        m->fadeSpeed = 0.0f;
    } else {
        m->fade = 0.0f;
        m->fadeSpeed = 1.0f / c;
    }
    StartMusicOnSlot(m, currentMusicSlot_);
}

void SoundEngine::StartMusicOnSlot(MusicInstance* m, int i)
{
    ChannelSlot& slot = musicSlots_[i];
    if (device_->IsPlaying(slot.channel)) device_->Stop(slot.channel);
    // The track this one replaces on the slot no longer plays anywhere.
    if (slot.music && slot.music != m && slot.music->slot == i) slot.music->slot = -1;
    // Started paused, as effects are: the first samples of a fade-in must already be at volume 0.
    slot.channel = device_->PlaySound(m->desc->stream, true, slot.channel);
    device_->SetChannelGroup(slot.channel, musicGroup);
    device_->SetVolume(slot.channel, m->fade * m->desc->volume);
    device_->SetPaused(slot.channel, false);
    m->slot = i;
    slot.music = m;
}

// A track that is fading out still counts as playing.
bool SoundEngine::IsMusicPlaying(const MusicInstance* m)
{
    return m && device_ && m->slot != -1 && device_->IsPlaying(musicSlots_[m->slot].channel);
}

float SoundEngine::GetGroupVolume(GroupHandle group) const
{
    return device_ ? device_->GetGroupVolume(group) : 0.0f;
}

void SoundEngine::SetGroupVolume(GroupHandle group, float volume)
{
    if (device_) device_->SetGroupVolume(group, volume);
}

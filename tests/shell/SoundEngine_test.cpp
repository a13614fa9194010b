// The sound engine's rules over the recording sound layer: the play queue and slot
// search, the release set, looping refreshes, pause and stop, random pitch and the two
// music slots with their cross-fades.
#include "shell/SoundEngine.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Random.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "render/Camera.h"
#include "shell/NameId.h"

namespace {

// Runs a SoundEngine over a recording layer, so tests can read back what each voice was told.
// Sounds are written straight into the library's maps, without any XML. Time moves only when a
// test calls Update, and a voice ends when the test calls Finish on it.
class SoundEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The voice count is read here, after the constructors have run, so a derived fixture can
        // still choose it in its own constructor.
        auto device = std::make_unique<RecordingSoundDevice>(voices);
        // Ownership passes to the engine two lines below. This plain pointer is valid only as long
        // as the engine keeps that device.
        layer = device.get();
        engine.Initialize(std::move(device));
        engine.CreateChannelGroups();
    }

    // Registers an effect and returns its id. The default volume of 0.75 turns up again as the
    // expected level in later tests.
    int AddEffect(const std::string& name, bool loop = false, float randomPitch = 0.0f, float volume = 0.75f,
                  bool is3D = true)
    {
        SoundEffectDesc desc;
        desc.id = NameToId(name);
        desc.path = name + ".wav";
        desc.loop = loop;
        desc.is3D = is3D;
        desc.randomPitch = randomPitch;
        desc.volume = volume;
        // The sound has to come from the layer this engine plays on, since the description carries
        // that layer's own handle.
        desc.sound = layer->CreateSound(desc.path, loop, is3D);
        engine.library.effects[desc.id] = desc;
        return desc.id;
    }
    int AddMusic(const std::string& name, float crossFade, float volume = 0.5f)
    {
        MusicDesc desc;
        desc.id = NameToId(name);
        desc.path = name + ".ogg";
        desc.crossFade = crossFade;
        desc.volume = volume;
        desc.stream = layer->CreateStream(desc.path, true);
        engine.library.music[desc.id] = desc;
        return desc.id;
    }
    // Only queues the effect. The instance gets its slot in the next Update, so don't use its slot
    // as an index before that.
    SoundEffectInstance* Play(int id)
    {
        SoundEffectInstance* e = engine.CreateSoundEffect(id);
        e->Play();
        return e;
    }
    // The slot must be a real index. An instance that isn't sounding has slot -1, which would read
    // outside the slot array.
    const RecordingSoundDevice::VoiceRecord* VoiceOf(int slot)
    {
        return layer->Voice(engine.EffectSlots()[slot].channel);
    }
    const RecordingSoundDevice::VoiceRecord* MusicVoice(int slot)
    {
        return layer->Voice(engine.MusicSlot(slot).channel);
    }
    int Live() const { return engine.library.effectPool.live.count; }
    // An instance counts as back in the pool when it is no longer on the live list; Find gives a
    // negative index for a missing entry.
    bool InPool(SoundEffectInstance* e) const { return engine.library.effectPool.live.Find(e) < 0; }

    int voices = 0;
    SoundEngine engine;
    RecordingSoundDevice* layer = nullptr;
};

TEST_F(SoundEngineTest, StartsWithGroupsAtEightyPercentAndTheListenerReset)
{
    EXPECT_EQ(layer->Calls().front().value, 1024.0f);  // Init asked for 1024 channels
    EXPECT_EQ(engine.EffectSlots().count, 1024);
    EXPECT_EQ(engine.EffectSlots().capacity, 1024);
    EXPECT_EQ(engine.GetGroupVolume(engine.musicGroup), 0.8f);
    EXPECT_EQ(engine.GetGroupVolume(engine.effectsGroup), 0.8f);
    engine.SetGroupVolume(engine.musicGroup, 0.35f);
    EXPECT_EQ(engine.GetGroupVolume(engine.musicGroup), 0.35f);
    engine.Update(0.016f);
    EXPECT_EQ(layer->listenerForward.z, 1.0f);
    EXPECT_EQ(layer->listenerUp.y, 1.0f);
    EXPECT_EQ(layer->dopplerScale, 1.0f);
    EXPECT_EQ(layer->Updates(), 1);
}

TEST_F(SoundEngineTest, EffectsStartAtTheNextUpdateWithTheirSettings)
{
    const int shot = AddEffect("Shot", false, 0.0f, 0.9f);
    SoundEffectInstance* e = engine.CreateSoundEffect(shot);
    e->volume = 2.0f;  // 0.9 * 2 is played at 1
    e->position = Vector3(1.0f, 2.0f, 3.0f);
    e->Play();
    // Play must not reach the layer by itself; the queue is worked off in Update.
    EXPECT_EQ(layer->PlaySoundCalls(), 0);
    engine.Update(0.016f);
    ASSERT_EQ(e->slot, 0);
    const auto* voice = VoiceOf(0);
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->paused);
    EXPECT_EQ(voice->volume, 1.0f);
    EXPECT_EQ(voice->group, engine.effectsGroup.index);
    EXPECT_EQ(voice->position.z, 3.0f);
    EXPECT_EQ(voice->pitchSets, 0);  // pitch exactly 1 sets nothing
    // Moving the instance later does not move the sound.
    e->position = Vector3(9.0f, 9.0f, 9.0f);
    engine.Update(0.016f);
    EXPECT_EQ(VoiceOf(0)->position.z, 3.0f);
}

TEST_F(SoundEngineTest, SlotSearchStartsAtTheHintAndReleasesLowerIt)
{
    const int shot = AddEffect("Shot");
    SoundEffectInstance* a = Play(shot);
    SoundEffectInstance* b = Play(shot);
    SoundEffectInstance* c = Play(shot);
    engine.Update(0.016f);
    EXPECT_EQ(a->slot, 0);
    EXPECT_EQ(b->slot, 1);
    EXPECT_EQ(c->slot, 2);
    // Three starts from slot 0 each took the slot at the hint and moved it one on, from 0 to 3.
    EXPECT_EQ(engine.FirstFreeHint(), 3);
    layer->Finish(engine.EffectSlots()[1].channel);
    engine.Update(0.016f);  // the ended slot is released
    EXPECT_EQ(b->slot, -1);
    EXPECT_EQ(engine.EffectSlots()[1].effect, nullptr);
    // Releasing slot 1 pulls the hint back from 3 to 1, so the gap is found before higher slots.
    EXPECT_EQ(engine.FirstFreeHint(), 1);
    SoundEffectInstance* d = Play(shot);
    SoundEffectInstance* f = Play(shot);
    engine.Update(0.016f);
    // d takes slot 1 at the hint, which moves the hint to 2. The search for f starts at 2, finds c
    // still sounding and goes on to 3. As 3 is not the hint, the hint stays at 2.
    EXPECT_EQ(d->slot, 1);
    EXPECT_EQ(f->slot, 3);                 // slot 2 is busy
    EXPECT_EQ(engine.FirstFreeHint(), 2);  // only a slot at the hint moves it
}

TEST_F(SoundEngineTest, MoreEffectsThanSlotsInOneFrameDropTheRest)
{
    const int shot = AddEffect("Shot");
    SoundEffectInstance* e = engine.CreateSoundEffect(shot);
    // One instance is queued 1025 times for 1024 slots, so exactly one entry finds no room.
    for (int i = 0; i < 1025; ++i) e->Play();  // a one-shot starts once per call
    engine.Update(0.016f);
    EXPECT_EQ(layer->ActiveVoices(), 1024);
    EXPECT_EQ(engine.QueuedEffects(), 0);
    // The dropped entry must lower the instance's queue count just like the played ones. A count
    // left at 1 would make the instance look as if it were still waiting to play.
    EXPECT_EQ(e->queued, 0);
    // An instance remembers just its latest start, here the one on the last slot.
    EXPECT_EQ(e->slot, 1023);
}

TEST_F(SoundEngineTest, LoopingSoundsStartOnceAndFollowTheirInstance)
{
    const int hum = AddEffect("Hum", true, 0.0f, 0.5f);
    const int shot = AddEffect("Shot", false, 0.0f, 0.5f);
    SoundEffectInstance* loop = engine.CreateSoundEffect(hum);
    SoundEffectInstance* once = engine.CreateSoundEffect(shot);
    loop->Play();
    loop->Play();  // queued already: not again
    once->Play();
    once->Play();  // two copies
    engine.Update(0.016f);
    // One voice for the loop and two for the one-shot, although each was played twice.
    EXPECT_EQ(layer->ActiveVoices(), 3);
    loop->Play();  // on a slot: nothing
    engine.Update(0.016f);
    EXPECT_EQ(layer->ActiveVoices(), 3);

    loop->volume = 1.5f;
    loop->pitch = 1.25f;
    once->volume = 0.1f;
    engine.Update(0.016f);
    // A loop's volume is worked out again on each update: 0.5 from the description times 1.5 from
    // the instance gives 0.75.
    EXPECT_EQ(layer->Voice(engine.EffectSlots()[loop->slot].channel)->volume, 0.75f);
    EXPECT_EQ(layer->Voice(engine.EffectSlots()[loop->slot].channel)->pitch, 1.25f);
    EXPECT_EQ(layer->Voice(engine.EffectSlots()[once->slot].channel)->volume, 0.5f);  // fixed at start
    // Back to pitch 1: the changed pitch is set back too.
    loop->pitch = 1.0f;
    engine.Update(0.016f);
    // A start skips setting a pitch of exactly 1. The same shortcut in the refresh would leave
    // this voice at 1.25.
    EXPECT_EQ(layer->Voice(engine.EffectSlots()[loop->slot].channel)->pitch, 1.0f);
}

TEST_F(SoundEngineTest, ReleaseSetReturnsInstancesWhenTheirSoundEnds)
{
    const int shot = AddEffect("Shot");
    SoundEffectInstance* silent = engine.CreateSoundEffect(shot);
    engine.ReleaseSound(silent);  // on no slot: at once
    EXPECT_TRUE(InPool(silent));

    SoundEffectInstance* e = Play(shot);
    engine.Update(0.016f);
    // Marking doesn't stop the sound. The instance stays live until an update finds that its voice
    // has ended.
    engine.MarkForRelease(e);
    EXPECT_TRUE(engine.IsMarkedForRelease(e));
    EXPECT_FALSE(InPool(e));
    engine.Update(0.016f);  // still sounding
    EXPECT_FALSE(InPool(e));
    layer->Finish(engine.EffectSlots()[e->slot].channel);
    engine.Update(0.016f);
    EXPECT_TRUE(InPool(e));
    EXPECT_FALSE(engine.IsMarkedForRelease(e));

    // Stopping a marked instance hands it back too; an unmarked one stays with its owner.
    SoundEffectInstance* kept = Play(shot);
    SoundEffectInstance* marked = Play(shot);
    engine.Update(0.016f);
    // On a sounding instance ReleaseSound only marks it, so the hand-back below comes from
    // StopSound.
    engine.ReleaseSound(marked);
    engine.StopSound(kept);
    engine.StopSound(marked);
    EXPECT_FALSE(InPool(kept));
    EXPECT_EQ(kept->slot, -1);
    EXPECT_TRUE(InPool(marked));
    EXPECT_EQ(layer->ActiveVoices(), 0);

    // Null is accepted by all three calls. There is nothing to compare here; the test fails if one
    // of them crashes.
    engine.ReleaseSound(nullptr);
    engine.MarkForRelease(nullptr);
    engine.StopSound(nullptr);
}

TEST_F(SoundEngineTest, InstanceReleasedWhileQueuedIsNotReissuedBeforeItPlays)
{
    const int pickup = AddEffect("PickUp");
    SoundEffectInstance* e = Play(pickup);
    engine.ReleaseSound(e);  // a collected pick-up: play, then hand back at once
    EXPECT_FALSE(InPool(e));
    // The free stack gives back the latest release first. Had e been returned while queued, this
    // call would hand out e again and reset it before it had played.
    EXPECT_NE(engine.CreateSoundEffect(pickup), e);
    engine.Update(0.016f);
    ASSERT_NE(e->slot, -1);  // it still played
    EXPECT_TRUE(engine.IsMarkedForRelease(e));
    layer->Finish(engine.EffectSlots()[e->slot].channel);
    engine.Update(0.016f);
    EXPECT_TRUE(InPool(e));
}

TEST_F(SoundEngineTest, InstanceReleasedWhileQueuedReturnsWhenTheQueueDropsIt)
{
    const int shot = AddEffect("Shot");
    SoundEffectInstance* filler = engine.CreateSoundEffect(shot);
    // The filler's 1024 entries go in ahead of e and use up every slot, which leaves e as the
    // entry that gets none.
    for (int i = 0; i < 1024; ++i) filler->Play();
    SoundEffectInstance* e = Play(shot);
    engine.ReleaseSound(e);
    engine.Update(0.016f);  // no slot left: dropped
    EXPECT_EQ(e->slot, -1);
    // A dropped entry never gets a voice whose end could trigger the hand-back, so dropping it has
    // to return the marked instance.
    EXPECT_TRUE(InPool(e));
}

TEST_F(SoundEngineTest, ReusingAnEndedSlotUnlinksItsOldInstance)
{
    const int shot = AddEffect("Shot");
    SoundEffectInstance* x = Play(shot);
    SoundEffectInstance* a = Play(shot);
    engine.Update(0.016f);  // x on 0, a on 1
    layer->Finish(engine.EffectSlots()[0].channel);
    engine.Update(0.016f);                           // slot 0 released, hint 0
    layer->Finish(engine.EffectSlots()[1].channel);  // a ends; its slot is not released yet
    SoundEffectInstance* b = Play(shot);
    SoundEffectInstance* c = Play(shot);
    // The queue is served before ended slots are released. b takes slot 0 at the hint, then c
    // finds the voice on slot 1 ended and takes that slot while it is still linked to a.
    engine.Update(0.016f);
    ASSERT_EQ(b->slot, 0);
    ASSERT_EQ(c->slot, 1);
    // If a kept slot 1 after the takeover, the StopSound below would silence c through the old
    // link.
    EXPECT_EQ(a->slot, -1);
    engine.StopSound(a);  // must not stop c
    EXPECT_TRUE(layer->IsPlaying(engine.EffectSlots()[1].channel));
    EXPECT_EQ(c->slot, 1);
    (void)x;
}

TEST_F(SoundEngineTest, ReusingAnEndedSlotHandsBackAMarkedOldInstance)
{
    const int shot = AddEffect("Shot");
    // This instance only fills slot 0, so that a lands on slot 1.
    Play(shot);
    SoundEffectInstance* a = Play(shot);
    engine.Update(0.016f);
    layer->Finish(engine.EffectSlots()[0].channel);
    engine.Update(0.016f);
    engine.MarkForRelease(a);
    layer->Finish(engine.EffectSlots()[1].channel);
    // The first of these two takes the free slot 0, the second the ended slot 1 that a still
    // holds.
    Play(shot);
    Play(shot);
    engine.Update(0.016f);  // slot 1 taken before its release
    // The takeover is the last moment at which slot 1 still leads to a. Without the hand-back
    // here, a would stay marked and live for good.
    EXPECT_TRUE(InPool(a));
    EXPECT_FALSE(engine.IsMarkedForRelease(a));
}

TEST_F(SoundEngineTest, PooledInstancesComeBackReset)
{
    const int shot = AddEffect("Shot");
    SoundEffectInstance* e = engine.CreateSoundEffect(shot);
    e->volume = 0.2f;
    e->pitch = 1.7f;
    e->position = Vector3(5.0f, 5.0f, 5.0f);
    engine.ReleaseSound(e);
    SoundEffectInstance* again = engine.CreateSoundEffect(shot);
    // Getting the same address back matters: on a different instance the checks below would say
    // nothing about the reset.
    ASSERT_EQ(again, e);  // the top of the free stack
    EXPECT_EQ(again->volume, 1.0f);
    EXPECT_EQ(again->pitch, 1.0f);
    EXPECT_EQ(again->position.x, 0.0f);
    EXPECT_EQ(again->slot, -1);
    EXPECT_EQ(again->owner, &engine);
}

TEST_F(SoundEngineTest, RandomPitchStaysWithinItsSpread)
{
    struct Case {
        float spread;
    } cases[] = {{0.4f}, {0.2f}, {1.0f}};
    for (const auto& c : cases) {
        // The spread is part of the name, so each case gets its own id and description.
        const int id = AddEffect("Laser" + std::to_string(c.spread), false, c.spread);
        float low = 10.0f, high = 0.0f;
        // A fixed seed gives the same 2000 draws on each run, so the checks on the extremes can't
        // fail by chance.
        Random::Seed(7);
        for (int i = 0; i < 2000; ++i) {
            SoundEffectInstance* e = Play(id);
            engine.Update(0.016f);
            // The range is lopsided: down by half the spread, up by the whole of it. A spread of
            // 0.4 gives 0.8 to 1.4, and 1.0 gives 0.5 to 2.0. The small tolerance covers float
            // rounding.
            EXPECT_GE(e->pitch, 1.0f - c.spread / 2.0f - 1e-6f);
            EXPECT_LE(e->pitch, 1.0f + c.spread + 1e-6f);
            EXPECT_EQ(layer->Voice(engine.EffectSlots()[e->slot].channel)->pitch, e->pitch);
            low = std::min(low, e->pitch);
            high = std::max(high, e->pitch);
            // Stopping first takes the instance off its slot, so the release returns it to the
            // pool at once. Releasing alone would only mark it while it sounds.
            engine.StopSound(e);
            engine.ReleaseSound(e);
        }
        // The draws must also come within 0.01 of both ends, so a range that is too narrow fails.
        // For 0.4 that means below 0.81 and above 1.39.
        EXPECT_LT(low, 1.0f - c.spread / 2.0f + 0.01f) << c.spread;
        EXPECT_GT(high, 1.0f + c.spread - 0.01f) << c.spread;
    }
}

TEST_F(SoundEngineTest, PauseAndStopAllTouchEffectsOnly)
{
    const int shot = AddEffect("Shot");
    const int hum = AddEffect("Hum", true);
    const int theme = AddMusic("Theme", 0.0f);
    engine.PlayMusic(engine.library.CreateMusic(theme));
    SoundEffectInstance* e = Play(shot);
    SoundEffectInstance* loop = Play(hum);
    engine.Update(0.016f);
    engine.PauseAll();
    EXPECT_TRUE(VoiceOf(e->slot)->paused);
    EXPECT_TRUE(VoiceOf(loop->slot)->paused);
    // The first track lands on music slot 1, which PauseAll must leave running.
    EXPECT_FALSE(MusicVoice(1)->paused);
    loop->volume = 0.1f;
    SoundEffectInstance* late = Play(shot);
    engine.Update(0.016f);
    EXPECT_FALSE(VoiceOf(late->slot)->paused);      // queued while paused: starts unpaused
    // The level is still 0.75 * 1 from the start. A refresh during the pause would have made it
    // 0.75 * 0.1 = 0.075.
    EXPECT_EQ(VoiceOf(loop->slot)->volume, 0.75f);  // paused loops are left alone
    engine.ResumeAll();
    EXPECT_FALSE(VoiceOf(e->slot)->paused);

    // Still waiting in the queue when StopAll runs, so it has no slot to be cleared from.
    SoundEffectInstance* queued = Play(shot);
    engine.StopAll();
    EXPECT_EQ(e->slot, -1);
    EXPECT_EQ(loop->slot, -1);
    EXPECT_EQ(engine.FirstFreeHint(), 0);
    EXPECT_EQ(layer->ActiveVoices(), 1);  // the music
    engine.Update(0.016f);
    EXPECT_NE(queued->slot, -1);  // the queue survives StopAll
}

TEST_F(SoundEngineTest, FirstMusicLandsOnSlotOneAndTheSameTrackChangesNothing)
{
    const int fading = AddMusic("Fading", 2.0f);
    const int instant = AddMusic("Instant", 0.0f);
    MusicInstance* m = engine.library.CreateMusic(fading);
    engine.PlayMusic(m);
    EXPECT_EQ(m->slot, 1);
    EXPECT_EQ(engine.CurrentMusicSlot(), 1);
    // A track with a cross-fade starts silent even when nothing was playing before it. Without a
    // cross-fade it starts at 1, as the second engine below shows.
    EXPECT_EQ(m->fade, 0.0f);
    EXPECT_EQ(MusicVoice(1)->group, engine.musicGroup.index);
    const int plays = layer->PlaySoundCalls();
    // The library returns the instance that is already playing, and the unchanged play count shows
    // that it wasn't restarted.
    engine.PlayMusic(engine.library.CreateMusic(fading));
    EXPECT_EQ(layer->PlaySoundCalls(), plays);

    // A fresh engine is needed, because the first one already holds a track and could no longer
    // show a first start.
    SoundEngine other;
    auto device = std::make_unique<RecordingSoundDevice>();
    RecordingSoundDevice* otherLayer = device.get();
    other.Initialize(std::move(device));
    other.CreateChannelGroups();
    other.library.music[instant] = engine.library.music[instant];
    // The copied description still names a stream of the first engine's layer, so it gets one from
    // the layer it will play on.
    other.library.music[instant].stream = otherLayer->CreateStream("Instant.ogg", true);
    MusicInstance* now = other.library.CreateMusic(instant);
    other.PlayMusic(now);
    EXPECT_EQ(now->slot, 1);
    EXPECT_EQ(now->fade, 1.0f);
    other.PlayMusic(nullptr);  // a list without the track
    EXPECT_TRUE(other.IsMusicPlaying(now));
}

TEST_F(SoundEngineTest, CrossFadeMovesTheLevelOverTheNewTracksTime)
{
    const int first = AddMusic("First", 0.0f, 0.5f);
    const int second = AddMusic("Second", 2.0f, 0.5f);
    MusicInstance* a = engine.library.CreateMusic(first);
    MusicInstance* b = engine.library.CreateMusic(second);
    engine.PlayMusic(a);
    engine.Update(0.1f);
    EXPECT_EQ(MusicVoice(1)->volume, 0.5f);
    engine.PlayMusic(b);
    EXPECT_EQ(b->slot, 0);
    // The old track's own cross-fade is 0 and plays no part. Its level falls by 1 / 2 = 0.5 a
    // second, as fast as the new one rises.
    EXPECT_EQ(a->fadeSpeed, -0.5f);  // over the new track's 2 s
    for (int step = 1; step <= 8; ++step) {
        engine.Update(0.25f);
        const float t = 0.25f * step;
        // At t = 0.5 the fades stand at 0.75 and 0.25, but the new channel has 0.5 * 0.25 / 2 =
        // 0.0625, the level from t = 0.25. Update sets the channel volume before it moves the fade
        // on.
        if (t < 2.0f) {
            EXPECT_NEAR(a->fade, 1.0f - t / 2.0f, 1e-4f);
            EXPECT_NEAR(b->fade, t / 2.0f, 1e-4f);
            // The channel plays the level of the frame before.
            EXPECT_NEAR(MusicVoice(0)->volume, 0.5f * (t - 0.25f) / 2.0f, 1e-4f);
        }
    }
    engine.Update(0.25f);  // past the ends: the new level holds at 1, the old one stops
    EXPECT_EQ(b->fade, 1.0f);
    EXPECT_EQ(b->fadeSpeed, 0.0f);
    EXPECT_EQ(a->slot, -1);
    EXPECT_EQ(engine.MusicSlot(1).music, nullptr);
    EXPECT_FALSE(engine.IsMusicPlaying(a));
    EXPECT_TRUE(engine.IsMusicPlaying(b));
    EXPECT_EQ(engine.CurrentMusicSlot(), 0);
}

TEST_F(SoundEngineTest, ChangingMusicWhileFadingCutsTheFadingTrack)
{
    const int one = AddMusic("One", 0.0f);
    const int two = AddMusic("Two", 2.0f);
    const int three = AddMusic("Three", 2.0f);
    MusicInstance* a = engine.library.CreateMusic(one);
    MusicInstance* b = engine.library.CreateMusic(two);
    MusicInstance* c = engine.library.CreateMusic(three);
    engine.PlayMusic(a);  // slot 1
    engine.PlayMusic(b);  // slot 0, a fading out on 1
    engine.Update(0.5f);
    engine.PlayMusic(c);
    // Slot 1 still held a: it is cut; c then starts on b's slot, and b stops at once.
    EXPECT_EQ(a->slot, -1);
    EXPECT_EQ(b->slot, -1);
    EXPECT_EQ(c->slot, 0);
    // The current slot doesn't alternate this time: c took over b's slot 0 and left slot 1 empty.
    EXPECT_EQ(engine.CurrentMusicSlot(), 0);
    EXPECT_EQ(engine.MusicSlot(1).music, nullptr);
    engine.Update(0.5f);
    EXPECT_TRUE(engine.IsMusicPlaying(c));
    EXPECT_FALSE(engine.IsMusicPlaying(b));
}

TEST_F(SoundEngineTest, MusicInstancesAreSharedSoLevelLoadsNeverRunOut)
{
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(AddMusic("Track" + std::to_string(i), 1.0f));
    // 40 loads of 3 tracks make 120 requests. One instance per request would pile up in the pool,
    // while sharing keeps three live.
    for (int load = 0; load < 40; ++load) {
        for (int id : ids) {
            MusicInstance* m = engine.library.CreateMusic(id);
            ASSERT_NE(m, nullptr) << "level load " << load;
            engine.PlayMusic(m);
            // Half a second is shorter than the 1 s cross-fade, so the next track arrives in the
            // middle of a fade.
            engine.Update(0.5f);
        }
    }
    EXPECT_EQ(engine.library.musicPool.live.count, 3);
    EXPECT_EQ(engine.library.CreateMusic(ids[0]), engine.library.CreateMusic(ids[0]));
}

TEST_F(SoundEngineTest, ListenerFollowsItsVectorsEveryUpdate)
{
    engine.listenerPosition = Vector3(1.0f, 2.0f, 3.0f);
    engine.listenerForward = Vector3(1.0f, 0.0f, 0.0f);
    engine.Update(0.016f);
    EXPECT_EQ(layer->listenerPosition.z, 3.0f);
    EXPECT_EQ(layer->listenerForward.x, 1.0f);
    engine.ResetListener();
    engine.Update(0.016f);
    EXPECT_EQ(layer->listenerPosition.x, 0.0f);
    EXPECT_EQ(layer->listenerForward.z, 1.0f);
}

TEST_F(SoundEngineTest, ListenerFollowsItsCamera)
{
    Camera camera;
    // The rows are right, up, forward and position, so the third row makes the camera look along
    // +x from (5, 6, 7).
    const float facingX[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 6, 7, 1};  // forward +x, up +y
    camera.world.Copy(facingX);
    camera.position = Vector3(5.0f, 6.0f, 7.0f);
    engine.listenerCamera = &camera;
    engine.Update(0.016f);
    EXPECT_EQ(engine.listenerPosition.x, 5.0f);
    EXPECT_NEAR(engine.listenerForward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(engine.listenerForward.z, 0.0f, 1e-5f);
    EXPECT_NEAR(engine.listenerUp.y, 1.0f, 1e-5f);
    EXPECT_EQ(layer->listenerPosition.y, 6.0f);
    // The camera has to go before the reset, or the next Update would copy its vectors over the
    // reset ones. It is also a local, while the engine belongs to the fixture and outlives it.
    engine.listenerCamera = nullptr;
    engine.ResetListener();
    engine.Update(0.016f);
    EXPECT_EQ(layer->listenerPosition.x, 0.0f);
}

class NarrowLayerTest : public SoundEngineTest {
protected:
    // Set in the constructor because SetUp builds the device from this value; a later change would
    // have no effect.
    NarrowLayerTest() { voices = 4; }
};

TEST_F(NarrowLayerTest, SoundsPastTheGrantedVoicesFailUnnoticed)
{
    const int shot = AddEffect("Shot");
    SoundEffectInstance* e = engine.CreateSoundEffect(shot);
    // Six copies meet four voices. The other two still take slots in the first update, but on
    // channels that never started.
    for (int i = 0; i < 6; ++i) e->Play();
    engine.Update(0.016f);
    EXPECT_EQ(layer->ActiveVoices(), 4);
    engine.Update(0.016f);  // the two that got no voice are released as ended
    int linked = 0;
    // The comparison adds 1 for each slot that still has an effect, so the two failed starts must
    // be unlinked to give 4.
    for (const ChannelSlot& slot : engine.EffectSlots()) linked += slot.effect != nullptr;
    EXPECT_EQ(linked, 4);
}

}  // namespace

namespace {

TEST(SoundEngineShutdown, ClosesTheDeviceAndLeavesASilentLayer)
{
    SoundEngine engine;
    engine.Initialize(std::make_unique<RecordingSoundDevice>());
    engine.CreateChannelGroups();
    // Kept just to compare addresses. Shutdown replaces this device, so the pointer must not be
    // followed afterwards.
    SoundDevice* before = engine.Device();
    engine.Shutdown();
    ASSERT_NE(engine.Device(), nullptr);
    EXPECT_NE(engine.Device(), before);
    // The library has its own pointer to the device. Shutdown must move it to the new layer too,
    // or it would still point to the closed one.
    EXPECT_EQ(engine.library.system, engine.Device());
    engine.Update(0.016f);  // a frame after shutdown is harmless
    engine.Shutdown();      // and so is a second shutdown
}

}  // namespace

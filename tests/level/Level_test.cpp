// The level's lists and messages (activation by spawn id, 17, 18, 19, 33, 34), dead
// entities, spawn points, tear-down, the frame update's order and the player's death, the
// lock-on choice, enemy weapons and trails, and the checkpoint capture.
#include "level/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "LevelWorldSupport.h"
#include "level/DialogueEngine.h"
#include "level/EventEngine.h"
#include "level/LevelData.h"
#include "level/MissionHandler.h"
#include "level/SolarFlareHandler.h"
#include "level/SpawnPoint.h"
#include "objects/Enemy.h"
#include "objects/PlayerTestSupport.h"
#include "objects/Prop.h"
#include "objects/UpgradesManager.h"
#include "objects/WeaponData.h"
#include "render/Light.h"
#include "render/Skybox.h"
#include "render/StreakTrail.h"
#include "support/BusAndClock.h"

namespace {

using level_world::RecordingHud;
using level_world::ScriptedEntity;

// One frame's step for most tests here. The solar flare test writes its own 0.05 out, because its
// start-up time is chosen to match.
constexpr float kDt = 0.05f;

// Gives each test a level already initialised with the camera, the recording HUD and the upgrades,
// with the player in play as its first entity. Counts of the active list therefore include the
// player: three activated enemies make four.
class LevelTest : public player_test::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        Make();
        // A quarter-turn view at 800 by 600. The screen distances quoted in the lock-on tests hold
        // for this projection, so changing it shifts which enemies count as near the centre.
        camera.SetPerspective(1.5707964f, 800, 600);
        level = std::make_unique<Level>();
        level->Init(&camera, &hud, &upgrades, 10000.0f);
        // The player goes in first and so sits at index 0. As the frame update walks from the last
        // entity to the first, the player is normally updated after everything a test adds.
        level->AddNonVisibleEntity(player.get(), true);
    }
    void TearDown() override
    {
        // The level has to go before the base fixture is torn down, as its destruction still
        // reaches the player's lock targets and the hub. It also has to go before the members die:
        // deleting its entities increments `deletions`, which is declared after `level` and would
        // otherwise end first.
        level.reset();
        PlayerFixture::TearDown();
    }

    // A new entity owned by the level (the level deletes it with itself).
    ScriptedEntity* Add(int kind, int id, bool active, const std::string& name = "")
    {
        // Each entity shares the fixture's log and deletion counter, so a test can read the update
        // order across entities and how many the level has deleted.
        auto* e = new ScriptedEntity(kind, id, &updates, name, &deletions);
        level->AddEntity(e, active);
        return e;
    }
    // Find gives an index, or -1 when the entity is absent, so index 0 must count as found.
    bool InPlay(Entity* e) const { return level->activeEntities.Find(e) >= 0; }
    // Compares pointers instead of looking up an id, which tells apart entities waiting under the
    // same spawn id and also works for id -1.
    bool Waiting(Entity* e) const
    {
        for (auto& [id, waiting] : level->inactiveEntities)
            if (waiting == e) return true;
        return false;
    }

    RecordingHud hud;
    UpgradesManager upgrades;
    std::unique_ptr<Level> level;
    std::vector<std::string> updates;
    int deletions = 0;
};

TEST_F(LevelTest, InitPointsTheHudAndTheEnginesAtTheLevel)
{
    EXPECT_EQ(hud.level, level.get());
    // The whole sequence is compared, so an extra call or a changed order in Init fails here. One
    // Reset comes before the HUD is given its level and another closes the sequence.
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"Reset", "SetLevel", "ResetDistance", "Reset"}));
    EXPECT_EQ(MessageHub::Get()->GetEventEngine()->GetLevel(), static_cast<EventLevel*>(level.get()));
    EXPECT_EQ(MessageHub::Get()->GetDialogueEngine()->gui, static_cast<DialogueDisplay*>(&hud));
    EXPECT_EQ(level->scene.lightRaySource, &level->sky);
    EXPECT_EQ(level->scene.camera, &camera);
    for (int type : {17, 18, 19, 33, 34}) EXPECT_TRUE(level->IsSubscribed(type)) << type;
    EXPECT_EQ(level->player, player.get());
    EXPECT_EQ(level->activeEntities.count, 1);
}

// Several entities may wait under one spawn id, and a single message has to bring them all in.
// Prop 41 checks that other ids stay where they are.
TEST_F(LevelTest, ActivateBringsEveryInactiveEntityOfTheIdIntoPlayOnce)
{
    ScriptedEntity* a = Add(ENTITY_KIND_ENEMY, 40, false);
    ScriptedEntity* b = Add(ENTITY_KIND_ENEMY, 40, false);
    ScriptedEntity* c = Add(ENTITY_KIND_ENEMY, 40, false);
    ScriptedEntity* other = Add(ENTITY_KIND_PROP, 41, false);
    EXPECT_EQ(level->FindEntity(40, 0), nullptr);
    // Among entities sharing an id, the one added first is returned.
    EXPECT_EQ(level->FindInactiveEntity(40), a);

    Subscriber::Send(Message(MSG_ACTIVATE, 40));
    for (ScriptedEntity* e : {a, b, c}) {
        EXPECT_TRUE(InPlay(e));
        EXPECT_FALSE(Waiting(e));
        // The false comes from being added as inactive, the two trues from the activation. The
        // repeated message further down must leave the size at three.
        EXPECT_EQ(e->activeCalls, (std::vector<bool>{false, true, true}));
        EXPECT_GE(level->scene.modelInstances.Find(e->GetModelInstance()), 0);
    }
    EXPECT_EQ(level->inactiveEntities.count(40), 0u);
    EXPECT_EQ(level->CountLiveEntities(40), 3);
    EXPECT_TRUE(Waiting(other));

    // Nobody waits under 40 any more, so the repeat changes nothing: the active list stays at the
    // player plus three enemies.
    Subscriber::Send(Message(MSG_ACTIVATE, 40));
    EXPECT_EQ(level->activeEntities.count, 4);
    EXPECT_EQ(a->activeCalls.size(), 3u);
}

TEST_F(LevelTest, InactivateThenActivateGivesBackTheSameObjects)
{
    ScriptedEntity* e = Add(ENTITY_KIND_PROP, 7, true);
    // The light is given after the entity was added, so adding could not register it. The
    // deactivate and activate pair below takes the entity through the scene again, this time with
    // its light.
    Light light(Light::kPoint);
    e->GiveLight(&light);
    level->DeactivateEntity(7);
    level->ActivateEntity(7);
    EXPECT_EQ(level->scene.pointLights.count(light.GetId()), 1u);
    // Moved away from where the spawn record put it. Finding y at 6 after the round trip shows
    // that the entity came back as it was and was not set up again from its record.
    e->MoveTo(5, 6, 7);

    // Leaving play must undo every registration: the active list, the id index, the scene's model
    // and light lists, and the collision tree node. A leftover in one of them would refer to an
    // entity that is out of play.
    Subscriber::Send(Message(MSG_INACTIVATE, 7));
    EXPECT_FALSE(InPlay(e));
    EXPECT_EQ(level->FindInactiveEntity(7), e);
    EXPECT_EQ(level->FindEntity(7, 0), nullptr);
    EXPECT_EQ(level->scene.modelInstances.Find(e->GetModelInstance()), -1);
    EXPECT_EQ(level->scene.pointLights.count(light.GetId()), 0u);
    EXPECT_EQ(e->GetTreeNode(), nullptr);
    EXPECT_EQ(e->activeCalls.back(), false);

    Subscriber::Send(Message(MSG_ACTIVATE, 7));
    EXPECT_EQ(level->FindEntity(7, 0), e);
    EXPECT_NE(e->GetTreeNode(), nullptr);
    EXPECT_FLOAT_EQ(e->GetPosition().y, 6.0f);
    // The light is local to this test while the entity lives until TearDown, so the entity must
    // let go of it here.
    e->GiveLight(nullptr);
}

// An entity with id -1 can be in play or waiting, but the id index leaves it out, and messages
// carrying -1 move nothing in either direction. Other tests rely on this to add several anonymous
// props.
TEST_F(LevelTest, SpawnIdMinusOneIsNeverLiveNorCalledIntoPlay)
{
    ScriptedEntity* loose = Add(ENTITY_KIND_PROP, -1, true);
    ScriptedEntity* sleeping = Add(ENTITY_KIND_PROP, -1, false);
    EXPECT_TRUE(InPlay(loose));
    EXPECT_EQ(level->liveEntities.count(-1), 0u);
    EXPECT_EQ(level->FindEntity(-1, 0), nullptr);
    Subscriber::Send(Message(MSG_ACTIVATE, -1));
    EXPECT_TRUE(Waiting(sleeping));
    Subscriber::Send(Message(MSG_INACTIVATE, -1));
    EXPECT_TRUE(InPlay(loose));
}

// The second argument counts from zero among the live entities sharing the id, in the order they
// were added. A count past the end, a negative count and an unknown id each give null.
TEST_F(LevelTest, FindEntityCountsInTheIndexOrder)
{
    ScriptedEntity* first = Add(ENTITY_KIND_ENEMY, 9, true);
    EXPECT_EQ(level->FindEntity(9, 0), first);
    EXPECT_EQ(level->FindEntity(9, 1), nullptr);
    ScriptedEntity* second = Add(ENTITY_KIND_ENEMY, 9, true);
    EXPECT_EQ(level->FindEntity(9, 1), second);
    EXPECT_EQ(level->FindEntity(9, 2), nullptr);
    EXPECT_EQ(level->FindEntity(9, -1), nullptr);
    EXPECT_EQ(level->FindEntity(12345, 0), nullptr);
}

TEST_F(LevelTest, MakeDestructibleReachesOnlyLiveProps)
{
    // A real Prop is needed here, since a ScriptedEntity only carries a kind and has no
    // destructible state to switch.
    auto* prop = new Prop(nullptr, nullptr);
    EntityData record;
    record.kind = ENTITY_KIND_PROP;
    record.id = 3;
    prop->InitFromSpawnRecord(record);
    level->AddEntity(prop, true);
    ScriptedEntity* notProp = Add(ENTITY_KIND_ENEMY, 4, true);

    Subscriber::Send(Message(MSG_MAKE_DESTRUCTIBLE, 3));
    EXPECT_TRUE(prop->IsDamagable());
    Subscriber::Send(Message(MSG_MAKE_INDESTRUCTIBLE, 3));
    EXPECT_FALSE(prop->IsDamagable());
    // Id 4 is live but is not a prop, and 999 names nobody. Both messages must come back with the
    // entity still in play.
    Subscriber::Send(Message(MSG_MAKE_DESTRUCTIBLE, 4));
    Subscriber::Send(Message(MSG_MAKE_DESTRUCTIBLE, 999));
    EXPECT_TRUE(InPlay(notProp));
}

// What happens after an Update answers false depends on the kind. The enemy moves to the dead list
// and is deleted along with the level, while the projectile is dropped from the lists and stays
// with its owner.
TEST_F(LevelTest, DeadEnemyIsKeptADeadShotOnlyLeaves)
{
    ScriptedEntity* enemy = Add(ENTITY_KIND_ENEMY, 5, true);
    // The test owns the shot and gives it no deletion counter, so the final count of one can only
    // come from the enemy.
    auto shot = std::make_unique<ScriptedEntity>(ENTITY_KIND_PROJECTILE, -1, nullptr, "shot");
    level->AddEntity(shot.get(), true);
    enemy->alive = false;
    shot->alive = false;
    // An entity's death does not end the level's update, so it still answers true. The player's
    // death is what makes it false.
    EXPECT_TRUE(level->Update(kDt));
    EXPECT_FALSE(InPlay(enemy));
    EXPECT_FALSE(InPlay(shot.get()));
    EXPECT_EQ(level->deadEntities.Find(enemy), 0);
    EXPECT_EQ(level->deadEntities.Find(shot.get()), -1);
    EXPECT_EQ(level->FindEntity(5, 0), nullptr);
    EXPECT_EQ(enemy->activeCalls.back(), false);
    EXPECT_EQ(deletions, 0);
    level.reset();
    // The enemy went with the level; the shot is the pool's and was left alone.
    EXPECT_EQ(deletions, 1);
    // The level does not call Release on the shot either; it only stops listing it.
    EXPECT_EQ(shot->releases, 0);
}

TEST_F(LevelTest, SpawnPointsMoveBetweenTheListsAndStartOverAfterTheLastWave)
{
    SpawnPointData data;
    data.id = 77;
    data.waves.Add(SpawnWave{500, -1.0f, 0, false, -1});
    auto* point = new SpawnPoint();
    point->SetData(data);
    level->inactiveSpawnPoints.Add(point);
    // Logs the activations that a spawning wave sends, so the test can tell which spawn id was
    // called and how often.
    MessageLog bus({MSG_ACTIVATE});

    // No point has id 78, so nothing moves to the active list.
    Subscriber::Send(Message(MSG_ACTIVATE_SPAWN_POINT, 78));
    EXPECT_EQ(level->activeSpawnPoints.count, 0);
    Subscriber::Send(Message(MSG_ACTIVATE_SPAWN_POINT, 77));
    ASSERT_EQ(level->activeSpawnPoints.count, 1);

    level->Update(kDt);  // the empty kill wave spawns and ends at once
    level->Update(kDt);  // all waves ended: back to the inactive ones, reset
    EXPECT_EQ(level->activeSpawnPoints.count, 0);
    ASSERT_EQ(level->inactiveSpawnPoints.count, 1);
    EXPECT_EQ(point->current_wave, 0);
    EXPECT_FALSE(point->waves[0].has_spawned);

    // Throws away the activation logged in the first run. What the last check sees can then only
    // come from the second run, which shows that the wave was reset and spawned again.
    bus.Take();
    Subscriber::Send(Message(MSG_ACTIVATE_SPAWN_POINT, 77));
    level->Update(kDt);
    EXPECT_EQ(bus.Take(), (std::vector<std::pair<int, int>>{{MSG_ACTIVATE, 500}}));
}

// Counts the flare switch-off and whether the watched entity was still there to hear it.
class FlareWatch : public Subscriber {
public:
    explicit FlareWatch(int* watchedDeletions) : deletions(watchedDeletions)
    {
        Subscribe(MSG_INACTIVATE_SOLAR_FLARE);
    }
    void Notify(Message) override
    {
        ++heard;
        deletionsWhenHeard = *deletions;
    }
    int* deletions;
    int heard = 0;
    // Starts at -1 to keep "not heard" apart from "heard before any deletion", which leaves 0.
    int deletionsWhenHeard = -1;
};

// The level owns its entities in all three lists: enemy 1 in play, prop 2 waiting, and prop 3 dead
// after one update. That makes three deletions, none of them the player's.
TEST_F(LevelTest, DestroyingSendsTheFlareOffOnceFirstAndKeepsThePlayer)
{
    ScriptedEntity* enemy = Add(ENTITY_KIND_ENEMY, 1, true);
    Add(ENTITY_KIND_PROP, 2, false);
    ScriptedEntity* dead = Add(ENTITY_KIND_PROP, 3, true);
    dead->alive = false;
    level->Update(kDt);
    Weapon* seeker = player->GetWeaponInSlot(player->GetSecondaryIndex());
    ASSERT_NE(seeker, nullptr);
    // The lock points at an enemy that is about to be deleted, so the level has to clear it from
    // the player's weapon on its way out.
    seeker->AddLockTarget(enemy);
    // Even a player taken out of play stays GameState's.
    EntityData id;
    id.kind = ENTITY_KIND_PLAYER;
    id.id = 99;
    // Gives the player id 99, by which DeactivateEntity then finds it. In the waiting list it sits
    // among entities that the level deletes, so it has to be told apart from them there too.
    player->InitFromSpawnRecord(id);
    level->DeactivateEntity(99);
    ASSERT_EQ(level->FindInactiveEntity(99), player.get());
    FlareWatch watch(&deletions);
    level.reset();
    EXPECT_EQ(seeker->GetLockTargets().count, 0) << "no lock may outlive the enemies it points at";
    EXPECT_EQ(watch.heard, 1);
    EXPECT_EQ(watch.deletionsWhenHeard, 0);
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(hud.level, nullptr);
    EXPECT_EQ(MessageHub::Get()->GetEventEngine()->GetLevel(), nullptr);
    // The player has to be usable after the level is gone, as it is handed on to the next one.
    EXPECT_TRUE(player->Update(kDt));
}

TEST_F(LevelTest, UpdateWalksFromTheLastToTheFirst)
{
    Add(ENTITY_KIND_PROP, -1, true, "a");
    Add(ENTITY_KIND_PROP, -1, true, "b");
    ScriptedEntity* c = Add(ENTITY_KIND_PROP, -1, true, "c");
    // Waits under id 60 until c's update calls it in. It joins at the end of the active list,
    // behind the point the walk has reached.
    ScriptedEntity* late = Add(ENTITY_KIND_PROP, 60, false, "late");
    // c's update brings another entity into play: it is first updated in the next frame.
    c->onUpdate = [] { Subscriber::Send(Message(MSG_ACTIVATE, 60)); };
    player->SetPosition(Vector4(1, 2, 3, 1));
    ASSERT_TRUE(level->Update(kDt));
    EXPECT_EQ(updates, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(late->updates, 0);
    // The player's own update comes last in the walk, yet c holds the player's position after the
    // frame, because the level passes it to the visible entities.
    EXPECT_FLOAT_EQ(c->GetPlayerPosition().z, player->GetPosition().z);

    c->onUpdate = nullptr;
    updates.clear();
    ASSERT_TRUE(level->Update(kDt));
    // "late" was appended last, so it now leads the walk.
    EXPECT_EQ(updates, (std::vector<std::string>{"late", "c", "b", "a"}));
    EXPECT_EQ(late->updates, 1);
}

// Entities taken out of play during the walk (a pool slot whose shot is still flying being
// reused for a new shot, a deactivation) leave a gap that the last entity fills. When the gap
// lies ahead of the walk, the entity moved into it has had its update (or came into play this
// frame): it is not updated again.
TEST_F(LevelTest, AnEntityMovedAheadOfTheWalkIsNotUpdatedTwice)
{
    // The three ways a shot can leave the active list during another entity's update: out and
    // straight back in, out for good, and moved to the waiting list by a message.
    struct Case {
        const char* name;
        bool deactivate;  // a deactivation message in place of the pool's take-out
        bool reAdd;       // the taken-out entity comes back into play at once, as a new shot
    };
    for (const Case& c : {Case{"recycled shot", false, true}, Case{"taken out", false, false},
                          Case{"deactivated", true, false}}) {
        SCOPED_TRACE(c.name);
        // Each case needs the list in a known order, so the level is rebuilt. The old one goes
        // first so that two levels are not on the hub and the HUD at once, and the log is cleared
        // after it.
        level.reset();
        updates.clear();
        level = std::make_unique<Level>();
        level->Init(&camera, &hud, &upgrades, 10000.0f);
        // In the walk's order: the player last, then "fires", "b", "a", and the old shot
        // first, at the front of the list.
        level->AddNonVisibleEntity(player.get(), true);
        ScriptedEntity* oldShot = Add(ENTITY_KIND_PROP, 70, true, "shot");
        Add(ENTITY_KIND_PROP, -1, true, "a");
        Add(ENTITY_KIND_PROP, -1, true, "b");
        ScriptedEntity* firing = Add(ENTITY_KIND_PROP, -1, true, "fires");
        // The list is player, shot, a, b, fires at indices 0 to 4, and the walk starts at 4.
        // Taking out the shot moves "fires" into slot 1, and a shot added back lands at 4. The
        // walk goes on with b at 3 and a at 2, then meets "fires" again at 1 and must pass over
        // it.
        firing->onUpdate = [&] {
            if (c.deactivate) {
                Subscriber::Send(Message(MSG_INACTIVATE, 70));
                return;
            }
            ASSERT_TRUE(level->RemoveLiveEntity(oldShot));
            if (c.reAdd) level->AddEntity(oldShot, true);
        };
        ASSERT_TRUE(level->Update(kDt));
        EXPECT_EQ(updates, (std::vector<std::string>{"fires", "b", "a"}));
        EXPECT_EQ(firing->updates, 1);
        EXPECT_EQ(oldShot->updates, 0);

        // The next frame walks everything in play once.
        firing->onUpdate = nullptr;
        updates.clear();
        ASSERT_TRUE(level->Update(kDt));
        // Filling the gap has reordered the list, so this frame checks that each entity is updated
        // exactly once and leaves the order open.
        std::vector<std::string> sorted = updates;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, c.reAdd ? (std::vector<std::string>{"a", "b", "fires", "shot"})
                                  : (std::vector<std::string>{"a", "b", "fires"}));
        // A shot taken out and not brought back is no longer the level's to delete.
        if (!c.deactivate && !c.reAdd) delete oldShot;
    }
}

// The pool asks before it looks for a reused slot's shot in the level's lists: a shot in
// play may be there, one taken out is surely not; a shot without a light is looked up.
TEST_F(LevelTest, ItTellsThePoolWhetherAShotMayStillBeInPlay)
{
    // Both kinds of shot must get the same answers, as the level may settle the question by the
    // light or by a search. The shot is added twice because the pool reuses one object for many
    // shots.
    for (bool lit : {true, false}) {
        SCOPED_TRACE(lit ? "with its light" : "without a light");
        Light light(Light::kPoint);
        auto* shot = new ScriptedEntity(ENTITY_KIND_PROP, -1, &updates, "shot");
        if (lit) shot->GiveLight(&light);
        EXPECT_FALSE(level->MayHoldShot(shot)) << "before it was ever fired";
        level->AddEntity(shot, true);
        EXPECT_TRUE(level->MayHoldShot(shot));
        ASSERT_TRUE(level->RemoveLiveEntity(shot));
        EXPECT_FALSE(level->MayHoldShot(shot));
        level->AddEntity(shot, true);
        EXPECT_TRUE(level->MayHoldShot(shot));
        ASSERT_TRUE(level->RemoveLiveEntity(shot));
        // Once taken out, the shot is no longer the level's, so the test deletes it. The light is
        // declared before it and outlives it.
        delete shot;
    }
    EXPECT_FALSE(level->MayHoldShot(nullptr));
}

TEST_F(LevelTest, ThePlayersDeathEndsTheFrame)
{
    // Active list: player, a, b; then the player moves between them.
    ScriptedEntity* a = Add(ENTITY_KIND_PROP, -1, true, "a");
    ScriptedEntity* b = Add(ENTITY_KIND_PROP, -1, true, "b");
    // Overwriting the slots gives a, player, b. The walk updates b, reaches the player at index 1
    // and stops there, so a at index 0 gets no update.
    level->activeEntities[0] = a;
    level->activeEntities[1] = player.get();
    SpawnPointData data;
    data.id = 5;
    data.waves.Add(SpawnWave{600, -1.0f, 1, false, -1});
    auto* point = new SpawnPoint();
    point->SetData(data);
    level->activeSpawnPoints.Add(point);
    Weapon* seeker = player->GetWeaponInSlot(player->GetSecondaryIndex());
    ASSERT_NE(seeker, nullptr);
    seeker->AddLockTarget(b);

    // With no health left, the player's own update ends the frame. Its locks are cleared in that
    // same frame and it stays in the active list.
    player->SetHealth(0.0f);
    EXPECT_FALSE(level->Update(kDt));
    EXPECT_EQ(updates, (std::vector<std::string>{"b"}));
    EXPECT_EQ(a->updates, 0);
    EXPECT_TRUE(InPlay(player.get()));
    EXPECT_EQ(seeker->GetLockTargets().count, 0);
    EXPECT_FALSE(point->waves[0].has_spawned);  // no spawn point step
    EXPECT_EQ(hud.iconUpdates, 0);              // nor anything after it
}

TEST_F(LevelTest, TheFlareStrikesBeforeTheEntitiesMove)
{
    level->solarFlares = new SolarFlareHandler();
    level->solarFlares->start_up_time = 0.1f;
    Subscriber::Send(Message(MSG_ACTIVATE_SOLAR_FLARE));
    // Writes into the same log as the entities, so the strike's place among their updates can be
    // read from one list.
    struct StrikeLog : public Subscriber {
        explicit StrikeLog(std::vector<std::string>* log) : log(log) { Subscribe(MSG_SOLAR_FLARE_STRIKES); }
        void Notify(Message) override { log->push_back("strike"); }
        std::vector<std::string>* log;
    } strikes(&updates);
    Add(ENTITY_KIND_PROP, -1, true, "prop");
    // The first 0.05 leaves the 0.1 start-up time unfinished. The second completes it, and the
    // strike is logged ahead of that frame's prop update.
    level->Update(0.05f);
    EXPECT_EQ(updates, (std::vector<std::string>{"prop"}));
    level->Update(0.05f);
    EXPECT_EQ(updates, (std::vector<std::string>{"prop", "strike", "prop"}));
    // The timer rests at -1 once the strike has gone out.
    EXPECT_EQ(level->solarFlares->timer, -1.0f);
}

// Lock-on candidates: where they stand, what the walk meets first, dead or out of range.
TEST_F(LevelTest, TheEnemyNearestTheScreenCentreWithinReachIsChosen)
{
    camera.world = Matrix44();
    auto place = [&](float x, float z, bool dead = false) {
        ScriptedEntity* e = Add(ENTITY_KIND_ENEMY, -1, true);
        e->MoveTo(x, 0, z);
        e->dead = dead;
        return e;
    };
    // Screen distance grows with x / z (about 0.06 and 0.11 here).
    ScriptedEntity* near = place(5, 100);
    ScriptedEntity* far = place(10, 100);
    // Far is accepted first at about 0.11, then near at about 0.06 beats it. In the opposite order
    // near sets 0.06 and far is turned down.
    level->bestTargetDistance = 0.15f;
    EXPECT_TRUE(level->IsEnemyInView(far));
    EXPECT_TRUE(level->IsEnemyInView(near));
    level->bestTargetDistance = 0.15f;
    EXPECT_TRUE(level->IsEnemyInView(near));
    EXPECT_FALSE(level->IsEnemyInView(far));
    EXPECT_LT(level->bestTargetDistance, 0.07f);

    struct Case {
        float x, z;
        bool dead;
        bool chosen;
    };
    // Reach ends between 499 and 501 units. The enemy at x 20 is within reach but about twice as
    // far from the centre as the one at x 10, beyond the 0.15 limit. The dead one stands dead
    // centre and is still refused.
    const Case cases[] = {
        {0, 100, false, true},   {0, 499, false, true}, {0, 501, false, false},
        {20, 100, false, false}, {0, 100, true, false},
    };
    for (const Case& c : cases) {
        ScriptedEntity* e = place(c.x, c.z, c.dead);
        // The limit is restored for each case, since an accepted enemy at the centre would leave
        // no room for the next.
        level->bestTargetDistance = 0.15f;
        EXPECT_EQ(level->IsEnemyInView(e), c.chosen) << c.x << " " << c.z << " " << c.dead;
    }
}

TEST_F(LevelTest, ALevelThatGoesLeavesThePlayerNoLockTarget)
{
    ScriptedEntity* enemy = Add(ENTITY_KIND_ENEMY, -1, true);
    enemy->MoveTo(0, 0, 100);
    device.SetButton(1, true);
    // The input has to read the held button before the level updates, or the frame would see no
    // lock-on request.
    input.Update(kDt);
    ASSERT_TRUE(level->Update(kDt));
    // Makes sure there is a lock to lose; otherwise the null checks after the reset would prove
    // nothing.
    ASSERT_EQ(player->GetSecondaryLockTarget(), enemy);
    level.reset();
    EXPECT_EQ(player->GetSecondaryLockTarget(), nullptr);
    EXPECT_EQ(player->GetPrimaryLockTarget(), nullptr);
}

TEST_F(LevelTest, TheChosenTargetReachesThePlayersLockOn)
{
    ScriptedEntity* enemy = Add(ENTITY_KIND_ENEMY, -1, true);
    enemy->MoveTo(0, 0, 100);
    ScriptedEntity* aside = Add(ENTITY_KIND_ENEMY, -1, true);
    aside->MoveTo(60, 0, 100);
    device.SetButton(1, true);
    input.Update(kDt);
    ASSERT_TRUE(level->Update(kDt));
    EXPECT_EQ(player->GetSecondaryLockTarget(), enemy);

    // The button stays held and only the enemy far to the side is left alive. It lies outside the
    // limit, so the player ends with no target and does not keep the dead one.
    enemy->dead = true;
    input.Update(kDt);
    ASSERT_TRUE(level->Update(kDt));
    EXPECT_EQ(player->GetSecondaryLockTarget(), nullptr);
}

TEST_F(LevelTest, EnemiesAimAtThePlayerAndShowTheirTrailOnce)
{
    WeaponData data;
    data.projectilesFired = 1;
    Weapon gun;
    gun.SetData(&data);
    // A real Enemy is used because a ScriptedEntity has neither weapon slots nor a trail.
    auto* enemy = new Enemy(nullptr);
    EntityData record;
    record.kind = ENTITY_KIND_ENEMY;
    record.id = 21;
    enemy->SetMaxHealth(100.0f);
    enemy->InitFromSpawnRecord(record);
    enemy->SetWeapon(enemy->GetPrimaryIndex(), &gun);
    level->AddEntity(enemy, true);
    ASSERT_NE(enemy->GetTrail(), nullptr);

    ASSERT_TRUE(level->Update(kDt));
    ASSERT_EQ(gun.GetLockTargets().count, 1);
    EXPECT_EQ(gun.GetLockTargets()[0], player.get());
    // The second frame finds the target and the trail already registered and must add neither
    // again, or both lists would grow by one every frame.
    ASSERT_TRUE(level->Update(kDt));
    EXPECT_EQ(gun.GetLockTargets().count, 1);
    EXPECT_EQ(level->scene.streakTrails.Find(enemy->GetTrail()), 0);
    EXPECT_EQ(level->scene.streakTrails.count, 1);
    EXPECT_TRUE(enemy->GetTrail()->listed);
    // The gun and its data are local while the enemy lives until TearDown, so the slot is emptied
    // first.
    enemy->SetWeapon(enemy->GetPrimaryIndex(), nullptr);
}

TEST_F(LevelTest, TheHudShowsTheCurrentWeaponIcons)
{
    Weapon* primary = player->GetWeaponInSlot(player->GetPrimaryIndex());
    Weapon* secondary = player->GetWeaponInSlot(player->GetSecondaryIndex());
    ASSERT_TRUE(primary && secondary);
    primary->LoadIcon("Assets\\Graphics\\Sprites\\GUI\\none.dds");
    ASSERT_TRUE(level->Update(kDt));
    EXPECT_EQ(hud.primaryIcon, primary->GetIcon());
    EXPECT_EQ(hud.secondaryIcon, secondary->GetIcon());
    // The HUD must be sent null for a slot without an icon; otherwise it would go on showing the
    // previous weapon's.
    player->SetSecondaryIndex(4);
    ASSERT_TRUE(level->Update(kDt));
    EXPECT_EQ(hud.secondaryIcon, nullptr);
}

TEST_F(LevelTest, TheSkyboxFollowsTheCamera)
{
    level->skybox = new Skybox();
    ASSERT_TRUE(level->Update(kDt));
    // Row 3 of a world matrix holds the position, so the skybox keeps its place around the camera.
    // The collision tree's frustum is moved there in the same update.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(level->skybox->world(3, c), camera.world(3, c));
    EXPECT_FLOAT_EQ(level->collisionTree.GetFrustum().position.z, camera.world(3, 2));
}

// The level borrows the mission handler, which belongs to this fixture. TearDown drops the level
// while the handler is still alive.
class CheckpointTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        level->missionHandler = &missions;
        missions.currentMission = 2;
    }
    MissionHandler missions;
};

TEST_F(CheckpointTest, WritesEveryFieldOfTheRecord)
{
    ScriptedEntity* activeProp = Add(ENTITY_KIND_PROP, 30, true);
    activeProp->MoveTo(1, 2, 3);
    Add(ENTITY_KIND_ENEMY, 12, false);
    // Added after 12 on purpose: the record must list the waiting entities by id, not in the order
    // they came.
    Add(ENTITY_KIND_ENEMY, 11, false);
    ScriptedEntity* unsaved = Add(ENTITY_KIND_PICK_UP, 13, true);
    unsaved->GetSpawnRecord().saved = false;
    ScriptedEntity* dead = Add(ENTITY_KIND_ENEMY, 14, true);
    dead->alive = false;
    // Moves the dead enemy out of the active list. The spawn points are added only afterwards, so
    // this frame cannot advance their waves before they are recorded.
    level->Update(kDt);

    SpawnPointData first, second;
    first.id = 1;
    first.waves.Add(SpawnWave{100, 5.0f, 2, false, -1});
    second.id = 2;
    second.waves.Add(SpawnWave{200, -1.0f, 3, true, -1});
    second.nr_of_dead_enemies_this_wave = 2;
    auto* inactivePoint = new SpawnPoint();
    inactivePoint->SetData(first);
    auto* activePoint = new SpawnPoint();
    activePoint->SetData(second);
    level->inactiveSpawnPoints.Add(inactivePoint);
    level->activeSpawnPoints.Add(activePoint);

    upgrades.SetCurrentUpgrade(3);
    hud.live.flareCountdown = 7.0f;
    hud.live.boxText = "Hold on";
    player->SetResources(42.0f);

    LevelData record;
    record.level = 4;
    record.skyboxPath = "sky.dds";
    // Leftovers the capture must replace: a stale entity and an upgrade of -1. The level number
    // and skybox path are set as well, but those have to survive.
    record.entities.Add(EntityData());
    record.currentUpgrade = -1;
    level->SaveCheckpoint(record);

    EXPECT_EQ(record.level, 4);
    EXPECT_EQ(record.skyboxPath, "sky.dds");
    EXPECT_EQ(record.size, 10000.0f);
    EXPECT_EQ(record.mission, 2);
    // Active ones in list order (the player, the prop), then inactive ones by id.
    ASSERT_EQ(record.entities.count, 4);
    EXPECT_EQ(record.entities[0].kind, ENTITY_KIND_PLAYER);
    EXPECT_EQ(record.entities[1].id, 30);
    EXPECT_TRUE(record.entities[1].active);
    // Element (3, 1) is the y of the position the prop was moved to, so the record holds where the
    // entity is now.
    EXPECT_FLOAT_EQ(record.entities[1].orientation(3, 1), 2.0f);
    EXPECT_EQ(record.entities[2].id, 11);
    EXPECT_FALSE(record.entities[2].active);
    EXPECT_EQ(record.entities[3].id, 12);
    ASSERT_EQ(record.spawnPoints.count, 2);
    // Active points come before inactive ones, so id 2 leads although id 1 was added first.
    EXPECT_EQ(record.spawnPoints[0].id, 2);
    EXPECT_TRUE(record.spawnPoints[0].active);
    EXPECT_EQ(record.spawnPoints[0].nr_of_dead_enemies_this_wave, 2);
    EXPECT_TRUE(record.spawnPoints[0].waves[0].has_spawned);
    EXPECT_EQ(record.spawnPoints[1].id, 1);
    EXPECT_FALSE(record.spawnPoints[1].active);
    EXPECT_EQ(record.eventState.current_id, MessageHub::Get()->GetEventEngine()->GetSnapshot().current_id);
    EXPECT_EQ(record.dialogueState.current_dialogue,
              MessageHub::Get()->GetDialogueEngine()->snapshot.current_dialogue);
    EXPECT_EQ(record.currentUpgrade, 3);
    // Saving also tells the upgrades manager which upgrade belongs to the checkpoint, besides
    // writing it into the record.
    EXPECT_EQ(upgrades.GetCheckpointUpgrade(), 3);
    EXPECT_FLOAT_EQ(record.player.resources, 42.0f);
    EXPECT_FLOAT_EQ(record.gui.flareCountdown, 7.0f);
    EXPECT_EQ(record.gui.boxText, "Hold on");

    // A second checkpoint replaces the first.
    level->SaveCheckpoint(record);
    EXPECT_EQ(record.entities.count, 4);
    EXPECT_EQ(record.spawnPoints.count, 2);
}

TEST_F(CheckpointTest, ThePlayerIsRecordedAtTheCheckpointsSpawnWhenItHasOne)
{
    player->SetPosition(Vector4(10, 20, 30, 1));
    LevelData record;
    level->SaveCheckpoint(record);
    // Mission 2 has no spawn transform yet, so the player is recorded where it stands, at x 10.
    ASSERT_EQ(record.entities.count, 1);
    EXPECT_FLOAT_EQ(record.entities[0].orientation(3, 0), 10.0f);

    Matrix44 spawn;
    spawn(3, 0) = -5.0f;
    // Filed under the current mission, 2. The next capture records x -5 from it, while the player
    // itself stays at x 10: only the record is changed.
    missions.spawnTransforms[2] = spawn;
    level->SaveCheckpoint(record);
    EXPECT_FLOAT_EQ(record.entities[0].orientation(3, 0), -5.0f);
    EXPECT_FLOAT_EQ(player->GetPosition().x, 10.0f);
}

}  // namespace

TEST_F(LevelTest, ThePlayerIsFiledInTheTreeOfEveryLevelItIsBuiltInto)
{
    // In play or waiting when the level goes, the player comes to the next level's tree
    // with no node of the old one.
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "waiting");
        if (!active) {
            EntityData id;
            id.kind = ENTITY_KIND_PLAYER;
            id.id = 99;
            player->InitFromSpawnRecord(id);
            level->DeactivateEntity(99);
        }
        // Comparing with the negated flag asks for a tree node exactly when the player is in play;
        // a waiting player has none.
        ASSERT_NE(player->GetTreeNode() != nullptr, !active);
        level.reset();
        EXPECT_EQ(player->GetTreeNode(), nullptr);
        level = std::make_unique<Level>();
        level->Init(&camera, &hud, &upgrades, 10000.0f);
        level->AddNonVisibleEntity(player.get(), true);
        EXPECT_NE(player->GetTreeNode(), nullptr);
        // Holding a node is not enough: the new level's own tree must list the player, which a
        // node left from the old tree would not give.
        EXPECT_GE(level->collisionTree.GetEntities().Find(player.get()), 0);
    }
}

// The missions file, the objectives completing on their messages, the chain of missions
// with its waits and checkpoints, and the move to the next level.
#include "level/MissionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Level.h"
#include "level/LevelTestSupport.h"
#include "level/MissionTestSupport.h"
#include "objects/EntityFactory.h"
#include "objects/TriggerSpot.h"
#include "render/Camera.h"
#include "shell/NameId.h"

namespace {

using Sent = std::vector<std::pair<int, int>>;
using level_world::RecordingHud;
using level_world::ScriptedEntity;

// A handler wired to a test level, a recording HUD and an entity factory. A test writes its
// missions as XML into the scratch folder, loads them, drives them with SetMission, hub messages
// and Update, then compares the log's pairs of message type and value, in their order, with a Sent
// list. Mission state is read straight from the handler's public fields.
class MissionHandlerTest : public ::testing::Test {
protected:
    MissionHandlerTest()
    {
        // Load makes the sphere of a "Fly to" objective through this factory; with a null factory
        // such an objective is dropped.
        handler.entityFactory = &factory;
        handler.gui = &hud;
    }

    void LoadText(const std::string& text)
    {
        handler.Load(scratch.Write("Missions.xml", text), &level);
        // Whatever loading sent is dropped, so that the log starts with what SetMission and Update
        // send.
        log.messages.clear();
    }
    // Loads the missions and starts mission 0, as the level builder does.
    void Begin(const std::string& text)
    {
        LoadText(text);
        // Load leaves currentMission at -1, so the index is set before SetMission starts the
        // mission.
        handler.currentMission = 0;
        handler.SetMission(0);
        // The started, activate and checkpoint messages of mission 0 go, so a test's first Take()
        // holds what its own steps caused.
        log.messages.clear();
    }
    // Needs a current mission, as the pointer is not checked. After an Update that moves the chain
    // on, it gives the next mission; checks on the one just completed go through
    // handler.missions[0] instead.
    Mission& Current() { return *handler.GetCurrentMission(); }

    // The types the log listens for. Deaths, pick-ups and player actions are not among them, so
    // the messages the tests send to complete objectives do not turn up in Take().
    MessageLog log{MSG_GO_TO_LEVEL,    MSG_MISSION_STARTED, MSG_CHECKPOINT,
                   MSG_OBJECTIVE_DONE, MSG_TRIGGER_EVENT,   MSG_ACTIVATE};
    EntityFactory factory{EntityServices()};
    MissionTestLevel level;
    RecordingHud hud;
    // Declared after the factory, the level and the HUD it points to. Members are destroyed in
    // reverse order, so the handler goes while those three still exist.
    MissionHandler handler;
    ScratchFolder scratch{"missions_test"};
};

TEST_F(MissionHandlerTest, MissionsFileGivesMissionsWaitsAndCheckpoints)
{
    // Ids the level's entities reserved come first: the spheres take the ones after.
    factory.RecordId(0);
    // With 0 and 2 taken, the two spheres get the free ids 1 and 3, which the target ids below
    // rely on.
    factory.RecordId(2);
    handler.Load(std::string(STARWAKE_TEST_DIR) + "/fixtures/missions/Course.xml", &level);

    ASSERT_EQ(handler.missions.count, 3);
    // Loading starts nothing: -1 means that no mission is current until one is set.
    EXPECT_EQ(handler.currentMission, -1);
    const Mission& warmUp = *handler.missions[0];
    EXPECT_EQ(warmUp.name, "Warm up");
    EXPECT_EQ(warmUp.eventId, NameToId("WarmUpDone"));
    // "Swim" and the wrongly cased "fly to" are left out.
    ASSERT_EQ(warmUp.objectives.count, 4);

    const Objective& buoy = warmUp.objectives[0];
    EXPECT_EQ(buoy.type, OBJECTIVE_FLY_TO);
    EXPECT_EQ(buoy.name, "Reach the buoy");
    // A "Fly to" has no target id of its own in the file; it takes the id of the sphere made for
    // it.
    EXPECT_EQ(buoy.targetId, 1);
    EXPECT_FLOAT_EQ(buoy.markerRadius, 2.5f);
    EXPECT_EQ(buoy.eventId, NameToId("BuoyReached"));
    EXPECT_FALSE(buoy.done);

    EXPECT_EQ(warmUp.objectives[1].type, OBJECTIVE_ACTION);
    EXPECT_EQ(warmUp.objectives[1].action, static_cast<int>(PlayerAction::Boost));
    EXPECT_FLOAT_EQ(warmUp.objectives[1].markerRadius, 1.0f);
    EXPECT_EQ(warmUp.objectives[1].eventId, -1);
    EXPECT_EQ(warmUp.objectives[2].action, -1) << "an unknown action word never completes";
    EXPECT_EQ(warmUp.objectives[3].type, OBJECTIVE_PICK_UP);
    EXPECT_EQ(warmUp.objectives[3].targetId, NameToId("Crate"));

    const Mission& field = *handler.missions[1];
    EXPECT_EQ(field.eventId, -1);
    ASSERT_EQ(field.objectives.count, 3);
    EXPECT_EQ(field.objectives[0].type, OBJECTIVE_DESTROY);
    EXPECT_EQ(field.objectives[0].targetId, NameToId("Leader"));
    EXPECT_EQ(field.objectives[1].type, OBJECTIVE_DESTROY_ALL);
    EXPECT_EQ(field.objectives[1].kills, 0);
    // -1 means the group has not been counted yet. The first check replaces it with the number of
    // live members, which may be 0.
    EXPECT_EQ(field.objectives[1].needed, -1);
    EXPECT_EQ(field.objectives[2].targetId, 3);
    EXPECT_EQ(handler.missions[2]->objectives.count, 0);

    // The later wait for a mission replaces the earlier; one before the first mission sits
    // under -1; a negative wait counts as none.
    EXPECT_EQ(handler.waits, (std::map<int, float>{{-1, 9.0f}, {0, 1.5f}, {1, 0.0f}}));
    // A checkpoint is kept under the index of the mission that comes after it. With missions 0 to
    // 2, the 3 belongs to a checkpoint that stands behind the last mission.
    EXPECT_EQ(handler.checkpoints, (std::set<int>{1, 2, 3}));
    ASSERT_NE(handler.GetSpawnTransform(1), nullptr);
    EXPECT_FLOAT_EQ((*handler.GetSpawnTransform(1))(3, 2), 9.0f);
    // A checkpoint may come without a place to spawn at: 2 is in the set above, yet its transform
    // is null, so a caller has to check the pointer.
    EXPECT_EQ(handler.GetSpawnTransform(2), nullptr);
    EXPECT_NE(handler.GetSpawnTransform(3), nullptr);

    // Both spheres wait, inactive and unsaved, in the level.
    ASSERT_EQ(level.inactive.size(), 2u);
    // Id 1 is the buoy's target. The cast gives null for any other kind of entity, and the
    // assertion then ends the test before the pointer is used.
    auto* sphere = dynamic_cast<TriggerSpot*>(level.FindInactiveEntity(1));
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->GetCollisionObject()->GetRadius(), 40.0f);
    EXPECT_FLOAT_EQ(sphere->GetPosition().y, 200.0f);
    EXPECT_EQ(sphere->GetSpawnRecord().kind, ENTITY_KIND_TRIGGER_SPOT);
    // Each load of a missions file makes its spheres anew, so they are kept out of the saved
    // entities.
    EXPECT_FALSE(sphere->GetSpawnRecord().saved);
    EXPECT_FALSE(sphere->IsConstant());
    EXPECT_NE(level.FindInactiveEntity(3), nullptr);
    EXPECT_TRUE(factory.IsIdUsed(3));
}

TEST_F(MissionHandlerTest, ReloadingReadsEverythingAnewWithFreshSphereIds)
{
    const std::string text =
        "<M><Checkpoint/><Mission name='a'><Objective type='Fly to' name='f' radius='3'/></Mission>"
        "<Wait seconds='1'/></M>";
    Begin(text);
    EXPECT_EQ(hud.shownMission, handler.missions[0]);
    // Copied out as a number, because the next Load deletes the mission it is read from.
    const int firstSphere = handler.missions[0]->objectives[0].targetId;

    // This file has neither a wait nor a checkpoint, so an entry found in either container could
    // only be left over from the first load.
    handler.Load(scratch.Write("Other.xml", "<M><Mission name='b'/></M>"), &level);
    EXPECT_EQ(hud.shownMission, nullptr) << "the HUD lets go of the deleted mission";
    EXPECT_EQ(handler.currentMission, -1);
    EXPECT_TRUE(handler.waits.empty());
    EXPECT_TRUE(handler.checkpoints.empty());
    ASSERT_EQ(handler.missions.count, 1);
    EXPECT_EQ(handler.missions[0]->name, "b");

    handler.Load(scratch.Write("Again.xml", text), &level);
    // An id once given to a sphere stays used, so the same text loaded again gets a higher one.
    EXPECT_GT(handler.missions[0]->objectives[0].targetId, firstSphere);
}

TEST_F(MissionHandlerTest, SettingAMissionStartsItAndTakesCheckpointsOnMissionZeroAndCheckpoints)
{
    // The element X between b and c acts as a checkpoint: mission c sends MSG_CHECKPOINT with its
    // index 2, while b, with nothing in front of it, sends none.
    LoadText(
        "<M><Mission name='a'><Objective type='Fly to' name='f' radius='3'/>"
        "<Objective type='Fly to' name='g' radius='3'/></Mission>"
        "<Mission name='b'/><X/><Mission name='c'/></M>");
    const int f = handler.missions[0]->objectives[0].targetId;
    const int g = handler.missions[0]->objectives[1].targetId;

    handler.currentMission = 0;
    handler.SetMission(0);
    // The order matters: the mission is announced, then its spheres are brought into play in the
    // order of the objectives, and the checkpoint comes last. Mission 0 takes a checkpoint
    // although the file has none in front of it.
    EXPECT_EQ(log.Take(),
              (Sent{{MSG_MISSION_STARTED, 0}, {MSG_ACTIVATE, f}, {MSG_ACTIVATE, g}, {MSG_CHECKPOINT, 0}}));
    EXPECT_EQ(hud.shownMission, handler.missions[0]);
    // A mission subscribes to the messages its objectives need. With two "Fly to" objectives that
    // is the entering of a sphere, and deaths do not reach it.
    EXPECT_TRUE(handler.missions[0]->IsSubscribed(MSG_TRIGGER_SPOT_ENTERED));
    EXPECT_FALSE(handler.missions[0]->IsSubscribed(MSG_ENTITY_DIED));

    handler.SetMission(1);
    EXPECT_EQ(log.Take(), (Sent{{MSG_MISSION_STARTED, 1}}));
    handler.SetMission(2);
    EXPECT_EQ(log.Take(), (Sent{{MSG_MISSION_STARTED, 2}, {MSG_CHECKPOINT, 2}}));
    EXPECT_EQ(handler.currentMission, 2);
}

TEST_F(MissionHandlerTest, EachObjectiveCompletesOnItsOwnMessage)
{
    struct Case {
        const char* objective;
        Message completes;
        Message other;  // a message that must not complete it
    };
    const int target = NameToId("T");
    // The first and third rows send the right message type with a wrong value, the second and
    // fourth the right value with a wrong type, so both parts of a message are shown to count.
    const Case cases[] = {
        {"type='Pick up' id='T'", Message(MSG_PICKED_UP, target), Message(MSG_PICKED_UP, target + 1)},
        {"type='Destroy' id='T'", Message(MSG_ENTITY_DIED, target), Message(MSG_PICKED_UP, target)},
        {"type='Action' id='Dodge'", Message(MSG_PLAYER_ACTION, 5), Message(MSG_PLAYER_ACTION, 4)},
        {"type='Action' id='EMP'", Message(MSG_PLAYER_ACTION, 10), Message(MSG_ENTITY_DIED, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objective);
        // The target has to be live before the mission starts: a missing pick-up is done at the
        // start and a missing destroy target at the first check, both before any message. Clearing
        // first keeps one target per round; the old ones stay in the level's owned list.
        level.live.clear();
        level.AddLive(target);
        // The event_id gives the chain a value to send. The second mission gives the handler
        // somewhere to go; without it the completing Update would return false and move to the
        // next level.
        Begin(std::string("<M><Mission name='m'><Objective name='o' event_id='Chain' ") + c.objective +
              "/></Mission><Mission name='next'/></M>");

        MessageHub::Get()->Send(c.other);
        EXPECT_TRUE(handler.Update(0.016f));
        EXPECT_EQ(Current().completedCount, 0);

        MessageHub::Get()->Send(c.completes);
        EXPECT_EQ(Current().inbox.count, 1) << "heard now, worked through at the next update";
        EXPECT_FALSE(Current().objectives[0].done);
        EXPECT_TRUE(handler.Update(0.016f));
        // Read through index 0, because the mission "next" is the current one by now.
        EXPECT_TRUE(handler.missions[0]->objectives[0].done);
        EXPECT_EQ(handler.missions[0]->inbox.count, 0);
        // Done while the mission works through its inbox: the next mission starts in the same frame.
        EXPECT_EQ(log.Take(), (Sent{{MSG_TRIGGER_EVENT, NameToId("Chain")},
                                    {MSG_OBJECTIVE_DONE, NameToId("Chain")},
                                    {MSG_MISSION_STARTED, 1}}));
    }
}

TEST_F(MissionHandlerTest, FlyToCompletesWhenItsSphereIsEntered)
{
    Begin("<M><Mission name='m'><Objective type='Fly to' name='o' radius='3'/></Mission></M>");
    const Mission& mission = *handler.missions[0];
    const int sphere = mission.objectives[0].targetId;
    MessageHub::Get()->Send(Message(MSG_TRIGGER_SPOT_ENTERED, sphere + 7));
    EXPECT_TRUE(handler.Update(0.016f));
    EXPECT_FALSE(mission.objectives[0].done);
    MessageHub::Get()->Send(Message(MSG_TRIGGER_SPOT_ENTERED, sphere));
    // The update that completes the last mission returns false. The test level's number is 1, so
    // MSG_GO_TO_LEVEL carries 2.
    EXPECT_FALSE(handler.Update(0.016f));
    EXPECT_TRUE(mission.objectives[0].done);
    // The value is -1 without an event_id; the only mission done, the game moves on.
    EXPECT_EQ(log.Take(), (Sent{{MSG_OBJECTIVE_DONE, -1}, {MSG_GO_TO_LEVEL, 2}}));
}

TEST_F(MissionHandlerTest, PickUpGoneBeforeTheStartIsDoneAtOnce)
{
    // An entity counts as still to be picked up whether it is live or inactive. The id "Gone" is
    // in neither map, so SetMission completes that objective without an Update.
    level.AddLive(NameToId("Live"));
    level.AddInactive(NameToId("Waiting"));
    Begin(
        "<M><Mission name='m'><Objective type='Pick up' name='a' id='Live'/>"
        "<Objective type='Pick up' name='b' id='Waiting'/><Objective type='Pick up' name='c' id='Gone'/>"
        "</Mission></M>");
    EXPECT_FALSE(Current().objectives[0].done);
    EXPECT_FALSE(Current().objectives[1].done);
    EXPECT_TRUE(Current().objectives[2].done);
    EXPECT_EQ(Current().completedCount, 1);
}

TEST_F(MissionHandlerTest, DestroyWithoutALiveTargetIsDoneAtTheFirstCheck)
{
    level.AddLive(NameToId("Alive"));
    Begin(
        "<M><Mission name='m'><Objective type='Destroy' name='a' id='Alive'/>"
        "<Objective type='Destroy' name='b' id='Nobody'/><Objective type='Destroy all' name='c' "
        "id='NoGroup'/>"
        "</Mission><Mission name='n'/></M>");
    // Unlike a pick-up, a destroy target is not looked for when the mission starts; nothing is
    // done until an Update runs the check.
    EXPECT_EQ(Current().completedCount, 0);
    handler.Update(0.016f);
    EXPECT_FALSE(Current().objectives[0].done);
    EXPECT_TRUE(Current().objectives[1].done);
    EXPECT_TRUE(Current().objectives[2].done);
    // The count found no member of the group, so needed went from -1 to 0, and 0 kills already
    // reach it.
    EXPECT_EQ(Current().objectives[2].needed, 0);

    // A target that leaves play without a death message is found gone by the check.
    level.Kill(NameToId("Alive"));
    handler.Update(0.016f);
    // Kill took the entity out of the live map and sent nothing, so this third completion comes
    // from the check alone. Mission n is current by now, hence the index.
    EXPECT_EQ(handler.missions[0]->completedCount, 3);
}

TEST_F(MissionHandlerTest, DestroyAllCountsDeathsUpToTheLargestGroupSeen)
{
    const int group = NameToId("Wave");
    level.AddLive(group);
    level.AddLive(group);
    Begin(
        "<M><Mission name='m'><Objective type='Destroy all' name='w' id='Wave'/></Mission>"
        "<Mission name='n'/></M>");
    handler.Update(0.016f);
    // Both entities share one id, and the first check counts them as 2.
    EXPECT_EQ(Current().objectives[0].needed, 2);

    // A third member comes into play: the largest count seen grows.
    level.AddLive(group);
    handler.Update(0.016f);
    EXPECT_EQ(Current().objectives[0].needed, 3);

    for (int kill = 1; kill <= 3; ++kill) {
        SCOPED_TRACE(kill);
        // Kill lowers the live count and the message raises kills; a real death does both. After
        // the first, two members are live but needed stays 3, the largest count seen. If it
        // followed the live count down to 2, the second kill would already complete the objective.
        level.Kill(group);
        MessageHub::Get()->Send(Message(MSG_ENTITY_DIED, group));
        handler.Update(0.016f);
        EXPECT_EQ(handler.missions[0]->objectives[0].kills, kill);
        EXPECT_EQ(handler.missions[0]->objectives[0].done, kill == 3);
        // No wait follows the mission, so the third kill completes it and starts mission 1 within
        // the same Update.
        EXPECT_EQ(handler.currentMission, kill == 3 ? 1 : 0);
    }
}

TEST_F(MissionHandlerTest, OneMessageCompletesEveryMatchingObjective)
{
    Begin(
        "<M><Mission name='m'><Objective type='Action' name='a' id='Roll'/>"
        "<Objective type='Action' name='b' id='Roll'/><Objective type='Action' name='c' id='Turn'/>"
        "</Mission></M>");
    MessageHub::Get()->Send(Message(MSG_PLAYER_ACTION, static_cast<int>(PlayerAction::Roll)));
    // The first Roll completes a and b together. The second finds both done and sends nothing
    // more, so there are two done messages and not four. Objective c still waits for Turn, which
    // keeps the mission current.
    MessageHub::Get()->Send(Message(MSG_PLAYER_ACTION, static_cast<int>(PlayerAction::Roll)));
    handler.Update(0.016f);
    EXPECT_EQ(Current().completedCount, 2);
    EXPECT_EQ(log.Take(), (Sent{{MSG_OBJECTIVE_DONE, -1}, {MSG_OBJECTIVE_DONE, -1}}));
}

TEST_F(MissionHandlerTest, MissionChainRunsThroughWaitsToTheNextLevel)
{
    // The number at the end of the chain is derived from this one: 4 + 1 gives MSG_GO_TO_LEVEL the
    // value 5.
    level.levelNumber = 4;
    Begin(
        "<M><Mission name='a' event_id='AllA'/><Wait seconds='0'/>"
        "<Mission name='b'><Objective type='Action' name='x' id='Brake'/></Mission><Wait seconds='1'/>"
        "<Mission name='c' event_id='AllC'/></M>");

    // Mission a has no objectives: done on its first frame, its chain once; the zero wait
    // still holds the next mission back one frame.
    EXPECT_TRUE(handler.Update(0.05f));
    EXPECT_EQ(log.Take(), (Sent{{MSG_TRIGGER_EVENT, NameToId("AllA")}}));
    EXPECT_EQ(handler.currentMission, 0);
    EXPECT_FLOAT_EQ(handler.waitCountdown, 0.0f);
    EXPECT_TRUE(handler.Update(0.05f));
    EXPECT_EQ(handler.currentMission, 1);
    // -1 stands for no wait running and 0 for a wait that is due, which is how a wait of zero
    // seconds differs from having none.
    EXPECT_FLOAT_EQ(handler.waitCountdown, -1.0f);
    EXPECT_EQ(log.Take(), (Sent{{MSG_MISSION_STARTED, 1}}));
    // Mission a stayed current for a second frame because of its wait. The flag marks that its
    // chain has been triggered, so that frame did not trigger it again.
    EXPECT_TRUE(handler.missions[0]->finished);

    // Mission b waits for its action; once done, the one-second wait starts in that frame
    // and counts from the next.
    EXPECT_TRUE(handler.Update(0.05f));
    EXPECT_EQ(handler.currentMission, 1);
    MessageHub::Get()->Send(Message(MSG_PLAYER_ACTION, static_cast<int>(PlayerAction::Brake)));
    EXPECT_TRUE(handler.Update(0.05f));
    EXPECT_FLOAT_EQ(handler.waitCountdown, 1.0f);
    EXPECT_FALSE(handler.missions[1]->finished) << "a mission without event_id never sets it";
    int frames = 0;
    // The limit of 100 turns a wait that never ends into a failed check instead of a hanging test.
    // Steps of 0.25 are exact in binary, so rounding cannot shift the count of frames.
    while (handler.currentMission == 1 && frames < 100) {
        EXPECT_TRUE(handler.Update(0.25f));
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "0.75, 0.5, 0.25 left, then 0: the next mission starts";
    EXPECT_EQ(log.Take(), (Sent{{MSG_OBJECTIVE_DONE, -1}, {MSG_MISSION_STARTED, 2}}));

    // The last mission: its chain, then the next level's number, and false.
    EXPECT_FALSE(handler.Update(0.05f));
    EXPECT_EQ(log.Take(), (Sent{{MSG_TRIGGER_EVENT, NameToId("AllC")}, {MSG_GO_TO_LEVEL, 5}}));
}

TEST_F(MissionHandlerTest, ARetryStartsAtTheCheckpointMission)
{
    LoadText("<M><Mission name='a'/><Checkpoint/><Mission name='b'/></M>");
    handler.currentMission = 1;
    // Mission 0 has not run in this handler; a mission can start without the ones before it. Its
    // checkpoint is announced again on the way.
    handler.SetMission(1);
    EXPECT_EQ(log.Take(), (Sent{{MSG_MISSION_STARTED, 1}, {MSG_CHECKPOINT, 1}}));
    EXPECT_EQ(hud.shownMission, handler.missions[1]);
}

TEST_F(MissionHandlerTest, AMissionNoLongerCurrentStopsQueueing)
{
    Begin(
        "<M><Mission name='a'><Objective type='Action' name='x' id='Forward'/></Mission>"
        "<Mission name='b'><Objective type='Action' name='y' id='Turn'/></Mission></M>");
    // The value 0 is Forward, which completes mission a but not the Turn of mission b, so b stays
    // current for the rest of the test.
    MessageHub::Get()->Send(Message(MSG_PLAYER_ACTION, 0));
    handler.Update(0.016f);
    handler.Update(0.016f);
    ASSERT_EQ(handler.currentMission, 1);
    for (int i = 0; i < 50; ++i) MessageHub::Get()->Send(Message(MSG_PLAYER_ACTION, 0));
    EXPECT_TRUE(handler.missions[0]->IsSubscribed(MSG_PLAYER_ACTION));
    // Both missions are still subscribed, and the hub reaches both, but a mission that is not
    // current drops what it hears. Update no longer works through its inbox, so otherwise the
    // inbox would keep growing.
    EXPECT_EQ(handler.missions[0]->inbox.count, 0);
    EXPECT_EQ(handler.missions[1]->inbox.count, 50);
}

TEST_F(MissionHandlerTest, AMissionLeavesItsListsWhenDeleted)
{
    Begin(
        "<M><Mission name='a'><Objective type='Destroy' name='x' id='E'/>"
        "<Objective type='Action' name='y' id='Turn'/></Mission></M>");
    // Compared as a difference, since other objects may be subscribed to deaths as well.
    const int before = MessageHub::Get()->GetSubscribers(MSG_ENTITY_DIED).count;
    handler.DeleteMissions();
    // Deleting a mission has to take it off the hub's lists; an entry left behind would point to
    // freed memory at the next message.
    EXPECT_EQ(MessageHub::Get()->GetSubscribers(MSG_ENTITY_DIED).count, before - 1);
    MessageHub::Get()->Send(Message(MSG_PLAYER_ACTION, 1));  // no mission left to reach
    EXPECT_EQ(handler.missions.count, 0);
}

TEST_F(MissionHandlerTest, FilesWithoutMissionsAndMissingMissionsRunNothing)
{
    // An empty file, a root without children, and a wait and a checkpoint with no mission to
    // belong to have to behave alike.
    for (const char* text : {"", "<M/>", "<M><Wait seconds='1'/><Checkpoint/></M>"}) {
        SCOPED_TRACE(text);
        LoadText(text);
        EXPECT_EQ(handler.missions.count, 0);
        handler.SetMission(0);
        EXPECT_EQ(handler.GetCurrentMission(), nullptr);
        EXPECT_EQ(hud.shownMission, nullptr);
        // True means that the level goes on. False is kept for a chain that has ended, so a level
        // without missions does not end by itself.
        EXPECT_TRUE(handler.Update(0.016f));
        EXPECT_TRUE(log.Take().empty());
    }
    LoadText("<M><Mission name='a'/></M>");
    // With one mission, 3 is past the end: the call starts nothing and leaves the current index at
    // -1.
    handler.SetMission(3);
    EXPECT_EQ(handler.currentMission, -1);
    EXPECT_TRUE(handler.Update(0.016f));
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(MissionHandlerTest, FlyToWithoutAFactoryIsLeftOut)
{
    handler.entityFactory = nullptr;
    LoadText("<M><Mission name='a'><Objective type='Fly to' name='f' radius='3'/></Mission></M>");
    // The objective is dropped rather than kept without a sphere, since nothing could ever
    // complete it then.
    EXPECT_EQ(handler.missions[0]->objectives.count, 0);
    EXPECT_TRUE(level.inactive.empty());
}

// The same missions on the level itself: the sphere waits inactive until its mission starts,
// the group is counted in the level's live index and the checkpoint mission is the one the
// level record keeps.
TEST_F(MissionHandlerTest, OnTheLevelSpheresComeIntoPlayAndGroupsAreCountedLive)
{
    Camera camera;
    Level world{Level::Engines()};
    world.Init(&camera, &hud, nullptr, 1000.0f);
    world.levelNumber = 2;
    const int group = NameToId("Pair");
    ScriptedEntity first(ENTITY_KIND_ENEMY, group, nullptr, "first");
    ScriptedEntity second(ENTITY_KIND_ENEMY, group, nullptr, "second");
    // The flag puts the first into play and leaves the second inactive. They share one id, so the
    // group counts 1 now and 2 once MSG_ACTIVATE brings in the other.
    world.AddEntity(&first, true);
    world.AddEntity(&second, false);

    handler.Load(
        scratch.Write("World.xml",
                      "<M><Mission name='a'><Objective type='Fly to' name='f' radius='8'/></Mission>"
                      "<Mission name='b'><Objective type='Destroy all' name='d' id='Pair'/></Mission></M>"),
        &world);
    const int sphere = handler.missions[0]->objectives[0].targetId;
    ASSERT_NE(world.FindInactiveEntity(sphere), nullptr);
    EXPECT_EQ(world.FindEntity(sphere, 0), nullptr);

    handler.currentMission = 0;
    handler.SetMission(0);
    EXPECT_NE(world.FindEntity(sphere, 0), nullptr) << "MSG_ACTIVATE brought the sphere into play";
    MessageHub::Get()->Send(Message(MSG_TRIGGER_SPOT_ENTERED, sphere));
    EXPECT_TRUE(handler.Update(0.016f));
    ASSERT_EQ(handler.currentMission, 1);
    // The Update that started mission b has already counted the group: one member live, the other
    // still inactive.
    EXPECT_EQ(handler.missions[1]->objectives[0].needed, 1);

    // The second member comes into play, then both die.
    MessageHub::Get()->Send(Message(MSG_ACTIVATE, group));
    handler.Update(0.016f);
    EXPECT_EQ(handler.missions[1]->objectives[0].needed, 2);
    MessageHub::Get()->Send(Message(MSG_ENTITY_DIED, group));
    MessageHub::Get()->Send(Message(MSG_ENTITY_DIED, group));
    // The log also records MSG_ACTIVATE and the earlier mission messages; they go, so that the
    // last Update is seen alone.
    log.messages.clear();
    // Both deaths are worked through in one Update: 2 kills reach the 2 needed, the last mission
    // is done, and level 2 leads to level 3.
    EXPECT_FALSE(handler.Update(0.016f));
    EXPECT_EQ(log.Take(), (Sent{{MSG_OBJECTIVE_DONE, -1}, {MSG_GO_TO_LEVEL, 3}}));

    // The level deletes what it holds; these two belong to the test.
    MessageHub::Get()->Send(Message(MSG_INACTIVATE, group));
    // Inactivating puts both into this map, and erasing their shared id drops them together.
    // Otherwise the level would delete objects that live on the test's stack.
    world.inactiveEntities.erase(group);
}

}  // namespace

// The HUD markers and the marker driving: arrows on their circles, brackets, lock frames
// and mission frames placed from screen points, and the choice of which targets get which
// mark, with a camera whose projection is simple enough to work out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "InstrumentTestSupport.h"
#include "flow/EnemyArrow.h"
#include "flow/EnemyMarker.h"
#include "flow/EnemyMissileFrame.h"
#include "flow/MarkerDriving.h"
#include "flow/MissionArrow.h"
#include "flow/MissionFrame.h"
#include "level/Mission.h"
#include "objects/Enemy.h"
#include "objects/EntityTestSupport.h"
#include "objects/PickUp.h"
#include "render/Camera.h"
#include "render/ModelInstance.h"
#include "render/SpriteBatch.h"
#include "render/TextList.h"

namespace {

// Checks the markers in two layers: how each one turns screen points into placed, turned and
// scaled sprites, and how the marker driving picks which targets receive which mark. The first
// fixture loads five markers from the shared settings; the second adds a hand-made projection, an
// entity finder that records its calls, and helpers that build targets, enemies and objectives.
// The driving projects targets into lists, and rendering turns those lists into sprites. Mission
// markers are updated before enemy markers, because the enemy pass leaves mission targets out of
// its arrows.
constexpr float kPi = 3.14159265f;

// The translation a queued marker sprite was drawn at, back in screen units.
Vector2 ScreenPoint(const SpriteInstance& s, float ratio)
{
    // The translation sits in row 3. Its x was divided by the window's height-to-width ratio when
    // the sprite was queued, so multiplying undoes that; y is stored as it is.
    return Vector2(s.world(3, 0) * ratio, s.world(3, 1));
}

// The rotation about the screen normal of a queued sprite.
float Angle(const SpriteInstance& s)
{
    // Row 0 is where the sprite's x axis ends up. An even scale lengthens both parts alike and
    // cancels out in atan2.
    return std::atan2(s.world(0, 1), s.world(0, 0));
}

}  // namespace

// Loads all the markers before each test from one reader, so the tests can go straight to adding
// targets and rendering.
class HudMarkers : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        XMLReader reader;
        OpenElements(reader);
        // Steps into the named child, loads the marker and climbs back, so that the next name is
        // looked up from the same parent. A failed ASSERT leaves only this lambda, and the
        // remaining markers are still loaded.
        auto load = [&](const char* name, auto& marker) {
            ASSERT_TRUE(reader.GoToChild(name)) << name;
            marker.Load(reader);
            reader.GoToParent();
        };
        load("MissionArrow", missionArrow);
        load("MissionFrame", missionFrame);
        load("EnemyMarker", enemyMarker);
        load("EnemyArrow", enemyArrow);
        load("EnemyMissileFrame", lockFrame);
        ratio = 720.0f / 1280.0f;
    }

    MissionArrow missionArrow;
    MissionFrame missionFrame;
    EnemyMarker enemyMarker;
    EnemyArrow enemyArrow;
    EnemyMissileFrame lockFrame;
    float ratio = 0.0f;
};

TEST_F(HudMarkers, LoadTheirSettings)
{
    EXPECT_FLOAT_EQ(missionArrow.radius, 0.72f);
    // The square is stored beside the radius, so code that changes one has to change the other.
    EXPECT_FLOAT_EQ(missionArrow.radiusSquared, 0.72f * 0.72f);
    EXPECT_FLOAT_EQ(missionArrow.pixelSize.x, 64.0f);
    EXPECT_FLOAT_EQ(missionFrame.pixelSize.x, 128.0f);
    EXPECT_FLOAT_EQ(missionFrame.scalePerSize, 1.6f);
    EXPECT_FLOAT_EQ(enemyMarker.pixelSize.y, 64.0f);
    EXPECT_FLOAT_EQ(enemyMarker.minSpriteSize, 0.45f);
    EXPECT_FLOAT_EQ(enemyArrow.aspect, ratio);
    EXPECT_FLOAT_EQ(lockFrame.windowWidth, 1280.0f);
    EXPECT_FLOAT_EQ(lockFrame.minSize, 0.5f);
    EXPECT_FLOAT_EQ(lockFrame.lockText.size, 15.0f);
    EXPECT_EQ(lockFrame.lockText.colour, 0xFF0B0BFFu);
    for (Sprite* s :
         std::initializer_list<Sprite*>{&missionArrow, &missionFrame, &enemyMarker, &enemyArrow, &lockFrame})
        EXPECT_NE(s->texture, nullptr);
}

TEST_F(HudMarkers, EnemyArrowsStandOnTheirCircleFromItsEdgeOutwards)
{
    const float r = enemyArrow.radius;
    // The circle test includes equality, so a change from "at least" to "more than" would lose
    // this arrow.
    enemyArrow.directions.Add(Vector2(r, 0.0f));          // exactly on the circle: drawn
    enemyArrow.directions.Add(Vector2(0.0f, r * 0.99f));  // inside: not drawn
    enemyArrow.directions.Add(Vector2(-3.0f, -3.0f));     // far out, down to the left
    enemyArrow.Render();
    ASSERT_EQ(SpriteCount(), 2);
    EXPECT_NEAR(ScreenPoint(Queued(0), ratio).x, r * ratio, 1e-5f);
    EXPECT_NEAR(ScreenPoint(Queued(0), ratio).y, 0.0f, 1e-5f);
    // The direction's x is squeezed by the window's ratio before the angle is taken.
    const float dx = -std::sqrt(0.5f) * ratio, dy = -std::sqrt(0.5f);
    // (-3, -3) is first brought to length 1, giving about (-0.707, -0.707), and its x then becomes
    // -0.398. How far out the target lies has no effect on the arrow.
    EXPECT_NEAR(Angle(Queued(1)), std::atan2(dy, dx), 1e-5f);
    EXPECT_NEAR(ScreenPoint(Queued(1), ratio).x, r * dx, 1e-5f);
    EXPECT_NEAR(ScreenPoint(Queued(1), ratio).y, r * dy, 1e-5f);
    EXPECT_EQ(enemyArrow.directions.count, 0) << "the list is emptied";

    ClearFrame();
    // Rendering again without new directions draws nothing, so the driving has to fill the list
    // anew for each frame.
    enemyArrow.Render();
    EXPECT_EQ(SpriteCount(), 0);
}

TEST_F(HudMarkers, EnemyBracketsUseTheMinimumScaleButStillCloseIn)
{
    // The third number is the target's size on screen. It sets both the scale, times 6 with a
    // floor of 0.45, and the distance of the brackets from the centre, times 1.3 with no floor.
    enemyMarker.AddTarget(Vector3(0.2f, -0.1f, 0.01f));  // 0.01 * 6 is below the minimum
    enemyMarker.AddTarget(Vector3(0.0f, 0.0f, 0.2f));
    enemyMarker.Render();
    ASSERT_EQ(SpriteCount(), 4);
    EXPECT_FLOAT_EQ(Queued(0).scale, 0.45f);
    // The offset 0.01 * 1.3 = 0.013 comes from the real size although the scale was raised to the
    // minimum, so the brackets of a distant target close in and overlap.
    EXPECT_NEAR(ScreenPoint(Queued(0), ratio).x, 0.2f - 0.013f, 1e-5f);
    EXPECT_NEAR(ScreenPoint(Queued(1), ratio).x, 0.2f + 0.013f, 1e-5f);
    EXPECT_NEAR(ScreenPoint(Queued(1), ratio).y, -0.1f, 1e-6f);
    EXPECT_NEAR(Angle(Queued(0)), 0.0f, 1e-6f);
    // Half a turn may come back from atan2 as plus or minus pi, hence the absolute value.
    EXPECT_NEAR(std::fabs(Angle(Queued(1))), kPi, 1e-5f) << "the right bracket is the left one turned";
    EXPECT_FLOAT_EQ(Queued(2).scale, 0.2f * 6.0f);
    EXPECT_NEAR(ScreenPoint(Queued(3), ratio).x, 0.2f * 1.3f, 1e-5f);
    EXPECT_EQ(enemyMarker.targets.count, 0);
}

TEST_F(HudMarkers, LockFramesPutFourCornersAndTheCount)
{
    // Remembers the marker's own rotation, because Render turns that same matrix between the
    // corners instead of a copy.
    const float before = std::atan2(lockFrame.world(0, 1), lockFrame.world(0, 0));
    // The values are x, y, lock count and size. A size of 0.1 gives a half height of 0.12 and,
    // narrowed by the ratio, a half width of 0.0675.
    lockFrame.AddTarget({0.1f, 0.2f, 12, 0.1f});
    lockFrame.Render();
    ASSERT_EQ(SpriteCount(), 4);
    const float r = 0.1f * 1.2f, a = ratio;
    const Vector2 corners[4] = {{0.1f - a * r, 0.2f - r},
                                {0.1f + a * r, 0.2f - r},
                                {0.1f + a * r, 0.2f + r},
                                {0.1f - a * r, 0.2f + r}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(ScreenPoint(Queued(i), ratio).x, corners[i].x, 1e-5f);
        EXPECT_NEAR(ScreenPoint(Queued(i), ratio).y, corners[i].y, 1e-5f);
        // Corners run from the lower left anticlockwise, a quarter turn apart. The fourth is
        // expected at 3 pi / 2 but atan2 reports -pi / 2, so the difference is reduced by whole
        // turns.
        EXPECT_NEAR(std::remainder(Angle(Queued(i)) - i * kPi / 2, 2 * kPi), 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(Queued(i).scale, 0.5f) << "0.1 * 5 equals the minimum";
    }
    EXPECT_NEAR(std::atan2(lockFrame.world(0, 1), lockFrame.world(0, 0)), before, 1e-4f)
        << "four quarter turns bring the sprite back";
    ASSERT_EQ(Texts(), std::vector<std::string>{"12"}) << "as many digits as the count has";
    // Screen units run from -1 to 1 and half the width is 640, so x is 1.1675 * 640 + 20 = 767.2.
    // Since screen y points up and pixel y down, the line below subtracts: 0.44 * 360 = 158.4.
    EXPECT_NEAR(overlay->texts.entries[0].x, (1.0f + 0.1f + a * r) * 640.0f + 20.0f, 1e-3f);
    EXPECT_NEAR(overlay->texts.entries[0].y, (1.0f - (0.2f + 3.0f * r)) * 360.0f, 1e-3f);
    EXPECT_EQ(lockFrame.targets.count, 0);
}

TEST_F(HudMarkers, LockFramesFollowAResizedWindow)
{
    clientSize.width = 1600;
    clientSize.height = 900;
    // 1600 by 900 has the same ratio as before, so it is the half sizes of 800 and 450 in the text
    // position that show whether the new window was taken over.
    lockFrame.Layout();
    EXPECT_FLOAT_EQ(lockFrame.aspect, 900.0f / 1600.0f);
    lockFrame.AddTarget({0.0f, 0.0f, 1, 0.1f});
    lockFrame.Render();
    ASSERT_EQ(overlay->texts.entries.count, 1);
    const float r = 0.1f * 1.2f;
    EXPECT_NEAR(overlay->texts.entries[0].x, (1.0f + lockFrame.aspect * r) * 800.0f + 20.0f, 1e-3f);
    EXPECT_NEAR(overlay->texts.entries[0].y, (1.0f - 3.0f * r) * 450.0f, 1e-3f);
}

TEST_F(HudMarkers, MissionFrameCornersSpreadByTheSizeItself)
{
    // With a size of 0.02 the scale uses the minimum of 0.06, but the corners still spread by
    // 0.02, narrowed to 0.01125 in x. The first corner therefore stands at (-0.31125, 0.38).
    missionFrame.Render(Vector3(-0.3f, 0.4f, 0.02f));
    ASSERT_EQ(SpriteCount(), 4);
    EXPECT_FLOAT_EQ(Queued(0).scale, 1.6f * 0.06f) << "scale times the larger of size and the minimum";
    EXPECT_NEAR(ScreenPoint(Queued(0), ratio).x, -0.3f - 0.02f * ratio, 1e-5f);
    EXPECT_NEAR(ScreenPoint(Queued(0), ratio).y, 0.4f - 0.02f, 1e-5f);
    // The corner at index 2 lies diagonally opposite the first, so both offsets change sign.
    EXPECT_NEAR(ScreenPoint(Queued(2), ratio).x, -0.3f + 0.02f * ratio, 1e-5f);
    EXPECT_NEAR(ScreenPoint(Queued(2), ratio).y, 0.4f + 0.02f, 1e-5f);
}

// A camera at the origin looking down +z whose projection maps (x, y, z) to
// (x / z, 2y / z) with projected depth z - 1: easy to check by hand.
class MarkerDrivingTest : public HudMarkers {
protected:
    void SetUp() override
    {
        HudMarkers::SetUp();
        // Every entry is cleared first, so that only the five set below act on a point.
        for (float& v : camera.projection.m) v = 0.0f;
        camera.projection(0, 0) = 1.0f;
        camera.projection(1, 1) = 2.0f;
        camera.projection(2, 2) = 1.0f;
        // Points are row vectors: this entry copies z into w, the divisor, and the one below takes
        // 1 from the depth.
        camera.projection(2, 3) = 1.0f;
        camera.projection(3, 2) = -1.0f;
        // Stands in for the level's lookup: returns the live entity at that index under the id, or
        // null past the end, and notes each request so a test can check how many were made.
        finder = [this](int id, int index) -> Entity* {
            calls.push_back({id, index});
            auto found = live.find(id);
            if (found == live.end() || index >= static_cast<int>(found->second.size())) return nullptr;
            return found->second[index];
        };
    }

    // The entity is owned by things, while live keeps a plain pointer. Growing the vector moves
    // only the owning pointers, so the returned address stays valid. Repeating an id builds a
    // group.
    TestEntity* Thing(int id, int kind, float radius, const Vector3& at)
    {
        things.push_back(std::make_unique<TestEntity>(kind, 0, radius, at));
        live[id].push_back(things.back().get());
        return things.back().get();
    }
    // The enemy joins the active list only. A test that wants it as a mission target must also put
    // it into live under the objective's id.
    Enemy* MakeEnemy(const Vector3& at, bool engaged, float radius = 2.0f)
    {
        enemies.push_back(std::make_unique<Enemy>(nullptr));
        Enemy* e = enemies.back().get();
        e->GetSpawnRecord().kind = ENTITY_KIND_ENEMY;
        e->GetModelInstance()->world(3, 0) = at.x;
        e->GetModelInstance()->world(3, 1) = at.y;
        e->GetModelInstance()->world(3, 2) = at.z;
        e->GetCollisionObject()->SetRadius(radius);
        e->engaged = engaged;
        active.Add(e);
        return e;
    }
    // The marker radius of 2 given to every objective doubles the size of its mission frames, a
    // factor that reappears in the expected sizes.
    void ShowObjective(int type, int targetId, bool done = false, int needed = -1, int kills = 0)
    {
        Objective o;
        o.type = type;
        o.targetId = targetId;
        o.done = done;
        o.needed = needed;
        o.kills = kills;
        o.markerRadius = 2.0f;
        mission.objectives.Add(o);
    }
    void UpdateMission() { driving.UpdateMissionMarkers(mission, finder, camera, ratio, missionArrow); }
    void UpdateEnemies()
    {
        // For an enemy without an entry, the map's index operator inserts and returns 0, so
        // unlisted enemies count as not locked.
        driving.UpdateEnemyMarkers(
            active, camera, [this](const Entity* e) { return locks[e]; }, enemyArrow, enemyMarker, lockFrame);
    }

    Camera camera;
    Mission mission;
    MarkerDriving driving;
    MarkerDriving::EntityFinder finder;
    std::vector<std::pair<int, int>> calls;
    std::map<int, std::vector<Entity*>> live;
    std::vector<std::unique_ptr<TestEntity>> things;
    std::vector<std::unique_ptr<Enemy>> enemies;
    GrowingArray<Entity*> active;
    std::map<const Entity*, int> locks;
};

TEST_F(MarkerDrivingTest, ProjectsThroughTheCameraView)
{
    // Moving the camera right by 10 moves the target left on screen.
    camera.world(3, 0) = 10.0f;
    Matrix44 target;
    target(3, 0) = 20.0f;
    target(3, 1) = 5.0f;
    target(3, 2) = 50.0f;
    const MarkerDriving::Projection p = MarkerDriving::Project(target, camera);
    // The camera's x is taken off first, 20 - 10 = 10, and divided by the depth of 50. In y the
    // projection doubles 5 to 10, which gives the same 0.2.
    EXPECT_FLOAT_EQ(p.screen.x, 10.0f / 50.0f);
    EXPECT_FLOAT_EQ(p.screen.y, 10.0f / 50.0f);
    EXPECT_FLOAT_EQ(p.depth, 50.0f);
    EXPECT_FLOAT_EQ(p.projectedDepth, 49.0f);
}

TEST_F(MarkerDrivingTest, ATargetAheadGetsAFrameSizedByItsRadius)
{
    Thing(7, ENTITY_KIND_PROP, 5.0f, Vector3(0.0f, 0.0f, 100.0f));
    ShowObjective(OBJECTIVE_DESTROY, 7);
    UpdateMission();
    ASSERT_EQ(driving.missionFrames.count, 1);
    EXPECT_FLOAT_EQ(driving.missionFrames[0].x, 0.0f);
    // Lowered by the radius 5 the point drops 2 * 5 / 100 on screen; times the marker radius 2.
    EXPECT_FLOAT_EQ(driving.missionFrames[0].z, 0.1f * 2.0f);
    EXPECT_EQ(driving.missionArrows.count, 0);
    EXPECT_EQ(driving.missionTargets.size(), 1u);

    driving.RenderMissionMarkers(missionArrow, missionFrame);
    EXPECT_EQ(SpriteCount(), 4) << "one frame of four corners";
}

TEST_F(MarkerDrivingTest, APickUpIsMeasuredByItsWholePickUpRadius)
{
    PickUp pickUp(nullptr, nullptr);
    pickUp.GetSpawnRecord().kind = ENTITY_KIND_PICK_UP;
    pickUp.SetPosition(Vector4(0.0f, 0.0f, 100.0f, 1.0f));
    // Only whole units of the pick-up radius count: 3.9 becomes 3, giving a frame size of 2 * 3 /
    // 100 * 2 = 0.12. The collision radius of 40 is there to show that it is not used.
    pickUp.GetPickUpSphere()->SetRadius(3.9f);
    pickUp.GetCollisionObject()->SetRadius(40.0f);
    live[9].push_back(&pickUp);
    ShowObjective(OBJECTIVE_PICK_UP, 9);
    UpdateMission();
    ASSERT_EQ(driving.missionFrames.count, 1);
    EXPECT_FLOAT_EQ(driving.missionFrames[0].z, 2.0f * 3.0f / 100.0f * 2.0f);
}

TEST_F(MarkerDrivingTest, ArrowsPointToTargetsOffTheCircleAndBehind)
{
    Thing(1, ENTITY_KIND_PROP, 1.0f, Vector3(90.0f, 0.0f, 100.0f));    // on screen, outside the circle
    Thing(2, ENTITY_KIND_PROP, 1.0f, Vector3(0.0f, 0.0f, -100.0f));    // straight behind
    Thing(3, ENTITY_KIND_PROP, 1.0f, Vector3(100.0f, 50.0f, -50.0f));  // behind, up to the right
    // Marks are listed in the order of the objectives, so arrow 0 belongs to id 1 and arrow 1 to
    // id 3.
    for (int id : {1, 2, 3}) ShowObjective(OBJECTIVE_DESTROY, id);
    UpdateMission();

    // Between the arrow circle and the screen edge: both a frame and an arrow.
    ASSERT_EQ(driving.missionFrames.count, 1);
    EXPECT_FLOAT_EQ(driving.missionFrames[0].x, 0.9f);
    ASSERT_EQ(driving.missionArrows.count, 2) << "a target straight behind gets neither mark";
    // Mission arrows are stored with length 1 and x already narrowed, unlike the enemy arrows'
    // list, which holds plain screen points until Render.
    EXPECT_FLOAT_EQ(driving.missionArrows[0].x, 1.0f * ratio);
    EXPECT_FLOAT_EQ(driving.missionArrows[0].y, 0.0f);
    // Behind: the screen point (-2, -2) is mirrored to (2, 2), so the arrow points up right.
    EXPECT_FLOAT_EQ(driving.missionArrows[1].x, std::sqrt(0.5f) * ratio);
    EXPECT_FLOAT_EQ(driving.missionArrows[1].y, std::sqrt(0.5f));

    driving.RenderMissionMarkers(missionArrow, missionFrame);
    ASSERT_EQ(SpriteCount(), 2 + 4);
    const float R = missionArrow.radius;
    // The arrows are queued before the frame, so sprite 1 is the second arrow.
    EXPECT_NEAR(ScreenPoint(Queued(1), missionArrow.aspectRatio).x, R * std::sqrt(0.5f) * ratio, 1e-5f);
    EXPECT_NEAR(ScreenPoint(Queued(1), missionArrow.aspectRatio).y, R * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(Angle(Queued(1)), std::atan2(std::sqrt(0.5f), std::sqrt(0.5f) * ratio), 1e-5f);
}

TEST_F(MarkerDrivingTest, DestroyAllMarksAsManyMembersAsAreStillNeeded)
{
    for (int i = 0; i < 4; ++i) Thing(5, ENTITY_KIND_ENEMY, 1.0f, Vector3(i * 1.0f, 0.0f, 100.0f));
    // Five are needed and two are killed, so 5 - 2 = 3 members are asked for and the fourth stays
    // unmarked.
    ShowObjective(OBJECTIVE_DESTROY_ALL, 5, false, 5, 2);
    UpdateMission();
    EXPECT_EQ(driving.missionFrames.count, 3);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{5, 0}, {5, 1}, {5, 2}}));
    EXPECT_EQ(driving.missionTargets.count(things[3].get()), 0u);

    // With fewer live members the remaining indexes find nothing.
    calls.clear();
    live[5].resize(1);
    UpdateMission();
    // One frame, not four: each update starts its lists afresh instead of adding to those of the
    // last one.
    EXPECT_EQ(driving.missionFrames.count, 1);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(MarkerDrivingTest, DoneObjectivesAndDeadTargetsGetNoMarks)
{
    // The target is alive and straight ahead, so it is the objective's done flag alone that keeps
    // the mark away.
    Thing(4, ENTITY_KIND_PROP, 1.0f, Vector3(0.0f, 0.0f, 100.0f));
    ShowObjective(OBJECTIVE_DESTROY, 4, true);
    Enemy* wreck = MakeEnemy(Vector3(0.0f, 0.0f, 50.0f), true);
    live[6].push_back(wreck);
    // The finder still returns the wreck, so the driving itself has to check for dying and leave
    // the enemy out.
    wreck->dying = true;
    ShowObjective(OBJECTIVE_DESTROY, 6);
    UpdateMission();
    EXPECT_EQ(driving.missionFrames.count, 0);
    EXPECT_EQ(driving.missionArrows.count, 0);
    EXPECT_TRUE(driving.missionTargets.empty());
}

TEST_F(MarkerDrivingTest, EnemyMarksFollowEngagementLocksAndMissionTargets)
{
    Enemy* engagedAhead = MakeEnemy(Vector3(10.0f, 0.0f, 100.0f), true);
    Enemy* missionTarget = MakeEnemy(Vector3(-10.0f, 0.0f, 100.0f), true);
    Enemy* lockedOnly = MakeEnemy(Vector3(0.0f, 10.0f, 100.0f), false);
    Enemy* engagedBehind = MakeEnemy(Vector3(0.0f, 0.0f, -100.0f), true);
    // The active list may hold empty slots and things that are not enemies; both must be passed
    // over without a mark.
    active.Add(nullptr);
    things.push_back(std::make_unique<TestEntity>(ENTITY_KIND_PROP, 0, 1.0f, Vector3(0.0f, 0.0f, 100.0f)));
    active.Add(things.back().get());
    locks[lockedOnly] = 2;
    live[8].push_back(missionTarget);
    ShowObjective(OBJECTIVE_DESTROY, 8);
    // This has to run first: it fills the set of mission targets that the enemy pass consults when
    // it hands out arrows.
    UpdateMission();
    UpdateEnemies();

    // Arrows for engaged enemies that are not mission targets, on screen or not.
    ASSERT_EQ(enemyArrow.directions.count, 2);
    // This point lies well inside the arrow circle. The driving lists it all the same and leaves
    // it to the arrow's Render to skip it.
    EXPECT_FLOAT_EQ(enemyArrow.directions[0].x, 0.1f);
    EXPECT_FLOAT_EQ(enemyArrow.directions[1].x, 0.0f);
    // Brackets for engaged enemies on screen, the mission target among them.
    ASSERT_EQ(enemyMarker.targets.count, 2);
    EXPECT_FLOAT_EQ(enemyMarker.targets[0].x, 0.1f);
    // The enemy's radius of 2 gives 2 * 2 / 100 = 0.04, with no marker radius in it, as that
    // belongs to objectives.
    EXPECT_FLOAT_EQ(enemyMarker.targets[0].z, 2.0f * 2.0f / 100.0f);
    EXPECT_FLOAT_EQ(enemyMarker.targets[1].x, -0.1f);
    // A lock frame with its count for the locked enemy, no brackets for it.
    ASSERT_EQ(lockFrame.targets.count, 1);
    EXPECT_EQ(lockFrame.targets[0].locks, 2);
    // The height of 10 is doubled by the projection and divided by 100. This enemy is not engaged,
    // so the lock alone earns it the frame.
    EXPECT_FLOAT_EQ(lockFrame.targets[0].y, 0.2f);
    (void)engagedAhead;
    (void)engagedBehind;
}

// Entity and VisibleEntity: construction defaults, taking and writing back the spawn
// record, placement, the bounce responses, the death messages, and the model instance
// and light that follow a visible entity.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "objects/EntityTestSupport.h"
#include "platform/gpu/NullDevice.h"
#include "render/Effect.h"
#include "render/Light.h"
#include "render/Model.h"

namespace {

// The translation sits in row 3, the layout that entity matrices and spawn records share, so
// Translation(1, 2, 3) gives an entity the position (1, 2, 3).
Matrix44 Translation(float x, float y, float z)
{
    Matrix44 m;
    m(3, 0) = x;
    m(3, 1) = y;
    m(3, 2) = z;
    return m;
}

// Allows 1e-5 per component, because many expected values come from normalising or dividing
// floats. The text in what names the table row or step in a failure message.
void ExpectVector(const Vector3& v, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(v.x, x, 1e-5f) << what;
    EXPECT_NEAR(v.y, y, 1e-5f) << what;
    EXPECT_NEAR(v.z, z, 1e-5f) << what;
}

}  // namespace

// A local class is used instead of TestEntity, whose constructor already applies a record and sets
// the collision type and radius and would hide the base defaults.
TEST(EntityTest, ConstructionDefaults)
{
    // A bare entity: what the base constructor leaves before any record.
    class Bare : public Entity {
    public:
        void Release() override {}
        void Collide(Entity*) override {}
    } bare;
    EXPECT_EQ(bare.GetMass(), 10.0f);
    EXPECT_EQ(bare.GetCollisionObject()->GetType(), COLLISION_TYPE_NONE);
    EXPECT_EQ(bare.GetCollisionObject()->GetAcceptList().count, 0);
    EXPECT_EQ(bare.GetCollisionObject()->GetRadius(), 0.0f);
    EXPECT_EQ(bare.GetCollisionObject()->GetOwner(), &bare);
    // -1 stands for "no id" here. 0 is a real id, as the OnDeath cases show.
    EXPECT_EQ(bare.GetSpawnId(), -1);
    EXPECT_EQ(bare.GetDeathEventId(), -1);
    EXPECT_EQ(bare.GetTreeNode(), nullptr);
    EXPECT_EQ(bare.GetLight(), nullptr);
    EXPECT_EQ(bare.GetModelInstance(), nullptr);
    EXPECT_FALSE(bare.IsVisible());
    EXPECT_FALSE(bare.IsDead());
    EXPECT_FALSE(bare.IsPiercingShot());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bare.GetMatrix().m[i], Matrix44().m[i]) << i;
    ExpectVector(bare.GetVelocity(), 0, 0, 0, "velocity");

    // The other tests fill in just the fields they need and rely on these defaults for the rest,
    // so a changed default can alter what they set up.
    const EntityData d;
    EXPECT_EQ(d.nameId, -1);
    EXPECT_EQ(d.id, -1);
    EXPECT_EQ(d.eventId, -1);
    EXPECT_TRUE(d.active);
    EXPECT_EQ(d.health, -1.0f);
    EXPECT_EQ(d.enterEvent, -1);
    EXPECT_EQ(d.leaveEvent, -1);
    EXPECT_FALSE(d.constant);
    EXPECT_TRUE(d.isMovable);
    EXPECT_TRUE(d.collidesWithProps);
    EXPECT_TRUE(d.saved);
}

// The record flows into the entity except for isMovable, which flows the other way: the entity's
// own flag overwrites the one in the caller's record. The argument is therefore an in-out
// parameter, and a caller that reuses a record sees it changed.
TEST(EntityTest, InitFromSpawnRecordKeepsTheEntitysMovableFlagAndTakesTheRest)
{
    // The constructor has already applied one record, so the call below is a second one and has to
    // replace the earlier id, health and placement.
    TestEntity e(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f);
    EntityData record;
    record.kind = ENTITY_KIND_PROP;
    record.nameId = 77;
    record.id = 12;
    record.eventId = 5;
    record.health = 40.0f;
    record.isMovable = false;
    record.saved = false;
    record.orientation = Translation(1, 2, 3);
    // Changes two rotation cells as well, so that the test can tell a copy of the whole matrix
    // from a copy of the translation row alone.
    record.orientation(0, 0) = 0.0f;
    record.orientation(0, 1) = 1.0f;
    e.InitFromSpawnRecord(record);

    EXPECT_TRUE(record.isMovable) << "the caller's record is written back";
    EXPECT_TRUE(e.GetSpawnRecord().isMovable);
    EXPECT_EQ(e.GetSpawnRecord().nameId, 77);
    EXPECT_EQ(e.GetSpawnRecord().health, 40.0f);
    EXPECT_FALSE(e.GetSpawnRecord().saved);
    EXPECT_EQ(e.GetSpawnId(), 12);
    EXPECT_EQ(e.GetDeathEventId(), 5);
    // Element m[1] is row 0, column 1, since storage runs row by row. The 1 written to
    // orientation(0, 1) arrives here.
    EXPECT_EQ(e.GetMatrix().m[1], 1.0f);
    const Vector4 p = e.GetPosition();
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(p.z, 3.0f);
    EXPECT_EQ(p.w, 1.0f);
}

// The record's orientation is a snapshot that goes stale as the entity moves. WriteSpawnRecord
// refreshes it and must leave other fields alone, so a health value changed in the record
// survives.
TEST(EntityTest, WriteSpawnRecordCopiesTheMatrixOnly)
{
    TestEntity e(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f);
    e.GetSpawnRecord().health = 7.0f;
    // No Update runs between SetMatrix and WriteSpawnRecord, so the record has to be filled from
    // the matrix itself.
    e.SetMatrix(Translation(4, 5, 6));
    e.WriteSpawnRecord();
    EXPECT_EQ(e.GetSpawnRecord().orientation(3, 0), 4.0f);
    EXPECT_EQ(e.GetSpawnRecord().orientation(3, 2), 6.0f);
    EXPECT_EQ(e.GetSpawnRecord().health, 7.0f);
}

// An entity exposes its place twice, through the matrix and through GetPosition. Each setter may
// change its own part only: SetRotation the upper 3x3 cells, SetPosition the translation row.
TEST(EntityTest, PlacementKeepsMatrixAndPositionInStep)
{
    TestEntity e(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(1, 2, 3));
    e.SetRotation(Matrix33::CreateRotateAroundY(0.5f));
    EXPECT_EQ(e.GetMatrix()(3, 0), 1.0f) << "a rotation leaves the translation";
    EXPECT_NEAR(e.GetMatrix()(0, 0), std::cos(0.5f), 1e-6f);

    e.SetPosition(Vector4(7, 8, 9, 1));
    EXPECT_EQ(e.GetMatrix()(3, 1), 8.0f);
    EXPECT_NEAR(e.GetMatrix()(0, 0), std::cos(0.5f), 1e-6f) << "a move leaves the rotation";

    // Update picks up a matrix written behind the entity's back.
    Matrix44 m = e.GetMatrix();
    m(3, 0) = -3.0f;
    // The position is read only after Update, the step that brings it back in line with a matrix
    // set directly. Nothing here promises that GetPosition is current before then.
    e.SetMatrix(m);
    EXPECT_TRUE(e.Update(0.016f));
    EXPECT_EQ(e.GetPosition().x, -3.0f);
}

TEST(EntityTest, DirectionAndSpeed)
{
    TestEntity e(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f);
    // A zero velocity has no length to divide by, so the direction has to come back as the zero
    // vector and not as NaN.
    ExpectVector(e.GetDirection(), 0, 0, 0, "standing still has no direction");
    EXPECT_EQ(e.GetSpeed(), 0.0f);
    // A 3-4-5 triangle: the length is 5, so the direction is (0, 3/5, 4/5).
    e.SetVelocity(Vector3(0, 3, 4));
    ExpectVector(e.GetDirection(), 0, 0.6f, 0.8f, "normalised velocity");
    EXPECT_FLOAT_EQ(e.GetSpeed(), 5.0f);
}

// The wanted values follow an elastic collision along the unit line of centres n: p = 2 * (vA.n -
// vB.n) / (mA + mB), then A loses p * mB along n and B gains p * mA. Head-on with masses of 10, p
// = 2 * (1 + 1) / 20 = 0.2, so A goes from 1 to -1 and B from -1 to 1. Motion across n is kept.
TEST(EntityTest, BounceTable)
{
    struct Case {
        const char* name;
        Vector3 posA, velA;
        float massA;
        Vector3 posB, velB;
        float massB;
        // BounceSelf gives A the same result as Bounce but leaves B's velocity as it was, which
        // the last row checks by expecting B still at -1.
        int operation;  // 0 Bounce, 1 BounceSelf
        Vector3 wantA, wantB;
    };
    const Case cases[] = {
        {"head-on equal masses swap",
         {0, 0, 0},
         {1, 0, 0},
         10,
         {2, 0, 0},
         {-1, 0, 0},
         10,
         0,
         {-1, 0, 0},
         {1, 0, 0}},
        {"same place bounces along x",
         {5, 5, 5},
         {1, 0, 0},
         10,
         {5, 5, 5},
         {0, 0, 0},
         10,
         0,
         {0, 0, 0},
         {1, 0, 0}},
        {"separating pair still responds",
         {0, 0, 0},
         {-1, 0, 0},
         10,
         {2, 0, 0},
         {0, 0, 0},
         10,
         0,
         {0, 0, 0},
         {-1, 0, 0}},
        {"glancing keeps the tangent",
         {0, 0, 0},
         {1, 1, 0},
         10,
         {0, 2, 0},
         {0, 0, 0},
         10,
         0,
         {1, 0, 0},
         {0, 1, 0}},
        // p = 2 * (2 - 0) / 4 = 1; A: 2 - 1*3 = -1; B: 0 + 1*1 = 1
        {"light against heavy", {0, 0, 0}, {2, 0, 0}, 1, {0, 0, 3}, {0, 0, 0}, 3, 0, {2, 0, 0}, {0, 0, 0}},
        {"light into heavy along x",
         {0, 0, 0},
         {2, 0, 0},
         1,
         {3, 0, 0},
         {0, 0, 0},
         3,
         0,
         {-1, 0, 0},
         {1, 0, 0}},
        {"self only", {0, 0, 0}, {1, 0, 0}, 10, {2, 0, 0}, {-1, 0, 0}, 10, 1, {-1, 0, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        TestEntity a(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f, c.posA);
        TestEntity b(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f, c.posB);
        a.SetVelocity(c.velA);
        a.SetMass(c.massA);
        b.SetVelocity(c.velB);
        b.SetMass(c.massB);
        if (c.operation == 0)
            a.Bounce(&b);
        else
            a.BounceSelf(&b);
        ExpectVector(a.GetVelocity(), c.wantA.x, c.wantA.y, c.wantA.z, c.name);
        ExpectVector(b.GetVelocity(), c.wantB.x, c.wantB.y, c.wantB.z, c.name);
        // A bounce changes velocities only. Moving the pair apart is left to BounceAndSeparate.
        ExpectVector(Vector3(a.GetPosition().x, a.GetPosition().y, a.GetPosition().z), c.posA.x, c.posA.y,
                     c.posA.z, c.name);
    }
}

// A is placed on the line from B's centre through its own, at the sum of the radii plus 0.1. In
// the diagonal case the offset (3, 4, 0) has length 5, so the unit direction is (0.6, 0.8, 0), and
// times 5.1 that gives (3.06, 4.08, 0). Centres that coincide have no such line, and x is used
// instead: 2 + 5.1 = 7.1.
TEST(EntityTest, BounceAndSeparatePushesOutAlongTheLineOfCentres)
{
    struct Case {
        const char* name;
        Vector3 posA, posB;
        Vector3 wantA;
    };
    // Radii 2 and 3: A ends 5.1 from B's centre.
    const Case cases[] = {
        {"overlapping along y", {1, 1, 1}, {1, 0, 1}, {1, 5.1f, 1}},
        {"diagonal", {3, 4, 0}, {0, 0, 0}, {3.06f, 4.08f, 0}},
        {"same place goes along x", {2, 2, 2}, {2, 2, 2}, {7.1f, 2, 2}},
    };
    for (const Case& c : cases) {
        TestEntity a(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 2.0f, c.posA);
        TestEntity b(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 3.0f, c.posB);
        a.SetVelocity(Vector3(0, -1, 0));
        a.BounceAndSeparate(&b);
        const Vector4 p = a.GetPosition();
        ExpectVector(Vector3(p.x, p.y, p.z), c.wantA.x, c.wantA.y, c.wantA.z, c.name);
        const Vector3 gap(p.x - c.posB.x, p.y - c.posB.y, p.z - c.posB.z);
        EXPECT_NEAR(gap.Length(), 5.1f, 1e-4f) << c.name;
        const Vector4 q = b.GetPosition();
        ExpectVector(Vector3(q.x, q.y, q.z), c.posB.x, c.posB.y, c.posB.z, "B does not move");
        // Update reloads the position from the matrix. Had the push changed the position alone,
        // this call would bring back the old place. A frame time of 0 keeps the velocity out of
        // the result.
        a.Update(0.0f);
        EXPECT_NEAR(a.GetPosition().y, p.y, 1e-6f) << "matrix and position agree";
    }
    // Velocities change as in Bounce: A moving down into B below it turns round.
    TestEntity a(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 2.0f, Vector3(0, 1, 0));
    TestEntity b(ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 3.0f, Vector3(0, 0, 0));
    a.SetVelocity(Vector3(0, -1, 0));
    a.BounceAndSeparate(&b);
    // Both have the default mass of 10, so p = 2 * 1 / 20 = 0.1 along the y axis, and each speed
    // changes by 0.1 * 10 = 1.
    ExpectVector(a.GetVelocity(), 0, 0, 0, "A stops");
    ExpectVector(b.GetVelocity(), 0, -1, 0, "B takes A's speed");
}

// The two ids are independent, and each sends its own message unless it is -1. The comparison is
// ordered: the death message comes before the trigger event. The row with zeros guards against
// testing the ids with "greater than 0".
TEST(EntityTest, OnDeathSendsTheMessagesOfTheIdsItHas)
{
    struct Case {
        int id, eventId;
        std::vector<std::pair<int, int>> want;
    };
    const Case cases[] = {
        {-1, -1, {}},
        {7, -1, {{MSG_ENTITY_DIED, 7}}},
        {-1, 9, {{MSG_TRIGGER_EVENT, 9}}},
        {7, 9, {{MSG_ENTITY_DIED, 7}, {MSG_TRIGGER_EVENT, 9}}},
        {0, 0, {{MSG_ENTITY_DIED, 0}, {MSG_TRIGGER_EVENT, 0}}},
    };
    for (const Case& c : cases) {
        // A new log for each row, made before OnDeath runs, so that messages of an earlier row
        // can't count towards this one.
        MessageLog log({MSG_ENTITY_DIED, MSG_TRIGGER_EVENT});
        TestEntity e(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f);
        EntityData record;
        record.kind = ENTITY_KIND_ENEMY;
        record.id = c.id;
        record.eventId = c.eventId;
        e.InitFromSpawnRecord(record);
        e.OnDeath();
        EXPECT_EQ(log.TypesAndValues(), c.want) << c.id << " " << c.eventId;
    }
}

// The base Collide turns the call round, so the other entity's override sees the caller as its
// argument. At least one of a pair has to override Collide for the meeting to be answered.
TEST(EntityTest, DefaultCollideHandsTheCallToTheOther)
{
    class Forwarding : public Entity {
    public:
        void Release() override {}
    } forwarding;
    CollideLog log;
    TestEntity answering(ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(), &log);
    forwarding.Collide(&answering);
    ASSERT_EQ(log.size(), 1u);
    // The first of the pair is the entity whose Collide ran, here the one that was passed as the
    // argument.
    EXPECT_EQ(log[0].first, &answering);
    EXPECT_EQ(log[0].second, &forwarding);
}

namespace {

// The least an effect needs for these tests: a cube map variable to bind to and a technique that
// compiles. The shaders never sample the map, since only the binding is checked.
const char* kReflectiveEffect = R"(
textureCube ReflectionCubeMap;
glsl vertex { in vec3 POSITION; void VS() { gl_Position = vec4(POSITION, 1); } }
glsl fragment { layout(location = 0) out vec4 C; void PS() { C = vec4(1); } }
technique Render { pass { VertexShader = VS; PixelShader = PS; } }
)";

class VisibleEntityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device is installed before the effects load, so that it is in place for whatever
        // they create on it.
        gpu::SetDevice(&device);
        // The process id keeps test processes that run side by side out of each other's folder,
        // which TearDown deletes.
        dir = std::filesystem::temp_directory_path() / ("visible_entity_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(dir / "Reflective.fx") << kReflectiveEffect;
        ASSERT_TRUE(effect.Load((dir / "Reflective.fx").string()));
        // The same source is loaded twice to get two effects with separate bindings, which lets a
        // test see which one was written to.
        ASSERT_TRUE(other.Load((dir / "Reflective.fx").string()));
    }
    void TearDown() override
    {
        // Cleared while the device member still exists, so the global pointer doesn't outlive the
        // fixture.
        gpu::SetDevice(nullptr);
        std::filesystem::remove_all(dir);
    }
    static uint32_t Bound(const Effect& e) { return e.GetReflectionCubeMapVariable().GetResource().id; }

    gpu::NullDevice device;
    std::filesystem::path dir;
    Effect effect;
    Effect other;
};

}  // namespace

TEST_F(VisibleEntityTest, ModelInstanceAndLightFollowTheEntity)
{
    Model model;
    TestVisibleEntity e(&model, ENTITY_KIND_ENEMY, COLLISION_TYPE_ENEMY, 1.0f, Vector3(1, 2, 3));
    EXPECT_TRUE(e.IsVisible());
    ASSERT_EQ(e.GetModelInstance()->model, &model);
    ExpectVector(e.GetModelInstance()->position, 1, 2, 3, "placed by the record");
    EXPECT_EQ(e.GetModelInstance()->world(3, 2), 3.0f);

    Light light(Light::kPoint);
    light.SetColour(Vector4(1, 1, 1, 10));
    light.SetRange(5.0f);
    light.SetBaseDirection(Vector3(0, 0, 1));
    // A quarter turn about y carries the base direction (0, 0, 1) onto the x axis. The check below
    // takes the absolute value and so doesn't depend on the sense of the turn.
    light.rotation = Matrix33::CreateRotateAroundY(3.14159265f / 2.0f);
    e.GiveLight(&light);
    e.SetPosition(Vector4(-4, 0, 6, 1));
    // Update passes the new place on to the model instance and the light, so both are checked
    // after it and not straight after SetPosition.
    EXPECT_TRUE(e.Update(0.016f));
    ExpectVector(e.GetModelInstance()->position, -4, 0, 6, "instance follows");
    EXPECT_EQ(e.GetModelInstance()->world(3, 0), -4.0f);
    ExpectVector(light.position, -4, 0, 6, "light follows");
    EXPECT_EQ(e.GetModelInstance()->pointLights[3].light, &light) << "own light lights own model";
    EXPECT_EQ(light.direction.w, 1.0f);
    EXPECT_GT(std::fabs(light.direction.x), 0.99f) << "direction recomputed from the rotation";
}

// The map is bound on an effect, not on the entity, so it stays there after the entity and model
// of a block are gone. Later blocks build on this: effect still holds 42 when the group is tested.
TEST_F(VisibleEntityTest, ReflectionCubeMapGoesToTheEffectThatDrawsTheModel)
{
    const gpu::TextureHandle cube{42};
    {
        Model single;
        single.effect = &effect;
        TestVisibleEntity e(&single, ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f);
        e.SetReflectionCubeMap(cube);
        EXPECT_EQ(Bound(effect), 42u);
    }
    {
        Model* first = new Model();
        // The first child gets the effect that is still unbound, and the second the one that holds
        // 42. A write to the wrong child, or to both, would show up as 43 on effect.
        first->effect = &other;
        Model* second = new Model();
        second->effect = &effect;
        Model group;
        group.group = true;
        group.AddChild(first, Matrix44());
        group.AddChild(second, Matrix44());
        TestVisibleEntity e(&group, ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f);
        e.SetReflectionCubeMap(gpu::TextureHandle{43});
        EXPECT_EQ(Bound(other), 43u) << "the first child's effect";
        EXPECT_EQ(Bound(effect), 42u) << "the second child's untouched";
    }
    {
        Model empty;
        empty.group = true;
        TestVisibleEntity e(&empty, ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f);
        e.SetReflectionCubeMap(gpu::TextureHandle{44});  // sets nothing, breaks nothing
        // An entity without a model and a group without children both have no effect to bind to,
        // and the call has to pass over them. The value 44 is used nowhere else, so a stray write
        // would be seen.
        TestVisibleEntity none(nullptr, ENTITY_KIND_PROP, COLLISION_TYPE_PROP, 1.0f);
        none.SetReflectionCubeMap(gpu::TextureHandle{44});
        EXPECT_EQ(Bound(effect), 42u);
        EXPECT_EQ(Bound(other), 43u);
    }
}

// Reading the emitter library: every attribute and default over a fixture, the list
// rules (document order, repeated names), and a table of malformed files that must load
// to something safe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "render/ParticleManager.h"
#include "shell/NameId.h"

namespace {

namespace fs = std::filesystem;

// The trailing slash matters, because the tests append a bare file name such as Full.xml directly.
const std::string FixtureDir = std::string(STARWAKE_TEST_DIR) + "/fixtures/particles/";

// Gives a test its own directory and deletes it with everything inside on destruction, so a path
// returned by Write is good only while the object lives.
class TempDir {
public:
    TempDir()
    {
        // The process id keeps test processes running side by side apart, and the counter
        // separates instances within one process: the first name ends in _0, the next in _1.
        path = fs::temp_directory_path() /
               ("particles_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary that closes at the end of this statement, so the text has left
        // its buffer before the caller hands the path to Load. A file already there under that
        // name is overwritten.
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
    fs::path path;

private:
    static inline int counter = 0;
};

// Paths go into the attribute as they are, without XML escaping, so they must not contain a quote
// or an ampersand. The Comment element after each entry is one the reader has to pass over without
// losing the entries that follow.
std::string ListOf(std::initializer_list<std::string> files)
{
    std::string text = "<Emitters>\n";
    for (const std::string& f : files) text += "  <Emitter path=\"" + f + "\"/>\n  <Comment/>\n";
    return text + "</Emitters>\n";
}

// Float on purpose: the expected angles are compared exactly, so they have to be rounded the way
// float arithmetic rounds them.
const float Pi = 3.1415927f;

TEST(ParticleEmitterDescriptionTest, FullFixtureReadsEveryAttribute)
{
    TempDir dir;
    ParticleManager manager;
    manager.Load(dir.Write("list.xml", ListOf({FixtureDir + "Full.xml"})));
    const ParticleEmitterDescription* d = manager.FindDescription(NameToId("FullEmitter"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, NameToId("FullEmitter"));
    EXPECT_EQ(d->library, &manager);
    EXPECT_FLOAT_EQ(d->lifeTime, 2.5f);
    EXPECT_FLOAT_EQ(d->emissionRate, 20.0f);
    EXPECT_EQ(d->maxParticles, 60);  // longest life 3 x 20
    // Elements 12 to 14 of the matrix hold the translation, here its X and Z.
    EXPECT_EQ(d->orientation.m[12], 4.0f);
    EXPECT_EQ(d->orientation.m[14], 6.0f);
    EXPECT_FALSE(d->active);
    EXPECT_TRUE(d->revivable);
    EXPECT_FLOAT_EQ(d->timer, 0.5f);
    EXPECT_FLOAT_EQ(d->emissionRateDelta, 2.0f);
    EXPECT_EQ(d->emissionExtents.z, 3.0f);
    EXPECT_EQ(d->emissionRadius, 4.0f);
    EXPECT_EQ(d->emissionVelocityDelta.y, 1.0f);
    EXPECT_EQ(d->emissionOffset.y, 8.0f);
    EXPECT_TRUE(d->emitOnEdge);  // a word other than true/false counts as true
    EXPECT_EQ(d->minRotation.x, 1.5707964f);
    // Degrees are multiplied by Pi before the division, all in float. EXPECT_EQ leaves no
    // tolerance, so a loader that multiplied by a precomputed Pi / 180 could differ in the last
    // bit and fail.
    EXPECT_EQ(d->maxRotation.x, 180.0f * Pi / 180.0f);
    EXPECT_EQ(d->rotationDelta.y, 45.0f * Pi / 180.0f);
    EXPECT_FLOAT_EQ(d->preWarmUp, 0.25f);
    // An ASSERT rather than an EXPECT, because the code below indexes items[0] and items[1].
    ASSERT_EQ(d->particles.count, 2);

    const ParticleEmitterDescriptionPart& p = d->particles.items[0];
    EXPECT_EQ(p.minLife, 1.0f);
    EXPECT_EQ(p.maxLife, 1.5f);
    EXPECT_EQ(p.maxVelocity.z, 6.0f);
    EXPECT_FLOAT_EQ(p.velocityDelta.y, -9.8f);
    EXPECT_EQ(p.minVelocityRotation.z, 90.0f * Pi / 180.0f);
    EXPECT_EQ(p.minStartSize.y, 3.0f);
    EXPECT_EQ(p.maxStartSize.x, 4.0f);
    EXPECT_EQ(p.sizeDelta.x, 1.0f);
    EXPECT_EQ(p.minStartAlpha, 0.5f);
    EXPECT_EQ(p.maxStartAlpha, 0.75f);
    EXPECT_EQ(p.alphaDelta, -0.5f);
    EXPECT_EQ(p.colourDelta, 0.25f);
    EXPECT_FLOAT_EQ(p.minColourStart, 0.1f);
    EXPECT_FLOAT_EQ(p.maxColourStart, 0.2f);
    EXPECT_TRUE(p.orbits);  // only the upper bound is given
    // The missing lower bound stays 0, so the range runs from 0 to 90 degrees.
    EXPECT_EQ(p.minRotationAroundEmitter.y, 0.0f);
    EXPECT_EQ(p.maxRotationAroundEmitter.y, 90.0f * Pi / 180.0f);
    EXPECT_EQ(p.minRotation, 1.5707964f);
    // These single angles are expected from double arithmetic narrowed once at the end, unlike the
    // vector angles above, which are float throughout. The comparison is exact, so the two
    // precisions are part of what is tested.
    EXPECT_EQ(p.maxRotation, static_cast<float>(180.0 * 3.141592653589793 / 180.0));
    EXPECT_EQ(p.rotationDelta, static_cast<float>(45.0 * 3.141592653589793 / 180.0));

    const ParticleEmitterDescriptionPart& q = d->particles.items[1];
    EXPECT_EQ(q.minLife, 3.0f);
    // The longer life of the two types, which the count of 60 above rests on: 3 x 20, where the
    // first type's 1.5 would give only 30.
    EXPECT_EQ(q.maxLife, 3.0f);
    EXPECT_EQ(q.minStartSize.x, 1.0f);
    EXPECT_EQ(q.maxStartAlpha, 1.0f);
    EXPECT_FALSE(q.orbits);

    ASSERT_EQ(d->children.count, 1);
    const ParticleEmitterDescription* child = d->children.items[0];
    EXPECT_EQ(child->id, NameToId("FullChild"));
    EXPECT_EQ(child->lifeTime, -1.0f);
    EXPECT_EQ(child->maxParticles, 12);  // 2.5 x 5 truncated
    EXPECT_TRUE(child->active);
    // A negative radius selects the box shape; 0 would already mean a sphere.
    EXPECT_EQ(child->emissionRadius, -1.0f);
    EXPECT_EQ(child->orientation.m[12], 0.0f);
    ASSERT_EQ(child->children.count, 1);
    EXPECT_EQ(child->children.items[0]->id, -1);
    EXPECT_EQ(child->children.items[0]->maxParticles, 10);  // rate 0: the floor of 10
    // Children are reached through their parent only.
    EXPECT_EQ(manager.FindDescription(NameToId("FullChild")), nullptr);
}

// The first half loads one file twice, the second half two different files that define the same
// emitter name. Both times the library must hold what the last file said.
TEST(ParticleEmitterDescriptionTest, LaterFileOfTheSameNameReplacesTheEarlierOne)
{
    TempDir dir;
    ParticleManager manager;
    manager.Load(dir.Write("list.xml", ListOf({FixtureDir + "Minimal.xml", FixtureDir + "Minimal.xml"})));
    EXPECT_EQ(manager.library.size(), 1u);
    const ParticleEmitterDescription* d = manager.FindDescription(NameToId("MinimalEmitter"));
    ASSERT_NE(d, nullptr);
    // A count of 2 would mean the second read had added its particle type to the first entry
    // instead of replacing it.
    EXPECT_EQ(d->particles.count, 1);
    EXPECT_EQ(d->maxParticles, 10);  // life 1 x rate 0

    ParticleManager replaced;
    replaced.Load(
        dir.Write("list2.xml", ListOf({FixtureDir + "Minimal.xml", FixtureDir + "MinimalAgain.xml"})));
    const ParticleEmitterDescription* r = replaced.FindDescription(NameToId("MinimalEmitter"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->lifeTime, 7.0f);
    // The value 10 is a substitute for a product of zero or less, not a minimum: 7 stays 7, while
    // the rate of 0 above gave 10.
    EXPECT_EQ(r->maxParticles, 7);  // 2.5 x 3 truncated
}

struct MalformedCase {
    const char* name;
    std::string file;  // written as the only emitter file of the list; empty: no file at all
    // Receives the result of looking up "Case", which is null when nothing was loaded. A failing
    // ASSERT inside returns from the check only, so the loop that runs the cases carries on.
    std::function<void(const ParticleEmitterDescription*)> check;
};

TEST(ParticleEmitterDescriptionTest, MalformedFilesLoadToSomethingSafe)
{
    const auto absent = [](const ParticleEmitterDescription* d) { EXPECT_EQ(d, nullptr); };
    // Leaves the tag open after a space, so each case can append its own attributes and close it.
    // The shared name lets one lookup serve the whole table.
    const std::string head = "<ParticleEmitter name=\"Case\" ";
    const MalformedCase cases[] = {
        {"missing lifeTime",
         head + "emissionRate=\"1\" texture=\"t.dds\"><Particle lifeTime=\"1\"/></ParticleEmitter>", absent},
        {"missing emissionRate",
         head + "lifeTime=\"1\" texture=\"t.dds\"><Particle lifeTime=\"1\"/></ParticleEmitter>", absent},
        {"not XML", "this is not xml <<<", absent},
        {"empty file", "", absent},
        {"missing file", std::string(), absent},
        {"missing texture",
         head + "lifeTime=\"1\" emissionRate=\"2\"><Particle lifeTime=\"1\"/></ParticleEmitter>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             // A texture is optional for loading, unlike lifeTime and emissionRate, whose absence
             // drops the whole emitter.
             EXPECT_EQ(d->texture, nullptr);
             EXPECT_EQ(d->particles.count, 1);
         }},
        {"no particle types", head + "lifeTime=\"1\" emissionRate=\"10\" texture=\"t.dds\"/>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->particles.count, 0);
             EXPECT_EQ(d->maxParticles, 10);
         }},
        {"only a lower life bound",
         head + "lifeTime=\"1\" emissionRate=\"100\" texture=\"t.dds\"><Particle "
                "minLifeTime=\"1\"/></ParticleEmitter>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->particles.items[0].minLife, 1.0f);
             // The upper bound keeps its unset value of -1, so the product is -1 x 100 and the
             // count falls back to 10.
             EXPECT_EQ(d->particles.items[0].maxLife, -1.0f);
             EXPECT_EQ(d->maxParticles, 10);
         }},
        {"particle without a life",
         head + "lifeTime=\"1\" emissionRate=\"1\" texture=\"t.dds\"><Particle/><Particle "
                "lifeTime=\"2\"/></ParticleEmitter>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             // The type without a life is dropped and the valid one behind it moves up to index 0.
             ASSERT_EQ(d->particles.count, 1);
             EXPECT_EQ(d->particles.items[0].maxLife, 2.0f);
         }},
        {"negative rate",
         head + "lifeTime=\"1\" emissionRate=\"-5\" texture=\"t.dds\"><Particle "
                "lifeTime=\"1\"/></ParticleEmitter>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->emissionRate, 0.0f);
         }},
        {"not a number",
         head + "lifeTime=\"1\" emissionRate=\"nan\" timer=\"inf\" texture=\"t.dds\"><Particle "
                "lifeTime=\"1\"/></ParticleEmitter>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             // NaN compares false with every number, so a plain "less than zero" test would let it
             // through; it needs a check of its own.
             EXPECT_EQ(d->emissionRate, 0.0f);
             EXPECT_EQ(d->timer, 0.0f);
         }},
        {"endless pre-warm",
         head + "lifeTime=\"1\" emissionRate=\"1\" preWarmUp=\"1e9\" texture=\"t.dds\"><Particle "
                "lifeTime=\"1\"/></ParticleEmitter>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             // Spawn works through the pre-warm in steps of 0.01 s, so the limit of 30 keeps the
             // spawn further down to about 3000 steps.
             EXPECT_LE(d->preWarmUp, 30.0f);
         }},
        {"absurd particle count",
         head + "lifeTime=\"1\" emissionRate=\"1e30\" texture=\"t.dds\"><Particle "
                "lifeTime=\"1e30\"/></ParticleEmitter>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             // 1e30 x 1e30 is far outside the range of int, and converting such a value is
             // undefined in C++. The bound of 262144 therefore has to be applied before the
             // conversion.
             EXPECT_GT(d->maxParticles, 0);
             EXPECT_LE(d->maxParticles, 1 << 18);
         }},
        {"booleans",
         head + "lifeTime=\"1\" emissionRate=\"1\" active=\"0\" revivable=\"yes\" emitOnEdge=\"false\" "
                "texture=\"t.dds\"/>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             EXPECT_FALSE(d->active);
             EXPECT_TRUE(d->revivable);
             EXPECT_FALSE(d->emitOnEdge);
         }},
        // Only "true", "false" and whole integers are booleans; any other text counts as true.
        {"boolean look-alikes",
         head + "lifeTime=\"1\" emissionRate=\"1\" active=\"False\" revivable=\"TRUE\" "
                "emitOnEdge=\"99999999999\" texture=\"t.dds\"/>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             // Matching is case-sensitive, so "False" is just another text and switches the
             // emitter on. 99999999999 does not fit a 32-bit int and counts as true as well.
             EXPECT_TRUE(d->active);
             EXPECT_TRUE(d->revivable);
             EXPECT_TRUE(d->emitOnEdge);
         }},
        {"child without a life",
         head + "lifeTime=\"1\" emissionRate=\"1\" texture=\"t.dds\"><ParticleEmitter emissionRate=\"1\" "
                "texture=\"t.dds\"/><ParticleEmitter lifeTime=\"1\" emissionRate=\"1\" "
                "texture=\"t.dds\"/></ParticleEmitter>",
         [](const ParticleEmitterDescription* d) {
             ASSERT_NE(d, nullptr);
             // Only the child lacking a lifeTime is dropped; its sibling and the parent survive.
             EXPECT_EQ(d->children.count, 1);
         }},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The "empty file" and "missing file" cases both carry an empty string, so the name
        // decides between them. Renaming the latter without changing this line would turn it into
        // a second empty-file case.
        const std::string file = c.file.empty() && std::string(c.name) == "missing file"
                                     ? (dir.path / "nowhere.xml").string()
                                     : dir.Write("e.xml", c.file);
        ParticleManager manager;
        manager.Load(dir.Write("list.xml", ListOf({file})));
        c.check(manager.FindDescription(NameToId("Case")));
        // Whatever loaded can be started and stepped.
        for (auto& entry : manager.library) {
            ParticleEmitter* e = manager.Spawn(&entry.second, false);
            ASSERT_NE(e, nullptr);
            // Needed for the "booleans" case, which loads switched off and would otherwise be
            // stepped without doing anything.
            e->SetActive(true);
            // Five steps add up to 0.5 s, inside the lifeTime of 1 that the loadable cases use.
            // The pointer is not touched afterwards, since Update may take an emitter back.
            for (int i = 0; i < 5; ++i) manager.Update(0.1f);
        }
    }
}

TEST(ParticleEmitterDescriptionTest, ListProblemsLoadNothing)
{
    TempDir dir;
    // The first path is only named and no file is written for it; the other two are readable lists
    // that offer no usable path.
    const std::string lists[] = {
        (dir.path / "missing.xml").string(),
        dir.Write("empty.xml", "<Emitters/>"),
        dir.Write("nopath.xml", "<Emitters><Emitter/><Emitter path=\"\"/></Emitters>"),
    };
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        ParticleManager manager;
        manager.Load(list);
        // Checks the map itself, so even an inert placeholder entry would fail the test.
        EXPECT_TRUE(manager.library.empty());
    }
}

}  // namespace

// Projectile types read from their "Data" element: required and defaulted attributes,
// the behaviour and colour words, the Hit emitter and the model taken from the cache.
#include "objects/ProjectileData.h"

#include <gtest/gtest.h>

#include <string>

#include "render/ModelManager.h"
#include "render/ParticleManager.h"
#include "shell/NameId.h"
#include "shell/XMLReader.h"

namespace {

// The path is relative, so the model is found only when the tests run from the directory that
// holds Assets.
constexpr const char* kPyramid = "Assets\\Graphics\\Models\\Projectiles\\laserTest\\prettyPyramid.dae";

// Googletest builds a new fixture for each test, so emitter names put into the particle library by
// one test are not there in the next.
class ProjectileDataTest : public ::testing::Test {
protected:
    // Reads a type from a "Data" element with the given attributes and children.
    ProjectileData Read(const std::string& attributes, const std::string& children = "",
                        ModelManager* models = nullptr)
    {
        XMLReader reader;
        // The strings are pasted in unescaped, so a quote, an ampersand or an angle bracket inside
        // a value would break the XML.
        reader.OpenFromText("<Projectile><Data " + attributes + ">" + children + "</Data></Projectile>");
        // A fatal ASSERT needs a function returning void, so a failure here is recorded and the
        // load still runs.
        EXPECT_TRUE(reader.GoToChild("Data"));
        ProjectileData data;
        data.Load(reader, "test.xml", models, &particles);
        // Load may step into the children but has to come back to the element it started on,
        // whichever children it met.
        EXPECT_EQ(reader.GetElementName(), "Data");
        return data;
    }

    static std::string Required(const std::string& behaviour = "normal")
    {
        // The trailing space lets a test append more attributes. It can only add new ones, since
        // XML forbids the same attribute twice in an element.
        return "name=\"Bolt\" behavior=\"" + behaviour +
               "\" mass=\"0.5\" damage=\"12\" speed=\"300\" life_time=\"2.5\" model=\"none.dae\" ";
    }

    ParticleManager particles;
};

TEST_F(ProjectileDataTest, RequiredAttributesAndTheDefaultsOfTheOthers)
{
    const ProjectileData data = Read(Required());
    EXPECT_EQ(data.name, "Bolt");
    EXPECT_EQ(data.behaviour, ProjectileData::kBehaviourNormal);
    EXPECT_FLOAT_EQ(data.mass, 0.5f);
    EXPECT_EQ(data.damage, 12);
    EXPECT_FLOAT_EQ(data.speed, 300.0f);
    EXPECT_FLOAT_EQ(data.lifeTime, 2.5f);
    EXPECT_FLOAT_EQ(data.rotation, 100.0f);
    // Without "acceleration" and "maxSpeed" a homing shot keeps its start speed.
    EXPECT_FLOAT_EQ(data.acceleration, 300.0f);
    EXPECT_FLOAT_EQ(data.maxSpeed, 300.0f);
    EXPECT_FLOAT_EQ(data.inactiveTime, 0.0f);
    EXPECT_FALSE(data.piercing);
    EXPECT_EQ(data.technique, "RenderProjectile");
    // The id comes from the model name alone, so it is set even though no model manager was passed
    // and the pointer stays null.
    EXPECT_EQ(data.modelId, NameToId("none.dae"));
    EXPECT_EQ(data.model, nullptr);
    EXPECT_TRUE(data.emitters.empty());
}

TEST_F(ProjectileDataTest, OptionalAttributesWhenPresent)
{
    // The values differ from the fallbacks, such as rotation 40 against 100 and acceleration 50
    // against the speed of 300, so an ignored attribute would show.
    const ProjectileData data = Read(Required("homing") +
                                     "radius=\"1.5\" rotation=\"40\" acceleration=\"50\" maxSpeed=\"900\" "
                                     "inactiveTimer=\"0.5\" piercing=\"true\"");
    EXPECT_EQ(data.behaviour, ProjectileData::kBehaviourHoming);
    EXPECT_FLOAT_EQ(data.radius, 1.5f);
    EXPECT_FLOAT_EQ(data.rotation, 40.0f);
    EXPECT_FLOAT_EQ(data.acceleration, 50.0f);
    EXPECT_FLOAT_EQ(data.maxSpeed, 900.0f);
    EXPECT_FLOAT_EQ(data.inactiveTime, 0.5f);
    EXPECT_TRUE(data.piercing);
}

TEST_F(ProjectileDataTest, OnlyTheExactWordHomingMakesAHomingShot)
{
    // The word is matched by case and without trimming: "homing " with its trailing space gives 0,
    // as does an empty word.
    const struct {
        const char* word;
        int behaviour;
    } cases[] = {{"homing", 1}, {"Homing", 0}, {"HOMING", 0}, {"normal", 0}, {"", 0}, {"homing ", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Read(Required(c.word)).behaviour, c.behaviour) << '"' << c.word << '"';
    }
}

TEST_F(ProjectileDataTest, ColourGivesTechniqueAndLightColour)
{
    // Colour words are case-sensitive too: "Red" gets the same plain technique and 1, 0.58, 1
    // light as an unknown or absent colour.
    const struct {
        const char* attribute;
        const char* technique;
        float r, g, b;
    } cases[] = {
        {"color=\"red\"", "RenderProjectileRed", 1.0f, 0.1f, 0.2f},
        {"color=\"green\"", "RenderProjectileGreen", 0.1f, 1.0f, 0.2f},
        {"color=\"blue\"", "RenderProjectileBlue", 0.2f, 0.1f, 1.0f},
        {"color=\"Red\"", "RenderProjectile", 1.0f, 0.58f, 1.0f},
        {"color=\"purple\"", "RenderProjectile", 1.0f, 0.58f, 1.0f},
        {"", "RenderProjectile", 1.0f, 0.58f, 1.0f},
    };
    for (const auto& c : cases) {
        const ProjectileData data = Read(Required() + c.attribute);
        EXPECT_EQ(data.technique, c.technique) << c.attribute;
        EXPECT_FLOAT_EQ(data.lightColour.x, c.r) << c.attribute;
        EXPECT_FLOAT_EQ(data.lightColour.y, c.g) << c.attribute;
        EXPECT_FLOAT_EQ(data.lightColour.z, c.b) << c.attribute;
        EXPECT_FLOAT_EQ(data.lightColour.w, 1.0f) << c.attribute;
    }
}

TEST_F(ProjectileDataTest, HitEmitterFromTheLibraryOtherTypesAndUnknownNamesIgnored)
{
    // Both names must be in the library before Read, because loading only looks emitters up.
    ParticleEmitterDescription* sparks = particles.GetDescription(NameToId("HitSparks"));
    particles.GetDescription(NameToId("ProjectileTrail"));

    // The Trail child names a known emitter and comes first, so it is skipped for its type and the
    // Hit child after it is still read.
    const ProjectileData hit = Read(Required(),
                                    "<ParticleEmitter type=\"Trail\" name=\"ProjectileTrail\"/>"
                                    "<ParticleEmitter type=\"Hit\" name=\"HitSparks\"/>");
    ASSERT_EQ(hit.emitters.size(), 1u);
    EXPECT_EQ(hit.emitters.at(ProjectileData::kHitEmitter), sparks);

    const ProjectileData unknown = Read(Required(), "<ParticleEmitter type=\"Hit\" name=\"NoSuchSparks\"/>");
    EXPECT_TRUE(unknown.emitters.empty());
    // The failed lookup must leave the library unchanged, not add an entry under the unknown name.
    EXPECT_EQ(particles.FindDescription(NameToId("NoSuchSparks")), nullptr);

    const ProjectileData trailOnly = Read(Required(), "<ParticleEmitter type=\"Trail\" name=\"HitSparks\"/>");
    EXPECT_TRUE(trailOnly.emitters.empty());
}

TEST_F(ProjectileDataTest, MissingRequiredAttributesReadAsZeroOrEmpty)
{
    const ProjectileData data = Read("");
    EXPECT_EQ(data.name, "");
    EXPECT_EQ(data.damage, 0);
    EXPECT_FLOAT_EQ(data.speed, 0.0f);
    EXPECT_FLOAT_EQ(data.lifeTime, 0.0f);
    // A missing model name gives -1, unlike the numeric attributes, which read as 0.
    EXPECT_EQ(data.modelId, -1);
    EXPECT_EQ(data.model, nullptr);
}

TEST_F(ProjectileDataTest, ModelComesFromTheCache)
{
    ModelManager models(nullptr, nullptr, nullptr);
    // A manager is passed this time, so the null model comes from the missing file.
    const ProjectileData data = Read(Required() + "", "", &models);
    EXPECT_EQ(data.model, nullptr);  // "none.dae" does not exist

    // Required() already holds a model attribute, so the full list is written out here.
    const std::string attributes =
        "name=\"Bolt\" behavior=\"normal\" mass=\"1\" damage=\"1\" speed=\"1\" "
        "life_time=\"1\" model=\"" +
        std::string(kPyramid) + "\"";
    const ProjectileData pyramid = Read(attributes, "", &models);
    // Stops on null, since the comparison below would also pass if both pointers were null.
    ASSERT_NE(pyramid.model, nullptr);
    EXPECT_EQ(pyramid.model, models.Find(kPyramid));
    EXPECT_EQ(pyramid.modelId, NameToId(kPyramid));
}

}  // namespace

// Reading prop type files and the prop directory: the attribute table with its defaults,
// malformed types that are left out, effect children, replacement by name, and the game's
// own prop files.
#include "objects/PropCatalogue.h"

#include <gtest/gtest.h>

#include "objects/CatalogueTestSupport.h"
#include "objects/EntityTestSupport.h"
#include "platform/FileSystem.h"
#include "shell/NameRegistry.h"
#include "shell/XMLReader.h"

namespace {

// Wraps the elements in a single root, so one string may hold several sibling Prop elements and
// still make one XML document.
std::string PropFile(const std::string& props)
{
    return "<Props>\n" + props + "\n</Props>\n";
}

// Carries no space at either end, so text joined to it has to bring its own. It is a plain char
// pointer, which is why the calls below start from a std::string before adding it.
const char* kModel = "model=\"Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh\"";

class PropCatalogueTest : public ::testing::Test {
protected:
    // The catalogue is built from services, and both emitters are registered here, before any test
    // loads a file. Only these two names can be found by the effect tests; any other name stands
    // for an emitter the library lacks.
    PropCatalogueTest() : catalogue(services.Get())
    {
        services.AddEmitter("Smoke");
        services.AddEmitter("Sparks");
    }
    void Load(const std::string& props) { catalogue.LoadFile(folder.Write("props.xml", PropFile(props))); }
    // Types are found by the id of their name, and the result is null when no type has it. Tests
    // that read several fields assert on the pointer first.
    const PropData* Type(const std::string& name) const { return catalogue.Find(NameToId(name)); }

    // Must stay above catalogue: members are initialised in the order of declaration, and the
    // catalogue's constructor argument comes from services.
    TestServices services;
    ScratchFolder folder;
    PropCatalogue catalogue;
};

TEST_F(PropCatalogueTest, ReadsEveryAttributeOfTheTable)
{
    // The two flags use different spellings, "true" and "1", and both must read as true. The
    // colour's fourth number, 3, lies above 1 to show that it is kept as written.
    Load(std::string("<Prop name=\"Crate\" light=\"0.5 0.25 1 3\" lightRange=\"50\" radius=\"3\" mass=\"20\" "
                     "isDamagable=\"true\" isMovable=\"1\" health=\"60\" ") +
         kModel + " dropPickUp=\"ResourceCrystal\" hitSound=\"Clang\" explosionSound=\"Crash\"/>");
    const PropData* crate = Type("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name, "Crate");
    EXPECT_TRUE(crate->light);
    EXPECT_EQ(crate->lightColour.x, 0.5f);
    EXPECT_EQ(crate->lightColour.y, 0.25f);
    EXPECT_EQ(crate->lightColour.z, 1.0f);
    EXPECT_EQ(crate->lightColour.w, 3.0f);
    EXPECT_EQ(crate->lightRange, 50.0f);
    EXPECT_EQ(crate->radius, 3.0f);
    EXPECT_EQ(crate->mass, 20.0f);
    EXPECT_TRUE(crate->isDamagable);
    EXPECT_TRUE(crate->isMovable);
    EXPECT_EQ(crate->health, 60.0f);
    // The type stores an id for the model, not its path; the registry turns that id back into the
    // same text.
    EXPECT_EQ(crate->model, NameToId("Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh"));
    EXPECT_EQ(NameRegistry::Get()[crate->model], "Assets\\Graphics\\Models\\Props\\Crate\\crate.sdkmesh");
    EXPECT_EQ(crate->dropPickUp, NameToId("ResourceCrystal"));
    // Comparing the whole map also proves there are no further entries: hitSound lands under key 1
    // and explosionSound under key 2.
    EXPECT_EQ(crate->sounds, (std::map<int, int>{{1, NameToId("Clang")}, {2, NameToId("Crash")}}));
}

// One Prop element each: whether the type is kept, and for the kept ones what it reads.
TEST_F(PropCatalogueTest, MalformedTypesAreLeftOutAndDefaultsFillTheRest)
{
    // The defaulted members describe a type with only the required attributes, so a row stops at
    // the last value that differs. Order matters: the row for the drop, the last member, has to
    // spell out all those before it.
    struct Case {
        const char* what;
        std::string attributes;
        bool kept;
        bool light = false;
        float lightRange = 0.0f;
        bool isDamagable = false;
        bool isMovable = false;
        int drop = -1;
    };
    const std::string m = kModel;
    // Starts with a space because rows put their extra attributes directly in front of it.
    const std::string body = " radius=\"2\" mass=\"5\" health=\"10\" " + m;
    const Case cases[] = {
        {"defaults", body, true},
        {"no name", "!radius=\"2\" mass=\"5\" health=\"10\" " + m, false},
        {"empty name", "name=\"\"" + body, false},
        {"no radius", "mass=\"5\" health=\"10\" " + m, false},
        {"radius not a number", "radius=\"big\" mass=\"5\" health=\"10\" " + m, false},
        {"negative radius", "radius=\"-1\" mass=\"5\" health=\"10\" " + m, false},
        {"no mass", "radius=\"2\" health=\"10\" " + m, false},
        {"zero mass", "radius=\"2\" mass=\"0\" health=\"10\" " + m, false},
        {"no health", "radius=\"2\" mass=\"5\" " + m, false},
        {"no model", "radius=\"2\" mass=\"5\" health=\"10\"", false},
        {"light without range", "light=\"1 1 1 1\"" + body, false},
        {"light with range", "light=\"1 1 1 1\" lightRange=\"30\"" + body, true, true, 30.0f},
        {"range without light is not read", "lightRange=\"30\"" + body, true, false, 0.0f},
        {"bools as words", "isDamagable=\"true\" isMovable=\"false\"" + body, true, false, 0.0f, true, false},
        {"bools as numbers", "isDamagable=\"0\" isMovable=\"2\"" + body, true, false, 0.0f, false, true},
        {"bool of other text reads false", "isDamagable=\"yes\"" + body, true},
        {"drop", "dropPickUp=\"Gem\"" + body, true, false, 0.0f, false, false, NameToId("Gem")},
    };
    for (const Case& c : cases) {
        // A new catalogue for each row, since a type T kept by an earlier row would still be found
        // and would spoil the count of types.
        PropCatalogue fresh(services.Get());
        // A leading '!' marks the case without a name; the others are all called T.
        const bool unnamed = c.attributes[0] == '!' || c.attributes.find("name=") == 0;
        // The '!' is only a mark for this loop and must not reach the XML. The row with an empty
        // name brings its own name attribute, so adding name="T" there would put the attribute in
        // twice.
        const std::string attributes = c.attributes[0] == '!' ? c.attributes.substr(1) : c.attributes;
        fresh.LoadFile(folder.Write(
            "case.xml", PropFile("<Prop " + std::string(unnamed ? "" : "name=\"T\" ") + attributes + "/>")));
        const PropData* t = fresh.Find(NameToId("T"));
        EXPECT_EQ(t != nullptr, c.kept) << c.what;
        // Looking up T can't notice a type stored under another name, such as the empty one; the
        // count can.
        EXPECT_EQ(fresh.types.size(), c.kept ? 1u : 0u) << c.what;
        if (!t) continue;
        EXPECT_EQ(t->light, c.light) << c.what;
        EXPECT_EQ(t->lightRange, c.lightRange) << c.what;
        EXPECT_EQ(t->isDamagable, c.isDamagable) << c.what;
        EXPECT_EQ(t->isMovable, c.isMovable) << c.what;
        EXPECT_EQ(t->dropPickUp, c.drop) << c.what;
        EXPECT_TRUE(t->sounds.empty()) << c.what;
    }
}

TEST_F(PropCatalogueTest, EffectChildrenByKindTheLastOfAKindWinning)
{
    // Constant comes three times. Sparks replaces Smoke, and the lower-case "constant" must not
    // bring Smoke back, so kinds are matched by exact case. Glitter is no known kind and is
    // skipped without ending the list.
    Load(std::string("<Prop name=\"Rock\" radius=\"1\" mass=\"1\" health=\"1\" ") + kModel +
         ">\n"
         "  <ParticleEmitter type=\"Constant\" name=\"Smoke\"/>\n"
         "  <ParticleEmitter type=\"Constant\" name=\"Sparks\"/>\n"
         "  <ParticleEmitter type=\"constant\" name=\"Smoke\"/>\n"
         "  <ParticleEmitter type=\"Glitter\" name=\"Smoke\"/>\n"
         "  <ParticleEmitter type=\"Hit\" name=\"NotInTheLibrary\"/>\n"
         "  <ParticleEmitter type=\"SolarFlare\" name=\"Smoke\"/>\n"
         "  <Other/>\n"
         "  <ParticleEmitter type=\"Explosion\" name=\"Smoke\"/>\n"
         "</Prop>\n"
         "<Prop name=\"After\" radius=\"1\" mass=\"1\" health=\"1\" " +
         kModel + "/>");
    const PropData* rock = Type("Rock");
    ASSERT_NE(rock, nullptr);
    // The four are Constant, Hit, SolarFlare and Explosion. Hit counts although its emitter is
    // unknown: the kind keeps its entry with a null description, so code that walks the effects
    // has to expect null.
    ASSERT_EQ(rock->effects.size(), 4u);
    EXPECT_EQ(rock->effects.at(PROP_EFFECT_CONSTANT), services.particles.FindDescription(NameToId("Sparks")));
    EXPECT_EQ(rock->effects.at(PROP_EFFECT_HIT), nullptr);  // an emitter the library lacks
    EXPECT_EQ(rock->effects.at(PROP_EFFECT_SOLAR_FLARE),
              services.particles.FindDescription(NameToId("Smoke")));
    EXPECT_EQ(rock->effects.at(PROP_EFFECT_EXPLOSION), services.particles.FindDescription(NameToId("Smoke")));
    // The reader went back to the Prop element and on to the next one.
    EXPECT_NE(Type("After"), nullptr);
}

TEST_F(PropCatalogueTest, ALaterTypeOfTheSameNameReplacesTheEarlierOne)
{
    // The radii tell the three elements apart: 1 is replaced by 2, and the 9 of the element that
    // is not a Prop never shows.
    Load(std::string("<Prop name=\"Rock\" radius=\"1\" mass=\"1\" health=\"1\" ") + kModel + "/>\n" +
         "<NotAProp name=\"Rock\" radius=\"9\"/>\n" +
         "<Prop name=\"Rock\" radius=\"2\" mass=\"1\" health=\"1\" " + kModel + "/>");
    ASSERT_EQ(catalogue.types.size(), 1u);
    EXPECT_EQ(Type("Rock")->radius, 2.0f);
    EXPECT_EQ(Type("Nothing"), nullptr);
}

TEST_F(PropCatalogueTest, TheDirectoryReadsItsFilesInOrderWithOneLoadingStepEach)
{
    MessageLog progress({MSG_LOADING_PROGRESS});
    // Both files define Rock, with radius 1 here and 5 in the second, so the radius left at the
    // end reveals which file was read last.
    const std::string a = folder.Write(
        "a.xml",
        PropFile(std::string("<Prop name=\"Rock\" radius=\"1\" mass=\"1\" health=\"1\" ") + kModel + "/>"));
    const std::string b = folder.Write(
        "b.xml",
        PropFile(std::string("<Prop name=\"Rock\" radius=\"5\" mass=\"1\" health=\"1\" ") + kModel + "/>"));
    // The root's name doesn't matter, only its Props children do. Four of them count: a, one
    // without a path, one whose file is missing, and b. The two bad entries still send their
    // progress step and don't keep b from being read.
    const std::string directory =
        folder.Write("dir.xml", "<Anything>\n  <Props path=\"" + a + "\"/>\n  <Other path=\"" + a +
                                    "\"/>\n  <Props/>\n  <Props path=\"" + folder.path.string() +
                                    "/missing.xml\"/>\n  <Props path=\"" + b + "\"/>\n</Anything>\n");
    catalogue.LoadDirectory(directory);
    EXPECT_EQ(Type("Rock")->radius, 5.0f);    // b came last
    EXPECT_EQ(progress.messages.size(), 4u);  // one per Props element

    // Cleared so that the check for no messages covers just the two loads below.
    progress.messages.clear();
    PropCatalogue empty(services.Get());
    empty.LoadDirectory(folder.path.string() + "/no-directory.xml");
    // The root is itself called Props here, yet it is not taken for an entry: only children are.
    empty.LoadDirectory(folder.Write("blank.xml", "<Props/>"));
    EXPECT_TRUE(empty.types.empty());
    EXPECT_TRUE(progress.messages.empty());
}

TEST(PropCatalogueGameData, TheGamesPropsLoadWithTheirModelsAndEffects)
{
    MessageHub::Create();
    TestServices services;
    EntityServices s = services.Get();
    // Set before the catalogue is built from s; the test library has none of the game's emitters.
    s.particles = MessageHub::Get()->GetParticleManager();  // the game's emitter library
    PropCatalogue catalogue(s);
    XMLReader root;
    // A relative path, so the test needs a working directory that holds the game's Assets folder.
    root.Open("Assets\\Root.xml");
    catalogue.LoadDirectory(root.ReadChildText("PropsDirectory"));
    for (const char* name : {"Crate", "Asteroid", "StationModule"}) {
        const PropData* t = catalogue.Find(NameToId(name));
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(FileSystem::Exists(NameRegistry::Get()[t->model])) << name;
        // A null description would mean that a prop file names an emitter missing from the game's
        // library, which loading alone doesn't report as a failure.
        for (const auto& [kind, description] : t->effects)
            EXPECT_NE(description, nullptr) << name << " " << kind;
    }
    const PropData* crate = catalogue.Find(NameToId("Crate"));
    EXPECT_TRUE(crate->isDamagable);
    EXPECT_EQ(crate->dropPickUp, NameToId("ResourceCrystal"));
    EXPECT_EQ(crate->effects.count(PROP_EFFECT_EXPLOSION), 1u);
    EXPECT_TRUE(catalogue.Find(NameToId("StationModule"))->light);
}

}  // namespace

// Reading pick-up files and the pick-up directory: the attribute table with its defaults,
// the accepted type words, malformed types that are left out, effect children, and the
// game's own pick-ups.
#include "objects/PickUpCatalogue.h"

#include <gtest/gtest.h>

#include "objects/CatalogueTestSupport.h"
#include "objects/EntityTestSupport.h"
#include "platform/FileSystem.h"
#include "shell/NameRegistry.h"
#include "shell/XMLReader.h"

namespace {

// Wraps the elements in a root, so that each test spells out only the pick-ups it is about.
std::string PickUpFile(const std::string& body)
{
    return "<PickUps>\n" + body + "\n</PickUps>\n";
}

// The catalogue is built from the services, so services has to stay declared before it: members
// are constructed in declaration order and destroyed in reverse.
class PickUpCatalogueTest : public ::testing::Test {
protected:
    PickUpCatalogueTest() : catalogue(services.Get())
    {
        // The emitters are added after the catalogue has been constructed and are still found,
        // because names are looked up when a file is loaded. They must be in the library before
        // LoadFile runs.
        services.AddEmitter("Glow");
        services.AddEmitter("Burst");
    }
    // Gives null for a name that wasn't loaded, so tests assert the result before they read
    // through it.
    const PickUpData* Type(const std::string& name) const { return catalogue.Find(NameToId(name)); }

    TestServices services;
    ScratchFolder folder;
    PickUpCatalogue catalogue;
};

// Gem sets each attribute to a value of its own, so that two swapped fields can't pass unnoticed.
// Plain leaves out the optional ones, pullSpeed and pickUpSound, and shows their defaults.
TEST_F(PickUpCatalogueTest, ReadsEveryAttributeOfTheTable)
{
    catalogue.LoadFile(folder.Write(
        "p.xml", PickUpFile("<PickUp pullRadius=\"40\" pickUpRadius=\"4\" pullSpeed=\"25\" "
                            "model=\"Assets\\Graphics\\Models\\Gem.dae\" "
                            "name=\"Gem\" type=\"Shield\" value=\"12.5\" pickUpSound=\"Chime\"/>\n"
                            "<PickUp pullRadius=\"10\" pickUpRadius=\"2\" model=\"m.dae\" name=\"Plain\" "
                            "type=\"Ammo\" value=\"3\"/>")));
    const PickUpData* gem = Type("Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->pullRadius, 40.0f);
    EXPECT_EQ(gem->pickUpRadius, 4.0f);
    EXPECT_EQ(gem->pullSpeed, 25.0f);
    // The type stores an id for the model path. Indexing the registry with it gives back the text
    // exactly as the file has it, backslashes included.
    EXPECT_EQ(NameRegistry::Get()[gem->modelId], "Assets\\Graphics\\Models\\Gem.dae");
    EXPECT_EQ(gem->type, PICK_UP_SHIELD);
    EXPECT_EQ(gem->value, 12.5f);
    EXPECT_EQ(gem->pickUpSoundId, NameToId("Chime"));
    const PickUpData* plain = Type("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pullSpeed, 20.0f);  // drifts at 20 units/s without "pullSpeed"
    // -1 marks a pick-up without a sound.
    EXPECT_EQ(plain->pickUpSoundId, -1);
    EXPECT_TRUE(plain->emitters.empty());
}

// Case matters, but not evenly: Resources and Shield are accepted with a small first letter too,
// Health and Ammo only with a capital. Nothing is trimmed, so "Health " with a trailing blank is
// unknown and gives -1.
TEST_F(PickUpCatalogueTest, TypeWordsAreComparedExactly)
{
    const std::pair<const char*, int> words[] = {
        {"Health", PICK_UP_HEALTH},
        {"health", -1},
        {"Ammo", PICK_UP_AMMO},
        {"ammo", -1},
        {"Resources", PICK_UP_RESOURCES},
        {"resources", PICK_UP_RESOURCES},
        {"Shield", PICK_UP_SHIELD},
        {"shield", PICK_UP_SHIELD},
        {"SHIELD", -1},
        {"", -1},
        {"Health ", -1},
    };
    for (const auto& [word, code] : words) {
        EXPECT_EQ(PickUpCatalogue::TypeFromName(word), code) << word;
        // Each word gets a new catalogue, since an accepted W from an earlier word would still be
        // found when the present one is refused.
        PickUpCatalogue fresh(services.Get());
        fresh.LoadFile(folder.Write(
            "w.xml", PickUpFile(std::string("<PickUp pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" "
                                            "name=\"W\" value=\"1\" type=\"") +
                                word + "\"/>")));
        const PickUpData* t = fresh.Find(NameToId("W"));
        // An unknown word drops the whole type; it is not kept with a code of -1.
        EXPECT_EQ(t != nullptr, code != -1) << word;
        if (t) {
            EXPECT_EQ(t->type, code) << word;
        }
    }
}

// Each row departs from the complete one in a single respect, so a refusal can be put down to that
// attribute. An optional attribute is still checked when it is there: leaving out pullSpeed is
// fine, but "fast" costs the whole type.
TEST_F(PickUpCatalogueTest, ATypeMissingARequiredAttributeIsLeftOut)
{
    const std::pair<const char*, const char*> cases[] = {
        {"complete", "pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" name=\"T\" type=\"Ammo\" value=\"1\""},
        {"no pullRadius", "pickUpRadius=\"1\" model=\"m\" name=\"T\" type=\"Ammo\" value=\"1\""},
        {"no pickUpRadius", "pullRadius=\"1\" model=\"m\" name=\"T\" type=\"Ammo\" value=\"1\""},
        {"no model", "pullRadius=\"1\" pickUpRadius=\"1\" name=\"T\" type=\"Ammo\" value=\"1\""},
        {"no name", "pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" type=\"Ammo\" value=\"1\""},
        {"no type", "pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" name=\"T\" value=\"1\""},
        {"no value", "pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" name=\"T\" type=\"Ammo\""},
        {"value not a number",
         "pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" name=\"T\" type=\"Ammo\" value=\"lots\""},
        {"pullSpeed not a number",
         "pullRadius=\"1\" pickUpRadius=\"1\" pullSpeed=\"fast\" model=\"m\" name=\"T\" type=\"Ammo\" "
         "value=\"1\""},
        {"negative radius",
         "pullRadius=\"-1\" pickUpRadius=\"1\" model=\"m\" name=\"T\" type=\"Ammo\" value=\"1\""},
    };
    for (const auto& [what, attributes] : cases) {
        PickUpCatalogue fresh(services.Get());
        fresh.LoadFile(folder.Write("c.xml", PickUpFile(std::string("<PickUp ") + attributes + "/>")));
        const bool complete = std::string(what) == "complete";
        // Counts the types instead of looking up T, because the row without a name has nothing to
        // be found by.
        EXPECT_EQ(fresh.types.size(), complete ? 1u : 0u) << what;
    }
}

// Children are keyed by their type word, and loading a name a second time replaces the whole type,
// emitters included, without merging the two.
TEST_F(PickUpCatalogueTest, EffectChildrenAndReplacementByName)
{
    catalogue.LoadFile(folder.Write(
        "e.xml",
        PickUpFile(
            "<PickUp pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" name=\"T\" type=\"Ammo\" value=\"1\">\n"
            "  <ParticleEmitter type=\"Constant\" name=\"Glow\"/>\n"
            "  <ParticleEmitter type=\"PickUp\" name=\"Burst\"/>\n"
            "  <ParticleEmitter type=\"Hit\" name=\"Glow\"/>\n"
            "</PickUp>\n"
            "<PickUp pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" name=\"U\" type=\"Ammo\" value=\"1\">\n"
            "  <ParticleEmitter type=\"Constant\" name=\"NotInTheLibrary\"/>\n"
            "</PickUp>\n"
            "<PickUp pullRadius=\"9\" pickUpRadius=\"1\" model=\"m\" name=\"U\" type=\"Ammo\" "
            "value=\"1\"/>\n")));
    const PickUpData* t = Type("T");
    ASSERT_NE(t, nullptr);
    // Three children give two emitters: "Hit" is no effect word for pick-ups, so that child is
    // passed over although the library has its Glow.
    ASSERT_EQ(t->emitters.size(), 2u);
    EXPECT_EQ(t->emitters.at(PICK_UP_EFFECT_CONSTANT), services.particles.FindDescription(NameToId("Glow")));
    EXPECT_EQ(t->emitters.at(PICK_UP_EFFECT_PICK_UP), services.particles.FindDescription(NameToId("Burst")));
    // A name the library lacks gives no emitter; the later U replaced the earlier one.
    ASSERT_NE(Type("U"), nullptr);
    EXPECT_TRUE(Type("U")->emitters.empty());
    EXPECT_EQ(Type("U")->pullRadius, 9.0f);
}

// Both files define T, with the value 1 in a.xml and 2 in b.xml. Ending at 2 shows that the
// directory's order decides which definition stays. The entry without a path is skipped and
// doesn't stop the ones after it.
TEST_F(PickUpCatalogueTest, TheDirectoryReadsItsFilesInOrder)
{
    const std::string a =
        folder.Write("a.xml", PickUpFile("<PickUp pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" name=\"T\" "
                                         "type=\"Ammo\" value=\"1\"/>"));
    const std::string b =
        folder.Write("b.xml", PickUpFile("<PickUp pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" name=\"T\" "
                                         "type=\"Ammo\" value=\"2\"/>"));
    catalogue.LoadDirectory(folder.Write("dir.xml", "<Any>\n  <PickUps path=\"" + a +
                                                        "\"/>\n  <PickUps/>\n  <Other path=\"" + b +
                                                        "\"/>\n  <PickUps path=\"" + b + "\"/>\n</Any>\n"));
    ASSERT_NE(Type("T"), nullptr);
    EXPECT_EQ(Type("T")->value, 2.0f);

    PickUpCatalogue empty(services.Get());
    // A directory file that doesn't exist and a file without any PickUp element both leave the
    // catalogue empty and raise no error.
    empty.LoadDirectory(folder.path.string() + "/none.xml");
    empty.LoadFile(folder.Write("nothing.xml", "<PickUps><Other/></PickUps>"));
    EXPECT_TRUE(empty.types.empty());
}

// Runs on the real assets, so it fails when the crystal is renamed, its model file is moved or one
// of its emitters is missing from the particle library.
TEST(PickUpCatalogueGameData, TheGamesPickUpsLoadWithTheirModelsAndEffects)
{
    // The hub has to exist first, because its particle manager is fetched from it below.
    MessageHub::Create();
    TestServices services;
    EntityServices s = services.Get();
    // Only the particle library is swapped for the hub's, because the test services hold no
    // emitters here and the crystal's names would not be found.
    s.particles = MessageHub::Get()->GetParticleManager();
    PickUpCatalogue catalogue(s);
    XMLReader root;
    root.Open("Assets\\Root.xml");
    // The directory's path is read from the root file and not written out here, so the test
    // follows the data if that file moves.
    catalogue.LoadDirectory(root.ReadChildText("PickUpsDirectory"));
    const PickUpData* crystal = catalogue.Find(NameToId("ResourceCrystal"));
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->type, PICK_UP_RESOURCES);
    EXPECT_EQ(NameRegistry::Get()[crystal->modelId],
              "Assets\\Graphics\\Models\\PickUps\\Resource\\resourceCrystal.dae");
    EXPECT_TRUE(FileSystem::Exists(NameRegistry::Get()[crystal->modelId]));
    // A name the library lacks gives no entry, so a count of 1 also shows that the emitter was
    // found.
    EXPECT_EQ(crystal->emitters.count(PICK_UP_EFFECT_CONSTANT), 1u);
    EXPECT_EQ(crystal->emitters.count(PICK_UP_EFFECT_PICK_UP), 1u);
}

}  // namespace

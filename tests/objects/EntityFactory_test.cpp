// The entity factory: id allocation around the ids the levels use, trigger spheres from
// spawn records, and loading the catalogues the root file names with its loading steps.
#include "objects/EntityFactory.h"

#include <gtest/gtest.h>

#include <memory>

#include "objects/CatalogueTestSupport.h"
#include "objects/EntityTestSupport.h"
#include "objects/PickUp.h"
#include "objects/TriggerSpot.h"

namespace {

// Draws n ids in a row and returns them in the order handed out, so a test can compare the whole
// sequence at once. The factory keeps the effect: its counter moves on and the ids stay in
// usedIds.
std::vector<int> Allocate(EntityFactory& factory, int n)
{
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(factory.AllocateId());
    return ids;
}

TEST(EntityFactoryTest, AllocationSkipsUsedIdsAndNeverGoesBack)
{
    TestServices services;
    {
        // An untouched factory counts from 0, and each allocated id joins usedIds just as a
        // recorded one does.
        EntityFactory fresh(services.Get());
        EXPECT_EQ(fresh.GetNextId(), 0);
        EXPECT_TRUE(fresh.usedIds.empty());
        EXPECT_EQ(Allocate(fresh, 4), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(fresh.usedIds, (std::set<int>{0, 1, 2, 3}));
    }

    EntityFactory factory(services.Get());
    factory.RecordId(0);
    factory.RecordId(1);
    factory.RecordId(5);
    factory.RecordId(-1);  // records nothing
    EXPECT_EQ(factory.usedIds, (std::set<int>{0, 1, 5}));
    // The counter starts at 0, passes over the recorded 0 and 1, gives 2, 3 and 4, skips 5 and
    // gives 6. It then stands at 7.
    EXPECT_EQ(Allocate(factory, 4), (std::vector<int>{2, 3, 4, 6}));

    // A new level: its ids join the same set and the counter goes on.
    factory.RecordId(7);
    // 3 is already in the set and behind the counter, so recording it again changes nothing.
    factory.RecordId(3);
    factory.usedIds.erase(2);  // even an id that became free is not handed out again
    // The counter stands at 7, which is now recorded, so 8 and 9 follow. The freed 2 lies behind
    // the counter and is never looked at again.
    EXPECT_EQ(Allocate(factory, 2), (std::vector<int>{8, 9}));
    EXPECT_EQ(factory.GetNextId(), 10);
}

TEST(EntityFactoryTest, TriggerSpotsFromRecordsRecordTheirIds)
{
    TestServices services;
    EntityFactory factory(services.Get());
    EntityData record;
    record.kind = ENTITY_KIND_TRIGGER_SPOT;
    record.id = 1;
    record.radius = 15.0f;
    record.enterEvent = 4;
    record.leaveEvent = 5;
    record.constant = true;
    // Row 3 of the matrix holds the translation, so this is the x position read back through
    // GetPosition below.
    record.orientation(3, 0) = 100.0f;
    std::unique_ptr<TriggerSpot> spot(factory.CreateTriggerSpot(record));
    const CollisionObject* sphere = spot->GetCollisionObject();
    EXPECT_EQ(sphere->GetType(), COLLISION_TYPE_TRIGGER);
    // A count of one together with the accepted player type shows that the sphere reacts to
    // nothing else.
    EXPECT_EQ(sphere->GetAcceptList().count, 1);
    EXPECT_TRUE(sphere->Accepts(COLLISION_TYPE_PLAYER));
    EXPECT_EQ(sphere->GetRadius(), 15.0f);
    EXPECT_EQ(spot->GetSpawnId(), 1);
    EXPECT_EQ(spot->GetEnterEvent(), 4);
    EXPECT_EQ(spot->GetLeaveEvent(), 5);
    EXPECT_TRUE(spot->IsConstant());
    EXPECT_EQ(spot->GetPosition().x, 100.0f);
    EXPECT_TRUE(factory.IsIdUsed(1));
    // This is the spot's own Release, not the smart pointer's: the unique_ptr still owns the
    // object and deletes it at the end of the test.
    spot->Release();

    // A "Fly to" objective's sphere: an allocated id, used once.
    record.id = factory.AllocateId();
    // Recording 1 did not move the counter, so the first free id is still 0.
    EXPECT_EQ(record.id, 0);
    std::unique_ptr<TriggerSpot> objective(factory.CreateTriggerSpot(record));
    // 0 was handed out above and 1 came from the first record, so the next free id is 2.
    EXPECT_EQ(factory.AllocateId(), 2);

    record.id = -1;
    // A copy taken before the call, since the set itself would change along with the factory. A
    // record with id -1 must still give a spot but add no id.
    const std::set<int> before = factory.usedIds;
    std::unique_ptr<TriggerSpot> anonymous(factory.CreateTriggerSpot(record));
    EXPECT_EQ(factory.usedIds, before);
}

TEST(EntityFactoryTest, APickUpsIdIsNotRecordedAndMayBeHandedOutAgain)
{
    TestServices services;
    EntityFactory factory(services.Get());
    PickUpData type;
    type.name = "Gem";
    type.type = PICK_UP_AMMO;
    std::unique_ptr<PickUp> pickUp(factory.pickUps.CreatePickUp(type));
    EntityData record;
    record.kind = ENTITY_KIND_PICK_UP;
    record.id = 0;
    pickUp->InitFromSpawnRecord(record);
    // The pick-up was set up with id 0, yet the factory hands out 0 as its first id. An allocated
    // id is therefore not unique against pick-ups' spawn ids.
    EXPECT_EQ(factory.AllocateId(), 0);
    pickUp->Release();
}

class EntityFactoryLoadTest : public ::testing::Test {
protected:
    EntityFactoryLoadTest() : progress({MSG_LOADING_PROGRESS}), factory(services.Get()) {}

    // Members are built in declaration order whatever the initialiser list says, so services must
    // stay above factory, which is constructed from it.
    TestServices services;
    ScratchFolder folder;
    MessageLog progress;
    EntityFactory factory;
};

TEST_F(EntityFactoryLoadTest, LoadsTheCataloguesTheRootNamesWithFourStepsOfItsOwn)
{
    const std::string prop =
        "<Props><Prop name=\"Rock\" radius=\"1\" mass=\"1\" health=\"1\" model=\"m\"/></Props>";
    // Write returns the path of the new file, and each catalogue embeds the paths of the files it
    // names, so the files are written from the leaves up to the root.
    const std::string a = folder.Write("a.xml", prop);
    const std::string b = folder.Write("b.xml", prop);
    const std::string props =
        folder.Write("props.xml", "<D><Props path=\"" + a + "\"/><Props path=\"" + b + "\"/></D>");
    const std::string gem = folder.Write("gem.xml",
                                         "<P><PickUp pullRadius=\"1\" pickUpRadius=\"1\" model=\"m\" "
                                         "name=\"Gem\" type=\"Ammo\" value=\"1\"/></P>");
    const std::string pickUps = folder.Write("pickups.xml", "<D><PickUps path=\"" + gem + "\"/></D>");
    const std::string root =
        folder.Write("Root.xml", "<Root><PropsDirectory>" + props + "</PropsDirectory><PickUpsDirectory>" +
                                     pickUps + "</PickUpsDirectory></Root>");
    factory.LoadCatalogues(root);
    EXPECT_NE(factory.props.Find(NameToId("Rock")), nullptr);
    EXPECT_NE(factory.pickUps.Find(NameToId("Gem")), nullptr);
    // Two prop files give 4 + 2 = 6 messages; the single pick-up file adds none of its own.
    EXPECT_EQ(progress.messages.size(), 6u);  // four of the factory's and one per prop file
}

TEST_F(EntityFactoryLoadTest, MissingKeysOrRootLeaveTheCataloguesEmpty)
{
    // The root is readable but has neither the props nor the pick-ups key. The factory's four
    // steps are still reported, so progress does not depend on what was found.
    factory.LoadCatalogues(folder.Write("Root.xml", "<Root><SoundsDirectory>x</SoundsDirectory></Root>"));
    EXPECT_TRUE(factory.props.types.empty());
    EXPECT_TRUE(factory.pickUps.types.empty());
    EXPECT_EQ(progress.messages.size(), 4u);

    // Without this the second load's messages would add to the first's and the count would be 8.
    progress.messages.clear();
    // No file of this name was written to the scratch folder, so this covers a root that cannot be
    // opened.
    factory.LoadCatalogues(folder.path.string() + "/NoRoot.xml");
    EXPECT_TRUE(factory.props.types.empty());
    EXPECT_EQ(progress.messages.size(), 4u);
}

TEST_F(EntityFactoryLoadTest, TheGamesRootFileNamesThePropsEnemiesAndPickUps)
{
    factory.LoadCatalogues();
    // An exact count, so adding or removing a prop in the game's data means changing this number
    // too.
    EXPECT_EQ(factory.props.types.size(), 4u);
    EXPECT_NE(factory.props.Find(NameToId("NavBuoy")), nullptr);
    EXPECT_NE(factory.enemies.FindType(NameToId("Interceptor")), nullptr);
    EXPECT_NE(factory.enemies.FindType(NameToId("Bomber")), nullptr);
    EXPECT_NE(factory.pickUps.Find(NameToId("ResourceCrystal")), nullptr);
    // The crate's drop is a pick-up type the catalogue holds.
    const PropData* crate = factory.props.Find(NameToId("Crate"));
    // ASSERT ends the test here on a null crate; EXPECT would carry on and dereference it in the
    // next check.
    ASSERT_NE(crate, nullptr);
    EXPECT_NE(factory.pickUps.Find(crate->dropPickUp), nullptr);
}

}  // namespace

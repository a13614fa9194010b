// The upgrades over a player built from a test player file: thresholds reached exactly or
// not, several thresholds passed at once, weapons by slot and by replacement, the perks and
// their texts, shared resource values, dialogues, and the file's odd elements.
#include "objects/UpgradesManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/ShipStat.h"
#include "objects/UpgradeTextPanel.h"
#include "tests/objects/PlayerTestSupport.h"

using namespace player_test;

namespace {

// Keeps the texts in the order they were granted, so a test can compare the whole list and catch
// an extra or missing line.
class TextLog : public UpgradeTextPanel {
public:
    void AddUpgradeText(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

class UpgradesTest : public PlayerFixture {
protected:
    // Init loads the game's own file and announces its first cost, so the bus is cleared before
    // the test's file replaces those thresholds. Load then announces the first cost of the new
    // file, which is the only message a test finds after Start.
    void Start(const std::string& upgrades)
    {
        Make();
        manager.Init(player.get(), &texts);  // the game's own file first, then ours
        bus.messages.clear();
        manager.Load(Write("upgrades.xml", "<Upgrades>" + upgrades + "</Upgrades>"));
    }
    // Only changes the player's total; nothing is granted until the manager's next Update compares
    // it with the threshold.
    void Collect(float amount) { player->SetResources(player->GetResources() + amount); }

    Bus bus{MSG_NEXT_UPGRADE_COST, MSG_START_DIALOGUE};
    TextLog texts;
    // Declared after `texts`, which it points to, and so destroyed before it.
    UpgradesManager manager;
};

TEST_F(UpgradesTest, GameUpgradesFileHasAscendingThresholds)
{
    Make();
    manager.Init(player.get(), &texts);
    const GrowingArray<UpgradesManager::Threshold>& t = manager.GetThresholds();
    ASSERT_GT(t.count, 0);
    // Strictly greater, not just sorted: two thresholds of one value would each grant the gains of
    // both, as ThresholdsOfOneValueShareTheirGains shows.
    for (int i = 1; i < t.count; ++i) EXPECT_GT(t[i].resourceValue, t[i - 1].resourceValue);
    EXPECT_EQ(bus.Count(MSG_NEXT_UPGRADE_COST, t[0].resourceValue), 1);
}

TEST_F(UpgradesTest, ExactResourcesGrantTheUpgradeOneLessDoesNot)
{
    Start(
        "<Upgrade resource_value=\"100\"><Perk type=\"Shield\" value=\"25\"/></Upgrade>"
        "<Upgrade resource_value=\"200\"><Perk type=\"Damage\" value=\"3\"/></Upgrade>");
    EXPECT_EQ(bus.Count(MSG_NEXT_UPGRADE_COST, 100), 1);
    Collect(99.9f);
    manager.Update();
    EXPECT_EQ(manager.GetCurrentUpgrade(), 0);
    EXPECT_TRUE(texts.lines.empty());
    // Brings the total to 100, and reaching the threshold exactly is enough.
    Collect(0.1f);
    manager.Update();
    EXPECT_EQ(manager.GetCurrentUpgrade(), 1);
    // The bonus is added to the player's base value and to the live shield's maximum: 100 + 25 in
    // both places.
    EXPECT_FLOAT_EQ(player->GetMaxShieldValue(), 125.0f);
    EXPECT_FLOAT_EQ(player->GetShield()->max, 125.0f);
    ASSERT_EQ(texts.lines.size(), 1u);
    EXPECT_EQ(texts.lines[0], "Shield bonus added: 25!");
    EXPECT_EQ(bus.Count(MSG_NEXT_UPGRADE_COST, 200), 1);
    // Resources are not spent.
    EXPECT_FLOAT_EQ(player->GetResources(), 100.0f);
}

TEST_F(UpgradesTest, PassingTwoThresholdsGrantsOnePerFrameAndNoCostAfterTheLast)
{
    Start(
        "<Upgrade resource_value=\"10\"><Perk type=\"Speed\" value=\"2\"/></Upgrade>"
        "<Upgrade resource_value=\"20\"><Perk type=\"Health\" value=\"5\"/></Upgrade>");
    // Drops the cost of 10 announced by Load, so that the final count of 1 stands for the cost of
    // 20 alone and proves that nothing is announced after the last upgrade.
    bus.messages.clear();
    // Enough for both thresholds at once, yet each Update moves the index by one step only.
    Collect(500.0f);
    manager.Update();
    EXPECT_EQ(manager.GetCurrentUpgrade(), 1);
    // The bonus of 2 is added to each of the three accelerations, not scaled: forward goes from 15
    // to 17.
    EXPECT_FLOAT_EQ(player->currentAcceleration, 17.0f);
    EXPECT_FLOAT_EQ(player->currentBackAcceleration, 7.0f);
    EXPECT_FLOAT_EQ(player->currentSideAcceleration, 12.0f);
    EXPECT_EQ(bus.Count(MSG_NEXT_UPGRADE_COST, 20), 1);
    // Damaged first, to tell a gain from a refill: the perk adds its 5 to the current health as
    // well as to the maximum, giving 55 of 105.
    player->SetHealth(50.0f);
    manager.Update();
    EXPECT_EQ(manager.GetCurrentUpgrade(), 2);
    EXPECT_FLOAT_EQ(player->GetMaxHealth(), 105.0f);
    EXPECT_FLOAT_EQ(player->GetBaseMaxHealth(), 105.0f);
    EXPECT_FLOAT_EQ(player->GetHealth(), 55.0f);
    // With the index past the last threshold, Update must do nothing, however high the resources
    // are.
    manager.Update();
    EXPECT_EQ(manager.GetCurrentUpgrade(), 2);
    EXPECT_EQ(bus.Count(MSG_NEXT_UPGRADE_COST), 1);
    EXPECT_EQ(texts.lines, (std::vector<std::string>{"Speed bonus added: 2!", "Health bonus added: 5!"}));
}

TEST_F(UpgradesTest, WeaponsReplaceByIdOrFillTheirSlot)
{
    Start(
        "<Upgrade resource_value=\"1\">"
        "<Weapon name=\"TestCannon\" display_name=\"Twin Cannon\" replace=\"TestGun\"/>"
        "<Weapon name=\"TestRocket\" replace=\"NotCarried\"/>"
        "<Weapon name=\"TestRocket\" weapon_slot=\"2\"/>"
        "<Weapon name=\"TestGun\"/>"
        "</Upgrade>");
    Collect(1.0f);
    manager.Update();
    // The cannon took the gun's slot 0, the unknown replacement changed nothing, slot 2 of
    // the file is slot 1, and a weapon without slot or replacement goes into slot 0.
    ASSERT_NE(player->GetWeaponInSlot(1), nullptr);
    EXPECT_EQ(player->GetWeaponInSlot(1)->GetId(), NameToId("TestRocket"));
    ASSERT_NE(player->GetWeaponInSlot(0), nullptr);
    // Elements are applied in file order, so slot 0 is written twice: first by the cannon, then by
    // the gun, which is what remains.
    EXPECT_EQ(player->GetWeaponInSlot(0)->GetId(), NameToId("TestGun"));
    EXPECT_EQ(player->GetWeaponInSlot(2), nullptr);
    // Each weapon element prints its line, even the one whose replacement found nothing. The
    // display name is used where there is one, else the name.
    EXPECT_EQ(texts.lines, (std::vector<std::string>{"New weapon: Twin Cannon!", "New weapon: TestRocket!",
                                                     "New weapon: TestRocket!", "New weapon: TestGun!"}));
}

TEST_F(UpgradesTest, DamagePerkOnlyPrintsAndADialogueStarts)
{
    Start(
        "<Upgrade resource_value=\"5\" dialogue_id=\"Congrats\"><Perk type=\"Damage\" "
        "value=\"7\"/></Upgrade>");
    const float health = player->GetHealth();
    Collect(5.0f);
    manager.Update();
    EXPECT_EQ(texts.lines, (std::vector<std::string>{"Damage bonus added: 7!"}));
    // Health, acceleration and shield maximum keep their starting values, so the perk's only
    // effect is its text.
    EXPECT_FLOAT_EQ(player->GetHealth(), health);
    EXPECT_FLOAT_EQ(player->currentAcceleration, 15.0f);
    EXPECT_FLOAT_EQ(player->GetMaxShieldValue(), 100.0f);
    EXPECT_EQ(bus.Count(MSG_START_DIALOGUE, NameToId("Congrats")), 1);
}

// Gains are found by resource value, not by the upgrade element they came from. Each of the two
// thresholds at 50 therefore grants both perks, 1 + 2 = 3: the acceleration goes 15, 18, 21, and
// four lines are printed.
TEST_F(UpgradesTest, ThresholdsOfOneValueShareTheirGains)
{
    Start(
        "<Upgrade resource_value=\"50\"><Perk type=\"Speed\" value=\"1\"/></Upgrade>"
        "<Upgrade resource_value=\"50\"><Perk type=\"Speed\" value=\"2\"/></Upgrade>");
    Collect(50.0f);
    manager.Update();
    EXPECT_FLOAT_EQ(player->currentAcceleration, 18.0f);
    manager.Update();
    EXPECT_FLOAT_EQ(player->currentAcceleration, 21.0f);
    EXPECT_EQ(texts.lines.size(), 4u);
}

// The first upgrade has no resource value and is dropped with its perk. In the second, the unknown
// perk type, the perk without a value, the weapon without a name and the one for slot 9 are each
// left out, while the health perk after them still counts.
TEST_F(UpgradesTest, MalformedElementsAreLeftOutAndAnEmptyFileAnnouncesNothing)
{
    Start(
        "<Upgrade><Perk type=\"Shield\" value=\"5\"/></Upgrade>"
        "<Upgrade resource_value=\"3\"><Perk type=\"Armour\" value=\"5\"/><Perk type=\"Shield\"/>"
        "<Weapon display_name=\"Nameless\"/><Weapon name=\"TestRocket\" weapon_slot=\"9\"/>"
        "<Perk type=\"Health\" value=\"1\"/></Upgrade>");
    ASSERT_EQ(manager.GetThresholds().count, 1);
    EXPECT_EQ(manager.GetPerks().size(), 1u);
    EXPECT_TRUE(manager.GetWeapons().empty());
    Collect(3.0f);
    manager.Update();
    EXPECT_EQ(texts.lines, (std::vector<std::string>{"Health bonus added: 1!"}));

    bus.messages.clear();
    // Loading again replaces the old thresholds and puts the index back from 1 to 0; the Update
    // below must then cope with an empty list.
    manager.Load(Write("empty.xml", "<Upgrades/>"));
    EXPECT_EQ(bus.Count(MSG_NEXT_UPGRADE_COST), 0);
    manager.Update();
    EXPECT_EQ(manager.GetCurrentUpgrade(), 0);
}

TEST_F(UpgradesTest, RestoredIndexNeitherRepeatsNorUndoes)
{
    Start(
        "<Upgrade resource_value=\"1\"><Perk type=\"Speed\" value=\"1\"/></Upgrade>"
        "<Upgrade resource_value=\"2\"><Perk type=\"Speed\" value=\"1\"/></Upgrade>");
    Collect(10.0f);
    // Setting the index applies no gains, so the first upgrade counts as already granted. Update
    // then adds the second one only: 15 + 1 = 16, not 17.
    manager.SetCurrentUpgrade(1);
    manager.SetCheckpointUpgrade(1);
    manager.Update();
    EXPECT_FLOAT_EQ(player->currentAcceleration, 16.0f);
    EXPECT_EQ(manager.GetCurrentUpgrade(), 2);
    // The checkpoint's index is separate and doesn't move when Update grants an upgrade.
    EXPECT_EQ(manager.GetCheckpointUpgrade(), 1);
}

}  // namespace

// "PlayerData.xml": the player's save record written and read back.
#include "level/PlayerDataFile.h"

#include <gtest/gtest.h>

#include "level/LevelTestSupport.h"
#include "objects/PlayerSaveData.h"

namespace {

TEST(PlayerDataFile, WritesAndReadsTheRecord)
{
    ScratchFolder folder("player_data_test");
    const std::string path = folder.Prefix() + "PlayerData.xml";
    PlayerSaveData record;
    // More digits than the file keeps: six significant ones are written, so this comes back as
    // 123.457, while 1000000 becomes 1e+06 and loses nothing.
    record.maxHealth = 123.456789f;
    record.resources = 0.5f;
    record.maxShield = 1000000.0f;
    record.currentShield = 0.0f;
    record.primaryIndex = 1;
    record.secondaryIndex = 0;
    record.weaponIds.Add(77);
    record.weaponIds.Add(5);
    ASSERT_TRUE(PlayerDataFile::Write(path, record));
    const std::string text = folder.Read("PlayerData.xml");
    EXPECT_NE(
        text.find(
            R"(<Data max_health="123.457" resources="0.5" max_shield="1e+06" current_shield="0" primary_weapon="1" secondary_weapon="0"/>)"),
        std::string::npos)
        << text;
    // The order of the weapons has to survive, because the two indices point into the list:
    // primary 1 is weapon 5 and secondary 0 is weapon 77.
    EXPECT_LT(text.find(R"(<Weapon id="77"/>)"), text.find(R"(<Weapon id="5"/>)"));

    PlayerSaveData back;
    ASSERT_TRUE(PlayerDataFile::Read(path, back));
    EXPECT_EQ(back.maxHealth, 123.457f) << "six significant digits";
    EXPECT_EQ(back.resources, 0.5f);
    EXPECT_EQ(back.maxShield, 1000000.0f);
    EXPECT_EQ(back.currentShield, 0.0f);
    EXPECT_EQ(back.primaryIndex, 1);
    EXPECT_EQ(back.secondaryIndex, 0);
    ASSERT_EQ(back.weaponIds.count, 2);
    EXPECT_EQ(back.weaponIds[0], 77);
    EXPECT_EQ(back.weaponIds[1], 5);
}

TEST(PlayerDataFile, AnUnsetRecordWithoutWeaponsStaysUnset)
{
    ScratchFolder folder("player_data_test");
    const std::string path = folder.Prefix() + "PlayerData.xml";
    ASSERT_TRUE(PlayerDataFile::Write(path, PlayerSaveData()));
    // The list element is written even with no weapon in it.
    EXPECT_NE(folder.Read("PlayerData.xml").find("<Weapons/>"), std::string::npos);

    PlayerSaveData back;
    // Filled beforehand to show that Read replaces what the record holds: the weapon is gone
    // rather than added to, and the health is back at -1, the unset value.
    back.weaponIds.Add(3);
    back.maxHealth = 50.0f;
    ASSERT_TRUE(PlayerDataFile::Read(path, back));
    EXPECT_EQ(back.maxHealth, -1.0f);
    EXPECT_EQ(back.weaponIds.count, 0) << "the player then takes its default weapons";
    // This and the secondary index of 1 are the defaults of a new record, carried through the
    // file.
    EXPECT_EQ(back.maxShield, 100.0f);
    EXPECT_EQ(back.secondaryIndex, 1);

    // A file that cannot be read leaves the record alone.
    back.maxHealth = 9.0f;
    EXPECT_FALSE(PlayerDataFile::Read(folder.Prefix() + "missing.xml", back));
    EXPECT_EQ(back.maxHealth, 9.0f);
}

}  // namespace

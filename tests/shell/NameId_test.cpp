// Name ids: the exact values of both hashes, including their wrap-around and reduction
// paths, and what the registry remembers.
#include "shell/NameId.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/NameRegistry.h"

TEST(NameToId, GivesTheFixedIds)
{
    struct Case {
        std::string name;
        int id;
    };
    const Case cases[] = {
        {"a", 9700},
        {"abc", 97989900},
        {std::string(1, '\xE9'), 2300},  // a signed byte, -23
        {"Player", 839472920},           // the multiplications wrap
        {"jQId", 209180544},             // one pass through the reduction loop
        {"Loading", 881817030},          // the first length of the long hash
        {"ZbemofUiop", 215830},          // reaches the eleven-addition limit
    };
    for (const Case& c : cases) EXPECT_EQ(NameToId(c.name), c.id) << c.name;
}

TEST(NameToId, TheGamesOwnNamesKeepTheirIds)
{
    // The ids the game's data names had before the short hash's reduction was bounded; they
    // decide which sound, model or event a file reaches, so none may move.
    struct Case {
        const char* name;
        int id;
    };
    const Case shortNames[] = {
        {"Action", 943683368},  {"Battle", 1702108980}, {"Beam", 1887953692},   {"Bomber", 749880488},
        {"Boost", 1197263424},  {"Brake", 1483181924},  {"Charge", 353202276},  {"Crate", 1401629964},
        {"DEATH", 228920160},   {"Damage", 471700956},  {"Dodge", 288694556},   {"ENTER", 209999632},
        {"Flank", 2066460436},  {"Flare", 2066421036},  {"Fly to", 1834487708}, {"Health", 1070171104},
        {"Hit", 73061600},      {"Kill", 983843792},    {"LEAVE", 1833279084},  {"Normal", 377546112},
        {"Patrol", 106754720},  {"PickUp", 1090083792}, {"Pilot", 1139697344},  {"Planet", 828473120},
        {"Raider", 1832862680}, {"Roll", 277843792},    {"STATE", 947224180},   {"Shake", 1315509916},
        {"Shield", 1907892720}, {"Space", 515589916},   {"Spawn", 515389016},   {"Speed", 511570016},
        {"Time", 83834492},     {"Timer", 206496792},   {"Trail", 1094536192},  {"Turn", 71783592},
        {"Wave", 208255508},    {"blue", 1319245508},   {"dual", 1528046208},   {"false", 982990940},
        {"green", 211993552},   {"homing", 1681540700}, {"normal", 211609888},  {"red", 115020000},
        {"single", 1797149708}, {"true", 1169721788},
    };
    const Case longNames[] = {
        {"Activate", 972144982},
        {"ActivateSpawnPoint", 209739760},
        {"Ambush!", 770095730},
        {"Commander", 2001411},
        {"Contacts!", 2017908},
        {"DeathTrail", 1699666116},
        {"DirectionalLight", 1048973808},
        {"EnemyMissile", 55545370},
        {"EnemyMissileLauncher", 1934141912},
        {"ExplosionFlash", 20661550},
        {"HitSparks", 2144050070},
        {"InactivateSolarFlare", 1940542178},
        {"L1_Beacon1", 1066941046},
        {"L1_Beacon2", 1066941036},
        {"L2_Northwave0", 498953140},
        {"L3_BombersDown", 2063219},
        {"L3_CommanderArrives", 9649330},
        {"PlayerOrbitalStrike", 90324154},
        {"ProjectileTrail", 20259200},
        {"ShieldPlayerFromSolarFlare", 134243042},
        {"ShootPrimary", 1783700454},
        {"Starwake", 979764118},
        {"UnshieldPlayerFromSolarFlare", 2013240606},
        {"Assets\\Entities\\Enemies\\EnemyDirectory.xml", 20774990},
        {"Assets\\Graphics\\Models\\Ships\\Enemies\\Interceptor\\interceptor.dae", 2124866},
    };
    for (const Case& c : shortNames) EXPECT_EQ(NameToId(c.name), c.id) << c.name;
    for (const Case& c : longNames) EXPECT_EQ(NameToId(c.name), c.id) << c.name;
}

TEST(NameToId, ShortNamesWhoseReductionKeepsWrappingReturn)
{
    // For these the short hash's additions wrap past the 32-bit range again and again and
    // never reach a multiple of 10; a data file naming one must still load.
    const std::string names[] = {"k%)R", "IlQUU", "aFhib", "tgN:Q"};
    for (const std::string& name : names) {
        const int id = NameToId(name);
        EXPECT_GE(id, 0) << name;
        EXPECT_EQ(NameToId(name), id) << name;
        EXPECT_EQ(NameRegistry::Get().NameOf(id), name);
    }
}

TEST(NameToId, BytesAtTheEndsOfTheSignedRangeAndLongRunsOfOneLetter)
{
    struct Case {
        std::string name;
        int id;
    };
    const Case cases[] = {
        {"\x80", 12800},  // the most negative byte
        {"\xFF\xFF\xFF\xFF\xFF\xFF", 783695540},
        {"\x7F\x7F\x7F\x7F\x7F\x7F", 745085772},
        {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80", 588047104},
        {"zzzzzz", 1121575368},
        {"zzzzzzzzzzzzzzzzzzzzzzzzzzzz", 20959870},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameToId(c.name), c.id) << c.name;
        EXPECT_EQ(NameRegistry::Get().NameOf(c.id), c.name);
    }
}

TEST(NameToId, EmptyNameIsMinusOneAndRecordsNothing)
{
    EXPECT_EQ(NameToId(""), -1);
    EXPECT_FALSE(NameRegistry::Get().Contains(-1));
}

TEST(NameRegistry, MapsIdsBackToTheirNames)
{
    const int id = NameToId("ShootPrimary");
    EXPECT_EQ(NameRegistry::Get()[id], "ShootPrimary");
}

TEST(NameRegistry, PathsAreHashedAndKeptAsWritten)
{
    // Data names paths with backslashes; the id and the registered name are of those exact
    // bytes, and other spellings of the same file are other names.
    const std::string written = "Assets\\Graphics\\Shaders\\Skybox.fx";
    const int id = NameToId(written);
    EXPECT_EQ(NameRegistry::Get()[id], written);
    EXPECT_NE(NameToId("Assets/Graphics/Shaders/Skybox.fx"), id);
    EXPECT_NE(NameToId("assets\\graphics\\shaders\\skybox.fx"), id);
    EXPECT_EQ(NameRegistry::Get()[id], written);
}

TEST(NameRegistry, UnknownIdGivesAnEmptyName)
{
    // 1 is not the id of any name: both hashes make multiples of 10 before reducing.
    EXPECT_EQ(NameRegistry::Get().NameOf(1), "");
    EXPECT_FALSE(NameRegistry::Get().Contains(1)) << "asking for the name records nothing";
    EXPECT_EQ(NameRegistry::Get()[1], "");
}

TEST(NameRegistry, TwoNamesWithOneIdKeepTheLatest)
{
    // The float reduction step rounds these two names to one id.
    const int id = NameToId("jQId");
    ASSERT_EQ(NameToId("jQIc"), id);
    EXPECT_EQ(NameRegistry::Get()[id], "jQIc");
    NameToId("jQId");
    EXPECT_EQ(NameRegistry::Get()[id], "jQId");
}

TEST(NameId, ConstructsFromNamesAndIds)
{
    EXPECT_EQ(NameId().GetId(), -1);
    EXPECT_EQ(NameId(std::string("a")).GetId(), 9700);
    EXPECT_EQ(NameId(42).GetId(), 42);
    NameId id;
    id = std::string("abc");
    EXPECT_EQ(id.GetId(), 97989900);
    id.SetId(7);
    EXPECT_EQ(id.GetId(), 7);
}

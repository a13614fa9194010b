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

TEST(NameToId, EveryNameGivesANonNegativeIdThatDependsOnTheNameAlone)
{
    const std::string names[] = {"Assets\\Graphics\\Shaders\\Skybox.fx", "\xFF\xFF\xFF\xFF\xFF\xFF",
                                 "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80", "zzzzzz",
                                 "zzzzzzzzzzzzzzzzzzzzzzzzzzzz"};
    for (const std::string& name : names) {
        const int id = NameToId(name);
        EXPECT_GE(id, 0) << name;
        EXPECT_EQ(NameToId(name), id) << name;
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

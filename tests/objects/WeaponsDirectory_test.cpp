// The weapons directory and the weapon files: the attributes and their defaults, the
// firing types, the class each type makes, replaced types, unknown ids, malformed files
// left out with a report, and the game's own weapon files.
#include "objects/WeaponsDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "WeaponTestSupport.h"
#include "objects/BurstWeapon.h"
#include "objects/OrbitalWeapon.h"
#include "shell/XMLReader.h"

namespace {

// A scratch folder of weapon files and a directory naming them.
class WeaponFiles {
public:
    // The process id keeps parallel test runs apart, and the counter separates several folders
    // within one run, as when a test holds two of these at once.
    WeaponFiles()
        : dir(std::filesystem::temp_directory_path() /
              ("weapons_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++)))
    {
        std::filesystem::create_directories(dir);
    }
    // Only the files go. Types already loaded stay in the process-wide weapon map, which is why
    // the tests use type names of their own and compare map sizes before and after.
    ~WeaponFiles() { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned and read.
        std::ofstream(path) << text;
        return path.string();
    }
    // A weapon file whose Data element has the given attributes.
    std::string WriteWeapon(const std::string& name, const std::string& attributes)
    {
        // The attributes are pasted in without escaping, so the caller supplies the quotes and
        // must avoid characters that XML reserves.
        return Write(name, "<Weapon><Data " + attributes + "/></Weapon>");
    }
    std::string WriteDirectory(const std::vector<std::string>& files)
    {
        std::string text = "<Weapons>";
        // Paths are written in the order given, which lets a test place a bad file ahead of a good
        // one.
        for (const std::string& f : files) text += "<Weapon path=\"" + f + "\"/>";
        return Write("WeaponsDirectory.xml", text + "</Weapons>");
    }

    // Open to the tests so that they can name files in the folder that were never written.
    std::filesystem::path dir;
    static inline int counter = 0;
};

// The required attributes of a type with the given name.
std::string Required(const std::string& name, const std::string& firing = "single")
{
    // Returns bare attributes with no closing tag, so a caller can append optional ones after a
    // space. Repeating one of these names would make the XML malformed.
    return "name=\"" + name +
           "\" projectile_type=\"PlayerLaser\" fire_rate=\"0.25\" projectiles_fired=\"2\" spread=\"4\" "
           "firing_type=\"" +
           firing + "\"";
}

TEST(WeaponsDirectoryTest, RequiredAttributesAndTheDefaultsOfTheOptionalOnes)
{
    WeaponFiles files;
    ASSERT_TRUE(
        LoadWeaponsDirectory(files.WriteDirectory({files.WriteWeapon("a.xml", Required("DefaultsGun"))})));
    const WeaponData* r = FindWeaponData(NameToId("DefaultsGun"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nameId, NameToId("DefaultsGun"));
    EXPECT_EQ(r->projectileTypeId, NameToId("PlayerLaser"));
    EXPECT_FLOAT_EQ(r->fireRate, 0.25f);
    EXPECT_EQ(r->projectilesFired, 2);
    EXPECT_FLOAT_EQ(r->spread, 4.0f);
    // No attribute sets this flag; it follows from the spread of 4.
    EXPECT_TRUE(r->hasSpread);
    EXPECT_EQ(r->firingType, 0);
    // -1 stands for no sound, so such a weapon gets no fire sound instance.
    EXPECT_EQ(r->soundId, -1);
    EXPECT_FALSE(r->homing);
    EXPECT_FLOAT_EQ(r->lockTimer, 1.0f);
    EXPECT_FALSE(r->burst);
    EXPECT_FLOAT_EQ(r->burstTimer, 0.3f);
    EXPECT_FLOAT_EQ(r->burstCount, 1.0f);
    EXPECT_EQ(r->iconSprite, "Assets\\Graphics\\Sprites\\GUI\\prim_weapon_symbol_1.dds");
    EXPECT_EQ(r->weaponType, 0);
    EXPECT_FALSE(r->orbital);
}

TEST(WeaponsDirectoryTest, EveryOptionalAttributeIsTakenWhenPresent)
{
    WeaponFiles files;
    // The flags are given as "true", "1" and "false" on purpose, to cover the spellings a flag
    // accepts.
    const std::string file = files.WriteWeapon(
        "a.xml",
        Required("FullGun", "dual") +
            " sound=\"LaserShot\" homing=\"true\" lockTimer=\"0.5\" burst=\"1\" burstTimer=\"0.1\" "
            "burstCount=\"2.5\" iconSprite=\"Assets\\Graphics\\Sprites\\GUI\\sec_weapon_symbol_2.dds\" "
            "weaponType=\"1\" orbital=\"false\"");
    ASSERT_TRUE(LoadWeaponsDirectory(files.WriteDirectory({file})));
    const WeaponData* r = FindWeaponData(NameToId("FullGun"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->firingType, 1);
    EXPECT_EQ(r->soundId, NameToId("LaserShot"));
    EXPECT_TRUE(r->homing);
    EXPECT_FLOAT_EQ(r->lockTimer, 0.5f);
    EXPECT_TRUE(r->burst);
    EXPECT_FLOAT_EQ(r->burstTimer, 0.1f);
    // The count is kept as a float, so 2.5 is not cut to 2 the way a fractional projectiles_fired
    // is.
    EXPECT_FLOAT_EQ(r->burstCount, 2.5f);
    EXPECT_EQ(r->iconSprite, "Assets\\Graphics\\Sprites\\GUI\\sec_weapon_symbol_2.dds");
    EXPECT_EQ(r->weaponType, 1);
    // False is also the default, so this shows that a written "false" is accepted, not that the
    // attribute changes anything.
    EXPECT_FALSE(r->orbital);
}

TEST(WeaponsDirectoryTest, OnlyExactlySingleIsTheSingleFiringType)
{
    const struct {
        const char* text;
        int type;
    } cases[] = {{"single", 0}, {"dual", 1}, {"Single", 1}, {"", 1}, {"single ", 1}, {"triple", 1}};
    // The comparison is exact, with no trimming and no folding of case. "Single" and "single "
    // both give 1, and so does an unknown word such as "triple", without being refused.
    for (const auto& c : cases) EXPECT_EQ(ParseFiringType(c.text), c.type) << '"' << c.text << '"';

    WeaponFiles files;
    ASSERT_TRUE(LoadWeaponsDirectory(
        files.WriteDirectory({files.WriteWeapon("a.xml", Required("CapitalGun", "Single"))})));
    // The same rule holds when the text comes through a weapon file: the capital letter makes the
    // type dual.
    EXPECT_EQ(FindWeaponData(NameToId("CapitalGun"))->firingType, 1);
}

TEST(WeaponsDirectoryTest, AFileWithoutDataIsReadFromItsRoot)
{
    WeaponFiles files;
    // The attributes sit on the root itself and there is no Data element, so the reader has to
    // fall back to the root.
    const std::string file = files.Write("root.xml", "<Weapon " + Required("RootGun") + "/>");
    ASSERT_TRUE(LoadWeaponsDirectory(files.WriteDirectory({file})));
    ASSERT_NE(FindWeaponData(NameToId("RootGun")), nullptr);
    EXPECT_FLOAT_EQ(FindWeaponData(NameToId("RootGun"))->fireRate, 0.25f);
}

TEST(WeaponsDirectoryTest, TheRecordChoosesTheWeaponsClassOrbitalOverBurst)
{
    // Has to exist before CreateWeapon runs, since a weapon takes its sound instance from the
    // overlay's library when it gets its record.
    WeaponSound sound;
    WeaponFiles files;
    ASSERT_TRUE(LoadWeaponsDirectory(files.WriteDirectory({
        files.WriteWeapon("plain.xml", Required("ClassPlain") + " sound=\"LaserShot\""),
        files.WriteWeapon("burst.xml", Required("ClassBurst") + " burst=\"true\""),
        files.WriteWeapon("orbital.xml", Required("ClassOrbital") + " orbital=\"true\""),
        files.WriteWeapon("both.xml", Required("ClassBoth") + " orbital=\"true\" burst=\"true\""),
    })));
    struct Case {
        const char* name;
        bool burst, orbital;
    } cases[] = {{"ClassPlain", false, false},
                 {"ClassBurst", true, false},
                 {"ClassOrbital", false, true},
                 {"ClassBoth", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon* weapon = CreateWeapon(NameToId(c.name));
        ASSERT_NE(weapon, nullptr);
        // The casts reveal the class that was built. ClassBoth sets both flags and must come out
        // orbital and not burst, so the orbital flag is decided first.
        EXPECT_EQ(dynamic_cast<BurstWeapon*>(weapon) != nullptr, c.burst);
        EXPECT_EQ(dynamic_cast<OrbitalWeapon*>(weapon) != nullptr, c.orbital);
        // Compares pointers: the weapon shares the map's record and does not hold a copy of it.
        EXPECT_EQ(weapon->GetData(), FindWeaponData(NameToId(c.name)));
        EXPECT_EQ(weapon->GetId(), NameToId(c.name));
        // Two is the projectiles_fired value that Required writes.
        EXPECT_EQ(weapon->GetLockTargets().capacity, 2);
        // The overlay was given sounds but no texture manager here, so this checks that the icon
        // object exists, not what it shows.
        EXPECT_NE(weapon->GetIcon(), nullptr);
        // Only ClassPlain names a sound; the other three keep -1 and stay silent.
        EXPECT_EQ(weapon->GetFireSound() != nullptr, std::string(c.name) == "ClassPlain");
        // The caller owns what CreateWeapon returns. Deleting it here, while the sound engine is
        // alive, lets the weapon hand its instance back.
        delete weapon;
    }
}

TEST(WeaponsDirectoryTest, AnUnknownIdMakesNoWeaponAndLeavesTheMapAlone)
{
    const size_t before = GetWeaponMap().size();
    EXPECT_EQ(CreateWeapon(NameToId("NoSuchWeaponType")), nullptr);
    EXPECT_EQ(CreateWeapon(-1), nullptr);
    // Catches a lookup that inserts: operator[] on a standard map would add an empty entry for
    // each unknown id.
    EXPECT_EQ(GetWeaponMap().size(), before);
}

TEST(WeaponsDirectoryTest, ALaterTypeOfTheSameNameReplacesTheEarlierOneAndOldWeaponsKeepTheirs)
{
    // Two folders, because both directories are written under the same file name and the second
    // would overwrite the first.
    WeaponFiles first, second;
    ASSERT_TRUE(
        LoadWeaponsDirectory(first.WriteDirectory({first.WriteWeapon("a.xml", Required("TwiceGun"))})));
    // Created before the second load, so it holds the first record.
    Weapon* old = CreateWeapon(NameToId("TwiceGun"));
    ASSERT_NE(old, nullptr);
    const std::string faster =
        "name=\"TwiceGun\" projectile_type=\"EnemyLaser\" fire_rate=\"0.1\" projectiles_fired=\"1\" "
        "spread=\"0\" "
        "firing_type=\"dual\"";
    ASSERT_TRUE(LoadWeaponsDirectory(second.WriteDirectory({second.WriteWeapon("b.xml", faster)})));
    EXPECT_FLOAT_EQ(FindWeaponData(NameToId("TwiceGun"))->fireRate, 0.1f);
    // The earlier record has to stay alive and unchanged after it is replaced. Freeing it would
    // leave this pointer dangling, and overwriting it in place would show 0.1 here.
    EXPECT_FLOAT_EQ(old->GetData()->fireRate, 0.25f);
    delete old;
}

// Files outside the format are left out, each with a report naming the file; bad optional
// values are reported and keep their defaults.
TEST(WeaponsDirectoryTest, MalformedWeaponFiles)
{
    // Everything required except the name, so a case can leave the name out, empty it, or add odd
    // optional values to an otherwise complete file.
    const std::string rest =
        " projectile_type=\"PlayerLaser\" fire_rate=\"0.2\" projectiles_fired=\"1\" spread=\"0\" "
        "firing_type=\"single\"";
    // The cases sit close to the limits: 2049 shots is one above the 2048 allowed and drops the
    // file, while "1.5" is read as 1 and kept without a word. A spread of 1.5 is kept but
    // reported, since half of it truncates to 0 and no shot would turn.
    struct Case {
        const char* what;
        std::string text;  // the whole file
        bool kept;
        const char* reported;  // a part of the report, or empty for none
    } cases[] = {
        {"no name", "<W><Data" + rest + "/></W>", false, "\"name\" is missing"},
        {"empty name", "<W><Data name=\"\"" + rest + "/></W>", false, "\"name\" is missing or empty"},
        {"no projectile type",
         "<W><Data name=\"BadA\" fire_rate=\"1\" projectiles_fired=\"1\" spread=\"0\" "
         "firing_type=\"single\"/></W>",
         false, "\"projectile_type\""},
        {"no fire rate",
         "<W><Data name=\"BadB\" projectile_type=\"P\" projectiles_fired=\"1\" spread=\"0\" "
         "firing_type=\"single\"/></W>",
         false, "\"fire_rate\" is missing"},
        {"fire rate not a number",
         "<W><Data name=\"BadC\" projectile_type=\"P\" fire_rate=\"fast\" projectiles_fired=\"1\" "
         "spread=\"0\" "
         "firing_type=\"single\"/></W>",
         false, "\"fire_rate\" does not hold"},
        {"no shot count",
         "<W><Data name=\"BadD\" projectile_type=\"P\" fire_rate=\"1\" spread=\"0\" "
         "firing_type=\"single\"/></W>",
         false, "\"projectiles_fired\" is missing"},
        // "%d" reads the whole part of "1.5", as every integer of the data is read.
        {"fractional shot count",
         "<W><Data name=\"BadE\" projectile_type=\"P\" fire_rate=\"1\" projectiles_fired=\"1.5\" "
         "spread=\"0\" "
         "firing_type=\"single\"/></W>",
         true, ""},
        {"negative shot count",
         "<W><Data name=\"BadF\" projectile_type=\"P\" fire_rate=\"1\" projectiles_fired=\"-2\" spread=\"0\" "
         "firing_type=\"single\"/></W>",
         false, "below 0"},
        {"more shots than the pool holds",
         "<W><Data name=\"BadM\" projectile_type=\"P\" fire_rate=\"1\" projectiles_fired=\"2049\" "
         "spread=\"0\" "
         "firing_type=\"single\"/></W>",
         false, "above 2048"},
        {"no spread",
         "<W><Data name=\"BadG\" projectile_type=\"P\" fire_rate=\"1\" projectiles_fired=\"1\" "
         "firing_type=\"single\"/></W>",
         false, "\"spread\" is missing"},
        {"no firing type",
         "<W><Data name=\"BadH\" projectile_type=\"P\" fire_rate=\"1\" projectiles_fired=\"1\" "
         "spread=\"0\"/></W>",
         false, "\"firing_type\" is missing"},
        {"not XML", "<W><Data name=\"BadI\"", false, "cannot be read"},
        {"empty file", "", false, "cannot be read"},
        {"bad optional flag", "<W><Data name=\"OddJ\"" + rest + " homing=\"maybe\" burstCount=\"x\"/></W>",
         true, "\"homing\" does not hold"},
        {"spread too narrow",
         "<W><Data name=\"OddK\" projectile_type=\"P\" fire_rate=\"1\" projectiles_fired=\"1\" "
         "spread=\"1.5\" firing_type=\"single\"/></W>",
         true, "below 2"},
        {"sound empty", "<W><Data name=\"OddL\"" + rest + " sound=\"\"/></W>", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponFiles files;
        const std::string file = files.Write("w.xml", c.text);
        // Captures around this one call, so the report holds only what reading this file wrote.
        testing::internal::CaptureStderr();
        WeaponData* record = ReadWeaponFile(file);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(record != nullptr, c.kept);
        // An empty string is a demand for silence, not a case left unchecked: the else branch
        // fails on any output at all.
        if (*c.reported) {
            EXPECT_NE(report.find(c.reported), std::string::npos) << report;
            EXPECT_NE(report.find(file), std::string::npos) << report;
        } else {
            EXPECT_EQ(report, "");
        }
        if (record) {
            // These hold for each kept record: "maybe" leaves homing false, "x" leaves the burst
            // count at 1, and an empty sound name gives -1, the same as no sound attribute.
            EXPECT_FALSE(record->homing);
            EXPECT_FLOAT_EQ(record->burstCount, 1.0f);
            EXPECT_EQ(record->soundId, -1);
        }
        // ReadWeaponFile hands the record to its caller. For a refused file this deletes a null
        // pointer, which does nothing.
        delete record;
    }
}

TEST(WeaponsDirectoryTest, AMalformedFileIsLeftOutAndTheOthersStillLoad)
{
    WeaponFiles files;
    testing::internal::CaptureStderr();
    // The two bad entries come first, so a loader that stopped at the first failure would never
    // reach the good one. One has a name but none of the other required attributes, and the other
    // was never written to disk.
    const bool loaded = LoadWeaponsDirectory(files.WriteDirectory({
        files.WriteWeapon("bad.xml", "name=\"HalfGun\""),
        (files.dir / "missing.xml").string(),
        files.WriteWeapon("good.xml", Required("AfterBadGun")),
    }));
    const std::string report = testing::internal::GetCapturedStderr();
    // One usable file out of three is enough for success, so a true result does not mean that
    // every file was loaded.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(FindWeaponData(NameToId("HalfGun")), nullptr);
    EXPECT_NE(FindWeaponData(NameToId("AfterBadGun")), nullptr);
    EXPECT_NE(report.find("missing.xml cannot be read"), std::string::npos) << report;
}

TEST(WeaponsDirectoryTest, AMissingOrEmptyDirectoryIsReportedAndLoadsNothing)
{
    WeaponFiles files;
    // Other tests have already filled the map, so only a change in its size says anything.
    const size_t before = GetWeaponMap().size();
    struct Case {
        const char* what;
        std::string path;
        const char* reported;
    } cases[] = {
        {"missing", (files.dir / "none.xml").string(), "cannot be read"},
        {"no Weapon element", files.Write("empty.xml", "<Weapons><Other path=\"x\"/></Weapons>"),
         "names no weapon file"},
        {"a Weapon without path", files.Write("nopath.xml", "<Weapons><Weapon/></Weapons>"),
         "has no \"path\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        LoadWeaponsDirectory(c.path);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(c.reported), std::string::npos) << report;
    }
    // Captured only to keep the expected reports out of the test output; the text was checked in
    // the loop above.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadWeaponsDirectory(cases[0].path));
    EXPECT_FALSE(LoadWeaponsDirectory(cases[1].path));
    testing::internal::GetCapturedStderr();
    // Covers all five loads, the three in the loop and the two repeated for their result.
    EXPECT_EQ(GetWeaponMap().size(), before);
}

}  // namespace

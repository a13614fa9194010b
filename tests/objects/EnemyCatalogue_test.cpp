// Reading enemy types and the enemies' effect list: defaults, the flank-radius draw, the
// attack behaviour spellings, repeated names, the Shield child, a table of malformed files,
// creating enemies from their types, and the game's own enemy data.
#include "objects/EnemyCatalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "EnemyTestSupport.h"
#include "objects/ShipStat.h"
#include "platform/Random.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleEmitterDescription.h"
#include "shell/NameRegistry.h"

namespace {

namespace fs = std::filesystem;

// Every required attribute of an Enemy element, for building the cases.
const std::string kRequired =
    R"(speed="20" health="50" radius="5" mass="8" roamTimer="3" rotationSpeed="60" weaponRotationSpeed="80" )"
    R"(aggroRange="300" model="Ships\Test.dae" fleeTimer="2" evasionTimer="4")";

// Each test gets its own directory, services and catalogue, so no types, effects or library
// entries carry over between tests. LoadTypes does not clear the catalogue: types read earlier in
// the same test stay until one of the same name replaces them.
class EnemyCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's
        // directory. Within one process the tests run in turn, and TearDown removes the directory
        // after each.
        dir = fs::temp_directory_path() / ("enemy_catalogue_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Creating types and enemies draws random numbers, so a fixed start makes each run repeat
        // the same draws.
        Random::Seed(2024);
        services.particles = &particles;
        services.sound = &sounds.engine;
        services.arsenal = &arsenal;
        // The service pointers are filled in first, because the constructor is handed the services
        // here.
        catalogue = std::make_unique<EnemyCatalogue>(services);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone opens the returned path. An existing file of the name is
        // overwritten.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // A type file of the given Enemy elements.
    void LoadTypes(const std::string& elements)
    {
        catalogue->LoadEnemyFile(Write("types.xml", "<Enemies>" + elements + "</Enemies>"));
    }
    // Gives null for a name the catalogue does not hold, which the malformed cases rely on. A test
    // that loads again asks again instead of keeping the old pointer.
    const EnemyType* Type(const std::string& name) { return catalogue->FindType(NameToId(name)); }
    // An emitter library entry of the name.
    ParticleEmitterDescription* Library(const std::string& name)
    {
        // A test also calls this for its effect alone: naming an emitter here before Load is what
        // lets the directory's entries find it.
        return particles.GetDescription(NameToId(name));
    }

    fs::path dir;
    ParticleManager particles;
    SoundRig sounds;
    FakeArsenal arsenal;
    EnemyServices services;
    // Declared last, so it is destroyed first, while the particles, sounds and arsenal it was
    // given still exist.
    std::unique_ptr<EnemyCatalogue> catalogue;
};

TEST_F(EnemyCatalogueTest, ATypeWithOnlyTheRequiredValuesTakesTheDefaults)
{
    LoadTypes(R"(<Enemy name="Scout" )" + kRequired + "/>");
    const EnemyType* t = Type("Scout");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->speed, 20.0f);
    EXPECT_EQ(t->health, 50.0f);
    // The raw string in kRequired holds one backslash, and the doubled one here is the same single
    // character, so both give the same id.
    EXPECT_EQ(t->model, NameToId("Ships\\Test.dae"));
    EXPECT_EQ(t->angleOfAttack, 0.0f);
    EXPECT_EQ(t->weaponID, "PewGun");
    EXPECT_EQ(t->secondaryWeaponID, "");
    EXPECT_EQ(t->fireRange, 300.0f);    // the aggro range
    EXPECT_EQ(t->flankRadius, 300.0f);  // the fire range
    EXPECT_EQ(t->minFlankTimer, 5.0f);
    EXPECT_EQ(t->maxFlankTimer, 5.0f);
    EXPECT_EQ(t->closestDistance, 40.0f);
    // The attack behaviour is 1 for a flanker and 0 for a charger; flanking is the default.
    EXPECT_EQ(t->attackBehaviour, 1);
    EXPECT_EQ(t->fleeTimer, 2.0f);
    EXPECT_EQ(t->evasionTimer, 4.0f);
    // A maximum of -1 means the type has no shield, just as -1 for dropPickUp below means no drop.
    EXPECT_EQ(t->shieldMax, -1.0f);
    EXPECT_TRUE(t->sounds.empty());
    EXPECT_EQ(t->dropPickUp, -1);
}

TEST_F(EnemyCatalogueTest, EveryOptionalValueIsRead)
{
    LoadTypes(R"(<Enemy name="Full" )" + kRequired +
              R"( angleOfAttack="0.2" weaponID="Laser" secondaryWeaponID="Rocket" fireRange="150" )"
              R"(minFlankTimer="2" maxFlankTimer="6" closestDistance="25" attackBehaviour="charge" )"
              R"(hitSound="Clang" firstExplosionSound="Bang" lastExplosionSound="Boom" spawnSound="Chime" )"
              R"(movementSound="Hum" dropPickUp="Battery"/>)");
    const EnemyType* t = Type("Full");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->angleOfAttack, 0.2f);
    EXPECT_EQ(t->weaponID, "Laser");
    EXPECT_EQ(t->secondaryWeaponID, "Rocket");
    EXPECT_EQ(t->fireRange, 150.0f);
    // The aggro range is still 300 here, so 150 shows that a missing flank radius falls back on
    // the fire range and not on the aggro range.
    EXPECT_EQ(t->flankRadius, 150.0f);
    EXPECT_EQ(t->minFlankTimer, 2.0f);
    EXPECT_EQ(t->maxFlankTimer, 6.0f);
    EXPECT_EQ(t->closestDistance, 25.0f);
    EXPECT_EQ(t->attackBehaviour, 0);
    // The keys are the sound slots, which do not follow the order of the attributes: the spawn
    // sound is written before the movement sound but lands in slot 5, after slot 4. Slot 3 stays
    // absent from the map, so comparing the whole map also catches a stray entry.
    EXPECT_EQ(t->sounds, (std::map<int, int>{{0, NameToId("Clang")},
                                             {1, NameToId("Bang")},
                                             {2, NameToId("Boom")},
                                             {4, NameToId("Hum")},
                                             {5, NameToId("Chime")}}));
    EXPECT_EQ(t->dropPickUp, NameToId("Battery"));
}

TEST_F(EnemyCatalogueTest, TheFlankRadiusIsDrawnOncePerTypeFromMinToMinPlusMaxMinusOne)
{
    // The same seed is set before the load and again before the expected value, so both take the
    // same first number from the generator.
    Random::Seed(8);
    LoadTypes(R"(<Enemy name="Flanker" )" + kRequired + R"( minFlankRadius="10" maxFlankRadius="5"/>)");
    Random::Seed(8);
    // maxFlankRadius is the number of whole steps above the minimum, not an upper bound. With 10
    // and 5, a drawn 7 gives 7 % 5 = 2 and a radius of 12; the results run from 10 to 14.
    EXPECT_EQ(Type("Flanker")->flankRadius, static_cast<float>(10 + Random::Next() % 5));
    // Each round reloads the same name, so Type finds the newest draw. Forty seeds make a value
    // outside either end likely to show.
    for (int seed = 0; seed < 40; ++seed) {
        Random::Seed(seed);
        LoadTypes(R"(<Enemy name="Flanker" )" + kRequired + R"( minFlankRadius="10" maxFlankRadius="5"/>)");
        EXPECT_GE(Type("Flanker")->flankRadius, 10.0f);
        EXPECT_LE(Type("Flanker")->flankRadius, 14.0f);
    }
}

TEST_F(EnemyCatalogueTest, OnlyTheTwoSpellingsOfChargeMakeACharger)
{
    // The comparison is exact for the two accepted spellings. Any other text here, even the empty
    // string or a longer word that starts the same way, gives the default flanker and does not
    // reject the type.
    const std::pair<const char*, int> cases[] = {{"Charge", 0}, {"charge", 0}, {"CHARGE", 1},
                                                 {"Flank", 1},  {"", 1},       {"charging", 1}};
    for (const auto& [text, behaviour] : cases) {
        SCOPED_TRACE(text);
        LoadTypes(R"(<Enemy name="B" )" + kRequired + R"( attackBehaviour=")" + text + R"("/>)");
        EXPECT_EQ(Type("B")->attackBehaviour, behaviour);
    }
}

TEST_F(EnemyCatalogueTest, ALaterTypeOfTheSameNameReplacesTheEarlierOne)
{
    LoadTypes(R"(<Enemy name="Twin" )" + kRequired + R"( closestDistance="1"/><Enemy name="Twin" )" +
              kRequired + R"( closestDistance="2"/>)");
    // One entry rather than two shows that the second element took the place of the first, and the
    // distance of 2 below shows which of them stayed.
    EXPECT_EQ(catalogue->GetTypes().size(), 1u);
    EXPECT_EQ(Type("Twin")->closestDistance, 2.0f);
}

TEST_F(EnemyCatalogueTest, AShieldChildHidesNeitherTheSoundsTheDropNorTheNextType)
{
    // XML attribute names are case-sensitive, so SpawnSound and spawnSound may stand on one
    // element. The second type follows a shield child, so it is found only if reading goes on
    // properly past that child.
    LoadTypes(R"(<Enemy name="Shielded" )" + kRequired +
              R"( hitSound="Clang" SpawnSound="Late" spawnSound="Early" dropPickUp="Cell">)"
              R"(<Shield max_value="30" increase_value_per_second="4"/></Enemy>)"
              R"(<Enemy name="HalfShield" )" +
              kRequired + R"(><Shield increase_value_per_second="4"/></Enemy>)");
    const EnemyType* t = Type("Shielded");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->shieldMax, 30.0f);
    EXPECT_EQ(t->shieldIncreasePerSecond, 4.0f);
    // The element gives no decrease rate, and a missing rate reads as 0.
    EXPECT_EQ(t->shieldDecreasePerSecond, 0.0f);
    EXPECT_EQ(t->sounds.at(0), NameToId("Clang"));
    EXPECT_EQ(t->sounds.at(5), NameToId("Late"));  // "SpawnSound" wins
    EXPECT_EQ(t->dropPickUp, NameToId("Cell"));
    ASSERT_NE(Type("HalfShield"), nullptr);
    EXPECT_EQ(Type("HalfShield")->shieldMax, -1.0f);  // no max_value: no shield
}

TEST_F(EnemyCatalogueTest, FleeAndEvasionTimersAreIndependent)
{
    std::string onlyFlee = kRequired;
    // The text evasionTimer="4" is 16 characters long, so exactly that attribute is swapped. If
    // kRequired stopped containing it, find would return npos and replace would throw.
    onlyFlee.replace(onlyFlee.find("evasionTimer=\"4\""), 16, "evasionTimer=\"9\"");
    LoadTypes(R"(<Enemy name="T" )" + onlyFlee + "/>");
    EXPECT_EQ(Type("T")->fleeTimer, 2.0f);
    EXPECT_EQ(Type("T")->evasionTimer, 9.0f);
}

// The required attribute of the case removed from the full set.
std::string Without(const std::string& attribute)
{
    // The search starts from the attribute's name with its opening quote; skipping the name and
    // two more characters reaches the value, and the next quote ends it. For speed="20" that
    // erases characters 0 to 9. The attribute must be in kRequired, and the search is
    // case-sensitive, so "speed" does not match inside rotationSpeed.
    std::string s = kRequired;
    const size_t at = s.find(attribute + "=\"");
    const size_t end = s.find('"', at + attribute.size() + 2);
    s.erase(at, end - at + 1);
    return s;
}

TEST_F(EnemyCatalogueTest, MalformedTypesAreReportedAndLeftOutOrRepaired)
{
    // Each case is an element named X and what should become of it. The limits are tested from
    // both sides: a mass must be above 0 while a radius may be 0. An aggro range of 1e9 passes and
    // 1.2e9 does not: roaming takes twice the range plus one as an int, and 2.4e9 no longer fits.
    // Likewise 2147483600 plus up to 99 would pass the largest int, 2147483647.
    struct Case {
        const char* what;
        std::string element;
        bool kept;
        float flankRadius;  // checked when kept and not negative
    } cases[] = {
        {"no name", "<Enemy " + kRequired + "/>", false, -1},
        {"no speed", R"(<Enemy name="X" )" + Without("speed") + "/>", false, -1},
        {"speed not a number", R"(<Enemy name="X" )" + Without("speed") + R"( speed="fast"/>)", false, -1},
        {"no model", R"(<Enemy name="X" )" + Without("model") + "/>", false, -1},
        {"no fleeTimer", R"(<Enemy name="X" )" + Without("fleeTimer") + "/>", false, -1},
        {"no evasionTimer", R"(<Enemy name="X" )" + Without("evasionTimer") + "/>", false, -1},
        {"no aggroRange", R"(<Enemy name="X" )" + Without("aggroRange") + "/>", false, -1},
        {"minFlankRadius without max", R"(<Enemy name="X" )" + kRequired + R"( minFlankRadius="10"/>)", false,
         -1},
        {"minFlankTimer without max", R"(<Enemy name="X" )" + kRequired + R"( minFlankTimer="3"/>)", false,
         -1},
        {"maxFlankRadius 0",
         R"(<Enemy name="X" )" + kRequired + R"( minFlankRadius="10" maxFlankRadius="0"/>)", true, 10},
        {"maxFlankRadius negative",
         R"(<Enemy name="X" )" + kRequired + R"( minFlankRadius="10" maxFlankRadius="-3"/>)", true, 10},
        {"minFlankRadius not a number: fire range",
         R"(<Enemy name="X" )" + kRequired + R"( minFlankRadius="near"/>)", true, 300},
        {"fireRange not a number: aggro range", R"(<Enemy name="X" )" + kRequired + R"( fireRange="far"/>)",
         true, 300},
        {"mass 0", R"(<Enemy name="X" )" + Without("mass") + R"( mass="0"/>)", false, -1},
        {"mass negative", R"(<Enemy name="X" )" + Without("mass") + R"( mass="-2"/>)", false, -1},
        {"mass tiny but above 0", R"(<Enemy name="X" )" + Without("mass") + R"( mass="0.001"/>)", true, 300},
        {"radius negative", R"(<Enemy name="X" )" + Without("radius") + R"( radius="-1"/>)", false, -1},
        {"radius 0", R"(<Enemy name="X" )" + Without("radius") + R"( radius="0"/>)", true, 300},
        {"aggroRange past the float range",
         R"(<Enemy name="X" )" + Without("aggroRange") + R"( aggroRange="1e39"/>)", false, -1},
        {"aggroRange huge", R"(<Enemy name="X" )" + Without("aggroRange") + R"( aggroRange="1e30"/>)", false,
         -1},
        {"aggroRange just past the widest",
         R"(<Enemy name="X" )" + Without("aggroRange") + R"( aggroRange="1.2e9"/>)", false, -1},
        {"aggroRange the widest",
         R"(<Enemy name="X" )" + Without("aggroRange") + R"( aggroRange="1e9" fireRange="300"/>)", true, 300},
        {"aggroRange not a number: inf",
         R"(<Enemy name="X" )" + Without("aggroRange") + R"( aggroRange="inf"/>)", false, -1},
        {"speed not a number: nan", R"(<Enemy name="X" )" + Without("speed") + R"( speed="nan"/>)", false,
         -1},
        {"health not a number: nan", R"(<Enemy name="X" )" + Without("health") + R"( health="nan"/>)", false,
         -1},
        {"flank radius past int",
         R"(<Enemy name="X" )" + kRequired + R"( minFlankRadius="2147483600" maxFlankRadius="100"/>)", false,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh catalogue for each case, since an X kept by an earlier case would otherwise
        // still be found after a rejected one.
        catalogue = std::make_unique<EnemyCatalogue>(services);
        testing::internal::CaptureStderr();
        // The good type comes after the bad one in the same file, so it is found only if the bad
        // element did not end the reading.
        LoadTypes(c.element + R"(<Enemy name="After" )" + kRequired + "/>");
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(Type("After"), nullptr);  // the next type is still read
        EXPECT_EQ(Type("X") != nullptr, c.kept);
        // A radius of 300 belongs both to valid elements, such as the one with mass 0.001, and to
        // values replaced by the default, so the report is not checked for those.
        if (!c.kept || c.flankRadius != 300) {
            EXPECT_FALSE(report.empty());
        }
        // The expectation above does not stop the test, so the pointer is tested again before it
        // is used.
        if (c.kept && Type("X")) {
            EXPECT_EQ(Type("X")->flankRadius, c.flankRadius);
        }
    }
    // A negative aggro range becomes 0.
    testing::internal::CaptureStderr();
    // A negative range is repaired, not rejected. The missing fire range takes its default from
    // the -5 before the aggro range is raised to 0, so the two end up different.
    LoadTypes(R"(<Enemy name="Blind" )" + Without("aggroRange") + R"( aggroRange="-5"/>)");
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(Type("Blind")->aggroRange, 0.0f);
    EXPECT_EQ(Type("Blind")->fireRange, -5.0f);  // the data's value, read before
}

TEST_F(EnemyCatalogueTest, TheDirectoryReadsTheTypeFilesFirstThenTheKnownEffects)
{
    // The two names enter the library before the load; NotInTheLibrary is left out on purpose.
    Library("Sparks");
    Library("Boom");
    const std::string a = Write("a.xml", R"(<E><Enemy name="A" )" + kRequired + "/></E>");
    const std::string b = Write("b.xml", R"(<E><Enemy name="B" )" + kRequired + "/></E>");
    testing::internal::CaptureStderr();
    // Good and bad entries are mixed so that each bad one has a good one after it. The lower-case
    // "hit", the unknown name and the entry without a name give no effect, and neither the Enemies
    // entry without a path nor the one with a missing file keeps b.xml from being read.
    catalogue->Load(Write("dir.xml", R"(<Directory>
        <ParticleEmitter type="Hit" name="Sparks"/>
        <Enemies path=")" + a + R"("/>
        <ParticleEmitter type="hit" name="Sparks"/>
        <ParticleEmitter type="LastExplosion" name="Boom"/>
        <ParticleEmitter type="Spawn" name="NotInTheLibrary"/>
        <ParticleEmitter type="Hit"/>
        <Enemies/>
        <Enemies path="missing.xml"/>
        <Enemies path=")" + b + R"("/>
        <ParticleEmitter type="Hit" name="Boom"/>
    </Directory>)"));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(Type("A"), nullptr);
    EXPECT_NE(Type("B"), nullptr);
    const auto& effects = catalogue->GetEffects();
    // Three of the six emitter entries survive, in file order. Hit appears twice because the list
    // keeps all the choices for a kind; one is picked when an enemy is created.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0], std::make_pair(0, Library("Sparks")));
    EXPECT_EQ(effects[1], std::make_pair(2, Library("Boom")));
    EXPECT_EQ(effects[2], std::make_pair(0, Library("Boom")));
    EXPECT_NE(report.find("NotInTheLibrary"), std::string::npos);
}

TEST_F(EnemyCatalogueTest, MissingOrBrokenFilesReadNothing)
{
    // One path that does not exist, one file that is not XML and one that is empty.
    const std::string cases[] = {(dir / "nowhere.xml").string(), Write("garbage.xml", "<<< not xml"),
                                 Write("empty.xml", "")};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        catalogue->Load(path);
        catalogue->LoadEnemyFile(path);
        EXPECT_TRUE(catalogue->GetTypes().empty());
        EXPECT_TRUE(catalogue->GetEffects().empty());
    }
    testing::internal::CaptureStderr();
    // Well-formed XML without the expected entry must be reported, not passed over in silence.
    catalogue->LoadFromRoot(Write("root.xml", "<Root><Other>x</Other></Root>"));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST_F(EnemyCatalogueTest, CreateEnemyCopiesTheTypeAndArmsShieldsAndVoicesIt)
{
    // The arsenal knows Laser alone, so the secondary name "Unknown" yields no weapon and slot 1
    // stays empty.
    arsenal.Know("Laser");
    sounds.Add("Clang");
    sounds.Add("Hum", true);
    LoadTypes(
        R"(<Enemy name="Full" )" + kRequired +
        R"( angleOfAttack="0.2" weaponID="Laser" secondaryWeaponID="Unknown" fireRange="150" )"
        R"(minFlankTimer="2" maxFlankTimer="6" attackBehaviour="Charge" hitSound="Clang" movementSound="Hum" )"
        R"(lastExplosionSound="NotInTheLibrary" dropPickUp="Cell"><Shield max_value="30" increase_value_per_second="4" decrease_value_per_second="2"/></Enemy>)");
    Random::Seed(5);
    std::unique_ptr<Enemy> e(catalogue->CreateEnemy(*Type("Full")));
    Random::Seed(5);
    // The flank time is the first draw: a fraction of the span 6 - 2 = 4 on top of the minimum 2,
    // so a fraction of 0.25 gives 3 s.
    const float flankTime = Random::Fraction() * 4.0f + 2.0f;
    // The angles run from minus pi to pi. They are drawn in separate statements because the order
    // of draws matters, and C++ does not fix the order in which the operands of one product are
    // evaluated.
    const float a = Random::Fraction() * 6.283185f - 3.1415925f;
    const float b = Random::Fraction() * 6.283185f - 3.1415925f;
    const float c = Random::Fraction() * 6.283185f - 3.1415925f;
    const Matrix33 r = Matrix33::CreateRotateAroundX(a) * Matrix33::CreateRotateAroundY(b) *
                       Matrix33::CreateRotateAroundZ(c);
    EXPECT_EQ(e->GetMaxHealth(), 50.0f);
    EXPECT_EQ(e->speed, 20.0f);
    EXPECT_EQ(e->currentSpeed, 20.0f);
    EXPECT_EQ(e->GetCollisionObject()->GetRadius(), 5.0f);
    EXPECT_EQ(e->GetCollisionObject()->GetType(), COLLISION_TYPE_ENEMY);
    // The two lists together cover the numbers 0 to 9, so a type wrongly added to the mask shows
    // up as well as one left out.
    for (int type : {0, 1, 5, 7}) EXPECT_TRUE(e->GetCollisionObject()->Accepts(type));
    for (int type : {2, 3, 4, 6, 8, 9}) EXPECT_FALSE(e->GetCollisionObject()->Accepts(type));
    EXPECT_EQ(e->GetMass(), 8.0f);
    // The elapsed time starts equal to the timer, so the first roam point is drawn without a wait.
    // evasionElapsed starts full below for the same reason.
    EXPECT_EQ(e->roamElapsed, 3.0f);
    EXPECT_EQ(e->roamTimer, 3.0f);
    EXPECT_EQ(e->aggroRange, 300.0f);
    EXPECT_EQ(e->fireRange, 150.0f);
    EXPECT_FLOAT_EQ(e->angleOfAttack, 0.2f);
    EXPECT_EQ(e->flankRadius, 150.0f);
    EXPECT_FLOAT_EQ(e->flankTime, flankTime);
    EXPECT_EQ(e->attackBehaviour, 0);
    EXPECT_EQ(e->evasionTime, 4.0f);
    EXPECT_EQ(e->evasionElapsed, 4.0f);
    EXPECT_EQ(e->fleeTime, 2.0f);
    EXPECT_EQ(e->dropId, NameToId("Cell"));
    ASSERT_NE(e->GetWeapon(0), nullptr);
    EXPECT_EQ(FakeArsenal::Of(e->GetWeapon(0)).id, NameToId("Laser"));
    EXPECT_EQ(FakeArsenal::Of(e->GetWeapon(0)).shotCollisionType, COLLISION_TYPE_ENEMY_SHOT);
    EXPECT_EQ(e->GetWeapon(1), nullptr);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_FLOAT_EQ(e->GetWeaponMatrix()(row, col), r(row, col));
    ASSERT_NE(e->GetShield(), nullptr);
    EXPECT_EQ(e->GetShield()->max, 30.0f);
    EXPECT_EQ(e->GetShield()->current, 30.0f);
    EXPECT_EQ(e->GetShield()->increasePerSecond, 4.0f);
    EXPECT_EQ(e->GetShield()->decreasePerSecond, 2.0f);
    // The recharge delay has no attribute in the element above; it is 1 s by default.
    EXPECT_EQ(e->GetShield()->rechargeDelay, 1.0f);
    EXPECT_NE(e->GetSound(Enemy::kSoundHit), nullptr);
    EXPECT_NE(e->GetSound(Enemy::kSoundMovement), nullptr);
    EXPECT_EQ(e->GetSoundCount(), 2);  // the library has no third sound
    // The spawn record replaces the body's orientation; the weapon matrix keeps its own.
    EntityData record;
    record.kind = ENTITY_KIND_ENEMY;
    e->InitFromSpawnRecord(record);
    EXPECT_EQ(e->GetHealth(), 50.0f);
    EXPECT_EQ(e->GetMatrix()(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(e->GetWeaponMatrix()(0, 0), r(0, 0));
    // Release hands back what the enemy holds while the sound engine and the arsenal still exist.
    // The object itself is freed afterwards by the unique_ptr.
    e->Release();
}

TEST_F(EnemyCatalogueTest, EachEnemyCarriesOneEffectOfEachKindChosenAtRandomWaitingToBeSwitchedOn)
{
    Library("Sparks");
    Library("Ripple");
    Library("Boom");
    LoadTypes(R"(<Enemy name="A" )" + kRequired + "/>");
    catalogue->Load(
        Write("dir.xml",
              R"(<D><ParticleEmitter type="Hit" name="Sparks"/><ParticleEmitter type="Hit" name="Ripple"/>
        <ParticleEmitter type="FirstExplosion" name="Boom"/></D>)"));
    Random::Seed(12);
    std::unique_ptr<Enemy> e(catalogue->CreateEnemy(*Type("A")));
    Random::Seed(12);
    // The flank time (drawn even from equal bounds), the three angles, then the Hit choice;
    // the kinds without entries draw nothing.
    for (int i = 0; i < 4; ++i) Random::Next();
    // The fifth number decides between the two Hit entries by its remainder: even gives Sparks,
    // odd gives Ripple.
    const int hit = Random::Next() % 2;
    ASSERT_NE(e->GetEmitter(Enemy::kEffectHit), nullptr);
    EXPECT_EQ(e->GetEmitter(Enemy::kEffectHit)->description, Library(hit == 0 ? "Sparks" : "Ripple"));
    EXPECT_FALSE(e->GetEmitter(Enemy::kEffectHit)->active);
    ASSERT_NE(e->GetEmitter(Enemy::kEffectFirstExplosion), nullptr);
    EXPECT_EQ(e->GetEmitter(Enemy::kEffectFirstExplosion)->description, Library("Boom"));
    // Kinds without an entry in the directory get no emitter at all, which is different from
    // holding one that is switched off.
    for (int kind : {2, 3, 5}) EXPECT_FALSE(e->HasEmitter(kind));
    e->Release();
    // Without any effect entries an enemy costs only its flank time and its three angles.
    EnemyCatalogue plain(services);
    Random::Seed(12);
    std::unique_ptr<Enemy> bare(plain.CreateEnemy(*Type("A")));
    // If creation used exactly four numbers, this is the fifth from the seed, which is what the
    // replay below reaches after four draws. One draw more or less inside CreateEnemy would break
    // the equality.
    const int next = Random::Next();
    Random::Seed(12);
    for (int i = 0; i < 4; ++i) Random::Next();
    EXPECT_EQ(next, Random::Next());
    bare->Release();
}

TEST_F(EnemyCatalogueTest, TheGamesEnemyDataLoads)
{
    // The emitter library must be filled before the enemy data is read, because an effect entry
    // with an unknown name is reported and the report has to be empty. The paths are relative, so
    // the test must run from the directory that holds Assets.
    particles.Load("Assets\\Particles\\ParticleEmitters.xml");
    testing::internal::CaptureStderr();
    catalogue->LoadFromRoot();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report, "");
    ASSERT_NE(Type("Interceptor"), nullptr);
    ASSERT_NE(Type("Bomber"), nullptr);
    EXPECT_EQ(Type("Interceptor")->attackBehaviour, 1);
    EXPECT_EQ(Type("Bomber")->attackBehaviour, 0);
    EXPECT_GT(Type("Interceptor")->shieldMax, 0.0f);
    EXPECT_EQ(NameRegistry::Get()[Type("Bomber")->model],
              "Assets\\Graphics\\Models\\Ships\\Enemies\\Bomber\\bomber.dae");
    // Each of these kinds needs at least one entry, or enemies would be created without that
    // effect.
    for (int kind : {0, 1, 2, 3, 5}) {
        bool found = false;
        for (const auto& entry : catalogue->GetEffects()) found |= entry.first == kind;
        EXPECT_TRUE(found) << kind;
    }
    // These paths use forward slashes because a backslash is an ordinary character to the POSIX
    // file system.
    EXPECT_TRUE(fs::exists("Assets/Graphics/Models/Ships/Enemies/Interceptor/interceptor.dae"));
    EXPECT_TRUE(fs::exists("Assets/Graphics/Models/Ships/Enemies/Bomber/bomber.dae"));
}

}  // namespace

// Shared by the player and upgrade tests: a player built from a written player file over a
// scripted keyboard and mouse, a recording sound layer, a frame renderer for the radial
// blur and a camera, with weapon types written into the weapon map and a recorder in place
// of the projectile pool. Frame() runs one frame with the given keys held.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "objects/Player.h"
#include "objects/ShotSpawner.h"
#include "objects/Weapon.h"
#include "objects/WeaponData.h"
#include "objects/WeaponsDirectory.h"
#include "platform/ScriptedInputDevice.h"
#include "platform/sound/RecordingSoundDevice.h"
#include "render/Camera.h"
#include "render/FrameRenderer.h"
#include "render/Model.h"
#include "shell/ClientSize.h"
#include "shell/Input.h"
#include "shell/MessageHub.h"
#include "shell/NameId.h"
#include "shell/SoundEffectInstance.h"
#include "shell/SoundEngine.h"
#include "shell/Subscriber.h"

namespace player_test {

namespace fs = std::filesystem;

// One recorded call to the spawner. target stays null for a plain shot, and the launch matrix is
// not kept, so tests can check how many shots left and at whom, but not from where.
struct FiredShot {
    int type;
    int collisionType;
    bool homing;
    Entity* target;
};

// Creates no projectile: each call becomes one entry in shots, in call order. A volley of three
// therefore shows as three entries, and a test that wants a fresh count clears the vector itself.
class ShotLog : public ShotSpawner {
public:
    void Spawn(int type, int collisionType, const Matrix44&) override
    {
        shots.push_back({type, collisionType, false, nullptr});
    }
    void SpawnHoming(int type, int collisionType, const Matrix44&, Entity* target) override
    {
        shots.push_back({type, collisionType, true, target});
    }
    std::vector<FiredShot> shots;
};

// Keeps a copy of each message of the subscribed types in order of arrival. Messages sent before
// the Bus is built are not in it, so a test builds it ahead of the action it wants to count.
class Bus : public Subscriber {
public:
    explicit Bus(std::initializer_list<int> types)
    {
        MessageHub::Create();
        for (int type : types) Subscribe(type);
    }
    void Notify(Message message) override { messages.push_back(message); }
    // A negative value means that any value matches, which is the default. Zero is a real filter,
    // so an action whose number is 0 can still be counted on its own.
    int Count(int type, int value = -1) const
    {
        int n = 0;
        for (const Message& m : messages)
            if (m.type == type && (value < 0 || m.value == value)) ++n;
        return n;
    }
    // The action travels as the value of a MSG_PLAYER_ACTION message, so the Bus must have been
    // built with that type or the count stays 0.
    int Actions(PlayerAction action) const { return Count(MSG_PLAYER_ACTION, static_cast<int>(action)); }
    std::vector<Message> messages;
};

// The movement values of the test ship: round numbers that make the sums easy.
inline const char* kMovement =
    "<Movement acceleration=\"15\" maxForwardSpeed=\"10\" boost=\"20\" boostAcceleration=\"20\" "
    "boostSlowDown=\"5\" boostDelay=\"0.5\" brakeSpeed=\"10\" backAcceleration=\"5\" maxReverseSpeed=\"5\" "
    "sideAcceleration=\"10\" sideSpeed=\"10\" turnSpeed=\"0.01\" turnSpeedBoostModifier=\"0.5\" "
    "rollSpeed=\"2\" "
    "rollAcceleration=\"4\" rollCollisionReduction=\"0.5\" dodgeSpeed=\"30\" dodgeDuration=\"0.2\" "
    "dodgeCD=\"1\"/>";

// Health is 100 and the collision radius 4 in each file built here. With an empty extra the ship
// has no shield, so damage goes straight to the hull.
inline std::string PlayerFile(const std::string& weapons, const std::string& extra)
{
    return std::string("<Ship>") + kMovement + "<Health max=\"100\"/><Collission radius=\"4\"/><Weapons>" +
           weapons + "</Weapons>" + extra + "</Ship>";
}

// The ranges feed the slopes that are worked out on loading: 110 - 90 degrees of view and 0.5 -
// 0.1 of blur.
inline const char* kEffects =
    "<Shield max_value=\"50\" increase_value_per_second=\"0\" decrease_value_per_second=\"0\" "
    "recharge_rate=\"1\"/>"
    "<Dodge sound=\"Dodge\" failSound=\"DodgeFail\"/>"
    "<FOV normalFOV=\"90\" maxFOV=\"110\" FOVdelta=\"100\"/>"
    "<RadialBlur minStrength=\"0.1\" maxStrength=\"0.5\"/>"
    "<EngineSound id=\"EngineHum\" minVolume=\"0.2\" maxVolume=\"1\" minPitch=\"0.5\" maxPitch=\"1.5\"/>"
    "<BoostSound id=\"Boost\" minVolume=\"0.3\" maxVolume=\"0.9\" minPitch=\"1\" maxPitch=\"2\"/>";

// The primary lands in slot 0 and the homing secondary in slot 1. In the tests button 0 fires the
// first and button 1 the second.
inline const char* kTwoWeapons = "<Weapon name=\"TestGun\"/><Weapon name=\"TestSeeker\"/>";

class PlayerFixture : public ::testing::Test {
protected:
    // The weapon files must be loaded and the sounds registered before a test calls Make, because
    // the player file refers to both by name.
    void SetUp() override
    {
        MessageHub::Create();
        // The process id keeps test programs that run side by side out of each other's files.
        dir = fs::temp_directory_path() / ("player_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        WriteWeapons();
        // The spawner is shared by all weapons and points into this fixture, which is why TearDown
        // sets it back to null.
        Weapon::SetShotSpawner(&shots);
        sound.Initialize(std::make_unique<RecordingSoundDevice>(64));
        sound.CreateChannelGroups();
        std::string effects = "<SoundEffects>";
        for (const char* name : {"LockSound", "EMPBlast", "Dodge", "DodgeFail"})
            effects += std::string("<SoundEffect id=\"") + name + "\" path=\"" + name + ".wav\"/>";
        for (const char* name : {"EngineHum", "Boost"})
            effects +=
                std::string("<SoundEffect id=\"") + name + "\" path=\"" + name + ".wav\" loop=\"true\"/>";
        sound.library.LoadSoundEffects(Write("effects.xml", effects + "</SoundEffects>"));
        // Input gets the addresses of width and height, not their values, so the size filled in
        // afterwards is what it finds when it reads them later.
        input.Initialize(&device, &size.width, &size.height);
        size.width = 800;
        size.height = 600;
    }
    void TearDown() override
    {
        // The player goes first, while the sound engine, input and renderer it was given pointers
        // to still exist.
        player.reset();
        Weapon::SetShotSpawner(nullptr);
        fs::remove_all(dir);
    }

    // The temporary stream is closed at the end of its statement, so the text is complete on disk
    // before the path is returned. A second call with the same name overwrites the file, as a
    // repeated Make does with player.xml.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // Primary weapons TestGun (single) and TestCannon (dual), secondary TestSeeker (homing,
    // three locks, one second each) and TestRocket (single); TestBurst (three-shot bursts) and
    // TestHomingGun (a homing primary).
    void WriteWeapons()
    {
        auto weapon = [&](const std::string& name, const std::string& attributes) {
            return Write(name + ".xml", "<W><Data name=\"" + name +
                                            "\" projectile_type=\"Shot\" spread=\"0\" " + attributes +
                                            "/></W>");
        };
        // A fire rate of 0.1 equals the default frame time, which makes one shot per held frame
        // the normal case. Weapons without a weaponType attribute act as primaries, those with 1
        // as secondaries.
        const std::string files[] = {
            weapon("TestGun", "fire_rate=\"0.1\" projectiles_fired=\"1\" firing_type=\"single\""),
            weapon("TestCannon", "fire_rate=\"0.1\" projectiles_fired=\"1\" firing_type=\"dual\""),
            weapon("TestSeeker",
                   "fire_rate=\"0.1\" projectiles_fired=\"3\" firing_type=\"single\" homing=\"true\" "
                   "lockTimer=\"1.0\" weaponType=\"1\""),
            weapon("TestRocket",
                   "fire_rate=\"0.1\" projectiles_fired=\"1\" firing_type=\"single\" weaponType=\"1\""),
            weapon("TestBurst",
                   "fire_rate=\"0.1\" projectiles_fired=\"1\" firing_type=\"single\" burst=\"true\" "
                   "burstTimer=\"0.05\" burstCount=\"3\""),
            weapon("TestHomingGun",
                   "fire_rate=\"0.1\" projectiles_fired=\"3\" firing_type=\"single\" "
                   "homing=\"true\" lockTimer=\"1.0\""),
        };
        std::string directory = "<Dir>";
        for (const std::string& f : files) directory += "<Weapon path=\"" + f + "\"/>";
        LoadWeaponsDirectory(Write("weapons.xml", directory + "</Dir>"));
    }

    // The particle manager is left at its default. Tests that need emitters take this result and
    // set particles themselves.
    PlayerServices Services()
    {
        PlayerServices s;
        s.input = &input;
        s.sound = &sound;
        s.frameRenderer = &frameRenderer;
        s.clientSize = &size;
        return s;
    }

    // May be called repeatedly in one test. The new player is constructed before the old one is
    // destroyed, and a reference returned earlier is invalid afterwards. The input object is kept,
    // so keys held in the last frame still count as held.
    Player& Make(const std::string& weapons = kTwoWeapons, const std::string& extra = kEffects)
    {
        player = std::make_unique<Player>(&model, Services());
        player->LoadFromFile(Write("player.xml", PlayerFile(weapons, extra)));
        player->SetCamera(&camera);
        EntityData spawn;
        spawn.kind = ENTITY_KIND_PLAYER;
        player->InitFromSpawnRecord(spawn);
        return *player;
    }

    // One frame: exactly these keys and buttons held, the mouse moved by (dx, dy).
    bool Frame(std::initializer_list<int> keys = {}, float dt = 0.1f, int dx = 0, int dy = 0,
               std::initializer_list<int> buttons = {})
    {
        // Starting from nothing held is what makes the lists exact. A key named in two successive
        // frames stays held, so a second press needs a frame without it in between.
        device.ReleaseAllKeys();
        for (int key : keys) device.SetKey(key, true);
        for (int b = 0; b < 4; ++b) device.SetButton(b, false);
        for (int b : buttons) device.SetButton(b, true);
        device.Move(dx, dy);
        // Input is refreshed before the player so that the ship reacts to this frame's keys, not
        // the last one's.
        input.Update(dt);
        return player->Update(dt);
    }

    float Speed() { return player->GetVelocity().Length(); }
    // Signed: reversing gives a negative number, and sideways motion adds nothing.
    float ForwardSpeed() { return player->GetVelocity().Dot(player->GetMatrix().GetForward()); }

    fs::path dir;
    ShotLog shots;
    SoundEngine sound;
    ScriptedInputDevice device;
    Input input;
    ClientSize size;
    FrameRenderer frameRenderer;
    Camera camera;
    Model model;
    // Declared last, so it is destroyed before the services above even without the reset in
    // TearDown.
    std::unique_ptr<Player> player;
};

}  // namespace player_test

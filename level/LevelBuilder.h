// Turns a level record into a playable level: the skybox and the sky, every entity of the
// record with the pick-ups enemies and props drop, the spawn points, the light of the
// lights file, the dialogues, the missions and the solar flares, and the saved states of
// the engines, the upgrades, the player and the HUD. The same building serves a fresh
// level, a continued game and a retry after death, since a checkpoint writes the same
// record.
//
// Lights file: the root's first Light child is the scene's directional light; its `type`
// is "DirectionalLight" (`direction`, `color`) or "PointLight" (`orientation`, whose last
// row is the position, `color`, `range`). `color` carries the intensity in its fourth number.
#pragma once

#include <string>

#include "objects/EntityFactory.h"
#include "shell/Vector3.h"

class DialogueEngine;
class EffectManager;
class Enemy;
class Entity;
class EventEngine;
class Level;
class Light;
class MissionHandler;
class ModelManager;
class Player;
class Prop;
class TextureManager;
class VisibleEntity;
class XMLReader;
struct EntityData;
struct LevelData;

class LevelBuilder {
public:
    static constexpr const char* kSkyboxEffect = "Assets\\Graphics\\Shaders\\Skybox.fx";

    // What the building loads through: the engine's managers and the message hub's engines
    // by default (none for each that does not exist); tests hand in their own.
    struct Services {
        TextureManager* textures = nullptr;
        EffectManager* effects = nullptr;
        ModelManager* models = nullptr;
        EventEngine* events = nullptr;
        DialogueEngine* dialogues = nullptr;
        static Services FromEngine();
    };

    // The sky of a level number: the cube map the light rays stream from and the sun's place.
    struct SkyEntry {
        const char* cubeMap;
        Vector3 position;
    };
    static SkyEntry SkyFor(int levelNumber);

    LevelBuilder();
    explicit LevelBuilder(const Services& services);

    // Once, by GameState::Init: the catalogues are loaded (the services are looked up again
    // first: the game context exists by now).
    void Init();
    void SetServices(const Services& newServices) { services = newServices; }

    // The whole building, in its fixed order. The level is freshly constructed and Init
    // has run; missionHandler and its entity factory are set.
    void BuildLevel(LevelData& record, Level& level);

    void CreateSkybox(LevelData& record, Level& level);
    void CreateEntities(LevelData& record, Level& level);
    void PlacePlayer(EntityData& record, Level& level);
    void CreateEnemyFromRecord(EntityData& record, Level& level);
    void CreatePropFromRecord(EntityData& record, Level& level);
    void CreatePickUpFromRecord(EntityData& record, Level& level);
    void CreateSpawnPoints(LevelData& record, Level& level);
    void LoadLights(const std::string& path, Level& level);
    // A new light from the Light element at the reader, or null for another `type`.
    static Light* CreateLightFromXml(const XMLReader& reader);
    void LoadDialogues(const std::string& path, LevelData& record);
    // The dialogue state a continued game was read with (once, at its first build).
    void LoadDialogueState(LevelData& record);
    void LoadSolarFlares(const std::string& levelFilePath, Level& level);

    EntityFactory entityFactory;
    MissionHandler* missionHandler = nullptr;  // GameState's; set before every build
    Player* player = nullptr;                  // GameState's; set once by GameState::Init

private:
    // The inactive pick-up an enemy or a prop drops at its death, at the owner's matrix
    // under a fresh spawn id; the level keeps it.
    VisibleEntity* MakeDrop(int pickUpType, const Entity& owner, Level& level);

    Services services;
};

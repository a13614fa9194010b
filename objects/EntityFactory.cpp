// Loading the catalogues, trigger spheres and entity ids.
#include "objects/EntityFactory.h"

#include <cstdio>

#include "objects/EntityData.h"
#include "objects/TriggerSpot.h"
#include "shell/Engine.h"
#include "shell/Message.h"
#include "shell/Subscriber.h"
#include "shell/XMLReader.h"

// Hands one set of services to the three catalogues, fills them from the directories named in a
// root file, and keeps the entity ids unique. Ids read from level data and ids handed out here go
// into the same set, so the ids of a level should be recorded before fresh ones are allocated.
EntityFactory::EntityFactory() : EntityFactory(EntityServices::FromEngine()) {}

EntityFactory::EntityFactory(const EntityServices& services)
{
    SetServices(services);
}

void EntityFactory::SetServices(const EntityServices& services)
{
    props.SetServices(services);
    pickUps.SetServices(services);
    EnemyServices enemyServices;
    enemyServices.sound = services.sounds;
    enemyServices.particles = services.particles;
    enemyServices.models = services.models;
    // The arsenal is a member of this factory, so the pointer is valid only as long as the factory
    // lives.
    enemyServices.arsenal = &arsenal;
    // EntityServices carries no effect manager, so it comes from the engine, and stays null when
    // there is none.
    if (Engine* engine = Engine::GetInstance()) enemyServices.effects = &engine->effectManager;
    enemies.SetServices(enemyServices);
}

namespace {

// The text of a root key; reported when the key is missing or empty.
std::string DirectoryOf(XMLReader& root, const std::string& rootPath, const char* key)
{
    const std::string path = root.ReadChildText(key);
    if (path.empty())
        std::fprintf(stderr, "\"%s\" names no %s; that catalogue stays empty\n", rootPath.c_str(), key);
    return path;
}

}  // namespace

// A missing key skips only its own catalogue; the four progress messages go out either way.
void EntityFactory::LoadCatalogues(const std::string& rootPath)
{
    XMLReader root;
    root.Open(rootPath);
    Subscriber::Send(Message(MSG_LOADING_PROGRESS));
    const std::string propsPath = DirectoryOf(root, rootPath, "PropsDirectory");
    if (!propsPath.empty()) props.LoadDirectory(propsPath);
    Subscriber::Send(Message(MSG_LOADING_PROGRESS));
    const std::string enemiesPath = DirectoryOf(root, rootPath, "EnemyDirectory");
    if (!enemiesPath.empty()) enemies.Load(enemiesPath);
    Subscriber::Send(Message(MSG_LOADING_PROGRESS));
    const std::string pickUpsPath = DirectoryOf(root, rootPath, "PickUpsDirectory");
    if (!pickUpsPath.empty()) pickUps.LoadDirectory(pickUpsPath);
    Subscriber::Send(Message(MSG_LOADING_PROGRESS));
}

TriggerSpot* EntityFactory::CreateTriggerSpot(const EntityData& record)
{
    TriggerSpot* spot = new TriggerSpot();
    // InitFromSpawnRecord writes isMovable into the record it is given, so it gets a copy.
    EntityData copy = record;
    spot->InitFromSpawnRecord(copy);
    spot->GetCollisionObject()->SetType(COLLISION_TYPE_TRIGGER);
    RecordId(record.id);
    return spot;
}

int EntityFactory::AllocateId()
{
    // Example: with the counter at 3 and ids 3 and 4 used, n runs 3, 4, 5; 5 is returned and the
    // counter stands at 6.
    int n = nextId++;
    while (usedIds.count(n) != 0) n = nextId++;
    usedIds.insert(n);
    return n;
}

void EntityFactory::RecordId(int id)
{
    if (id != -1) usedIds.insert(id);
}

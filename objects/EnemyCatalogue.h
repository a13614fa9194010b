// The enemy types of the game and the particle effects enemies carry, read once from the
// enemy directory (named by "EnemyDirectory" in "Assets\Root.xml") and the type files it
// lists. The level builder makes every enemy of a level from its type here.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "objects/EnemyServices.h"
#include "objects/EnemyType.h"

class Enemy;
class ParticleEmitterDescription;
class XMLReader;

class EnemyCatalogue {
public:
    static constexpr const char* kRootFile = "Assets\\Root.xml";
    static constexpr const char* kRootKey = "EnemyDirectory";
    // The widest aggro range a type may have: roaming counts twice the range plus one in an int.
    static constexpr float kMaxAggroRange = 1.0e9f;

    // The services are kept and handed to every enemy made here.
    explicit EnemyCatalogue(const EnemyServices& services = EnemyServices());
    void SetServices(const EnemyServices& newServices) { services = newServices; }

    // Reads the directory named by "EnemyDirectory" in the root file; a root file without
    // the key reads nothing.
    void LoadFromRoot(const std::string& rootFile = kRootFile);
    // Reads every type file the directory lists (all of them before the effects, in
    // document order) and then its effect list. A missing or unreadable file reads nothing.
    void Load(const std::string& path);
    // Reads the file's Enemy elements into the types; a type of a name read earlier is
    // replaced. A type that lacks a value the data must give is reported on stderr and
    // left out.
    void LoadEnemyFile(const std::string& path);
    // A new enemy of the type, owned by the caller.
    Enemy* CreateEnemy(const EnemyType& type);

    // The type of the name id, or null.
    const EnemyType* FindType(int nameId) const;
    const std::map<int, EnemyType>& GetTypes() const { return types; }
    // Effect kind and description, in the order read.
    const std::vector<std::pair<int, ParticleEmitterDescription*>>& GetEffects() const { return effects; }
    // The kind of a "type" text of the effect list: 0 Hit, 1 FirstExplosion, 2 LastExplosion,
    // 3 DeathTrail, 5 Spawn; -1 for any other text.
    static int EffectKind(const std::string& typeName);

private:
    // One Enemy element; false when the type is to be left out.
    bool ReadType(XMLReader& reader, const std::string& path, EnemyType& type);

    EnemyServices services;
    std::map<int, EnemyType> types;
    // Kept in reading order; the entries of one kind keep their order among themselves.
    std::vector<std::pair<int, ParticleEmitterDescription*>> effects;
};

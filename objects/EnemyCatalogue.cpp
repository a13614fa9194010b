// Reading the enemy directory and the enemy type files, and making enemies from their types.
#include "objects/EnemyCatalogue.h"

#include <cmath>
#include <iostream>
#include <limits>

#include "objects/Enemy.h"
#include "objects/ShipStat.h"
#include "platform/Random.h"
#include "render/ModelManager.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/SoundEngine.h"
#include "shell/XMLReader.h"

// Turns the XML enemy data into types and makes enemies from them. Loading goes from a root file
// to a directory file, and from there to the enemy files it lists and the effects that enemies
// share. An entry is stored under its name's id only after it has passed the checks, so creating
// an enemy does not check its numbers again. Some random values are drawn once per type while
// loading, others for each enemy made. The services decide how complete an enemy is: without
// models, particles or sound it is still built, just without those parts.
EnemyCatalogue::EnemyCatalogue(const EnemyServices& enemyServices) : services(enemyServices) {}

// The root file only names the directory file. When it names none, a message is written and the
// catalogue stays as it was.
void EnemyCatalogue::LoadFromRoot(const std::string& rootFile)
{
    XMLReader root;
    root.Open(rootFile);
    const std::string path = root.ReadChildText(kRootKey);
    if (path.empty()) {
        std::cerr << rootFile << ": no " << kRootKey << "; no enemy types are loaded\n";
        return;
    }
    Load(path);
}

// Gives -1 for a type name that enemies do not use. The comparison is exact, so "hit" is not
// "Hit". No name maps to 4, which is therefore a gap among the effect kinds.
int EnemyCatalogue::EffectKind(const std::string& typeName)
{
    if (typeName == "Hit") return Enemy::kEffectHit;
    if (typeName == "FirstExplosion") return Enemy::kEffectFirstExplosion;
    if (typeName == "LastExplosion") return Enemy::kEffectLastExplosion;
    if (typeName == "DeathTrail") return Enemy::kEffectDeathTrail;
    if (typeName == "Spawn") return Enemy::kEffectSpawn;
    return -1;
}

// Types are stored by name id, while effects are appended to one list. Loading a second directory
// therefore replaces types of the same name but adds to the effects already there.
void EnemyCatalogue::Load(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) return;
    if (reader.GoToChild("Enemies")) {
        do {
            if (!reader.HasAttribute("path")) {
                std::cerr << path << ": an Enemies entry without \"path\" is skipped\n";
                // In a do-while, continue jumps to the condition, so the reader still moves on to
                // the next sibling. The same holds for the skips in the emitter loop below.
                continue;
            }
            LoadEnemyFile(reader.GetString("path"));
        } while (reader.GoToNextSibling("Enemies"));
        // Climbs back out of the Enemies entries, so that the search for ParticleEmitter starts
        // again among the directory's children.
        reader.GoToParent();
    }
    if (reader.GoToChild("ParticleEmitter")) {
        do {
            const int kind = EffectKind(reader.GetString("type"));
            // A type that enemies do not use is passed over without a message, unlike a missing
            // name or an unknown emitter.
            if (kind < 0) continue;
            if (!reader.HasAttribute("name")) {
                std::cerr << path << ": a ParticleEmitter entry without \"name\" is skipped\n";
                continue;
            }
            const std::string name = reader.GetString("name");
            ParticleEmitterDescription* description =
                services.particles ? services.particles->FindDescription(NameToId(name)) : nullptr;
            // An emitter needs a description to start; an entry without one would only give
            // enemies an effect that never shows.
            if (!description) {
                std::cerr << path << ": the emitter library has no \"" << name
                          << "\"; that effect is skipped\n";
                continue;
            }
            // Several entries may share a kind. They are all kept as alternatives, and each new
            // enemy picks one of them.
            effects.emplace_back(kind, description);
        } while (reader.GoToNextSibling("ParticleEmitter"));
    }
}

void EnemyCatalogue::LoadEnemyFile(const std::string& path)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement() || !reader.GoToChild("Enemy")) return;
    do {
        // A fresh type for each entry keeps optional values of one enemy from leaking into the
        // next.
        EnemyType type;
        // For a repeated name the last valid entry wins. A rejected entry stores nothing, so an
        // earlier type of that name stays.
        if (ReadType(reader, path, type)) types[NameToId(type.name)] = type;
    } while (reader.GoToNextSibling("Enemy"));
}

// Reads everything before judging, so one message can name all the missing attributes. On false
// the type may be partly filled and must not be used. The reader is back on the Enemy element in
// either case, which the caller's step to the next sibling relies on.
bool EnemyCatalogue::ReadType(XMLReader& reader, const std::string& path, EnemyType& type)
{
    std::string missing;
    // Collects the names of absent attributes, separated by commas: an entry without speed and
    // mass is reported as lacking "speed, mass".
    auto need = [&missing](bool given, const char* name) {
        if (given) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    const bool named = reader.ReadAttribute("name", type.name);
    need(named, "name");
    need(reader.ReadAttribute("speed", type.speed), "speed");
    need(reader.ReadAttribute("health", type.health), "health");
    need(reader.ReadAttribute("radius", type.radius), "radius");
    need(reader.ReadAttribute("mass", type.mass), "mass");
    need(reader.ReadAttribute("roamTimer", type.roamTimer), "roamTimer");
    need(reader.ReadAttribute("rotationSpeed", type.rotationSpeed), "rotationSpeed");
    need(reader.ReadAttribute("weaponRotationSpeed", type.weaponRotationSpeed), "weaponRotationSpeed");
    need(reader.ReadAttribute("aggroRange", type.aggroRange), "aggroRange");
    reader.ReadAttribute("angleOfAttack", type.angleOfAttack);
    std::string model;
    const bool modelGiven = reader.ReadAttribute("model", model);
    need(modelGiven, "model");
    if (modelGiven) type.model = NameToId(model);
    type.weaponID = "PewGun";
    reader.ReadAttribute("weaponID", type.weaponID);
    reader.ReadAttribute("secondaryWeaponID", type.secondaryWeaponID);
    // Has to follow the reading of aggroRange, since that is the default for an enemy without a
    // fireRange of its own.
    type.fireRange = type.aggroRange;
    reader.ReadAttribute("fireRange", type.fireRange);
    int minFlankRadius = 0, maxFlankRadius = 0;
    const bool flankRange = reader.ReadAttribute("minFlankRadius", minFlankRadius);
    // The maximum is required only when the minimum is given; a maximum alone is not even read.
    // The flank timers follow the same rule.
    if (flankRange) need(reader.ReadAttribute("maxFlankRadius", maxFlankRadius), "maxFlankRadius");
    if (reader.ReadAttribute("minFlankTimer", type.minFlankTimer))
        need(reader.ReadAttribute("maxFlankTimer", type.maxFlankTimer), "maxFlankTimer");
    reader.ReadAttribute("closestDistance", type.closestDistance);
    std::string behaviour;
    if (reader.ReadAttribute("attackBehaviour", behaviour))
        type.attackBehaviour = (behaviour == "Charge" || behaviour == "charge") ? 0 : 1;
    need(reader.ReadAttribute("fleeTimer", type.fleeTimer), "fleeTimer");
    need(reader.ReadAttribute("evasionTimer", type.evasionTimer), "evasionTimer");
    if (reader.GoToChild("Shield")) {
        reader.ReadAttribute("max_value", type.shieldMax);
        reader.ReadAttribute("increase_value_per_second", type.shieldIncreasePerSecond);
        reader.ReadAttribute("decrease_value_per_second", type.shieldDecreasePerSecond);
        // The sounds and the drop below are attributes of Enemy, so the reader has to leave Shield
        // first.
        reader.GoToParent();
    }
    static const std::pair<const char*, int> kSounds[] = {
        {"hitSound", Enemy::kSoundHit},
        {"firstExplosionSound", Enemy::kSoundFirstExplosion},
        {"lastExplosionSound", Enemy::kSoundLastExplosion},
        {"spawnSound", Enemy::kSoundSpawn},
        {"SpawnSound", Enemy::kSoundSpawn},
        {"movementSound", Enemy::kSoundMovement},
    };
    // Both spellings of the spawn sound fill the same slot; if an entry has both, "SpawnSound"
    // wins because it comes later in the table.
    for (const auto& [attribute, kind] : kSounds) {
        std::string sound;
        if (reader.ReadAttribute(attribute, sound)) type.sounds[kind] = NameToId(sound);
    }
    std::string dropName;
    if (reader.ReadAttribute("dropPickUp", dropName)) type.dropPickUp = NameToId(dropName);

    const std::string label = named ? "\"" + type.name + "\"" : "without a name";
    if (!missing.empty()) {
        std::cerr << path << ": enemy type " << label << " lacks " << missing << "; it is left out\n";
        return false;
    }
    // The roam step draws whole steps across twice the aggro range as an int, and the
    // bounce against the player divides by the mass.
    const std::pair<const char*, float> numbers[] = {
        {"speed", type.speed},
        {"health", type.health},
        {"radius", type.radius},
        {"mass", type.mass},
        {"roamTimer", type.roamTimer},
        {"rotationSpeed", type.rotationSpeed},
        {"weaponRotationSpeed", type.weaponRotationSpeed},
        {"aggroRange", type.aggroRange},
        {"angleOfAttack", type.angleOfAttack},
        {"fireRange", type.fireRange},
        {"minFlankTimer", type.minFlankTimer},
        {"maxFlankTimer", type.maxFlankTimer},
        {"closestDistance", type.closestDistance},
        {"fleeTimer", type.fleeTimer},
        {"evasionTimer", type.evasionTimer},
        {"Shield max_value", type.shieldMax},
        {"Shield increase_value_per_second", type.shieldIncreasePerSecond},
        {"Shield decrease_value_per_second", type.shieldDecreasePerSecond},
    };
    // Comes before the range checks because comparisons with NaN are false: a NaN mass would pass
    // the test for a mass of 0 or less.
    for (const auto& [attribute, value] : numbers) {
        if (!std::isfinite(value)) {
            std::cerr << path << ": enemy type " << label << " has no finite number in " << attribute
                      << "; it is left out\n";
            return false;
        }
    }
    if (type.radius < 0.0f || type.mass <= 0.0f) {
        std::cerr << path << ": enemy type " << label
                  << " needs a radius of at least 0 and a mass above 0; it is left out\n";
        return false;
    }
    if (type.aggroRange > kMaxAggroRange) {
        std::cerr << path << ": enemy type " << label << " has an aggroRange above " << kMaxAggroRange
                  << "; it is left out\n";
        return false;
    }
    // The largest possible sum is min + max - 1. Comparing min with the limit less that surplus
    // keeps the check itself from overflowing: with a max of 10, min may be at most the int limit
    // minus 9. The test for max above 1 comes first, so max - 1 cannot overflow either.
    if (flankRange && maxFlankRadius > 1 &&
        minFlankRadius > std::numeric_limits<int>::max() - (maxFlankRadius - 1)) {
        std::cerr << path << ": enemy type " << label
                  << " has a flank radius past the range of whole numbers; it is left out\n";
        return false;
    }
    // The only bad number that is corrected rather than costing the type its place.
    if (type.aggroRange < 0.0f) {
        std::cerr << path << ": enemy type " << label << " has a negative aggroRange; 0 is used\n";
        type.aggroRange = 0.0f;
    }
    if (flankRange) {
        // The radius lies between min and min + max - 1; without a positive max there is
        // no range to draw from and the minimum is taken.
        if (maxFlankRadius < 1)
            std::cerr << path << ": enemy type " << label
                      << " has maxFlankRadius below 1; minFlankRadius is used\n";
        // Drawn once while loading, so all enemies of the type share the radius. A minimum of 20
        // with a maximum of 10 gives a whole number from 20 to 29.
        type.flankRadius = static_cast<float>(minFlankRadius + Random::Choice(maxFlankRadius));
    } else {
        type.flankRadius = type.fireRange;
    }
    return true;
}

// Null for an unknown id. The result points at the catalogue's own entry, so the caller must not
// delete it.
const EnemyType* EnemyCatalogue::FindType(int nameId) const
{
    auto found = types.find(nameId);
    return found == types.end() ? nullptr : &found->second;
}

// The caller receives a new enemy and owns it. Position is not set here, and the drop is known
// only by its id. The order of the random draws matters: moving one changes what every later draw
// yields for the same random sequence.
Enemy* EnemyCatalogue::CreateEnemy(const EnemyType& type)
{
    Model* model = nullptr;
    NameRegistry& names = NameRegistry::Get();
    // An id that is not registered leaves the model null, and the enemy is made all the same.
    if (services.models && names.Contains(type.model)) model = services.models->Get(names[type.model]);
    Enemy* enemy = new Enemy(model, services);
    enemy->SetMaxHealth(type.health);
    enemy->speed = type.speed;
    enemy->currentSpeed = type.speed;
    CollisionObject* sphere = enemy->GetCollisionObject();
    sphere->SetRadius(type.radius);
    sphere->SetType(COLLISION_TYPE_ENEMY);
    enemy->SetMass(type.mass);
    // Starts at the limit instead of 0, so the roam interval counts as already run out. The
    // evasion time below is set up the same way.
    enemy->roamElapsed = type.roamTimer;
    enemy->roamTimer = type.roamTimer;
    enemy->rotationSpeed = type.rotationSpeed;
    enemy->weaponRotationSpeed = type.weaponRotationSpeed;
    enemy->aggroRange = type.aggroRange;
    enemy->fireRange = type.fireRange;
    enemy->angleOfAttack = type.angleOfAttack;
    enemy->closestDistance = type.closestDistance;
    enemy->minFlankTimer = type.minFlankTimer;
    enemy->maxFlankTimer = type.maxFlankTimer;
    enemy->dropId = type.dropPickUp;
    enemy->drop = nullptr;
    enemy->flankRadius = type.flankRadius;
    // Drawn even when the bounds are equal, so every enemy costs the same draws before its angles.
    enemy->flankTime = Random::Fraction() * (type.maxFlankTimer - type.minFlankTimer) + type.minFlankTimer;
    enemy->attackBehaviour = type.attackBehaviour;
    enemy->evasionTime = type.evasionTimer;
    enemy->evasionElapsed = type.evasionTimer;
    enemy->fleeTime = type.fleeTimer;
    // Maps a fraction to an angle from -pi to pi: 0.25 becomes about -1.57. Three separate
    // statements fix the order of the draws, which a single expression would leave to the
    // compiler.
    const float a = Random::Fraction() * 6.283185f - 3.1415925f;
    const float b = Random::Fraction() * 6.283185f - 3.1415925f;
    const float c = Random::Fraction() * 6.283185f - 3.1415925f;
    const Matrix33 orientation = Matrix33::CreateRotateAroundX(a) * Matrix33::CreateRotateAroundY(b) *
                                 Matrix33::CreateRotateAroundZ(c);
    enemy->SetWeapons(type.weaponID, type.secondaryWeaponID);
    enemy->SetOrientation(orientation);
    // A maximum of exactly -1 means no shield. Any other value, 0 included, creates one that
    // starts full and that the enemy later deletes.
    if (type.shieldMax != -1.0f) {
        ShipStat* shield = new ShipStat();
        shield->max = type.shieldMax;
        shield->current = type.shieldMax;
        shield->increasePerSecond = type.shieldIncreasePerSecond;
        shield->decreasePerSecond = type.shieldDecreasePerSecond;
        shield->timeSinceHit = 0.0f;
        shield->rechargeDelay = 1.0f;
        enemy->SetShield(shield);
    }
    for (int kind = 0; kind <= Enemy::kEffectSpawn; ++kind) {
        std::vector<ParticleEmitterDescription*> choices;
        for (const auto& [entryKind, description] : effects)
            if (entryKind == kind) choices.push_back(description);
        // Also passes over kind 4, which no entry can have, and keeps the draw below from choosing
        // out of nothing.
        if (choices.empty()) continue;
        ParticleEmitterDescription* description = choices[Random::Choice(static_cast<int>(choices.size()))];
        // Stored before an emitter is asked for, so the enemy knows its effect even when none is
        // available now.
        enemy->SetEffectDescription(kind, description);
        ParticleEmitter* emitter = services.particles ? services.particles->Acquire(false) : nullptr;
        if (!emitter) continue;
        emitter->Start(description);
        // Every effect of an enemy is switched on at its moment (a hit, the death, the
        // spawn); until then it waits without emitting or ageing.
        emitter->SetActive(false);
        enemy->SetEmitter(kind, emitter);
    }
    if (services.sound) {
        for (const auto& [kind, soundId] : type.sounds) {
            // A sound that cannot be created is left out, and the enemy simply has no entry for
            // that kind.
            if (SoundEffectInstance* instance = services.sound->CreateSoundEffect(soundId))
                enemy->SetSound(kind, instance);
        }
    }
    return enemy;
}

// Building the slots, loading the types, and spawning, releasing and re-modelling shots.
#include "objects/ProjectilePool.h"

#include <cstdio>

#include "objects/CollisionObject.h"
#include "objects/Projectile.h"
#include "objects/ProjectileData.h"
#include "objects/ProjectileLevel.h"
#include "objects/Ship.h"
#include "render/Light.h"
#include "render/ModelManager.h"
#include "render/ParticleEmitter.h"
#include "render/ParticleManager.h"
#include "render/StreakTrail.h"
#include "shell/NameId.h"
#include "shell/NameRegistry.h"
#include "shell/XMLReader.h"

namespace {

// The model of a path from the cache, or loaded into it; null when it cannot be loaded.
Model* CachedModel(ModelManager* models, const std::string& path)
{
    if (!models || path.empty()) return nullptr;
    if (Model* cached = models->Find(path)) return cached;
    // Nothing is cached under the path, so the cache takes the tree.
    Model* loaded = models->Load(path);
    if (loaded) models->Insert(path, loaded);
    return loaded;
}

}  // namespace

ProjectilePool::ProjectilePool(ModelManager* modelManager, EffectManager* effects) : models(modelManager)
{
    Model* placeholder = CachedModel(models, kPlaceholderModel);
    for (int i = 0; i < kSlots; ++i) {
        Projectile* projectile = new Projectile(placeholder, effects);
        CollisionObject* sphere = projectile->GetCollisionObject();
        sphere->SetType(COLLISION_TYPE_IDLE_SHOT);
        sphere->SetRadius(1.0f);
        projectile->SetMass(0.1f);
        projectile->GetModelInstance()->SetTechnique("RenderProjectile");
        projectile->SetTrail(new StreakTrail(&projectile->GetTrailType()));
        projectiles[i] = projectile;

        Light* light = new Light(Light::kPoint);
        light->SetColour(Vector4(1.0f, 0.58f, 1.0f, 1.0f));
        light->SetRange(50.0f);
        lights[i] = light;
    }
}

ProjectilePool::~ProjectilePool()
{
    for (int i = 0; i < kSlots; ++i) {
        // Targets may already be gone; a ship that goes clears its shots' targets.
        if (Ship* target = projectiles[i]->GetTarget()) target->RemoveIncomingMissile(projectiles[i]);
        projectiles[i]->SetTarget(nullptr);
        delete projectiles[i];
        delete lights[i];
    }
    for (auto& [id, type] : types) delete type;
}

void ProjectilePool::SetParticleManager(ParticleManager* manager)
{
    particles = manager;
    for (Projectile* projectile : projectiles) projectile->SetParticleManager(manager);
}

bool ProjectilePool::LoadDirectory()
{
    return LoadDirectory(kDirectory);
}

bool ProjectilePool::LoadDirectory(const std::string& path)
{
    XMLReader directory;
    directory.Open(path);
    if (!directory.HasCurrentElement()) {
        std::fprintf(stderr, "Projectile directory %s cannot be read\n", path.c_str());
        return true;
    }
    if (!directory.GoToChild("Projectile")) return true;
    do {
        const std::string file = directory.GetString("path");
        XMLReader reader;
        reader.Open(file);
        if (!reader.HasCurrentElement()) {
            std::fprintf(stderr, "Projectile file \"%s\" cannot be read\n", file.c_str());
            continue;
        }
        // A file without "Data" describes the type on its root element.
        reader.GoToChild("Data");
        ProjectileData* type = new ProjectileData();
        type->Load(reader, file, models, particles);
        if (type->name.empty()) {
            // No weapon could name it.
            std::fprintf(stderr, "Projectile file %s: the type has no name and is left out\n", file.c_str());
            delete type;
            continue;
        }
        Register(NameToId(type->name), type);
    } while (directory.GoToNextSibling("Projectile"));
    return true;
}

void ProjectilePool::Register(int typeId, ProjectileData* type)
{
    ProjectileData*& slot = types[typeId];
    if (slot != type) delete slot;
    slot = type;
}

ProjectileData* ProjectilePool::FindType(int typeId) const
{
    const auto it = types.find(typeId);
    return it == types.end() ? nullptr : it->second;
}

void ProjectilePool::Spawn(int typeId, int collisionType, const Matrix44& matrix)
{
    if (Projectile* shot = SpawnSlot(typeId, collisionType, matrix)) currentLevel->AddEntity(shot, true);
}

void ProjectilePool::SpawnHoming(int typeId, int collisionType, const Matrix44& matrix, Ship* target)
{
    Projectile* shot = SpawnSlot(typeId, collisionType, matrix);
    if (!shot) return;
    if (target && target->GetHealth() > 0.0f) {
        shot->SetTarget(target);
        target->AddIncomingMissile(shot);
    }
    currentLevel->AddEntity(shot, true);
}

Projectile* ProjectilePool::SpawnSlot(int typeId, int collisionType, const Matrix44& matrix)
{
    ProjectileData* type = FindType(typeId);
    if (!type || !currentLevel) return nullptr;
    ringIndex = ringIndex + 1 == kSlots ? 0 : ringIndex + 1;
    Projectile* shot = projectiles[ringIndex];
    // The slot's last shot may still be flying: it vanishes, and it stops being a missile
    // on the ship it was fired at. Most slots come round long after their shot finished:
    // the level answers that at once, and only a shot that may still fly is looked for in
    // its lists.
    if (currentLevel->MayHoldShot(shot)) currentLevel->RemoveLiveEntity(shot);
    if (Ship* oldTarget = shot->GetTarget()) oldTarget->RemoveIncomingMissile(shot);

    shot->ResetForSpawn(type->model);
    shot->GetModelInstance()->SetTechnique(type->technique);
    shot->Init(matrix, type);
    Light* light = lights[ringIndex];
    light->SetColour(type->lightColour);
    shot->SetLight(light);
    shot->GetCollisionObject()->SetType(collisionType);
    shot->ResetTrail();
    shot->ReleaseEmitters();
    if (particles) {
        for (const auto& [kind, description] : type->emitters) {
            ParticleEmitter* emitter = particles->Acquire(false);
            if (!emitter) continue;
            emitter->Start(description);
            shot->AddEmitter(kind, emitter);
        }
    }
    return shot;
}

void ProjectilePool::ReleaseAll()
{
    if (!currentLevel) return;
    for (Projectile* shot : projectiles) {
        currentLevel->RemoveLiveEntity(shot);
        shot->ReleaseEmitters();
        if (Ship* target = shot->GetTarget()) target->RemoveIncomingMissile(shot);
        shot->SetTarget(nullptr);
        // The level's scene goes with the level; a trail still flying would otherwise keep
        // its buffer until its slot flies again.
        if (StreakTrail* trail = shot->GetTrail()) {
            trail->listed = false;
            trail->ReleaseVertexBuffer();
        }
    }
}

void ProjectilePool::ReloadModels()
{
    NameRegistry& names = NameRegistry::Get();
    for (auto& [id, type] : types) {
        const std::string path = names.NameOf(type->modelId);
        type->model = CachedModel(models, path);
    }
}

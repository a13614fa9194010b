// Stand-ins for the ship, projectile and pool tests: a concrete ship, a weapon that logs
// its updates, and a level in play that keeps the active list and a real collision tree.
#pragma once

#include <string>
#include <vector>

#include "objects/CollisionTree.h"
#include "objects/Entity.h"
#include "objects/MountedWeapon.h"
#include "objects/ProjectileLevel.h"
#include "objects/Ship.h"
#include "objects/VisibleEntity.h"
#include "shell/GrowingArray.h"

// A ship with nothing of its own to move or fire; it can be made dead, as an enemy is.
class TestShip : public Ship {
public:
    // A negative hull leaves the health and maximum of a new ship.
    explicit TestShip(const Vector3& at = Vector3(), float hull = 100.0f) : Ship(nullptr)
    {
        if (hull >= 0.0f) {
            maxHealth = hull;
            health = hull;
        }
        SetPosition(Vector4(at.x, at.y, at.z, 1.0f));
        collisionObject.SetType(COLLISION_TYPE_ENEMY);
        collisionObject.SetRadius(2.0f);
    }
    void Release() override {}
    void Move(float /*dt*/) override {}
    void Shoot(float /*dt*/) override {}
    bool IsDead() const override { return dead; }
    void CollideWithShip(Ship* other) override
    {
        shipsMet.push_back(other);
        Ship::CollideWithShip(other);
    }
    void CollideWithProjectile(Projectile* projectile) override
    {
        shotsTaken.push_back(projectile);
        Ship::CollideWithProjectile(projectile);
    }

    bool dead = false;
    std::vector<Ship*> shipsMet;
    std::vector<Projectile*> shotsTaken;
};

// A weapon that writes its slot name into a shared log at every update.
class TestWeapon : public MountedWeapon {
public:
    TestWeapon(int firing, std::string name = "", std::vector<std::string>* log = nullptr)
        : firingType(firing), name(std::move(name)), log(log)
    {
    }
    void Update(float dt) override
    {
        elapsed += dt;
        if (log) log->push_back(name);
    }
    int GetFiringType() const override { return firingType; }

    int firingType;
    std::string name;
    std::vector<std::string>* log;
    float elapsed = 0.0f;
};

// The level in play as the pool sees it: the active list and a collision tree over a
// world of 1000 units; counts what it was asked to do.
class TestLevel : public ProjectileLevel {
public:
    TestLevel()
    {
        active.Init(16);
        tree.Init(1000.0f, 1.0f, 1000.0f);
    }
    void AddEntity(VisibleEntity* entity, bool isActive) override
    {
        ++added;
        entity->SetActive(isActive);
        if (!isActive) return;
        active.Add(entity);
        tree.Add(entity);
    }
    bool RemoveLiveEntity(Entity* entity) override
    {
        tree.Remove(entity);
        if (active.Find(entity) < 0) return false;
        active.RemoveCyclic(entity);
        ++removed;
        return true;
    }
    int CountOf(const Entity* entity) const
    {
        int n = 0;
        for (const Entity* e : active) n += e == entity ? 1 : 0;
        return n;
    }
    // The level's own end of a shot whose update returned false.
    void Deactivate(Entity* entity)
    {
        tree.Remove(entity);
        active.RemoveCyclic(entity);
    }

    GrowingArray<Entity*> active;
    CollisionTree tree;
    int added = 0;
    int removed = 0;
};

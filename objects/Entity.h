// The base of everything that lives in a level: the player's ship, enemies, props, pick-ups,
// trigger spots and projectiles. An entity has a world transform, a velocity and a mass, an
// optional point light, its collision sphere, the collision-tree node that holds it and the
// spawn record it was made from. The level steps entities through Update, the collision
// tree pairs them through Collide (each class answers with the collide-with operation of its
// own kind on the other: double dispatch) and checkpoints write them back into their records.
#pragma once

#include "objects/CollisionObject.h"
#include "objects/EntityData.h"
#include "shell/Matrix33.h"
#include "shell/Matrix44.h"
#include "shell/Subscriber.h"
#include "shell/Vector3.h"
#include "shell/Vector4.h"

class CollisionTreeNode;
class Light;
class ModelInstance;
class PickUp;
class Projectile;
class Prop;
class Ship;
class TriggerSpot;

class Entity : public Subscriber {
public:
    // Identity matrix, mass 10, collision type 9, ids -1.
    Entity();
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Frees the entity's sounds, light and emitters before the level deletes it. Every
    // concrete class says what that is.
    virtual void Release() = 0;
    // Takes the record: the caller's isMovable is overwritten with the entity's own (the
    // constructor or the catalogue decides it), the whole record is kept, the ids and the
    // matrix come from it.
    virtual void InitFromSpawnRecord(EntityData& record);
    // Copies the matrix into the kept record's orientation.
    virtual void WriteSpawnRecord();
    // One frame; false asks the level to deactivate the entity. The default keeps the
    // position in step with the matrix.
    virtual bool Update(float dt);
    virtual const Matrix44& GetMatrix() const;
    // The matrix's translation row, w 1.
    virtual Vector4 GetPosition() const;
    virtual ModelInstance* GetModelInstance();
    virtual bool IsDead() const;
    virtual void SetMatrix(const Matrix44& newMatrix);
    // Replaces the rotation (upper-left 3×3); the translation stays.
    virtual void SetRotation(const Matrix33& rotation);
    virtual void SetPosition(const Vector4& newPosition);
    virtual Vector3& GetVelocity();
    virtual void SetVelocity(const Vector3& newVelocity);
    // The normalised velocity; (0, 0, 0) while the entity stands still.
    virtual Vector3 GetDirection() const;
    virtual float GetSpeed() const;
    virtual float GetMass() const;
    virtual void SetMass(float newMass);
    virtual CollisionTreeNode* GetTreeNode() const;
    // The tree sets it on insertion and clears it on removal.
    virtual void SetTreeNode(CollisionTreeNode* node);
    // The level calls it when it adds the entity (with whether it is added active), and
    // when it activates or deactivates it. Nothing by default.
    virtual void SetActive(bool active);
    // The collide-with operations of the double dispatch: nothing by default.
    virtual void CollideWithProjectile(Projectile* projectile);
    virtual void CollideWithTriggerSpot(TriggerSpot* spot);
    virtual void CollideWithPickUp(PickUp* pickUp);
    virtual void CollideWithShip(Ship* ship);
    // Called on pick-ups and trigger spots by the player that touches them.
    virtual void Touch(Entity* by);
    virtual void CollideWithProp(Prop* prop);
    // The entry of the double dispatch, called by the collision tree on a pair whose types
    // accept each other. The default hands the call back to the other entity, so every
    // concrete class overrides it.
    virtual void Collide(Entity* other);
    // Elastic response of both entities along the line of their centres.
    virtual void Bounce(Entity* other);
    // As Bounce, with this entity first pushed out of the other's sphere (and 0.1 beyond).
    virtual void BounceAndSeparate(Entity* other);
    // As Bounce, but only this entity's velocity changes.
    virtual void BounceSelf(Entity* other);
    virtual CollisionObject* GetCollisionObject();
    virtual void SetPlayerPosition(const Vector3& newPlayerPosition);
    virtual bool IsVisible() const;
    // Sends MSG_ENTITY_DIED with the spawn id, then MSG_TRIGGER_EVENT with the death event,
    // each only when its id is not -1. Called by the subclass that decides the death.
    virtual void OnDeath();
    // Whether the entity is a player's shot that flies through what it hits; the collision
    // tree keeps those outside its nodes. Only projectiles answer true.
    virtual bool IsPiercingShot() const;

    int GetSpawnId() const { return spawnId; }
    int GetDeathEventId() const { return deathEventId; }
    Light* GetLight() const { return light; }
    // The kept copy of the spawn record.
    EntityData& GetSpawnRecord() { return record; }
    const EntityData& GetSpawnRecord() const { return record; }
    const Vector3& GetPlayerPosition() const { return playerPosition; }

protected:
    // The velocity change of a bounce along n (unit, from the other towards this entity).
    void BounceVelocities(Entity* other, const Vector3& n, bool both);
    // From the other's centre towards this entity's, unit length; (1, 0, 0) when they meet.
    Vector3 BounceNormal(Entity* other) const;

    Vector3 position;  // the matrix's translation, kept in step
    Matrix44 matrix;   // row 0 right, row 1 up, row 2 forward, row 3 position
    Vector3 velocity;  // world units per second
    Vector3 playerPosition;
    Light* light = nullptr;  // created and freed by the subclass
    CollisionObject collisionObject;
    float mass = 10.0f;
    CollisionTreeNode* treeNode = nullptr;
    int spawnId = -1;
    int deathEventId = -1;
    EntityData record;
};

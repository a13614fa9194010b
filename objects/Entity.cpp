// Entity defaults: placement, motion, the bounce responses and the death messages.
#include "objects/Entity.h"

#include "shell/Message.h"

// Keeps an entity's placement twice, as a matrix and as a position vector copied from its
// translation row, and bases the bounces on the vector. InitFromSpawnRecord fills both from a
// record, the setters that move the entity write both, and Update copies the translation into the
// vector again. The bounce methods share one normal and one velocity exchange and differ in
// whether the other entity or the placement changes too.
Entity::Entity() : collisionObject(this) {}

Entity::~Entity() = default;

void Entity::InitFromSpawnRecord(EntityData& spawnRecord)
{
    // Must come before the copy below, which would otherwise replace the entity's own flag with
    // the record's.
    spawnRecord.isMovable = record.isMovable;
    record = spawnRecord;
    spawnId = spawnRecord.id;
    deathEventId = spawnRecord.eventId;
    // Assigned here rather than through SetMatrix: a subclass's setter must not run on an
    // entity that is only half set up.
    matrix = spawnRecord.orientation;
    position = Vector3(matrix.m[12], matrix.m[13], matrix.m[14]);
}

void Entity::WriteSpawnRecord()
{
    // Only the orientation is refreshed; the record's other fields keep the values they held.
    record.orientation = matrix;
}

bool Entity::Update(float /*dt*/)
{
    position = Vector3(matrix.m[12], matrix.m[13], matrix.m[14]);
    return true;
}

const Matrix44& Entity::GetMatrix() const
{
    return matrix;
}

Vector4 Entity::GetPosition() const
{
    return Vector4(matrix.m[12], matrix.m[13], matrix.m[14], 1.0f);
}

ModelInstance* Entity::GetModelInstance()
{
    return nullptr;
}

bool Entity::IsDead() const
{
    return false;
}

void Entity::SetMatrix(const Matrix44& newMatrix)
{
    matrix = newMatrix;
    position = Vector3(matrix.m[12], matrix.m[13], matrix.m[14]);
}

void Entity::SetRotation(const Matrix33& rotation)
{
    // Row 3 is left alone, so the position vector needs no update here.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) matrix(r, c) = rotation(r, c);
}

void Entity::SetPosition(const Vector4& newPosition)
{
    matrix.m[12] = newPosition.x;
    matrix.m[13] = newPosition.y;
    matrix.m[14] = newPosition.z;
    matrix.m[15] = newPosition.w;
    position = Vector3(newPosition.x, newPosition.y, newPosition.z);
}

Vector3& Entity::GetVelocity()
{
    return velocity;
}

void Entity::SetVelocity(const Vector3& newVelocity)
{
    velocity = newVelocity;
}

Vector3 Entity::GetDirection() const
{
    return velocity.GetNormalized();
}

float Entity::GetSpeed() const
{
    return velocity.Length();
}

float Entity::GetMass() const
{
    return mass;
}

void Entity::SetMass(float newMass)
{
    mass = newMass;
}

CollisionTreeNode* Entity::GetTreeNode() const
{
    return treeNode;
}

void Entity::SetTreeNode(CollisionTreeNode* node)
{
    treeNode = node;
}

void Entity::SetActive(bool /*active*/) {}

void Entity::CollideWithProjectile(Projectile* /*projectile*/) {}

void Entity::CollideWithTriggerSpot(TriggerSpot* /*spot*/) {}

void Entity::CollideWithPickUp(PickUp* /*pickUp*/) {}

void Entity::CollideWithShip(Ship* /*ship*/) {}

void Entity::Touch(Entity* /*by*/) {}

void Entity::CollideWithProp(Prop* /*prop*/) {}

void Entity::Collide(Entity* other)
{
    // Two entities that both kept this default would call each other without end.
    other->Collide(this);
}

Vector3 Entity::BounceNormal(Entity* other) const
{
    const Vector4 b = other->GetPosition();
    Vector3 n(position.x - b.x, position.y - b.y, position.z - b.z);
    // Coinciding centres give no direction, and a zero vector cannot be normalised, so the x axis
    // stands in.
    if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) n = Vector3(1.0f, 0.0f, 0.0f);
    n.Normalize();
    return n;
}

void Entity::BounceVelocities(Entity* other, const Vector3& n, bool both)
{
    const Vector3 vA = velocity;
    const Vector3 vB = other->GetVelocity();
    const float mA = mass;
    const float mB = other->GetMass();
    // The masses must not add up to zero. Example: mass 10 moving at -4 along n meets mass 30 at
    // rest, so p = 2 * -4 / 40 = -0.2; the first leaves at -4 + 6 = 2, the second at -2, and the
    // momentum stays -40.
    const float p = 2.0f * (vA.Dot(n) - vB.Dot(n)) / (mA + mB);
    SetVelocity(vA - n * (p * mB));
    if (both) other->SetVelocity(vB + n * (p * mA));
}

void Entity::Bounce(Entity* other)
{
    BounceVelocities(other, BounceNormal(other), true);
}

void Entity::BounceSelf(Entity* other)
{
    // The other's mass and velocity still shape the result, though its velocity is left as it was.
    BounceVelocities(other, BounceNormal(other), false);
}

void Entity::BounceAndSeparate(Entity* other)
{
    const Vector3 n = BounceNormal(other);
    const Vector4 b = other->GetPosition();
    const float reach = collisionObject.GetRadius() + other->GetCollisionObject()->GetRadius();
    // Puts the spheres exactly in touch; with radii 3 and 2 the centres end 5 apart, and 5.1 after
    // the extra step below.
    position = Vector3(b.x, b.y, b.z) + n * reach;
    BounceVelocities(other, n, true);
    position = position + n * 0.1f;
    // The matrix must follow, or the next Update would copy the old translation back over the new
    // position.
    matrix.m[12] = position.x;
    matrix.m[13] = position.y;
    matrix.m[14] = position.z;
}

CollisionObject* Entity::GetCollisionObject()
{
    return &collisionObject;
}

void Entity::SetPlayerPosition(const Vector3& newPlayerPosition)
{
    playerPosition = newPlayerPosition;
}

bool Entity::IsVisible() const
{
    return false;
}

void Entity::OnDeath()
{
    if (spawnId != -1) Subscriber::Send(Message(MSG_ENTITY_DIED, spawnId));
    if (deathEventId != -1) Subscriber::Send(Message(MSG_TRIGGER_EVENT, deathEventId));
}

bool Entity::IsPiercingShot() const
{
    return false;
}

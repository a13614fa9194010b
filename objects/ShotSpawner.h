// Where weapons send their shots: the projectile pool of the game context in play, or a
// recording stand-in in tests. A weapon names the projectile type, the collision type of
// the shot and the shot's starting matrix; homing shots also name their target.
#pragma once

class Entity;
class Matrix44;

class ShotSpawner {
public:
    virtual ~ShotSpawner() = default;

    virtual void Spawn(int projectileTypeId, int collisionType, const Matrix44& matrix) = 0;
    // A target that is not a ship, or none, gives a shot that loses its lock at once.
    virtual void SpawnHoming(int projectileTypeId, int collisionType, const Matrix44& matrix,
                             Entity* target) = 0;
};

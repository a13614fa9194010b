// One enemy type as the enemy catalogue reads it from a type file: how the type flies,
// fights and notices the player, its shield, its sounds and its drop. Enemies of the type
// are made from it by EnemyCatalogue::CreateEnemy; nothing is written back.
#pragma once

#include <map>
#include <string>

struct EnemyType {
    float roamTimer = 0.0f;
    float aggroRange = 0.0f;
    float fireRange = 0.0f;
    float speed = 0.0f;
    float health = 0.0f;  // the maximum health
    float rotationSpeed = 0.0f;
    float weaponRotationSpeed = 0.0f;
    float angleOfAttack = 0.0f;  // radians
    float radius = 0.0f;
    float mass = 0.0f;
    int model = -1;  // name id of the model
    std::string name;
    std::string weaponID;
    std::string secondaryWeaponID;
    // -1 maximum: the type has no shield.
    float shieldMax = -1.0f;
    float shieldIncreasePerSecond = 0.0f;
    float shieldDecreasePerSecond = 0.0f;
    // Drawn once per type when the data gives a flank-radius range, else the fire range.
    float flankRadius = 0.0f;
    float minFlankTimer = 5.0f;
    float maxFlankTimer = 5.0f;
    float closestDistance = 40.0f;
    int attackBehaviour = 1;  // 0 charge, 1 flank
    float fleeTimer = 0.0f;
    float evasionTimer = 0.0f;
    // Sound kind (0 hit, 1 first explosion, 2 last explosion, 4 movement, 5 spawn) to the
    // sound's name id.
    std::map<int, int> sounds;
    int dropPickUp = -1;  // name id of the pick-up type; -1: no drop
};

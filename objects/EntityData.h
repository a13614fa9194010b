// The spawn record of an entity: what the level files say about one entity (its kind, type,
// ids, placement and flags), kept by the entity and written back at checkpoints. A plain
// record copied member by member.
#pragma once

#include "shell/Matrix44.h"

enum EntityKind : int {
    ENTITY_KIND_PLAYER = 0,
    ENTITY_KIND_ENEMY = 1,
    ENTITY_KIND_PROJECTILE = 2,
    ENTITY_KIND_PROP = 3,
    ENTITY_KIND_TRIGGER_SPOT = 4,
    ENTITY_KIND_PICK_UP = 5,
};

struct EntityData {
    // Every producer sets the kind; -1 marks a record nobody has filled in yet.
    int kind = -1;
    int nameId = -1;   // name id of the type in its catalogue
    int id = -1;       // spawn id that events, missions and spawn points address
    int eventId = -1;  // event chain run at the entity's death
    bool active = true;
    float health = -1.0f;  // -1: the type's maximum health
    Matrix44 orientation;
    int enterEvent = -1;  // trigger spots: chain run when the player enters
    int leaveEvent = -1;  // trigger spots: chain run when the player leaves
    bool constant = false;
    // Only trigger spots and spawn points read it, and their readers always set it; 0 keeps
    // an unset record from carrying garbage.
    float radius = 0.0f;
    bool isMovable = true;
    bool collidesWithProps = true;  // props: collision type 7 when set, 8 when clear
    bool saved = true;              // kept when the level takes a checkpoint or saves
};

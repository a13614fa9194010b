// Every frame the HUD projects the shown mission's open targets and the level's enemies
// onto the screen and hands the results to the markers: frames and arrows for mission
// targets, arrows, brackets and lock frames for enemies. Screen points run from -1 to 1
// across the window with y up and (0, 0) at the centre.
#pragma once

#include <functional>
#include <set>

#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"
#include "shell/Vector2.h"
#include "shell/Vector3.h"

class Camera;
class Entity;
class EnemyArrow;
class EnemyMarker;
class EnemyMissileFrame;
class Mission;
class MissionArrow;
class MissionFrame;

class MarkerDriving {
public:
    // The index-th live entity with a spawn id (Level::FindEntity), or null.
    using EntityFinder = std::function<Entity*(int spawnId, int index)>;
    // The locks the player's current weapons hold on an entity (Player::CountLocks).
    using LockCounter = std::function<int(const Entity*)>;

    struct Projection {
        Matrix44 view;             // the entity's matrix in view space (M)
        Vector2 screen;            // s
        float depth = 0;           // d: view depth, positive in front of the camera
        float projectedDepth = 0;  // z of the projected point
    };

    MarkerDriving();

    // M = world x V, N = M x projection; s = N's last row x, y over its w.
    static Projection Project(const Matrix44& world, const Camera& camera);
    // The screen point of a view-space matrix.
    static Vector2 ProjectView(const Matrix44& view, const Camera& camera);

    // The shown mission's open objectives: frames for targets on screen, arrows for
    // targets outside the arrow circle or behind the camera. heightToWidth is the
    // window's height / width.
    void UpdateMissionMarkers(const Mission& mission, const EntityFinder& findEntity, const Camera& camera,
                              float heightToWidth, const MissionArrow& arrow);
    // The level's active entities: arrows for engaged enemies that are not mission
    // targets, brackets for engaged enemies on screen, lock frames for locked ones.
    void UpdateEnemyMarkers(const GrowingArray<Entity*>& activeEntities, const Camera& camera,
                            const LockCounter& countLocks, EnemyArrow& arrows, EnemyMarker& markers,
                            EnemyMissileFrame& lockFrames);
    // The mission arrows, then the mission frames (the missions panel sprite follows).
    void RenderMissionMarkers(MissionArrow& arrow, MissionFrame& frame);
    // No mission markers (a mission that is no longer shown).
    void Clear();

    std::set<const Entity*> missionTargets;
    GrowingArray<Vector2> missionArrows;  // directions, x already times height / width
    GrowingArray<Vector3> missionFrames;  // (x, y, size)
};

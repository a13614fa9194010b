// Projecting mission targets and enemies onto the screen for the HUD markers.
#include "flow/MarkerDriving.h"

#include <cmath>

#include "flow/EnemyArrow.h"
#include "flow/EnemyMarker.h"
#include "flow/EnemyMissileFrame.h"
#include "flow/MissionArrow.h"
#include "flow/MissionFrame.h"
#include "level/Mission.h"
#include "objects/Enemy.h"
#include "objects/Entity.h"
#include "objects/PickUp.h"
#include "render/Camera.h"

namespace {

// Turns entity matrices into screen points and sizes, then sorts them into marker lists. The
// mission pass rebuilds its own lists and the set of targets; the enemy pass reads that set to
// leave mission targets without an enemy arrow, so it has to run second. Mission markers are kept
// until drawn, while enemy results go straight to the marker objects passed in.
float LengthSquared(const Vector2& v)
{
    return v.x * v.x + v.y * v.y;
}

float Distance(const Vector2& a, const Vector2& b)
{
    return std::sqrt(LengthSquared(a - b));
}

// The radius a marker measures a target by: a pick-up's collection sphere (whole units),
// anything else its collision sphere.
float MarkerRadius(Entity* e)
{
    // The cast to int drops the fraction, so 12.7 measures as 12. An entity without any sphere
    // measures 0.
    if (e->GetSpawnRecord().kind == ENTITY_KIND_PICK_UP)
        if (PickUp* pickUp = dynamic_cast<PickUp*>(e))
            return static_cast<float>(static_cast<int>(pickUp->GetPickUpSphere()->GetRadius()));
    const CollisionObject* sphere = e->GetCollisionObject();
    return sphere ? sphere->GetRadius() : 0.0f;
}

}  // namespace

MarkerDriving::MarkerDriving()
{
    missionArrows.Init(32);
    missionFrames.Init(32);
}

// Row 3 holds the translation, so (2, 1, z, 4) there gives the point (0.5, 0.25). A negative w
// mirrors the point through the centre, which the marker passes undo by negating x and y.
Vector2 MarkerDriving::ProjectView(const Matrix44& view, const Camera& camera)
{
    const Matrix44 n = view * camera.projection;
    float w = n(3, 3);
    // A point in the camera's own plane has no screen point; a tiny w keeps its
    // direction instead of dividing by zero.
    if (std::fabs(w) < 1e-6f) w = w < 0.0f ? -1e-6f : 1e-6f;
    return Vector2(n(3, 0) / w, n(3, 1) / w);
}

MarkerDriving::Projection MarkerDriving::Project(const Matrix44& world, const Camera& camera)
{
    Projection p;
    p.view = world * camera.GetView();
    p.screen = ProjectView(p.view, camera);
    p.depth = p.view(3, 2);
    p.projectedDepth = (p.view * camera.projection)(3, 2);
    return p;
}

void MarkerDriving::Clear()
{
    missionTargets.clear();
    missionArrows.count = 0;
    missionFrames.count = 0;
}

void MarkerDriving::UpdateMissionMarkers(const Mission& mission, const EntityFinder& findEntity,
                                         const Camera& camera, float heightToWidth, const MissionArrow& arrow)
{
    // Clearing comes before the finder check, so without a finder no markers from the last frame
    // remain.
    Clear();
    if (!findEntity) return;
    for (const Objective& objective : mission.objectives) {
        if (objective.done) continue;
        // With 5 needed and 2 kills, indices 0 to 2 are looked up; at zero or below the loop does
        // not run. Other objectives have one target, index 0.
        const int n = objective.type == OBJECTIVE_DESTROY_ALL ? objective.needed - objective.kills : 1;
        for (int c = 0; c < n; ++c) {
            Entity* e = findEntity(objective.targetId, c);
            if (!e || e->IsDead()) continue;
            // Entered before the screen tests, so a target counts as a mission target wherever it
            // stands.
            missionTargets.insert(e);
            const Projection p = Project(e->GetMatrix(), camera);
            const float onScreen = LengthSquared(p.screen);

            // The limit is a circle of radius 1, not the window's edges: (0.8, 0.8) gives 1.28 and
            // gets no frame.
            if (onScreen < 1.0f && p.depth > 0.0f) {
                Matrix44 lowered = p.view;
                // Projecting a second point one radius lower in view space and measuring the gap
                // gives the radius as seen on screen, which shrinks with distance.
                lowered(3, 1) -= MarkerRadius(e);
                const float size = Distance(ProjectView(lowered, camera), p.screen) * objective.markerRadius;
                missionFrames.Add(Vector3(p.screen.x, p.screen.y, size));
            }
            // Independent of the frame test: with an arrow radius of 0.5, a target in front at
            // (0.6, 0) gives 0.36 and gets both.
            if (onScreen > arrow.radiusSquared) {
                Vector2 s = p.screen;
                if (p.depth < 0.0f) s = Vector2(-s.x, -s.y);
                const float length = std::sqrt(LengthSquared(s));
                // A target exactly at the centre has no direction, and normalising it would divide
                // by zero.
                if (length == 0.0f) continue;
                // The ratio keeps the arrow circle round in pixels: at 1280 x 720 and radius 0.5,
                // x reaches 0.28125 of 640 and y 0.5 of 360, both 180 pixels.
                missionArrows.Add(Vector2(s.x / length * heightToWidth, s.y / length));
            }
        }
    }
}

void MarkerDriving::UpdateEnemyMarkers(const GrowingArray<Entity*>& activeEntities, const Camera& camera,
                                       const LockCounter& countLocks, EnemyArrow& arrows,
                                       EnemyMarker& markers, EnemyMissileFrame& lockFrames)
{
    const int count = activeEntities.count;
    for (int i = 0; i < count; ++i) {
        // The count is taken once but checked again for each index, so a list that shrinks during
        // the loop is not read past its end, and entities added meanwhile wait for the next call.
        if (i >= activeEntities.count) continue;
        Entity* e = activeEntities[i];
        if (!e || e->IsDead() || e->GetSpawnRecord().kind != ENTITY_KIND_ENEMY) continue;
        const Enemy* enemy = dynamic_cast<const Enemy*>(e);
        const bool engaged = enemy && enemy->engaged;

        const Projection p = Project(e->GetMatrix(), camera);
        Vector2 s = p.screen;
        if (p.projectedDepth < 0.0f) s = Vector2(-s.x, -s.y);
        // Added whether or not the enemy is on screen, and not normalised, unlike the mission
        // directions.
        if (engaged && missionTargets.count(e) == 0) arrows.directions.Add(s);

        if (LengthSquared(s) < 1.0f && p.depth > 0.0f) {
            Matrix44 lowered = p.view;
            const CollisionObject* sphere = e->GetCollisionObject();
            lowered(3, 1) -= sphere ? sphere->GetRadius() : 0.0f;
            const float size = Distance(ProjectView(lowered, camera), s);
            if (engaged) markers.AddTarget(Vector3(s.x, s.y, size));
            // An empty std::function throws when called, so a missing counter means no locks. Lock
            // frames do not depend on the enemy being engaged.
            const int locks = countLocks ? countLocks(e) : 0;
            if (locks > 0) lockFrames.AddTarget({s.x, s.y, locks, size});
        }
    }
}

void MarkerDriving::RenderMissionMarkers(MissionArrow& arrow, MissionFrame& frame)
{
    // One sprite serves all the arrows: it is turned, moved and queued anew for each direction.
    for (const Vector2& d : missionArrows) {
        arrow.SetRotation(std::atan2(d.y, d.x));
        // d.x already carries the window's height / width; the sprite divides by its own.
        arrow.world(3, 0) =
            arrow.aspectRatio != 0.0f ? d.x * arrow.radius / arrow.aspectRatio : d.x * arrow.radius;
        arrow.world(3, 1) = d.y * arrow.radius;
        arrow.world(3, 2) = 0.0f;
        arrow.Queue();
    }
    for (const Vector3& f : missionFrames) frame.Render(f);
}

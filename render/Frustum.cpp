// Frustum corners and planes.
#include "render/Frustum.h"

#include <cmath>

#include "shell/Vector4.h"

// Builds the eight corners of the view volume once and derives six outward-facing planes from them
// whenever the orientation changes. BuildCorners has to run first, because BuildPlanes leaves the
// plane list empty while there are fewer than eight corners.
Frustum::Frustum()
{
    planes.Init(6);
    corners.Init(8);
}

void Frustum::BuildCorners()
{
    // The half-extent at distance d of a 45-degree half-angle: d / cos 45 * sin 45, which is d.
    const float angle = 3.14159265358979f / 4.0f;
    const float n = nearPlane / std::cos(angle) * std::sin(angle);
    const float f = farPlane / std::cos(angle) * std::sin(angle);
    const float zn = nearPlane, zf = farPlane;
    // With near 1 and far 100 the near face spans -1 to 1 at z = 1 and the far face -100 to 100 at
    // z = 100.
    corners.Add({-n, -n, zn});
    corners.Add({n, -n, zn});
    corners.Add({n, n, zn});
    corners.Add({-n, n, zn});
    corners.Add({-f, -f, zf});
    corners.Add({f, -f, zf});
    corners.Add({f, f, zf});
    corners.Add({-f, f, zf});
}

void Frustum::BuildPlanes()
{
    planes.count = 0;
    if (corners.count < 8) return;
    Matrix44 rotation = orientation;
    rotation(3, 0) = 0.0f;
    rotation(3, 1) = 0.0f;
    rotation(3, 2) = 0.0f;
    rotation(3, 3) = 1.0f;
    Vector3 turned[8];
    for (int i = 0; i < 8; ++i) {
        const Vector4 v = Vector4(corners[i].x, corners[i].y, corners[i].z, 1.0f).TransformByMatrix(rotation);
        turned[i] = {v.x, v.y, v.z};
    }
    static const int kTriples[6][3] = {{0, 3, 2}, {4, 5, 6}, {0, 1, 5}, {3, 7, 6}, {1, 2, 6}, {0, 4, 7}};
    for (const auto& t : kTriples) {
        const Vector3& a = turned[t[0]];
        const Vector3& b = turned[t[1]];
        const Vector3& c = turned[t[2]];
        FrustumPlane plane;
        plane.point = (a + b + c) / 3.0f;
        // The order of each triple decides which way the normal points. For the near plane with n
        // = 1 and no rotation, (0, 2, 0) cross (2, 0, 0) gives (0, 0, -4), normalised to (0, 0,
        // -1), away from the volume.
        plane.normal = (b - a).Cross(c - b).GetNormalized();
        planes.Add(plane);
    }
}

// Lights and their id counter.
#include "render/Light.h"

#include <cmath>

namespace {

// Hands out light ids in construction order and derives a light's effective direction from its
// base direction and rotation, letting only usable vectors through.
int32_t g_nextLightId = 0;

bool Usable(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
           (v.x != 0 || v.y != 0 || v.z != 0);
}

}  // namespace

Light::Light(int32_t kind_) : id(g_nextLightId++), kind(kind_) {}

int32_t Light::PeekNextId()
{
    return g_nextLightId;
}

void Light::SetBaseDirection(const Vector3& direction_)
{
    if (Usable(direction_)) baseDirection = direction_;
}

// SetBaseDirection leaves direction alone, so a new base or rotation shows only after this call.
void Light::UpdateDirection()
{
    const Vector3 turned = baseDirection * rotation;
    if (!Usable(turned)) return;
    direction = Vector4(turned.x, turned.y, turned.z, 1.0f);
}

// One light of the scene: the directional light (kind 0) or a point light (kind 1). Every
// light takes a process-wide id when it is built; scenes key their point lights by it.
#pragma once

#include <cstdint>

#include "shell/Matrix33.h"
#include "shell/Vector3.h"
#include "shell/Vector4.h"

class Light {
public:
    static constexpr int32_t kDirectional = 0;
    static constexpr int32_t kPoint = 1;

    explicit Light(int32_t kind);

    void SetColour(const Vector4& colour) { this->colour = colour; }
    void SetPosition(const Vector3& position) { this->position = position; }
    void SetRange(float range) { this->range = range; }

    // A zero or non-finite direction has no way to point and would turn everything aimed
    // along it (the shadow stage's light camera) into NaNs: it is ignored and the last
    // valid direction stays. A light that never had a valid one keeps (0, 0, 0).
    void SetBaseDirection(const Vector3& direction);
    // The effective direction from the base direction and the rotation, w = 1; kept as it
    // was when the rotation leaves nothing of the base direction.
    void UpdateDirection();

    int32_t GetId() const { return id; }
    int32_t GetKind() const { return kind; }

    // The id the next light will take.
    static int32_t PeekNextId();

    int32_t uploadIndex = -1;  // slot in the point-light arrays of the last upload, or -1
    const int32_t id;
    const int32_t kind;
    Vector4 direction;
    Vector3 baseDirection;
    Vector4 colour;  // red, green, blue; intensity in w
    Vector3 position;
    float range = 0.0f;
    Matrix33 rotation;
};

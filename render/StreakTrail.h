// A ribbon trail: points laid down along the path of its head at a fixed interval, each
// fading and narrowing in the second half of its life, drawn as a point list through
// "Assets\Graphics\Shaders\Streaks.fx". The GPU buffer is made when the trail is first
// drawn: pools build thousands of trails up front and most are never drawn at once.
#pragma once

#include "platform/gpu/Device.h"
#include "render/StreakVertex.h"
#include "shell/GrowingArray.h"
#include "shell/Matrix44.h"
#include "shell/Vector3.h"

class Camera;
class StreakType;

class StreakTrail {
public:
    explicit StreakTrail(StreakType* type);
    ~StreakTrail();
    StreakTrail(const StreakTrail&) = delete;
    StreakTrail& operator=(const StreakTrail&) = delete;

    void CreateVertexBuffer();
    // Gives the GPU buffer back (the next draw makes a new one). The scene does so when it
    // drops a trail that has run out of points: a pool's thousands of trails then hold
    // buffers only while they are in flight, not each one it ever drew.
    void ReleaseVertexBuffer();
    // Moves point 0 to the head and links every point to its successor.
    void FollowHead(float dt);
    // Lays down a new point at the head.
    void AddPoint();
    // Ages, fades and removes points; computes the ribbon's side directions.
    void Age(float dt);
    // The scene's step of one trail: follow, age, and lay a point when the type's interval
    // has passed and the trail is emitting; a trail that stopped emitting loses its last point.
    void Update(float dt);
    // Uploads the points and draws them.
    void Render(const Camera& camera);

    StreakType* type;
    Matrix44 orientation;               // the owner's axes; row 1 is the up axis of new points
    GrowingArray<StreakVertex> points;  // 0 is the head, then the oldest to the newest
    Vector3 head;
    bool listed = false;  // in a scene's trail list
    bool emitting = true;

    gpu::BufferHandle vertexBuffer;  // made on the first draw
    unsigned vertexSlot = 0, bufferCount = 1, stride = sizeof(StreakVertex), offset = 0;

private:
    int bufferPoints = 0;                 // points the vertex buffer holds
    gpu::Device* bufferDevice = nullptr;  // the device that made the vertex buffer
};

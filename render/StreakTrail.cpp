// Laying down, linking, ageing and drawing the points of a ribbon trail.
#include "render/StreakTrail.h"

#include <cmath>

#include "render/Camera.h"
#include "render/Effect.h"
#include "render/StreakType.h"

// Keeps a ribbon as an array of points, simulated by Update and drawn by Render. Update moves
// point 0 with the head, ages the laid points and, while emitting, may append a new one at the
// end. Render sends the points in use to a GPU buffer that it makes on demand. The interval timer
// lives in the type, so trails that share a type also share its timing, and the type must outlive
// them.
StreakTrail::StreakTrail(StreakType* t) : type(t)
{
    orientation.Identity();
    const int room = static_cast<int>(type->maxPoints);
    // Capacity is at least 1 even when maxPoints is 0. The type should have its values by now,
    // because the first point copies its starting width, alpha and colour.
    points.Init(room > 0 ? room : 1);
    AddPoint();
}

void StreakTrail::FollowHead(float dt)
{
    type->intervalTimer += dt;
    if (points.count == 0) return;
    points.items[0].position = head;
    points.items[0].nextPosition = head;
    for (int i = 1; i < points.count; ++i) points.items[i - 1].nextPosition = points.items[i].position;
    // The newest point has no successor, so it links to the head: with points 0, 1 and 2 the links
    // run 0 to 1, 1 to 2 and 2 to 0.
    if (points.count > 1) points.items[points.count - 1].nextPosition = points.items[0].position;
}

void StreakTrail::AddPoint()
{
    StreakVertex v;
    v.position = head;
    v.width = v.nextWidth = type->startWidth;
    v.alpha = v.nextAlpha = type->startAlpha;
    v.colour = type->colour;
    points.Add(v);
    const int n = points.count;
    // The previous newest point gets its up axis only now, when a successor exists. With two
    // points nothing is linked here; the next FollowHead does that.
    if (n >= 3) {
        points.items[n - 2].nextPosition = v.position;
        points.items[n - 1].nextPosition = points.items[0].position;
        points.items[n - 2].up = Vector3(orientation.m[4], orientation.m[5], orientation.m[6]);
    }
}

void StreakTrail::Age(float dt)
{
    const float lifetime = type->pointLifetime;
    // Runs from newest to oldest, so a removal shifts only points already handled, and each point
    // copies values its newer neighbour got in this same pass. Point 0 is skipped and never
    // expires.
    for (int i = points.count - 1; i >= 1; --i) {
        StreakVertex& p = points.items[i];
        p.time += dt;
        if (p.time > lifetime) {
            for (int k = i; k + 1 < points.count; ++k) points.items[k] = points.items[k + 1];
            --points.count;
            continue;
        }
        // With the standard values (lifetime 2, width 2, alpha 0.25) this starts after 1 second;
        // width then drops by 12 a second and is gone in about 0.17 s, alpha by 0.5 a second and
        // is gone in 0.5 s.
        if (p.time > lifetime * 0.5f) {
            p.width = std::fmax(p.width - dt * 6.0f * type->startWidth, 0.0f);
            p.alpha = std::fmax(p.alpha - type->startAlpha * dt * lifetime, 0.0f);
        }
        if (i < points.count - 1) {
            const StreakVertex& newer = points.items[i + 1];
            const Vector3 d = newer.position - points.items[i - 1].position;
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // Neighbours on the same spot (an owner standing still) give no direction:
            // the point keeps the side direction it had.
            if (length > 0.0f) p.normal = p.up.Cross(d / length);
            p.nextNormal = newer.normal;
            p.nextUp = newer.up;
            p.nextWidth = newer.width;
            p.nextAlpha = newer.alpha;
        }
    }
}

void StreakTrail::Update(float dt)
{
    FollowHead(dt);
    Age(dt);
    if (emitting) {
        // FollowHead has already added dt to the timer. At interval 0.05 and steps of 0.02, a
        // timer starting at 0 reaches 0.06 on the third step and a point is laid; the excess is
        // dropped. The head counts towards maxPoints.
        if (type->intervalTimer > type->interval && type->maxPoints > static_cast<float>(points.count)) {
            type->intervalTimer = 0.0f;
            AddPoint();
        }
    } else if (points.count == 1) {
        points.count = 0;
    }
}

StreakTrail::~StreakTrail()
{
    // The buffer goes with the trail, unless the device that made it is no longer the game's.
    if (bufferDevice != nullptr && bufferDevice == gpu::GetDevice())
        bufferDevice->DestroyBuffer(vertexBuffer);
}

void StreakTrail::ReleaseVertexBuffer()
{
    if (bufferDevice != nullptr && bufferDevice == gpu::GetDevice())
        bufferDevice->DestroyBuffer(vertexBuffer);
    // Clearing the handle and device keeps the destructor from destroying the same buffer again.
    vertexBuffer = {};
    bufferDevice = nullptr;
    bufferPoints = 0;
}

void StreakTrail::CreateVertexBuffer()
{
    gpu::Device* device = gpu::GetDevice();
    if (device == nullptr) return;
    if (bufferDevice == device) device->DestroyBuffer(vertexBuffer);
    bufferDevice = device;
    // Sized by capacity rather than count, so the trail can gain points without a new buffer until
    // the array itself grows.
    bufferPoints = points.capacity;
    gpu::BufferDesc desc;
    desc.kind = gpu::BufferKind::Vertex;
    desc.size = static_cast<size_t>(bufferPoints) * sizeof(StreakVertex);
    desc.dynamic = true;
    vertexBuffer = device->CreateBuffer(desc, points.items);
    vertexSlot = 0;
    bufferCount = 1;
    stride = sizeof(StreakVertex);
    offset = 0;
}

void StreakTrail::Render(const Camera& camera)
{
    gpu::Device* device = gpu::GetDevice();
    Effect* effect = type->effect;
    if (device == nullptr || effect == nullptr || !effect->IsLoaded()) return;
    // Made here rather than at construction; an owner that laid down more points than
    // the type allows (restarting a trail adds its first point again) gets a larger one.
    if (!vertexBuffer.IsValid() || points.capacity > bufferPoints) CreateVertexBuffer();
    // Only the points in use are drawn, so only they are sent.
    if (points.count > 0) {
        device->UpdateBuffer(vertexBuffer, 0, points.items,
                             static_cast<size_t>(points.count) * sizeof(StreakVertex));
    }
    effect->SetCamera(camera.world);
    effect->GetProjectionVariable().SetMatrix(camera.projection.m);
    effect->GetWorldVariable().SetMatrix(orientation.m);
    device->SetLayout(type->inputLayout);
    device->SetTopology(gpu::Topology::PointList);
    device->SetVertexBuffer(static_cast<int>(vertexSlot), vertexBuffer, static_cast<int>(stride),
                            static_cast<int>(offset));
    const gpu::FxTechnique technique = effect->GetDefaultTechnique();
    for (int i = 0; i < technique.PassCount(); ++i) {
        technique.GetPassByIndex(i).Apply();
        device->Draw(points.count, 0);
    }
}

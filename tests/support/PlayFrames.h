// Which frame of each play-frame scene is its fixed-seed picture, and the reference scene's
// frame loop, shared by the play-frame benchmark and the tests that compare those pictures
// with the ones kept in tests/render/fixtures/frames (remade by scripts/reference-frames.sh).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "objects/CollisionObject.h"
#include "objects/Entity.h"
#include "objects/Projectile.h"
#include "objects/ProjectilePool.h"
#include "platform/ManualClock.h"
#include "platform/Random.h"
#include "platform/gpu/GlDevice.h"
#include "render/FrameRenderer.h"
#include "shell/MasterTimer.h"
#include "shell/MessageHub.h"
#include "shell/TimerManager.h"
#include "support/PlaySession.h"
#include "support/ReferenceScene.h"

namespace PlayFrames {

// The reference scene steps 1/30 s a frame; this frame is the one at 1.5 s, the explosion a
// tenth of a second old.
constexpr int kReferencePictureFrame = 44;

// Counted from the first frame of the scene; in the fight, the raiders are in range by then.
inline int PictureFrame(PlaySession::SceneKind kind)
{
    return kind == PlaySession::kLevel2Fight ? 150 : 60;
}

inline const char* PictureName(PlaySession::SceneKind kind)
{
    return kind == PlaySession::kLevel2Fight ? "level2.png" : "level1.png";
}

// The fight's collision pairs are recorded over this many frames of the scene.
constexpr int kPairFrames = 160;

// Every pair whose collision operation runs, one line each, in the order they run: the
// frame, then the receiver and its partner, each as kind, spawn id (or pool slot for a
// shot), collision type and position to a tenth of a unit.
class PairRecorder {
public:
    void Watch(CollisionTree& tree) { tree.SetPairObserver(&PairRecorder::OnPair, this); }
    void Stop(CollisionTree& tree) { tree.SetPairObserver(nullptr, nullptr); }
    void NextFrame() { ++frame_; }
    std::vector<std::string> lines;

private:
    static std::string Describe(Entity* e)
    {
        int id = e->GetSpawnId();
        char who = 'i';
        if (ProjectilePool* pool = MessageHub::Get() ? MessageHub::Get()->GetProjectilePool() : nullptr) {
            for (int slot = 0; slot < ProjectilePool::kSlots; ++slot)
                if (static_cast<Entity*>(pool->GetProjectile(slot)) == e) {
                    id = slot;
                    who = 's';
                }
        }
        const Vector4 at = e->GetPosition();
        char text[160];
        std::snprintf(text, sizeof text, "k%d %c%d t%d (%.1f %.1f %.1f)", e->GetSpawnRecord().kind, who, id,
                      e->GetCollisionObject()->GetType(), at.x, at.y, at.z);
        return text;
    }
    static void OnPair(Entity* receiver, Entity* partner, void* context)
    {
        auto* self = static_cast<PairRecorder*>(context);
        self->lines.push_back(std::to_string(self->frame_) + ": " + Describe(receiver) + " <- " +
                              Describe(partner));
    }
    int frame_ = 0;
};

// The reference scene at the play frame's size and seed, with a renderer of its own; one
// frame a call: the timers and the scene moved on 1/30 s, the frame drawn into the device's
// back buffer, shown and waited for. The game timers run on `clock` (CreateTimers).
class ReferenceFrames {
public:
    ReferenceFrames(ManualClock& clock, gpu::GlDevice& device) : clock_(clock), device_(device)
    {
        Random::Seed(PlaySession::kSeed);
        renderer_.Resize(PlaySession::kWidth, PlaySession::kHeight);
        scene_.Build(PlaySession::kWidth, PlaySession::kHeight, true);
        renderer_.SetScene(&scene_.scene);
    }
    FrameRenderer& Renderer() { return renderer_; }
    bool Frame()
    {
        constexpr float kStep = 1.0f / 30.0f;
        clock_.AdvanceSeconds(kStep);
        GetTimerManager()->master->Update();
        ++frame_;
        scene_.Step(static_cast<float>(frame_) * kStep);
        scene_.scene.Update(kStep);
        renderer_.Render(gpu::TargetView{device_.GetBackBuffer()}, gpu::TargetView{device_.GetDepthBuffer()});
        device_.Present();
        std::vector<uint8_t> texel;
        device_.ReadTexture(renderer_.GetLuminanceStage().CurrentAdapted()->shaderResourceView, 0, 0, texel);
        return true;
    }
    // Runs on to the fixed-seed picture's frame and reads it back (RGBA rows from the top).
    std::vector<uint8_t> Picture()
    {
        while (frame_ <= kReferencePictureFrame) Frame();
        std::vector<uint8_t> pixels;
        device_.ReadTexture(device_.GetBackBuffer(), 0, 0, pixels);
        return pixels;
    }

private:
    ManualClock& clock_;
    gpu::GlDevice& device_;
    FrameRenderer renderer_;
    ReferenceScene scene_;
    int frame_ = 0;
};

}  // namespace PlayFrames

// The reference scene of the renderer's live tests and benchmark, as the player sees it:
// the player's ship from behind, two enemy ships and a station ahead, the level-one sun in
// view (its light rays) lighting everything with shadows, coloured point lights, two
// glowing shots that bloom with ribbon trails behind them, and an enemy blowing up a
// tenth of a second before the picture is taken. Needs a current GPU device.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render/Camera.h"
#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/FrameRenderer.h"
#include "render/Light.h"
#include "render/LightRaySource.h"
#include "render/Model.h"
#include "render/ModelInstance.h"
#include "render/ModelManager.h"
#include "render/ParticleManager.h"
#include "render/RenderQueue.h"
#include "render/Scene.h"
#include "render/Skybox.h"
#include "render/StreakTrail.h"
#include "render/StreakType.h"
#include "render/TextureManager.h"
#include "shell/NameId.h"

struct ReferenceScene {
    static constexpr const char* kSky = "Assets\\Graphics\\Cube Maps\\level01_skybox_Ruv.dds";
    // The game's field of view, 90 degrees across.
    static constexpr float kFieldOfView = 1.5707964f;
    // The explosion goes off at this time, so that the picture the live test takes at
    // 1.5 s catches it a tenth of a second old: the flash, before the smoke.
    static constexpr float kExplosionTime = 1.42f;
    static constexpr int kShots = 2;

    EffectManager effects;
    TextureManager textures{gpu::GetDevice()};
    RenderQueue queue;
    ModelManager models{&effects, &textures, &queue};
    ParticleManager particles{&textures, &effects};
    Scene scene{&effects, &queue};
    Camera camera;
    Light sun{Light::kDirectional};
    std::vector<std::unique_ptr<Light>> lamps;
    std::vector<std::unique_ptr<ModelInstance>> instances;
    std::vector<ModelInstance*> shots;
    Skybox sky;
    LightRaySource raySource;
    StreakType trailType;
    std::vector<std::unique_ptr<StreakTrail>> trails;
    ParticleEmitterDescription* explosion = nullptr;
    bool exploded = false;

    // The camera's frame: it looks 32 degrees to the right of the sun and 17 degrees down,
    // which puts the sun in the upper left of the picture.
    Vector3 eye{0.0f, 0.0f, 0.0f};
    Vector3 forward{0.5072f, -0.2924f, 0.8108f};
    Vector3 right{0.8480f, 0.0f, -0.5299f};
    Vector3 up{0.1549f, 0.9563f, 0.2479f};

    // A point given as distance ahead of the camera, to its right and above it.
    Vector3 Ahead(float along, float across, float above) const
    {
        return eye + forward * along + right * across + up * above;
    }

    // World matrix: scale, roll about z, pitch about x, yaw about y, then the position.
    static Matrix44 Place(const Vector3& p, float yaw = 0.0f, float scale = 1.0f, float pitch = 0.0f,
                          float roll = 0.0f)
    {
        Matrix44 r, x, y;
        r(0, 0) = std::cos(roll) * scale;
        r(0, 1) = std::sin(roll) * scale;
        r(1, 0) = -std::sin(roll) * scale;
        r(1, 1) = std::cos(roll) * scale;
        r(2, 2) = scale;
        x(1, 1) = std::cos(pitch);
        x(1, 2) = std::sin(pitch);
        x(2, 1) = -std::sin(pitch);
        x(2, 2) = std::cos(pitch);
        y(0, 0) = std::cos(yaw);
        y(0, 2) = -std::sin(yaw);
        y(2, 0) = std::sin(yaw);
        y(2, 2) = std::cos(yaw);
        Matrix44 m = r * x * y;
        m(3, 0) = p.x;
        m(3, 1) = p.y;
        m(3, 2) = p.z;
        return m;
    }

    static Vector3 Transform(const Vector3& p, const Matrix44& m)
    {
        return Vector3(p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
                       p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
                       p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2));
    }

    ModelInstance* Add(const std::string& path, const Matrix44& world, const std::string& technique = "")
    {
        Model* model = models.Get(path);
        if (!model) return nullptr;
        instances.push_back(std::make_unique<ModelInstance>(model));
        ModelInstance* instance = instances.back().get();
        instance->SetWorld(world);
        if (!technique.empty()) instance->SetTechnique(technique);
        scene.modelInstances.Add(instance);
        return instance;
    }

    void AimCamera(const Vector3& from, const Vector3& target)
    {
        Matrix44 look;
        look.LookAt(from, target, Vector3(0, 1, 0));
        look.Inverse(false);
        camera.world = look;
        camera.position = from;
    }

    Vector3 StationPosition() const { return Ahead(68.0f, 10.0f, 5.0f); }
    // An enemy blowing up beside the station.
    Vector3 ExplosionPosition() const { return Ahead(130.0f, 60.0f, 8.0f); }

    // Where shot i is at time t: fired from the player's wing tips at the interceptor.
    Vector3 ShotPosition(int i, float t) const
    {
        const Vector3 from = Ahead(16.0f, i == 0 ? -3.1f : 3.1f, -3.4f);
        const Vector3 to = Ahead(22.0f, 8.0f + (i == 0 ? -1.0f : 1.0f), 0.5f);
        const float k = std::fmin(0.85f, 0.25f + 0.35f * t - 0.12f * static_cast<float>(i));
        return from + (to - from) * k;
    }

    void Build(int width, int height, bool withEffects = true)
    {
        camera.SetPerspective(kFieldOfView, width, height);
        AimCamera(eye, eye + forward);
        scene.camera = &camera;

        // The level-one sky has its sun straight along +z; the light comes from there.
        sun.SetBaseDirection(Vector3(0.0f, 0.0f, -1.0f));
        sun.SetColour(Vector4(1.0f, 0.93f, 0.82f, 2.6f));
        sun.UpdateDirection();
        scene.directionalLight = &sun;

        const std::string m = "Assets\\Graphics\\Models\\";
        const float heading = 0.5585f;  // the camera's yaw: ships flying away from it
        // The station turned so that its hub shows its sunlit side to the camera, and the
        // asteroid between the hub and the sun, its shadow across the hub's middle.
        const Matrix44 stationWorld = Place(StationPosition(), 0.0f, 1.5f, 0.66f, 1.05f);
        Add(m + "Props\\Station\\stationModule.dae", stationWorld);
        const Vector3 hub = Transform(Vector3(0.0f, 0.0f, -4.0f), stationWorld);
        Add(m + "Props\\Asteroid\\asteroid.dae", Place(hub + Vector3(4.0f, 3.0f, 60.0f), 0.4f, 1.4f));
        Add(m + "Ships\\Player\\playerShip.dae", Place(Ahead(13.0f, 0.0f, -3.4f), heading, 1.0f, 0.12f));
        Add(m + "Ships\\Enemies\\Interceptor\\interceptor.dae",
            Place(Ahead(22.0f, 8.0f, 0.5f), heading + 2.2f, 1.0f, 0.2f, 0.5f));
        Add(m + "Ships\\Enemies\\Bomber\\bomber.dae",
            Place(Ahead(30.0f, -11.0f, -1.0f), heading + 2.6f, 1.0f, 0.1f, -0.3f));
        Add(m + "Props\\Crate\\crate.dae", Place(Ahead(24.0f, -8.0f, -6.0f), 0.7f, 1.0f, 0.4f));
        Add(m + "PickUps\\Resource\\resourceCrystal.dae", Place(Ahead(20.0f, 7.0f, -5.0f), 0.0f));
        // The shots in flight: far brighter than white, so they bloom; added last.
        for (int i = 0; i < kShots; ++i) {
            ModelInstance* shot = Add(m + "Projectiles\\laserTest\\prettyPyramid.dae",
                                      Place(ShotPosition(i, 0.0f), heading, 0.8f), "RenderProjectileRed");
            if (shot) shots.push_back(shot);
        }

        // The shots' orange glow on the ships, the station's blue beacon, a green one on the crystal.
        const Vector4 colours[3] = {
            {1.0f, 0.45f, 0.2f, 16.0f}, {0.3f, 0.55f, 1.0f, 20.0f}, {0.3f, 1.0f, 0.45f, 8.0f}};
        const Vector3 places[3] = {Ahead(21.0f, 0.0f, -1.5f),
                                   StationPosition() + Vector3(-10.0f, -6.0f, -22.0f),
                                   Ahead(22.0f, 6.5f, -3.0f)};
        const float ranges[3] = {9.0f, 24.0f, 5.0f};
        for (int i = 0; i < 3; ++i) {
            lamps.push_back(std::make_unique<Light>(Light::kPoint));
            Light* lamp = lamps.back().get();
            lamp->SetColour(colours[i]);
            lamp->SetPosition(places[i]);
            lamp->SetRange(ranges[i]);
            scene.pointLights[lamp->GetId()] = lamp;
        }

        sky.cubeMap = textures.Get(kSky, true);
        scene.skybox = &sky;
        raySource.cubeMap = sky.cubeMap;
        raySource.position = Vector3(0.0f, 0.0f, 60000.0f);
        scene.lightRaySource = &raySource;
        for (int i = 0; i < effects.Count(); ++i)
            if (sky.cubeMap)
                effects.GetEffect(i)->GetReflectionCubeMapVariable().SetResource(
                    sky.cubeMap->shaderResourceView);

        if (!withEffects) return;
        particles.Load("Assets\\Particles\\ParticleEmitters.xml");
        scene.particleManager = &particles;
        explosion = particles.FindDescription(NameToId("Explosion"));
        trailType.Load("Trail", &effects);
        trailType.startWidth = 0.35f;
        trailType.startAlpha = 0.9f;
        trailType.colour = Vector3(1.0f, 0.35f, 0.2f);
        for (int i = 0; i < kShots; ++i) {
            trails.push_back(std::make_unique<StreakTrail>(&trailType));
            scene.streakTrails.Add(trails.back().get());
            trails.back()->listed = true;
        }
    }

    // Moves the shots and their trails, sets the explosion off at its time and offers the
    // point lights.
    void Step(float t)
    {
        for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
            const Vector3 p = ShotPosition(i, t);
            Matrix44 world = shots[static_cast<size_t>(i)]->world;
            world(3, 0) = p.x;
            world(3, 1) = p.y;
            world(3, 2) = p.z;
            shots[static_cast<size_t>(i)]->SetWorld(world);
            if (static_cast<size_t>(i) < trails.size()) trails[static_cast<size_t>(i)]->head = p;
        }
        if (explosion && !exploded && t >= kExplosionTime) {
            exploded = true;
            if (ParticleEmitter* emitter = particles.Spawn(explosion, false))
                emitter->attachment = Place(ExplosionPosition());
        }
        for (auto& instance : instances)
            for (auto& lamp : lamps) instance->AddPointLight(lamp.get());
    }
};

// The reference scene of the renderer's live tests and benchmark: the sample models lit
// by a sun with shadows and coloured point lights, the level-one sky, a glowing shot that
// blooms, an explosion and two ribbon trails. Needs a current GPU device.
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
    Skybox sky;
    LightRaySource raySource;
    StreakType trailType;
    std::vector<std::unique_ptr<StreakTrail>> trails;

    static Matrix44 Place(float x, float y, float z, float yaw = 0.0f, float scale = 1.0f)
    {
        Matrix44 m;
        const float c = std::cos(yaw), s = std::sin(yaw);
        m(0, 0) = c * scale;
        m(0, 2) = -s * scale;
        m(1, 1) = scale;
        m(2, 0) = s * scale;
        m(2, 2) = c * scale;
        m(3, 0) = x;
        m(3, 1) = y;
        m(3, 2) = z;
        return m;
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

    void AimCamera(const Vector3& eye, const Vector3& target)
    {
        Matrix44 look;
        look.LookAt(eye, target, Vector3(0, 1, 0));
        look.Inverse(false);
        camera.world = look;
        camera.position = eye;
    }

    void Build(int width, int height, bool withEffects = true)
    {
        camera.SetPerspective(1.1f, width, height);
        AimCamera(Vector3(-6, 7, -34), Vector3(2, 0, 0));
        scene.camera = &camera;

        sun.SetBaseDirection(Vector3(-0.45f, -0.55f, 0.70f));
        sun.SetColour(Vector4(1.0f, 0.93f, 0.82f, 2.2f));
        sun.UpdateDirection();
        scene.directionalLight = &sun;

        const std::string models = "Assets\\Graphics\\Models\\";
        Add(models + "Props\\Station\\stationModule.dae", Place(6, -4, 14, 0.5f, 1.0f));
        Add(models + "Ships\\Player\\playerShip.dae", Place(-5, 1, -4, 0.35f));
        Add(models + "Ships\\Enemies\\Interceptor\\interceptor.dae", Place(8, 3, 2, -0.6f));
        Add(models + "Ships\\Enemies\\Bomber\\bomber.dae", Place(-12, -2, 10, 0.9f));
        Add(models + "Props\\Asteroid\\asteroid.dae", Place(-16, 6, 24, 0.2f, 2.0f));
        Add(models + "Props\\Crate\\crate.dae", Place(2, -1, -8, 0.7f));
        Add(models + "PickUps\\Resource\\resourceCrystal.dae", Place(-1, 3, -12, 0.0f));
        // A shot in flight: far brighter than white, so it blooms.
        Add(models + "Projectiles\\laserTest\\prettyPyramid.dae", Place(1, 2, -16, 0.3f, 1.2f), "RenderProjectileRed");

        const Vector4 colours[3] = {{1.0f, 0.35f, 0.15f, 10.0f}, {0.2f, 0.5f, 1.0f, 12.0f}, {0.3f, 1.0f, 0.4f, 8.0f}};
        const Vector3 places[3] = {{1, 2, -16}, {8, 6, -2}, {-6, 4, 4}};
        for (int i = 0; i < 3; ++i) {
            lamps.push_back(std::make_unique<Light>(Light::kPoint));
            Light* lamp = lamps.back().get();
            lamp->SetColour(colours[i]);
            lamp->SetPosition(places[i]);
            lamp->SetRange(6.0f);
            scene.pointLights[lamp->GetId()] = lamp;
        }

        sky.cubeMap = textures.Get(kSky, true);
        scene.skybox = &sky;
        raySource.cubeMap = sky.cubeMap;
        raySource.position = Vector3(4500.0f, 5500.0f, -7000.0f);
        scene.lightRaySource = &raySource;
        for (int i = 0; i < effects.Count(); ++i)
            if (sky.cubeMap) effects.GetEffect(i)->GetReflectionCubeMapVariable().SetResource(sky.cubeMap->shaderResourceView);

        if (!withEffects) return;
        particles.Load("Assets\\Particles\\ParticleEmitters.xml");
        scene.particleManager = &particles;
        if (ParticleEmitterDescription* explosion = particles.FindDescription(NameToId("Explosion"))) {
            if (ParticleEmitter* emitter = particles.Spawn(explosion, false)) emitter->attachment = Place(14, 4, 6);
        }
        trailType.Load("Trail", &effects);
        trailType.startWidth = 0.6f;
        trailType.startAlpha = 0.8f;
        for (int i = 0; i < 2; ++i) {
            trails.push_back(std::make_unique<StreakTrail>(&trailType));
            scene.streakTrails.Add(trails.back().get());
            trails.back()->listed = true;
        }
    }

    // Moves the ships' trail heads along their paths and offers the point lights.
    void Step(float t)
    {
        for (size_t i = 0; i < trails.size(); ++i) {
            const float k = static_cast<float>(i);
            trails[i]->head = Vector3(-10.0f + 9.0f * t + 6.0f * k, 1.0f + 3.0f * k + std::sin(t * 2.0f), -6.0f + 3.0f * t);
        }
        for (auto& instance : instances)
            for (auto& lamp : lamps) instance->AddPointLight(lamp.get());
    }
};

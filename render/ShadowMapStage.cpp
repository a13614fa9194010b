// The shadow map and the aim of its light camera.
#include "render/ShadowMapStage.h"

#include "render/Light.h"
#include "render/Scene.h"

ShadowMapStage::~ShadowMapStage()
{
    Release();
}

// Resets the handles as well, because both Init and the destructor come through here and must not
// destroy the same texture twice.
void ShadowMapStage::Release()
{
    if (device) device->DestroyTexture(texture);
    texture = {};
    depthView = {};
    shaderResourceView = {};
}

void ShadowMapStage::Init(int w, int h, FullscreenQuad* /*quad*/)
{
    Release();
    device = gpu::GetDevice();
    width = w;
    height = h;
    if (!device) return;
    gpu::TextureDesc desc;
    desc.format = gpu::Format::D32_FLOAT;
    desc.width = w;
    desc.height = h;
    desc.mipLevels = 1;
    desc.renderTarget = true;
    texture = device->CreateTexture(desc);
    if (!texture.IsValid()) return;
    depthView = gpu::TargetView{texture, 0, 0};
    shaderResourceView = texture;
    // Update replaces this projection on its first call that finds a directional light.
    lightCamera.SetOrthographic(static_cast<float>(w), static_cast<float>(h), 0.1f, 50.0f);
    lightSize = Vector2(2.0f, 2.0f);
}

void ShadowMapStage::Update(const Camera& viewCamera, const Scene& scene)
{
    if (scene.directionalLight == nullptr) return;
    const Vector3 base = scene.directionalLight->baseDirection;
    Vector3 up(0.0f, 1.0f, 0.0f);
    // A light pointing straight up or down is parallel to the usual up vector, which would leave
    // LookAt no sideways axis, so X is used instead.
    if (base.x == 0.0f && base.z == 0.0f && (base.y == 1.0f || base.y == -1.0f))
        up = Vector3(1.0f, 0.0f, 0.0f);

    const Matrix44& w = viewCamera.world;
    // Row 2 of the world matrix is the forward axis and row 3 the position, so this point lies 50
    // units ahead of the camera.
    const Vector3 centre(50.0f * w(2, 0) + w(3, 0), 50.0f * w(2, 1) + w(3, 1), 50.0f * w(2, 2) + w(3, 2));
    Matrix44 look;
    look.LookAt(centre, Vector3(centre.x + base.x, centre.y + base.y, centre.z + base.z), up);

    Matrix44 projection;
    projection(0, 0) = 2.0f / 750.0f;
    projection(1, 1) = 2.0f / 750.0f;
    // Depth maps as z / 900 + 0.5: -450 becomes 0, the centre 0.5 and +450 becomes 1.
    projection(2, 2) = 1.0f / 900.0f;
    projection(3, 2) = 0.5f;
    lightCamera.projection = projection;

    Matrix44 world = look;
    // LookAt yields the view matrix; its inverse is the camera's world, from whose last row the
    // position is taken.
    world.Inverse(false);
    lightCamera.world = world;
    lightCamera.position = Vector3(world(3, 0), world(3, 1), world(3, 2));

    lightRadius = Vector2(lightSize.x / 300.0f, lightSize.y / 300.0f);
}

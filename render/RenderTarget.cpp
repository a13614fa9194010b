// Render-target creation.
#include "render/RenderTarget.h"

RenderTarget::RenderTarget(gpu::Device* device_, int width, int height, gpu::Format format,
                           bool unorderedAccess)
    : Texture(device_)
{
    // The size is recorded before the early returns, so info holds the requested size even without
    // a device or after a refused creation.
    info.width = width;
    info.height = height;
    if (!device) return;
    gpu::TextureDesc desc;
    desc.kind = gpu::TextureKind::Texture2D;
    desc.format = format;
    desc.width = width;
    desc.height = height;
    desc.mipLevels = 1;
    desc.renderTarget = true;
    desc.unorderedAccess = unorderedAccess;
    resource = device->CreateTexture(desc);
    if (!resource.IsValid()) return;
    // Reached only with a valid resource; the shader view and any unordered-access view are the
    // same handle.
    viewFormat = format;
    renderTargetView = gpu::TargetView{resource, 0, 0};
    shaderResourceView = resource;
    if (unorderedAccess) unorderedAccessView = resource;
}

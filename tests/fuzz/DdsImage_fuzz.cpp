// Fuzzes the DDS reader: any bytes either parse into an image whose every surface lies
// inside its data, or fail with a reason.
#include <cstdlib>

#include "platform/DdsImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DdsImage image;
    std::string error;
    if (!image.Parse(data, size, &error)) {
        if (error.empty() || !image.data.empty()) std::abort();
        return 0;
    }
    size_t total = 0;
    for (int layer = 0; layer < image.LayerCount(); ++layer)
        for (int mip = 0; mip < image.mipLevels; ++mip) {
            const auto s = image.GetSurface(layer, mip);
            if (!s.data || s.data + s.size > image.data.data() + image.data.size()) std::abort();
            total += s.size;
        }
    if (total != image.data.size()) std::abort();
    return 0;
}

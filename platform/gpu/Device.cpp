// The process's current GPU device (see Device.h).
#include "platform/gpu/Device.h"

namespace gpu {

namespace {
Device* current = nullptr;
}

Device* GetDevice()
{
    return current;
}

void SetDevice(Device* device)
{
    current = device;
}

}  // namespace gpu

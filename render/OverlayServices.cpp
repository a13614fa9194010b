// The overlay services record.
#include "render/OverlayServices.h"

OverlayServices& Overlay()
{
    static OverlayServices services;
    return services;
}

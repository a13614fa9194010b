// The camera block a scene owns: four matrices, identity at creation. Matrix 2 is the
// projection and matrix 3 the view of the camera as they were when the last frame was
// finished; the render queue reads matrix 3 as "LastFrameView" for motion blur.
#pragma once

#include "shell/Matrix44.h"

struct CameraConstants {
    static constexpr int kLastProjection = 2;
    static constexpr int kLastView = 3;

    Matrix44 matrices[4];
};

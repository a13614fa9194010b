// The row-vector product of a point and a world matrix.
#include "shell/Vector4.h"

#include "shell/Matrix44.h"

Vector4 Vector4::TransformByMatrix(const Matrix44& t) const
{
    const float* m = t.m;
    return {x * m[0] + y * m[4] + z * m[8] + w * m[12], x * m[1] + y * m[5] + z * m[9] + w * m[13],
            x * m[2] + y * m[6] + z * m[10] + w * m[14], x * m[3] + y * m[7] + z * m[11] + w * m[15]};
}

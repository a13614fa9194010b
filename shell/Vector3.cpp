// The column-vector product of a vector and a 3×3 matrix.
#include "shell/Vector3.h"

#include "shell/Matrix33.h"

Vector3 Vector3::operator*(const Matrix33& m) const
{
    return m.Transform(x, y, z);
}

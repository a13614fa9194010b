// The product of a 3×3 matrix with the orientation part of a 4×4 one.
#include "shell/Matrix33.h"

#include "shell/Matrix44.h"

Matrix33 Matrix33::operator*(const Matrix44& b) const
{
    return *this * b.ToMatrix33();
}

/*
 * Keeps an affine transform as six doubles and changes it by matrix products. Multiply, Scale and
 * Translate hand a second matrix to Combine, which chooses the side it goes on, and Product does
 * the arithmetic. Floats are used at the public calls, while Elements hands out the doubles
 * unrounded.
 */
#include "platform/gdiplus/gdiplusmatrix.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// a then b: the product a x b of the 3 x 3 forms.
void Product(const double (&a)[6], const double (&b)[6], double (&out)[6]) {
    // The result is built apart and copied last, so out may be the same array as a or b, as when a
    // matrix is multiplied by itself.
    const double result[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                              a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                              a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
    std::copy(std::begin(result), std::end(result), std::begin(out));
}

} // namespace

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_{m11, m12, m21, m22, dx, dy} {}

Status Matrix::Reset() {
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    std::copy(std::begin(identity), std::end(identity), std::begin(m_));
    return Ok;
}

Status Matrix::Combine(const double (&other)[6], MatrixOrder order) {
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend) {
        return InvalidParameter;
    }
    const double current[6] = {m_[0], m_[1], m_[2], m_[3], m_[4], m_[5]};
    // A row vector meets the left factor first, so prepending puts the new matrix on the left. On
    // a matrix that scales by 2, prepending a move by (10, 0) sends the origin to (20, 0);
    // appending it sends the origin to (10, 0).
    if (order == MatrixOrderPrepend) {
        Product(other, current, m_);
    } else {
        Product(current, other, m_);
    }
    return Ok;
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order) {
    return matrix == nullptr ? InvalidParameter : Combine(matrix->m_, order);
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order) {
    return Combine({scaleX, 0, 0, scaleY, 0, 0}, order);
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order) {
    return Combine({1, 0, 0, 1, offsetX, offsetY}, order);
}

Status Matrix::Invert() {
    const double determinant = m_[0] * m_[3] - m_[1] * m_[2];
    if (determinant == 0 || !std::isfinite(determinant)) {
        return InvalidParameter;
    }
    // The last two elements undo the offset. Scale 2 with offset (10, 0) has determinant 4 and
    // gives scale 0.5 with offset (0 * 0 - 2 * 10) / 4 = -5, so x = 10 goes back to 0.
    const double inverse[6] = {m_[3] / determinant,
                               -m_[1] / determinant,
                               -m_[2] / determinant,
                               m_[0] / determinant,
                               (m_[2] * m_[5] - m_[3] * m_[4]) / determinant,
                               (m_[1] * m_[4] - m_[0] * m_[5]) / determinant};
    std::copy(std::begin(inverse), std::end(inverse), std::begin(m_));
    return Ok;
}

Status Matrix::GetElements(REAL* elements) const {
    if (elements == nullptr) {
        return InvalidParameter;
    }
    // The caller's array must have room for six values.
    std::transform(std::begin(m_), std::end(m_), elements, [](double v) { return static_cast<REAL>(v); });
    return Ok;
}

Status Matrix::TransformPoints(PointF* points, INT count) const {
    if (points == nullptr || count < 0) {
        return InvalidParameter;
    }
    for (INT i = 0; i < count; ++i) {
        // Both coordinates are read before either is written, since the new Y needs the old X.
        const double x = points[i].X;
        const double y = points[i].Y;
        points[i].X = static_cast<REAL>(x * m_[0] + y * m_[2] + m_[4]);
        points[i].Y = static_cast<REAL>(x * m_[1] + y * m_[3] + m_[5]);
    }
    return Ok;
}

BOOL Matrix::IsInvertible() const {
    const double determinant = m_[0] * m_[3] - m_[1] * m_[2];
    return determinant != 0 && std::isfinite(determinant) ? TRUE : FALSE;
}

void Matrix::Elements(double (&elements)[6]) const {
    std::copy(std::begin(m_), std::end(m_), std::begin(elements));
}

} // namespace Gdiplus

/*
 * Builds up a colour transform by multiplying elementary matrices into the one held. Saturate,
 * RotateAxes, ShearAxis, Scale and Translate each start from an identity, set a few entries and
 * hand it to Multiply, whose order argument decides whether the new step acts after or before
 * those already there. RotateHue chains three such products, two of them with shared matrices
 * built once from the same operations.
 */
#include "objects2d/calculus/mvcolormatrix.h"

#include <cmath>

namespace {

const float Pi = static_cast<float>(4.0 * std::atan(1.0));
const float DegreeFactor = Pi / 180.0f;

} // namespace

// Turns the grey axis onto the blue axis and shears so that a turn about
// blue keeps luminance (pre), and undoes both (post).
struct mvcolormatrix::mvhuematrices {
    mvcolormatrix pre;
    mvcolormatrix post;

    mvhuematrices() {
        // Grey (1, 1, 1) goes to about (1, 0, 1.41) by the first turn and (0.01, 0, 1.73) by the
        // second.
        pre.RotateAxes(45.0f, 2, 1, PREPEND);
        pre.RotateAxes(-35.0f, 0, 2, APPEND);
        float lx = RedWeight;
        float ly = GreenWeight;
        float lz = BlueWeight;
        float la = 1.0f;
        // Rotations keep dot products, so the turned weights still measure luminance; after the
        // shear, blue equals luminance divided by lz.
        pre.TransformColour(lx, ly, lz, la);
        const float zx = lx / lz;
        const float zy = ly / lz;
        pre.ShearAxis(2, 0, zx, 1, zy, APPEND);
        post.ShearAxis(2, 0, -zx, 1, -zy, PREPEND);
        post.RotateAxes(35.0f, 0, 2, APPEND);
        post.RotateAxes(-45.0f, 2, 1, APPEND);
    }
};

int mvcolormatrix::SetIdentity() {
    for (int r = 0; r < Size; ++r) {
        for (int c = 0; c < Size; ++c) {
            m[r][c] = r == c ? 1.0f : 0.0f;
        }
    }
    return Ok;
}

int mvcolormatrix::Multiply(const mvcolormatrix* other, int order) {
    if (other == nullptr) {
        return InvalidParameter;
    }
    const mvcolormatrix& left = order == APPEND ? *this : *other;
    const mvcolormatrix& right = order == APPEND ? *other : *this;
    // The product needs its own storage because one operand is this matrix, whose old entries are
    // read until the last sum.
    float product[Size][Size - 1];
    for (int r = 0; r < Size; ++r) {
        for (int c = 0; c < Size - 1; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < Size; ++k) {
                sum += left.m[r][k] * right.m[k][c];
            }
            product[r][c] = sum;
        }
    }
    for (int r = 0; r < Size; ++r) {
        for (int c = 0; c < Size - 1; ++c) {
            m[r][c] = product[r][c];
        }
    }
    return Ok;
}

int mvcolormatrix::TransformColour(float& r, float& g, float& b, float& a) const {
    // Copied first since the references are overwritten below; results are not clamped.
    const float in[4] = {r, g, b, a};
    float out[4];
    for (int i = 0; i < 4; ++i) {
        out[i] = in[0] * m[0][i] + in[1] * m[1][i] + in[2] * m[2][i] + in[3] * m[3][i] + m[4][i];
    }
    r = out[0];
    g = out[1];
    b = out[2];
    a = out[3];
    return Ok;
}

int mvcolormatrix::Saturate(float s, int order) {
    const float t = 1.0f - s;
    const float weights[3] = {RedWeight, GreenWeight, BlueWeight};
    mvcolormatrix saturation;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The weights add up to 1, so greys stay put; with s = 0.5, pure red becomes (0.6543,
            // 0.1543, 0.1543).
            saturation.m[r][c] = weights[r] * t + (r == c ? s : 0.0f);
        }
    }
    return Multiply(&saturation, order);
}

int mvcolormatrix::RotateAxes(float degrees, int a, int b, int order) {
    const float theta = degrees * DegreeFactor;
    mvcolormatrix rotation;
    rotation.m[a][a] = rotation.m[b][b] = std::cos(theta);
    // At 90 degrees axis b lands on axis a, and a on negative b.
    rotation.m[b][a] = std::sin(theta);
    rotation.m[a][b] = -std::sin(theta);
    return Multiply(&rotation, order);
}

int mvcolormatrix::ShearAxis(int column, int i, float u, int j, float v, int order) {
    mvcolormatrix shear;
    shear.m[i][column] = u;
    shear.m[j][column] = v;
    return Multiply(&shear, order);
}

int mvcolormatrix::Scale(float r, float g, float b, float a, int order) {
    mvcolormatrix scale;
    const float factors[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        // Appended, this also scales the offsets in row 4; prepended, it leaves them.
        scale.m[i][i] = factors[i];
    }
    return Multiply(&scale, order);
}

int mvcolormatrix::Translate(float r, float g, float b, float a, int order) {
    mvcolormatrix translation;
    const float offsets[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        translation.m[4][i] = offsets[i];
    }
    return Multiply(&translation, order);
}

int mvcolormatrix::RotateHue(float degrees) {
    const mvhuematrices& hue = HueMatrices();
    Multiply(&hue.pre, APPEND);
    // Mixes red and green only, so the luminance that pre put in blue survives.
    RotateAxes(degrees, 1, 0, APPEND);
    return Multiply(&hue.post, APPEND);
}

const mvcolormatrix::mvhuematrices& mvcolormatrix::HueMatrices() {
    static const mvhuematrices matrices;
    return matrices;
}

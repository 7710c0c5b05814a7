// mvcolormatrix: a 5 x 5 single-precision colour matrix laid out as the
// GDI+ ColorMatrix (rows and columns red, green, blue, alpha, then the
// constant offsets), composed from elementary matrices. A colour is a row
// vector: c' = c x M. The image object builds its brightness, contrast,
// saturation and hue adjustments with it.
//
// Every operation returns Ok; a multiplication by a missing matrix returns
// InvalidParameter and changes nothing. Multiply recomputes columns 0 to 3
// only: column 4 keeps its values.
#pragma once

class mvcolormatrix {
public:
    static constexpr int Size = 5;
    enum : int { Ok = 0, InvalidParameter = 2 };
    // Multiplication orders.
    enum : int { PREPEND = 0, APPEND = 1 };
    // Luminance weights of red, green and blue.
    static constexpr float RedWeight = 0.3086f;
    static constexpr float GreenWeight = 0.6094f;
    static constexpr float BlueWeight = 0.0820f;

    // The identity.
    mvcolormatrix() { SetIdentity(); }

    int SetIdentity();
    // APPEND: M = M x other; PREPEND: M = other x M.
    int Multiply(const mvcolormatrix* other, int order);
    // (r, g, b, a) becomes (r, g, b, a, 1) x M, in place.
    int TransformColour(float& r, float& g, float& b, float& a) const;
    // Towards the grey of equal luminance: 1 keeps colours, 0 makes grey.
    int Saturate(float s, int order);
    // A turn by the angle in the plane of the two colour axes.
    int RotateAxes(float degrees, int a, int b, int order);
    // The identity with M[i][column] = u and M[j][column] = v.
    int ShearAxis(int column, int i, float u, int j, float v, int order);
    int Scale(float r, float g, float b, float a, int order);
    int Translate(float r, float g, float b, float a, int order);
    // A turn of hue that keeps luminance, always appended.
    int RotateHue(float degrees);

    float m[Size][Size];

private:
    // The two matrices every hue turn shares, built at the first.
    struct mvhuematrices;
    static const mvhuematrices& HueMatrices();
};

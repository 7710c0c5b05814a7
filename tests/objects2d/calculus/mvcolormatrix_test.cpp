// The colour matrix: composition order, the elementary matrices and the
// luminance-keeping hue turn.
#include "objects2d/calculus/mvcolormatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the matrix against sums and colours worked out independently of its own methods. One
// helper fills a matrix with running numbers, so that a swapped factor or a transposed index
// changes the result, and another compares two matrices entry by entry. The tests go from the
// product to single building steps and then to saturation and hue, which are judged by what they
// do to a colour or by leaving a matrix as it was.
mvcolormatrix Numbered(float start) {
    mvcolormatrix m;
    for (int r = 0; r < mvcolormatrix::Size; ++r) {
        for (int c = 0; c < mvcolormatrix::Size; ++c) {
            m.m[r][c] = start + r * 5 + c;
        }
    }
    return m;
}

void ExpectNear(const mvcolormatrix& a, const mvcolormatrix& b, float tolerance) {
    for (int r = 0; r < mvcolormatrix::Size; ++r) {
        for (int c = 0; c < mvcolormatrix::Size; ++c) {
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << r << ", " << c;
        }
    }
}

float Luminance(float r, float g, float b) {
    return mvcolormatrix::RedWeight * r + mvcolormatrix::GreenWeight * g + mvcolormatrix::BlueWeight * b;
}

TEST(ColourMatrix, AppendAndPrependMultiplyOnEitherSideKeepingColumnFour) {
    const mvcolormatrix a = Numbered(1);
    const mvcolormatrix b = Numbered(-7);
    for (int order : {mvcolormatrix::APPEND, mvcolormatrix::PREPEND}) {
        SCOPED_TRACE(order);
        mvcolormatrix product = a;
        ASSERT_EQ(product.Multiply(&b, order), mvcolormatrix::Ok);
        // APPEND puts the argument on the right, PREPEND on the left. For entry [0][0] that is
        // 1*-7 + 2*-2 + 3*3 + 4*8 + 5*13 = 95 when appended and -225 when prepended, so mixing up
        // the orders cannot pass.
        const mvcolormatrix& left = order == mvcolormatrix::APPEND ? a : b;
        const mvcolormatrix& right = order == mvcolormatrix::APPEND ? b : a;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int k = 0; k < 5; ++k) {
                    sum += left.m[r][k] * right.m[k][c];
                }
                EXPECT_FLOAT_EQ(product.m[r][c], sum);
            }
            // The last column is taken from the matrix being changed in both orders: row 0 keeps
            // 5, not the -3 of b.
            EXPECT_EQ(product.m[r][4], a.m[r][4]);
        }
    }
    mvcolormatrix unchanged = a;
    EXPECT_EQ(unchanged.Multiply(nullptr, mvcolormatrix::APPEND), mvcolormatrix::InvalidParameter);
    ExpectNear(unchanged, a, 0);
}

TEST(ColourMatrix, ElementaryMatricesTransformColours) {
    struct {
        const char* name;
        void (*build)(mvcolormatrix&);
        float in[4];
        float out[4];
    } cases[] = {
        {"scale",
         [](mvcolormatrix& m) { m.Scale(0.5f, 2, 1, 0.25f, mvcolormatrix::APPEND); },
         {0.4f, 0.3f, 0.2f, 1},
         {0.2f, 0.6f, 0.2f, 0.25f}},
        {"translate",
         [](mvcolormatrix& m) { m.Translate(0.1f, -0.1f, 0, 0, mvcolormatrix::APPEND); },
         {0.4f, 0.3f, 0.2f, 1},
         {0.5f, 0.2f, 0.2f, 1}},
        {"grey",
         [](mvcolormatrix& m) { m.Saturate(0, mvcolormatrix::APPEND); },
         {1, 0, 0, 1},
         {0.3086f, 0.3086f, 0.3086f, 1}},
        {"quarter turn of red into green",
         [](mvcolormatrix& m) { m.RotateAxes(90, 0, 1, mvcolormatrix::APPEND); },
         {1, 0, 0, 1},
         {0, -1, 0, 1}},
        {"shear",
         [](mvcolormatrix& m) { m.ShearAxis(2, 0, 0.5f, 1, 0.25f, mvcolormatrix::APPEND); },
         {1, 1, 0, 1},
         {1, 1, 0.75f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mvcolormatrix m;
        c.build(m);
        // TransformColour writes its result back into its arguments, so it works on a copy of the
        // constant table row.
        float colour[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        m.TransformColour(colour[0], colour[1], colour[2], colour[3]);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(colour[i], c.out[i], 1e-6f) << i;
        }
    }
}

TEST(ColourMatrix, FullSaturationAndNoHueTurnKeepTheMatrix) {
    const mvcolormatrix identity;
    for (int order : {mvcolormatrix::APPEND, mvcolormatrix::PREPEND}) {
        mvcolormatrix m;
        m.Saturate(1, order);
        ExpectNear(m, identity, 0);
    }
    const mvcolormatrix a = Numbered(0.25f);
    mvcolormatrix turned = a;
    turned.RotateHue(0);
    // Entries run up to 24.25, so the tolerance for rounding is scaled to 0.0025; full saturation
    // above has to match exactly.
    ExpectNear(turned, a, 1e-4f * 25);
}

TEST(ColourMatrix, HueTurnsKeepTheLuminanceOfGreys) {
    for (float degrees : {15.0f, 90.0f, 180.0f, -120.0f, 300.0f}) {
        SCOPED_TRACE(degrees);
        mvcolormatrix m;
        m.RotateHue(degrees);
        // Black is included because only an unwanted constant offset or a share of alpha could
        // lift it from zero.
        for (float grey : {0.0f, 0.2f, 0.75f, 1.0f}) {
            float r = grey, g = grey, b = grey, a = 1;
            m.TransformColour(r, g, b, a);
            EXPECT_NEAR(Luminance(r, g, b), Luminance(grey, grey, grey), 1e-5f);
        }
        // A colour changes under a real turn.
        float r = 1, g = 0, b = 0, a = 1;
        m.TransformColour(r, g, b, a);
        // Without this a RotateHue that did nothing would pass the luminance check.
        EXPECT_GT(std::abs(r - 1) + std::abs(g) + std::abs(b), 0.05f);
    }
}

} // namespace

// The matrix transformation: the image under n applications of the matrix
// or its inverse, eigenvalues and eigenvectors with their invariant lines,
// the constants of the entries and the presets that make them, stepping a
// constant, the mirror line of "Reflection, θ", and the records of every
// version.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvmatrixtransformationdialog.h"
#include "objects2d/constructions/mvmatrixtransformationobject.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "support/mvrecordtesting.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

using matrix = mvmatrixtransformationobject;
using mvcorners = std::vector<std::pair<double, double>>;

class MatrixTransformation : public mvconstructiontest {
protected:
    // The unit square at (1, 1) as a shape of four free points.
    mvgroupobject& Square() {
        auto* shape = new mvgroupobject();
        const double corners[4][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
        for (const auto& corner : corners) {
            mvcursor& point = AddPoint(corner[0], corner[1]);
            point.SetOwningShape(shape);
            point.AddChild(shape);
            shape->SetParent(&point, 0);
        }
        shape->SetAxis(&grid);
        shape->Recalculate();
        constructions.GetInstance()->Append(shape);
        return *shape;
    }
    matrix& Image(mvgroupobject& source) {
        auto* image = new matrix(&source);
        image->SetAxis(&grid);
        source.AddChild(image);
        image->Recalculate();
        constructions.GetInstance()->Append(image);
        return *image;
    }
    // The matrix dialog's OK with these entries (a, c, b, d), preset and
    // eigenvector box.
    static void Apply(matrix& image, std::array<std::u16string, 4> entries, bool eigenvectors = false,
                      int preset = 0) {
        mvmatrixtransformationdialogtransfer transfer;
        for (int index = 0; index < matrix::PresetCount; ++index) {
            transfer.presets.AddString(u"", index == preset);
        }
        for (size_t entry = 0; entry < 4; ++entry) {
            transfer.entries[entry] = mvequationstring(mvstring(entries[entry].c_str()));
        }
        transfer.showEigenvectors = eigenvectors ? BST_CHECKED : 0;
        image.ApplyDialogData(transfer);
        image.Recalculate();
    }
    static mvcorners Pairs(const mvgroupobject& shape) {
        mvcorners pairs;
        for (const mvdoublelistnode* node = shape.GetValues().GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            const auto* pair = dynamic_cast<const mvvalidatedpairedvalues*>(node->object);
            pairs.emplace_back(pair->first, pair->second);
        }
        return pairs;
    }
    // Samples along the world segment that are drawn on (not white).
    int InkAlong(double x0, double y0, double x1, double y1) const {
        int inked = 0;
        for (int k = 0; k <= 40; ++k) {
            const double t = k / 40.0;
            if (DarkestNear(DeviceOf(grid, x0 + t * (x1 - x0), y0 + t * (y1 - y0))) != White) {
                ++inked;
            }
        }
        return inked;
    }
    void Plain(matrix& image) {
        mvaxisobjectdrawoptions options = image.GetDrawOptions();
        options.lineColour = TColor::Black;
        options.drawingMode = 0;
        image.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    }
};

const mvcorners SquareCorners{{1, 1}, {1, 2}, {2, 2}, {2, 1}};

// A new object's entries are all 0: its image lies on the origin.
TEST_F(MatrixTransformation, ANewObjectCollapsesTheImageToTheOrigin) {
    matrix& image = Image(Square());
    for (int entry = 0; entry < matrix::EntryCount; ++entry) {
        EXPECT_EQ(image.GetEntryText(entry), mvstring(u"0"));
    }
    EXPECT_EQ(image.GetCount(), 1);
    EXPECT_EQ(Pairs(image), mvcorners(4, {0.0, 0.0}));
    EXPECT_EQ(image.GetName(), mvstring(u"Matrix Transformation"));
    EXPECT_NE(image.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
}

// n applications, the inverse for n < 0; a singular matrix with n < 0 and
// n = 0 leave the source as it is.
TEST_F(MatrixTransformation, PowersAndInversesOfTheMatrix) {
    matrix& image = Image(Square());
    Apply(image, {u"0", u"1", u"-1", u"0"}); // a quarter turn
    EXPECT_EQ(Pairs(image), (mvcorners{{-1, 1}, {-2, 1}, {-2, 2}, {-1, 2}}));
    const struct {
        std::array<std::u16string, 4> entries;
        int32_t n;
        mvcorners expected;
    } cases[] = {
        {{u"0", u"1", u"-1", u"0"}, 2, {{-1, -1}, {-1, -2}, {-2, -2}, {-2, -1}}},
        {{u"0", u"1", u"-1", u"0"}, -1, {{1, -1}, {2, -1}, {2, -2}, {1, -2}}},
        {{u"2", u"0", u"0", u"3"}, -2, {{0.25, 1.0 / 9}, {0.25, 2.0 / 9}, {0.5, 2.0 / 9}, {0.5, 1.0 / 9}}},
        {{u"1", u"2", u"2", u"4"}, -2, SquareCorners},
        {{u"2", u"1", u"1", u"2"}, 0, SquareCorners},
    };
    for (const auto& c : cases) {
        Apply(image, c.entries);
        image.SetCount(c.n);
        image.Recalculate();
        const mvcorners pairs = Pairs(image);
        for (size_t k = 0; k < pairs.size(); ++k) {
            EXPECT_NEAR(pairs[k].first, c.expected[k].first, 1e-12) << c.n;
            EXPECT_NEAR(pairs[k].second, c.expected[k].second, 1e-12) << c.n;
        }
    }
}

// [[2, 1], [1, 2]]: λ 3 and 1 along y = x and y = -x, two dashed lines.
TEST_F(MatrixTransformation, EigenvaluesEigenvectorsAndInvariantLines) {
    matrix& image = Image(Square());
    Plain(image);
    Apply(image, {u"2", u"1", u"1", u"2"}, true);
    EXPECT_EQ(image.GetEigenState(), matrix::EIGEN_SHOWN);
    EXPECT_DOUBLE_EQ(image.GetEigenvalue(0), 3);
    EXPECT_DOUBLE_EQ(image.GetEigenvalue(1), 1);
    EXPECT_EQ(image.GetDetailsText(0),
              mvstring(u"Matrix Transformation: Eigenvalues: \u03BB=3, 1\tEigenvectors: y=x, y=-x\t"));
    image.Draw(dc_.get(), 0, 0);
    EXPECT_GT(InkAlong(-4, -4, -1, -1), 10);
    EXPECT_GT(InkAlong(-4, 4, -1, 1), 10);
    EXPECT_EQ(InkAlong(-4, -1.5, -4, 1.5), 0);

    // A quarter turn has complex eigenvalues: no text and no lines.
    Fill(White);
    Apply(image, {u"0", u"1", u"-1", u"0"}, true);
    EXPECT_EQ(image.GetEigenState(), matrix::EIGEN_NONE);
    EXPECT_EQ(image.GetDetailsText(0), mvstring(u"\t"));
    image.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(InkAlong(-4, -4, -1, -1), 0);
    EXPECT_EQ(InkAlong(-4, 4, -2.5, 2.5), 0);
    // Hidden eigenvectors say nothing either.
    Apply(image, {u"2", u"1", u"1", u"2"}, false);
    EXPECT_EQ(image.GetDetailsText(0), mvstring(u"\t"));
}

// d equal to an eigenvalue still has eigenvectors: the axes of a diagonal
// matrix (a vertical one reads x=0 and draws as x = 0), every axis of a
// multiple of the identity, and the one line of a shear.
TEST_F(MatrixTransformation, EigenvectorsFromTheNullSpace) {
    matrix& image = Image(Square());
    Plain(image);
    const struct {
        std::array<std::u16string, 4> entries;
        const char16_t* details;
    } cases[] = {
        {{u"1", u"0", u"0", u"2"}, u"Eigenvalues: \u03BB=2, 1\tEigenvectors: x=0, y=0\t"},
        {{u"3", u"0", u"0", u"3"}, u"Eigenvalues: \u03BB=3, 3\tEigenvectors: y=0, x=0\t"},
        {{u"1", u"0", u"2", u"1"}, u"Eigenvalues: \u03BB=1, 1\tEigenvectors: y=0, y=0\t"},
    };
    for (const auto& c : cases) {
        Apply(image, c.entries, true);
        EXPECT_EQ(image.GetEigenState(), matrix::EIGEN_SHOWN);
        EXPECT_EQ(image.GetDetailsText(2), mvstring(c.details));
    }
    Apply(image, {u"1", u"0", u"0", u"2"}, true);
    image.Draw(dc_.get(), 0, 0);
    EXPECT_GT(InkAlong(0, -4, 0, -1), 10);
    EXPECT_GT(InkAlong(-4, 0, -1, 0), 10);
}

// The letters of the entries become the object's own constants; a preset
// starts a new constant at its value.
TEST_F(MatrixTransformation, ConstantsAndThePresetsThatMakeThem) {
    matrix& image = Image(Square());
    Apply(image, {u"k", u"0", u"0", u"k"}, false, 1);
    ASSERT_NE(image.GetSelectedConstant(), nullptr);
    EXPECT_EQ(image.GetSelectedConstant()->GetName(), mvstring(u"k"));
    EXPECT_DOUBLE_EQ(image.GetSelectedConstant()->value, 1.1);
    EXPECT_NEAR(Pairs(image)[2].first, 2.2, 1e-12);

    const std::array<mvstring, 4> rotation = mvmatrixtransformationdialog::PresetEntries(7);
    Apply(image, {rotation[0].GetText(), rotation[1].GetText(), rotation[2].GetText(), rotation[3].GetText()},
          false, 7);
    EXPECT_EQ(image.Constants().GetInstance()->GetCount(), 1) << "k went with its last use";
    EXPECT_EQ(image.GetSelectedConstant()->GetName(), mvstring(u"\u03B8"));
    EXPECT_DOUBLE_EQ(image.GetSelectedConstant()->value, 45);
    EXPECT_DOUBLE_EQ(image.GetStep(), 4);
    EXPECT_NEAR(Pairs(image)[0].first, 0, 1e-9);
    EXPECT_NEAR(Pairs(image)[0].second, std::sqrt(2.0), 1e-9);

    matrix& radians = Image(Square());
    grid.angleUnit = mvgrid::RADIANS;
    Apply(radians,
          {rotation[0].GetText(), rotation[1].GetText(), rotation[2].GetText(), rotation[3].GetText()}, false,
          7);
    EXPECT_DOUBLE_EQ(radians.GetSelectedConstant()->value, 0.7853981635);
    EXPECT_DOUBLE_EQ(radians.GetStep(), 0.196349540875);
    EXPECT_NEAR(Pairs(radians)[0].second, std::sqrt(2.0), 1e-9);
}

// Stepping a constant by 0.1 ten times from 0 gives exactly 1; without
// constants the steps change n.
TEST_F(MatrixTransformation, SteppingAConstantOrTheNumberOfTransformations) {
    matrix& image = Image(Square());
    Apply(image, {u"a", u"0", u"0", u"1"});
    image.ChangeValue(dc_.get(), matrix::CHANGE_SET, 0.0);
    for (int k = 0; k < 10; ++k) {
        image.ChangeValue(dc_.get(), matrix::CHANGE_UP, 0.0);
    }
    EXPECT_EQ(image.GetCurrentValue(), 1.0);
    EXPECT_EQ(image.GetEntry(matrix::ENTRY_A), 1.0);
    EXPECT_EQ(Pairs(image), SquareCorners);

    Apply(image, {u"0", u"1", u"-1", u"0"});
    image.ChangeValue(dc_.get(), matrix::CHANGE_UP, 0.0);
    EXPECT_EQ(image.GetCount(), 2);
    image.ChangeValue(dc_.get(), matrix::CHANGE_SET, -1.7);
    EXPECT_EQ(image.GetCount(), -1);
    EXPECT_EQ(Pairs(image)[0], std::make_pair(1.0, -1.0));
}

// "Reflection, θ" draws its mirror line: at θ = 90 degrees the vertical
// x = cot θ · y, at θ = 30 y = tan θ · x.
TEST_F(MatrixTransformation, TheMirrorLineOfReflectionByAnAngle) {
    matrix& image = Image(Square());
    Plain(image);
    const std::array<mvstring, 4> reflection = mvmatrixtransformationdialog::PresetEntries(6);
    Apply(
        image,
        {reflection[0].GetText(), reflection[1].GetText(), reflection[2].GetText(), reflection[3].GetText()},
        false, 6);
    image.ChangeValue(dc_.get(), matrix::CHANGE_SET, 90.0);
    EXPECT_NEAR(Pairs(image)[0].first, -1, 1e-9);
    EXPECT_NEAR(Pairs(image)[0].second, 1, 1e-9);
    image.Draw(dc_.get(), 0, 0);
    EXPECT_GT(InkAlong(0, -4, 0, -1), 20);
    EXPECT_EQ(InkAlong(-4, -2, -1, -2), 0);
    Fill(White);
    image.ChangeValue(dc_.get(), matrix::CHANGE_SET, 30.0);
    image.Draw(dc_.get(), 0, 0);
    EXPECT_GT(InkAlong(-4, -4 / std::sqrt(3.0), -1, -1 / std::sqrt(3.0)), 20);
}

// Every version's record reads: 1 without texts or constants, 2 without the
// tool window; another version is refused.
TEST_F(MatrixTransformation, RecordsOfEveryVersionRead) {
    // An image of no source, so that its records name no other object.
    matrix image;
    Apply(image, {u"k", u"0", u"0", u"k"}, true, 1);
    image.SetCount(3);
    const auto body = [&image](int version) {
        return ::Written([&](opstream& os) {
            WriteBaseObject<mvgroupobject>(&image, os);
            if (version >= 2) {
                for (int entry = 0; entry < matrix::EntryCount; ++entry) {
                    WriteEmbeddedObject(os, image.GetEntryText(entry));
                }
            }
            for (int entry = 0; entry < matrix::EntryCount; ++entry) {
                os.writeDouble(image.GetEntry(entry));
            }
            os.writeDouble(3.5);
            os.writeDouble(-1.0);
            os.writeWord32(matrix::EIGEN_SHOWN);
            os.writeDouble(1.1);
            os.writeDouble(0.1);
            os.writeWord32(3);
            os.writeWord32(1);
            if (version >= 2) {
                os.writeWord32(1);
                os.writeWord32(0);
                WriteEmbeddedObject(os, *image.GetSelectedConstant());
            }
        });
    };
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        matrix read(streamableInit);
        ASSERT_EQ(ReadRecord(FramedRecord("mvmatrixtransformationobject", version, body(version)), read),
                  PS_OK);
        EXPECT_DOUBLE_EQ(read.GetEntry(matrix::ENTRY_D), 1.1);
        EXPECT_DOUBLE_EQ(read.GetEigenvalue(0), 3.5);
        EXPECT_EQ(read.GetCount(), 3);
        EXPECT_EQ(read.GetPreset(), 1);
        EXPECT_EQ(read.GetFlags() & mvgroupobject::FLAG_DRAGGABLE, 0u);
        EXPECT_EQ(read.Constants().GetInstance()->GetCount(), version == 1 ? 0 : 1);
        EXPECT_EQ(read.GetEntryText(matrix::ENTRY_A), mvstring(version == 1 ? u"" : u"k"));
    }
    matrix refused(streamableInit);
    EXPECT_EQ(ReadRecord(FramedRecord("mvmatrixtransformationobject", 4, body(2)), refused),
              PS_UNKNOWN_VERSION);
}

} // namespace

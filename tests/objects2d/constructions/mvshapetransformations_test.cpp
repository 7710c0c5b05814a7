// The rotation, enlargement, reflection, translation and shear or stretch of
// a shape as objects: the rotation's circles and the enlargement's rays in
// the pixels (plain, smooth and exclusive-or), and the records of every
// kind and version with their parents by index.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvenlargementtransformationobject.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "objects2d/constructions/mvreflectiontransformationobject.h"
#include "objects2d/constructions/mvrotationtransformationobject.h"
#include "objects2d/constructions/mvshearorstretchtransformationobject.h"
#include "objects2d/constructions/mvtranslationtransformationobject.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvrecordtesting.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"
#include "ui/mvparameteranimationdialog.h"

namespace {

using rotation = mvrotationtransformationobject;
using enlargement = mvenlargementtransformationobject;
using shear = mvshearorstretchtransformationobject;

// Builds a triangle and its image under a transformation as linked objects on the fixture's page,
// then checks the helper lines in the pixels and the records byte by byte. Triangle makes the
// source from three points, and Image adds the transformation with its second parent and one
// corner point for each source vertex. Recalculate has to come after the links, because it places
// the corners from the parents. The drawing tests sample pixels by world position, while the
// record tests either write whole objects or assemble older layouts by hand.
class ShapeImages : public mvconstructiontest {
protected:
    // A triangle of three free points.
    mvgroupobject& Triangle(std::vector<std::pair<double, double>> corners = {{1, 0}, {2, 0}, {1, 2}}) {
        auto* shape = new mvgroupobject();
        for (const auto& [x, y] : corners) {
            // Both directions are linked: the point lists the shape as a child and the shape lists
            // the point as a parent. GetParentCount serves as the next free index, so the corners
            // take 0, 1 and 2 in the order given.
            mvcursor& point = AddPoint(x, y);
            point.SetOwningShape(shape);
            point.AddChild(shape);
            shape->SetParent(&point, shape->GetParentCount());
        }
        shape->SetAxis(&grid);
        shape->Recalculate();
        constructions.GetInstance()->Append(shape);
        return *shape;
    }
    // The image as the page makes it: the second parent (when given), then
    // its own fixed vertex points (unsnapped), black and plain.
    template <class T> T& Image(mvgroupobject& source, mvaxisobject* second = nullptr, int32_t variant = -1) {
        auto* image = new T();
        image->SetConstructionVariant(variant);
        image->SetParent(&source, 0);
        image->SetAxis(&grid);
        if (second != nullptr) {
            image->SetParent(second, 1);
            second->AddChild(image);
        }
        source.AddChild(image);
        // The corners follow the other parents. A rotation has the source at 0 and the centre at
        // 1, so its corners take 2, 3 and 4; a shear or stretch has no second parent and starts at
        // 1.
        const int offset = image->GetVertexParentOffset();
        for (int k = 0; k < source.GetVertices().GetInstance()->GetCount(); ++k) {
            // The origin is only a starting place; the image's Recalculate below moves each corner
            // to where it belongs.
            mvcursor& corner = AddPoint(0, 0, mvcursor::STATE_CONSTRUCTED);
            corner.SetFlags(corner.GetFlags() | 0x200);
            corner.SetSnapping(0); // the page's points do not snap unless held
            corner.SetOwningShape(image);
            // The opposite way round from Triangle: the corner is a child because the image places
            // it, yet it also fills a parent slot, through which the image reaches it by index.
            image->AddChild(&corner);
            image->SetParent(&corner, offset + k);
        }
        mvaxisobjectdrawoptions options;
        options.lineColour = TColor::Black;
        options.drawingMode = 0;
        // Only the options named in the mask are taken over; the rest of this default set is
        // ignored.
        image->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                           mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
        image->Recalculate();
        constructions.GetInstance()->Append(image);
        return *image;
    }
    // Changes the mode alone, so the black line colour set by Image stays. The tests use 0 for
    // plain, 1 for exclusive-or and 2 for anti-aliased drawing.
    static void SetMode(mvaxisobject& object, int32_t mode) {
        mvaxisobjectdrawoptions options;
        options.drawingMode = mode;
        object.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    }
    // World points on a circle about (cx, cy) away from the shape's corner.
    static std::vector<std::pair<double, double>> OnCircle(double cx, double cy, double radius) {
        std::vector<std::pair<double, double>> points;
        // Fractions of a full turn: 216°, 306°, 36° and 126°, one in each quadrant, so that a
        // circle drawn only in part is noticed.
        for (const double turn : {0.6, 0.85, 1.1, 1.35}) {
            const double angle = turn * 2 * 3.141592654;
            points.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        }
        return points;
    }
    // Counts the points with something other than white close by. It means something only over a
    // white page, which is why the tests fill with white between drawings.
    int Inked(const std::vector<std::pair<double, double>>& points) const {
        int inked = 0;
        for (const auto& [x, y] : points) {
            inked += DarkestNear(DeviceOf(grid, x, y), 3) != White ? 1 : 0;
        }
        return inked;
    }
};

// Rotation by 90° about (0, 0) of (1, 0), (2, 0), (1, 2): the circles of
// radius 1 and √5, dotted, so each sample sees ink within a pixel or two.
TEST_F(ShapeImages, TheRotationsCirclesInThePixels) {
    auto& image = Image<rotation>(Triangle(), &AddPoint(0, 0));
    // The corner (1, 0) is at distance 1, (2, 0) at 2 and (1, 2) at √(1 + 4), so the nearest and
    // farthest are 1 and √5.
    EXPECT_DOUBLE_EQ(image.GetNearest(), 1);
    EXPECT_DOUBLE_EQ(image.GetFarthest(), std::sqrt(5.0));
    const auto near = OnCircle(0, 0, 1);
    const auto far = OnCircle(0, 0, std::sqrt(5.0));
    image.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(Inked(near), 4);
    EXPECT_EQ(Inked(far), 4);
    // A circle on which no corner lies must stay white, which rules out ink spread over the page.
    EXPECT_EQ(Inked(OnCircle(0, 0, 3.5)), 0);

    Fill(White);
    SetMode(image, 2);
    image.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(Inked(far), 4) << "anti-aliased";

    // Hidden, the circles go and their radii stay as they were.
    Fill(White);
    SetMode(image, 0);
    // The second argument, false, hides the construction lines; the angle is changed in the same
    // call.
    image.TakeSettings(mvstring(u"45"), false);
    image.Recalculate();
    image.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(Inked(near) + Inked(far), 0);
    EXPECT_DOUBLE_EQ(image.GetFarthest(), std::sqrt(5.0));
}

// Factor 2 about (0, 0) of (1, 0), (2, 0), (1, 2): the rays y = 0 and
// y = 2x run across the plot area, clipped to it; hidden, they go.
TEST_F(ShapeImages, TheEnlargementsRaysInThePixels) {
    auto& image = Image<enlargement>(Triangle(), &AddPoint(0, 0));
    // Two samples for each ray, one on either side of the centre, so a ray drawn from the centre
    // one way only would fail.
    const std::vector<std::pair<double, double>> rays{{-4.5, 0}, {4.5, 0}, {-2.2, -4.4}, {2.4, 4.8}};
    image.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(Inked(rays), 4);
    mvpoint from;
    mvpoint to;
    // Ray 1 is y = 2x. It reaches the plot's limits y = -5 and y = 5 at x = -2.5 and x = 2.5, so
    // the top and bottom edges cut it, not the sides.
    ASSERT_TRUE(image.VisibleSegment(image.GetRay(1), from, to));
    EXPECT_DOUBLE_EQ(from.x, -2.5);
    EXPECT_DOUBLE_EQ(from.y, -5);
    EXPECT_DOUBLE_EQ(to.x, 2.5);
    EXPECT_DOUBLE_EQ(to.y, 5);

    Fill(White);
    image.TakeSettings(mvstring(u"2"), false);
    // No Recalculate comes before this, so hiding the rays has to take effect in Draw at once.
    image.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(Inked(rays), 0);
    // A horizontal ray outside the plot area shows nothing.
    EXPECT_FALSE(image.VisibleSegment({0.0, 7.0, enlargement::mvray::FORM_Y_OF_X}, from, to));
}

// In the exclusive-or mode the circles and rays drawn twice leave every
// pixel as it was.
TEST_F(ShapeImages, ExclusiveOrDrawingTwiceRestoresThePixels) {
    mvgroupobject& triangle = Triangle();
    mvcursor& centre = AddPoint(0, 0);
    auto& turned = Image<rotation>(triangle, &centre);
    auto& enlarged = Image<enlargement>(triangle, &centre);
    std::vector<std::pair<double, double>> samples = OnCircle(0, 0, std::sqrt(5.0));
    // One point on each ray, and (1.5, 1), the middle of the triangle's side from (2, 0) to (1,
    // 2).
    for (const auto& ray : std::vector<std::pair<double, double>>{{-4.5, 0}, {2.4, 4.8}, {1.5, 1}}) {
        samples.push_back(ray);
    }
    // The three channels differ, and none is 0 or 255, so a channel that was not restored would
    // show.
    Fill(RGB(40, 160, 90));
    std::vector<COLORREF> before;
    for (const auto& [x, y] : samples) {
        // The reference is the colour read back from the page, not the one asked for, so any
        // rounding by the device plays no part.
        before.push_back(WorldPixel(grid, x, y));
    }
    for (mvaxisobject* image : {static_cast<mvaxisobject*>(&turned), static_cast<mvaxisobject*>(&enlarged)}) {
        SetMode(*image, 1);
        // Each image is drawn twice before the next one starts, so each must undo its own drawing.
        image->Draw(dc_.get(), 0, 1);
        image->Draw(dc_.get(), 0, 1);
    }
    for (size_t k = 0; k < samples.size(); ++k) {
        EXPECT_EQ(WorldPixel(grid, samples[k].first, samples[k].second), before[k]) << k;
    }
}

// Every kind written and read back gives the same bytes, with its parents
// by index: the source, the second parent, then the vertex points (from 1
// for the shear or stretch). Each stands on a triangle of its own, as the
// stream holds all an object depends on.
TEST_F(ShapeImages, EveryKindRoundTripsWithItsParents) {
    const auto line = [this]() -> mvaxisobject* {
        return &Construct<mvlinefromtwopointsobject>({&AddPoint(1, 1), &AddPoint(4, 5)},
                                                     mvlinefromtwopointsobject::KIND_STRAIGHT_LINE);
    };
    mvstring caption;
    auto& turned = Image<rotation>(Triangle(), &AddPoint(0, 0));
    // The angle uses a constant, so the record has to carry the constant as well as the text; it
    // is looked for in the copy at the end.
    turned.TakeSettings(mvstring(u"a+30"), false);
    turned.Recalculate();
    // The windows open without a page, so that they outlive none.
    ASSERT_EQ(turned.EditAnimation(nullptr, caption), 1);
    EXPECT_EQ(turned.GetAnimationWindow()->parameterName, mvstring(u"Angle"));
    auto& stretched = Image<shear>(Triangle(), nullptr, shear::STRETCH_ALONG_Y);
    stretched.SetFactorText(mvstring(u"k/2"));
    stretched.Recalculate();
    ASSERT_EQ(stretched.EditAnimation(nullptr, caption), 1);
    EXPECT_EQ(stretched.GetAnimationWindow()->parameterName, mvstring(u"Stretch Factor"));
    auto& translated = Image<mvtranslationtransformationobject>(Triangle(), line());
    // The line runs from (1, 1) to (4, 5), a shift of (3, 4), which takes the first corner (1, 0)
    // to (4, 4). That corner is parent 2, after the source and the line.
    EXPECT_EQ(dynamic_cast<mvcursor*>(translated.GetParent(2))->GetPoint(), mvpoint(4, 4, 0));
    // The three images prepared above join two made on the spot, so the loop sees one of each
    // kind.
    const std::vector<mvgroupobject*> images{
        &turned, &Image<enlargement>(Triangle(), &AddPoint(0, 0)), &stretched,
        &Image<mvreflectiontransformationobject>(Triangle(), line()), &translated};
    for (mvgroupobject* image : images) {
        SCOPED_TRACE(image->GetTypeId());
        const std::string bytes = Written(*image);
        int result = 0;
        auto* back = dynamic_cast<mvgroupobject*>(ReadBack(bytes, &result));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(result, PS_OK);
        // Derived values (the line's gradient) come with recalculation.
        ForEachMember<mvaxisobject>(read, [](mvaxisobject& object) { object.Recalculate(); });
        // A window read back shows again as its object is next animated.
        if (image == &turned || image == &stretched) {
            // The original was written with its window open, so the copy is brought to the same
            // state before its bytes are compared.
            EXPECT_EQ(back->EditAnimation(nullptr, caption), 1);
        }
        // Compared inside EXPECT_TRUE, so that a failure does not print the binary records.
        EXPECT_TRUE(Written(*back) == bytes);
        EXPECT_EQ(back->GetDetailsText(1), image->GetDetailsText(1));
        EXPECT_EQ(back->GetParentCount(), image->GetParentCount());
        // The shear or stretch alone has no second parent, so its corners begin one place earlier.
        const int offset = image->GetTypeId() == shear::TypeId ? 1 : 2;
        EXPECT_EQ(back->GetVertexParentOffset(), offset);
        // Types are compared slot by slot, since a parent put back under the wrong index would
        // make the image use, say, a corner as its centre.
        for (int k = 0; k < back->GetParentCount(); ++k) {
            ASSERT_NE(back->GetParent(k), nullptr) << k;
            EXPECT_EQ(back->GetParent(k)->GetTypeId(), image->GetParent(k)->GetTypeId()) << k;
        }
        auto* corner = dynamic_cast<mvcursor*>(back->GetParent(offset));
        ASSERT_NE(corner, nullptr);
        // The corner must point at the shape it was read with, not at the one still on the page.
        EXPECT_EQ(corner->GetOwningShape(), back);
        EXPECT_EQ(back->GetFlags() & mvgroupobject::FLAG_DRAGGABLE, 0u);
    }
    auto* back = dynamic_cast<rotation*>(ReadBack(Written(turned)));
    ASSERT_NE(back, nullptr);
    // Nobody has called EditAnimation on this copy, so the window can only have come from the
    // record.
    EXPECT_NE(back->GetAnimationWindow(), nullptr);
    EXPECT_EQ(back->GetAngleUnit(), rotation::UNIT_DEGREES);
    mvconstantlist constants;
    // Finding the constant shows that the angle came back as an expression, not merely as its last
    // value.
    back->GetConstants(constants);
    EXPECT_NE(constants.Find(mvstring(u"a")), nullptr);
}

// Older records: the parameter a bare double (1), embedded (2), then the
// constants (3) and the window (4); a rotation's unit from 5. A rotation
// read before 5 takes its page's unit and keeps its angle. Versions beyond
// the kind's, and 0, are refused.
TEST_F(ShapeImages, RecordsOfEveryVersionRead) {
    const mvevaluatedparameter parameter(45.0);
    const mvconstantlist constants;
    // The fields the three animated kinds share, in the order of the stream: constants, parameter,
    // step. Version 1 is therefore just two doubles, 45 and 5.
    const auto fields = [&](opstream& os, uint32_t version) {
        if (version >= 3) {
            WriteEmbeddedObject(os, constants);
        }
        if (version >= 2) {
            WriteEmbeddedObject(os, parameter);
        } else {
            os.writeDouble(45.0);
        }
        os.writeDouble(5.0); // the step
    };
    const auto body = [&](const mvgroupobject& image, uint32_t version,
                          const std::function<void(opstream&)>& own, bool window) {
        // The qualifier is needed: the fixture has a Written of its own that takes an object and
        // would hide the free function.
        return ::Written([&](opstream& os) {
            WriteBaseObject<mvgroupobject>(&image, os);
            fields(os, version);
            own(os);
            // Zero stands for no window. It comes after the kind's own fields, so own has to run
            // first.
            if (window && version >= 4) {
                os.writeWord32(0);
            }
        });
    };
    for (uint32_t version = 1; version <= 5; ++version) {
        SCOPED_TRACE(version);
        // Supplies only the shape part of the body; every value checked below comes from the
        // numbers written by hand.
        const rotation written;
        rotation read(streamableInit);
        ASSERT_EQ(ReadRecord(FramedRecord("mvrotationtransformationobject", version,
                                          body(
                                              written, version,
                                              [version](opstream& os) {
                                                  // The two radii, nearest then farthest, followed by
                                                  // the flag that shows the construction lines, here
                                                  // off.
                                                  os.writeDouble(1.0);
                                                  os.writeDouble(2.0);
                                                  os.writeWord32(0);
                                                  if (version >= 5) {
                                                      os.writeWord32(rotation::UNIT_RADIANS);
                                                  }
                                              },
                                              true)),
                             read),
                  PS_OK);
        EXPECT_DOUBLE_EQ(read.GetAngle().GetValue(), 45);
        EXPECT_DOUBLE_EQ(read.GetStep(), 5);
        EXPECT_DOUBLE_EQ(read.GetFarthest(), 2);
        EXPECT_FALSE(read.ShowsConstructionLines());
        // An older record has no unit, so the rotation takes one when it gets its page. The checks
        // after this line therefore depend on SetAxis having been called.
        read.SetAxis(&grid);
        // The page is in degrees, so radians in version 5 shows that a stored unit wins over the
        // page's.
        EXPECT_EQ(read.GetAngleUnit(), version >= 5 ? rotation::UNIT_RADIANS : rotation::UNIT_DEGREES);
        // Still 45: taking over the unit does not convert the number.
        EXPECT_DOUBLE_EQ(read.GetAngle().GetValue(), 45);
        EXPECT_EQ(read.GetFlags() & mvgroupobject::FLAG_DRAGGABLE, 0u);
    }
    for (uint32_t version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        const enlargement writtenEnlargement;
        enlargement readEnlargement(streamableInit);
        ASSERT_EQ(ReadRecord(FramedRecord("mvenlargementtransformationobject", version,
                                          body(
                                              writtenEnlargement, version,
                                              [](opstream& os) {
                                                  // Four doubles describe the two rays; the last of
                                                  // them is the intercept of ray 1, checked below. The
                                                  // word after them turns the construction lines on.
                                                  for (const double value : {0.5, 1.0, -2.0, 3.0}) {
                                                      os.writeDouble(value);
                                                  }
                                                  os.writeWord32(1);
                                              },
                                              true)),
                             readEnlargement),
                  PS_OK);
        EXPECT_DOUBLE_EQ(readEnlargement.GetFactor().GetValue(), 45);
        EXPECT_DOUBLE_EQ(readEnlargement.GetRay(1).intercept, 3);
        EXPECT_TRUE(readEnlargement.ShowsConstructionLines());
        const shear writtenShear;
        shear readShear(streamableInit);
        // The shear or stretch adds no fields, so its body is the shape part, the shared fields
        // and, from version 4, the window word.
        ASSERT_EQ(ReadRecord(FramedRecord("mvshearorstretchtransformationobject", version,
                                          body(
                                              writtenShear, version, [](opstream&) {}, true)),
                             readShear),
                  PS_OK);
        EXPECT_DOUBLE_EQ(readShear.GetFactor().GetValue(), 45);
        EXPECT_DOUBLE_EQ(readShear.GetStep(), 5);
    }
    // Each kind is tried one version past its newest, and the rotation also with 0. The objects
    // are held through the common base so that one loop can read them all.
    const struct {
        const char* name;
        uint32_t version;
        std::unique_ptr<mvgroupobject> object;
    } refused[] = {
        {"mvrotationtransformationobject", 6, std::make_unique<rotation>(streamableInit)},
        {"mvrotationtransformationobject", 0, std::make_unique<rotation>(streamableInit)},
        {"mvenlargementtransformationobject", 5, std::make_unique<enlargement>(streamableInit)},
        {"mvshearorstretchtransformationobject", 5, std::make_unique<shear>(streamableInit)},
        {"mvreflectiontransformationobject", 2,
         std::make_unique<mvreflectiontransformationobject>(streamableInit)},
        {"mvtranslationtransformationobject", 2,
         std::make_unique<mvtranslationtransformationobject>(streamableInit)},
    };
    const mvreflectiontransformationobject bare;
    // Written once from a reflection and used for every kind, as the shape part does not depend on
    // which transformation it came from.
    const std::string shapeOnly = ::Written([&](opstream& os) { WriteBaseObject<mvgroupobject>(&bare, os); });
    for (const auto& each : refused) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(ReadRecord(FramedRecord(each.name, each.version, shapeOnly), *each.object),
                  PS_UNKNOWN_VERSION);
    }
    mvtranslationtransformationobject translation(streamableInit);
    // The same bytes do read as version 1, so the translation needs nothing beyond the shape part.
    EXPECT_EQ(ReadRecord(FramedRecord("mvtranslationtransformationobject", 1, shapeOnly), translation),
              PS_OK);
}

} // namespace

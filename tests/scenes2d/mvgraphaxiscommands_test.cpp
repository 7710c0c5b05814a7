// The 2D graph scene's commands on the selection: which commands its
// context menu offers and with which captions, the groups of that menu in
// a real command bar, deleting with the dependants question, shapes grouped,
// extended and ungrouped, the read-outs of angles, and the colour cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationsolverobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvmidpointcursor.h"
#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "scenes2d/mvscenes2dresults.h"
#include "support/mvpointstates.h"
#include "tests/scenes2d/mvgriddrawtesting.h"
#include "ui/mventerdoubleparametersdialog.h"
#include "ui/mvtableofvaluesdialog.h"

namespace {

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

constexpr uint32_t FlagVector = SCENE_FLAG_VECTOR;

// A straight line y = m x + c (or x = m y + c for curves of y), or a vector
// along it.
class mvtestline : public mvaxisobject {
public:
    mvtestline(double gradient, int kind, int typeId, uint32_t flags = FLAG_STRAIGHT_LINE)
        : gradient_(gradient), typeId_(typeId) {
        curveKind_ = kind;
        flags_ = flags;
    }
    int GetTypeId() const override { return typeId_; }
    int GetStraightLine(double* gradient, double* intercept) override {
        if ((flags_ & (FLAG_STRAIGHT_LINE | FlagVector)) == 0) {
            return 0;
        }
        *gradient = gradient_;
        *intercept = 0.0;
        return 1;
    }

private:
    double gradient_;
    int typeId_;
};

// An object with an animatable parameter that counts its animation dialogs.
class mvtestanimated : public mvaxisobject {
public:
    mvtestanimated() { flags_ = FLAG_ANIMATABLE; }
    int EditAnimation(TWindow*, mvstring&) override { return ++dialogs; }
    int dialogs = 0;
};

// A data set: a shape of vertex points with the data set's type id.
class mvtestdataset : public mvgroupobject {
public:
    int GetTypeId() const override { return TYPE_DATA_SET_GROUP; }
};

// One entry of a menu as shown: its id, caption and whether a group starts there.
struct mventry {
    LONG id;
    std::u16string caption;
    bool groupStart;
};

class GraphCommands : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        page_ = std::make_unique<TWindow>(window_);
        scene.Layout(*dc_, Client());
        scene.Layout(*dc_, Client());
        application_.Preferences.ComplexityMode = 1;
    }
    void TearDown() override {
        page_.reset();
        mvgriddrawtest::TearDown();
    }
    mvcursor* Point(double x, double y) {
        return dynamic_cast<mvcursor*>(scene.CreatePoint(*dc_, FreePoint, nullptr, x, y, 0));
    }
    mvaxisobject* AddObject(mvaxisobject* object) {
        object->SetAxis(&scene.grid);
        scene.objects.GetInstance()->Append(object);
        return object;
    }
    void Select(std::vector<mvaxisobject*> points, std::vector<mvaxisobject*> objects = {}) {
        scene.ClearSelection();
        for (mvaxisobject* point : points) {
            scene.selectedPoints.GetInstance()->Append(point);
        }
        for (mvaxisobject* object : objects) {
            scene.selectedObjects.GetInstance()->Append(object);
        }
        scene.selectedPoints.GetInstance()->MoveTo(0);
        scene.selectedObjects.GetInstance()->MoveTo(0);
    }
    // The scene's menu in a popup bar of the command-bar component.
    std::vector<mventry> Menu() {
        mvcomptr<IUnknown> control;
        EXPECT_EQ(
            AtlAxCreateControlEx(CommandBarsComponentProgId, window_, nullptr, nullptr, control.Receive()),
            S_OK);
        const mvcomptr<IDispatch> bars = control.As<IDispatch>();
        mvvariant popup;
        mvdispatchdriver(bars.Get())
            .Call(DispidBarsAdd, {mvvariant(std::u16string_view(u"Menu")), mvvariant(BarPositionPopup)},
                  &popup);
        EXPECT_EQ(popup.vt, VT_DISPATCH);
        scene.UpdateCommandBars(popup.pdispVal, [this](int command, mvstring& caption) {
            return scene.IsCommandAvailable(RuleOf(command), command, caption);
        });
        std::vector<mventry> entries;
        const mvcomptr<IDispatch> controls = ObjectOf(popup.pdispVal, DispidBarControls);
        for (LONG index = 1; index <= CountOf(controls.Get()); ++index) {
            const mvcomptr<IDispatch> item = ItemOf(controls.Get(), index);
            mventry entry{};
            mvvariant caption;
            mvdispatchdriver(item.Get()).GetLong(DispidControlId, &entry.id);
            mvdispatchdriver(item.Get()).Get(DispidControlCaption, &caption);
            mvdispatchdriver(item.Get()).GetBool(DispidControlBeginGroup, &entry.groupStart);
            entry.caption = std::u16string(caption.Text());
            entries.push_back(entry);
        }
        DestroyWindow(GetWindow(window_, GW_CHILD));
        return entries;
    }
    static std::vector<std::u16string> Captions(const std::vector<mventry>& menu) {
        std::vector<std::u16string> captions;
        for (const mventry& entry : menu) {
            captions.push_back(entry.caption);
        }
        return captions;
    }
    static bool Has(const std::vector<mventry>& menu, std::u16string_view caption) {
        return std::any_of(menu.begin(), menu.end(), [&](const mventry& e) { return e.caption == caption; });
    }
    // The rule the 2D page's row gives the command.
    static mvgraphrule RuleOf(int command) {
        const auto* row = TMVantaMDIGraphChild::FindCommand(static_cast<UINT>(command));
        return row != nullptr ? row->rule.scene : nullptr;
    }
    int Available(int command) {
        mvstring caption;
        return scene.IsCommandAvailable(RuleOf(command), command, caption);
    }
    std::u16string CaptionOf(int command) {
        mvstring caption;
        scene.IsCommandAvailable(RuleOf(command), command, caption);
        return caption.GetText();
    }

    // A new equation as if typed into its dialog; its first branch is then
    // the one selected object.
    mvaxisobject* Type(const char16_t* text) {
        typed_ = text;
        if (scene.AddEquation(nullptr, *dc_) != 1) {
            return nullptr;
        }
        mvequation* equation = scene.GetCurrentEquation();
        mvaxisobject* branch = equation != nullptr ? equation->GetBranch(0) : nullptr;
        Select({}, {branch});
        return branch;
    }
    // The table dialog's labels and texts as shown; then the start typed
    // and OK pressed.
    void AnswerTable(std::u16string (&shown)[6], const char16_t* start) {
        script_.Act([&shown, start](HWND dialog) {
            for (int index = 0; index < 3; ++index) {
                shown[index] = ItemText(dialog, mvtableofvaluesdialog::LabelIds[index]);
                shown[3 + index] = ItemText(dialog, mvtableofvaluesdialog::EditIds[index]);
            }
            if (start != nullptr) {
                SetDlgItemTextW(dialog, mvtableofvaluesdialog::EditIds[0], start);
            }
        });
        script_.Press(IDOK);
    }
    static std::u16string ItemText(HWND dialog, int id) {
        WCHAR text[256] = {};
        GetDlgItemTextW(dialog, id, text, 256);
        return text;
    }

    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    mvgraphaxis scene;
    std::unique_ptr<TWindow> page_;
    mvscripteddialogs script_;
    static inline std::u16string typed_;

private:
    // With no text the dialog is accepted as it came (a derived equation's).
    static int Typed(mvequation& equation, TWindow*, const mvstring&) {
        if (typed_.empty()) {
            return 1;
        }
        equation.transferText = mvequationstring(typed_.c_str());
        equation.transferText.ToInternalForm();
        equation.ApplyDialogTransfer();
        equation.PrepareText(1);
        return 1;
    }
    const mvequation::DialogRunner previousRunner_ = mvequation::SetDialogRunner(Typed);

public:
    ~GraphCommands() override { mvequation::SetDialogRunner(previousRunner_); }
};

// With nothing selected only the always-available entries come, in their
// groups; the level decides the vector straight line.
TEST_F(GraphCommands, NothingSelectedOffersTheAlwaysAvailableEntries) {
    std::vector<mventry> menu = Menu();
    const std::vector<std::u16string> advanced = {u"&Enter Co-ordinates...", u"Enter Vector Straight Line...",
                                                  u"&Enter Shape...", u"&Text Box...", u"&Insert Image..."};
    EXPECT_EQ(Captions(menu), advanced);
    ASSERT_EQ(menu.size(), 5U);
    EXPECT_FALSE(menu[0].groupStart) << "no separator first";
    EXPECT_FALSE(menu[1].groupStart);
    EXPECT_TRUE(menu[2].groupStart);
    EXPECT_TRUE(menu[3].groupStart);
    EXPECT_FALSE(menu[4].groupStart);

    application_.Preferences.ComplexityMode = 0;
    Point(1, 1);
    menu = Menu();
    const std::vector<std::u16string> standard = {u"&Enter Co-ordinates...", u"Select All &Points",
                                                  u"&Enter Shape...", u"&Text Box...", u"&Insert Image..."};
    EXPECT_EQ(Captions(menu), standard) << "a visible point offers selecting all points";
}

TEST_F(GraphCommands, PointsGetTheirOwnCaptions) {
    mvcursor* a = Point(1, 1);
    Select({a});
    std::vector<mventry> menu = Menu();
    for (const char16_t* caption :
         {u"&Edit Co-ordinates...", u"&Delete Point", u"Hide Point", u"&Trace Point"}) {
        EXPECT_TRUE(Has(menu, caption))
            << std::string(caption, caption + std::char_traits<char16_t>::length(caption));
    }
    EXPECT_EQ(Available(2302), 0) << "one point is never animated";
    EXPECT_TRUE(menu.front().id == 2301 && !menu.front().groupStart);

    mvcursor* b = Point(2, 3);
    Select({a, b});
    menu = Menu();
    for (const char16_t* caption : {u"&Delete Points", u"Line Segment", u"Mid-Point", u"Circle (2 pts)"}) {
        EXPECT_TRUE(Has(menu, caption))
            << std::string(caption, caption + std::char_traits<char16_t>::length(caption));
    }
    EXPECT_FALSE(Has(menu, u"Hide Point"));
    EXPECT_TRUE(Has(menu, u"Hide Points"));
    EXPECT_TRUE(Has(menu, u"Equally Spaced Points"));
    application_.Preferences.ComplexityMode = 0;
    EXPECT_EQ(Available(2365), 0) << "equally spaced points are Advanced";
    EXPECT_EQ(CaptionOf(2341), u"Quadratic (3 pts)") << "two points and a gradient are Advanced";
    EXPECT_EQ(Available(2341), 0);
}

TEST_F(GraphCommands, TheStandardLevelRenamesAndDropsCommands) {
    mvaxisobject* f = AddObject(new mvtestline(2, mvaxisobject::CURVE_Y_OF_X, 100, 0));
    mvaxisobject* g = AddObject(new mvtestline(3, mvaxisobject::CURVE_Y_OF_X, 100, 0));
    Select({}, {f, g});
    EXPECT_EQ(CaptionOf(2352), u"Solve f(x)=g(x)");
    application_.Preferences.ComplexityMode = 0;
    EXPECT_EQ(Available(2352), 1);
    EXPECT_EQ(CaptionOf(2352), u"Solve Intersection");
    Select({}, {f});
    for (int advancedOnly : {2313, 2314, 2351, 2355, 2388, 2382}) {
        EXPECT_EQ(Available(advancedOnly), 0) << advancedOnly;
    }
    EXPECT_EQ(CaptionOf(2301), u"&Edit Equation...");
    Select({Point(0, 0), Point(1, 1), Point(2, 1)});
    EXPECT_EQ(CaptionOf(2345), u"Line of Best Fit");
    EXPECT_EQ(Available(2344), 0);
    application_.Preferences.ComplexityMode = 1;
    EXPECT_EQ(CaptionOf(2345), u"y-on-x Regression Line");
    EXPECT_EQ(Available(2344), 1);
}

TEST_F(GraphCommands, ChecksFollowThePageSettings) {
    EXPECT_EQ(Available(2114), 1);
    scene.squareLock = 1;
    EXPECT_EQ(Available(2114), 3);
    scene.gridSnap.xFactor = scene.gridSnap.yFactor = scene.gridSnap.rFactor = 1.0;
    EXPECT_EQ(Available(2197), 3);
    EXPECT_EQ(Available(2198), 1);
    EXPECT_EQ(Available(9999), 0) << "a command without a rule";
}

// A dependant (a mid-point) makes deleting ask: No keeps both and records
// nothing, Yes deletes both; then the point at the list's cursor is the
// selected one.
TEST_F(GraphCommands, DeletingAsksAboutDependantsAndSelectsTheNextPoint) {
    mvcursor* a = Point(0, 0);
    mvcursor* b = Point(2, 0);
    mvcursor* c = Point(5, 5);
    Select({a, b});
    ASSERT_EQ(scene.AddObjectFromSelection(page_.get(), *dc_, mvmidpointcursor::TypeId, 0), 1);
    ASSERT_EQ(MemberCount(scene.points), 4);
    Select({a});
    script_.Press(IDNO);
    EXPECT_EQ(scene.DeleteSelection(), 0) << "nothing deleted: no undo step";
    ASSERT_EQ(script_.Asked().size(), 1U);
    EXPECT_EQ(script_.Asked()[0].text,
              u"One or more dependent objects will also be deleted.\nDo you wish to proceed ?");
    EXPECT_EQ(MemberCount(scene.points), 4);
    script_.Press(IDYES);
    EXPECT_EQ(scene.DeleteSelection(), 1);
    EXPECT_EQ(MemberCount(scene.points), 2) << "the point and its mid-point";
    EXPECT_FALSE(IsInList(scene.points, a));
    EXPECT_EQ(MemberCount(scene.selectedPoints), 1);
    EXPECT_TRUE(IsInList(scene.selectedPoints, b) || IsInList(scene.selectedPoints, c));
    EXPECT_EQ(scene.GetSelectedPoint(), scene.points.GetCurrent());
}

// Three points, two of them neighbouring vertices of a shape, extend it;
// ungrouping deletes the shape and keeps its points.
TEST_F(GraphCommands, GroupingExtendsAShapeAndUngroupingKeepsThePoints) {
    std::vector<mvaxisobject*> corners = {Point(0, 0), Point(0, 2), Point(2, 2), Point(2, 0)};
    Select(corners);
    ASSERT_EQ(scene.GroupOrUngroupShape(*dc_, false), 1);
    auto* shape = dynamic_cast<mvgroupobject*>(scene.objects.GetInstance()->GetAt(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetParentCount(), 4);
    EXPECT_EQ(shape->GetDrawOptions().lineColour, TColor::LtBlue);

    mvcursor* loose = Point(1, 3);
    Select({corners[1], loose, corners[2]});
    EXPECT_EQ(CaptionOf(2363), u"E&xtend Shape");
    EXPECT_EQ(scene.GroupOrUngroupShape(*dc_, false), 1) << "the vertex went in: a change to undo";
    EXPECT_EQ(shape->GetParentCount(), 5);
    EXPECT_EQ(loose->GetOwningShape(), shape);
    EXPECT_EQ(MemberCount(scene.objects), 1) << "no new shape";

    Select({corners[0]}, {shape});
    EXPECT_EQ(Available(2364), 1);
    EXPECT_EQ(scene.GroupOrUngroupShape(*dc_, true), 1);
    EXPECT_EQ(MemberCount(scene.objects), 0);
    EXPECT_EQ(MemberCount(scene.points), 5);
    EXPECT_EQ(dynamic_cast<mvcursor*>(corners[0])->GetOwningShape(), nullptr);
}

// A selected vertex of a selected data set edits and deletes the data set.
TEST_F(GraphCommands, AVertexOfASelectedDataSetActsForTheDataSet) {
    auto* dataSet = new mvtestdataset();
    std::vector<mvaxisobject*> corners = {Point(0, 0), Point(1, 1), Point(2, 0)};
    for (mvaxisobject* corner : corners) {
        dynamic_cast<mvcursor*>(corner)->SetOwningShape(dataSet);
        corner->AddChild(dataSet);
        dataSet->SetParent(corner, 0);
    }
    AddObject(dataSet);
    Select({corners[1]}, {dataSet});
    const std::vector<mventry> menu = Menu();
    EXPECT_TRUE(Has(menu, u"&Edit Data Set..."));
    EXPECT_TRUE(Has(menu, u"&Delete Data Set"));
    EXPECT_TRUE(Has(menu, u"Hide Data Set"));
    EXPECT_TRUE(Has(menu, u"&Revert to Points"));
    Select({corners[1]});
    EXPECT_EQ(CaptionOf(2301), u"&Edit Co-ordinates...") << "the data set itself is not selected";
}

// Converting points of which one is a vertex already refuses before a data
// set is made.
TEST_F(GraphCommands, ConvertingAVertexIsRefused) {
    std::vector<mvaxisobject*> corners = {Point(0, 0), Point(0, 2), Point(2, 2)};
    Select(corners);
    ASSERT_EQ(scene.GroupOrUngroupShape(*dc_, false), 1);
    mvcursor* loose = Point(4, 4);
    Select({loose, corners[0]});
    EXPECT_EQ(scene.ConvertToDataSet(*dc_), MV_POINT_IN_OTHER_DATA_SET);
    EXPECT_EQ(MemberCount(scene.objects), 1);
    // Adding to a data set refuses likewise, whichever point comes first.
    mvaxisobject* dataSet = AddObject(new mvtestline(0, mvaxisobject::CURVE_Y_OF_X, TYPE_DATA_SET_GROUP, 0));
    Select({loose, corners[0]}, {dataSet});
    EXPECT_EQ(Available(2393), 1);
    EXPECT_EQ(scene.AddToDataSet(), MV_POINT_IN_OTHER_DATA_SET);
    EXPECT_EQ(loose->GetOwningShape(), nullptr);
}

// y=x and y=-x meet at 90°; lines 120° apart at 60°, vectors 120° apart
// at 120°; in radians as a multiple of π.
TEST_F(GraphCommands, TheAngleBetweenLinesAndVectors) {
    constexpr int OfX = mvaxisobject::CURVE_Y_OF_X;
    constexpr int OfY = mvaxisobject::CURVE_X_OF_Y;
    constexpr uint32_t Line = mvaxisobject::FLAG_STRAIGHT_LINE;
    const double steep = -std::sqrt(3.0);
    const struct {
        double m1;
        double m2;
        int kind2;
        uint32_t flags;
        int unit;
        const char16_t* text;
    } cases[] = {
        {1, -1, OfX, Line, mvgrid::DEGREES, u"Angle between Lines: 90\u00B0"},
        {0, steep, OfX, Line, mvgrid::DEGREES, u"Angle between Lines: 60\u00B0"},
        {0, 1 / steep, OfY, Line, mvgrid::DEGREES, u"Angle between Lines: 60\u00B0"},
        {0, 1 / steep, OfY, FlagVector, mvgrid::DEGREES, u"Angle between Vectors: 120\u00B0"},
        {1, -1, OfX, Line, mvgrid::RADIANS, u"Angle between Lines: π/2"},
    };
    for (const auto& c : cases) {
        scene.SetAngleMode(c.unit, 4);
        Select({}, {AddObject(new mvtestline(c.m1, OfX, 209, c.flags)),
                    AddObject(new mvtestline(c.m2, c.kind2, 209, c.flags))});
        application_.ResultsBox.ResultsText = mvstring();
        ASSERT_EQ(scene.ShowAngleBetween(), 1);
        const mvstring& results = application_.ResultsBox.ResultsText;
        EXPECT_GE(results.Find(mvstring(c.text), 0), 0)
            << std::string(results.GetText(), results.GetText() + results.GetLength());
    }
    Select({}, {AddObject(new mvtestline(1, OfX, 100, 0))});
    EXPECT_EQ(scene.ShowAngleBetween(), 0) << "one object";
}

// The eight-colour cycle of objects starts again at the ninth; data sets
// count only data sets, transformations every object.
TEST_F(GraphCommands, ColourCyclesStartAgain) {
    for (int index = 0; index < 8; ++index) {
        AddObject(new mvtestline(index, mvaxisobject::CURVE_Y_OF_X, 209));
    }
    EXPECT_EQ(scene.GetNextObjectColour(), TColor(255, 0, 0));
    EXPECT_EQ(scene.GetNextTransformationColour(), TColor(255, 0, 0));
    AddObject(new mvtestline(0, mvaxisobject::CURVE_Y_OF_X, TYPE_DATA_SET_GROUP));
    EXPECT_EQ(scene.GetNextObjectColour(), TColor(0, 0, 255));
    EXPECT_EQ(scene.GetNextTransformationColour(), TColor(192, 0, 192));
    EXPECT_EQ(scene.GetNextDataSetColour(), TColor(0, 0, 139));
}

// y=x² on a new page: the page's x range and the snap step are proposed; a
// start typed as an expression is evaluated; a text that does not evaluate
// ends with the evaluator's code.
TEST_F(GraphCommands, TheTableOfValuesProposesTheRangeAndEvaluatesTheStart) {
    scene.SetAngleMode(mvgrid::RADIANS, 8);
    ASSERT_NE(Type(u"y=x^2"), nullptr);
    std::u16string shown[6];
    AnswerTable(shown, u"π/2");
    application_.ResultsBox.ResultsText = mvstring();
    ASSERT_EQ(scene.ShowTableOfValues(page_.get()), 1);
    const std::u16string expected[6] = {u"x-min:", u"x-max:", u"x-step:", u"-6", u"6", u"0.1"};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(shown[index], expected[index]) << index;
    }
    const mvstring& results = application_.ResultsBox.ResultsText;
    EXPECT_GE(results.Find(mvstring(u"1.5707963\t2.4674011"), 0), 0)
        << std::string(results.GetText(), results.GetText() + results.GetLength());

    AnswerTable(shown, u"q+");
    EXPECT_LT(scene.ShowTableOfValues(page_.get()), 0);
    script_.Cancel();
    EXPECT_EQ(scene.ShowTableOfValues(page_.get()), 0);
    scene.ClearSelection();
    EXPECT_EQ(scene.ShowTableOfValues(page_.get()), 0) << "nothing selected: no dialog";
    EXPECT_EQ(script_.Unused(), 0U);
}

TEST_F(GraphCommands, APolarCurveInThetaNamesItsRangeInTheta) {
    ASSERT_NE(Type(u"r=θ"), nullptr);
    ASSERT_EQ(scene.GetSelectedObject()->GetCurveKind(), mvaxisobject::CURVE_POLAR);
    std::u16string shown[6];
    script_.Act([&shown](HWND dialog) {
        for (int index = 0; index < 3; ++index) {
            shown[index] = ItemText(dialog, mvtableofvaluesdialog::LabelIds[index]);
        }
    });
    script_.Cancel();
    EXPECT_EQ(scene.ShowTableOfValues(page_.get()), 0);
    EXPECT_EQ(shown[0], u"θ-min:");
    EXPECT_EQ(shown[1], u"θ-max:");
    EXPECT_EQ(shown[2], u"θ-step:");
}

// Erasing an equation with the page's delete service takes it and what
// depends on it; deleting the current equation asks first.
TEST_F(GraphCommands, DeletingEquations) {
    mvaxisobject* parabola = Type(u"y=x^2");
    ASSERT_NE(parabola, nullptr);
    ASSERT_NE(Type(u"y=2x"), nullptr);
    ASSERT_EQ(scene.GetEquationCount(), 2);
    EXPECT_EQ(scene.DeleteObject(parabola, false), 1);
    EXPECT_EQ(scene.GetEquationCount(), 1);
    ASSERT_NE(Type(u"y=3x"), nullptr);
    script_.Press(IDNO);
    EXPECT_FALSE(scene.DeleteEquations(0));
    EXPECT_EQ(scene.GetEquationCount(), 2);
    script_.Press(IDYES);
    EXPECT_TRUE(scene.DeleteEquations(0));
    EXPECT_EQ(scene.GetEquationCount(), 1);
    EXPECT_EQ(script_.Asked().back().text, u"Delete the current equation ?");
    scene.slowPlotIndex = 1;
    script_.Press(IDYES);
    EXPECT_TRUE(scene.DeleteEquations(2));
    EXPECT_EQ(scene.GetEquationCount(), 0);
    EXPECT_EQ(scene.slowPlotIndex, 0);
}

// y=x² with its reflection in y=x: deleting the curve asks; No keeps both
// and answers 0 (no undo step), Yes deletes both.
TEST_F(GraphCommands, DeletingACurveWithItsReflectionAsksFirst) {
    mvaxisobject* parabola = Type(u"y=x^2");
    ASSERT_NE(parabola, nullptr);
    typed_.clear();
    script_.Press(IDOK);
    ASSERT_EQ(scene.AddReflectionInYEqualsX(page_.get(), *dc_), 1);
    ASSERT_EQ(scene.GetEquationCount(), 2);
    Select({}, {parabola});
    script_.Press(IDNO);
    EXPECT_EQ(scene.DeleteSelection(), 0);
    EXPECT_EQ(scene.GetEquationCount(), 2);
    script_.Press(IDYES);
    EXPECT_EQ(scene.DeleteSelection(), 1);
    EXPECT_EQ(scene.GetEquationCount(), 0);
    EXPECT_EQ(MemberCount(scene.selectedObjects), 0);
}

// "&Enter Co-ordinates..." makes a point where its dialog says and keeps
// it selected and held; Cancel leaves no point.
TEST_F(GraphCommands, EnteringCoordinatesPlacesASelectedPoint) {
    script_
        .Act([](HWND dialog) {
            SetDlgItemTextW(dialog, mventerdoubleparametersdialog::EditIds[0], u"1.5");
            SetDlgItemTextW(dialog, mventerdoubleparametersdialog::EditIds[1], u"-2");
        })
        .Press(IDOK);
    ASSERT_EQ(scene.AddPoint(page_.get(), *dc_, nullptr, 0, 0), 1);
    auto* point = dynamic_cast<mvcursor*>(scene.GetSelectedPoint());
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->GetX(), 1.5);
    EXPECT_DOUBLE_EQ(point->GetY(), -2);
    EXPECT_EQ(point->GetSnapping(), 1);
    EXPECT_EQ(MemberCount(scene.points), 1);
    script_.Cancel();
    EXPECT_EQ(scene.AddPoint(page_.get(), *dc_, nullptr, 0, 0), 0);
    EXPECT_EQ(MemberCount(scene.points), 1);
}

// Draw options go to a selected branch's equation and to the points.
TEST_F(GraphCommands, DrawOptionsApplyToTheSelection) {
    mvaxisobject* branch = Type(u"y=x^2");
    ASSERT_NE(branch, nullptr);
    mvcursor* point = Point(1, 1);
    Select({point}, {branch});
    mvaxisobjectdrawoptions green;
    green.lineColour = TColor(0, 128, 0);
    scene.ApplyToSelection(green, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    EXPECT_EQ(scene.GetCurrentEquation()->GetDrawOptions().lineColour, TColor(0, 128, 0));
    EXPECT_EQ(point->GetDrawOptions().lineColour, TColor(0, 128, 0));
}

// Animating: a free point alone has nothing to animate; an animatable
// object gets its dialog and leaves the selection.
TEST_F(GraphCommands, AnimatingTheSelection) {
    Select({Point(1, 1)});
    EXPECT_EQ(scene.AnimateSelection(page_.get()), 0);
    auto* animated = dynamic_cast<mvtestanimated*>(AddObject(new mvtestanimated()));
    Select({}, {animated});
    EXPECT_EQ(Available(2302), 1);
    EXPECT_EQ(scene.AnimateSelection(page_.get()), 1);
    EXPECT_EQ(animated->dialogs, 1);
    EXPECT_EQ(MemberCount(scene.selectedObjects), 0);
}

// "Move to next f(x)=0": the point on y=x²-1 at x=-1.5 moves to the root on
// its right, and the solution goes to the results box. (A point off the
// visible ranges would not move: the move gives exclusive-or feedback.)
TEST_F(GraphCommands, APointOnACurveMovesToTheNextRoot) {
    mvaxisobject* curve = Type(u"y=x^2-1");
    ASSERT_NE(curve, nullptr);
    auto* point =
        dynamic_cast<mvcursor*>(scene.CreatePoint(*dc_, mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER,
                                                  curve, -1.5, 1.25, mvgraphaxis::NEW_POINT_SELECTED));
    ASSERT_NE(point, nullptr);
    Select({point});
    EXPECT_EQ(CaptionOf(2350), u"Move to next f(x)=0");
    application_.ResultsBox.ResultsText = mvstring();
    scene.SolvePointOnCurve(*dc_, 0);
    // Refined to the page's precision (4 figures).
    EXPECT_NEAR(point->GetX(), -1, 1e-3);
    EXPECT_NEAR(point->GetY(), 0, 1e-3);
    const mvstring& results = application_.ResultsBox.ResultsText;
    EXPECT_GE(results.Find(mvstring(u"Equation Solution: x=-1, y=0"), 0), 0)
        << std::string(results.GetText(), results.GetText() + results.GetLength());
}

// Without a selected point the solve commands add solver objects for the
// selected objects: roots and turning points of y=x²-1, where it meets
// y=x+1, and where two objects meet.
TEST_F(GraphCommands, WithoutAPointTheSolveCommandsAddSolverObjects) {
    mvaxisobject* line = Type(u"y=x+1");
    mvaxisobject* curve = Type(u"y=x^2-1");
    ASSERT_NE(line, nullptr);
    ASSERT_NE(curve, nullptr);
    auto lastObject = [this] {
        const mvdoublelistinstance* objects = scene.objects.GetInstance();
        return dynamic_cast<mvaxisobject*>(objects->GetAt(objects->GetCount() - 1));
    };
    const struct {
        int mode;
        std::vector<mvaxisobject*> selected;
        std::vector<double> xs;
    } cases[] = {{0, {curve}, {-1, 1}}, {1, {curve}, {0}}, {2, {curve, line}, {-1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Select({}, c.selected);
        scene.SolveEquation(*dc_, c.mode);
        auto* solver = dynamic_cast<mvequationsolverobject*>(lastObject());
        ASSERT_NE(solver, nullptr);
        EXPECT_EQ(solver->GetSolverMode(), c.mode);
        std::vector<double> xs;
        for (const mvpoint& solution : solver->GetSolutions()) {
            xs.push_back(solution.x);
        }
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i], c.xs[i], 1e-4) << "refined to the page's four figures";
        }
    }
    Select({}, {curve, line});
    scene.SolveIntersection(*dc_);
    EXPECT_EQ(lastObject()->GetTypeId(), 249) << "the intersection solver";
}

} // namespace

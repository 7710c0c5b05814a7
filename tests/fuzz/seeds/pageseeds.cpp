// Seeds of the page harness: 2D and 3D page files made as a user makes them
// (the equations typed into the equation dialog, a zoom with Ctrl and the
// wheel, the Standard level chosen in the preferences, a reflection in y=x
// and gradient functions made by their commands, points, a shape, a mean
// and a mid-point, lines, circles and angles built from points, a Maclaurin
// series and an x=g(x) iteration made from the selection, text boxes of
// every kind, areas, 3D equations and a turned view, complex numbers and
// their calculations, a statistics page with its diagrams) and saved by the page,
// each with the history its steps recorded.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "app/mvapplicationoptions.h"
#include "expressions/mvequation.h"
#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzpage.h"
#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvareaobjectdialog.h"
#include "objects2d/calculus/mvdependentmathstextbox.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects3d/equations/mv3dequationdialog.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "support/mvareapage.h"
#include "support/mvbivariatepage.h"
#include "support/mvcalculuspage.h"
#include "support/mvconicspage.h"
#include "support/mvconstructionspage.h"
#include "support/mvcurvesthroughpointspage.h"
#include "support/mvlocipage.h"
#include "support/mvpicturespage.h"
#include "support/mvpointsonobjectspage.h"
#include "support/mvpointspage.h"
#include "support/mvshapetransformationspage.h"
#include "support/mvstatisticspage.h"
#include "support/mvtransformationspage.h"
#include "support/mvtypedequation.h"
#include "support/mvvectorspage.h"

namespace {

// Between two steps, so that each is a snapshot of its own.
constexpr DWORD PauseBetweenSteps = 5000;
// The preferences flags of the level settings and the significant figures.
constexpr int LevelSettings = 0x20;
constexpr int SignificantFiguresSetting = 0x200;
constexpr int StandardLevel = 0;
// The Maclaurin series and the x=g(x) iteration.
constexpr int MaclaurinSeriesType = 275;
constexpr int IterationType = 224;

using pagesteps = std::function<void(fuzzgraphpage& page, fuzzpagesetting& setting)>;

void ZoomInWithTheWheel(fuzzgraphpage& page) {
    mvuserinput::MoveMouseTo(page.GetHandle(), POINT{fuzzgraphpage::Width / 3, fuzzgraphpage::Height / 3});
    mvuserinput::KeyDown(VK_CONTROL);
    mvuserinput::Wheel(120);
    mvmessagepump::PumpPending();
    mvuserinput::KeyUp(VK_CONTROL);
    mvmessagepump::PumpPending();
}

void ChooseStandardLevel(fuzzgraphpage& page) {
    mvapplicationoptions standard;
    standard.ComplexityMode = StandardLevel;
    standard.GlobalAccuracy = 6;
    page.ApplyPreferences(standard, 1, LevelSettings | SignificantFiguresSetting);
}

// A new page on the screen, changed step by step and saved.
std::string MakePage(fuzzpagesetting& setting, const std::vector<pagesteps>& steps) {
    fuzzgraphpage page(true);
    page.Create();
    mvmessagepump::PumpPending();
    page.SaveUndoState(false);
    for (const pagesteps& step : steps) {
        setting.Clock().Advance(PauseBetweenSteps);
        step(page, setting);
    }
    const std::filesystem::path file = setting.File("seed.mvg2d");
    page.PageFilePath = mvstring::FromUtf8(file.string());
    page.SavePageFile();
    return ReadFileBytes(file);
}

pagesteps Typed(std::u16string text) {
    return [text](fuzzgraphpage& page, fuzzpagesetting&) { EnterEquation(page.GetHandle(), text); };
}

// The reflection in y=x of the current equation, its dialog answered OK.
void ReflectInYEqualsX(fuzzgraphpage& page) {
    mvscripteddialogs script;
    script.Press(IDOK);
    SendMessageW(page.GetHandle(), WM_COMMAND, CmReflectionYEqualsXId, 0);
    mvmessagepump::PumpPending();
}

// The gradient function of the current equation, its dialog answered OK.
void Differentiate(fuzzgraphpage& page) {
    mvscripteddialogs script;
    script.Press(IDOK);
    SendMessageW(page.GetHandle(), WM_COMMAND, CmGradientFunctionId, 0);
    mvmessagepump::PumpPending();
}

// The object of the type built from the first branches of the page's
// equations, as the page builds it from the selection (dialogs answered OK).
void BuildFromEquations(fuzzgraphpage& page, int typeId) {
    mvgraphaxis& scene = page.GetScene();
    scene.ClearSelection();
    for (int i = 0; i < scene.equations.GetInstance()->GetCount(); ++i) {
        if (auto* equation = dynamic_cast<mvequation*>(scene.equations.GetInstance()->GetAt(i))) {
            scene.selectedObjects.GetInstance()->Append(equation->GetBranch(0));
        }
    }
    std::optional<mvscripteddialogs> script;
    if (typeId == MaclaurinSeriesType) {
        script.emplace().Press(IDOK); // the iteration's window is modeless
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    scene.AddObjectFromSelection(&page, dc, typeId, 0);
    scene.ClearSelection();
    mvmessagepump::PumpPending();
}

// Text boxes of every kind: a plain box of two lines, and a dependent box
// and an anchored maths box tied to a point.
void AddTextBoxes(fuzzgraphpage& page) {
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    mvaxisobject* point =
        scene.CreatePoint(dc, mvcursor::STATE_FREE | mvcursor::STATE_MARKER, nullptr, 1.0, 2.0, 0);
    if (point == nullptr) {
        return;
    }
    auto* plain = new mvtextbox(mvpoint(-3.0, 3.0, 0.0));
    plain->SetText(mvstring(u"A plain box\r\nof two lines"));
    plain->Attach(dc, &scene.grid);
    scene.textBoxes.GetInstance()->Append(plain);
    const auto tie = [&](mvdependenttextbox* box, bool anchored) {
        box->SetParent(point, 0);
        point->AddChild(box);
        if (anchored) {
            box->SetConstructionVariant(mvdependenttextbox::SOURCE_IS_POINT);
            box->SetAttachMode(mvdependenttextbox::ATTACH_TO_POINT);
        }
        box->Attach(dc, &scene.grid);
        box->Recalculate();
        scene.textBoxes.GetInstance()->Append(box);
    };
    tie(new mvdependenttextbox(mvpoint(3.0, -3.0, 0.0)), false);
    tie(new mvdependentmathstextbox(mvpoint(1.0, 2.0, 0.0)), true);
    page.Invalidate();
    mvmessagepump::PumpPending();
}

// Areas found through "Find Area": under a parabola between two points on
// it (Simpson's rule, the centroid shown), and a polar fan.
void AddAreas(fuzzgraphpage& page) {
    mvaxisobject* parabola = TypeCurve(page, u"y=x^2");
    if (parabola == nullptr) {
        return;
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    mvgraphaxis& scene = page.GetScene();
    const int onObject = mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER;
    mvaxisobject* low = scene.CreatePoint(dc, onObject, parabola, -1.0, 1.0, 0);
    mvaxisobject* high = scene.CreatePoint(dc, onObject, parabola, 1.5, 2.25, 0);
    if (low != nullptr && high != nullptr) {
        FindArea(page, {}, {low, high}, [](HWND dialog) {
            ChooseAreaMethod(dialog, mvareaobject::METHOD_SIMPSON);
            TickShowCentroid(dialog);
        });
    }
    if (mvaxisobject* polar = TypeCurve(page, u"r=1+cos(\u03B8)")) {
        FindArea(page, {polar}, {},
                 [](HWND dialog) { TypeIntoAreaBox(dialog, mvareaobjectdialog::EndId, u"90"); });
    }
}

// A new 3D page with the equations typed into its equation dialog, a view
// turned with Alt and the arrows, saved.
std::string Make3dPage(fuzzpagesetting& setting, const std::vector<std::u16string>& equations) {
    fuzz3dpage page(true);
    page.Create();
    mvmessagepump::PumpPending();
    page.SaveUndoState(false);
    for (const std::u16string& text : equations) {
        setting.Clock().Advance(PauseBetweenSteps);
        mvscripteddialogs script;
        script.Act([text](HWND dialog) {
            mvuserinput::Click(GetDlgItem(dialog, mv3dequationdialog::EquationId), POINT{4, 4});
            mvuserinput::TypeText(text);
            mvuserinput::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
        });
        SendMessageW(page.GetHandle(), WM_COMMAND, 2101, 0);
        mvmessagepump::PumpPending();
    }
    MSG turn{page.GetHandle(), WM_SYSKEYDOWN, VK_LEFT, 1 << 29, 0, {}};
    page.PreProcessMsg(turn);
    const std::filesystem::path file = setting.File("seed.mvg3d");
    page.PageFilePath = mvstring::FromUtf8(file.string());
    page.SavePageFile();
    return ReadFileBytes(file);
}

// A complex-numbers page: a number typed with a constant, one in polar
// form, their product and the first's image under i, each step by the
// page's commands, saved.
std::string MakeComplexPage(fuzzpagesetting& setting) {
    fuzzcomplexpage page(true);
    page.Create();
    mvmessagepump::PumpPending();
    page.SaveUndoState(false);
    mvcomplexnumbersaxis& scene = page.GetScene();
    const auto number = [&](const char16_t* x, const char16_t* y, bool polar) {
        TClientDC dc(page.GetHandle());
        mvcomplexnumberobject* made =
            scene.CreatePoint(dc, mvcursor::STATE_FREE | mvcursor::STATE_MARKER, nullptr, 0, 0, 0);
        if (polar) {
            made->SetPolarTexts(mvstring(x), mvstring(y));
        } else {
            made->SetCartesianTexts(mvstring(x), mvstring(y));
        }
        made->Recalculate();
        made->SetSelected(1);
        setting.Clock().Advance(PauseBetweenSteps);
        page.RefreshConstantController(true);
        page.SaveUndoState(true);
    };
    number(u"a", u"2", false);
    number(u"2", u"1", true);
    setting.Clock().Advance(PauseBetweenSteps);
    SendMessageW(page.GetHandle(), WM_COMMAND, 2609, 0); // multiply the two
    scene.DeselectAll();
    dynamic_cast<mvaxisobject*>(scene.points.GetInstance()->GetAt(0))->SetSelected(1);
    setting.Clock().Advance(PauseBetweenSteps);
    SendMessageW(page.GetHandle(), WM_COMMAND, 2603, 0); // multiply by i
    const std::filesystem::path file = setting.File("seed.mvgcn");
    page.PageFilePath = mvstring::FromUtf8(file.string());
    page.SavePageFile();
    return ReadFileBytes(file);
}

// A statistics page: raw data grouped, a histogram, a box-and-whisker
// diagram, the mean ± 3 standard deviations and a text box on the
// histogram, each by the page's commands, saved.
std::string MakeStatisticsPage(fuzzpagesetting& setting) {
    fuzzstatisticspage page(true);
    page.Create();
    mvmessagepump::PumpPending();
    page.SaveUndoState(false);
    BuildStatisticsPage(page, [&] { setting.Clock().Advance(PauseBetweenSteps); });
    const std::filesystem::path file = setting.File("seed.mvg1d");
    page.PageFilePath = mvstring::FromUtf8(file.string());
    page.SavePageFile();
    return ReadFileBytes(file);
}

} // namespace

std::vector<fuzzseed> PageSeeds() {
    fuzzpagesetting setting;
    const pagesteps zoom = [](fuzzgraphpage& page, fuzzpagesetting&) { ZoomInWithTheWheel(page); };
    const pagesteps standard = [](fuzzgraphpage& page, fuzzpagesetting&) { ChooseStandardLevel(page); };
    const pagesteps reflect = [](fuzzgraphpage& page, fuzzpagesetting&) { ReflectInYEqualsX(page); };
    const pagesteps differentiate = [](fuzzgraphpage& page, fuzzpagesetting&) { Differentiate(page); };
    const auto build = [](int typeId) {
        return pagesteps(
            [typeId](fuzzgraphpage& page, fuzzpagesetting&) { BuildFromEquations(page, typeId); });
    };
    return {
        {"empty", MakePage(setting, {})},
        {"parabola", MakePage(setting, {Typed(u"y=x^2")})},
        {"constants", MakePage(setting, {Typed(u"y=ax^2+k"), Typed(u"y=a sin(x)")})},
        {"zoomed", MakePage(setting, {Typed(u"y=x^3-x"), zoom})},
        {"standard-level", MakePage(setting, {standard, Typed(u"y=sin(x)")})},
        {"implicit", MakePage(setting, {Typed(u"x^2+y^2+x^2y^2=4"), Typed(u"tan(x)=y^3+y")})},
        {"polar", MakePage(setting, {Typed(u"r=1+2cos(\u03B8)"), Typed(u"\u03B8=1")})},
        {"parametric", MakePage(setting, {Typed(u"x=cos(t), y=sin(t)"), Typed(u"y=t^2, x=t")})},
        {"cartesian-kinds",
         MakePage(setting, {Typed(u"x=y^2"), Typed(u"y=x^2, 2x, 3"), Typed(u"y=sin(x)"), reflect})},
        {"inequalities", MakePage(setting, {Typed(u"y<x\u00B11"), Typed(u"x\u2265y^2"), Typed(u"x^2>y")})},
        {"points", MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildPointsPage(page); }})},
        {"constructions",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildConstructionsPage(page); }})},
        {"vectors",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildVectorsPage(page); }})},
        {"transformations",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildTransformationsPage(page); }})},
        {"shape-transformations", MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) {
                                               BuildShapeTransformationsPage(page);
                                           }})},
        {"curves-through-points", MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) {
                                               BuildCurvesThroughPointsPage(page);
                                           }})},
        {"points-on-objects",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildPointsOnObjectsPage(page); }})},
        {"gradients", MakePage(setting, {Typed(u"y=x^3-3x"), differentiate})},
        {"other-gradients",
         MakePage(setting, {Typed(u"r=1"), differentiate, Typed(u"x=y^2"), differentiate})},
        {"maclaurin-series", MakePage(setting, {Typed(u"y=e^x"), build(MaclaurinSeriesType)})},
        {"iteration", MakePage(setting, {Typed(u"y=x"), Typed(u"y=cos(x)"), build(IterationType)})},
        {"text-boxes",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { AddTextBoxes(page); }})},
        {"areas", MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { AddAreas(page); }})},
        {"3d-empty", Make3dPage(setting, {})},
        {"3d-saddle", Make3dPage(setting, {u"z=x^2-y^2"})},
        {"3d-surfaces", Make3dPage(setting, {u"x=y^2+z", u"y=sin(x)+z", u"z=2"})},
        {"conics", MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildConicsPage(page); }})},
        {"calculus",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildCalculusPage(page); }})},
        {"loci",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildLociPage(page, u"1"); }})},
        {"pictures",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildPicturesPage(page); }})},
        {"complex-numbers", MakeComplexPage(setting)},
        {"statistics", MakeStatisticsPage(setting)},
        {"bivariate",
         MakePage(setting, {[](fuzzgraphpage& page, fuzzpagesetting&) { BuildBivariatePage(page); }})},
    };
}

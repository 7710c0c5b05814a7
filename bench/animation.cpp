// A 2D page at 800×600 as animation and dragging use it: one step of the
// Constant Controller on a page of 20 y=f(x) curves that all use the
// animated constant (the letter steps, every curve is sampled again, the
// page is repainted into its memory bitmap), and the repaint alone of a
// page of 100 curves. Curves are drawn anti-aliased, the default plot mode.
// Each runs on two views: the grid's own (0..1 both ways, where most of
// each curve lies off the window) with the thinnest pen, and the view a new
// page opens on (-6..6 by -4..4) with the application's thick line, where
// every curve crosses the window. The counter frame_budget gives the time
// of one step or repaint as a share of a 60 Hz frame (16 ms); the counter
// kept_bytes_per_curve the memory that the kept samples of one curve take
// on the page's plot, about 750 pixels wide.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/mvbenchapplication.h"
#include "bench/mvbenchequations.h"
#include "bench/mvbenchpage.h"
#include "curves2d/mvyfxexpression.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantcontroller.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvcontrolledconstant.h"
#include "expressions/mvequation.h"
#include "scenes2d/mvgraphaxis.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
// The time of one frame at 60 Hz.
constexpr double FrameMilliseconds = 16.0;
// The application's thick line (millimetres), as a page's curves take it
// when all lines are thick.
constexpr double ThickLineMillimetres = 0.79078455;

// Where the curves lie and how thick they are drawn.
enum View : int64_t {
    VIEW_GRID_DEFAULT, // 0..1 both ways, the thinnest pen
    VIEW_OPENING,      // -6..6 by -4..4, the thick line
};

// A scene laid out on a memory bitmap of the page's size, painted as the
// page window paints: a white background, then the scene.
class mvanimationpage : public mvbenchbitmap {
public:
    explicit mvanimationpage(View view) : mvbenchbitmap(Width, Height), view_(view) {
        if (view == VIEW_OPENING) {
            scene.ranges[mvaxis::X_MIN] = -6;
            scene.ranges[mvaxis::X_MAX] = 6;
            scene.ranges[mvaxis::Y_MIN] = -4;
            scene.ranges[mvaxis::Y_MAX] = 4;
        }
        scene.Layout(dc(), ClientRect(Width, Height));
    }

    // An equation typed on the page, drawn whole at the next paint.
    bool Add(const std::u16string& text) {
        mvbenchequationanswer::Type(text);
        if (scene.equations.AddEquation(nullptr, nullptr) != 1) {
            return false;
        }
        mvdoublelistinstance* equations = scene.equations.GetInstance();
        auto* equation = dynamic_cast<mvequation*>(equations->GetAt(equations->GetCount() - 1));
        if (view_ == VIEW_OPENING) {
            mvaxisobjectdrawoptions thick = equation->GetDrawOptions();
            thick.lineThickness = ThickLineMillimetres;
            equation->SetDrawOptions(thick, mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
        }
        equation->SetPlotState(PLOT_ALL_NOW);
        return true;
    }

    void Paint() {
        Clear();
        scene.Paint(dc(), 0, 1);
    }

    // Bytes of the samples that the curves keep, per curve.
    double KeptBytesPerCurve() {
        double bytes = 0;
        int curves = 0;
        for (int32_t i = 0; i < scene.equations.GetInstance()->GetCount(); ++i) {
            const auto* equation = dynamic_cast<mvequation*>(scene.equations.GetInstance()->GetAt(i));
            const mvdoublelistinstance* branches = equation->GetBranches().GetInstance();
            for (int32_t b = 0; b < branches->GetCount(); ++b) {
                if (const auto* curve = dynamic_cast<const mvyfxexpression*>(branches->GetAt(b))) {
                    bytes += static_cast<double>(curve->samples.GetByteCount());
                    ++curves;
                }
            }
        }
        return curves > 0 ? bytes / curves : 0;
    }

    mvbenchapplication application;
    mvgraphaxis scene;

private:
    View view_;
    mvbenchequationanswer answer_;
};

// Curves of the kinds a lesson draws: waves, parabolas, cubics, a
// hyperbola, a root, a bell and a modulus, each moved by its own number and
// by the shift (the animated constant, or a number on a still page).
std::u16string CurveText(int index, const std::u16string& shift) {
    static const char16_t* const forms[] = {u"y=sin(x+S)+N",       u"y=(1+S)x^2/8-x+N", u"y=x^3/20-Sx+N",
                                            u"y=2/(x-S)+N",        u"y=√(x+S)-N",       u"y=cos(x/2+S)+N",
                                            u"y=exp(0-(x-S)^2)+N", u"y=abs(x-S)/2-N"};
    const std::u16string number = u"0." + std::u16string(1, static_cast<char16_t>(u'1' + index % 9));
    std::u16string text = forms[index % std::size(forms)];
    text.replace(text.find(u'S'), 1, shift.empty() ? number : shift);
    text.replace(text.find(u'N'), 1, number);
    return text;
}

void Report(benchmark::State& state, mvanimationpage& page, int curves) {
    state.counters["curves"] = curves;
    state.counters["kept_bytes_per_curve"] = page.KeptBytesPerCurve();
    // Seconds per iteration over the frame's seconds.
    state.counters["frame_budget"] =
        benchmark::Counter(FrameMilliseconds / 1000.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One step of the Constant Controller: the letter a moves on, every curve
// that uses it is sampled again and the page is painted.
void BM_AnimationStep(benchmark::State& state) {
    constexpr int Curves = 20;
    mvanimationpage page(static_cast<View>(state.range(0)));
    for (int i = 0; i < Curves; ++i) {
        if (!page.Add(CurveText(i, u"a"))) {
            state.SkipWithError("an equation was refused");
            return;
        }
    }
    mvconstantlist constants;
    page.scene.CollectConstants(constants);
    mvconstantcontroller controller;
    controller.Rebuild(constants);
    mvcontrolledconstant* letter = controller.FindByName(mvstring(u"a"));
    if (letter == nullptr) {
        state.SkipWithError("no constant a on the page");
        return;
    }
    letter->SetAnimationMode(mvconstant::ANIMATION_REPEAT);
    letter->SetFamilyRange(-3, 3, 0.01);
    const mvstring name(u"a");
    page.scene.PrepareEquations();
    page.Paint();
    for (auto _ : state) {
        letter->Step(mvconstant::STEP_FORWARD, 0.01);
        page.scene.OnConstantChanged(&page.dc(), name, 1);
        page.Paint();
    }
    Report(state, page, Curves);
}
BENCHMARK(BM_AnimationStep)
    ->ArgName("view")
    ->Arg(VIEW_GRID_DEFAULT)
    ->Arg(VIEW_OPENING)
    ->Unit(benchmark::kMillisecond);

// The repaint of a page whose curves are sampled already.
void BM_RepaintPage(benchmark::State& state) {
    const int curves = static_cast<int>(state.range(0));
    mvanimationpage page(static_cast<View>(state.range(1)));
    for (int i = 0; i < curves; ++i) {
        if (!page.Add(CurveText(i, u""))) {
            state.SkipWithError("an equation was refused");
            return;
        }
    }
    page.scene.PrepareEquations();
    for (auto _ : state) {
        page.Paint();
    }
    Report(state, page, curves);
}
BENCHMARK(BM_RepaintPage)
    ->ArgNames({"curves", "view"})
    ->ArgsProduct({{20, 100}, {VIEW_GRID_DEFAULT, VIEW_OPENING}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

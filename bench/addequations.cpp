// Typing equations into a 2D page one after another, as a user does: the
// page's Enter Equation command with its dialog answered, so that each add
// takes the page's whole road (key, layout, repaint, undo snapshot). A user
// takes longer than the undo list's interval between two equations, so the
// clock moves on by that much before each. One run adds 1,000 equations and
// times the first 100 and all of them: ratio_to_first_100 is the time of
// the 1,000 over the time of the 100 (10 when every add costs the same),
// cpu_ratio_to_first_100 the same in the thread's CPU time (steadier on a
// loaded machine).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "bench/mvbenchcputime.h"
#include "bench/mvbenchequations.h"
#include "core/mvundolist.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/winmessages.h"

namespace {

constexpr int FirstCount = 100;
constexpr int AllCount = 1000;
constexpr int Width = 800;
constexpr int Height = 600;
constexpr LCID English = 0x0409;

// A page as a visible top-level window of its own.
class mvbenchgraphpage : public TMVantaMDIGraphChild {
public:
    mvbenchgraphpage() : TMVantaMDIGraphChild(nullptr) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = Width;
        Attr.H = Height;
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

// Lines, parabolas and waves, each moved by its own number.
std::u16string EquationText(int index) {
    static const char16_t* const forms[] = {u"y=x/N", u"y=x^2/N-1", u"y=sin(x)+1/N", u"y=cos(x/N)"};
    std::u16string text = forms[index % std::size(forms)];
    text.replace(text.find(u'N'), 1,
                 std::u16string(u"1.") + std::u16string(1, u'0' + index % 10) +
                     std::u16string(1, u'0' + index / 10 % 10));
    return text;
}

void BM_TypeEquations(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    const mvscopedlocale english(English);
    mvscopedmanualclock clock(1000);
    TMVantaApp application;
    const mvbenchequationanswer answer;
    double firstSeconds = 0;
    double allSeconds = 0;
    double firstCpu = 0;
    double allCpu = 0;
    for (auto _ : state) {
        mvbenchgraphpage page;
        page.Create();
        mvmessagepump::PumpPending();
        const auto start = stopwatch::now();
        const double cpuStart = ThreadCpuSeconds();
        for (int i = 0; i < AllCount; ++i) {
            clock.Advance(mvundolist::PageInterval + 1);
            mvbenchequationanswer::Type(EquationText(i));
            SendMessageW(page.GetHandle(), WM_COMMAND, CmEnterEquationId, 0);
            mvmessagepump::PumpPending();
            if (i + 1 == FirstCount) {
                firstSeconds += std::chrono::duration<double>(stopwatch::now() - start).count();
                firstCpu += ThreadCpuSeconds() - cpuStart;
            }
        }
        allSeconds += std::chrono::duration<double>(stopwatch::now() - start).count();
        allCpu += ThreadCpuSeconds() - cpuStart;
        if (page.GetScene().GetEquationCount() != AllCount) {
            state.SkipWithError("an equation was refused");
            break;
        }
        page.Destroy();
    }
    state.counters["first_100_s"] = firstSeconds / static_cast<double>(state.iterations());
    state.counters["all_1000_s"] = allSeconds / static_cast<double>(state.iterations());
    state.counters["ratio_to_first_100"] = firstSeconds > 0 ? allSeconds / firstSeconds : 0;
    state.counters["cpu_ratio_to_first_100"] = firstCpu > 0 ? allCpu / firstCpu : 0;
}
BENCHMARK(BM_TypeEquations)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();

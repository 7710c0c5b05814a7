// A page window of the 2D graph or statistics kind for the tests of the page
// base: its scene and constant controller are small stand-ins registered for
// streaming, holding point values; one command changes the page as the page
// kinds' commands do, and undo, redo and going to a construction step are
// commands and messages as on a page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvpagefile.h"
#include "core/mvobject.h"
#include "core/mvpoint.h"

// A scene: the points it holds.
class mvtestscene : public mvobject {
public:
    mvtestscene() = default;
    explicit mvtestscene(StreamableInit) : mvobject(streamableInit) {}

    std::vector<mvpoint> points;

    DECLARE_STREAMER(mvtestscene, 1);
};

class TTestPage : public TMVantaMDIBaseChild {
public:
    // A command that adds a point to the scene and records the change.
    static constexpr UINT CmAddPoint = 2101;
    static constexpr UINT ConstructionStepMessage = 0x505;

    explicit TTestPage(int kind = mvpagefile::GraphPage, TWindow* parent = nullptr);

    int GetPageKind() override { return kind_; }
    TBodyParts GetBodyParts() override;
    void BodyRead(uint32_t version) override { bodiesRead.push_back(version); }

    // The change a command makes: one more point, then the undo state.
    void AddPoint(double x, double y);
    // The page as its writer stores it (frame and body, without the undo list).
    std::string Image();

    mvtestscene Scene;
    mvtestscene Controller; // stands in for the constant controller
    uint32_t AngleUnit = 1;
    mvstring InstructionsPath;
    std::vector<uint32_t> bodiesRead;

protected:
    void CmAdd();
    void CmUndoCommand() { Undo(); }
    void CmRedoCommand() { Redo(); }
    LRESULT EvGoToConstructionStep(WPARAM step, LPARAM) {
        GoToSnapshot(static_cast<int>(step));
        return 0;
    }

private:
    int kind_;

    DECLARE_RESPONSE_TABLE(TTestPage);
};

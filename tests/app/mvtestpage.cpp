/*
 * Gives the page base a small page to work on, whose content is a list of points. Adding a point
 * changes the scene and then saves an undo state, and the scene's streamer carries the points
 * through writing and reading.
 */
#include "mvtestpage.h"

#include <memory>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Record, version 1: word32 count, then each point as an embedded mvpoint.
void mvtestscene::Streamer::Write(opstream& os) const {
    const std::vector<mvpoint>& points = GetObject()->points;
    os.writeWord32(static_cast<uint32_t>(points.size()));
    for (const mvpoint& point : points) {
        WriteEmbeddedObject(os, point);
    }
}

int mvtestscene::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    const uint32_t count = is.readWord32();
    // The count comes from the stream, so it is checked before it sizes the vector.
    if (!is.checkCount(count, 1)) {
        return is.result();
    }
    std::vector<mvpoint> points(count);
    for (mvpoint& point : points) {
        ReadEmbeddedObject(is, point);
    }
    // The points are moved in only if the stream stayed good, so a failed read leaves the scene's
    // old points.
    if (is.good()) {
        GetObject()->points = std::move(points);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvtestscene);

// clang-format off
DEFINE_RESPONSE_TABLE1(TTestPage, TMVantaMDIBaseChild)
    EV_COMMAND(CmAddPoint, CmAdd),
    EV_COMMAND(CmUndoId, CmUndoCommand),
    EV_COMMAND(CmRedoId, CmRedoCommand),
    EV_MESSAGE(ConstructionStepMessage, EvGoToConstructionStep),
END_RESPONSE_TABLE;
// clang-format on

TTestPage::TTestPage(int kind, TWindow* parent) : TMVantaMDIBaseChild(parent), kind_(kind) {
    Attr.X = 10;
    Attr.Y = 10;
    Attr.W = 400;
    Attr.H = 300;
    if (parent == nullptr) {
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }
}

TMVantaMDIBaseChild::TBodyParts TTestPage::GetBodyParts() {
    const bool graph = kind_ == mvpagefile::GraphPage;
    // Pages of another kind pass null for the angle unit and the controller.
    return {&Scene, graph ? &AngleUnit : nullptr, &InstructionsPath, graph ? &Controller : nullptr};
}

void TTestPage::AddPoint(double x, double y) {
    Scene.points.emplace_back(x, y, 0.0);
    SaveUndoState(true);
}

std::string TTestPage::Image() {
    std::unique_ptr<mvundooutstream> snapshot(mvundolist::NewSnapshot(mvstring()));
    WritePage(*snapshot);
    std::string content;
    mvundolist::GetSnapshotContent(*snapshot, content);
    return content;
}

void TTestPage::CmAdd() {
    // The count before the addition becomes x: from an empty scene, the points are (0, 1), then
    // (1, 1).
    AddPoint(static_cast<double>(Scene.points.size()), 1.0);
}

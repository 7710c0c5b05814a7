// The mouse of the zoom and pan tools. The zoom-box tools hand every
// message to the zoom band first, which draws the rubber band with the
// NOT-XOR pen and holds the capture while the button is down.

#include "app/TMVantaApp.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "resources/mvresources.h"
#include "scenes2d/mvaxis.h"

namespace {

constexpr int PanningCursor = 24002;
// Direct plotting: feedback is drawn at once and the page is not repainted.
constexpr int DirectPlotting = 1;

// The cursor of each tool while the mouse moves; 0 leaves the cursor.
struct mvtoolcursor {
    int tool;
    int cursor;
};
constexpr mvtoolcursor ToolCursors[] = {
    {5, 24003},  {6, 24004},  {7, 24005},  {8, 24006},  {9, 24007},  {10, 24008}, {13, 24011},
    {14, 24012}, {15, 24001}, {16, 24014}, {17, 24015}, {18, 24013}, {19, 24018},
};

void ShowToolCursor(int id) {
    if (HCURSOR cursor = LoadCursor(GetLibraryInstance(), MAKEINTRESOURCEW(id))) {
        SetCursor(cursor);
    }
}

void ShowArrowCursor() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

bool IsBoxTool(int tool) {
    return tool == mvaxis::TOOL_ZOOM_IN_BOX || tool == mvaxis::TOOL_ZOOM_OUT_BOX;
}

} // namespace

int mvaxis::MouseEvent(TWindow& page, TDC& dc, UINT message, UINT keys, TPoint point) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return 0;
    }
    const int tool = application->MouseMode;
    if (IsBoxTool(tool)) {
        zoomBand.Track(&page, dc, message, keys, point);
    }
    switch (message) {
    case WM_MOUSEMOVE:
        if (panning != 0) {
            ShowToolCursor(PanningCursor);
            Pan(point);
            panAnchor = point;
            return MouseMove(page, dc, application->Preferences.PlottingMode);
        }
        for (const mvtoolcursor& entry : ToolCursors) {
            if (entry.tool == tool) {
                ShowToolCursor(entry.cursor);
            }
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (tool == TOOL_DRAG && grid.GetPlotRect().Normalized().Contains(point)) {
            SetCapture(page.GetHandle());
            ShowToolCursor(PanningCursor);
            KeepPreviousRanges();
            panAnchor = point;
            panning = 1;
        }
        return 0;
    case WM_LBUTTONUP:
        return LeftButtonUp(page, dc, tool, point);
    case WM_RBUTTONUP:
        EndTool();
        return 0;
    default:
        return 0;
    }
}

// A drag step: the grid follows the new ranges; in direct plotting the page
// is redrawn here and now, else the page recomputes and repaints.
int mvaxis::MouseMove(TWindow&, TDC& dc, int plottingMode) {
    grid.Layout(dc, clientRect);
    if (plottingMode != DirectPlotting) {
        return RESULT_RECOMPUTE;
    }
    dc.FillRect(clientRect, TBrush(TColor::White));
    grid.Paint(dc);
    return 0;
}

int mvaxis::LeftButtonUp(TWindow&, TDC& dc, int tool, TPoint point) {
    bool viewChanged = false;
    const bool bandDrawn = !zoomBand.GetBand().IsNull();
    if (tool == TOOL_ZOOM_IN_BOX && bandDrawn) {
        ZoomToRectangle();
        viewChanged = true;
    } else if (tool == TOOL_ZOOM_OUT_BOX && bandDrawn) {
        ZoomOutToRectangle();
        viewChanged = true;
    }
    if (panning != 0) {
        ReleaseCapture();
        panning = 0;
        viewChanged = true;
    }
    if (grid.GetPlotRect().Normalized().Contains(point)) {
        switch (tool) {
        case TOOL_ZOOM_IN:
            ZoomIn(point, ZOOM_BOTH);
            break;
        case TOOL_ZOOM_OUT:
            ZoomOut(point, ZOOM_BOTH);
            break;
        case TOOL_ZOOM_IN_X:
            ZoomIn(point, ZOOM_X);
            break;
        case TOOL_ZOOM_OUT_X:
            ZoomOut(point, ZOOM_X);
            break;
        case TOOL_ZOOM_IN_Y:
            ZoomIn(point, ZOOM_Y);
            break;
        case TOOL_ZOOM_OUT_Y:
            ZoomOut(point, ZOOM_Y);
            break;
        case TOOL_MOVE_CENTRE:
            CentreOn(point);
            break;
        case TOOL_MOVE_ORIGIN:
            MoveOriginTo(point);
            break;
        default:
            break;
        }
        viewChanged = viewChanged || (tool >= TOOL_ZOOM_IN && tool <= TOOL_ZOOM_OUT_Y) ||
                      tool == TOOL_MOVE_CENTRE || tool == TOOL_MOVE_ORIGIN;
    } else if (tool < TOOL_ZOOM_IN_BOX || tool > TOOL_DRAG) {
        EndTool();
    }
    if (!viewChanged) {
        return 0;
    }
    grid.Layout(dc, clientRect);
    gridSnap.SetAxis(&grid);
    return RESULT_STATUS | RESULT_RECOMPUTE;
}

// Back to the selection tool with the arrow cursor.
void mvaxis::EndTool() {
    ShowArrowCursor();
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->MouseMode = TOOL_SELECT;
    }
}

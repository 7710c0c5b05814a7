/*
 * Gives the solver and iteration objects one shared way to find the result nearest to a point,
 * mark results on the page, hit-test the marks, draw a step's segments and exchange two parents.
 * The functions keep no state of their own: results come in as an array with a count, and the grid
 * turns world positions into logical units before they are drawn or compared. Whatever the drawing
 * functions select into the context is taken out again before they return.
 */
#include "expressions/mvsolverhelpers.h"

#include <cmath>

#include "core/mvaxisobject.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRect.h"
#include "platform/win/commctrl.h"
#include "platform/win/resource.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"
#include "ui/mvselectattachmentdialog.h"

namespace {

// A coordinate that is not a number fails these comparisons, so such a result gets no marker.
bool InsideRanges(const mvgrid& grid, const mvpoint& point) {
    return grid.xMin <= point.x && point.x <= grid.xMax && grid.yMin <= point.y && point.y <= grid.yMax;
}

// The short details text up to its first tab: a name and a description.
mvstring ChoiceText(mvaxisobject& object) {
    const mvstring details = object.GetDetailsText(0);
    const int tab = details.Find(mvstring(u"\t"), 0);
    return tab < 0 ? details : details.Mid(0, tab - 1);
}

// Every dependant's link to one of the two objects goes to the other.
void ExchangeInDependants(mvaxisobject& object, mvaxisobject* first, mvaxisobject* second) {
    mvdoublelist dependants;
    // The list just borrows the dependants; if it owned them, they would be deleted with it at the
    // end of this function.
    dependants.GetInstance()->SetOwnsObjects(false);
    object.CollectDependents(dependants);
    for (const mvdoublelistnode* node = dependants.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* dependant = dynamic_cast<mvaxisobject*>(node->object);
        for (int i = 0; dependant != nullptr && i < dependant->GetParentCount(); ++i) {
            mvaxisobject* parent = dependant->GetParent(i);
            // Both directions are handled in one pass, so each slot changes at most once.
            // Replacing first by second and then second by first would leave a dependant that
            // names both with the same parent twice.
            if (parent == first || parent == second) {
                dependant->RemoveParent(parent, i);
                dependant->SetParent(parent == first ? second : first, i);
            }
        }
    }
}

} // namespace

mvstring LoadSolverText(int id) {
    mvstring text;
    text.LoadString(id, GetLanguageModule());
    return text;
}

const mvpoint* NearestResult(const mvpoint* results, size_t count, double x, double y) {
    const mvpoint* nearest = nullptr;
    double nearestDistance = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double distance = std::hypot(results[i].x - x, results[i].y - y);
        // The strict comparison keeps the earlier of two equal distances: for results at (0, 0)
        // and (2, 0) and the point (1, 0), the first stays. The pointer returned leads into the
        // caller's array and is good for as long as that array is.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &results[i];
            nearestDistance = distance;
        }
    }
    return nearest;
}

void DrawResultMarkers(TDC& dc, const mvaxisobject& object, const mvgrid& grid, const mvpoint* results,
                       size_t count) {
    const mvaxisobjectdrawoptions options = object.GetDrawOptions();
    const bool selected = object.IsSelected() != 0;
    const TPen pen(selected ? options.selectedColour : options.lineColour,
                   static_cast<int>(options.lineThickness * 100.0));
    const TBrush brush(selected ? options.fifthColour : options.fillColour1);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    // With R2_NOTXORPEN, drawing the same marker a second time restores the pixels beneath, so a
    // caller erases markers by repeating the call with the same state.
    const bool exclusive = options.drawingMode == DrawingModeXor;
    const int previousMode = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    const int u = grid.GetXPixel();
    const int v = grid.GetYPixel();
    for (size_t i = 0; i < count; ++i) {
        if (!InsideRanges(grid, results[i])) {
            continue;
        }
        // Through device units and back, so that the square covers whole pixels.
        TPoint at(grid.WorldToPixelX(results[i].x), grid.WorldToPixelY(results[i].y));
        dc.LPtoDP(&at);
        dc.DPtoLP(&at);
        // GDI leaves out the right and bottom edges of a rectangle, hence 2 pixels on one side and
        // 3 on the other: with u = 10 the square runs from x - 20 to x + 30, which is 5 pixels
        // centred on the point.
        dc.Rectangle(at.x - 2 * u, at.y + 2 * v, at.x + 3 * u, at.y - 3 * v);
    }
    if (exclusive) {
        dc.SetROP2(previousMode);
    }
    // The tools must leave the context before pen and brush are destroyed at the end of the
    // function, since GDI objects must not be deleted while selected.
    dc.RestorePen();
    dc.RestoreBrush();
}

int HitTestResultMarkers(const mvgrid& grid, const mvpoint* results, size_t count, const TPoint& point) {
    const int reachX = MarkerHitPixels * grid.GetXPixel();
    const int reachY = MarkerHitPixels * grid.GetYPixel();
    for (size_t i = 0; i < count; ++i) {
        const int x = grid.WorldToPixelX(results[i].x);
        const int y = grid.WorldToPixelY(results[i].y);
        // A pixel step can be negative where an axis runs against the logical units; Normalized
        // then puts the corners in order, as the comparisons below need.
        const TRect box = TRect(x - reachX, y - reachY, x + reachX, y + reachY).Normalized();
        if (box.left <= point.x && point.x <= box.right && box.top <= point.y && point.y <= box.bottom) {
            return 1;
        }
    }
    return 0;
}

int EditParentOrder(mvaxisobject& object, TWindow* window) {
    mvaxisobject* first = object.GetParent(0);
    mvaxisobject* second = object.GetParent(1);
    if (first == nullptr || second == nullptr) {
        return IDCANCEL;
    }
    mvselectattachmentdialog::mvtransfer transfer;
    mvselectattachmentdialog dialog(window, &transfer);
    dialog.firstChoiceText = ChoiceText(*first);
    dialog.secondChoiceText = ChoiceText(*second);
    const int result = dialog.Execute();
    if (result == IDOK && transfer.second == BST_CHECKED) {
        // Both pointers were read before the first SetParent, so overwriting parent 0 does not
        // lose the old one. Any other outcome of the dialog leaves the links as they were.
        object.SetParent(second, 0);
        object.SetParent(first, 1);
        ExchangeInDependants(object, first, second);
    }
    return result;
}

void DrawIterationSegments(TDC& dc, const mvaxisobjectdrawoptions& options, COLORREF colour,
                           const TPoint* points, int segmentCount) {
    const int width = static_cast<int>(options.lineThickness * 100.0);
    // GDI+ ignores the context's raster operation, so exclusive-or drawing has to take the plain
    // GDI path below.
    if (options.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Color penColour;
        penColour.SetFromCOLORREF(colour);
        Gdiplus::Pen pen(penColour, static_cast<Gdiplus::REAL>(width));
        SetGdiplusPenLineStyle(pen, options.dashStyle);
        for (int i = 0; i < segmentCount; ++i) {
            // Segment i uses points 2i and 2i + 1, so the array must hold 2 * segmentCount points,
            // and neighbouring segments need not touch.
            graphics.DrawLine(&pen, points[2 * i].x, points[2 * i].y, points[2 * i + 1].x,
                              points[2 * i + 1].y);
        }
        return;
    }
    const TPen pen(TColor(colour), width);
    dc.SelectObject(pen);
    const bool exclusive = options.drawingMode == DrawingModeXor;
    const int previousMode = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    for (int i = 0; i < segmentCount; ++i) {
        dc.MoveTo(points[2 * i]);
        dc.LineTo(points[2 * i + 1]);
    }
    if (exclusive) {
        dc.SetROP2(previousMode);
    }
    dc.RestorePen();
}

double PixelDistanceFromLine(const TPoint& p, const TPoint& a, const TPoint& b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    // The cross product divided by the length of ab. For a = (0, 0), b = (4, 0) and p = (2, 3) it
    // is |0 * 2 - 4 * 3| / 4 = 3. The line has no ends here: p = (100, 3) also gives 3, so a
    // caller that means the segment must check its extent as well.
    return std::fabs(dy * (p.x - a.x) - dx * (p.y - a.y)) / std::hypot(dx, dy);
}

/*
 * Draws random samples from a raw data set, keeps their means and shows them as dots stacked over
 * the x axis. TakeSamples picks the values through DrawValue and appends one mean per sample;
 * after a single sample it also keeps the values, which DrawArrows marks on the axis. DotCentres
 * turns the means into positions for both Draw and HitTest. The object owns the dialog that Edit
 * opens, but not the raw data set, which is its parent 0.
 */
#include "statistics/diagrams/mvsamplemeansobject.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>

#include "core/mvstreams.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/random.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "statistics/data/mvdotplotdialog.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/diagrams/mvsamplemeansdialog.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"

namespace {

// A dot reaches 2 pixels before its centre and 3 after.
constexpr int DotBefore = 2;
// The reach is uneven because GDI's Rectangle leaves out the right and bottom edges: 2 before and
// 3 after cover five pixels with the centre in the middle.
constexpr int DotAfter = 3;
// Indices of more entries than the generator's range are scaled, not
// taken as remainders.
constexpr int GeneratorRange = MV_RAND_MAX + 1;
// The arrows start at this share of the page's height above the axis.
constexpr double ArrowHeightShare = 1.0 / 15.0;
constexpr int ArrowMinPixels = 9;
constexpr double ArrowPerPenWidth = 400.0;
constexpr int ArrowAtEnd = 10;

// Cuts the text to size - 1 characters to leave room for the terminator, so size must be at least
// 1.
void CopyText(const mvstring& text, WCHAR* target, size_t size) {
    const std::u16string_view view = text.View().substr(0, size - 1);
    std::copy(view.begin(), view.end(), target);
    target[view.size()] = u'\0';
}

} // namespace

// Construction

mvsamplemeansobject::mvsamplemeansobject(StreamableInit)
    : mvaxisobject(streamableInit), dotGrid_(streamableInit) {}

// The dialog is detached first. Closing its window can still set off handlers, such as the one for
// a field losing the focus, and these must no longer reach an object that is being destroyed.
mvsamplemeansobject::~mvsamplemeansobject() {
    if (dialog_ != nullptr) {
        dialog_->DetachObject();
        if (dialog_->GetHandle() != nullptr) {
            dialog_->Destroy();
        }
        delete dialog_;
    }
}

// Overridden operations

mvstring mvsamplemeansobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

int mvsamplemeansobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    // The dialog is made once and then reused. If its window has been closed, the next call
    // creates the window again; if it is open, nothing happens. As the dialog is modeless, IDOK
    // comes back at once and says nothing about what the user does in it.
    if (dialog_ == nullptr) {
        dialog_ = new mvsamplemeansdialog(this, parent);
    }
    if (dialog_->GetHandle() == nullptr && dialog_->Create()) {
        dialog_->ShowWindow(SW_SHOW);
    }
    return IDOK;
}

void mvsamplemeansobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    // The dot grid needs the same axes, as DotCentres snaps the means with it.
    dotGrid_.SetAxis(grid);
    // Seeds the generator from the clock, in whole seconds, so that samples differ from one run to
    // another.
    mvsrand(static_cast<unsigned int>(std::time(nullptr)));
}

void mvsamplemeansobject::Draw(TDC* dc, int, int) {
    // The raw data set is needed even for means already taken, because the columns are counted
    // from its minimum.
    if (raw_ == nullptr || grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    const std::vector<TPoint> centres = DotCentres(dc);
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const TPen pen(colour, static_cast<int>(drawOptions_.lineThickness * 100.0));
    const TBrush black(TColor::Black);
    const TBrush white(TColor::White);
    dc->SelectObject(pen);
    const int ux = grid_->GetXPixel();
    const int uy = grid_->GetYPixel();
    for (size_t i = 0; i < centres.size(); ++i) {
        const TPoint& c = centres[i];
        // Such a dot lies outside the visible ranges. It keeps its place in the list so that the
        // index still matches means_, which the test for the latest mean depends on.
        if (c.x == INT32_MIN) {
            continue;
        }
        // The latest mean stands out in black among white dots.
        dc->SelectObject(static_cast<int32_t>(i) == latestMean_ ? black : white);
        dc->Rectangle(c.x - DotBefore * ux, c.y + DotBefore * uy, c.x + DotAfter * ux, c.y - DotAfter * uy);
        dc->RestoreBrush();
    }
    dc->RestorePen();
    dc->SelectClipRgn(saved);
    // The arrows are drawn without the clip to the plot area, just as TakeSamples draws them when
    // erasing. In the exclusive-or mode both passes must touch the same pixels, or remnants would
    // stay.
    DrawArrows(*dc);
}

int mvsamplemeansobject::HitTest(TPoint* point) {
    if (raw_ == nullptr || grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const int ux = grid_->GetXPixel();
    const int uy = grid_->GetYPixel();
    // Without a device context the centres are not rounded to device pixels, so they can differ
    // slightly from the drawn ones.
    for (const TPoint& c : DotCentres(nullptr)) {
        if (c.x == INT32_MIN) {
            continue;
        }
        // Logical y runs upwards, so top and bottom are sorted before they are compared.
        const TRect dot =
            TRect(c.x - DotBefore * ux, c.y + DotBefore * uy, c.x + DotAfter * ux, c.y - DotAfter * uy)
                .Normalized();
        if (point->x >= dot.left && point->x <= dot.right && point->y >= dot.top && point->y <= dot.bottom) {
            return 1;
        }
    }
    return 0;
}

void mvsamplemeansobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        raw_ = dynamic_cast<mvrawdatasetobject*>(parent);
    }
}

void mvsamplemeansobject::RemoveParent(mvaxisobject* parent, int) {
    // Only the pointer is dropped, as the data set is not owned. The means stay but are neither
    // drawn nor hit until a data set is set again.
    if (parent != nullptr && parent == raw_) {
        raw_ = nullptr;
    }
}

mvaxisobject* mvsamplemeansobject::GetParent(int index) const {
    return index == 0 ? raw_ : nullptr;
}

mvstring mvsamplemeansobject::GetDetailsText(int flags) {
    if (raw_ == nullptr) {
        return {};
    }
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u" ");
    }
    // With n = 30 this adds "(n=30) - " and the data set's name. Right-to-left text has the Arabic
    // letter noon in place of n.
    text += mvstring((flags & DETAILS_RIGHT_TO_LEFT) != 0 ? u"(\u0646=" : u"(n=") +
            mvstring(int{sampleSize}) + mvstring(u") - ") + raw_->GetName() + mvstring(u"\t");
    return text + mvaxisobject::GetDetailsText(flags);
}

// New operations

int mvsamplemeansobject::TakeSamples(TDC* dc, bool single) {
    // An empty data set would make DrawValue divide by zero, and a size below 1 gives no mean.
    if (raw_ == nullptr || raw_->GetCount() == 0 || sampleSize < 1) {
        return 0;
    }
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor && dc != nullptr && grid_ != nullptr;
    // Drawing the arrows again erases them. This needs the values of the previous sample, so it
    // comes before they are cleared.
    if (exclusive) {
        DrawArrows(*dc);
    }
    // Cleared for many samples as well, so arrows are shown after a single sample and not after a
    // series.
    lastSample_.clear();
    const int32_t samples = single ? 1 : std::max(sampleCount, 0);
    means_.reserve(means_.size() + static_cast<size_t>(samples));
    for (int32_t s = 0; s < samples; ++s) {
        double sum = 0.0;
        for (int32_t k = 0; k < sampleSize; ++k) {
            const double value = DrawValue();
            sum += value;
            if (single) {
                lastSample_.push_back(value);
            }
        }
        // A sample of 2, 3, 5 and 6 gives 16 / 4 = 4. New means are added to those from earlier
        // calls, so the distribution grows until ClearSamples.
        means_.push_back(sum / sampleSize);
    }
    // The index of the last mean: 99 after the first 100 samples. If there are no means it is -1,
    // which matches no dot.
    latestMean_ = static_cast<int32_t>(means_.size()) - 1;
    // The dots are painted in the ordinary mode and may be painted over themselves; just the
    // arrows are exclusive-or, and the old ones are already gone. In the other modes the caller
    // has to repaint.
    if (exclusive) {
        Draw(dc, 0, 0);
    }
    return 1;
}

void mvsamplemeansobject::ClearSamples() {
    means_.clear();
    latestMean_ = 0;
}

mvstring mvsamplemeansobject::GetMeansText() const {
    mvstring text;
    if (grid_ == nullptr) {
        return text;
    }
    // One mean per line, with the grid's precision. The line breaks are the pair of characters
    // Windows edit controls expect, with none after the last mean.
    for (size_t i = 0; i < means_.size(); ++i) {
        if (i > 0) {
            text += mvstring(u"\r\n");
        }
        text += mvstring(means_[i], grid_->precision);
    }
    return text;
}

double mvsamplemeansobject::GetMeanOfMeans() const {
    if (means_.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (double m : means_) {
        sum += m;
    }
    return sum / static_cast<double>(means_.size());
}

double mvsamplemeansobject::GetStandardDeviationOfMeans() const {
    if (means_.empty()) {
        return 0.0;
    }
    double squares = 0.0;
    // The deviation is the root of the mean square less the squared mean, divided by the count and
    // not by the count less one. The means 2, 4 and 6 give 56 / 3 - 16 = 2.67 and a deviation of
    // about 1.63.
    for (double m : means_) {
        squares += m * m;
    }
    const double mean = GetMeanOfMeans();
    const double variance = squares / static_cast<double>(means_.size()) - mean * mean;
    // With equal means rounding can push the difference slightly below zero, where the root would
    // not be a number.
    return variance > 0 ? std::sqrt(variance) : 0.0;
}

int mvsamplemeansobject::EditDotPlot(TWindow* parent) {
    mvdotplotdialog::mvtransfer transfer;
    transfer.plotUp = (options & PLOT_DOWN) == 0 ? 1 : 0;
    transfer.plotDown = (options & PLOT_DOWN) != 0 ? 1 : 0;
    CopyText(mvstring(dotGrid_.xSpacing), transfer.xSpacing, mvdotplotdialog::TextLimit);
    CopyText(mvstring(dotGrid_.ySpacing), transfer.ySpacing, mvdotplotdialog::TextLimit);
    mvdotplotdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    // Replaces the whole option word instead of changing a single bit in it.
    options = transfer.plotUp != 0 ? 0 : PLOT_DOWN;
    for (auto [text, spacing] : {std::pair{transfer.xSpacing, &dotGrid_.xSpacing},
                                 std::pair{transfer.ySpacing, &dotGrid_.ySpacing}}) {
        const double typed = mvaxisobjectdrawoptionsdialog::NumberOfText(text);
        // A spacing of zero or less, or one that is not finite, is ignored and the old one stays;
        // DotCentres divides by the x spacing.
        if (typed > 0 && std::isfinite(typed)) {
            *spacing = typed;
        }
    }
    return result;
}

// Helpers

// The means counted into columns of the dot grid's x spacing from the raw
// data set's minimum; the columns are as many as the means need, so that
// every dot is counted. A centre outside the visible ranges is INT32_MIN in x.
std::vector<TPoint> mvsamplemeansobject::DotCentres(TDC* dc) const {
    std::vector<TPoint> centres;
    const double width = dotGrid_.xSpacing;
    // Written as a negation so that a width that is not a number is turned away as well.
    if (!(width > 0)) {
        return centres;
    }
    const double minimum = raw_->GetMinimum();
    const double sign = (options & PLOT_DOWN) != 0 ? -1.0 : 1.0;
    std::map<double, int32_t> columns;
    centres.reserve(means_.size());
    for (double mean : means_) {
        double x = mean;
        double y = 0.0;
        dotGrid_.SnapCartesian(&x, &y);
        // Rounds to the nearest column number, so that tiny differences in x do not split a
        // column. With minimum 10 and spacing 0.5, x = 12 gives floor(4 + 0.5) = 4.
        const double column = std::floor((x - minimum) / width + 0.5);
        // The count goes up before it is used, so the first dot stands one spacing away from the
        // axis. With a y spacing of 0.5 the third mean of a column is at 1.5, or at -1.5 when
        // plotted down.
        y = ++columns[column] * dotGrid_.ySpacing * sign;
        // The mean has already been counted in its column, so a hidden dot still takes up its
        // height.
        if (x < grid_->xMin || x > grid_->xMax || y < grid_->yMin || y > grid_->yMax) {
            centres.emplace_back(INT32_MIN, 0);
            continue;
        }
        TPoint centre(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
        if (dc != nullptr) {
            // The way to device units and back rounds the centre to a whole device pixel, which
            // gives the dots on screen an even shape.
            dc->LPtoDP(&centre);
            dc->DPtoLP(&centre);
        }
        centres.push_back(centre);
    }
    return centres;
}

// Values are drawn with replacement: an entry can come up more than once in a sample. The caller
// makes sure that the data set is not empty, as count is a divisor here.
double mvsamplemeansobject::DrawValue() const {
    const int count = raw_->GetCount();
    const auto draw = [count] {
        const int r = mvrand();
        // Scaling lets the indices reach the whole of a large set: with 100000 entries, a number
        // at half the generator's range gives index 50000. The product is formed in double because
        // it could overflow an int. The largest random number is below GeneratorRange, so the
        // index stays below count.
        return count <= GeneratorRange ? r % count
                                       : static_cast<int>(static_cast<double>(r) * count / GeneratorRange);
    };
    int index = draw();
    // Entries that are not valid are skipped by drawing again. The bound ends the loop in a data
    // set that has no valid entry.
    for (int tries = 0; tries < count && !raw_->IsValid(index); ++tries) {
        index = draw();
    }
    return raw_->GetValue(index);
}

void mvsamplemeansobject::DrawArrows(TDC& dc) const {
    if (lastSample_.empty() || grid_ == nullptr) {
        return;
    }
    const int width = static_cast<int>(drawOptions_.lineThickness * 100.0);
    const TPen pen(TColor::Black, width);
    const TBrush brush(TColor::Black);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    // The head is four times the pen's width, but at least nine pixels so that it stays visible
    // with thin lines. A thickness of 0.5 gives a pen of 50 and a head of 200.
    const int head = std::max(ArrowMinPixels * grid_->GetXPixel(),
                              static_cast<int>(drawOptions_.lineThickness * ArrowPerPenWidth));
    const int flags =
        drawOptions_.drawingMode == DrawingModeSmooth ? mvline::DRAW_GDIPLUS | mvline::DRAW_ANTIALIAS : 0;
    // On a page from 0 to 15 the arrows start at y = 1 and point down to the axis.
    const int top = grid_->WorldToPixelY((grid_->yMax - grid_->yMin) * ArrowHeightShare);
    const int foot = grid_->WorldToPixelY(0.0);
    for (double v : lastSample_) {
        const int x = grid_->WorldToPixelX(v);
        mvline(x, top, x, foot).DrawWithArrow(dc, head, ArrowAtEnd, drawOptions_.dashStyle, flags);
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The local pen and brush have to leave the device context before they are destroyed.
    dc.RestoreBrush();
    dc.RestorePen();
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (the raw data set as its parent)
//   the dot grid: mvgridsnap, embedded
//   sample size, sample count, means count, latest mean, last sample size,
//   options: word32
//   the means, then the last sample: doubles
// Counts are checked against the bytes left before anything is made. Any
// other version fails with PS_UNKNOWN_VERSION.

void mvsamplemeansobject::Streamer::Write(opstream& os) const {
    const mvsamplemeansobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    WriteEmbeddedObject(os, object.dotGrid_);
    // Read addresses these words by index, 0 to 5, so their order is part of the record. The two
    // counts come before the doubles because Read sizes its vectors from them.
    for (int32_t word :
         {object.sampleSize, object.sampleCount, static_cast<int32_t>(object.means_.size()),
          object.latestMean_, static_cast<int32_t>(object.lastSample_.size()), object.options}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
    for (const std::vector<double>* values : {&object.means_, &object.lastSample_}) {
        for (double value : *values) {
            os.writeDouble(value);
        }
    }
}

int mvsamplemeansobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvsamplemeansobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    ReadEmbeddedObject(is, object.dotGrid_);
    uint32_t words[6];
    for (uint32_t& word : words) {
        word = is.readWord32();
    }
    if (!is.good()) {
        return is.result();
    }
    // The sum is formed in 64 bits. In 32 bits two large counts could wrap round to a small number
    // and pass the check.
    if (!is.checkCount(uint64_t{words[2]} + words[4], sizeof(double))) {
        return is.result();
    }
    // The doubles go into locals and are moved over at the end, so a record that breaks off leaves
    // the means, the last sample and the sizes as they were. The base part and the dot grid have
    // been read by then.
    std::vector<double> means(words[2]);
    std::vector<double> lastSample(words[4]);
    for (std::vector<double>* values : {&means, &lastSample}) {
        for (double& value : *values) {
            value = is.readDouble();
        }
    }
    if (!is.good()) {
        return is.result();
    }
    object.sampleSize = static_cast<int32_t>(words[0]);
    object.sampleCount = static_cast<int32_t>(words[1]);
    // Used solely for comparison with the dots' indices, so a number that fits no mean simply
    // highlights none.
    object.latestMean_ = static_cast<int32_t>(words[3]);
    object.options = static_cast<int32_t>(words[5]);
    object.means_ = std::move(means);
    object.lastSample_ = std::move(lastSample);
    return is.result();
}

REGISTER_STREAMABLE(mvsamplemeansobject);
REGISTER_OBJECT_TYPE(mvsamplemeansobject, mvsamplemeansobject::TypeId);

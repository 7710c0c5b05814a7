/*
 * Keeps a list of (x, y) pairs as the shape's value list and lets commands change it by one route:
 * GetPairs copies the list out, the copy is scaled, sorted, swapped or overlaid with the backup,
 * and SetPairs rebuilds the list from it. Moments, regression lines and rank correlation are
 * worked out from the same pairs and pushed to a statistics window that the data set owns through
 * statistics_. Joining the points depends on the pair count, so SetJoined has to run again after
 * the count changes. The streamer writes the settings after the base part and reads older records
 * by leaving the constructor's defaults in place.
 */
#include "statistics/data/mvdatasetgroupobject.h"

#include <cmath>
#include <new>
#include <utility>

#include "app/TMVantaApp.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvdatasetgroupobjectdialog.h"
#include "statistics/data/mvdatasort.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsresultsdialog.h"

namespace {

constexpr int StatisticsCaptionId = 16073; // "Statistics Results"
// ShowStatisticsResults makes the advanced window at any other complexity level.
constexpr int StandardLevel = 0;
// mvaxisobject flags: the points are the data set's parents; not dragged
// or filled as a shape.
constexpr uint32_t FlagPointsAreParents = mvgroupobject::FLAG_VERTICES_DRAGGABLE_WITH_CTRL;
constexpr uint32_t ShapeOnlyFlags = mvgroupobject::FLAG_DRAGGABLE | mvaxisobject::FLAG_FILLED;
// A new point takes the line colour and the drawing mode.
constexpr int NewPointOptions =
    mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE;
// Versions of the record that added fields.
constexpr uint32_t NamesSinceVersion = 2;
constexpr uint32_t AutoscaleSinceVersion = 3;

mvstring Letter(int id) {
    return mvstring::LoadLanguageText(id);
}

// Gives 2x-3 for the letter x. It is turned into internal form here because ApplyTransformation
// hands GetInternalForm to the parser.
mvequationstring DefaultTransformation(const mvstring& letter) {
    mvequationstring formula(mvstring(u"2") + letter + mvstring(u"-3"));
    formula.ToInternalForm();
    return formula;
}

// Returns a reference, so callers can write the chosen coordinate as well as read it. Code does
// the same for the validity code, and the two must be changed together.
double& Coordinate(mvdatapair& pair, int which) {
    return which == mvdatasetgroupobject::COORDINATE_X ? pair.x : pair.y;
}

int32_t& Code(mvdatapair& pair, int which) {
    return which == mvdatasetgroupobject::COORDINATE_X ? pair.xCode : pair.yCode;
}

void SortBy(std::vector<mvdatapair>& pairs, int which) {
    // The bounds are inclusive, so an empty list passes -1 as its last index. Whole pairs move,
    // codes included.
    QuickSortDataEntries(pairs, 0, static_cast<int>(pairs.size()) - 1, [which](const mvdatapair& pair) {
        return which == mvdatasetgroupobject::COORDINATE_X ? pair.x : pair.y;
    });
}

// Replaces the sorted coordinate by its rank: the position (from 1), or
// for a run of equal values their mean position. Returns Σ(t³ − t) over
// the runs of t equal values.
double AssignRanks(std::vector<mvdatapair>& pairs, int which) {
    // The pairs must already be sorted by the same coordinate, since equal values are found only
    // where they are neighbours. Sorted values 2, 5, 5, 9 become the ranks 1, 2.5, 2.5, 4, and the
    // single run of two adds 2³ − 2 = 6 to the result.
    double ties = 0.0;
    size_t i = 0;
    while (i < pairs.size()) {
        size_t j = i + 1;
        while (j < pairs.size() && Coordinate(pairs[j], which) == Coordinate(pairs[i], which)) {
            ++j;
        }
        // The run fills positions i + 1 to j counted from 1, and its mean is half the sum of the
        // two ends: for i = 1 and j = 3 that is (2 + 3) / 2 = 2.5.
        const double rank = (static_cast<double>(i + 1) + static_cast<double>(j)) / 2.0;
        const double t = static_cast<double>(j - i);
        if (j - i > 1) {
            ties += t * t * t - t;
        }
        // The ranks are written only after the end of the run is known, because the search above
        // compares with the original value at i.
        for (size_t k = i; k < j; ++k) {
            Coordinate(pairs[k], which) = rank;
        }
        i = j;
    }
    return ties;
}

} // namespace

// Construction

mvdatasetgroupobject::mvdatasetgroupobject() {
    SetDefaults();
    style_ = 1;
    // Without the outline bit a new data set starts with its points not joined.
    shapeFlags_ = 0;
    flags_ = (flags_ | FlagPointsAreParents) & ~ShapeOnlyFlags;
}

// Sets only the names and formulas. The flags are put right at the end of Streamer::Read, once the
// base part has been read.
mvdatasetgroupobject::mvdatasetgroupobject(StreamableInit) : mvgroupobject(streamableInit) {
    SetDefaults();
}

mvdatasetgroupobject::~mvdatasetgroupobject() {
    DestroyStatisticsWindow();
}

// Overridden operations

void mvdatasetgroupobject::Recalculate() {
    // The base goes first because it brings the pairs up to date, and the statistics are computed
    // from those pairs.
    mvgroupobject::Recalculate();
    UpdateStatistics();
}

// Fills the transfer record from the data set, runs the dialog and takes the record back only
// after OK. The pairs do not travel in the record: the dialog writes them straight into this
// object.
int mvdatasetgroupobject::Edit(TWindow* parent, mvstring&) {
    mvtransfer transfer;
    // At most 254 characters are copied into the zero-filled array of 255, so a terminating zero
    // is left for ApplyDialogTransfer to find.
    const std::u16string_view typed = name.View().substr(0, NameLimit - 1);
    std::copy(typed.begin(), typed.end(), transfer.name);
    transfer.xTransformation = xTransformation;
    transfer.yTransformation = yTransformation;
    transfer.xHeaderAsLabel = (headerFlags & HEADER_X_AS_AXIS_LABEL) != 0 ? BST_CHECKED : BST_UNCHECKED;
    transfer.yHeaderAsLabel = (headerFlags & HEADER_Y_AS_AXIS_LABEL) != 0 ? BST_CHECKED : BST_UNCHECKED;
    transfer.showStatistics = IsStatisticsShown() ? BST_CHECKED : BST_UNCHECKED;
    transfer.joinPoints = IsJoined() ? BST_CHECKED : BST_UNCHECKED;
    transfer.autoscale = autoscale ? BST_CHECKED : BST_UNCHECKED;
    mvdatasetgroupobjectdialog dialog(*this, parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    // Has to come before the statistics window is made, whose caption contains the new name.
    ApplyDialogTransfer(transfer);
    if (transfer.showStatistics == BST_CHECKED) {
        ShowStatisticsResults(parent,
                              Letter(StatisticsCaptionId) + mvstring(u" - [") + name + mvstring(u"]"));
    } else if (IsStatisticsShown()) {
        // The window is only hidden here. It is deleted when ShowStatisticsResults makes the next
        // one or when the data set goes.
        statistics_->ShowWindow(SW_HIDE);
    }
    // By now the dialog has rebuilt the pairs, so SetJoined takes the end of the line from the new
    // count.
    SetJoined(transfer.joinPoints == BST_CHECKED);
    autoscale = transfer.autoscale == BST_CHECKED;
    return result;
}

const mvaxisobjectdrawoptions& mvdatasetgroupobject::SetDrawOptions(const mvaxisobjectdrawoptions& options,
                                                                    int mask) {
    mvgroupobject::SetDrawOptions(options, mask);
    for (const mvdoublelistnode* node = vertices_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        // Entries of the vertex list that are not mvcursor objects are passed over.
        if (auto* point = dynamic_cast<mvcursor*>(node->object)) {
            point->SetDrawOptions(options, mask);
        }
    }
    return drawOptions_;
}

int mvdatasetgroupobject::MoveBy(TDC*, double*, double*) {
    return 0;
}

void mvdatasetgroupobject::InsertVertex(mvcursor* point, int edge, bool atEdge) {
    mvgroupobject::InsertVertex(point, edge, atEdge);
    // A point that belongs to another shape keeps its own look.
    if (point != nullptr && point->GetOwningShape() == this) {
        point->SetDrawOptions(drawOptions_, NewPointOptions);
    }
    // Looks like a no-op but is not: with joining on, it sets endIndex_ again from the current
    // pair count.
    SetJoined(IsJoined());
}

// Editing

int mvdatasetgroupobject::ApplyTransformation(int which) {
    // The page supplies the angle unit and the rounding of negligible values, so nothing can be
    // evaluated without it.
    if (grid_ == nullptr) {
        return 0;
    }
    mvevaluator evaluator;
    evaluator.SetAngleMode(grid_->angleUnit, true);
    // The formula's variables are named x and y whatever the columns are called. Evaluate receives
    // x as its argument, while y is a secondary term that has to be known before Parse. Either
    // formula may use both.
    evaluator.SetMainVariableName(mvstring(u"x"));
    const mvstring y(u"y");
    if (evaluator.AddSecondaryTerm(y, 0.0) != 1) {
        return MV_OUT_OF_MEMORY;
    }
    const mvequationstring& formula = which == COORDINATE_X ? xTransformation : yTransformation;
    const int parsed = evaluator.Parse(formula.GetInternalForm());
    // Returns before the pairs are read or written, so a formula that does not parse leaves them
    // as they were.
    if (parsed != mvexpressionresults::ParseOk) {
        return mvrawdatasetobject::TransformationParseError(parsed);
    }
    std::vector<mvdatapair> pairs = GetPairs();
    const int kind = which == COORDINATE_X ? mvgrid::KIND_X : mvgrid::KIND_Y;
    for (mvdatapair& pair : pairs) {
        // Both inputs are taken from the pair before its coordinate is overwritten, so the formula
        // sees the old values: 2y-3 for y turns (4, 5) into (4, 7).
        evaluator.SetSecondaryTermValue(y, pair.y);
        double value = 0.0;
        const int result = evaluator.Evaluate(&value, pair.x);
        // The comparison is false for NaN and for infinity too, so such results count as not
        // evaluated even when Evaluate reports success.
        const bool evaluated = result == mvexpressionresults::EvaluateOk && std::fabs(value) < EmptyValue;
        Coordinate(pair, which) = evaluated ? grid_->ZeroIfNegligible(value, kind) : EmptyValue;
        // The smaller of the two codes is kept, so a failed value always gets a code no higher
        // than EmptyCellCode and IsValid rejects the pair. With EmptyCellCode at -4, a result of
        // -10 stays -10, while a successful call with an infinite value gives -4.
        Code(pair, which) = evaluated ? 0 : std::min(result, static_cast<int>(EmptyCellCode));
    }
    return SetPairs(pairs);
}

void mvdatasetgroupobject::SortPairs(int which) {
    std::vector<mvdatapair> pairs = GetPairs();
    SortBy(pairs, which);
    SetPairs(pairs);
}

void mvdatasetgroupobject::SwapCoordinates() {
    std::vector<mvdatapair> pairs = GetPairs();
    for (mvdatapair& pair : pairs) {
        std::swap(pair.x, pair.y);
        // The codes travel with the values, so an empty cell stays empty in its new column: (3,
        // empty) becomes (empty, 3).
        std::swap(pair.xCode, pair.yCode);
    }
    SetPairs(pairs);
}

int mvdatasetgroupobject::StoreBackup() {
    try {
        // The copy is complete before it is assigned, so running out of memory while copying
        // leaves an earlier backup intact.
        backup_ = GetPairs();
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    // A separate flag is needed because a stored list may itself be empty, which is not the same
    // as having no backup.
    hasBackup_ = true;
    return MV_OK;
}

int mvdatasetgroupobject::InsertBackup(int at) {
    if (!hasBackup_) {
        return MV_OUT_OF_MEMORY;
    }
    // A negative index means the start of the list. The dialog can pass -1 when the active cell is
    // in row 0.
    at = std::max(at, 0);
    try {
        std::vector<mvdatapair> pairs = GetPairs();
        // The list never shrinks, and pairs outside the overwritten stretch are kept. With 4
        // pairs, a backup of 3 and at = 5, the end is max(4, 8) = 8: index 4 becomes an empty pair
        // and 5 to 7 take the backup.
        const size_t end = std::max(pairs.size(), static_cast<size_t>(at) + backup_.size());
        pairs.resize(end, mvdatapair{EmptyValue, EmptyValue, EmptyCellCode, EmptyCellCode});
        std::copy(backup_.begin(), backup_.end(), pairs.begin() + at);
        return SetPairs(pairs);
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    } catch (const std::length_error&) {
        return MV_OUT_OF_MEMORY;
    }
}

void mvdatasetgroupobject::ApplyDialogTransfer(const mvtransfer& transfer) {
    // Reads the array up to its terminating zero. The statistics, joining and autoscale fields are
    // left to Edit.
    name = mvstring(std::u16string_view(transfer.name));
    xTransformation = transfer.xTransformation;
    yTransformation = transfer.yTransformation;
    headerFlags = (transfer.xHeaderAsLabel == BST_CHECKED ? HEADER_X_AS_AXIS_LABEL : 0) |
                  (transfer.yHeaderAsLabel == BST_CHECKED ? HEADER_Y_AS_AXIS_LABEL : 0);
}

void mvdatasetgroupobject::SetJoined(bool joined) {
    shapeFlags_ = joined ? shapeFlags_ | SHAPE_OUTLINE : shapeFlags_ & ~SHAPE_OUTLINE;
    if (joined) {
        // Index of the last pair: 4 for five pairs, -1 for an empty list. It does not follow the
        // list by itself, so call this again after adding or removing pairs while joined.
        endIndex_ = values_.GetInstance()->GetCount() - 1;
    }
}

// Gives independent copies. Changing them has no effect on the shape until they go through
// SetPairs.
std::vector<mvdatapair> mvdatasetgroupobject::GetPairs() const {
    std::vector<mvdatapair> pairs;
    for (const mvvalidatedpairedvalues* pair : Pairs()) {
        pairs.push_back({pair->first, pair->second, pair->firstCode, pair->secondCode});
    }
    return pairs;
}

int mvdatasetgroupobject::SetPairs(const std::vector<mvdatapair>& pairs) {
    mvdoublelistinstance& values = *values_.GetInstance();
    // The list is emptied and built again with new entries, so pointers to old entries must not be
    // kept across this call. Neither endIndex_ nor the statistics window is refreshed here.
    values.RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    for (const mvdatapair& pair : pairs) {
        auto* value = new (std::nothrow) mvvalidatedpairedvalues(pair.x, pair.y);
        if (value == nullptr) {
            return MV_OUT_OF_MEMORY;
        }
        value->firstCode = pair.xCode;
        value->secondCode = pair.yCode;
        // A negative result means the list did not take the entry, so it still has to be deleted
        // here.
        if (values.Append(value) < 0) {
            delete value;
            return MV_OUT_OF_MEMORY;
        }
    }
    return MV_OK;
}

// Statistics

mvbivariatestatistics mvdatasetgroupobject::ComputeStatistics() const {
    // One pass gathers the sums, and the moments follow as the mean of products less the product
    // of means. For (1, 3) and (3, 7) the means are 2 and 5, the x variance is 10/2 − 4 = 1, the y
    // variance 58/2 − 25 = 4 and the covariance 24/2 − 10 = 2.
    double sumX = 0.0;
    double sumY = 0.0;
    double sumXX = 0.0;
    double sumYY = 0.0;
    double sumXY = 0.0;
    mvbivariatestatistics statistics;
    for (const mvvalidatedpairedvalues* pair : Pairs()) {
        if (!pair->IsValid()) {
            continue;
        }
        sumX += pair->first;
        sumY += pair->second;
        sumXX += pair->first * pair->first;
        sumYY += pair->second * pair->second;
        sumXY += pair->first * pair->second;
        ++statistics.n;
    }
    // Without a valid pair the zeros from the initializers are returned, which also avoids
    // dividing by zero.
    if (statistics.n < 1) {
        return statistics;
    }
    const double n = statistics.n;
    statistics.meanX = sumX / n;
    statistics.meanY = sumY / n;
    statistics.varianceX = sumXX / n - statistics.meanX * statistics.meanX;
    statistics.varianceY = sumYY / n - statistics.meanY * statistics.meanY;
    statistics.covariance = sumXY / n - statistics.meanX * statistics.meanY;
    return statistics;
}

int mvdatasetgroupobject::GetSpearmanCoefficient(double* value) const {
    // Works on a copy, whose coordinates are replaced by ranks. The second sort can move the pairs
    // freely because each carries its x rank along. For (10, 1), (20, 3), (30, 2) the ranks are
    // (1, 1), (2, 3), (3, 2), the squared differences add up to 2, and the result is 1 − 6·2/24 =
    // 0.5.
    std::vector<mvdatapair> pairs = GetPairs();
    SortBy(pairs, COORDINATE_X);
    const double tiesX = AssignRanks(pairs, COORDINATE_X);
    SortBy(pairs, COORDINATE_Y);
    const double tiesY = AssignRanks(pairs, COORDINATE_Y);
    double squares = 0.0;
    double n = 0.0;
    for (const mvdatapair& pair : pairs) {
        if (pair.IsValid()) {
            squares += (pair.x - pair.y) * (pair.x - pair.y);
            n += 1.0;
        }
    }
    const double d = n * n * n - n;
    // d is zero for no pair or one pair. If all values of a coordinate are equal, its tie sum
    // equals d and its factor is zero: three equal x give 27 − 3 = 24 for both. In these cases
    // *value is left untouched.
    if (d == 0.0 || (1.0 - tiesY / d) * (1.0 - tiesX / d) <= 0.0) {
        return SpearmanUndefined;
    }
    *value = 1.0 - 6.0 * squares / d;
    return 1;
}

bool mvdatasetgroupobject::IsStatisticsShown() const {
    // The order matters: the pointer is tested before it is used, and the handle before visibility
    // is asked for.
    return statistics_ != nullptr && statistics_->GetHandle() != nullptr && statistics_->IsWindowVisible();
}

int mvdatasetgroupobject::ShowStatisticsResults(TWindow* parent, const mvstring& caption) {
    DestroyStatisticsWindow();
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Without an application object the advanced window is chosen.
    const bool advanced = application == nullptr || application->Preferences.ComplexityMode != StandardLevel;
    statistics_ = new mvstatisticsresultsdialog(parent, advanced);
    // The window is given the address of the pointer, not its value. DestroyStatisticsWindow
    // undoes this link before deleting.
    statistics_->SetOwner(&statistics_);
    if (caption.GetLength() > 0) {
        statistics_->SetCaption(caption.GetText());
    }
    statistics_->xName = xName;
    statistics_->yName = yName;
    if (statistics_->GetHandle() == nullptr && !statistics_->Create()) {
        return 1;
    }
    if (!statistics_->IsWindowVisible()) {
        statistics_->ShowWindow(SW_SHOW);
    }
    // Must follow ShowWindow, because UpdateStatistics does nothing while the window is not
    // visible.
    UpdateStatistics();
    return 1;
}

// The line v = b·u + a of one variable on the other, tidied; a variance
// negligible for the page gives the line u = 0·v + mean(u), whose zero
// coefficient stays.
void mvdatasetgroupobject::UpdateStatistics() {
    if (grid_ == nullptr || !IsStatisticsShown()) {
        return;
    }
    mvstatisticsresultsdialog& window = *statistics_;
    if (values_.GetInstance()->GetCount() == 0) {
        window.ShowUnknown();
        return;
    }
    const mvbivariatestatistics statistics = ComputeStatistics();
    window.SetValueText(mvstatisticsresultsdialog::CountId, mvstring(statistics.n));
    if (statistics.n < 1) {
        return;
    }
    const int precision = grid_->precision;
    const auto number = [precision](double value) { return mvstring(value, precision); };
    const double sx = std::sqrt(statistics.varianceX);
    const double sy = std::sqrt(statistics.varianceY);
    if (window.IsAdvanced()) {
        // The correlation divides by both deviations, so it is skipped when either is zero. With a
        // covariance of 2 and deviations 1 and 2 it is 1.
        if (sx != 0.0 && sy != 0.0) {
            window.SetValueText(mvstatisticsresultsdialog::CorrelationId,
                                number(statistics.covariance / (sx * sy)));
        }
        double spearman = 0.0;
        if (GetSpearmanCoefficient(&spearman) == 1) {
            window.SetValueText(mvstatisticsresultsdialog::SpearmanId, number(spearman));
        }
    }
    // The equations use the language's plain letters, not the column names.
    const mvstring x = Letter(XLetterStringId);
    const mvstring y = Letter(YLetterStringId);
    const auto line = [&](const mvstring& v, const mvstring& u, double variance, int kind, double meanU,
                          double meanV) {
        // For (1, 3) and (3, 7) the line of y on x has slope 2/1 = 2 and intercept 5 − 2·2 = 1. If
        // every x is 4, the text is x=0y+4 instead, and no division by the tiny variance takes
        // place.
        const bool negligible = grid_->ZeroIfNegligible(variance, kind) == 0.0;
        const double b = negligible ? 0.0 : statistics.covariance / variance;
        mvequationstring text =
            negligible ? mvequationstring(u + mvstring(u"=0") + v + mvstring(u"+") + number(meanU))
                       : mvequationstring(v + mvstring(u"=") + number(b) + u + mvstring(u"+") +
                                          number(meanV - meanU * b));
        // The plus sign is written whatever the sign of the number, so an intercept of -0.5
        // reaches this call as +-0.5.
        text.TidyMathText(negligible ? mvequationstring::TidyAll & ~mvequationstring::TidyZeroTerms
                                     : mvequationstring::TidyAll);
        return mvstring(text);
    };
    window.SetValueText(mvstatisticsresultsdialog::YOnXLineId,
                        line(y, x, statistics.varianceX, mvgrid::KIND_X, statistics.meanX, statistics.meanY));
    if (window.IsAdvanced()) {
        // The same covariance serves with the roles exchanged: for (1, 3) and (3, 7) the slope is
        // 2/4 = 0.5 and the intercept 2 − 0.5·5 = -0.5.
        window.SetValueText(
            mvstatisticsresultsdialog::XOnYLineId,
            line(x, y, statistics.varianceY, mvgrid::KIND_Y, statistics.meanY, statistics.meanX));
    }
    window.SetValueText(mvstatisticsresultsdialog::MeanXId, number(statistics.meanX));
    window.SetValueText(mvstatisticsresultsdialog::MeanYId, number(statistics.meanY));
    if (window.IsAdvanced()) {
        window.SetValueText(mvstatisticsresultsdialog::DeviationXId, number(sx));
        window.SetValueText(mvstatisticsresultsdialog::DeviationYId, number(sy));
    }
}

// Helpers

void mvdatasetgroupobject::SetDefaults() {
    // The letters are loaded first because the default formulas are built from them. When reading,
    // these values remain for whatever an older record does not contain.
    name = Letter(NameStringId);
    xName = Letter(XLetterStringId);
    yName = Letter(YLetterStringId);
    xTransformation = DefaultTransformation(xName);
    yTransformation = DefaultTransformation(yName);
}

void mvdatasetgroupobject::DestroyStatisticsWindow() {
    if (statistics_ != nullptr) {
        // The link made by SetOwner is cut before the window is deleted, and the pointer is
        // cleared so that a second call does nothing.
        statistics_->DetachOwner();
        delete statistics_;
        statistics_ = nullptr;
    }
}

// Persistence
//
// Record, version 3:
//   word32 2, the mvgroupobject part (the points are its parents)
//   name, x name, y name: embedded mvstring
//   x transformation, y transformation: embedded mvequationstring
//   word32 header flags, word32 autoscale (1 or 0)
// Version 1 has no x and y names and no header flags; version 2 no
// autoscale word. The pairs come back from the points; empty pairs, the
// backup and the statistics window are not stored.

void mvdatasetgroupobject::Streamer::Write(opstream& os) const {
    const mvdatasetgroupobject& data = *GetObject();
    WriteBaseObject<mvgroupobject>(&data, os);
    // The order here is the record's format. A change needs the same change in Read and a new
    // version number.
    for (const mvstring* text : {&data.name, &data.xName, &data.yName}) {
        WriteEmbeddedObject(os, *text);
    }
    WriteEmbeddedObject(os, data.xTransformation);
    WriteEmbeddedObject(os, data.yTransformation);
    os.writeWord32(static_cast<uint32_t>(data.headerFlags));
    os.writeWord32(data.autoscale ? 1 : 0);
}

int mvdatasetgroupobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Refused before anything is taken from the stream, since the layout of an unknown version
    // cannot be followed.
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdatasetgroupobject& data = *GetObject();
    if (ReadBaseObject<mvgroupobject>(&data, is) != PS_OK) {
        return is.result();
    }
    ReadEmbeddedObject(is, data.name);
    if (classVersion >= NamesSinceVersion) {
        ReadEmbeddedObject(is, data.xName);
        ReadEmbeddedObject(is, data.yName);
    }
    ReadEmbeddedObject(is, data.xTransformation);
    ReadEmbeddedObject(is, data.yTransformation);
    // Header flags arrived together with the names but stand after the formulas, so the version is
    // tested a second time here.
    if (classVersion >= NamesSinceVersion) {
        data.headerFlags = static_cast<int32_t>(is.readWord32());
    }
    if (classVersion >= AutoscaleSinceVersion) {
        data.autoscale = is.readWord32() != 0;
    }
    // Done after the base part is read, so the points are parents and the set is not draggable
    // whatever flags the record held.
    data.flags_ = (data.flags_ | FlagPointsAreParents) & ~FLAG_DRAGGABLE;
    return is.result();
}

REGISTER_STREAMABLE(mvdatasetgroupobject);
REGISTER_OBJECT_TYPE(mvdatasetgroupobject, mvdatasetgroupobject::TypeId);

// The grouped data set's texts (details, table of values, stem and leaf,
// boundaries and frequencies) and its statistics box.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/mvstringlocale.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsboxdialog.h"

namespace {

constexpr int TableTitleId = 16342;
constexpr int ClassIntervalId = 16344;
constexpr int MidIntervalId = 16345;
constexpr int ClassWidthId = 16346;
constexpr int FrequencyId = 16347;
constexpr int CumulativeFrequencyId = 16348;
constexpr int MeanId = 16350;
constexpr int StandardDeviationId = 16351;
constexpr int VarianceId = 16352;
constexpr int StemAndLeafTitleId = 16332;
// The values of each part of the statistics box.
constexpr int BoxPartValues = 8;

// A stem's width is ten of the data's finest digit, so that each leaf is
// one digit; ten times more while there would be over this many stems.
constexpr int MostStems = 20;
// Values such as 1/3 never scale to a whole number, so the search for decimals needs an end.
constexpr int MostDecimals = 6;

// The decimals of the finest digit the valid values use.
int DecimalsUsed(const std::vector<mvrawdatasetobject::mventry>& entries) {
    // The count carries over from entry to entry and can only grow. With 2.5 and 1.25 the first
    // value raises it to 1; the second starts there, finds 12.5 and raises it to 2, where 125 is
    // whole.
    int decimals = 0;
    for (const mvrawdatasetobject::mventry& entry : entries) {
        double scaled = entry.value * std::pow(10.0, decimals);
        // An invalid entry never enters the loop. The tolerance is relative above 1 and absolute
        // below it, so that rounding errors don't count as digits: 0.29 * 100 may come out just
        // under 29 and still passes as whole.
        while (entry.IsValid() && decimals < MostDecimals &&
               std::abs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, std::abs(scaled))) {
            ++decimals;
            scaled = entry.value * std::pow(10.0, decimals);
        }
    }
    return decimals;
}

// The stems of sorted values: one class of the stem width from the stem of
// the least valid value to that of the greatest.
std::vector<mvgroupeddataclass> StemsOf(const std::vector<mvrawdatasetobject::mventry>& sorted) {
    // Invalid entries are dropped here, so that front and back are the least and greatest valid
    // values. This relies on the caller having sorted the entries.
    std::vector<double> values;
    for (const mvrawdatasetobject::mventry& entry : sorted) {
        if (entry.IsValid()) {
            values.push_back(entry.value);
        }
    }
    std::vector<mvgroupeddataclass> stems;
    if (values.empty()) {
        return stems;
    }
    // Whole numbers give a width of 10; values with one decimal, such as 1.2 to 5.7, give a width
    // of 1 and the stems 1 to 5.
    double width = 10.0 * std::pow(10.0, -DecimalsUsed(sorted));
    // Both lambdas capture by reference and divide by the current width, so the loop below sees
    // the stem numbers change as it widens. Rounding down puts -3 in the stem from -10 to 0.
    const auto first = [&] { return std::floor(values.front() / width); };
    const auto last = [&] { return std::floor(values.back() / width); };
    // Values from 0 to 250 would need 26 stems of width 10; at width 100 three are enough. Leaves
    // can then have more than one digit.
    while (last() - first() + 1 > MostStems) {
        width *= 10.0;
    }
    // Stems without values are kept, so gaps in the data stay visible. Each lower bound is
    // multiplied out from the stem number, which keeps rounding errors from adding up along the
    // list.
    for (double stem = first(); stem <= last(); ++stem) {
        mvgroupeddataclass c;
        c.lower = stem * width;
        c.upper = c.lower + width;
        stems.push_back(c);
    }
    return stems;
}

mvstring ListSeparator() {
    return GetListSeparator(LOCALE_USER_DEFAULT);
}

// Both conditions must hold before TableSummary changes to its right-to-left symbols.
bool RightToLeftTexts() {
    return IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
}

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

} // namespace

mvstring mvgroupeddatasetobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    // A set with raw data behind it answers with the raw set's whole text, name and flags
    // included; the figures below come from the classes.
    if (sourceMode == SOURCE_RAW_DATA && raw_ != nullptr) {
        return raw_->GetDetailsText(flags);
    }
    const mvstring separator = ListSeparator();
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u": ");
    }
    return text + mvstring(u"n=") + mvstring(GetTotalFrequency()) + separator + mvstring(u" m=") +
           mvstring(GetMean(), grid_->precision) + separator + mvstring(u" s=") +
           mvstring(GetStandardDeviation(), grid_->precision);
}

// The three arguments are not used: the rows are the classes. Cells are parted by tabs and rows by
// CR LF. The one pass that writes the rows also gathers the sums for TableSummary.
mvstring mvgroupeddatasetobject::GetTableOfValues(double, double, double) {
    if (grid_ == nullptr) {
        return {};
    }
    const mvstring tab(u"\t");
    const int p = grid_->precision;
    mvstring text = Text(TableTitleId) + mvstring(u" ") + GetName() + mvstring(u":\r\n");
    text += Text(ClassIntervalId) + tab + Text(MidIntervalId) + tab + Text(ClassWidthId) + tab +
            Text(FrequencyId) + tab + Text(CumulativeFrequencyId) + mvstring(u"\r\n");
    // Mid values 5 and 15 with frequencies 3 and 5 give cumulative frequencies 3 and 8, sf = 8,
    // sfx = 15 + 75 = 90 and sfx2 = 75 + 1125 = 1200.
    int cumulative = 0;
    double sf = 0.0;
    double sfx = 0.0;
    double sfx2 = 0.0;
    for (const mvgroupeddataclass& c : classes_) {
        cumulative += c.frequency;
        const double m = GetMidValue(c);
        text += ClassIntervalText(c.lower, c.upper) + tab + mvstring(m, p) + tab +
                mvstring(c.upper - c.lower, p) + tab + mvstring(static_cast<int>(c.frequency)) + tab +
                mvstring(cumulative) + mvstring(u"\r\n");
        sf += c.frequency;
        sfx += c.frequency * m;
        sfx2 += m * m * c.frequency;
    }
    return text + TableSummary(sf, sfx, sfx2);
}

mvstring mvgroupeddatasetobject::ClassIntervalText(double lower, double upper) const {
    const mvstring lessOrEqual(u" \u2264 ");
    // Bounds pass through the page's ZeroIfNegligible when there is a page; without one they are
    // written unchanged, so the method also works before a page is set.
    const auto plain = [this](double value) {
        return mvstring(grid_ != nullptr ? grid_->ZeroIfNegligible(value, mvgrid::KIND_X) : value);
    };
    if (groupingKind == GROUP_INTEGERS) {
        return mvstring(lower);
    }
    // The stored upper bound is exclusive, so the last value of a discrete class lies one unit
    // below it. With unit 1, the class 10 to 15 reads "10 ≤ x ≤ 14", and 10 to 11 shrinks to "10".
    if (discrete != 0) {
        const double last = upper - unit;
        return last == lower ? plain(lower)
                             : plain(lower) + lessOrEqual + mvstring(u"x") + lessOrEqual + plain(last);
    }
    return plain(lower) + lessOrEqual + mvstring(u"x < ") + plain(upper);
}

// The three sums come from the caller's rows, while mean and standard deviation are asked of the
// object. Without a page the precision falls back to 6.
mvstring mvgroupeddatasetobject::TableSummary(double sf, double sfx, double sfx2) const {
    const bool rightToLeft = RightToLeftTexts();
    // Right-to-left texts use Arabic characters for f and fx. U+200F is the invisible
    // right-to-left mark, which keeps the neighbouring signs in reading order.
    const mvstring f(rightToLeft ? u"\u0643" : u"f");
    const mvstring fx(rightToLeft ? u"\u0643\u0633" : u"fx");
    const mvstring squared(rightToLeft ? u"\uFC22\u200F" : u"\u00B2");
    const mvstring sum(rightToLeft ? u"\uFC10\u200F" : u"\u2211");
    const mvstring newLine(u"\r\n");
    const mvstring is(u" = ");
    const int p = grid_ != nullptr ? grid_->precision : 6;
    // The variance is squared from the unrounded s, so it can differ from the square of the
    // printed deviation.
    const double s = GetStandardDeviation();
    return newLine + sum + f + is + mvstring(sf, p) + newLine + sum + fx + is + mvstring(sfx, p) + newLine +
           sum + fx + squared + is + mvstring(sfx2, p) + newLine + Text(MeanId) + is +
           mvstring(GetMean(), p) + newLine + Text(StandardDeviationId) + is + mvstring(s, p) + newLine +
           Text(VarianceId) + is + mvstring(s * s, p);
}

// Texts

mvstring mvgroupeddatasetobject::GetStemAndLeafText(mvstring& out) const {
    // The title is written in every case; without raw data it is the whole result. The returned
    // string equals out.
    out = Text(StemAndLeafTitleId) + mvstring(u" ") + GetName() + mvstring(u":\r\n");
    if (sourceMode != SOURCE_RAW_DATA || raw_ == nullptr) {
        return out;
    }
    // Sorting is done on a copy, so the user's own order of the data stays as it is.
    mvrawdatasetobject sorted;
    sorted.CopyDataFrom(*raw_);
    sorted.SortValues();
    const std::vector<mvrawdatasetobject::mventry>& entries = sorted.GetEntries();
    // Data shown ungrouped has no classes of the user's: its stems follow the data.
    const std::vector<mvgroupeddataclass> stems = HasUngroupedRawData() ? StemsOf(entries) : classes_;
    // The index is not reset between classes: entries and classes both ascend, so one pass serves
    // all rows. With classes 0 to 10 and 10 to 20 and the values 3, 12, 15, the first row takes 3
    // and stops at 12; the second writes the leaves 2 and 5.
    size_t i = 0;
    for (size_t k = 0; k < stems.size(); ++k) {
        const mvgroupeddataclass& c = stems[k];
        out += mvstring(c.lower) + mvstring(u":");
        for (; i < entries.size() && entries[i].value < c.upper; ++i) {
            // Values below the class, such as those before the first one, are passed over without
            // a leaf. Values from the last upper bound on are never reached.
            if (entries[i].IsValid() && entries[i].value >= c.lower) {
                out += mvstring(u" ") + mvstring(entries[i].value - c.lower);
            }
        }
        if (k + 1 < stems.size()) {
            out += mvstring(u"\r\n");
        }
    }
    return out;
}

// Writes each lower bound and then the last upper one, so two classes 0 to 10 and 10 to 20 give
// the three numbers 0, 10, 20. The text describes the classes fully as long as each begins where
// the one before ends.
void mvgroupeddatasetobject::BuildBoundariesText() {
    const mvstring separator = ListSeparator() + mvstring(u" ");
    mvstring text;
    for (const mvgroupeddataclass& c : classes_) {
        text += mvstring(c.lower) + separator;
    }
    if (!classes_.empty()) {
        text += mvstring(classes_.back().upper);
    }
    boundariesText = text;
}

// One number per class, in the order of the boundaries text. The separator goes before each item
// but the first, so none trails.
void mvgroupeddatasetobject::BuildFrequenciesText() {
    const mvstring separator = ListSeparator() + mvstring(u" ");
    mvstring text;
    for (size_t k = 0; k < classes_.size(); ++k) {
        text += (k > 0 ? separator : mvstring()) + mvstring(static_cast<int>(classes_[k].frequency));
    }
    frequenciesText = text;
}

// The statistics box

int mvgroupeddatasetobject::ShowStatisticsBox(TWindow* parent) {
    // An existing box is used again. Caption and label are set on every call, since the name or
    // the x label may have changed in the meantime.
    if (box_ == nullptr) {
        box_ = new mvstatisticsboxdialog(parent);
        box_->SetOwner(&box_);
    }
    box_->SetCaption(
        (Text(mvstatisticsboxdialog::TitleStringId) + mvstring(u" - [") + name + mvstring(u"]")).GetText());
    box_->variableLabel = xLabel;
    if (box_->GetHandle() == nullptr && !box_->Create()) {
        return 1;
    }
    if (!box_->IsWindowVisible()) {
        box_->ShowWindow(SW_SHOW);
    }
    return 1;
}

void mvgroupeddatasetobject::UpdateStatisticsBox() {
    // A hidden or uncreated box is not filled, which saves working out the statistics for nothing.
    if (grid_ == nullptr || box_ == nullptr || box_->GetHandle() == nullptr || !box_->IsWindowVisible()) {
        return;
    }
    // Clearing comes first because the code below may fill just one of the two parts, and the
    // other must not keep old figures.
    box_->Clear();
    if (sourceMode == SOURCE_RAW_DATA && raw_ != nullptr) {
        const double lower = raw_->GetQuartile(mvrawdatasetobject::LOWER_QUARTILE);
        const double upper = raw_->GetQuartile(mvrawdatasetobject::UPPER_QUARTILE);
        // The order is that of the box's places, and the number of values must match
        // BoxPartValues. The last is half the distance between the quartiles: 4 and 10 give 3.
        const double values[] = {static_cast<double>(raw_->GetValidCount()),
                                 raw_->GetMean(),
                                 raw_->GetStandardDeviation(),
                                 raw_->GetMaximum() - raw_->GetMinimum(),
                                 lower,
                                 raw_->GetQuartile(mvrawdatasetobject::MEDIAN),
                                 upper,
                                 (upper - lower) / 2.0};
        for (int k = 0; k < BoxPartValues; ++k) {
            box_->SetValue(k, values[k]);
        }
    }
    // Ungrouped data has no classes to describe, so the grouped part stays empty.
    if (HasUngroupedRawData()) {
        return;
    }
    const double lower = GetPercentile(25);
    const double upper = GetPercentile(75);
    // Same places as in the raw part, except that the fourth holds the lower bound of the modal
    // class instead of the range.
    const double values[] = {static_cast<double>(GetTotalFrequency()),
                             GetMean(),
                             GetStandardDeviation(),
                             GetModalClassLower(),
                             lower,
                             GetPercentile(50),
                             upper,
                             (upper - lower) / 2.0};
    for (int k = 0; k < BoxPartValues; ++k) {
        box_->SetValue(mvstatisticsboxdialog::GroupedFirst + k, values[k]);
    }
}

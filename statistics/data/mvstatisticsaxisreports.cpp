// The statistics scene's reports (statistics box, table of statistics,
// stem-and-leaf diagram, chi-squared table) and the fitting of a
// distribution to the current data set. Reports are tab-separated texts
// with CR LF line ends for the application's results box.
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeids.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/data/mvstatisticsaxischisquared.h"
#include "statistics/distributions/mvdistributionbaseobject.h"

namespace {

constexpr int ChiSquaredForId = 16325;
constexpr int AndId = 16315;
constexpr int GroupColumnId = 16326;
constexpr int DataColumnId = 16327;
constexpr int ProbabilityColumnId = 16328;
// Passed to GetDetailsText for both the data set and the distribution, so the two halves of the
// chi-squared heading run the same way.
constexpr int RightToLeftDetails = 8;
// Simpson's rule over each class of a normal distribution.
constexpr int SimpsonIntervals = 30;

int DetailsFlags() {
    return IsRightToLeftInterface() ? RightToLeftDetails : 0;
}

// Tabs separate the columns of a report, so a tab inside a description would split the heading
// line. The text is taken by value, which leaves the caller's string as it was.
mvstring WithoutTabs(mvstring text) {
    text.Replace(mvstring(u"\t"), mvstring());
    return text;
}

// The density over [a, b] by Simpson's rule; a triple with a failing
// evaluation adds nothing. status takes the last evaluation's result.
double IntegrateDensity(mvdistributionbaseobject& distribution, double a, double b, int32_t& status) {
    // The number of strips must stay even, because the loop takes them in pairs. A class from 0 to
    // 15 gives h = 0.5 and 15 triples, the last one starting at j = 28.
    const double h = (b - a) / SimpsonIntervals;
    double sum = 0.0;
    for (int j = 0; j < SimpsonIntervals; j += 2) {
        double f[3] = {};
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            status = distribution.EvaluateY(&f[k], a + (j + k) * h);
            valid = valid && status >= 0;
        }
        if (valid) {
            // Weights 1, 4, 1 per triple. The end point of one triple is evaluated again as the
            // start of the next, which adds up to the usual 1, 4, 2, 4, ..., 4, 1.
            sum += f[0] + 4 * f[1] + f[2];
        }
    }
    // The scale count turns the area under the curve into a figure that can be set against the
    // class's observed frequency.
    return h / 3 * sum * distribution.GetScaleCount();
}

} // namespace

// Returns 0 when the current object is no distribution or there is no data set; otherwise the
// result of FitToData, which may be negative or 0.
int mvstatisticsaxis::FitDistributionToData() {
    auto* distribution = dynamic_cast<mvdistributionbaseobject*>(GetCurrentObject());
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    if (distribution == nullptr || dataSet == nullptr) {
        return 0;
    }
    int result = 0;
    // A grouped set whose first parent is a raw data set is fitted with the raw set's mean,
    // deviation and count; only without such a parent do the grouped set's own figures serve.
    if (const auto* raw = dynamic_cast<const mvrawdatasetobject*>(dataSet->GetParent(0))) {
        result = distribution->FitToData(raw->GetMean(), raw->GetStandardDeviation(), raw->GetCount());
    } else {
        result = distribution->FitToData(dataSet->GetMean(), dataSet->GetStandardDeviation(),
                                         dataSet->GetTotalFrequency());
    }
    // Only a positive result recalculates the distribution; the status text is refreshed after
    // every attempt.
    if (result > 0) {
        distribution->Recalculate();
    }
    UpdateStatusText();
    return result;
}

int mvstatisticsaxis::ShowStatisticsBox(TWindow* page) {
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    if (dataSet == nullptr) {
        return 0;
    }
    const int result = dataSet->ShowStatisticsBox(page);
    // The box is filled only once showing it has succeeded.
    if (result > 0) {
        dataSet->UpdateStatisticsBox();
    }
    return result;
}

// A distribution's or histogram's own table, else the data set's.
int mvstatisticsaxis::ShowTableOfStatistics() {
    mvaxisobject* source = GetCurrentObject();
    // The null test stands before GetTypeId, so a page without a current object goes on to its
    // data set.
    if (dynamic_cast<mvdistributionbaseobject*>(source) == nullptr &&
        (source == nullptr || source->GetTypeId() != TYPE_HISTOGRAM)) {
        source = GetCurrentDataSet();
    }
    if (source == nullptr) {
        return 0;
    }
    AddToResultsBox(source->GetTableOfValues(0, 0, 0));
    return 1;
}

int mvstatisticsaxis::ShowStemAndLeaf() {
    const mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    if (dataSet == nullptr) {
        return 0;
    }
    mvstring text;
    dataSet->GetStemAndLeafText(text);
    AddToResultsBox(text);
    return 1;
}

int mvstatisticsaxis::ShowChiSquaredTest() {
    const mvstring text = ChiSquaredText();
    if (text.IsEmpty() || TMVantaApp::GetApplicationObject() == nullptr) {
        return 0;
    }
    AddToResultsBox(text);
    return 1;
}

// Builds one observed and expected pair per class, pools the rows, then writes the heading, the
// table and the sum in a single text. An empty string tells ShowChiSquaredTest that there is
// nothing to compare.
mvstring mvstatisticsaxis::ChiSquaredText() {
    auto* distribution = dynamic_cast<mvdistributionbaseobject*>(GetCurrentObject());
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    if (distribution == nullptr || dataSet == nullptr) {
        return mvstring();
    }
    const bool normal = distribution->GetTypeId() == TYPE_NORMAL;
    std::vector<mvchisquaredrow> rows;
    for (int i = 0; i < dataSet->GetClassCount(); ++i) {
        mvchisquaredrow row;
        row.observed = dataSet->GetClassFrequency(i);
        if (normal) {
            // A normal distribution is continuous, so its expected frequency is the integral from
            // the lower to the upper bound of the class.
            row.expected = IntegrateDensity(*distribution, dataSet->GetClassLower(i),
                                            dataSet->GetClassUpper(i), row.expectedStatus);
        } else {
            // Other distributions give one value, read at the class's lower bound. The ChiSquared
            // rule offers the command for them only with integer grouping.
            row.expectedStatus = distribution->GetScaledProbability(&row.expected, dataSet->GetClassLower(i));
        }
        rows.push_back(row);
    }
    // Pooling needs all the rows, and must come before the sum because it settles which pairs are
    // weighed.
    PoolChiSquaredRows(rows);
    const auto number = [this](double value) {
        return mvstring(grid.ZeroIfNegligible(value, mvgrid::KIND_Y), precision);
    };
    const int flags = DetailsFlags();
    // Tabs are stripped from the heading alone; the line end and the column titles are added
    // outside the call, since the table needs its own tabs.
    mvstring text =
        WithoutTabs(mvstring::LoadLanguageText(ChiSquaredForId) + mvstring(u" ") +
                    dataSet->GetDetailsText(flags) + mvstring(u" ") + mvstring::LoadLanguageText(AndId) +
                    mvstring(u" ") + distribution->GetDetailsText(flags)) +
        mvstring(u"\r\n");
    text += mvstring::LoadLanguageText(GroupColumnId) + mvstring(u"\t") +
            mvstring::LoadLanguageText(DataColumnId) + mvstring(u"\t") +
            mvstring::LoadLanguageText(ProbabilityColumnId) + mvstring(u"\r\n");
    double chiSquared = 0.0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const mvchisquaredrow& row = rows[i];
        // An expected frequency of 0 cannot be weighed against.
        if (!row.IsValid() || row.expected == 0.0) {
            continue;
        }
        const double difference = row.observed - row.expected;
        // Observed 12 against expected 10 adds 2 * 2 / 10 = 0.4.
        chiSquared += difference * difference / row.expected;
        // The first column is the row's position in the pooled list, counted from 0, so a row
        // passed over leaves a gap in the numbers.
        text += mvstring(static_cast<int>(i)) + mvstring(u"\t") + number(row.observed) + mvstring(u"\t") +
                number(row.expected) + mvstring(u"\r\n");
    }
    text += mvstring(u"\r\n\u03C7\u00B2 = ") + number(chiSquared) + mvstring(u"\r\n");
    return text;
}

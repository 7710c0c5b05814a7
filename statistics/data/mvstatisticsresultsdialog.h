// mvstatisticsresultsdialog: "Statistics Results" of a data set on the 2D
// page, a modeless window owned by the data set. The advanced form
// (template 5059) shows n, both means and standard deviations, r,
// Spearman's coefficient and both regression lines; the standard form
// (5060) only n, the means and the line of best fit. The data set writes
// the values; "Transfer to Results Box" copies the labels and values shown
// into the application's results text.
#pragma once

#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mvstatisticsresultsdialog : public mvdialog {
public:
    static constexpr int AdvancedResourceId = 5059;
    static constexpr int StandardResourceId = 5060;
    static constexpr int TransferId = 7178;
    // Labels 7160 .. 7168, and their values 9 ids further on.
    enum : int {
        CountId = 7169,
        MeanXId = 7170,
        MeanYId = 7171,
        DeviationXId = 7172,
        DeviationYId = 7173,
        CorrelationId = 7174,
        SpearmanId = 7175,
        YOnXLineId = 7176,
        XOnYLineId = 7177,
    };
    static constexpr int FirstLabelId = 7160;
    static constexpr int LabelToValue = CountId - FirstLabelId;

    // The advanced or the standard form.
    mvstatisticsresultsdialog(TWindow* parent, bool advanced, TModule* module = nullptr);
    ~mvstatisticsresultsdialog() override;

    void SetupWindow() override;
    // "Unknown" in every value of the form.
    void ShowUnknown();
    void SetValueText(int id, const mvstring& text);
    bool IsAdvanced() const { return advanced_; }
    void TransferToResultsBox();
    // The text the transfer passes on.
    mvstring TransferText() const;

    // The link that holds this window (the data set's), cleared when the
    // window goes with its page first.
    void SetOwner(mvstatisticsresultsdialog** link) { owner_ = link; }
    void DetachOwner() { owner_ = nullptr; }

    mvstring xName;
    mvstring yName;

private:
    bool advanced_;
    mvstatisticsresultsdialog** owner_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvstatisticsresultsdialog);
};

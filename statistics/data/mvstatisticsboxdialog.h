// mvstatisticsboxdialog: "Statistics Box" (template 5093), the modeless
// window of one grouped data set's summary statistics: eight values of its
// raw data (when it has any) and eight of its classes, each shown "%lG" or
// "Unknown". "Transfer to Results Box" copies what the box shows, with its
// labels, into the application's results text. The data set makes its box
// on first use and fills it; the box belongs to its page window, and the
// data set's link to it is cleared when the box goes.
#pragma once

#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mvstatisticsboxdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5093;
    static constexpr int FirstLabelId = 7490;
    static constexpr int FirstValueId = 7506;
    static constexpr int ValueCount = 16;
    static constexpr int GroupedFirst = 8; // the first value of the classes
    static constexpr int ModalClass = 11;
    static constexpr int TransferId = 7178;
    static constexpr int TitleStringId = 16073; // "Statistics Results"

    explicit mvstatisticsboxdialog(TWindow* parent, TModule* module = nullptr);
    ~mvstatisticsboxdialog() override;

    void SetupWindow() override;
    // Every value shows "Unknown".
    void Clear();
    // Value k (0..15) as "%lG"; the modal class with a "-" after it.
    void SetValue(int k, double value);
    // The box's text into the application's results text.
    void TransferToResultsBox();
    // The text the transfer passes on.
    mvstring TransferText() const;

    // The link that holds this box, cleared when it goes.
    void SetOwner(mvstatisticsboxdialog** link) { owner_ = link; }
    void DetachOwner() { owner_ = nullptr; }

    mvstring variableLabel{u"x"};

private:
    mvstatisticsboxdialog** owner_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvstatisticsboxdialog);
};

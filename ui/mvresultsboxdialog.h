// mvresultsboxdialog: the "Results Box", a resizable tool window whose
// protected rich-text view shows every text result that objects and
// commands have reported. The application owns it, hands it its results
// text when it is made and appends each new result while it is open;
// closing the window keeps the object. The rule that ends each result is
// shown as wide as the view, so that it never wraps: the view's text is
// the results text with each rule fitted.
#pragma once

#include <memory>

#include "core/mvstring.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TWindow.h"

class mvrichedit;
class TDC;

class mvresultsboxdialog : public TWindow {
public:
    static constexpr int RichEditId = 7055;
    static constexpr int CaptionStringId = 16081;
    static constexpr int Width = 360;
    static constexpr int Height = 330;
    // The gap around the text view.
    static constexpr int Margin = 6;
    // The underscores of the rule that ends each result in the results text.
    static constexpr int RuleLength = 70;
    // The distance between the columns of a results table.
    static constexpr int TabStopTwips = 1500;

    // resultsText: the transfer buffer, owned by the caller.
    mvresultsboxdialog(TWindow* parent, mvstring* resultsText, TModule* module = nullptr);
    ~mvresultsboxdialog() override;

    // The text view takes the results text, its font and tab stops, and
    // shows its end.
    void SetupWindow() override;
    // Appends text at the end of the view and shows the last line.
    void AppendText(const mvstring& text);

    mvrichedit* GetRichEdit() const { return richEdit_; }
    // The text with each rule line as many underscores long as fit the view.
    mvstring Fitted(const mvstring& text);

protected:
    void EvSize(UINT sizeType, const TSize& size);

private:
    // How many underscores fit the view's width on one line.
    int RuleFitting();
    void SetTabStops(TDC& dc);
    // Shows the text again with its rules fitted to the view's width.
    void Refit();

    std::unique_ptr<TFont> font_;
    mvstring shown_; // the text shown, with its rules as the results text has them
    int fittedRule_ = 0;
    mvrichedit* richEdit_;

    DECLARE_RESPONSE_TABLE(mvresultsboxdialog);
};

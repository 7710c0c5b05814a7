// mvresultsboxdialog: the "Results Box", a resizable tool window whose
// protected rich-text view shows every text result that objects and
// commands have reported. The application owns it, hands it its results
// text when it is made and appends each new result while it is open;
// closing the window keeps the object.
#pragma once

#include <memory>

#include "core/mvstring.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TWindow.h"

class mvrichedit;

class mvresultsboxdialog : public TWindow {
public:
    static constexpr int RichEditId = 7055;
    static constexpr int CaptionStringId = 16081;
    static constexpr int Width = 360;
    static constexpr int Height = 330;
    // The gap around the text view.
    static constexpr int Margin = 6;

    // resultsText: the transfer buffer, owned by the caller.
    mvresultsboxdialog(TWindow* parent, mvstring* resultsText, TModule* module = nullptr);
    ~mvresultsboxdialog() override;

    // The text view takes the results text, its font and tab stops, and
    // shows its end.
    void SetupWindow() override;
    // Appends text at the end of the view and shows the last line.
    void AppendText(const mvstring& text);

    mvrichedit* GetRichEdit() const { return richEdit_; }

protected:
    void EvSize(UINT sizeType, const TSize& size);

private:
    std::unique_ptr<TFont> font_;
    mvrichedit* richEdit_;

    DECLARE_RESPONSE_TABLE(mvresultsboxdialog);
};

// mvopeningmodedialog: the dialog (template 5117) the full application may
// show at start, in which the user picks the level the menus and toolbars
// open at (Standard or Advanced) and may ask not to be asked again. On a
// right-to-left user locale it offers two more choices, made by the dialog
// itself: the full Arabic interface with Arabic mathematics, or Arabic
// menus only, in the system's message font. Its Close command is greyed:
// OK (or Escape) ends it. The title bar shows the program's small icon.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/mvdialog.h"

class TCheckBox;
class TFont;
class TRadioButton;

class mvopeningmodedialog : public mvdialog {
public:
    static constexpr int TemplateId = 5117;
    static constexpr int StandardId = 7900;
    static constexpr int AdvancedId = 7901;
    static constexpr int DontShowAgainId = 7902;
    static constexpr int FullArabicId = 7903;
    static constexpr int ArabicMenusOnlyId = 7904;

    // The check states, in the order the dialog transfers them; the last
    // two take part only on a right-to-left user locale.
    struct TTransferBuffer {
        uint16_t Standard = 0;
        uint16_t Advanced = 0;
        uint16_t DontShowAgain = 0;
        uint16_t FullArabic = 0;
        uint16_t ArabicMenusOnly = 0;
    };

    static constexpr int SmallIconId = 1001;

    mvopeningmodedialog(TWindow* parent, TTransferBuffer& buffer, TResId resId = TemplateId,
                        TModule* module = nullptr);
    ~mvopeningmodedialog() override;

    bool EvInitDialog(HWND focus) override;
    void SetupWindow() override;
    void GetWindowClass(WNDCLASSEXW& windowClass) override;

    // The extra buttons of a right-to-left locale; null on others.
    TRadioButton* GetFullArabicButton() const { return fullArabic_; }
    TRadioButton* GetArabicMenusOnlyButton() const { return arabicMenusOnly_; }

    // The font of the extra buttons; null on other locales.
    const TFont* GetMessageFont() const { return messageFont_.get(); }

private:
    TRadioButton* fullArabic_ = nullptr;
    TRadioButton* arabicMenusOnly_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::unique_ptr<TFont> messageFont_;
};

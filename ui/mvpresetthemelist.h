// mvpresetthemelist: the Presets drop-down of the axes sheets' Appearance
// pages, which previews a theme while the user browses it and puts the
// previous choice back on Escape. While the list is closed its first entry
// is the header "Select Preset Theme..."; while it is dropped the header is
// taken out, so that the arrow keys move over the themes alone. A theme's
// index is therefore its number while dropped and its number + 1 while
// closed. The pages keep the themes' looks; this keeps the list's rules.
// Also here: the font dialog over a font record, as the pages run it.
#pragma once

#include <cstdint>

#include "platform/owl/TChooseFontDialog.h"

class TComboBox;
class TWindow;

class mvpresetthemelist {
public:
    static constexpr int HeaderStringId = 16248; // "Select Preset Theme..."

    // The list control stays its page's.
    explicit mvpresetthemelist(TComboBox* list) : list_(list) {}

    // The header, then count theme names from the string firstNameId on;
    // the entry chosen when the list was last dropped is selected.
    void Fill(int firstNameId, int count);
    // The theme the selection shows, or -1 for the header or none.
    int SelectedTheme() const;
    bool IsDropped() const;
    // The list drops: remember the choice, take the header out and select
    // the same theme.
    void DropDown();
    // The list closes with a choice: the header goes back on top.
    void ChoiceMade();
    // The list closes without a choice (Escape): the header goes back and
    // the remembered choice is restored once the list has closed.
    void ChoiceCancelled();
    // The list has closed: true when the remembered choice was selected
    // again, which the page then previews.
    bool ClosedUp();

private:
    void InsertHeader();

    TComboBox* list_;
    int saved_ = 0;
    uint8_t cancelled_ = 0;
};

// Runs the font dialog (screen fonts, effects, the record's font first) on
// a record; with convert the record's height is in logical units (0.01 mm)
// rather than pixels. A cancelled dialog leaves the record as it was. The
// dialog's result.
int mvEditFontRecord(TWindow* parent, TChooseFontDialog::TData& font, bool convert);

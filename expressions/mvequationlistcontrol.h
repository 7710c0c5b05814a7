// mvequationlistcontrol: the page's equation key, an owner-drawn list box
// beside the graph in which each equation of the page's equation list
// stands as a swatch of its line colour (a grey and white chequer when it
// has none) followed by its name, ": " and its text. A double click edits
// the equation; the key also carries the commands Paste equation from
// history and Duplicate the selected equation, after which the page
// refreshes (message 0x501 to the parent). It takes no part in transfers.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/mvcommandids.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvstampmemo.h"

class mvequationlist;

class mvequationlistcontrol : public mvdoublelistcontrol {
public:
    // Commands of the key's menu.
    // The page message asking for a refresh after the equations changed.
    static constexpr UINT PageRefreshMessage = 0x501;
    // Pixels added to the widest text for the swatch and margins.
    static constexpr int SwatchAllowance = 30;

    mvequationlistcontrol(mvdoublelist* list, TWindow* parent, int id, int x, int y, int width, int height,
                          int flags, TModule* module = nullptr);
    explicit mvequationlistcontrol(StreamableInit);
    ~mvequationlistcontrol() override;

    void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;
    void ODAFocus(DRAWITEMSTRUCT& drawInfo) override;
    void ODASelect(DRAWITEMSTRUCT& drawInfo) override;

    // The widest "name: text" of the shown equations in the control's font,
    // plus SwatchAllowance; the page sizes the horizontal extent by it.
    int GetWidestItemWidth() const;
    // The text an equation shows in the key.
    static mvstring KeyTextOf(const mvobject& equation);

    // Command handlers; each returns the equation list's result.
    virtual int CmPasteFromHistory();
    virtual int CmDuplicate();

    DECLARE_STREAMER(mvequationlistcontrol, 1);

protected:
    // What the key shows of the shown list (its 2D equations), the colour
    // of an entry's swatch (its line colour), and the edit of the selected
    // entry on a double click (the list's result).
    virtual bool IsKeyEntry(const mvobject& object) const;
    virtual TColor SwatchColourOf(const mvobject& entry) const;
    virtual int EditSelectedEntry();
    // After a press moved the list's cursor to the entry it chose: nothing
    // more for the 2D key.
    virtual void EntryPressed() {}

    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvLButtonDblClk(UINT keys, const TPoint& point);
    void EvContextMenu(HWND window, int x, int y);

    // Refills and has the parent refresh the page after a change.
    void AfterChange();

private:
    mvequationlist* ShownEquations() const;
    // The width of a key text in the control's font, measured once: the
    // page lays the key out at every change, and a key of a thousand
    // equations measured every text each time.
    int MeasuredWidthOf(const mvstring& text, HDC& dc) const;
    int EntryWidthAt(size_t position, const mvobject& entry, HDC& dc) const;
    // Forgets the measured widths when the font is another or the texts
    // have mostly changed.
    void DropStaleWidths(int entries) const;
    void DrawSwatch(HDC dc, const RECT& place, int swatchWidth, TColor colour) const;

    // The entries the class library dispatches to (void handlers).
    void PasteFromHistoryCommand() { CmPasteFromHistory(); }
    void DuplicateCommand() { CmDuplicate(); }

    // Widths measured so far, and the font they were measured in.
    mutable std::unordered_map<std::u16string, int> measuredWidths_;
    mutable LOGFONTW measuredFont_{};
    // The width of each entry of the shown list by position, with the name
    // and description it was measured for: a layout takes it again while the
    // entry's record stamp is the same, compares the texts of an untracked
    // entry, and looks a text up only where one changed.
    struct measuredtext {
        mvstring name;
        mvstring description;
        int width = 0;
    };
    mutable mvstampmemo<measuredtext> measuredEntries_;
    // The widest of measuredEntries_ before the entries a pass looks at.
    mutable struct {
        int value = 0;
        size_t covered = 0;
    } widestSettled_;

    DECLARE_RESPONSE_TABLE(mvequationlistcontrol);
};

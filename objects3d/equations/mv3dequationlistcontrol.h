// mv3dequationlistcontrol: the 3D page's equation key, the 2D key's
// owner-drawn list box over the page's list of 3D equations: each line is a
// swatch (a surface's fill colour, a curve's line colour), the equation's
// name, ": " and its text. A double click edits the equation; Paste
// equation from history and Duplicate the selected equation add to the
// list; after a change the page refreshes (message 0x501 to the parent). A
// press on a line selects its equation on the page (message 0x506).
#pragma once

#include "expressions/mvequationlistcontrol.h"

class mv3dequationlist;

class mv3dequationlistcontrol : public mvequationlistcontrol {
public:
    // The page message after a press chose an entry: the page selects the
    // equation at the list's cursor.
    static constexpr UINT EntryChosenMessage = 0x506;

    mv3dequationlistcontrol(mvdoublelist* list, TWindow* parent, int id, int x, int y, int width, int height,
                            int flags, TModule* module = nullptr);
    explicit mv3dequationlistcontrol(StreamableInit);

    // The width of the widest line in pixels, with the swatch's allowance.
    int MeasureItems() const { return GetWidestItemWidth(); }

    int CmPasteFromHistory() override;
    int CmDuplicate() override;

    DECLARE_STREAMER(mv3dequationlistcontrol, 1);

protected:
    bool IsKeyEntry(const mvobject& object) const override;
    TColor SwatchColourOf(const mvobject& entry) const override;
    int EditSelectedEntry() override;
    void EntryPressed() override;

private:
    mv3dequationlist* ShownEquations() const;
};

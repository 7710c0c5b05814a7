// mv3dequationlist: the 3D page's list of 3D equations. Beyond the 3D
// object list it gives every equation the grid, makes new equations through
// their dialog, from the application's equation history and as copies
// (each with the default colour of the next equation), edits the current
// equation and its start-up options, and runs the View Equation List
// dialog. It keeps a list of equations its list dialog deleted (which the
// page removes with their dependants) and an option word: while it is set
// the list dialog moves deleted equations there instead of removing them.
// Neither is stored.
#pragma once

#include <cstdint>

#include "platform/owl/TColor.h"
#include "scene3d/mv3daxisobjectlist.h"

class mv3dequation;
class TWindow;

class mv3dequationlist : public mv3daxisobjectlist {
public:
    // Strings of the language module.
    static constexpr int EquationPrefixStringId = 15001;
    static constexpr int AddCaptionStringId = 16050;
    static constexpr int EditCaptionStringId = 16061;

    mv3dequationlist();
    explicit mv3dequationlist(StreamableInit);
    ~mv3dequationlist() override = default;

    // mvobject: the View Equation List dialog over a working list that
    // shares this one's equations, deleted list and option; 1 on OK, 2 on
    // cancel or when the dialog cannot be made.
    int Edit(TWindow* parent, mvstring& caption) override;
    // Stores the grid and binds every equation to it.
    void SetGrid(mvdirectx3dgrid* grid) override;

    // The next equation's colour, by the count before it is added, modulo 8.
    void GetNextColour(TColor* out) const;

    // Commands: 1 done, 0 cancelled or nothing to do, -100 out of memory.
    // A new equation through its dialog ("Add Equation"); on OK it is built,
    // appended, and a copy goes to the application's history.
    int AddEquation(TWindow* parent);
    // Copies of the 3D equations chosen in the history dialog (1 also
    // without the application).
    int AddFromHistory(TWindow* parent);
    // A copy of every 3D equation of source, each named anew.
    int AddCopies(const mvdoublelist& source);
    // The dialog ("Edit Equation") of the equation at the cursor; on OK it
    // is rebuilt and its dependants recalculated.
    int EditFirstEquation(TWindow* parent);
    // The start-up options of the equation at the cursor.
    int EditCurrentStartupOptions(TWindow* parent);
    // Deselects every equation and each of its branches.
    void DeselectAll();

    // The equations whose list box items a confirmed list dialog deleted
    // while the option was set.
    mvdoublelist& GetDeletedEquations() { return deleted_; }
    int32_t GetOption() const { return option_; }
    void SetOption(int32_t option) { option_ = option; }

    // A copy of source (mv3dequation::Assign) bound to the grid, built and
    // prepared; null without memory.
    mv3dequation* NewBuiltCopy(const mv3dequation& source) const;

    DECLARE_STREAMER(mv3dequationlist, 1);

private:
    // Sets the draw options' colours picked by mask to the next colour.
    void GiveNextColour(mv3dequation& equation, int mask) const;

    mvdoublelist deleted_;
    int32_t option_ = 0;
};

// mvwhiteboardpreferencespage: the Whiteboard page of the Preferences sheet
// (template 5056): one box for each whiteboard option bit (selection
// without Shift, the on-screen keyboard, the whiteboard theme, all thick
// lines). Writing the page clears every other bit.
#pragma once

#include <array>

#include "app/mvpreferencespage.h"

class TCheckBox;

class mvwhiteboardpreferencespage : public mvpreferencespage {
public:
    static constexpr int ResourceId = 5056;
    // The boxes of option bits 0 to 3.
    static constexpr std::array<int, 4> OptionIds = {7880, 7881, 7882, 7883};

    mvwhiteboardpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet,
                                TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;
    void Reset() override;

private:
    std::array<TCheckBox*, OptionIds.size()> boxes_;
};

// mvlinethicknesslistboxhost: the window the frame places inside a custom
// control of its command bars to hold the line-thickness list box (control
// 5164). It does no work of its own: the list box's choice goes to the
// frame, which hands the thickness to the active page.
//
// The host starts hidden: it shows only where a toolbar places it.
#pragma once

#include "core/mvcommandids.h"
#include "platform/owl/TWindow.h"

class mvlineselectorlistbox;

class mvlinethicknesslistboxhost : public TWindow {
public:
    static constexpr int ListBoxWidth = 146;
    static constexpr int ListBoxHeight = 144;

    explicit mvlinethicknesslistboxhost(TWindow* parent, TModule* module = nullptr);

    mvlineselectorlistbox& GetListBox() const { return *listBox_; }

protected:
    // A new choice goes unchanged to the host's parent.
    void LbnSelChange();

private:
    mvlineselectorlistbox* listBox_; // a child window: the host deletes it

    DECLARE_RESPONSE_TABLE(mvlinethicknesslistboxhost);
};

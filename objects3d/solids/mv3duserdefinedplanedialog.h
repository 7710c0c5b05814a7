// mv3duserdefinedplanedialog: "Edit Vector Plane" (template 5108): the
// nine maths edits of r = p + λu + μw as three column vectors, each between
// tall brackets that the dialog draws itself (owner-drawn statics: id 1014
// an opening bracket, 1015 a closing one). The texts are taken as typed.
#pragma once

#include "core/mvequationstring.h"
#include "platform/win/commctrl.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mv3duserdefinedplanedialog : public mvdialog {
public:
    static constexpr int ResourceId = 5108;
    static constexpr int OpeningBracketId = 1014;
    static constexpr int ClosingBracketId = 1015;
    static constexpr int EditIds[9] = {7862, 7863, 7864, 7865, 7866, 7867, 7868, 7869, 7870};

    // The transfer buffer: p1, p2, p3, u1, u2, u3, w1, w2, w3.
    struct mvtransfer {
        mvequationstring texts[9];
    };

    mv3duserdefinedplanedialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

    // Draws the owner-drawn bracket static (OpeningBracketId or
    // ClosingBracketId) as tall as the static; any other control is left.
    static void DrawBracket(UINT controlId, DRAWITEMSTRUCT& drawInfo);

protected:
    void EvDrawItem(UINT controlId, DRAWITEMSTRUCT& drawInfo);

private:
    mvequationeditcontrol* edits_[9];

    DECLARE_RESPONSE_TABLE(mv3duserdefinedplanedialog);
};

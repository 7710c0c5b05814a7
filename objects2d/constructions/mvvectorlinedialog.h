// mvvectorlinedialog: "Edit Vector Straight Line" (template 5069): the
// position vector a and the direction vector b of r = a + λb, each typed
// as a column. Help shows topic 3069 (the template's).
#pragma once

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mvvectorlinedialog : public mvdialog {
public:
    static constexpr int ResourceId = 5069;
    static constexpr int EditIds[4] = {7851, 7852, 7853, 7854}; // a x, a y, b x, b y

    // The transfer buffer: a x, a y, b x, b y.
    struct mvtransfer {
        mvequationstring texts[4];
    };

    mvvectorlinedialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

private:
    mvequationeditcontrol* first_ = nullptr;
};

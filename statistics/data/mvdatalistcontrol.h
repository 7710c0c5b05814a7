// mvdatalistcontrol: the left half of the statistics page's key, an
// owner-drawn list over the page's data sets. The selected data set shows a
// round marker before its name: white while its raw data are not yet
// grouped, light yellow once they are, light red for classes entered
// directly, with a cross for raw data. Clicking an item makes it the
// current data set; double-clicking edits it. It is the base of the
// object list (mvstatisticsobjectlistcontrol), which shares the click and
// the measuring.
#pragma once

#include <functional>

#include "core/mvdoublelistcontrol.h"

class mvgroupeddatasetobject;

class mvdatalistcontrol : public mvdoublelistcontrol {
public:
    // Pixels added to the widest name: room for the marker and a margin.
    static constexpr int NameAllowance = 30;
    // The message a page window takes as "reload your views".
    static constexpr UINT PageReloadedMessage = 0x501;

    mvdatalistcontrol(mvdoublelist* list, TWindow* parent, int id, int x, int y, int width, int height,
                      int flags, TModule* module = nullptr);
    explicit mvdatalistcontrol(StreamableInit);
    ~mvdatalistcontrol() override = default;

    void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;
    void ODASelect(DRAWITEMSTRUCT& drawInfo) override { ODADrawEntire(drawInfo); }
    void ODAFocus(DRAWITEMSTRUCT& drawInfo) override { ODADrawEntire(drawInfo); }
    // The widest name of the shown list in the control's font, plus
    // NameAllowance pixels; NameAllowance for an empty list.
    int GetWidestNameWidth();

    // Told of each data set a double-click has edited, before the page
    // reloads its views (the scene fits its axis to the values).
    std::function<void(mvgroupeddatasetobject&)> onDataSetEdited;

    DECLARE_STREAMER(mvdatalistcontrol, 1);

protected:
    // The clicked item's object becomes the shown list's current one.
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvLButtonDblClk(UINT keys, const TPoint& point);
    // What a double-click on the selected item does.
    virtual void EditSelectedItem(mvobject& item);
    void SetListStyles();
    mvobject* SelectedItemObject() const;

    DECLARE_RESPONSE_TABLE(mvdatalistcontrol);
};

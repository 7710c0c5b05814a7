// mvstatusboxdialog: the "Status Box" (template 5048), a one-line tool
// window that repeats the status-bar text in a large font for classroom
// projection. Only its width can be changed; a double click on its
// caption closes it. The application writes the text into static 7050.
#pragma once

#include <memory>

#include "platform/owl/TFont.h"
#include "ui/mvdialog.h"

class mvstatusboxdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5048;
    static constexpr int TextId = 7050;
    static constexpr int FontPoints = 12;
    // The gap around the text: left and right, top and bottom.
    static constexpr int MarginX = 9;
    static constexpr int MarginY = 5;

    mvstatusboxdialog(TWindow* parent, TResId resId = ResourceId, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    LRESULT EvSizing(WPARAM edge, LPARAM rect);
    void EvSize(UINT sizeType, const TSize& size);
    LRESULT EvNcLButtonDblClk(WPARAM, LPARAM);

private:
    std::unique_ptr<TFont> font_;

    DECLARE_RESPONSE_TABLE(mvstatusboxdialog);
};

/*
 * Shows a compiled help file in a browser control that fills the window. OpenFile opens the file,
 * hands it to mvchmpages for a number, and sends the browser to the address made from that number
 * and the default topic. The window keeps the number in served_ and closes it when another file
 * takes over or the window is destroyed.
 */
#include "app/mvchminstructionswindow.h"

#include "app/mvappresults.h"
#include "platform/chm/mvchmpages.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvchminstructionswindow, TWindow)
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvchminstructionswindow::mvchminstructionswindow(TWindow* parent, TModule* module)
    : TWindow(parent, u"Instructions", module) {
    mvPrepareInstructionsWindow(*this);
}

mvchminstructionswindow::~mvchminstructionswindow() {
    mvchmpages::Close(served_);
}

// Overridden operations

void mvchminstructionswindow::SetupWindow() {
    TWindow::SetupWindow();
    MakeBrowser();
}

// New operations

int mvchminstructionswindow::OpenFile(const mvstring& name) {
    if (!mvbrowser::Available()) {
        return 0;
    }
    MakeBrowser();
    if (browser_ == nullptr) {
        return 0;
    }
    std::unique_ptr<mvchmfile> file = mvchmfile::Open(name.ToUtf8());
    const std::string topic = file != nullptr ? file->DefaultTopic() : std::string();
    if (topic.empty()) {
        return MV_INSTRUCTIONS_NOT_LOADED;
    }
    const int served = mvchmpages::Serve(std::move(file));
    if (served == 0 || !browser_->Navigate(mvchmpages::AddressOf(served, topic))) {
        mvchmpages::Close(served);
        return MV_INSTRUCTIONS_NOT_LOADED;
    }
    // The old file is given up only once the new one is showing, so a failed open leaves served_
    // and fileName_ as they were.
    mvchmpages::Close(served_);
    served_ = served;
    fileName_ = name;
    return 1;
}

void mvchminstructionswindow::MakeBrowser() {
    // SetupWindow and OpenFile both call this; without a window handle it makes nothing, and a
    // browser already made is kept.
    if (browser_ == nullptr && IsWindow()) {
        browser_ = mvbrowser::Create(GetHandle(), BrowserId, GetClientRect());
    }
}

// Handlers

void mvchminstructionswindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    if (browser_ != nullptr) {
        ::MoveWindow(browser_->GetHandle(), 0, 0, size.cx, size.cy, TRUE);
    }
}

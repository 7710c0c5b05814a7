#include "support/mvgraphpagetest.h"

#include <string>

#include "platform/win/mvmessagepump.h"

mvgraphpagetest::TTopLevelPage::TTopLevelPage(int x, int y, int width, int height)
    : TMVantaMDIGraphChild(nullptr) {
    Attr.X = x;
    Attr.Y = y;
    Attr.W = width;
    Attr.H = height;
    Attr.Style = WS_POPUP | WS_VISIBLE;
}

mvgraphpagetest::mvgraphpagetest()
    : previousHandler_(
          mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; })) {}

mvgraphpagetest::~mvgraphpagetest() {
    mvmessagepump::PumpPending();
    mvscripteddialogs::SetFailureHandler(previousHandler_);
}

// mvhelpwindow: the application's help window, a top-level window holding
// the browser control (platform/browser) that shows the help pages. The
// application makes it on first use and asks it for topics; every Help
// button ends here through TMVantaApp::ShowContextHelp.
//
// A topic is the help page with "_CSH" before its ".htm", then "#", the
// topic id and the level's form ("|AdvancedCSH"; "...Online" for languages
// other than English), loaded as a file: address with that fragment.
// Without a browser (no X display for WebKit) no topic is shown.
// Not here: window icons, which the displays do not show.
#pragma once

#include <string>

#include "core/mvstring.h"
#include "platform/browser/mvbrowser.h"
#include "platform/owl/TWindow.h"

class mvhelpwindow : public TWindow {
public:
    // The browser's child id.
    static constexpr int BrowserId = 100;
    // The mode asking for a topic; any other shows the contents.
    static constexpr int TopicMode = 15;
    static constexpr int MinimumWidth = 755;

    explicit mvhelpwindow(TWindow* parent, TModule* module = nullptr);

    // Navigates to the help page's topic: 1 when the load started (the
    // window then takes the focus), 0 without a browser or for an address
    // the browser refuses.
    int ShowTopic(const mvstring& path, int mode, int topic);
    // The address ShowTopic loads, for a level (0 Standard, 1 Advanced) and
    // the user's language abbreviation ("ENU").
    static std::u16string TopicAddress(std::u16string_view path, int mode, int topic, int level,
                                       std::u16string_view language);
    // Where the window goes on a desktop of that size.
    static TRect Placement(int desktopWidth, int desktopHeight);

    mvbrowser* GetBrowser() const { return browser_; }

protected:
    void SetupWindow() override;
    void EvSize(UINT sizeType, const TSize& size);

private:
    mvbrowser* browser_ = nullptr; // belongs to its window

    DECLARE_RESPONSE_TABLE(mvhelpwindow);
};

// mvhtmlinstructionswindow: the window that shows a page's instructions
// when they are an HTML file, in the browser control (platform/browser).
// Local (file:) pages get the script object mvjavascriptobject, through
// which their script can open a help topic ("ShowHelp") or run a command
// of the application ("SendCommand"); pages reached over the network, and
// the frames of any page, never get it.
//
// The browser's events keep a navigating flag (set when a load starts,
// cleared when it completes) and give every committed document a fresh
// script object; the page's side of it is the browser's user script.
#pragma once

#include <string>

#include "app/mvinstructionswindowmanager.h"
#include "app/mvjavascriptobject.h"
#include "core/mvstring.h"
#include "platform/browser/mvbrowser.h"
#include "platform/com/mvcomptr.h"
#include "platform/owl/TWindow.h"

class mvhtmlinstructionswindow : public TWindow, private mvbrowserevents {
public:
    static constexpr int BrowserId = 100;
    // The script message handler the page's side posts to.
    static constexpr const char* ScriptHandler = "mirovanta";

    explicit mvhtmlinstructionswindow(TWindow* parent, TModule* module = nullptr);

    // Starts loading an address (a file path or a URI): false without a
    // browser or for an address it refuses.
    bool Navigate(const mvstring& address);
    // "ShowHelp" opens the help topic, "SendCommand" sends the command to
    // the application's main window (none: nothing); the argument is read
    // as a decimal number, else 0. Other commands do nothing. Always 1.
    int OnExternalCall(const mvstring& command, const mvstring& argument);
    mvstring OnExternalStringCall(const mvstring& command, const mvstring& argument);

    mvbrowser* GetBrowser() const { return browser_; }

    mvinstructionswindowlink ManagerLink;
    bool IsNavigating() const { return navigating_; }
    // The script object of the document shown (null before the first).
    mvjavascriptobject* GetScriptObject() const { return scriptObject_.Get(); }

protected:
    void SetupWindow() override;
    void EvSize(UINT sizeType, const TSize& size);
    bool EvEraseBkgnd(HDC dc);

private:
    void BeforeNavigate(const std::u16string& address) override;
    void NavigateComplete(const std::u16string& address) override;
    void DocumentComplete(const std::u16string& address) override;
    void ScriptMessage(const std::u16string& handler, const std::u16string& address,
                       const std::vector<mvscriptvalue>& values) override;

    mvbrowser* browser_ = nullptr; // belongs to its window
    bool navigating_ = true;
    // Known to the page's side only, so that no other page's frame can call.
    std::u16string token_;
    mvcomptr<mvcomobjectnolock<mvjavascriptobject>> scriptObject_;

    DECLARE_RESPONSE_TABLE(mvhtmlinstructionswindow);
};

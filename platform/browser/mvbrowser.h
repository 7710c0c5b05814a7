// mvbrowser: the web browser control, a child window that shows web pages
// with WebKitGTK. On the GTK display the web view is shown over the child
// window in its top-level window's GtkWindow and takes the user's pointer
// and keys itself; on the headless display it lives in an offscreen GTK
// window and the child paints its latest snapshot. Either way WebKit needs
// an X display (GTK started on it): without one no control is made.
//
// The owner hears of loads through mvbrowserevents, called from the child's
// window procedure (never inside GLib's dispatch), for the top frame only:
// BeforeNavigate (a load starts), NavigateComplete (the new document is
// committed), DownloadBegin (its first data) and DocumentComplete (finished
// or failed; a failed load shows WebKit's error page). Page scripts talk to
// the owner through script message handlers
// (window.webkit.messageHandlers.<name>.postMessage(array)); user scripts run
// at document start in the top frame of the pages whose addresses match
// their patterns. Schemes of our own (RegisterScheme) serve pages from the
// program, such as the entries of a compiled help file.
//
// An owner that asks for them (InterceptNavigations) decides every
// navigation the page starts, in any frame, through NavigationRequested;
// the loads the program asks for (Navigate, LoadHtml) are not asked about.
// New windows (a link aimed at "_blank", window.open) open nowhere unless
// AllowNewWindows: each then opens as a plain top-level window with a
// control of its own, titled by its page, that nobody is asked about; it is
// owned by the opener's top-level window and goes with it.
//
// The keys and the right click that the page's widget takes itself on the
// live display pass the running mvmessageloop's filters first, as
// WM_KEYDOWN/WM_SYSKEYDOWN/WM_KEYUP/WM_SYSKEYUP and WM_RBUTTONUP (the click
// that opens the page's menu) for the control's window: a message a filter
// takes never reaches the page.
//
// WebKit is loaded with the control's implementation (libmvwebkit.so, beside
// the platform library) when the first control is made or scheme
// registered, so that programs that show no web page never load it.
//
// Not here: downloads to files, printing, back and forward, persistent
// cookies or caches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/winuser.h"

// One value of a script message: a text, or some other value.
struct mvscriptvalue {
    bool IsText = false;
    std::u16string Text;
};

// The editing commands of an editable page.
enum class mveditingcommand { Cut, Copy, Paste, SelectAll, Undo, Redo };

class mvbrowserevents {
public:
    virtual ~mvbrowserevents() = default;
    virtual void BeforeNavigate(const std::u16string& /*address*/) {}
    virtual void NavigateComplete(const std::u16string& /*address*/) {}
    virtual void DownloadBegin() {}
    virtual void DocumentComplete(const std::u16string& /*address*/) {}
    // The page's title changed; it may come after DocumentComplete.
    virtual void TitleChange(const std::u16string& /*title*/) {}
    // A page posted values (its array's elements, or the one value posted)
    // to the handler of that name; address is the top frame's page.
    virtual void ScriptMessage(const std::u16string& /*handler*/, const std::u16string& /*address*/,
                               const std::vector<mvscriptvalue>& /*values*/) {}
    // With InterceptNavigations: the page asks to go to address (a link, a
    // form, a script, a frame's load); true lets it go, false cancels it.
    virtual bool NavigationRequested(const std::u16string& /*address*/) { return true; }
    // PNG or JPEG files of this computer were dropped onto the page at a
    // point of the control (another program's drag: the page itself is
    // given no file's bytes); the page has not seen them.
    virtual void PicturesDropped(const std::vector<std::u16string>& /*files*/, POINT /*at*/) {}
};

// What a scheme of our own answers for an address: the data and its MIME
// type, or false for "not found".
using mvschemehandler =
    std::function<bool(const std::u16string& address, std::string& data, std::string& mime)>;

class mvbrowser {
public:
    // The class of the control's window.
    static constexpr const char16_t* ClassName = u"MirovantaBrowser";

    // Whether WebKit can start here (GTK starts on an X display).
    static bool Available();
    // Makes the control's child window (WS_CHILD and the style given) with
    // the control on it; null when WebKit cannot start or the window cannot
    // be made. The control belongs to its window and goes with it.
    static mvbrowser* Create(HWND parent, int id, const RECT& place, DWORD style = WS_VISIBLE);
    // The control of a window made by Create, else null.
    static mvbrowser* FromWindow(HWND window);
    // Serves addresses "<scheme>:..." with handler in every control of the
    // process; false when the scheme is taken or WebKit cannot start.
    static bool RegisterScheme(std::string_view scheme, mvschemehandler handler);

    HWND GetHandle() const { return window_; }
    void SetEvents(mvbrowserevents* events) { events_ = events; }
    // Whether the page's own navigations go to NavigationRequested (off at first).
    virtual void InterceptNavigations(bool intercept) = 0;
    // Whether the page may open new windows (off at first: they open nowhere).
    virtual void AllowNewWindows(bool allow) = 0;

    // Starts loading an address; an absolute file path (its "#" fragment
    // kept) becomes a file: address. False when the address is empty or not
    // one WebKit can load.
    virtual bool Navigate(std::u16string_view address) = 0;
    // Shows a document given as HTML text, at the address base (about:blank
    // when empty).
    virtual void LoadHtml(std::string_view html, std::string_view base = {}) = 0;
    // The top frame's address and title ("" before the first load).
    virtual std::u16string GetAddress() const = 0;
    virtual std::u16string GetTitle() const = 0;
    virtual bool IsLoading() const = 0;

    // Runs GLib's loop until the current load has finished: false when it
    // had not within the time.
    virtual bool WaitUntilLoaded(unsigned milliseconds = 10000) = 0;
    // Lets the user edit the page's text (a rich-text editor), or not.
    virtual void SetEditable(bool editable) = 0;
    // Runs an editing command on the page's selection, as its keys would
    // (the clipboard's commands use the display's clipboard). The page sees
    // it before any script run after it.
    virtual void ExecuteEditingCommand(mveditingcommand command) = 0;
    // Runs source in the page and waits for its value (as text, into result
    // when given), running GLib's loop meanwhile: false when the script
    // failed or gave no answer within the time.
    virtual bool RunScript(std::u16string_view source, std::u16string* result = nullptr,
                           unsigned milliseconds = 5000) = 0;

    // Runs source at the start of every top-frame document whose address
    // matches one of the patterns ("file:///*"; every page when none).
    virtual void AddUserScript(std::u16string_view source,
                               const std::vector<std::string>& allowedAddresses) = 0;
    // Makes window.webkit.messageHandlers.<name> post to ScriptMessage.
    virtual bool AddScriptMessageHandler(std::string_view name) = 0;

protected:
    // The implementation's control on its window; it goes with the window.
    explicit mvbrowser(HWND window) : window_(window) {}
    virtual ~mvbrowser() = default;
    mvbrowser(const mvbrowser&) = delete;
    mvbrowser& operator=(const mvbrowser&) = delete;

    HWND window_;
    mvbrowserevents* events_ = nullptr;
};

// The entry points of libmvwebkit.so (C names mvWebKitCreate and
// mvWebKitRegisterScheme), looked up when first needed.
using mvwebkitcreate = mvbrowser* (*)(HWND parent, int id, const RECT* place, DWORD style);
using mvwebkitregisterscheme = bool (*)(const char* scheme, size_t length, mvschemehandler* handler);

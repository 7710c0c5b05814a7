// The browser control on WebKitGTK: the implementation of mvbrowser, built
// as libmvwebkit.so and loaded by the platform library when the first
// control is made or scheme registered.
#include "platform/browser/mvbrowser.h"

#include <webkit2/webkit2.h>

#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/display/mvdisplay.h"
#include "platform/display/mvgtkclipboard.h"
#include "platform/display/mvgtkdisplay.h"
#include "platform/display/mvgtkkeyboard.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/mvinputstate.h"
#include "platform/win/mvmessageloop.h"
#include "platform/win/mvwindowclass.h"
#include "platform/win/unicode.h"
#include "platform/win/winaccel.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// Posted to the control's window when events wait in its queue.
constexpr UINT WM_BROWSEREVENTS = WM_USER + 0x7B0;

// Deliver has one case for each kind and no default, so a kind added here without a case there
// would be dropped without notice.
enum class mveventkind {
    BeforeNavigate,
    NavigateComplete,
    DownloadBegin,
    DocumentComplete,
    TitleChange,
    ScriptMessage,
    NavigationRequested,
    PicturesDropped
};

// Which fields are filled depends on the kind: handler and values belong to ScriptMessage, and
// TitleChange carries the title in address. Moving an event copies the raw decision pointer and
// leaves it in the source as well, so only the event moved to may be settled.
struct mvbrowserevent {
    mveventkind kind;
    std::u16string address;
    std::u16string handler;
    std::vector<mvscriptvalue> values;
    // NavigationRequested: WebKit's decision, held until the owner answers.
    WebKitPolicyDecision* decision = nullptr;
    // PicturesDropped: the files and the view's point they were dropped at.
    std::vector<std::u16string> files{};
    POINT at{};
};

// Whether a local file begins as a PNG or JPEG picture does.
bool IsPictureFile(const std::string& path) {
    static constexpr std::string_view Png("\x89PNG\r\n\x1A\n", 8);
    static constexpr std::string_view Jpeg("\xFF\xD8\xFF", 3);
    std::ifstream file(path, std::ios::binary);
    char start[8] = {};
    file.read(start, sizeof start);
    // Only the bytes really read are compared: a file that cannot be opened gives an empty view
    // and so false, while a three-byte file can still match Jpeg.
    const std::string_view read(start, static_cast<size_t>(file.gcount()));
    return read.starts_with(Png) || read.starts_with(Jpeg);
}

// Answers a held navigation decision and lets go of it.
void Settle(mvbrowserevent& event, bool proceed) {
    // Events of other kinds hold no decision, so callers may settle any event without looking at
    // its kind. Clearing the pointer below makes a second call do nothing.
    if (event.decision == nullptr) {
        return;
    }
    proceed ? webkit_policy_decision_use(event.decision) : webkit_policy_decision_ignore(event.decision);
    g_object_unref(event.decision);
    event.decision = nullptr;
}

// The size of a window opened by a page.
constexpr int PopupWidth = 640;
constexpr int PopupHeight = 480;

// WebKit returns null for an address or title it does not have; that becomes an empty text. The
// result is a copy, so the caller still owns, and where needed frees, what it passed.
std::u16string Utf16Of(const char* text) {
    return text != nullptr ? Utf8ToUtf16(text) : std::u16string();
}

// Map entries keep their addresses when others are added. RegisterScheme relies on this, since
// WebKit holds a pointer to the handler stored here.
std::map<std::string, mvschemehandler>& Schemes() {
    static std::map<std::string, mvschemehandler> schemes;
    return schemes;
}

// A text of a script value: strings as they are, anything else marked.
mvscriptvalue ValueOf(JSCValue* value) {
    mvscriptvalue result;
    if (value != nullptr && jsc_value_is_string(value)) {
        result.IsText = true;
        // jsc_value_to_string hands over a newly allocated text, which has to be freed after the
        // conversion.
        gchar* text = jsc_value_to_string(value);
        result.Text = Utf16Of(text);
        g_free(text);
    }
    return result;
}

// An array gives one value for each element, anything else a list of one. ["a", 5] becomes a text
// value "a" and a value not marked as text; an empty array gives an empty list, and a null pointer
// a single unmarked value.
std::vector<mvscriptvalue> ValuesOf(JSCValue* posted) {
    std::vector<mvscriptvalue> values;
    if (posted == nullptr || !jsc_value_is_array(posted)) {
        values.push_back(ValueOf(posted));
        return values;
    }
    // Property reads return new references, so the length and each element are released as soon as
    // they are converted.
    JSCValue* length = jsc_value_object_get_property(posted, "length");
    const int32_t count = jsc_value_to_int32(length);
    g_object_unref(length);
    for (int32_t index = 0; index < count; ++index) {
        JSCValue* element = jsc_value_object_get_property_at_index(posted, static_cast<guint>(index));
        values.push_back(ValueOf(element));
        g_object_unref(element);
    }
    return values;
}

// Answers a request for a registered scheme. The data pointer is the handler kept in Schemes; it
// fills body and mime, or returns false, which ends the request with a not-found error.
void ServeScheme(WebKitURISchemeRequest* request, gpointer data) {
    const auto* handler = static_cast<const mvschemehandler*>(data);
    std::string body;
    std::string mime;
    if (!(*handler)(Utf16Of(webkit_uri_scheme_request_get_uri(request)), body, mime)) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    const auto size = static_cast<gint64>(body.size());
    // The bytes are copied because WebKit may read the stream after this function has returned and
    // body is gone.
    GBytes* bytes = g_bytes_new(body.data(), body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    // A null type tells WebKit that the content type is not known.
    webkit_uri_scheme_request_finish(request, stream, size, mime.empty() ? nullptr : mime.c_str());
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

} // namespace

// The control on WebKit; its window's user data holds it as an mvbrowser.
class mvwebkitbrowser final : public mvbrowser {
public:
    struct mvstate;

    // relatedView: the WebKit view of the control whose page opens this one
    // in a new window (it then shares that control's web process), or null.
    mvwebkitbrowser(HWND window, void* relatedView);
    ~mvwebkitbrowser() override;
    static mvwebkitbrowser* CreateOn(HWND parent, int id, const RECT& place, DWORD style, void* relatedView);
    // The downcast matches CreateOn, which stores the pointer as an mvbrowser.
    static mvwebkitbrowser* Of(HWND window) { return static_cast<mvwebkitbrowser*>(FromWindow(window)); }
    static bool RegisterScheme(std::string_view scheme, mvschemehandler handler);

    void InterceptNavigations(bool intercept) override;
    void AllowNewWindows(bool allow) override;
    bool Navigate(std::u16string_view address) override;
    void LoadHtml(std::string_view html, std::string_view base) override;
    std::u16string GetAddress() const override;
    std::u16string GetTitle() const override;
    bool IsLoading() const override;
    bool WaitUntilLoaded(unsigned milliseconds) override;
    void SetEditable(bool editable) override;
    void ExecuteEditingCommand(mveditingcommand command) override;
    bool RunScript(std::u16string_view source, std::u16string* result, unsigned milliseconds) override;
    void AddUserScript(std::u16string_view source, const std::vector<std::string>& allowedAddresses) override;
    bool AddScriptMessageHandler(std::string_view name) override;

    HWND Window() const { return window_; }
    mvbrowserevents* Events() const { return events_; }

    // Held on the heap so that its address stays fixed: the view's signal handlers get it as their
    // data.
    std::unique_ptr<mvstate> state_;
};

// What the control keeps of WebKit. GLib's callbacks only queue events
// (or take a snapshot), then post WM_BROWSEREVENTS to the window.
struct mvwebkitbrowser::mvstate {
    // A snapshot asked for and not yet answered; its state is cleared when
    // the control goes first, since GLib always calls back once.
    struct mvsnapshotrequest {
        mvstate* state;
    };

    HWND window = nullptr;
    // One reference is held here, whether the manager was made for this control or shared with its
    // opener.
    WebKitUserContentManager* content = nullptr;
    WebKitWebView* view = nullptr;
    GtkWidget* offscreen = nullptr; // headless: the window holding the view
    bool attached = false;          // GTK display: shown over the child
    // The latest picture of the page, owned here; SnapshotTaken replaces it and Paint draws it.
    cairo_surface_t* snapshot = nullptr;
    // At most one request is in flight. SnapshotTaken frees it, never the control.
    mvsnapshotrequest* pendingSnapshot = nullptr;
    std::vector<mvbrowserevent> queue;
    // True while a WM_BROWSEREVENTS is on its way, so that a burst of events posts only one
    // message.
    bool notified = false;
    // A load was asked for and has not finished (WebKit starts it later).
    bool loadPending = false;
    // The page's navigations go to the owner; new windows may open.
    bool intercept = false;
    bool newWindows = false;
    // The address of the load the program asked for last, until WebKit
    // asks about it: that one is not the page's own navigation.
    std::string programLoad;
    // Script message handlers by name (a list: signals keep their addresses).
    struct mvhandler {
        mvstate* state;
        std::string name;
    };
    std::list<mvhandler> handlers;
    // The local picture files a drag over the view offers; empty when it
    // offers anything else.
    std::vector<std::string> draggedPictures;
    // Kept only to compare with the drag that drops; no reference is held, so it must not be used
    // for anything else.
    GdkDragContext* picturesDrag = nullptr; // the drag that offers them

    // Keeps the order of arrival. Owner code does not run from here, but later in Deliver, outside
    // WebKit's callback.
    void Queue(mvbrowserevent event) {
        queue.push_back(std::move(event));
        if (!notified) {
            // When the post fails, notified stays false and the next event tries again.
            notified = PostMessageW(window, WM_BROWSEREVENTS, 0, 0) != FALSE;
        }
    }

    std::u16string Address() const { return Utf16Of(webkit_web_view_get_uri(view)); }

    static void LoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* state = static_cast<mvstate*>(data);
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            // The address is read now, because the view may have moved on by the time the owner
            // gets the event.
            state->Queue({mveventkind::BeforeNavigate, state->Address(), {}, {}});
            break;
        case WEBKIT_LOAD_COMMITTED:
            state->Queue({mveventkind::DownloadBegin, {}, {}, {}});
            state->Queue({mveventkind::NavigateComplete, state->Address(), {}, {}});
            break;
        case WEBKIT_LOAD_FINISHED:
            // WebKit reports this stage after a failed load too, so a wait on loadPending also
            // ends when the page cannot be had.
            state->loadPending = false;
            state->Queue({mveventkind::DocumentComplete, state->Address(), {}, {}});
            state->TakeSnapshot();
            break;
        default:
            break;
        }
    }

    // The new title travels in the event's address field, from where Deliver passes it on.
    static void TitleChanged(WebKitWebView* view, GParamSpec*, gpointer data) {
        static_cast<mvstate*>(data)->Queue(
            {mveventkind::TitleChange, Utf16Of(webkit_web_view_get_title(view)), {}, {}});
    }

    // Returning FALSE leaves the matter to WebKit's default handling; TRUE means the decision has
    // been, or will be, answered here. Only navigations are put to the owner, and only while
    // intercept is set.
    static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
        auto* state = static_cast<mvstate*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            if (!state->newWindows) {
                webkit_policy_decision_ignore(decision);
                return TRUE;
            }
            // WebKit then goes on to the create signal, where CreateView makes the window.
            return FALSE;
        }
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION || !state->intercept) {
            return FALSE;
        }
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        const std::string address = uri != nullptr ? uri : "";
        // Passes the program's own load once. After Navigate to a page, the first request for that
        // address goes through and clears the text, so a later link to the same address is put to
        // the owner.
        if (!state->programLoad.empty() && address == state->programLoad) {
            state->programLoad.clear();
            return FALSE;
        }
        // Decided once the owner has answered, from the window's procedure.
        mvbrowserevent event{mveventkind::NavigationRequested, Utf16Of(uri), {}, {}};
        // The extra reference keeps the decision alive after this callback; Settle gives it back.
        event.decision = WEBKIT_POLICY_DECISION(g_object_ref(decision));
        state->Queue(std::move(event));
        return TRUE;
    }

    // Defined after mvbrowserpopup, whose Open it calls.
    static GtkWidget* CreateView(WebKitWebView* view, WebKitNavigationAction*, gpointer data);

    // Keys the page's widget takes itself pass the loop's filters first.
    static gboolean KeyEvent(GtkWidget*, GdkEventKey* event, gpointer data) {
        auto* state = static_cast<mvstate*>(data);
        const UINT key = mvKeyOfKeyval(event->keyval);
        // A key without a virtual-key code, or a loop with no filters, leaves the event to the
        // page untouched.
        if (key == 0 || !mvmessageloop::FiltersInput()) {
            return FALSE;
        }
        const bool down = event->type == GDK_KEY_PRESS;
        const bool alt = (event->state & GDK_MOD1_MASK) != 0;
        // Accelerators read Shift, Ctrl and Alt from the key state.
        std::array<BYTE, 256>& keys = mvinputstate::Instance().synchronousKeys;
        mvinputstate::ApplyKey(keys, VK_SHIFT, (event->state & GDK_SHIFT_MASK) != 0);
        mvinputstate::ApplyKey(keys, VK_CONTROL, (event->state & GDK_CONTROL_MASK) != 0);
        mvinputstate::ApplyKey(keys, VK_MENU, alt);
        MSG message{};
        message.hwnd = state->window;
        // With Alt held, the system variants of the messages are used, as Win32 does.
        message.message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        message.wParam = key;
        // Packs a repeat count of 1, the hardware code in bits 16 to 23 and the release flag.
        // Pressing a key with code 0x26 gives 0x00260001.
        message.lParam = 1 | (static_cast<LPARAM>(event->hardware_keycode & 0xFF) << 16) |
                         (down ? 0 : static_cast<LPARAM>(KF_RELEASED));
        // TRUE stops GTK from passing the key on, so a key that a filter has used does not reach
        // the page as well.
        return mvmessageloop::FilterInput(&message) ? TRUE : FALSE;
    }

    // The right click that opens the page's menu passes the filters first.
    static gboolean ContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent* event, WebKitHitTestResult*,
                                gpointer data) {
        auto* state = static_cast<mvstate*>(data);
        gdouble x = 0;
        gdouble y = 0;
        // Without an event the point stays at 0, 0.
        if (event != nullptr) {
            gdk_event_get_coords(event, &x, &y);
        }
        MSG message{};
        message.hwnd = state->window;
        message.message = WM_RBUTTONUP;
        // The point goes in as x in the low word and y in the high word: 10, 20 gives 0x0014000A.
        message.lParam = MAKELPARAM(static_cast<int>(x), static_cast<int>(y));
        // A filter that takes the click returns TRUE here, which keeps WebKit from showing its
        // menu.
        return mvmessageloop::FilterInput(&message) ? TRUE : FALSE;
    }

    // WebKit asks for a drag's data as it enters the view; its answer is
    // read here too, before WebKit takes it. WebKit gives a page no file's
    // bytes from another program's drag (only the file's address as a
    // link), so the owner is given dropped picture files itself.
    static void DragDataReceived(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data,
                                 guint, guint, gpointer user) {
        auto* state = static_cast<mvstate*>(user);
        gchar** uris = gtk_selection_data_get_uris(data);
        // Data that is no list of addresses says nothing about files, so what an earlier answer
        // recorded is left standing. DragDrop tells drags apart by their context.
        if (uris == nullptr) {
            return;
        }
        state->draggedPictures.clear();
        state->picturesDrag = context;
        for (gchar** uri = uris; *uri != nullptr; ++uri) {
            gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
            // The path is null for an address that is not a local file, which therefore counts as
            // no picture.
            const bool picture = path != nullptr && IsPictureFile(path);
            if (picture) {
                state->draggedPictures.emplace_back(path);
            }
            g_free(path);
            // One other item spoils the whole drag: a.png with b.txt leaves the list empty, and
            // the drop then stays with WebKit.
            if (!picture) {
                state->draggedPictures.clear();
                break;
            }
        }
        g_strfreev(uris);
    }

    // A drop of picture files only onto an editable page goes to the owner,
    // which puts them in the text; any other drop is WebKit's.
    static gboolean DragDrop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time, gpointer user) {
        auto* state = static_cast<mvstate*>(user);
        // Three things must hold: pictures were recorded, they came from this very drag, and the
        // page can be edited. Otherwise FALSE lets WebKit's own drop handling run.
        if (state->draggedPictures.empty() || state->picturesDrag != context ||
            !webkit_web_view_is_editable(state->view)) {
            return FALSE;
        }
        mvbrowserevent event{mveventkind::PicturesDropped, state->Address(), {}, {}};
        for (const std::string& path : state->draggedPictures) {
            event.files.push_back(Utf8ToUtf16(path));
        }
        event.at = {x, y};
        state->draggedPictures.clear();
        // Reports success to the source, with FALSE for deletion so that it keeps its files. Since
        // WebKit does not see this drop, the drag has to be finished here.
        gtk_drag_finish(context, TRUE, FALSE, time);
        state->Queue(std::move(event));
        return TRUE;
    }

    // The data is the mvhandler, not the mvstate, because this one function serves every
    // registered name and must learn which one was called.
    static void MessageReceived(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
        const auto* handler = static_cast<mvhandler*>(data);
        mvstate* state = handler->state;
        mvbrowserevent event{mveventkind::ScriptMessage, state->Address(), Utf8ToUtf16(handler->name), {}};
        // The values are turned into plain texts at once, so that nothing queued depends on the
        // script result after the callback.
        event.values = ValuesOf(webkit_javascript_result_get_js_value(result));
        state->Queue(std::move(event));
    }

    // Headless: the child paints what the view shows.
    void TakeSnapshot() {
        // Does nothing when the view is shown by the display itself, or while an earlier request
        // is unanswered.
        if (offscreen == nullptr || pendingSnapshot != nullptr) {
            return;
        }
        // Passed to SnapshotTaken, which deletes it even when the control has gone in the
        // meantime.
        pendingSnapshot = new mvsnapshotrequest{this};
        webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                     nullptr, SnapshotTaken, pendingSnapshot);
    }

    static void SnapshotTaken(GObject* view, GAsyncResult* result, gpointer data) {
        auto* request = static_cast<mvsnapshotrequest*>(data);
        // Finished before looking at the state: the picture belongs to us either way and has to be
        // released if nobody wants it.
        cairo_surface_t* surface =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
        mvstate* state = request->state;
        delete request;
        if (state == nullptr) {
            if (surface != nullptr) {
                cairo_surface_destroy(surface);
            }
            return;
        }
        state->pendingSnapshot = nullptr;
        // A failed snapshot gives null, and the previous picture then stays on show.
        if (surface != nullptr) {
            if (state->snapshot != nullptr) {
                cairo_surface_destroy(state->snapshot);
            }
            state->snapshot = surface;
            InvalidateRect(state->window, nullptr, FALSE);
        }
    }
};

// The window side of the control: Procedure finds the browser of a window and hands its messages
// to Paint, Follow and Deliver. It keeps no state of its own; everything is in the mvstate passed
// in or reached through the browser.
struct mvbrowserwindow {
    static void Paint(HWND window, mvwebkitbrowser::mvstate& state) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        // The picture is composed in a memory bitmap and copied to the window in one step, so that
        // no half-drawn state shows.
        HDC memory = CreateCompatibleDC(dc);
        // An empty client area still gets a bitmap of 1 by 1.
        HBITMAP bitmap =
            mvgdibitmap::Create(std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (state.snapshot != nullptr) {
            cairo_surface_t* target =
                mvgdiobject::FindAs<mvgdibitmap>(reinterpret_cast<HGDIOBJ>(bitmap))->surface;
            cairo_t* cr = cairo_create(target);
            cairo_set_source_surface(cr, state.snapshot, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_mark_dirty(target);
        }
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // The bitmap must be out of the device context before it is deleted, so the earlier one is
        // selected back first.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(window, &paint);
    }

    // Hands the waiting events to the owner in order of arrival. Owner code may destroy the
    // control, so after each call the browser and its state are touched again only once IsWindow
    // has confirmed the window.
    static void Deliver(mvwebkitbrowser& browser) {
        mvwebkitbrowser::mvstate& state = *browser.state_;
        std::vector<mvbrowserevent> events;
        // The queue is emptied and notified cleared before any owner code runs. An event that
        // arrives during a handler thus lands in the fresh queue and posts its own message, and
        // the vector being walked is not changed.
        events.swap(state.queue);
        state.notified = false;
        // Copied now, because the loop needs the handle even after the browser is deleted.
        const HWND window = browser.Window();
        for (mvbrowserevent& event : events) {
            // An owner may destroy the control from an event; handles are never reused.
            if (!IsWindow(window)) {
                // With the control gone its navigation is refused; settling also releases the
                // reference, which would otherwise leak.
                Settle(event, false);
                continue;
            }
            if (browser.Events() == nullptr) {
                // Nobody is there to answer, so the navigation goes ahead as it would without
                // interception.
                Settle(event, true);
                continue;
            }
            // Fetched anew for each event, since a handler may have changed the control's sink.
            mvbrowserevents& sink = *browser.Events();
            switch (event.kind) {
            case mveventkind::BeforeNavigate:
                sink.BeforeNavigate(event.address);
                break;
            case mveventkind::NavigateComplete:
                sink.NavigateComplete(event.address);
                break;
            case mveventkind::DownloadBegin:
                sink.DownloadBegin();
                break;
            case mveventkind::DocumentComplete:
                sink.DocumentComplete(event.address);
                break;
            case mveventkind::TitleChange:
                sink.TitleChange(event.address);
                break;
            case mveventkind::ScriptMessage:
                sink.ScriptMessage(event.handler, event.address, event.values);
                break;
            case mveventkind::NavigationRequested: {
                const bool proceed = sink.NavigationRequested(event.address);
                // The event is local and holds its own reference, so the decision can be settled
                // even if the owner destroyed the control while answering.
                Settle(event, proceed);
                break;
            }
            case mveventkind::PicturesDropped:
                sink.PicturesDropped(event.files, event.at);
                break;
            }
        }
    }

    // Brings the view to the window's present place and size. An attached widget is moved by the
    // display; an offscreen one is resized, to no less than 1 by 1, and photographed again because
    // the old picture has the old size.
    static void Follow(HWND window, mvwebkitbrowser::mvstate& state) {
        RECT client;
        GetClientRect(window, &client);
        if (state.attached) {
            static_cast<mvgtkdisplay&>(GetDisplay()).FollowAttached(window);
        } else if (state.offscreen != nullptr) {
            gtk_widget_set_size_request(GTK_WIDGET(state.view), std::max<LONG>(client.right, 1),
                                        std::max<LONG>(client.bottom, 1));
            gtk_window_resize(GTK_WINDOW(state.offscreen), std::max<LONG>(client.right, 1),
                              std::max<LONG>(client.bottom, 1));
            state.TakeSnapshot();
        }
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        mvwebkitbrowser* browser = mvwebkitbrowser::Of(window);
        // No browser is found while CreateWindowExW is still running, nor after WM_NCDESTROY has
        // cleared the user data.
        if (browser == nullptr) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        mvwebkitbrowser::mvstate& state = *browser->state_;
        switch (message) {
        case WM_PAINT:
            mvbrowserwindow::Paint(window, state);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased: Paint covers the whole client area, and erasing
            // first would flicker.
            return 1;
        case WM_WINDOWPOSCHANGED:
        case WM_SHOWWINDOW:
            // Leaves the switch rather than returning, because the default procedure derives
            // WM_SIZE and WM_MOVE from WM_WINDOWPOSCHANGED.
            mvbrowserwindow::Follow(window, state);
            break;
        case WM_BROWSEREVENTS:
            mvbrowserwindow::Deliver(*browser);
            return 0;
        case WM_NCDESTROY:
            // Cleared before the deletion, so that a message sent while the destructor runs finds
            // no half-destroyed browser. The window owns its browser: this is where it is freed,
            // and other code should destroy the window instead.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete browser;
            break;
        default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static bool RegisterClass() {
        return mvwindowclass::RegisterOnce(mvbrowser::ClassName, Procedure, CS_GLOBALCLASS);
    }
};

// A window that a page opens: a plain top-level window whose control fills
// it and whose title follows its page. Its control's events come to it.
struct mvbrowserpopup : mvbrowserevents {
    static constexpr const char16_t* ClassName = u"MirovantaBrowserPopup";
    static constexpr int ControlId = 1;

    HWND window = nullptr;
    // Not owned: the control is deleted by its own child window.
    mvwebkitbrowser* browser = nullptr;

    // WebKit may tell the title before or after the load finishes.
    void DocumentComplete(const std::u16string&) override {
        // Asks the view for its title afresh, as this event carries only the address.
        SetWindowTextW(window, browser->GetTitle().c_str());
    }
    void TitleChange(const std::u16string& title) override { SetWindowTextW(window, title.c_str()); }

    static mvbrowserpopup* Of(HWND window) {
        return reinterpret_cast<mvbrowserpopup*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        mvbrowserpopup* popup = Of(window);
        switch (message) {
        case WM_SIZE:
            // Both can be missing: sizes arrive during CreateWindowExW, before Open has stored the
            // popup, and again before its control exists. Open gives the control its first size
            // itself.
            if (popup != nullptr && popup->browser != nullptr) {
                MoveWindow(popup->browser->GetHandle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            // Relies on the Win32 order in which child windows are destroyed before their parent
            // gets this message, so the control has gone before the popup that receives its
            // events.
            delete popup;
            break;
        default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static bool RegisterClass() { return mvwindowclass::RegisterOnce(ClassName, Procedure); }

    // The new window's view, on the opener's web process; null when no
    // window can be made (WebKit then opens none).
    // It is owned by the opener's top-level window, and goes with it.
    static WebKitWebView* Open(WebKitWebView* opener, HWND openerWindow) {
        if (!RegisterClass()) {
            return nullptr;
        }
        HWND window =
            CreateWindowExW(0, ClassName, u"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, PopupWidth,
                            PopupHeight, GetAncestor(openerWindow, GA_ROOT), nullptr, nullptr, nullptr);
        if (window == nullptr) {
            return nullptr;
        }
        auto* popup = new mvbrowserpopup;
        popup->window = window;
        // From here on the window owns the popup and frees it on WM_NCDESTROY.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(popup));
        RECT client;
        GetClientRect(window, &client);
        popup->browser = mvwebkitbrowser::CreateOn(window, ControlId, client, WS_VISIBLE, opener);
        if (popup->browser == nullptr) {
            // Destroying the window also deletes popup, so it must not be deleted here as well.
            DestroyWindow(window);
            return nullptr;
        }
        // Early enough to miss nothing: events raised during creation wait in the queue until the
        // posted message is handled.
        popup->browser->SetEvents(popup);
        ShowWindow(window, SW_SHOW);
        // Lent to WebKit; the new control keeps the reference.
        return popup->browser->state_->view;
    }
};

// Answers WebKit's request for a new window. The permission is tested again here, so none opens
// without it, even if the request did not pass through DecidePolicy; null makes WebKit give up the
// window.
GtkWidget* mvwebkitbrowser::mvstate::CreateView(WebKitWebView* view, WebKitNavigationAction*, gpointer data) {
    const auto* state = static_cast<mvstate*>(data);
    if (!state->newWindows) {
        return nullptr;
    }
    // The control keeps its own reference; WebKit takes none.
    return GTK_WIDGET(mvbrowserpopup::Open(view, state->window));
}

// Makes the child window, then the browser, then ties them together. The pointer returned is owned
// by the window and is valid until that is destroyed; null means that WebKit or the window could
// not be had.
mvwebkitbrowser* mvwebkitbrowser::CreateOn(HWND parent, int id, const RECT& place, DWORD style,
                                           void* relatedView) {
    if (!Available() || !mvbrowserwindow::RegisterClass()) {
        return nullptr;
    }
    HWND window = CreateWindowExW(0, ClassName, u"", WS_CHILD | style, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (window == nullptr) {
        return nullptr;
    }
    auto* browser = new mvwebkitbrowser(window, relatedView);
    // Cast to the base first, because the integer is read back as an mvbrowser pointer. Until this
    // line the procedure treats the window as having no browser.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<mvbrowser*>(browser)));
    // The size messages sent during creation came before the browser was tied to the window, so
    // the view is placed explicitly.
    mvbrowserwindow::Follow(window, *browser->state_);
    return browser;
}

// Refuses an empty name and one already registered: a scheme keeps its first handler for the life
// of the process.
bool mvwebkitbrowser::RegisterScheme(std::string_view scheme, mvschemehandler handler) {
    if (!Available() || scheme.empty() || Schemes().count(std::string(scheme)) != 0) {
        return false;
    }
    // WebKit gets the address of the stored handler rather than of the parameter, which is gone
    // when this function returns.
    mvschemehandler& kept = Schemes().emplace(std::string(scheme), std::move(handler)).first->second;
    webkit_web_context_register_uri_scheme(webkit_web_context_get_default(), std::string(scheme).c_str(),
                                           ServeScheme, &kept, nullptr);
    return true;
}

// Builds the view, connects its signals and puts it either over the child window or into an
// offscreen window. The window is recorded before any signal is connected, since Queue posts to
// it.
mvwebkitbrowser::mvwebkitbrowser(HWND window, void* relatedView)
    : mvbrowser(window), state_(std::make_unique<mvstate>()) {
    mvstate& state = *state_;
    state.window = window;
    if (relatedView != nullptr) {
        // A page's new window shares its opener's process, settings and content manager.
        state.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(WEBKIT_WEB_VIEW(relatedView)));
        // The getter lends its result; the added reference matches the one that the other branch
        // gets from creation, so the destructor can release both alike.
        state.content =
            WEBKIT_USER_CONTENT_MANAGER(g_object_ref(webkit_web_view_get_user_content_manager(state.view)));
    } else {
        state.content = webkit_user_content_manager_new();
        state.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(state.content));
    }
    // Takes over the floating reference a new widget starts with, so the view lives until the
    // destructor lets go, whatever container it is in.
    g_object_ref_sink(state.view);
    // Software drawing: snapshots and X servers without GL show the same.
    WebKitSettings* settings = webkit_web_view_get_settings(state.view);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // The signals get the state's address as data, and the destructor disconnects them by that
    // same address.
    g_signal_connect(state.view, "load-changed", G_CALLBACK(mvstate::LoadChanged), &state);
    g_signal_connect(state.view, "notify::title", G_CALLBACK(mvstate::TitleChanged), &state);
    g_signal_connect(state.view, "decide-policy", G_CALLBACK(mvstate::DecidePolicy), &state);
    g_signal_connect(state.view, "create", G_CALLBACK(mvstate::CreateView), &state);
    g_signal_connect(state.view, "context-menu", G_CALLBACK(mvstate::ContextMenu), &state);
    g_signal_connect(state.view, "key-press-event", G_CALLBACK(mvstate::KeyEvent), &state);
    // Press and release share one function, which reads the direction from the event's type.
    g_signal_connect(state.view, "key-release-event", G_CALLBACK(mvstate::KeyEvent), &state);
    g_signal_connect(state.view, "drag-data-received", G_CALLBACK(mvstate::DragDataReceived), &state);
    g_signal_connect(state.view, "drag-drop", G_CALLBACK(mvstate::DragDrop), &state);
    auto* display = dynamic_cast<mvgtkdisplay*>(&GetDisplay());
    // The cast gives null when the display is not GTK's. In that case, or when attaching fails,
    // the view goes offscreen, so a control is either attached or offscreen, not both.
    state.attached = display != nullptr && display->AttachWidget(window, state.view);
    if (!state.attached) {
        state.offscreen = gtk_offscreen_window_new();
        gtk_container_add(GTK_CONTAINER(state.offscreen), GTK_WIDGET(state.view));
        // The view has to be shown, if only offscreen, before WebKit draws anything for a
        // snapshot.
        gtk_widget_show_all(state.offscreen);
    }
    // Headless waits run GLib's loop, where WebKit answers, while we live.
    mvHoldOutsideEvents();
}

// Cuts the ties to callbacks first, then settles what is waiting, and releases WebKit's objects
// last. Another order would let WebKit call into a state that is being destroyed.
mvwebkitbrowser::~mvwebkitbrowser() {
    mvstate& state = *state_;
    mvReleaseOutsideEvents();
    if (state.pendingSnapshot != nullptr) {
        // The request outlives the control: its callback still comes, finds null, and frees the
        // request and the picture.
        state.pendingSnapshot->state = nullptr;
    }
    // Done before loading is stopped and the widgets are destroyed, as both could raise signals
    // again.
    g_signal_handlers_disconnect_by_data(state.view, &state);
    for (mvbrowserevent& event : state.queue) {
        // Navigations the owner was never asked about are refused, and their references released.
        Settle(event, false);
    }
    for (mvstate::mvhandler& handler : state.handlers) {
        // The content manager may be shared with another view and outlive this control, so signals
        // holding addresses into the handlers list must be removed from it.
        g_signal_handlers_disconnect_by_data(state.content, &handler);
        webkit_user_content_manager_unregister_script_message_handler(state.content, handler.name.c_str());
    }
    webkit_web_view_stop_loading(state.view);
    if (state.attached) {
        if (auto* display = dynamic_cast<mvgtkdisplay*>(&GetDisplay())) {
            display->DetachWidget(window_);
        }
    }
    if (state.offscreen != nullptr) {
        // Destroys the contained widget too, but the control's own reference keeps the view object
        // valid until the release below.
        gtk_widget_destroy(state.offscreen);
    }
    g_object_unref(state.view);
    g_object_unref(state.content);
    if (state.snapshot != nullptr) {
        cairo_surface_destroy(state.snapshot);
    }
}

// Takes an absolute path or an address with a scheme. The path "/docs/a b.html#top" becomes the
// file URI of /docs/a%20b.html with #top added. Returns false, with no load started, for an empty
// text, one without a scheme, or a path that cannot be converted.
bool mvwebkitbrowser::Navigate(std::u16string_view address) {
    std::string uri;
    if (!address.empty() && address.front() == u'/') {
        // Split off first, because g_filename_to_uri would escape the # and turn the fragment into
        // part of the file name. Without a # the whole text is the path.
        const size_t hash = address.find(u'#');
        const std::string path = Utf16ToUtf8(address.substr(0, hash));
        gchar* fileUri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        if (fileUri == nullptr) {
            return false;
        }
        uri = fileUri;
        g_free(fileUri);
        if (hash != std::u16string_view::npos) {
            uri += Utf16ToUtf8(address.substr(hash));
        }
    } else {
        uri = Utf16ToUtf8(address);
        // Parsed only to see that a scheme is there; the result itself is thrown away.
        gchar* scheme = g_uri_parse_scheme(uri.c_str());
        if (scheme == nullptr) {
            return false;
        }
        g_free(scheme);
    }
    // Set here and not when WebKit starts, so that a WaitUntilLoaded called straight afterwards
    // does not return at once.
    state_->loadPending = true;
    state_->programLoad = uri;
    webkit_web_view_load_uri(state_->view, uri.c_str());
    return true;
}

void mvwebkitbrowser::LoadHtml(std::string_view html, std::string_view base) {
    state_->loadPending = true;
    // WebKit asks about such a load under its base address, or about:blank without one; noting it
    // lets DecidePolicy pass it as the program's own.
    state_->programLoad = base.empty() ? "about:blank" : std::string(base);
    // The copies supply the zero-terminated texts that WebKit needs; the HTML therefore ends at
    // its first zero character.
    webkit_web_view_load_html(state_->view, std::string(html).c_str(),
                              base.empty() ? nullptr : std::string(base).c_str());
}

void mvwebkitbrowser::InterceptNavigations(bool intercept) {
    // Read at each policy question, so a change counts from the next navigation; requests already
    // queued still go to the owner.
    state_->intercept = intercept;
}

void mvwebkitbrowser::AllowNewWindows(bool allow) {
    state_->newWindows = allow;
}

std::u16string mvwebkitbrowser::GetAddress() const {
    return state_->Address();
}

std::u16string mvwebkitbrowser::GetTitle() const {
    return Utf16Of(webkit_web_view_get_title(state_->view));
}

bool mvwebkitbrowser::IsLoading() const {
    // loadPending covers the time before WebKit starts a load the program asked for; WebKit's own
    // flag covers loads the page starts.
    return state_->loadPending || webkit_web_view_is_loading(state_->view) != FALSE;
}

void mvwebkitbrowser::SetEditable(bool editable) {
    webkit_web_view_set_editable(state_->view, editable ? TRUE : FALSE);
}

void mvwebkitbrowser::ExecuteEditingCommand(mveditingcommand command) {
    // Indexed by the command's value, so the order must be that of mveditingcommand. The assertion
    // below checks only the number of names, not their order.
    static constexpr const char* Names[] = {WEBKIT_EDITING_COMMAND_CUT,   WEBKIT_EDITING_COMMAND_COPY,
                                            WEBKIT_EDITING_COMMAND_PASTE, WEBKIT_EDITING_COMMAND_SELECT_ALL,
                                            WEBKIT_EDITING_COMMAND_UNDO,  WEBKIT_EDITING_COMMAND_REDO};
    static_assert(std::size(Names) == static_cast<size_t>(mveditingcommand::Redo) + 1);
    // WebKit pastes text it finds under a MIME type only: text another
    // program offers under the X names alone goes in as typed.
    if (command == mveditingcommand::Paste) {
        if (const std::optional<std::string> text = mvgtkclipboard::TextOfferedWithoutMimeType()) {
            // Inserted as an editing command, so the text goes in at the selection as a paste
            // would.
            webkit_web_view_execute_editing_command_with_argument(state_->view, "InsertText", text->c_str());
            return;
        }
    }
    webkit_web_view_execute_editing_command(state_->view, Names[static_cast<size_t>(command)]);
}

namespace {

// A script's answer, filled by its callback.
struct mvscriptanswer {
    // Set whenever an answer has come, even a failed one; succeeded tells whether the script ran
    // to its end.
    bool done = false;
    bool succeeded = false;
    std::u16string value;
};

// Turns the outcome into text by JavaScript's own conversion: 5 gives "5" and null gives "null",
// while undefined counts as success with an empty value. A script that throws gives a null value
// here, and its error is not kept.
void ScriptAnswered(GObject* view, GAsyncResult* result, gpointer data) {
    auto* answer = static_cast<mvscriptanswer*>(data);
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
    answer->done = true;
    if (value != nullptr) {
        answer->succeeded = true;
        if (!jsc_value_is_undefined(value)) {
            gchar* text = jsc_value_to_string(value);
            answer->value = Utf16Of(text);
            g_free(text);
        }
        g_object_unref(value);
    }
}

gboolean ScriptTimedOut(gpointer data) {
    *static_cast<bool*>(data) = true;
    // Removes the timer as it fires, so callers may remove it themselves only if it has not. They
    // must do so before returning, because data points at one of their local variables.
    return G_SOURCE_REMOVE;
}

} // namespace

// Runs GLib's loop until the load ends or the time is up, and returns false in the latter case.
// Other callbacks run meanwhile, LoadChanged among them, which clears loadPending.
bool mvwebkitbrowser::WaitUntilLoaded(unsigned milliseconds) {
    bool expired = false;
    const guint timer = g_timeout_add(milliseconds, ScriptTimedOut, &expired);
    while (IsLoading() && !expired) {
        // Blocks until something happens; the timer guarantees that something does, even if WebKit
        // stays silent.
        g_main_context_iteration(nullptr, TRUE);
    }
    if (!expired) {
        // Only a timer that has not fired still exists to be removed.
        g_source_remove(timer);
    }
    return !expired;
}

bool mvwebkitbrowser::RunScript(std::u16string_view source, std::u16string* result, unsigned milliseconds) {
    // Held on the heap: a callback that comes after the time is up still
    // finds it (and frees nothing, since it is kept until then).
    auto answer = std::make_shared<mvscriptanswer>();
    // A second owner for the callback, which deletes it when done. If the wait has ended by then,
    // this one alone keeps the answer alive.
    auto* kept = new std::shared_ptr<mvscriptanswer>(answer);
    const std::string script = Utf16ToUtf8(source);
    // The null arguments stand for the page's own script world, no source address and no way to
    // cancel: after a time-out the script may still run on.
    webkit_web_view_evaluate_javascript(
        state_->view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            auto* held = static_cast<std::shared_ptr<mvscriptanswer>*>(data);
            ScriptAnswered(view, result, held->get());
            delete held;
        },
        kept);
    bool expired = false;
    const guint timer = g_timeout_add(milliseconds, ScriptTimedOut, &expired);
    while (!answer->done && !expired) {
        g_main_context_iteration(nullptr, TRUE);
    }
    if (!expired) {
        g_source_remove(timer);
    }
    // After a time-out or a failure the caller's text is overwritten with an empty one.
    if (result != nullptr) {
        *result = answer->value;
    }
    return answer->done && answer->succeeded;
}

void mvwebkitbrowser::AddUserScript(std::u16string_view source,
                                    const std::vector<std::string>& allowedAddresses) {
    // Borrows the texts of allowedAddresses, which outlive the call below.
    std::vector<const gchar*> allowed;
    for (const std::string& pattern : allowedAddresses) {
        allowed.push_back(pattern.c_str());
    }
    // WebKit takes a list without a length, so a null entry has to end it.
    allowed.push_back(nullptr);
    // The script runs in the top frame only, before the page's own scripts. An empty list is
    // passed as null, which means every address, not none.
    WebKitUserScript* script =
        webkit_user_script_new(Utf16ToUtf8(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                               allowedAddresses.empty() ? nullptr : allowed.data(), nullptr);
    webkit_user_content_manager_add_script(state_->content, script);
    // The content manager holds its own reference by now.
    webkit_user_script_unref(script);
}

bool mvwebkitbrowser::AddScriptMessageHandler(std::string_view name) {
    const std::string kept(name);
    // Fails when the name is already registered with this content manager; nothing has been stored
    // at that point.
    if (!webkit_user_content_manager_register_script_message_handler(state_->content, kept.c_str())) {
        return false;
    }
    // Stored before connecting, because the signal keeps the address of this list element and not
    // of a local copy.
    mvstate::mvhandler& handler = state_->handlers.emplace_back(mvstate::mvhandler{state_.get(), kept});
    // The name after the two colons is the signal's detail, so this connection fires only for
    // messages posted to that handler.
    g_signal_connect(state_->content, ("script-message-received::" + kept).c_str(),
                     G_CALLBACK(mvstate::MessageReceived), &handler);
    return true;
}

// The entry points the platform library looks up.

extern "C" __attribute__((visibility("default"))) mvbrowser* mvWebKitCreate(HWND parent, int id,
                                                                            const RECT* place, DWORD style) {
    // The place is read without a check and must not be null. No related view is given, so the
    // control gets a content manager of its own.
    return mvwebkitbrowser::CreateOn(parent, id, *place, style, nullptr);
}

extern "C" __attribute__((visibility("default"))) bool
mvWebKitRegisterScheme(const char* scheme, size_t length, mvschemehandler* handler) {
    // The name comes with its length and need not end in a zero. The caller's handler is moved
    // from even when registration is refused.
    return mvwebkitbrowser::RegisterScheme(std::string_view(scheme, length), std::move(*handler));
}

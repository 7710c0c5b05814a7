#include "platform/display/mvgtkdisplay.h"

#include <cmath>
#include <cstdlib>
#include <gtk/gtk.h>
#include <memory>
#include <vector>

#include "platform/display/mvdropdata.h"
#include "platform/display/mvgtkclipboard.h"
#include "platform/display/mvgtkdialogs.h"
#include "platform/display/mvgtkkeyboard.h"
#include "platform/display/mvgtkprinting.h"
#include "platform/win/ctlshared.h"
#include "platform/win/mvcursorrecord.h"
#include "platform/win/mvdialogrecord.h"
#include "platform/win/mvinputstate.h"
#include "platform/win/mvregiondata.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/mvwindowsurface.h"
#include "platform/win/unicode.h"
#include "platform/win/windropfiles.h"
#include "platform/win/winmessages.h"

// One top-level window as GTK shows it.
struct mvgtktoplevel {
    mvgtkdisplay* display = nullptr;
    HWND handle = nullptr;
    GtkWidget* window = nullptr;
    // Holds the drawing area and, above it, widgets shown over child windows.
    GtkWidget* overlay = nullptr;
    GtkWidget* area = nullptr;
    // Widgets of our own shown over child windows (the browser's web view).
    std::map<HWND, GtkWidget*> attached;
    // Shown with the desktop's frame, client area only.
    bool framed = false;
    // WS_EX_TOPMOST: kept over the other windows (but under modal dialogs).
    bool topmost = false;
    // Whether GTK was last asked to keep the window above the others.
    bool keptAbove = false;
    // Where the drawing area is on the screen, as last asked of GTK or reported by it.
    RECT shown{};
    bool placed = false;
    std::u16string title;
    // The window's pixels as last presented, which GTK draws: the surface
    // itself may be half painted (a page drawn, its key not yet) whenever
    // GTK's loop turns.
    cairo_surface_t* presented = nullptr;
    // GTK has drawn the window since it was last asked to show it now.
    bool drawn = false;

    mvgtktoplevel() = default;
    mvgtktoplevel(const mvgtktoplevel&) = delete;
    mvgtktoplevel& operator=(const mvgtktoplevel&) = delete;
    ~mvgtktoplevel() {
        if (presented != nullptr) {
            cairo_surface_destroy(presented);
        }
    }
};

namespace {

constexpr int DefaultDpi = 96;
constexpr SIZE FallbackScreen{1024, 768};
// Enough for what piles up in one wait; more is left for the next.
constexpr int MostDispatchesAtOnce = 1000;
// How long a window shown before the loop turns may hold up the program
// while the desktop maps and draws it.
constexpr gint64 ShowNowMicroseconds = 2'000'000;
constexpr gulong ShowNowPollMicroseconds = 2'000;

struct mvbuttonkey {
    guint button;
    UINT key;
    GdkModifierType held; // the button's bit in an event's state
};
constexpr mvbuttonkey Buttons[] = {
    {1, VK_LBUTTON, GDK_BUTTON1_MASK}, {2, VK_MBUTTON, GDK_BUTTON2_MASK}, {3, VK_RBUTTON, GDK_BUTTON3_MASK}};

// The desktop's names for the system cursors (the rest show the arrow).
struct mvcursorname {
    LPCWSTR cursor;
    const char* name;
};
const mvcursorname CursorNames[] = {
    {IDC_IBEAM, "text"},           {IDC_WAIT, "wait"},
    {IDC_CROSS, "crosshair"},      {IDC_SIZENWSE, "nwse-resize"},
    {IDC_SIZENESW, "nesw-resize"}, {IDC_SIZEWE, "ew-resize"},
    {IDC_SIZENS, "ns-resize"},     {IDC_SIZEALL, "move"},
    {IDC_NO, "not-allowed"},       {IDC_HAND, "pointer"},
    {IDC_APPSTARTING, "progress"}, {IDC_HELP, "help"},
};

const char* CursorName(HCURSOR cursor) {
    const mvcursorrecord* record = mvcursorrecord::Find(cursor);
    if (record != nullptr && record->instance == nullptr) {
        for (const mvcursorname& entry : CursorNames) {
            if (reinterpret_cast<uintptr_t>(entry.cursor) == record->id) {
                return entry.name;
            }
        }
    }
    return "default";
}

// The desktop's cursor for a handle (one reference for the caller): a
// module's picture at its hot spot, made once into made, else the named
// system cursor.
GdkCursor* CursorFor(GdkDisplay* display, HCURSOR handle, std::map<HCURSOR, void*>& made) {
    const mvcursorrecord* record = mvcursorrecord::Find(handle);
    if (record == nullptr || record->pixels.empty()) {
        return gdk_cursor_new_from_name(display, CursorName(handle));
    }
    if (const auto found = made.find(handle); found != made.end()) {
        return GDK_CURSOR(g_object_ref(found->second));
    }
    // The surface only borrows the record's pixels, which live as long as the process.
    cairo_surface_t* picture = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(record->pixels.data())), CAIRO_FORMAT_ARGB32,
        record->width, record->height, record->width * static_cast<int>(sizeof(uint32_t)));
    GdkCursor* cursor = gdk_cursor_new_from_surface(display, picture, record->hotSpot.x, record->hotSpot.y);
    cairo_surface_destroy(picture);
    if (cursor == nullptr) {
        return gdk_cursor_new_from_name(display, CursorName(nullptr));
    }
    made.emplace(handle, cursor);
    return GDK_CURSOR(g_object_ref(cursor));
}

// Copies the changed part of the window's surface to what GTK draws; all
// of it when the surface has another size now.
void KeepPresented(mvgtktoplevel& toplevel, const RECT& changed) {
    cairo_surface_t* live = mvwindowsurface::Of(toplevel.handle);
    if (live == nullptr) {
        return;
    }
    const int width = cairo_image_surface_get_width(live);
    const int height = cairo_image_surface_get_height(live);
    RECT copied = changed;
    if (toplevel.presented == nullptr || cairo_image_surface_get_width(toplevel.presented) != width ||
        cairo_image_surface_get_height(toplevel.presented) != height) {
        if (toplevel.presented != nullptr) {
            cairo_surface_destroy(toplevel.presented);
        }
        toplevel.presented = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        copied = {0, 0, width, height};
    }
    cairo_t* cr = cairo_create(toplevel.presented);
    cairo_set_source_surface(cr, live, 0, 0);
    cairo_rectangle(cr, copied.left, copied.top, copied.right - copied.left, copied.bottom - copied.top);
    cairo_fill(cr);
    cairo_destroy(cr);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What the drawing area shows: the client area of a framed window, else the whole window.
RECT ShownRect(const mvwindowrecord& record, bool framed) {
    return framed ? mvOffsetRect(record.ClientRectLocal(), record.ClientOriginOnScreen()) : record.window;
}

POINT ShownOffsetInSurface(mvwindowrecord& record, bool framed) {
    return framed ? record.ClientOriginInSurface() : POINT{};
}

GtkWindow* AsWindow(void* widget) {
    return widget != nullptr ? GTK_WINDOW(widget) : nullptr;
}

// The desktop's frame offers only what the window's styles give it: a
// dialog has no minimise or maximise button, so its title keeps their room.
// Managers differ in which hint they follow, so both are given, when the
// window is realised (the styles come as the handler's data).
void OfferFrameButtons(GtkWidget* shell, gpointer styleData) {
    const auto style = static_cast<DWORD>(GPOINTER_TO_UINT(styleData));
    struct mvframebutton {
        DWORD style;
        GdkWMFunction function;
        GdkWMDecoration decoration;
    };
    static constexpr mvframebutton Buttons[] = {
        {WS_SYSMENU, GDK_FUNC_CLOSE, GDK_DECOR_MENU},
        {WS_THICKFRAME, GDK_FUNC_RESIZE, GDK_DECOR_RESIZEH},
        {WS_MINIMIZEBOX, GDK_FUNC_MINIMIZE, GDK_DECOR_MINIMIZE},
        {WS_MAXIMIZEBOX, GDK_FUNC_MAXIMIZE, GDK_DECOR_MAXIMIZE},
    };
    int functions = GDK_FUNC_MOVE;
    int decorations = GDK_DECOR_BORDER | GDK_DECOR_TITLE;
    for (const mvframebutton& button : Buttons) {
        if ((style & button.style) != 0) {
            functions |= button.function;
            decorations |= button.decoration;
        }
    }
    if (GdkWindow* window = gtk_widget_get_window(shell)) {
        gdk_window_set_functions(window, static_cast<GdkWMFunction>(functions));
        gdk_window_set_decorations(window, static_cast<GdkWMDecoration>(decorations));
    }
}

} // namespace

// The GTK signal handlers: they only queue input or leave work for after
// the main loop's turn, so no window procedure runs inside GTK.
struct mvgtkevents {
    static POINT ScreenPoint(const mvgtktoplevel& toplevel, double x, double y) {
        const mvwindowrecord* record = mvwindowrecord::Find(toplevel.handle);
        const RECT shown = record != nullptr ? ShownRect(*record, toplevel.framed) : toplevel.shown;
        return {shown.left + static_cast<LONG>(std::floor(x)), shown.top + static_cast<LONG>(std::floor(y))};
    }

    static void MoveTo(const mvgtktoplevel& toplevel, double x, double y) {
        const POINT screen = ScreenPoint(toplevel, x, y);
        const POINT now = mvinputstate::Instance().mouse;
        if (screen.x != now.x || screen.y != now.y) {
            mvuserinput::MoveMouse(screen, toplevel.handle);
        }
    }

    // The window's pixels; white where the area reaches beyond them (while
    // the desktop resizes it), and only there: the whole area filled first
    // would be a second full-window fill at every paint.
    static gboolean Draw(GtkWidget* area, cairo_t* cr, gpointer data) {
        auto* toplevel = static_cast<mvgtktoplevel*>(data);
        toplevel->drawn = true;
        mvwindowrecord* record = mvwindowrecord::Find(toplevel->handle);
        cairo_surface_t* surface =
            toplevel->presented != nullptr ? toplevel->presented : mvwindowsurface::Of(toplevel->handle);
        if (record == nullptr || surface == nullptr) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            return TRUE;
        }
        const POINT offset = ShownOffsetInSurface(*record, toplevel->framed);
        const int right = cairo_image_surface_get_width(surface) - offset.x;
        const int bottom = cairo_image_surface_get_height(surface) - offset.y;
        if (offset.x < 0 || offset.y < 0 || right < gtk_widget_get_allocated_width(area) ||
            bottom < gtk_widget_get_allocated_height(area)) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
        }
        cairo_set_source_surface(cr, surface, -offset.x, -offset.y);
        cairo_paint(cr);
        return TRUE;
    }

    // What each event says is held before it: keys and buttons let go (or
    // pressed) while another program's window had the input, such as a GTK
    // dialog, are let go (or held) in the key state too. A button an event
    // says was let go there ends the drag of the window that holds the
    // mouse, as its release would have (the events come in order, so its
    // own release is not still to come); else it is only let go.
    static void FollowHeld(const mvgtktoplevel& toplevel, guint state, bool fromEvent = true) {
        toplevel.display->keyboard_->FollowModifiers(state);
        for (const mvbuttonkey& entry : Buttons) {
            const bool heldHere = (mvinputstate::Instance().asynchronousKeys[entry.key] & 0x80) != 0;
            if (heldHere && (state & entry.held) == 0) {
                fromEvent&& GetCapture() != nullptr ? mvuserinput::ReleaseButton(entry.key)
                                                    : mvuserinput::FollowKey(entry.key, false);
            }
        }
    }

    // A window that gets the keyboard back from another program's window
    // reads the keyboard and the mouse as they are: keys other than Shift,
    // Ctrl and Alt whose release went there are let go.
    static void ReadHeld(const mvgtktoplevel& toplevel) {
        mvgtkkeyboard& keyboard = *toplevel.display->keyboard_;
        keyboard.ReadLockKeys();
        mvuserinput::LetGoOfKeys();
        GdkWindow* shown = gtk_widget_get_window(toplevel.window);
        GdkModifierType state = static_cast<GdkModifierType>(0);
        if (shown == nullptr) {
            keyboard.ReadModifiers();
            return;
        }
        GdkDevice* pointer =
            gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(shown)));
        gdk_window_get_device_position(shown, pointer, nullptr, nullptr, &state);
        FollowHeld(toplevel, state, false);
    }

    static gboolean Motion(GtkWidget*, GdkEventMotion* event, gpointer data) {
        FollowHeld(*static_cast<mvgtktoplevel*>(data), event->state);
        MoveTo(*static_cast<mvgtktoplevel*>(data), event->x, event->y);
        return TRUE;
    }

    static gboolean Button(GtkWidget*, GdkEventButton* event, gpointer data) {
        // Double clicks are the window layer's own business; GTK's extra events are dropped.
        if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) {
            return TRUE;
        }
        FollowHeld(*static_cast<mvgtktoplevel*>(data), event->state);
        // A click on the window layer's own pixels takes the keys back from an attached widget.
        if (event->type == GDK_BUTTON_PRESS) {
            gtk_window_set_focus(GTK_WINDOW(static_cast<mvgtktoplevel*>(data)->window), nullptr);
        }
        for (const mvbuttonkey& entry : Buttons) {
            if (entry.button == event->button) {
                MoveTo(*static_cast<mvgtktoplevel*>(data), event->x, event->y);
                const HWND over = static_cast<mvgtktoplevel*>(data)->handle;
                if (event->type == GDK_BUTTON_PRESS) {
                    mvuserinput::PressButton(entry.key, over);
                } else {
                    mvuserinput::ReleaseButton(entry.key, over);
                }
            }
        }
        return TRUE;
    }

    static gboolean Scroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
        FollowHeld(*static_cast<mvgtktoplevel*>(data), event->state);
        if (event->direction == GDK_SCROLL_UP || event->direction == GDK_SCROLL_DOWN) {
            MoveTo(*static_cast<mvgtktoplevel*>(data), event->x, event->y);
            mvuserinput::Wheel(event->direction == GDK_SCROLL_UP ? WHEEL_DELTA : -WHEEL_DELTA,
                               static_cast<mvgtktoplevel*>(data)->handle);
        }
        return TRUE;
    }

    static gboolean Key(GtkWidget* widget, GdkEventKey* event, gpointer data) {
        const auto& toplevel = *static_cast<mvgtktoplevel*>(data);
        mvgtkkeyboard& keyboard = *toplevel.display->keyboard_;
        const bool down = event->type == GDK_KEY_PRESS;
        FollowHeld(toplevel, event->state);
        // A widget shown over a child window that has the focus types
        // itself; a key pressed before it took the keys is let go all the same.
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
        if (focus != nullptr && focus != toplevel.area) {
            if (!down) {
                mvuserinput::FollowKey(
                    keyboard.KeyOfEvent(event->hardware_keycode, event->state, event->group), false);
            }
            return FALSE;
        }
        if (down) {
            TakeActivation(static_cast<mvgtktoplevel*>(data)->handle);
        }
        if (keyboard.IsAltGr(event->hardware_keycode)) {
            // The platform reports AltGr as Ctrl and Alt together.
            for (UINT key : {VK_CONTROL, VK_MENU}) {
                down ? mvuserinput::KeyDown(key) : mvuserinput::KeyUp(key);
            }
            return TRUE;
        }
        const UINT key = keyboard.KeyOfEvent(event->hardware_keycode, event->state, event->group);
        if (key != 0) {
            down ? mvuserinput::KeyDown(key) : mvuserinput::KeyUp(key);
            return TRUE;
        }
        // A key of no known place that still types a character types it alone.
        const gunichar character = gdk_keyval_to_unicode(event->keyval);
        if (down && character >= 0x20 && character != 0x7F) {
            gchar utf8[8] = {};
            g_unichar_to_utf8(character, utf8);
            mvuserinput::TypeText(Utf8ToUtf16(utf8));
        }
        return TRUE;
    }

    // The desktop focuses a window on a click (or, with no window manager,
    // when the pointer enters it): a window that answers a click with
    // MA_NOACTIVATE, such as the on-screen keyboard, is not activated.
    static bool AcceptsActivation(HWND window) {
        const LRESULT answer = SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window),
                                            MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        return answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
    }

    static gboolean FocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
        const auto* toplevel = static_cast<mvgtktoplevel*>(data);
        mvgtkdisplay* display = toplevel->display;
        HWND window = toplevel->handle;
        display->deferred_.push_back([display, window] {
            if (const mvgtktoplevel* shown = display->Find(window)) {
                ReadHeld(*shown);
            }
            TakeActivation(window);
        });
        return FALSE;
    }

    // The window the desktop gives the keyboard is the active one. A key can
    // come before any focus change is seen: a window that held the mouse
    // (the splash screen) and took the activation with a click may be gone,
    // leaving no window active while the desktop still focuses the dialog.
    static void TakeActivation(HWND window) {
        if (IsWindow(window) && IsWindowEnabled(window) && GetActiveWindow() != window &&
            AcceptsActivation(window)) {
            SetActiveWindow(window);
        }
    }

    static gboolean Delete(GtkWidget*, GdkEvent*, gpointer data) {
        PostMessageW(static_cast<mvgtktoplevel*>(data)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }

    static gboolean Configure(GtkWidget*, GdkEventConfigure*, gpointer data) {
        const auto* toplevel = static_cast<mvgtktoplevel*>(data);
        mvgtkdisplay* display = toplevel->display;
        HWND window = toplevel->handle;
        display->deferred_.push_back([display, window] { display->Follow(window); });
        return FALSE;
    }

    // Files go to a window's drop target, else as WM_DROPFILES to a window
    // that accepts files; pictures go to drop targets only.
    static void Dropped(GtkWidget*, GdkDragContext* context, gint x, gint y, GtkSelectionData* data, guint,
                        guint time, gpointer user) {
        const auto* toplevel = static_cast<mvgtktoplevel*>(user);
        gchar** uris = gtk_selection_data_get_uris(data);
        std::vector<std::u16string> files = mvFilesOfUris(uris);
        g_strfreev(uris);
        std::shared_ptr<mvdataobject> offered(files.empty() ? PictureOf(data) : mvDropDataOfFiles(files),
                                              [](mvdataobject* object) {
                                                  if (object != nullptr) {
                                                      object->Release();
                                                  }
                                              });
        gtk_drag_finish(context, offered != nullptr, FALSE, time);
        const POINT screen = ScreenPoint(*toplevel, x, y);
        toplevel->display->deferred_.push_back([files, screen, offered] {
            if (offered == nullptr || !mvDragOnto(screen, offered.get(), 0, DROPEFFECT_COPY)) {
                mvDropFiles(screen, files);
            }
        });
    }

    static mvdataobject* PictureOf(GtkSelectionData* data) {
        const gint length = gtk_selection_data_get_length(data);
        if (length <= 0) {
            return nullptr;
        }
        gchar* type = gdk_atom_name(gtk_selection_data_get_target(data));
        mvdataobject* picture = mvDropDataOfPicture(
            type != nullptr ? type : "", gtk_selection_data_get_data(data), static_cast<size_t>(length));
        g_free(type);
        return picture;
    }

    static gboolean Expired(gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
    }

    static void Connect(mvgtktoplevel& toplevel) {
        struct mvsignal {
            bool onArea;
            const char* name;
            GCallback handler;
        };
        const mvsignal signals[] = {
            {true, "draw", G_CALLBACK(Draw)},
            {true, "motion-notify-event", G_CALLBACK(Motion)},
            {true, "button-press-event", G_CALLBACK(Button)},
            {true, "button-release-event", G_CALLBACK(Button)},
            {true, "scroll-event", G_CALLBACK(Scroll)},
            {true, "drag-data-received", G_CALLBACK(Dropped)},
            {false, "key-press-event", G_CALLBACK(Key)},
            {false, "key-release-event", G_CALLBACK(Key)},
            {false, "focus-in-event", G_CALLBACK(FocusIn)},
            {false, "delete-event", G_CALLBACK(Delete)},
            {false, "configure-event", G_CALLBACK(Configure)},
        };
        for (const mvsignal& signal : signals) {
            g_signal_connect(signal.onArea ? toplevel.area : toplevel.window, signal.name, signal.handler,
                             &toplevel);
        }
    }
};

bool mvgtkdisplay::Available() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX = x != nullptr && *x != '\0';
    if (!hasX && (wayland == nullptr || *wayland == '\0')) {
        return false;
    }
    // Windows are placed in screen coordinates, which only X11 honours.
    static const bool backendChosen = (gdk_set_allowed_backends(hasX ? "x11" : "wayland"), true);
    (void)backendChosen;
    return gtk_init_check(nullptr, nullptr);
}

mvgtkdisplay::mvgtkdisplay()
    : keyboard_(std::make_unique<mvgtkkeyboard>()), clipboard_(std::make_unique<mvgtkclipboard>()),
      dialogs_(std::make_unique<mvgtkdialogs>(*this)),
      printing_(std::make_unique<mvgtkprinting::mvgtkprintjob>()) {
    previousDialogs_ = SetCommonDialogBackend(dialogs_.get());
    previousPrinting_ = SetPrintJobBackend(printing_.get());
    keyboard_->ReadLockKeys();
    // The signals of every widget are there once the class is.
    gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
    mapSignal_ = g_signal_lookup("map", GTK_TYPE_WIDGET);
    unmapSignal_ = g_signal_lookup("unmap", GTK_TYPE_WIDGET);
    g_type_class_unref(widgetClass);
    mapHook_ = g_signal_add_emission_hook(mapSignal_, 0, ModalMappedOrUnmapped, this, nullptr);
    unmapHook_ = g_signal_add_emission_hook(unmapSignal_, 0, ModalMappedOrUnmapped, this, nullptr);
}

mvgtkdisplay::~mvgtkdisplay() {
    g_signal_remove_emission_hook(mapSignal_, mapHook_);
    g_signal_remove_emission_hook(unmapSignal_, unmapHook_);
    Grab(nullptr);
    SetCommonDialogBackend(previousDialogs_);
    SetPrintJobBackend(previousPrinting_);
    for (auto& [handle, toplevel] : toplevels_) {
        gtk_widget_destroy(toplevel->window);
    }
    for (auto& [child, widget] : homeless_) {
        g_object_unref(widget);
    }
    for (auto& [handle, cursor] : moduleCursors_) {
        g_object_unref(cursor);
    }
}

void mvgtkdisplay::TopLevelCreated(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || toplevels_.count(window) != 0) {
        return;
    }
    auto toplevel = std::make_unique<mvgtktoplevel>();
    toplevel->display = this;
    toplevel->handle = window;
    toplevel->framed = (record->style & WS_CAPTION) == WS_CAPTION;
    toplevel->topmost = (record->exStyle & WS_EX_TOPMOST) != 0;
    const bool owned = record->owner != nullptr;
    toplevel->window = gtk_window_new(!toplevel->framed && owned ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    GtkWindow* shell = GTK_WINDOW(toplevel->window);
    gtk_window_set_decorated(shell, toplevel->framed);
    gtk_window_set_resizable(shell, toplevel->framed && (record->style & WS_THICKFRAME) != 0);
    // Positions name the drawing area itself, not the desktop's frame around it.
    gtk_window_set_gravity(shell, GDK_GRAVITY_STATIC);
    toplevel->keptAbove = toplevel->topmost;
    gtk_window_set_keep_above(shell, toplevel->keptAbove);
    if (owned) {
        gtk_window_set_transient_for(shell, AsWindow(WidgetOf(record->owner)));
        gtk_window_set_skip_taskbar_hint(shell, TRUE);
        if (toplevel->framed) {
            gtk_window_set_type_hint(shell, GDK_WINDOW_TYPE_HINT_DIALOG);
        }
    }
    toplevel->area = gtk_drawing_area_new();
    gtk_widget_add_events(toplevel->area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                              GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK);
    // Files come as a URI list. GTK's own way of adding it also asks the
    // session bus for a sandbox's file portal, synchronously, with the first
    // window (trying to start a bus where none runs): a program installed
    // from a package gets its files as a URI list.
    gtk_drag_dest_set(toplevel->area, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(targets, gdk_atom_intern_static_string("text/uri-list"), 0, 0);
    for (const char* type : MV_DROP_PICTURE_TYPES) {
        gtk_target_list_add(targets, gdk_atom_intern_static_string(type), 0, 0);
    }
    gtk_drag_dest_set_target_list(toplevel->area, targets);
    gtk_target_list_unref(targets);
    toplevel->overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(toplevel->overlay), toplevel->area);
    gtk_container_add(GTK_CONTAINER(toplevel->window), toplevel->overlay);
    mvgtkevents::Connect(*toplevel);
    if (toplevel->framed) {
        g_signal_connect_after(toplevel->window, "realize", G_CALLBACK(OfferFrameButtons),
                               GUINT_TO_POINTER(record->style));
    }
    mvgtktoplevel& added = *toplevels_.emplace(window, std::move(toplevel)).first->second;
    Place(added);
    SyncTitle(added);
    SyncIcons(added);
}

void mvgtkdisplay::TopLevelDestroyed(HWND window) {
    auto found = toplevels_.find(window);
    if (found == toplevels_.end()) {
        return;
    }
    if (grabbed_ == window) {
        Grab(nullptr);
    }
    // Widgets over children that stay (a child that joins another window)
    // outlive the window.
    while (!found->second->attached.empty()) {
        Unhome(*found->second, found->second->attached.begin()->first);
    }
    gtk_widget_destroy(found->second->window);
    toplevels_.erase(found);
    RaiseTopmost();
}

void mvgtkdisplay::TopLevelShown(HWND window, bool shown) {
    mvgtktoplevel* toplevel = Find(window);
    if (toplevel == nullptr) {
        return;
    }
    if (!shown) {
        gtk_widget_hide(toplevel->window);
        RaiseTopmost();
        return;
    }
    Place(*toplevel);
    SyncTitle(*toplevel);
    gtk_widget_show_all(toplevel->window);
    PlaceAttached(*toplevel);
    ApplyCursor(*toplevel);
    RaiseTopmost();
}

// A window brought to the front comes over every other, a modal dialog of
// ours included (help asked for from one shows over it); topmost windows
// then come over it again.
void mvgtkdisplay::TopLevelRaised(HWND window) {
    mvgtktoplevel* toplevel = Find(window);
    if (toplevel == nullptr || !gtk_widget_get_visible(toplevel->window)) {
        return;
    }
    // With no window manager that names an active window (focus follows
    // the pointer) the window is raised only: focusing it would keep the
    // keyboard there wherever the pointer goes.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GdkWindow* active = gdk_screen_get_active_window(gtk_widget_get_screen(toplevel->window));
    G_GNUC_END_IGNORE_DEPRECATIONS
    GdkWindow* shown = gtk_widget_get_window(toplevel->window);
    if (active != nullptr) {
        g_object_unref(active);
        gtk_window_present(GTK_WINDOW(toplevel->window));
    } else if (shown != nullptr) {
        gdk_window_raise(shown);
    }
    if (ModalWindows(nullptr).empty()) {
        RaiseTopmost();
    }
}

// Topmost windows (the on-screen keyboard) stay over the others, but not
// over a modal dialog, which the user has to answer first: while one shows
// they stop keeping above (with a window manager) and the dialog is raised
// over them (without one, a window shown later covers them anyway); once
// it is gone they are raised again. The desktop's window manager keeps
// windows above when asked; without one (or with one that does not) a
// window shown later would cover them.
void mvgtkdisplay::RaiseTopmost(const void* leaving) {
    const std::vector<GtkWidget*> modal = ModalWindows(leaving);
    for (auto& [handle, toplevel] : toplevels_) {
        if (!toplevel->topmost) {
            continue;
        }
        if (toplevel->keptAbove != modal.empty()) {
            toplevel->keptAbove = modal.empty();
            gtk_window_set_keep_above(GTK_WINDOW(toplevel->window), toplevel->keptAbove);
        }
        GdkWindow* shown = gtk_widget_get_window(toplevel->window);
        if (modal.empty() && shown != nullptr && gtk_widget_get_visible(toplevel->window)) {
            gdk_window_raise(shown);
        }
    }
    for (GtkWidget* dialog : modal) {
        if (GdkWindow* shown = gtk_widget_get_window(dialog)) {
            gdk_window_raise(shown);
        }
    }
}

// The modal dialogs shown: ours in their modal runs, and GTK's own (a
// file, print, colour or font chooser, which GTK runs modally).
std::vector<GtkWidget*> mvgtkdisplay::ModalWindows(const void* leaving) const {
    std::vector<GtkWidget*> modal;
    for (const auto& [handle, toplevel] : toplevels_) {
        const mvdialogrecord* dialog = mvdialogrecord::Find(handle);
        if (dialog != nullptr && dialog->modal != nullptr && toplevel->window != leaving &&
            gtk_widget_get_visible(toplevel->window)) {
            modal.push_back(toplevel->window);
        }
    }
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next) {
        if (at->data != leaving && gtk_window_get_modal(GTK_WINDOW(at->data)) &&
            gtk_widget_get_visible(GTK_WIDGET(at->data))) {
            modal.push_back(GTK_WIDGET(at->data));
        }
    }
    g_list_free(windows);
    return modal;
}

// GTK's own modal dialogs come and go inside its loop: their mapping and
// unmapping put the topmost windows under them and back.
gboolean mvgtkdisplay::ModalMappedOrUnmapped(GSignalInvocationHint* hint, guint count, const GValue* values,
                                             gpointer self) {
    GObject* instance = count > 0 ? G_OBJECT(g_value_get_object(&values[0])) : nullptr;
    if (instance != nullptr && GTK_IS_WINDOW(instance) && gtk_window_get_modal(GTK_WINDOW(instance))) {
        auto* display = static_cast<mvgtkdisplay*>(self);
        display->RaiseTopmost(hint->signal_id == display->unmapSignal_ ? instance : nullptr);
    }
    return TRUE;
}

void mvgtkdisplay::TopLevelPlaced(HWND window, const RECT&) {
    if (mvgtktoplevel* toplevel = Find(window)) {
        Place(*toplevel);
    }
}

void mvgtkdisplay::TopLevelTitleChanged(HWND window, const std::u16string&) {
    if (mvgtktoplevel* toplevel = Find(window)) {
        SyncTitle(*toplevel);
    }
}

void mvgtkdisplay::TopLevelIconChanged(HWND window) {
    if (mvgtktoplevel* toplevel = Find(window)) {
        SyncIcons(*toplevel);
    }
}

void mvgtkdisplay::Present(HWND window, const RECT& changed) {
    mvgtktoplevel* toplevel = Find(window);
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (toplevel == nullptr || record == nullptr) {
        return;
    }
    // A caption's text is repainted whenever it changes, so the title follows here.
    SyncTitle(*toplevel);
    Place(*toplevel);
    RehomeAttached();
    PlaceAttached(*toplevel);
    KeepPresented(*toplevel, changed);
    const POINT offset = ShownOffsetInSurface(*record, toplevel->framed);
    gtk_widget_queue_draw_area(toplevel->area, changed.left - offset.x, changed.top - offset.y,
                               changed.right - changed.left, changed.bottom - changed.top);
}

// GTK's loop turns until the window has been drawn (mapped first by the
// desktop); its handlers only queue input and work for later, so no window
// procedure runs meanwhile.
void mvgtkdisplay::ShowNow(HWND window) {
    mvgtktoplevel* toplevel = Find(window);
    if (toplevel == nullptr || !gtk_widget_get_visible(toplevel->window)) {
        return;
    }
    toplevel->drawn = false;
    gtk_widget_queue_draw(toplevel->area);
    const gint64 end = g_get_monotonic_time() + ShowNowMicroseconds;
    while (Find(window) == toplevel && !toplevel->drawn && g_get_monotonic_time() < end) {
        if (!g_main_context_iteration(nullptr, FALSE)) {
            g_usleep(ShowNowPollMicroseconds);
        }
    }
    gdk_display_flush(gdk_display_get_default());
}

bool mvgtkdisplay::WaitForEvents(DWORD timeoutMilliseconds) {
    clipboard_->Publish();
    if (timeoutMilliseconds != 0) {
        // One blocking turn of the loop: until a source is ready or the time is up.
        bool expired = false;
        const guint timer = timeoutMilliseconds == INFINITE
                                ? 0
                                : g_timeout_add(timeoutMilliseconds, mvgtkevents::Expired, &expired);
        g_main_context_iteration(nullptr, TRUE);
        if (timer != 0 && !expired) {
            g_source_remove(timer);
        }
    }
    for (int i = 0; i < MostDispatchesAtOnce && g_main_context_pending(nullptr); ++i) {
        g_main_context_iteration(nullptr, FALSE);
    }
    RunDeferred();
    return true;
}

namespace {

// The screen our windows are placed on: the primary monitor, else the first.
GdkMonitor* PrimaryMonitor() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

} // namespace

SIZE mvgtkdisplay::ScreenSize() const {
    GdkMonitor* monitor = PrimaryMonitor();
    if (monitor == nullptr) {
        return FallbackScreen;
    }
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    return {area.width, area.height};
}

RECT mvgtkdisplay::WorkArea() const {
    GdkMonitor* monitor = PrimaryMonitor();
    if (monitor == nullptr) {
        return {0, 0, FallbackScreen.cx, FallbackScreen.cy};
    }
    // Window-layer coordinates start at the monitor's corner, as ScreenSize's do.
    GdkRectangle screen;
    GdkRectangle work;
    gdk_monitor_get_geometry(monitor, &screen);
    gdk_monitor_get_workarea(monitor, &work);
    return {work.x - screen.x, work.y - screen.y, work.x - screen.x + work.width,
            work.y - screen.y + work.height};
}

int mvgtkdisplay::ScreenDpi() const {
    const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
    return resolution > 0 ? static_cast<int>(std::lround(resolution)) : DefaultDpi;
}

void mvgtkdisplay::CursorChanged(HCURSOR cursor) {
    cursor_ = cursor;
    for (auto& [handle, toplevel] : toplevels_) {
        ApplyCursor(*toplevel);
    }
}

void mvgtkdisplay::CaptureChanged(HWND window) {
    Grab(window != nullptr ? Find(GetAncestor(window, GA_ROOT)) : nullptr);
}

int mvgtkdisplay::KeyToText(UINT virtualKey, const BYTE* keyState, WCHAR* text, int capacity) {
    return keyboard_->KeyToText(virtualKey, keyState, text, capacity);
}

int mvgtkdisplay::KeyForCharacter(WCHAR character) {
    return keyboard_->KeyForCharacter(character);
}

void* mvgtkdisplay::WidgetOf(HWND window) const {
    const mvgtktoplevel* toplevel = Find(window);
    return toplevel != nullptr ? toplevel->window : nullptr;
}

void* mvgtkdisplay::DrawingAreaOf(HWND window) const {
    const mvgtktoplevel* toplevel = Find(window);
    return toplevel != nullptr ? toplevel->area : nullptr;
}

bool mvgtkdisplay::AttachWidget(HWND child, void* widget) {
    mvgtktoplevel* toplevel = Find(GetAncestor(child, GA_ROOT));
    if (toplevel == nullptr || widget == nullptr || toplevel->attached.count(child) != 0) {
        return false;
    }
    auto* shown = static_cast<GtkWidget*>(widget);
    gtk_widget_set_halign(shown, GTK_ALIGN_START);
    gtk_widget_set_valign(shown, GTK_ALIGN_START);
    gtk_overlay_add_overlay(GTK_OVERLAY(toplevel->overlay), shown);
    toplevel->attached.emplace(child, shown);
    PlaceAttached(*toplevel);
    return true;
}

void mvgtkdisplay::FollowAttached(HWND child) {
    RehomeAttached();
    if (mvgtktoplevel* toplevel = Find(GetAncestor(child, GA_ROOT))) {
        PlaceAttached(*toplevel);
    }
}

void mvgtkdisplay::Unhome(mvgtktoplevel& toplevel, HWND child) {
    auto found = toplevel.attached.find(child);
    if (found == toplevel.attached.end()) {
        return;
    }
    GtkWidget* widget = found->second;
    g_object_ref(widget);
    gtk_container_remove(GTK_CONTAINER(toplevel.overlay), widget);
    toplevel.attached.erase(found);
    homeless_[child] = widget;
}

void mvgtkdisplay::RehomeAttached() {
    for (auto& [handle, toplevel] : toplevels_) {
        std::vector<HWND> moved;
        for (const auto& [child, widget] : toplevel->attached) {
            if (GetAncestor(child, GA_ROOT) != handle) {
                moved.push_back(child);
            }
        }
        for (HWND child : moved) {
            Unhome(*toplevel, child);
        }
    }
    for (auto it = homeless_.begin(); it != homeless_.end();) {
        mvgtktoplevel* target = IsWindow(it->first) ? Find(GetAncestor(it->first, GA_ROOT)) : nullptr;
        if (target == nullptr || target->attached.count(it->first) != 0) {
            ++it;
            continue;
        }
        auto* widget = static_cast<GtkWidget*>(it->second);
        gtk_overlay_add_overlay(GTK_OVERLAY(target->overlay), widget);
        g_object_unref(widget);
        target->attached.emplace(it->first, widget);
        it = homeless_.erase(it);
        PlaceAttached(*target);
    }
}

void mvgtkdisplay::DetachWidget(HWND child) {
    if (auto found = homeless_.find(child); found != homeless_.end()) {
        g_object_unref(found->second);
        homeless_.erase(found);
        return;
    }
    for (auto& [handle, toplevel] : toplevels_) {
        auto found = toplevel->attached.find(child);
        if (found != toplevel->attached.end()) {
            gtk_container_remove(GTK_CONTAINER(toplevel->overlay), found->second);
            toplevel->attached.erase(found);
            return;
        }
    }
}

// Attached widgets cover their child window's client area while it shows.
void mvgtkdisplay::PlaceAttached(mvgtktoplevel& toplevel) {
    for (auto& [child, widget] : toplevel.attached) {
        const mvwindowrecord* record = mvwindowrecord::Find(child);
        if (record == nullptr || !record->IsShownOnScreen()) {
            gtk_widget_hide(widget);
            continue;
        }
        const POINT origin = record->ClientOriginOnScreen();
        const RECT area = toplevel.shown;
        gtk_widget_set_margin_start(widget, std::max<int>(origin.x - area.left, 0));
        gtk_widget_set_margin_top(widget, std::max<int>(origin.y - area.top, 0));
        gtk_widget_set_size_request(widget, std::max<int>(record->client.right - record->client.left, 1),
                                    std::max<int>(record->client.bottom - record->client.top, 1));
        gtk_widget_show(widget);
    }
}

mvgtktoplevel* mvgtkdisplay::Find(HWND window) const {
    auto found = toplevels_.find(window);
    return found != toplevels_.end() ? found->second.get() : nullptr;
}

void mvgtkdisplay::Place(mvgtktoplevel& toplevel) {
    const mvwindowrecord* record = mvwindowrecord::Find(toplevel.handle);
    if (record == nullptr) {
        return;
    }
    const RECT wanted = ShownRect(*record, toplevel.framed);
    if (toplevel.placed && SameRect(wanted, toplevel.shown)) {
        return;
    }
    toplevel.shown = wanted;
    toplevel.placed = true;
    const int width = std::max<int>(wanted.right - wanted.left, 1);
    const int height = std::max<int>(wanted.bottom - wanted.top, 1);
    GtkWindow* shell = GTK_WINDOW(toplevel.window);
    // A window the user cannot size is exactly as large as what it shows.
    if (!gtk_window_get_resizable(shell)) {
        gtk_widget_set_size_request(toplevel.area, width, height);
    }
    gtk_window_resize(shell, width, height);
    gtk_window_move(shell, wanted.left, wanted.top);
}

void mvgtkdisplay::Follow(HWND window) {
    mvgtktoplevel* toplevel = Find(window);
    mvwindowrecord* record = mvwindowrecord::Find(window);
    GdkWindow* shown = toplevel != nullptr ? gtk_widget_get_window(toplevel->window) : nullptr;
    if (record == nullptr || shown == nullptr) {
        return;
    }
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(shown, &x, &y);
    const RECT actual{x, y, x + gdk_window_get_width(shown), y + gdk_window_get_height(shown)};
    if (SameRect(actual, toplevel->shown)) {
        return;
    }
    toplevel->shown = actual;
    // The desktop moved or sized what is shown; the window's own frame stays around it.
    RECT frame{};
    if (toplevel->framed) {
        frame = {record->client.left - record->window.left, record->client.top - record->window.top,
                 record->window.right - record->client.right, record->window.bottom - record->client.bottom};
    }
    SetWindowPos(window, nullptr, actual.left - frame.left, actual.top - frame.top,
                 actual.right - actual.left + frame.left + frame.right,
                 actual.bottom - actual.top + frame.top + frame.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void mvgtkdisplay::SyncTitle(mvgtktoplevel& toplevel) {
    const mvwindowrecord* record = mvwindowrecord::Find(toplevel.handle);
    if (record == nullptr || record->text == toplevel.title) {
        return;
    }
    toplevel.title = record->text;
    gtk_window_set_title(GTK_WINDOW(toplevel.window), Utf16ToUtf8(toplevel.title).c_str());
}

void mvgtkdisplay::SyncIcons(mvgtktoplevel& toplevel) {
    const mvwindowrecord* record = mvwindowrecord::Find(toplevel.handle);
    if (record == nullptr) {
        return;
    }
    GList* icons = nullptr;
    for (HICON icon : {record->bigIcon, record->smallIcon}) {
        cairo_surface_t* pixels = mvIconPixels(icon);
        if (pixels == nullptr) {
            continue;
        }
        GdkPixbuf* picture = gdk_pixbuf_get_from_surface(pixels, 0, 0, cairo_image_surface_get_width(pixels),
                                                         cairo_image_surface_get_height(pixels));
        cairo_surface_destroy(pixels);
        if (picture != nullptr) {
            icons = g_list_append(icons, picture);
        }
    }
    gtk_window_set_icon_list(GTK_WINDOW(toplevel.window), icons);
    g_list_free_full(icons, g_object_unref);
}

void mvgtkdisplay::ApplyCursor(mvgtktoplevel& toplevel) {
    GdkWindow* shown = gtk_widget_get_window(toplevel.area);
    if (shown == nullptr) {
        return;
    }
    GdkCursor* cursor = CursorFor(gdk_window_get_display(shown), cursor_, moduleCursors_);
    gdk_window_set_cursor(shown, cursor);
    if (cursor != nullptr) {
        g_object_unref(cursor);
    }
}

void mvgtkdisplay::Grab(mvgtktoplevel* toplevel) {
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    if (grabbed_ != nullptr) {
        gdk_seat_ungrab(seat);
        grabbed_ = nullptr;
    }
    if (toplevel == nullptr || !gtk_widget_get_mapped(toplevel->area)) {
        return;
    }
    // Owner events: the pointer over another window of ours still reports there.
    if (gdk_seat_grab(seat, gtk_widget_get_window(toplevel->area), GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE,
                      nullptr, nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS) {
        grabbed_ = toplevel->handle;
    }
}

void mvgtkdisplay::RunDeferred() {
    std::vector<std::function<void()>> actions;
    actions.swap(deferred_);
    for (const std::function<void()>& action : actions) {
        action();
    }
}

std::vector<std::u16string> mvFilesOfUris(const char* const* uris) {
    std::vector<std::u16string> files;
    for (const char* const* uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
        gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
        if (path != nullptr) {
            files.push_back(Utf8ToUtf16(path));
            g_free(path);
        }
    }
    return files;
}

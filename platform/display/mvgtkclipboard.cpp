#include "platform/display/mvgtkclipboard.h"

#include <gtk/gtk.h>

#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"

namespace {

constexpr const char* OfferedTextKey = "mv-offered-text";
// The bridge an owner object stands for; cleared when the bridge goes, so
// that an answer arriving later is dropped.
constexpr const char* BridgeKey = "mv-clipboard";

GtkClipboard* Desktop() {
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// The process clipboard's text block (null when it holds no text); false
// when it cannot be looked at now because a window has it open.
bool ReadTextBlock(HGLOBAL* block) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    *block = static_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
    return true;
}

// Text on the process's clipboard breaks lines with CR LF, as the edit
// controls expect; the desktop's text breaks them with LF alone.
std::u16string WithCrLf(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) {
            result += u'\r';
        }
        result += text[i];
    }
    return result;
}

std::u16string WithLf(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) {
            result += text[i];
        }
    }
    return result;
}

void OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer clipboard) {
    static_cast<mvgtkclipboard*>(clipboard)->OwnerChanged();
}

void OnText(GtkClipboard*, const gchar* text, gpointer owner) {
    auto* bridge = static_cast<mvgtkclipboard*>(g_object_get_data(G_OBJECT(owner), BridgeKey));
    if (bridge != nullptr && text != nullptr) {
        bridge->Received(text);
    }
    g_object_unref(owner);
}

void OfferText(GtkClipboard*, GtkSelectionData* data, guint, gpointer owner) {
    const auto* text = static_cast<const gchar*>(g_object_get_data(G_OBJECT(owner), OfferedTextKey));
    if (text != nullptr) {
        gtk_selection_data_set_text(data, text, -1);
    }
}

void OfferEnded(GtkClipboard*, gpointer) {}

} // namespace

mvgtkclipboard::mvgtkclipboard() : owner_(g_object_new(G_TYPE_OBJECT, nullptr)) {
    g_object_set_data(G_OBJECT(owner_), BridgeKey, this);
    ownerChange_ = g_signal_connect(Desktop(), "owner-change", G_CALLBACK(OnOwnerChange), this);
    OwnerChanged();
}

mvgtkclipboard::~mvgtkclipboard() {
    g_object_set_data(G_OBJECT(owner_), BridgeKey, nullptr);
    g_signal_handler_disconnect(Desktop(), ownerChange_);
    if (gtk_clipboard_get_owner(Desktop()) == owner_) {
        gtk_clipboard_clear(Desktop());
    }
    g_object_unref(owner_);
}

void mvgtkclipboard::Publish() {
    HGLOBAL block = nullptr;
    if (!ReadTextBlock(&block) || block == carried_) {
        return;
    }
    carried_ = block;
    GtkClipboard* desktop = Desktop();
    std::optional<std::u16string> text = block != nullptr ? mvGetClipboardText(nullptr) : std::nullopt;
    if (!text) {
        if (gtk_clipboard_get_owner(desktop) == owner_) {
            gtk_clipboard_clear(desktop);
        }
        return;
    }
    g_object_set_data_full(G_OBJECT(owner_), OfferedTextKey, g_strdup(Utf16ToUtf8(WithLf(*text)).c_str()),
                           g_free);
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_clipboard_set_with_owner(desktop, targets, static_cast<guint>(count), OfferText, OfferEnded,
                                 G_OBJECT(owner_));
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
}

void mvgtkclipboard::Received(const char* utf8) {
    if (mvSetClipboardText(nullptr, WithCrLf(Utf8ToUtf16(utf8)))) {
        ReadTextBlock(&carried_);
    }
}

void mvgtkclipboard::OwnerChanged() {
    if (gtk_clipboard_get_owner(Desktop()) != owner_) {
        gtk_clipboard_request_text(Desktop(), OnText, g_object_ref(owner_));
    }
}

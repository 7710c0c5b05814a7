/*
 * Carries contents between the process clipboard and the desktop's, in both directions. Inward, an
 * owner change leads from OwnerChanged through OnTargets to OnText or OnPicture, which hand the
 * result to Received or ReceivedPicture. Outward, Publish copies the process's blocks onto owner_
 * and claims the desktop clipboard, and Offer converts them when a program asks. The carried
 * handles tie the two together: contents that just came in are recorded there, so Publish does not
 * offer them back.
 */
#include "platform/display/mvgtkclipboard.h"

#include <gtk/gtk.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/mvdib.h"
#include "platform/win/mvmetafile.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"

namespace {

// The text offered, as UTF-8 with LF line breaks; null when the process clipboard has none.
constexpr const char* OfferedTextKey = "mv-offered-text";
// The packed DIB offered (GBytes), encoded as PNG only when asked for.
constexpr const char* OfferedPictureKey = "mv-offered-picture";
// The enhanced metafile offered (GBytes), drawn only when asked for.
constexpr const char* OfferedMetafileKey = "mv-offered-metafile";
constexpr const char* PictureType = "image/png";
constexpr const char* DrawingType = "image/svg+xml";
// Target infos: which of the three an offer's request is for.
constexpr guint TextInfo = 0;
constexpr guint PictureInfo = 1;
constexpr guint DrawingInfo = 2;
// The bridge an owner object stands for; cleared when the bridge goes, so
// that an answer arriving later is dropped.
constexpr const char* BridgeKey = "mv-clipboard";

GtkClipboard* Desktop() {
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// The process clipboard's text, picture and metafile blocks (null when it
// holds none); false when it cannot be looked at now because a window has
// it open.
bool ReadBlocks(HGLOBAL* text, HGLOBAL* picture, HGLOBAL* metafile) {
    // On failure the outputs stay untouched, so Publish leaves its carried handles alone and tries
    // again on its next call.
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    *text = static_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT));
    *picture = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
    *metafile = static_cast<HGLOBAL>(GetClipboardData(CF_ENHMETAFILE));
    CloseClipboard();
    return true;
}

// The copy is independent of the block, so an offer can still be answered after the process
// clipboard has been emptied. Null when the block cannot be locked.
GBytes* CopyOfBlock(HGLOBAL block) {
    const void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        return nullptr;
    }
    GBytes* copy = g_bytes_new(bytes, GlobalSize(block));
    GlobalUnlock(block);
    return copy;
}

// A packed DIB as PNG, with its size; false when it holds no bitmap read here.
bool EncodePicture(GBytes* dib, std::vector<uint8_t>& png, int* width, int* height) {
    gsize size = 0;
    const auto* bytes = static_cast<const uint8_t*>(g_bytes_get_data(dib, &size));
    return mvEncodeDibAsPng(bytes, size, png, width, height);
}

// An enhanced metafile drawn at its own size as PNG; false when it cannot be played.
bool EncodeMetafile(GBytes* emf, std::vector<uint8_t>& png, int* width, int* height) {
    gsize size = 0;
    const void* bytes = g_bytes_get_data(emf, &size);
    const std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(bytes, size);
    // A metafile that cannot be read skips the rendering and leaves the size at 0 by 0.
    cairo_surface_t* pixels = metafile != nullptr
                                  ? metafile->Render(0, 0, metafile->Width(), metafile->Height(),
                                                     metafile->Width(), metafile->Height())
                                  : nullptr;
    const bool encoded = pixels != nullptr && mvEncodeImage(pixels, "png", png);
    if (pixels != nullptr) {
        cairo_surface_destroy(pixels);
    }
    *width = metafile != nullptr ? metafile->Width() : 0;
    *height = metafile != nullptr ? metafile->Height() : 0;
    return encoded;
}

// An SVG drawing of the picture's size that shows the PNG: what drawing
// programs and office suites paste as a graphic.
std::string DrawingOf(const std::vector<uint8_t>& png, int width, int height) {
    gchar* encoded = g_base64_encode(png.data(), png.size());
    const std::string size =
        "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    std::string drawing = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
                          size + " viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
                          "\">\n<image " + size + " xlink:href=\"data:image/png;base64," + encoded +
                          "\"/>\n</svg>\n";
    g_free(encoded);
    return drawing;
}

// The offered picture (a bitmap, else a metafile) as PNG, with its size.
bool EncodeOffered(GObject* owner, std::vector<uint8_t>& png, int* width, int* height) {
    // A bitmap decides the answer alone: the metafile is used only when no bitmap is offered, not
    // when the bitmap fails to encode.
    if (auto* dib = static_cast<GBytes*>(g_object_get_data(owner, OfferedPictureKey))) {
        return EncodePicture(dib, png, width, height);
    }
    auto* emf = static_cast<GBytes*>(g_object_get_data(owner, OfferedMetafileKey));
    return emf != nullptr && EncodeMetafile(emf, png, width, height);
}

// Text on the process's clipboard breaks lines with CR LF, as the edit
// controls expect; the desktop's text breaks them with LF alone.
std::u16string WithCrLf(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a bare LF gains a CR, so "a\nb\r\n" becomes "a\r\nb\r\n" and text that already has
        // CR LF is unchanged.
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
        // Drops a CR only directly before an LF: "a\r\nb" becomes "a\nb", while a lone CR is kept.
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) {
            result += text[i];
        }
    }
    return result;
}

void OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer clipboard) {
    static_cast<mvgtkclipboard*>(clipboard)->OwnerChanged();
}

// Ends a request begun in OwnerChanged. The owner reference taken there is released here whether
// or not text came, and the bridge is looked up through the owner because it may have been
// destroyed while the request was under way.
void OnText(GtkClipboard*, const gchar* text, gpointer owner) {
    auto* bridge = static_cast<mvgtkclipboard*>(g_object_get_data(G_OBJECT(owner), BridgeKey));
    if (bridge != nullptr && text != nullptr) {
        bridge->Received(text);
    }
    g_object_unref(owner);
}

// A picture as a packed DIB, opaque (the alpha is laid over white, as the
// picture shows on a page); empty when it is larger than a DIB may be.
std::vector<uint8_t> DibOf(GdkPixbuf* picture) {
    const int width = gdk_pixbuf_get_width(picture);
    const int height = gdk_pixbuf_get_height(picture);
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const bool alpha = gdk_pixbuf_get_has_alpha(picture) != FALSE;
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* bytes = gdk_pixbuf_read_pixels(picture);
    // Tested before the pixel vector is allocated, so the side limit also bounds its size. The
    // loop below reads three 8-bit colour samples per pixel, which other layouts would not supply.
    if (width < 1 || height < 1 || width > MV_DIB_MAX_SIDE || height > MV_DIB_MAX_SIDE || channels < 3 ||
        gdk_pixbuf_get_bits_per_sample(picture) != 8) {
        return {};
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const guchar* row = bytes + static_cast<ptrdiff_t>(stride) * y;
        for (int x = 0; x < width; ++x) {
            const guchar* pixel = row + static_cast<ptrdiff_t>(channels) * x;
            const unsigned opacity = alpha ? pixel[3] : 255;
            // Pixbuf colours are not premultiplied, so they are weighted by opacity here, unlike
            // in OverWhite. At opacity 128 a channel of 255 stays 255 and a channel of 0 becomes
            // 127.
            const auto over = [opacity](unsigned colour) {
                return (colour * opacity + 255 * (255 - opacity)) / 255;
            };
            pixels[static_cast<size_t>(width) * y + x] =
                over(pixel[0]) << 16 | over(pixel[1]) << 8 | over(pixel[2]);
        }
    }
    return mvPackDib(pixels.data(), width, height);
}

// The picture's counterpart of OnText, with the same duty to release the owner. A picture DibOf
// refuses arrives as an empty vector, which ReceivedPicture ignores.
void OnPicture(GtkClipboard*, GdkPixbuf* picture, gpointer owner) {
    auto* bridge = static_cast<mvgtkclipboard*>(g_object_get_data(G_OBJECT(owner), BridgeKey));
    if (bridge != nullptr && picture != nullptr) {
        bridge->ReceivedPicture(DibOf(picture));
    }
    g_object_unref(owner);
}

// Text is carried when the desktop offers it; a picture only when it
// offers no text.
void OnTargets(GtkClipboard* clipboard, GdkAtom* targets, gint count, gpointer owner) {
    // The owner reference passes on to whichever callback is requested, so it is not released
    // here. Without a target list the text request is still made, and OnText then releases the
    // reference even if no text comes.
    if (targets != nullptr && gtk_targets_include_image(targets, count, FALSE) &&
        !gtk_targets_include_text(targets, count)) {
        gtk_clipboard_request_image(clipboard, OnPicture, owner);
        return;
    }
    gtk_clipboard_request_text(clipboard, OnText, owner);
}

// Runs for each request another program makes while the offer stands. The owner passed in is the
// GObject holding the copies, not the bridge. Returning without setting data tells the requester
// that the conversion failed.
void Offer(GtkClipboard*, GtkSelectionData* data, guint info, gpointer owner) {
    if (info == PictureInfo || info == DrawingInfo) {
        std::vector<uint8_t> png;
        int width = 0;
        int height = 0;
        if (!EncodeOffered(G_OBJECT(owner), png, &width, &height)) {
            return;
        }
        if (info == DrawingInfo) {
            const std::string drawing = DrawingOf(png, width, height);
            // The SVG text takes the PNG's place in the buffer, so one call below answers both
            // kinds of request.
            png.assign(drawing.begin(), drawing.end());
        }
        // The 8 is the unit size in bits, meaning plain bytes; the target is echoed because the
        // type returned is the one asked for.
        gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8, png.data(),
                               static_cast<gint>(png.size()));
        return;
    }
    const auto* text = static_cast<const gchar*>(g_object_get_data(G_OBJECT(owner), OfferedTextKey));
    if (text != nullptr) {
        gtk_selection_data_set_text(data, text, -1);
    }
}

// Nothing to free: the copies belong to owner_ and go when Publish replaces them or the object is
// finalized.
void OfferEnded(GtkClipboard*, gpointer) {}

} // namespace

// The bridge is attached to owner_ before any request can start, since the callbacks find it
// there. The closing OwnerChanged call fetches what the desktop already held, for which no signal
// would come.
mvgtkclipboard::mvgtkclipboard() : owner_(g_object_new(G_TYPE_OBJECT, nullptr)) {
    g_object_set_data(G_OBJECT(owner_), BridgeKey, this);
    ownerChange_ = g_signal_connect(Desktop(), "owner-change", G_CALLBACK(OnOwnerChange), this);
    OwnerChanged();
}

// Clearing the key first makes answers still under way drop their contents. Such requests hold
// references of their own, so owner_ may outlive this object. The desktop clipboard is cleared
// only while it is ours, leaving another program's contents alone.
mvgtkclipboard::~mvgtkclipboard() {
    g_object_set_data(G_OBJECT(owner_), BridgeKey, nullptr);
    g_signal_handler_disconnect(Desktop(), ownerChange_);
    if (gtk_clipboard_get_owner(Desktop()) == owner_) {
        gtk_clipboard_clear(Desktop());
    }
    g_object_unref(owner_);
}

void mvgtkclipboard::Publish() {
    HGLOBAL textBlock = nullptr;
    HGLOBAL pictureBlock = nullptr;
    HGLOBAL metafileBlock = nullptr;
    // Comparing handles makes a call without changes cheap enough to run before each wait. All
    // three must match, as a new picture can appear while the text block stays null.
    if (!ReadBlocks(&textBlock, &pictureBlock, &metafileBlock) ||
        (textBlock == carried_ && pictureBlock == carriedPicture_ && metafileBlock == carriedMetafile_)) {
        return;
    }
    carried_ = textBlock;
    carriedPicture_ = pictureBlock;
    carriedMetafile_ = metafileBlock;
    GtkClipboard* desktop = Desktop();
    std::optional<std::u16string> text = textBlock != nullptr ? mvGetClipboardText(nullptr) : std::nullopt;
    GBytes* picture = pictureBlock != nullptr ? CopyOfBlock(pictureBlock) : nullptr;
    GBytes* metafile = metafileBlock != nullptr ? CopyOfBlock(metafileBlock) : nullptr;
    if (!text && picture == nullptr && metafile == nullptr) {
        // With nothing to offer, only our own earlier offer is withdrawn; what another program put
        // there stays.
        if (gtk_clipboard_get_owner(desktop) == owner_) {
            gtk_clipboard_clear(desktop);
        }
        return;
    }
    // The copies are in place before the clipboard is claimed, so a request finds the new
    // contents. Each call frees the value it replaces, and a null value removes a format that is
    // no longer on the clipboard.
    g_object_set_data_full(G_OBJECT(owner_), OfferedTextKey,
                           text ? g_strdup(Utf16ToUtf8(WithLf(*text)).c_str()) : nullptr, g_free);
    g_object_set_data_full(G_OBJECT(owner_), OfferedPictureKey, picture,
                           reinterpret_cast<GDestroyNotify>(g_bytes_unref));
    g_object_set_data_full(G_OBJECT(owner_), OfferedMetafileKey, metafile,
                           reinterpret_cast<GDestroyNotify>(g_bytes_unref));
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    if (text) {
        gtk_target_list_add_text_targets(list, TextInfo);
    }
    // One PNG target serves both sources; EncodeOffered picks the source when the request comes.
    if (picture != nullptr || metafile != nullptr) {
        gtk_target_list_add(list, gdk_atom_intern_static_string(PictureType), 0, PictureInfo);
    }
    // A metafile is a drawing: other programs take it as SVG as well.
    if (picture == nullptr && metafile != nullptr) {
        gtk_target_list_add(list, gdk_atom_intern_static_string(DrawingType), 0, DrawingInfo);
    }
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    // GTK keeps its own copy of the targets, so the table and list can be freed afterwards. The
    // owner-change signal this claim causes leads to no request, because OwnerChanged sees owner_
    // as the owner.
    gtk_clipboard_set_with_owner(desktop, targets, static_cast<guint>(count), Offer, OfferEnded,
                                 G_OBJECT(owner_));
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
}

void mvgtkclipboard::Received(const char* utf8) {
    if (mvSetClipboardText(nullptr, WithCrLf(Utf8ToUtf16(utf8)))) {
        // Records the new block's handle so that the next Publish finds no difference. Without
        // this, text just received would be offered straight back, taking the desktop clipboard
        // from the program that owns it.
        ReadBlocks(&carried_, &carriedPicture_, &carriedMetafile_);
    }
}

void mvgtkclipboard::ReceivedPicture(const std::vector<uint8_t>& dib) {
    // An empty DIB, a failed copy or a clipboard held open elsewhere leaves the process clipboard
    // as it was.
    HGLOBAL block = dib.empty() ? nullptr : mvGlobalCopy(dib.data(), dib.size());
    if (block == nullptr || !OpenClipboard(nullptr)) {
        GlobalFree(block);
        return;
    }
    // Emptied first so that the picture replaces the old text and other formats instead of joining
    // them.
    EmptyClipboard();
    // A successful call hands the block to the clipboard, so it is freed here only on failure.
    if (SetClipboardData(CF_DIB, block) == nullptr) {
        GlobalFree(block);
    }
    CloseClipboard();
    // Read after closing, because ReadBlocks opens the clipboard itself; as in Received, this
    // keeps Publish from offering the picture back.
    ReadBlocks(&carried_, &carriedPicture_, &carriedMetafile_);
}

std::optional<std::string> mvgtkclipboard::TextOfferedWithoutMimeType() {
    GtkClipboard* desktop = Desktop();
    GdkAtom* targets = nullptr;
    gint count = 0;
    // The waiting calls run the GLib main loop until the owner answers, so other callbacks,
    // including those above, can run before this function returns.
    if (!gtk_clipboard_wait_for_targets(desktop, &targets, &count)) {
        return std::nullopt;
    }
    bool mime = false;
    // A slash in the name marks a MIME type, and one is enough to stop. UTF8_STRING and STRING
    // alone let the text through; adding "text/plain", or even "image/png", gives an empty result.
    for (gint i = 0; i < count && !mime; ++i) {
        gchar* name = gdk_atom_name(targets[i]);
        mime = name != nullptr && std::strchr(name, '/') != nullptr;
        g_free(name);
    }
    const bool text = gtk_targets_include_text(targets, count) != FALSE;
    g_free(targets);
    if (mime || !text) {
        return std::nullopt;
    }
    // A second round trip to the owner, which may have changed or may refuse since the targets
    // were listed; null then gives an empty result.
    gchar* offered = gtk_clipboard_wait_for_text(desktop);
    if (offered == nullptr) {
        return std::nullopt;
    }
    std::string result(offered);
    g_free(offered);
    return result;
}

void mvgtkclipboard::OwnerChanged() {
    // Our own offer is skipped, as its contents came from the process clipboard. Otherwise the
    // request gets its own reference to owner_, released in OnText or OnPicture, so the object
    // stays alive until the answer comes.
    if (gtk_clipboard_get_owner(Desktop()) != owner_) {
        gtk_clipboard_request_targets(Desktop(), OnTargets, g_object_ref(owner_));
    }
}

// The file writer of the platform's printers: each page is a page of a PDF
// or PostScript file, or the picture of an SVG file, of the sheet's size,
// written through cairo beside the file that the setup's port names and
// moved into its place once every page is done.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/win/mvprintjob.h"
#include "platform/win/mvreplacingfile.h"
#include "platform/win/unicode.h"

namespace {

// Where cairo's output goes: the file, and the first failure to write it.
struct mvfilesink {
    mvreplacingfile* file = nullptr;
    int error = 0;
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<mvfilesink*>(closure);
    if (sink->error == 0 &&
        !sink->file->WriteAll(std::string_view(reinterpret_cast<const char*>(data), length))) {
        sink->error = errno;
    }
    return sink->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// The surface for the file's format, chosen by its extension.
cairo_surface_t* SurfaceFor(const std::filesystem::path& target, mvfilesink& sink, double width,
                            double height) {
    std::string extension = target.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".ps") {
        return cairo_ps_surface_create_for_stream(WriteToFile, &sink, width, height);
    }
    if (extension == ".svg") {
        return cairo_svg_surface_create_for_stream(WriteToFile, &sink, width, height);
    }
    return cairo_pdf_surface_create_for_stream(WriteToFile, &sink, width, height);
}

// The spooler's code for a failure to write the file or to draw.
int CodeOf(int writeError, cairo_status_t status) {
    if (writeError == ENOSPC || writeError == EDQUOT) {
        return SP_OUTOFDISK;
    }
    return status == CAIRO_STATUS_NO_MEMORY ? SP_OUTOFMEMORY : SP_ERROR;
}

// Draws the pages onto the surface: 1, or the first failure.
int DrawPages(cairo_surface_t* surface, const mvprinterdevice& device, int pageCount,
              const mvprintpagefunction& drawPage) {
    for (int page = 1; page <= pageCount; ++page) {
        cairo_t* target = cairo_create(surface);
        cairo_translate(target, device.MarginLeftPoints(), device.MarginTopPoints());
        const int result = drawPage(page, target);
        cairo_show_page(target);
        const cairo_status_t status = cairo_status(target);
        cairo_destroy(target);
        if (result < 0) {
            return result;
        }
        if (status != CAIRO_STATUS_SUCCESS) {
            return CodeOf(0, status);
        }
    }
    return 1;
}

} // namespace

int mvfileprintjob::Run(const mvprinterdevice& device, const std::u16string& title, int pageCount,
                        const mvprintpagefunction& drawPage) {
    const std::filesystem::path target(Utf16ToUtf8(device.port));
    if (device.port.empty() || !target.has_filename() || pageCount < 1) {
        return SP_ERROR;
    }
    mvreplacingfile file(target);
    if (!file.IsOpen() || !file.SetPermissions(mvreplacingfile::PermissionsFor(target))) {
        return errno == ENOSPC ? SP_OUTOFDISK : SP_ERROR;
    }
    mvfilesink sink{&file};
    cairo_surface_t* surface =
        SurfaceFor(target, sink, device.SheetWidthPoints(), device.SheetHeightPoints());
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_PDF) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, Utf16ToUtf8(title).c_str());
    }
    const int drawn = DrawPages(surface, device, pageCount, drawPage);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (drawn < 0) {
        return drawn;
    }
    if (status != CAIRO_STATUS_SUCCESS || sink.error != 0) {
        return CodeOf(sink.error, status);
    }
    if (!file.SyncAndClose()) {
        return errno == ENOSPC || errno == EDQUOT ? SP_OUTOFDISK : SP_ERROR;
    }
    return file.Replace(target) ? 1 : SP_ERROR;
}

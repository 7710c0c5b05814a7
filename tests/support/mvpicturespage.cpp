/*
 * Fills a page with two pictures. A gradient bitmap is drawn, encoded to PNG in memory and written
 * beside the EMF fixture in a temporary folder; the PNG then goes in through a scripted file
 * dialog and the EMF by its path at a given pixel. The folder is removed once both inserts have
 * been tried, and the result tells whether both succeeded.
 */
#include "support/mvpicturespage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/constructions/mvimageobject.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvmemorystream.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvmetafilefixtures.h"

namespace {

constexpr int PhotoWidth = 160;
constexpr int PhotoHeight = 100;

// A stream that failed to open stays failed through the write, so the one test at the end covers
// both.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

// Red climbs from left to right and blue from top to bottom while green stays at 160: the pixel at
// x = 80, y = 50 gets 255 * 80 / 160 = 127 red and 255 * 50 / 100 = 127 blue. The result is empty
// when no PNG encoder is listed.
std::vector<uint8_t> PicturesPagePhoto() {
    Gdiplus::Bitmap photo(PhotoWidth, PhotoHeight, Gdiplus::PixelFormat32bppRGB);
    for (int y = 0; y < PhotoHeight; ++y) {
        for (int x = 0; x < PhotoWidth; ++x) {
            photo.SetPixel(x, y,
                           Gdiplus::Color(static_cast<BYTE>(255 * x / PhotoWidth), static_cast<BYTE>(160),
                                          static_cast<BYTE>(255 * y / PhotoHeight)));
        }
    }
    UINT count = 0;
    UINT size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<Gdiplus::ImageCodecInfo> encoders(count);
    Gdiplus::GetImageEncoders(count, size, encoders.data());
    for (const Gdiplus::ImageCodecInfo& encoder : encoders) {
        // The view makes this compare characters; the bare pointers would differ even for equal
        // text.
        if (std::u16string_view(encoder.MimeType) == u"image/png") {
            auto stream = mvcomobjectnolock<mvmemorystream>::Create();
            photo.Save(stream.Get(), &encoder.Clsid);
            return stream->Bytes();
        }
    }
    return {};
}

bool BuildPicturesPage(TMVantaMDIGraphChild& page) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mvpictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path photo = folder / "photo.png";
    const std::filesystem::path drawing = folder / "drawing.emf";
    if (!WriteFile(photo, PicturesPagePhoto()) || !WriteFile(drawing, mvTestEnhancedMetafile())) {
        return false;
    }
    mvgraphaxis& scene = page.GetScene();
    bool built = false;
    {
        // Has to stand before InsertPicture opens its dialog, which takes the scripted path as the
        // user's choice.
        mvscripteddialogs script;
        script.ChooseFile(mvstring::FromUtf8(photo.string()).GetText());
        built = scene.InsertPicture(&page) == 1;
    }
    const TPoint at(scene.grid.WorldToPixelX(-3), scene.grid.WorldToPixelY(3));
    built = built && scene.InsertImageAt(mvstring::FromUtf8(drawing.string()), &at) == 1;
    // The type test singles out the EMF, so the PNG keeps its own adjustments.
    ForEachMember<mvimageobject>(scene.images, [](mvimageobject& image) {
        if (image.GetPicture() != nullptr && image.GetPicture()->GetType() == Gdiplus::ImageTypeMetafile) {
            image.SetAdjustments(60, 25, 0);
        }
    });
    std::filesystem::remove_all(folder);
    page.Invalidate();
    mvmessagepump::PumpPending();
    return built;
}

// An undo snapshot of a page holding a 4000 x 3000 photograph (JPEG), set
// beside what the snapshot would cost if it BMP-encoded the picture as the
// page file's encoders do: time per snapshot and bytes per snapshot
// ("bytes" counter). Snapshots carry the picture's bytes as read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "bench/mvbenchpage.h"
#include "core/mvstreams.h"
#include "core/mvundooutstream.h"
#include "objects2d/constructions/mvimageobject.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvmemorystream.h"
#include "platform/gdiplus/gdiplus.h"
#include "scenes2d/mvgraphaxis.h"

namespace {

// Measures two ways of storing the same generated picture, each reporting the size of its last
// output next to its time. The first use of the shared page writes the picture to a temporary JPEG
// and builds a scene around an image object that names that file. One benchmark then streams the
// whole scene through an undo stream into a string buffer, while the other saves only the picture
// through a GDI+ encoder into a memory stream. Both fetch the page before their timed loop, so
// generating the photograph is not measured.
constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;

// The encoder list is fetched once and kept, so the returned pointer stays valid between calls. A
// MIME type with no encoder gives nullptr.
const CLSID* EncoderOf(const char16_t* mimeType) {
    static std::vector<Gdiplus::ImageCodecInfo> encoders;
    if (encoders.empty()) {
        UINT count = 0;
        UINT size = 0;
        Gdiplus::GetImageEncodersSize(&count, &size);
        encoders.resize(count);
        Gdiplus::GetImageEncoders(count, size, encoders.data());
    }
    for (const Gdiplus::ImageCodecInfo& encoder : encoders) {
        if (std::u16string_view(encoder.MimeType) == mimeType) {
            return &encoder.Clsid;
        }
    }
    return nullptr;
}

// A photograph-like picture: smooth colour fields with fine texture, saved
// as a camera would (JPEG).
std::filesystem::path PhotoFile() {
    static const std::filesystem::path path = [] {
        Gdiplus::Bitmap photo(PhotoWidth, PhotoHeight, Gdiplus::PixelFormat32bppRGB);
        for (int y = 0; y < PhotoHeight; ++y) {
            for (int x = 0; x < PhotoWidth; ++x) {
                // The remainder is 0 to 16, so texture runs from -8 to 8 and green stays within
                // 112 to 128, which fits a BYTE.
                const int texture = ((x * 7 + y * 13) % 17) - 8;
                photo.SetPixel(x, y,
                               Gdiplus::Color(static_cast<BYTE>(255 * x / PhotoWidth),
                                              static_cast<BYTE>(120 + texture),
                                              static_cast<BYTE>(255 * y / PhotoHeight)));
            }
        }
        // The process id keeps benchmark processes running at the same time from writing to one
        // another's file.
        std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("mvimageundo-" + std::to_string(getpid()) + ".jpg");
        photo.Save(mvstring::FromUtf8(file.string()).GetText(), EncoderOf(u"image/jpeg"));
        return file;
    }();
    return path;
}

// A page's scene with the photograph in its image list.
class mvphotopage {
public:
    mvphotopage() : bitmap_(640, 480) {
        scene_.grid.Layout(bitmap_.dc(), mvbenchbitmap::ClientRect(640, 480));
        auto* photo = new mvimageobject(mvstring::FromUtf8(PhotoFile().string()), mvpoint(0, 0, 0));
        photo->SetAxis(&scene_.grid);
        scene_.images.GetInstance()->Append(photo);
        photo_ = photo;
    }
    mvgraphaxis& scene() { return scene_; }
    mvimageobject& photo() { return *photo_; }

private:
    mvbenchbitmap bitmap_;
    mvgraphaxis scene_;
    // A second pointer to the object appended to the scene's image list, valid only while that
    // object exists.
    mvimageobject* photo_ = nullptr;
};

mvphotopage& Page() {
    static mvphotopage page;
    return page;
}

void BM_UndoSnapshotOfAPageWithAPhoto(benchmark::State& state) {
    mvgraphaxis& scene = Page().scene();
    size_t bytes = 0;
    for (auto _ : state) {
        std::stringbuf buffer;
        {
            // The inner scope destroys the snapshot before the buffer is read, so anything its
            // destructor writes is counted and its time falls within the iteration.
            mvundooutstream snapshot(&buffer, mvstring(u"step"), false);
            WriteEmbeddedObject(snapshot, scene);
        }
        bytes = buffer.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UndoSnapshotOfAPageWithAPhoto)->Unit(benchmark::kMillisecond);

void BM_BmpEncodingOfThePhoto(benchmark::State& state) {
    Gdiplus::Image* picture = const_cast<Gdiplus::Image*>(Page().photo().GetPicture());
    size_t bytes = 0;
    for (auto _ : state) {
        // A new stream for each iteration keeps bytes at the size of one encoding rather than a
        // running total.
        auto stream = mvcomobjectnolock<mvmemorystream>::Create();
        picture->Save(stream.Get(), EncoderOf(u"image/bmp"));
        bytes = stream->Bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BmpEncodingOfThePhoto)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

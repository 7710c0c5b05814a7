// Seeds of the metafile harness: the test pictures as EMF and placeable
// WMF, as EMFs holding a bitmap and text written by libuemf's own writer,
// and a picture recorded by our own metafile context (pens, lines,
// polygons, a clip region, a font and text, a bitmap).
#include "fuzz/seeds/fuzzseeds.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TMetaFileDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TScreenDC.h"
#include "support/mvmetafilefixtures.h"

namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> RecordedMetafile() {
    const TScreenDC screen;
    TMemoryDC source(screen);
    TBitmap bitmap(screen, 6, 4);
    source.SelectObject(bitmap);
    source.FillRect(TRect(0, 0, 6, 4), TBrush(TColor(250, 120, 0)));
    TMetaFileDC dc(screen, 64, 48);
    dc.SelectObject(TPen(TColor(200, 10, 30), 3));
    const TPoint line[] = {{2, 40}, {20, 10}, {60, 30}};
    dc.Polyline(line, 3);
    dc.SelectClipRgn(TRegion(TRect(0, 0, 40, 48)));
    dc.SelectObject(TBrush(TColor(0, 128, 0)));
    dc.Ellipse(10, 10, 50, 40);
    dc.SelectClipRgn(TRegion());
    dc.SelectObject(TFont(u"Arial", -12));
    dc.TextOut(4, 4, u"y=x²");
    dc.BitBlt(50, 40, 6, 4, source, 0, 0);
    dc.RestoreObjects();
    return dc.Close();
}

} // namespace

std::vector<fuzzseed> MetafileSeeds() {
    return {{"enhanced", AsText(mvTestEnhancedMetafile())},
            {"windows", AsText(mvTestWindowsMetafile())},
            {"bitmap", AsText(mvTestBitmapMetafile(8, false))},
            {"text", AsText(mvTestTextMetafile())},
            {"recorded", AsText(RecordedMetafile())}};
}

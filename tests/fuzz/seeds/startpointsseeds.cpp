// Seeds of the startpoints harness: the texts the "Enter Start Points"
// dialog makes (the points of both axes of a page, points on a start line)
// and texts as users type or paste them, in UTF-16LE and UTF-8.
#include <string>

#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/win/unicode.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvdeenterstartpointsdialog.h"

namespace {

const char16_t* const TypedTexts[] = {
    u"1\t2\r\n3\t4",   u"pi\t0",       u"a\t1",     u"1\t2\r\n\t\r\n5\t",
    u"\t\t\t\r\n\r\n", u"-2;-1;0;1;2", u"1,5\t2,5", u"sin(1)\t(2\r\n3\t4)",
    u"1e308*10\t1/0",
};

} // namespace

std::vector<fuzzseed> StartPointsSeeds() {
    std::vector<std::u16string> texts(std::begin(TypedTexts), std::end(TypedTexts));
    mvgrid grid;
    grid.xMin = -6;
    grid.xMax = 6;
    grid.yMin = -4;
    grid.yMax = 4;
    grid.UpdateAxisPositions();
    grid.ComputeTicks();
    for (const bool alongX : {true, false}) {
        texts.emplace_back(mvdeenterstartpointsdialog::AxisPointsText(grid, alongX).View());
    }
    texts.emplace_back(mvdeenterstartpointsdialog::LinePointsText(0, 0, 4, 2, 5).View());
    texts.emplace_back(mvdeenterstartpointsdialog::LinePointsText(-1, 3, 2, -0.5, 150).View());
    std::vector<fuzzseed> seeds;
    size_t index = 0;
    for (const std::u16string& text : texts) {
        const std::string number = std::to_string(index++);
        seeds.push_back({"utf16-" + number, std::string(1, '\0') + EncodeUtf16(text)});
        seeds.push_back({"utf8-german-" + number,
                         std::string(1, static_cast<char>(FuzzStartPointsUtf8 | FuzzStartPointsGerman)) +
                             Utf16ToUtf8(text)});
    }
    return seeds;
}

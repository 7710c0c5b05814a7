// Fuzz harness: a point-set text, whatever the user types or pastes, read
// as the start points of first- and second-order differential equations
// (ParseStartPoints, the second order's gradient list too) and given as one
// block to the grid of the "Enter Start Points" dialog, whose text is read
// back and parsed again. The input layout is in fuzzformats.h.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "curves2d/mvfirstorderdestartupoptions.h"
#include "curves2d/mvsecondorderdestartupoptions.h"
#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/win/locale.h"
#include "support/mvtestlocales.h"
#include "ui/mvdeenterstartpointsdialog.h"

namespace {

void Parse(const mvstring& text) {
    mvfirstorderdestartupoptions first;
    first.startPointMode = mvdestartupoptions::MODE_POINT_SET;
    first.ParseStartPoints(text);
    mvsecondorderdestartupoptions second;
    second.startPointMode = mvdestartupoptions::MODE_POINT_SET;
    second.flags |= mvsecondorderdestartupoptions::FLAG_MULTIPLE;
    second.gradientText = text;
    second.ParseStartPoints(text);
    FuzzCheck(second.GetStartPointCount() == first.GetStartPointCount() * second.GetGradientCount(),
              "every start point takes every gradient");
}

// One dialog for every run: made once, as a window of its own.
mvdeenterstartpointsdialog& Dialog() {
    static mvfiveequationstrings transfer;
    static mvdeenterstartpointsdialog* dialog = [] {
        auto* made = new mvdeenterstartpointsdialog(nullptr, &transfer);
        made->Create();
        return made;
    }();
    return *dialog;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    const mvstring text(input.TakeRestAsText((selector & FuzzStartPointsUtf8) != 0));
    const mvscopedlocale locale((selector & FuzzStartPointsGerman) != 0 ? German : English);
    Parse(text);

    mvdeenterstartpointsdialog& dialog = Dialog();
    dialog.FillGrid(text);
    const mvstring shown = dialog.GetText();
    FuzzCheck(shown.View().find(u"\r\n\r\n") == std::u16string_view::npos, "no empty rows are read back");
    Parse(shown);
    return 0;
}

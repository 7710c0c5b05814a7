// Fuzz harness: the MathML renderer of the maths text boxes, given any
// text as its document (UTF-8 or UTF-16LE by the selector's FuzzMathUtf8
// bit; the selector's other bits pick the base size), laid out, measured
// and drawn into a memory context mapped as a maths box maps it.
//
// Besides "no crash, hang or leak":
// - a document is refused (E_FAIL) or read (S_OK), and a refused one has
//   no size;
// - the sizes are finite and not negative, and a document's size does not
//   change when it is set again;
// - drawing succeeds whatever the document.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/mathml/mvmathmlrenderer.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

void Measure(const mvmathmlrenderer& renderer, double& width, double& height) {
    FuzzCheck(renderer.GetRenderedSize(mvmathmlrenderer::RENDERED_WIDTH, &width, 0) == S_OK,
              "the width can be asked");
    FuzzCheck(renderer.GetRenderedSize(mvmathmlrenderer::RENDERED_HEIGHT, &height, 0) == S_OK,
              "the height can be asked");
    FuzzCheck(std::isfinite(width) && std::isfinite(height) && width >= 0 && height >= 0,
              "the sizes are finite and not negative");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    const std::u16string document = input.TakeRestAsText((selector & FuzzMathUtf8) != 0);
    mvmathmlrenderer renderer;
    renderer.SetFontSize(8 + (selector >> 3));
    const HRESULT result = renderer.SetMathML(document);
    FuzzCheck(result == S_OK || result == E_FAIL || result == E_INVALIDARG, "a document is read or refused");
    double width = 0;
    double height = 0;
    Measure(renderer, width, height);
    if (result != S_OK) {
        FuzzCheck(width == 0 && height == 0, "a refused document has no size");
    }
    renderer.SetMathML(document);
    double again = 0;
    double againHeight = 0;
    Measure(renderer, again, againHeight);
    FuzzCheck(again == width && againHeight == height, "the same document lays out the same");

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 32);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SetMapMode(memory, MM_ANISOTROPIC);
    SetWindowExtEx(memory, static_cast<int>(std::max(1.0, std::min(width, 1e6))),
                   static_cast<int>(std::max(1.0, std::min(height, 1e6))), nullptr);
    SetViewportExtEx(memory, 64, 32, nullptr);
    FuzzCheck(renderer.Draw(memory, -1) == S_OK, "drawing succeeds");
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return 0;
}

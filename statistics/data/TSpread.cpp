#include "statistics/data/TSpread.h"

TSpread::TSpread(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module)
    : TControl(parent, id, title, x, y, width, height, module) {
    Attr.Style |= WS_BORDER | WS_VSCROLL | WS_TABSTOP;
}

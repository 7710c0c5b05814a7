/*
 * Creates solid, hatched or described brushes owned through AutoDelete, and wraps stock brushes,
 * which belong to the system, with NoAutoDelete.
 */
#include "platform/owl/TBrush.h"

TBrush::TBrush(const TColor& color) : TGdiObject(CreateSolidBrush(color.GetValue()), AutoDelete) {}

TBrush::TBrush(const TColor& color, int hatchStyle)
    : TGdiObject(CreateHatchBrush(hatchStyle, color.GetValue()), AutoDelete) {}

TBrush::TBrush(const LOGBRUSH& brush) : TGdiObject(CreateBrushIndirect(&brush), AutoDelete) {}

TBrush TBrush::Stock(int index) {
    return TBrush(reinterpret_cast<HBRUSH>(GetStockObject(index)), NoAutoDelete);
}

// False without a handle or when fewer bytes than a full LOGBRUSH came back.
bool TBrush::GetObject(LOGBRUSH& brush) const {
    return GetHandle() != nullptr &&
           GetObjectW(GetHandle(), sizeof(brush), &brush) == static_cast<int>(sizeof(brush));
}

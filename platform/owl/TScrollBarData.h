// TScrollBarData: the transfer record of a scroll bar or slider: the range
// and the position, three signed 32-bit values.
#pragma once

#include <cstdint>

struct TScrollBarData {
    int32_t LowValue = 0;
    int32_t HighValue = 0;
    int32_t Position = 0;
};

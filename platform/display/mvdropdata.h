// What a drag from another program carries, turned into the data object a
// window's drop target reads: local files (a "text/uri-list") as CF_HDROP,
// a picture ("image/png" or "image/bmp") as a CF_DIB of 32-bit pixels laid
// over white. The display hands the result to mvDragOnto; a window with
// no drop target still gets the files as WM_DROPFILES.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/oleidl.h"

// The picture types offered to drags, in the order asked for.
inline constexpr const char* MV_DROP_PICTURE_TYPES[] = {"image/png", "image/bmp"};

// A data object holding the files; null without any.
mvdataobject* mvDropDataOfFiles(const std::vector<std::u16string>& files);
// A data object holding the picture of a type named above; null for another
// type or bytes that hold no readable picture of the picture limit.
mvdataobject* mvDropDataOfPicture(std::string_view type, const uint8_t* bytes, size_t size);

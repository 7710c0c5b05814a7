// Metafile fixtures written with libuemf's own writer: a picture of 100 by
// 50 reference pixels whose left half is a red rectangle and whose
// bottom-right quarter is a blue one; the top-right quarter is empty.
#pragma once

#include <cstdint>
#include <vector>

// An enhanced metafile (EMF) of the picture.
std::vector<uint8_t> mvTestEnhancedMetafile();
// A placeable Windows metafile (WMF) of the picture.
std::vector<uint8_t> mvTestWindowsMetafile();

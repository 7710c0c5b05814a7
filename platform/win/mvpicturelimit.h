// The most pixels a picture may have, for rasters decoded and metafiles
// taken alike: larger ones are refused as undecodable. 2^26 pixels by
// default (a 16384 x 4096 picture, 256 MB of pixels); harnesses that must
// keep each input fast set a smaller limit.
#pragma once

#include <cstdint>

int64_t mvPicturePixelLimit();
void mvSetPicturePixelLimit(int64_t pixels);

// A 2D page with pictures as a user inserts them: a photograph-like PNG
// (a colour gradient, 160 x 100) chosen in the insert-picture file dialog
// at the view's centre, and the test metafile (EMF) inserted at a point
// and given a brightness. Shared by the page tests, the sample pages and
// the fuzz seeds (free of GoogleTest: the caller checks the result).
#pragma once

#include <cstdint>
#include <vector>

class TMVantaMDIGraphChild;

// The PNG of the photograph-like picture.
std::vector<uint8_t> PicturesPagePhoto();
// Builds the page's contents on a shown page: false when a step failed.
bool BuildPicturesPage(TMVantaMDIGraphChild& page);

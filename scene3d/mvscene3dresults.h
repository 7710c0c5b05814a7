// Result codes of the 3D page's scene: its axes box, view and lights. The
// message of a negative code N is string 65536 + N of the string table.
#pragma once

enum mvscene3dresult : int {
    MV_BAD_3D_VIEW_RECORD = -394, // a stored 3D axes box, arcball or lighting record holds a reversed
                                  // or non-numeric range, a value that is not a number or a font
                                  // height beyond 1000 pixels: the page file is corrupt
    MV_BAD_VOLUME_RECORD = -397,  // a stored volume of revolution turns in other than 120 steps:
                                  // the page file is corrupt
};

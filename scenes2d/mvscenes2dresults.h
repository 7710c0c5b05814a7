// Result codes of the 2D page scenes (grid, screen line, axes). The message
// of a negative code N is string 65536 - N of the string table.
#pragma once

enum mvscenes2dresult : int {
    MV_INVALID_SPACING = -314,     // a number or tick spacing without Auto is not a positive number
    MV_INVALID_AXIS_RANGES = -315, // a range that is not a number, or whose minimum is not below its maximum
    MV_POINT_IN_OTHER_DATA_SET = -301, // a point to add to a data set belongs to another data set or shape
    MV_DRAW_FAILED = -302,             // the platform's GDI refused to draw a line or polygon
    MV_BAD_GRID_RECORD = -390,         // a stored grid or axes record has an empty, reversed or non-numeric
                                       // range, or a grid a negative step: the page file is corrupt
};

// Result codes of the shared dialogs and tool windows. The message of a
// negative code N is string 65536 - N of the string table.
#pragma once

enum mvuiresult : int {
    MV_TOO_MANY_TABLE_VALUES = -317, // a table of values of more than 10000 values, or whose step is 0
                                     // or leads away from its end
    MV_BAD_ANIMATION_RECORD = -392,  // a stored animation window holds more parameters than its
                                     // object has, or a current parameter outside them: the page
                                     // file is corrupt
    MV_BAD_SWEEP_STEP = -393,        // a locus or evolute range whose step is not positive or needs
                                     // more than 100000 records or lines
};

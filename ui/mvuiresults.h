// Result codes of the shared dialogs and tool windows. The message of a
// negative code N is string 65536 - N of the string table.
#pragma once

enum mvuiresult : int {
    MV_BAD_ANIMATION_RECORD = -392, // a stored animation window holds more parameters than its
                                    // object has, or a current parameter outside them: the page
                                    // file is corrupt
};

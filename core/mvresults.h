// Result codes of the core object model and its persistence. Operations
// return them and callers decide by the code; the message of a negative code
// N is string 65536 - N of the string table. The persistent streams add
// their own codes (PStreamResult, platform/owl/pstream.h), which readers pass
// on unchanged.
#pragma once

#include "platform/owl/pstream.h"

enum mvresult : int {
    MV_OK = 1,                     // success
    MV_UNDEFINED = -99,            // undefined, or an object that cannot be evaluated
    MV_OUT_OF_MEMORY = -100,       // an allocation failed
    MV_UNKNOWN_OBJECT_TYPE = -204, // a record names a type id the object factory does not
                                   // know: "Unable to create axis object" (string 65332)
};

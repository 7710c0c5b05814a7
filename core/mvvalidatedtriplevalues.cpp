/*
 * Streams three numbers and their codes as a version 1 record, the base part first. Write and Read
 * each run two loops, numbers then codes, and the member lists of the matching loops must keep the
 * same order, or values land in the wrong fields.
 */
#include "core/mvvalidatedtriplevalues.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1:
//   the mvobject part: word32 1
//   first, second, third: 8 bytes each, IEEE doubles
//   their three codes: word32 each

void mvvalidatedtriplevalues::Streamer::Write(opstream& os) const {
    const mvvalidatedtriplevalues& triple = *GetObject();
    WriteBaseObject<mvobject>(&triple, os);
    for (double number : {triple.first, triple.second, triple.third}) {
        os.writeDouble(number);
    }
    for (int32_t code : {triple.firstCode, triple.secondCode, triple.thirdCode}) {
        os.writeWord32(static_cast<uint32_t>(code));
    }
}

int mvvalidatedtriplevalues::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvvalidatedtriplevalues& triple = *GetObject();
    // A failed base part ends the read before any number or code of the triple is touched.
    if (ReadBaseObject<mvobject>(&triple, is) != PS_OK) {
        return is.result();
    }
    for (double* number : {&triple.first, &triple.second, &triple.third}) {
        *number = is.readDouble();
    }
    // Pointers let the loop assign the members themselves.
    for (int32_t* code : {&triple.firstCode, &triple.secondCode, &triple.thirdCode}) {
        *code = static_cast<int32_t>(is.readWord32());
    }
    return is.result();
}

REGISTER_STREAMABLE(mvvalidatedtriplevalues);

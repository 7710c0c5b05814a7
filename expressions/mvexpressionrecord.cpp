// The record of a branch (mvexpression), which the curve families write as
// the base part of their own records, and the class's registration for
// streaming.
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 2:
//   the mvaxisobject part (word32 4, then its record)
//   text, name, description, label: embedded mvstring objects
//   word32 trigonometric code
//   double x position
//   word32 chunk size
//   x name, y name: embedded mvstring objects
//   word32 branch index
// Version 1 has the plot state (word32) between the x position and the
// chunk size. Other versions are not read. The owning equation, its
// constant list and the computed points are not stored: the equation's
// reader connects the branch.

void mvexpression::Streamer::Write(opstream& os) const {
    const mvexpression& branch = *GetObject();
    WriteBaseObject<mvaxisobject>(&branch, os);
    for (const mvstring* text : {&branch.text_, &branch.name_, &branch.description_, &branch.label_}) {
        WriteEmbeddedObject(os, *text);
    }
    os.writeWord32(static_cast<uint32_t>(branch.trigCode_));
    os.writeDouble(branch.xPosition_);
    os.writeWord32(static_cast<uint32_t>(branch.chunkSize_));
    WriteEmbeddedObject(os, branch.xName_);
    WriteEmbeddedObject(os, branch.yName_);
    os.writeWord32(static_cast<uint32_t>(branch.branchIndex_));
}

int mvexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvexpression& branch = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&branch, is) != PS_OK) {
        return is.result();
    }
    for (mvstring* text : {&branch.text_, &branch.name_, &branch.description_, &branch.label_}) {
        ReadEmbeddedObject(is, *text);
    }
    branch.trigCode_ = static_cast<int32_t>(is.readWord32());
    branch.xPosition_ = is.readDouble();
    if (classVersion == 1) {
        branch.plotState_ = static_cast<int32_t>(is.readWord32());
    }
    branch.chunkSize_ = static_cast<int32_t>(is.readWord32());
    ReadEmbeddedObject(is, branch.xName_);
    ReadEmbeddedObject(is, branch.yName_);
    branch.branchIndex_ = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mvexpression);

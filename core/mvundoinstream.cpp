/*
 * Builds the reader of an undo snapshot over a buffer the caller supplies, and streams it as an
 * empty record, so neither bytes nor description outlive a save.
 */
#include "core/mvundoinstream.h"

#include "platform/owl/TStreamableClass.h"

mvundoinstream::mvundoinstream(std::streambuf* buffer, const mvstring& description, bool ownsBuffer)
    : mvmemoryinstream(buffer, ownsBuffer), description_(description) {}

mvundoinstream::mvundoinstream(StreamableInit) : mvmemoryinstream(size_t{0}) {}

// Persistence. Record, version 1: nothing.
int mvundoinstream::Streamer::Read(ipstream&, uint32_t classVersion) const {
    return classVersion == 1 ? PS_OK : PS_UNKNOWN_VERSION;
}

void mvundoinstream::Streamer::Write(opstream&) const {}

REGISTER_STREAMABLE(mvundoinstream);

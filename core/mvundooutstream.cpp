/*
 * Passes buffer and ownership to the base and copies the description.
 */
#include "core/mvundooutstream.h"

mvundooutstream::mvundooutstream(std::streambuf* buffer, const mvstring& description, bool ownsBuffer)
    : mvmemoryoutstream(buffer, ownsBuffer), description_(description) {}

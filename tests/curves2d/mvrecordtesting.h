// Records of one class written and read through its own Streamer, as the
// object streams do inside an object's frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"

template <class Object> std::string Record(const Object& object) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        typename Object::Streamer(const_cast<Object*>(&object)).Write(os);
    }
    return buffer.str();
}

template <class Object> int ReadRecord(const std::string& bytes, uint32_t version, Object& object) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return typename Object::Streamer(&object).Read(is, version);
}

// A branch class that stores nothing beyond its mvexpression part: its
// record begins with that part's version (2) and gives back the text and
// the plot position; a record of another class version reads nothing.
template <class Branch>::testing::AssertionResult StoresOnlyTheBranchPart(const char16_t* text) {
    Branch written(nullptr, mvstring(text));
    written.SetXPosition(1.5);
    const std::string bytes = Record(written);
    if (bytes.substr(0, 4) != std::string("\x02\x00\x00\x00", 4)) {
        return ::testing::AssertionFailure() << "the record does not begin with the branch part's version";
    }
    Branch read(streamableInit);
    if (ReadRecord(bytes, 1, read) != PS_OK || read.GetText() != written.GetText() ||
        read.GetXPosition() != 1.5) {
        return ::testing::AssertionFailure() << "the record does not read back";
    }
    Branch other(streamableInit);
    if (ReadRecord(bytes, 2, other) != PS_UNKNOWN_VERSION) {
        return ::testing::AssertionFailure() << "another class version is read";
    }
    return ::testing::AssertionSuccess();
}

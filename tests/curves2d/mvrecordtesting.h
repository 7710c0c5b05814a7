// Records of one class written and read through its own Streamer, as the
// object streams do inside an object's frame.
#pragma once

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

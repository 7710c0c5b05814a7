// TStreamableClass: the registration of one persistent class with the
// stream registry, by class name and by C++ type. Registrations are static
// objects made by REGISTER_STREAMABLE before main and removed at exit; a
// registration made later (a test's own class) lasts as long as its object.
#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class TStreamableClass {
public:
    // Makes the class's Streamer, bound to the given object or, when given
    // none, to a new object made by the class's streaming constructor.
    using Builder = TStreamer* (*)(TStreamableBase* object);
    // Writes an object of the class framed (opstream::writeFramedBy).
    using FramedWriter = int (*)(opstream& os, const TStreamableBase& object);

    TStreamableClass(const char* name, const std::type_info& type, Builder builder, FramedWriter writer);
    ~TStreamableClass();
    TStreamableClass(const TStreamableClass&) = delete;
    TStreamableClass& operator=(const TStreamableClass&) = delete;

    const char* GetName() const { return name_; }
    const std::type_info& GetType() const { return type_; }
    Builder GetBuilder() const { return builder_; }
    FramedWriter GetFramedWriter() const { return writer_; }

    // The registration of a class name, or of an object's dynamic type; null
    // when there is none.
    static const TStreamableClass* Find(std::string_view name);
    static const TStreamableClass* Find(const std::type_info& type);
    // Every registered class, ordered by name (for tools that visit each
    // class, such as the fuzz harnesses).
    static std::vector<const TStreamableClass*> GetAll();

private:
    const char* name_;
    const std::type_info& type_;
    Builder builder_;
    FramedWriter writer_;
};

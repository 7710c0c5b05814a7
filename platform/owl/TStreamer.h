// TStreamer: reads and writes the body of one object of a registered class.
// A class declares its Streamer with DECLARE_STREAMER inside its declaration
// and registers it with REGISTER_STREAMABLE in its own .cpp; it then defines
// Streamer::Read and Streamer::Write.
//
// Read receives the class version that the writer stored in the object's
// frame and returns a result code: 1 (or more) on success, a negative code
// on failure (the stream then keeps it as its error). A Streamer reads only
// the versions it knows and fails with PS_UNKNOWN_VERSION on any other.
#pragma once

#include <cstdint>

class TStreamableBase;
class ipstream;
class opstream;

class TStreamer {
public:
    virtual ~TStreamer() = default;
    TStreamer(const TStreamer&) = delete;
    TStreamer& operator=(const TStreamer&) = delete;

    // The name under which the class is registered.
    virtual const char* StreamableName() const = 0;
    virtual int Read(ipstream& is, uint32_t classVersion) const = 0;
    virtual void Write(opstream& os) const = 0;
    // The version that Write produces and stores in the object's frame.
    virtual uint32_t ClassVersion() const = 0;

    TStreamableBase* GetStreamable() const { return streamable_; }

protected:
    explicit TStreamer(TStreamableBase* streamable) : streamable_(streamable) {}

private:
    TStreamableBase* streamable_;
};

// opstream::writeFramedBy, for the registrations' writers, which may not
// see the stream's class.
int WriteFramedBy(opstream& os, const TStreamer& streamer);

// Declares the nested Streamer of a class whose records are at the given
// class version. Leaves the access at public.
#define DECLARE_STREAMER(cls, version)                                                                       \
public:                                                                                                      \
    class Streamer : public TStreamer {                                                                      \
    public:                                                                                                  \
        static constexpr uint32_t Version = version;                                                         \
        explicit Streamer(cls* object) : TStreamer(object), object_(object) {}                               \
        cls* GetObject() const { return object_; }                                                           \
        const char* StreamableName() const override { return #cls; }                                         \
        int Read(ipstream& is, uint32_t classVersion) const override;                                        \
        void Write(opstream& os) const override;                                                             \
        uint32_t ClassVersion() const override { return Version; }                                           \
        /* A Streamer for the given object, or for a new one built by the streaming constructor. */          \
        static TStreamer* Build(TStreamableBase* object);                                                    \
        /* Writes an object of exactly this class framed, its Streamer on the stack. */                      \
        static int WriteFramed(opstream& os, const TStreamableBase& object);                                 \
                                                                                                             \
    private:                                                                                                 \
        cls* object_;                                                                                        \
    };                                                                                                       \
    friend class Streamer

// Registers a class under its own name, in its own .cpp; the class must have
// a streaming constructor (cls(StreamableInit)).
#define REGISTER_STREAMABLE(cls)                                                                             \
    TStreamer* cls::Streamer::Build(TStreamableBase* object) {                                               \
        cls* typed = object != nullptr ? dynamic_cast<cls*>(object) : new cls(streamableInit);               \
        return typed != nullptr ? new Streamer(typed) : nullptr;                                             \
    }                                                                                                        \
    int cls::Streamer::WriteFramed(opstream& os, const TStreamableBase& object) {                            \
        return WriteFramedBy(os, Streamer(dynamic_cast<cls*>(const_cast<TStreamableBase*>(&object))));       \
    }                                                                                                        \
    static const TStreamableClass streamableClassOf_##cls(#cls, typeid(cls), &cls::Streamer::Build,          \
                                                          &cls::Streamer::WriteFramed)

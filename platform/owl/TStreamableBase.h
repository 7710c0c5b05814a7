// TStreamableBase: the root of every class that the persistent streams write
// and read. It holds nothing; a stream finds an object's registered class
// through its dynamic type (TStreamableClass), so a class that is not
// registered itself is never silently written as its base.
#pragma once

class TStreamableBase {
public:
    virtual ~TStreamableBase() = default;
};

// Tag of the streaming constructors: they build an empty object that a
// stream reader is about to fill, without the side effects of the ordinary
// constructor.
enum StreamableInit { streamableInit };

// Whether a file may be opened for reading, told from its directory entry
// before a byte is read: a folder, a FIFO or a device is never opened (a
// FIFO would block the open for good, a device may never end), and a file
// larger than its reader takes is refused before it is read.
#pragma once

#include <cstdint>
#include <string>

enum class mvfilestate {
    Readable,   // a regular file this process may read, no larger than asked
    Missing,    // no such file (or a folder on its path is missing)
    Unreadable, // it, or a folder on its path, may not be read by this process
    NotRegular, // a folder, a FIFO, a socket or a device
    TooLarge,   // larger than the largest size asked
    LinkLoop,   // its symbolic links lead round in a loop (or too deep)
    Failed,     // any other reason the system gives (a name too long, I/O...)
};

// The state of the file at the path (UTF-8), symbolic links followed; for
// Failed, the system's error number in error when given.
mvfilestate CheckFileForReading(const std::string& path, uint64_t largest, int* error = nullptr);

// The state that a failed open of a file gives its error number.
mvfilestate FileStateOfError(int error);

// mvpoint: a point in space as a persistent value (x, y, z), embedded in many
// objects and written into page files and undo snapshots.
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class ipstream;
class opstream;

class mvpoint : public mvobject {
public:
    mvpoint() = default;
    mvpoint(double x, double y, double z) : x(x), y(y), z(z) {}
    explicit mvpoint(StreamableInit) : mvobject(streamableInit) {}

    // Exact comparison: no tolerance (0 and -0 compare equal).
    bool operator==(const mvpoint& other) const { return x == other.x && y == other.y && z == other.z; }
    bool operator!=(const mvpoint& other) const { return !(*this == other); }

    DECLARE_STREAMER(mvpoint, 1);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The record of a point value, shared by mvpoint and mv3dpoint: the mvobject
// part, then x, y and z. Reading fails for any version but 1 and then reads
// nothing.
void WritePointRecord(opstream& os, const mvobject& point, double x, double y, double z);
int ReadPointRecord(ipstream& is, uint32_t classVersion, mvobject& point, double& x, double& y, double& z);

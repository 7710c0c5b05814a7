// Records of the reflection in an axis and the inversion: a version other
// than 1 is refused; version 1 keeps the axis, the parents and the flags.
#include <gtest/gtest.h>

#include <string>

#include "core/mvstreams.h"
#include "objects2d/constructions/mvaxisreflectiontransformationobject.h"
#include "objects2d/constructions/mvinversionobject.h"
#include "support/mvrecordtesting.h"

namespace {

// Writes the base part of a live object, frames it as a record under a given name and version, and
// reads it into a newly made object to see which versions are accepted. ReadAs returns only the
// result code and drops the object, so no read can influence the next. Where the contents matter,
// the test reads into an object of its own.
template <class T> int ReadAs(const char* name, uint32_t version, const std::string& body) {
    T read(streamableInit);
    return ReadRecord(FramedRecord(name, version, body), read);
}

TEST(TransformationRecords, OnlyTheFirstVersionReads) {
    mvaxisreflectiontransformationobject reflection;
    // Set before the body is written, so the axis can reach the copy only through the record.
    reflection.SetConstructionVariant(mvaxisreflectiontransformationobject::IN_Y_AXIS);
    const std::string reflectionBody =
        Written([&](opstream& os) { WriteBaseObject<mvgroupobject>(&reflection, os); });
    mvinversionobject inversion;
    const std::string inversionBody =
        Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&inversion, os); });
    // The versions on either side of 1. The same bodies read at version 1 below, so the version
    // alone causes the refusal.
    for (const uint32_t version : {0u, 2u}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(ReadAs<mvaxisreflectiontransformationobject>("mvaxisreflectiontransformationobject",
                                                               version, reflectionBody),
                  PS_UNKNOWN_VERSION);
        EXPECT_EQ(ReadAs<mvinversionobject>("mvinversionobject", version, inversionBody), PS_UNKNOWN_VERSION);
    }
    EXPECT_EQ(ReadAs<mvinversionobject>("mvinversionobject", 1, inversionBody), PS_OK);
    mvaxisreflectiontransformationobject read(streamableInit);
    ASSERT_EQ(ReadRecord(FramedRecord("mvaxisreflectiontransformationobject", 1, reflectionBody), read),
              PS_OK);
    EXPECT_EQ(read.GetConstructionVariant(), mvaxisreflectiontransformationobject::IN_Y_AXIS);
    EXPECT_EQ(read.GetName(), mvstring(u"Reflection in y-axis Transformation"));
    // The object written had no parents linked, so the single slot comes from the record and the
    // kind itself.
    EXPECT_EQ(read.GetParentCount(), 1);
    EXPECT_EQ(read.GetFlags() & mvgroupobject::FLAG_DRAGGABLE, 0u);
}

} // namespace

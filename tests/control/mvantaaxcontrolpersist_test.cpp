// The control's properties kept in a stream and in a storage: saved and
// loaded into a new control, the dirty flag, the bytes of the layout, and
// streams that end early or are damaged.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "control/mvantaaxcontrol.h"
#include "platform/com/mvmemorystorage.h"
#include "platform/com/mvmemorystream.h"
#include "platform/com/mvvariant.h"

namespace {

using mvbytes = mvmemorystream::mvbytes;

// Every persisted property of a control, comparable.
using mvproperties =
    std::tuple<ULONG, ULONG, OLE_COLOR, LONG, LONG, OLE_COLOR, std::u16string, std::u16string, LONG>;

// Reads the colours and the back style through their getters and the rest straight from the
// fields, in the order mvproperties lists them. A new persisted property must be added both to
// that tuple and here, or the comparisons below will not notice it.
mvproperties PropertiesOf(mvantaaxcontrol& control) {
    OLE_COLOR back = 0;
    OLE_COLOR fore = 0;
    LONG style = 0;
    control.get_BackColor(&back);
    control.get_ForeColor(&fore);
    control.get_BackStyle(&style);
    auto text = [](BSTR value) {
        // A null BSTR and an empty one both become an empty string, so a control that never had a
        // text equals one that loaded a text of length 0. SysStringLen gives the length, so
        // characters after an embedded null count too.
        return value != nullptr ? std::u16string(value, SysStringLen(value)) : u"";
    };
    return {
        control.ExtentX,        control.ExtentY,    back, style, control.Enabled, fore, text(control.File),
        text(control.PageType), control.ShowToolbar};
}

// A control whose every property differs from its defaults.
mvcomptr<mvantaaxcontrolobject> ChangedControl() {
    auto control = mvantaaxcontrolobject::Create();
    control->ExtentX = 16934;
    // Four different bytes, so that a value stored in the wrong byte order cannot compare equal by
    // chance.
    control->ExtentY = 0x01020304;
    control->put_BackColor(0x00123456);
    control->put_BackStyle(0);
    control->put_Enabled(VARIANT_FALSE);
    control->put_ForeColor(0x00ABCDEF);
    control->put_File(mvvariant(u"pages/ä.mvg2d").bstrVal);
    control->put_PageType(mvvariant(u"1D").bstrVal);
    control->put_ShowToolbar(VARIANT_FALSE);
    return control;
}

// Copies the bytes into a buffer of the stream's own, so a load cannot touch the caller's array
// and each call starts with a new stream.
mvcomptr<mvcomobjectnolock<mvmemorystream>> StreamOf(const mvbytes& bytes) {
    return mvcomobjectnolock<mvmemorystream>::Create(std::make_shared<mvbytes>(bytes));
}

// Saves with the clear flag set, so the control counts as unchanged afterwards. The check is an
// EXPECT because ASSERT macros return without a value and so cannot stand in a function that
// returns one.
mvbytes SavedBytes(mvantaaxcontrol& control) {
    auto stream = mvcomobjectnolock<mvmemorystream>::Create();
    EXPECT_EQ(control.Save(static_cast<IStream*>(stream.Get()), TRUE), S_OK);
    return stream->Bytes();
}

TEST(ControlPersistence, AStreamCarriesEveryPropertyToANewControl) {
    auto saved = ChangedControl();
    ASSERT_EQ(saved->IsDirty(), S_OK) << "the setters mark the control as changed";
    auto stream = mvcomobjectnolock<mvmemorystream>::Create();
    ASSERT_EQ(saved->Save(static_cast<IStream*>(stream.Get()), FALSE), S_OK);
    EXPECT_EQ(saved->IsDirty(), S_OK) << "saving without clearing keeps the flag";
    ASSERT_EQ(stream->SetSize(0), S_OK);
    // Setting the size of an IStream does not move its seek pointer. Without this seek the second
    // save would start where the first one ended and leave a gap at the front.
    ASSERT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(saved->Save(static_cast<IStream*>(stream.Get()), TRUE), S_OK);
    EXPECT_EQ(saved->IsDirty(), S_FALSE);
    uint64_t most = 0;
    ASSERT_EQ(saved->GetSizeMax(&most), S_OK);
    // The bound is exact here: 2 bytes of version, 16 for the four leading numbers, 2 for Enabled,
    // 4 for ForeColor, 4 + 13 * 2 for File, 4 + 2 * 2 for PageType and 2 for ShowToolbar make 64.
    EXPECT_EQ(most, stream->Bytes().size());

    auto loaded = mvantaaxcontrolobject::Create();
    ASSERT_EQ(loaded->InitNew(), S_OK);
    ASSERT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(loaded->Load(static_cast<IStream*>(stream.Get())), S_OK);
    EXPECT_EQ(PropertiesOf(*loaded), PropertiesOf(*saved));
    EXPECT_EQ(loaded->IsDirty(), S_FALSE);
    EXPECT_EQ(stream->Position(), stream->Bytes().size()) << "the whole record was read";
}

// The layout: version word, then the map's properties in order, little-endian.
TEST(ControlPersistence, TheStreamHoldsTheDocumentedLayout) {
    auto control = mvantaaxcontrolobject::Create();
    control->ExtentX = 0x01020304;
    control->ExtentY = 2;
    control->put_File(mvvariant(u"ab").bstrVal);
    // Only the extents and File were set, so the other values are the control's defaults. A text
    // is a 32-bit count of UTF-16 units followed by the units without a terminator: "ab" gives the
    // count 2 and four bytes. A missing text is just a count of 0, and a true boolean is the
    // 16-bit value -1.
    const mvbytes expected = {
        0x01, 0x00,                                     // layout version
        0x04, 0x03, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00, // _cx, _cy
        0x05, 0x00, 0x00, 0x80,                         // BackColor: the system's window colour
        0x01, 0x00, 0x00, 0x00,                         // BackStyle
        0xFF, 0xFF,                                     // Enabled
        0x12, 0x00, 0x00, 0x80,                         // ForeColor: the system's button text colour
        0x02, 0x00, 0x00, 0x00, 'a',  0x00, 'b',  0x00, // File
        0x00, 0x00, 0x00, 0x00,                         // PageType: none
        0xFF, 0xFF,                                     // ShowToolbar
    };
    EXPECT_EQ(SavedBytes(*control), expected);
}

TEST(ControlPersistence, AStorageKeepsTheSameBytesInItsContentsStream) {
    auto saved = ChangedControl();
    auto storage = mvcomobjectnolock<mvmemorystorage>::Create();
    // The casts choose between the stream and the storage overloads, which share the names
    // InitNew, Load and Save.
    ASSERT_EQ(saved->InitNew(static_cast<IStorage*>(storage.Get())), S_OK);
    ASSERT_EQ(saved->Save(static_cast<IStorage*>(storage.Get()), TRUE), S_OK);
    ASSERT_EQ(saved->SaveCompleted(nullptr), S_OK);
    EXPECT_EQ(saved->IsDirty(), S_FALSE);
    const mvbytes* contents = storage->Find(u"Contents");
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(*contents, SavedBytes(*saved));
    ASSERT_EQ(saved->HandsOffStorage(), S_OK);

    // Saved again into the same storage, the stream is replaced, not appended to.
    const size_t size = contents->size();
    ASSERT_EQ(saved->Save(static_cast<IStorage*>(storage.Get()), TRUE), S_OK);
    // Looks the stream up again instead of using the earlier pointer, since the second save may
    // have replaced what it pointed to. The size was copied before that save for the same reason.
    EXPECT_EQ(storage->Find(u"Contents")->size(), size);

    auto loaded = mvantaaxcontrolobject::Create();
    ASSERT_EQ(loaded->Load(static_cast<IStorage*>(storage.Get())), S_OK);
    EXPECT_EQ(PropertiesOf(*loaded), PropertiesOf(*saved));

    auto empty = mvcomobjectnolock<mvmemorystorage>::Create();
    EXPECT_EQ(loaded->Load(static_cast<IStorage*>(empty.Get())), STG_E_FILENOTFOUND);
    EXPECT_EQ(loaded->Load(static_cast<IStorage*>(nullptr)), E_POINTER);
}

TEST(ControlPersistence, AStreamThatEndsEarlyChangesNoProperty) {
    const mvbytes whole = SavedBytes(*ChangedControl());
    auto control = mvantaaxcontrolobject::Create();
    // A value that is not the default shows up both a half-finished load and one that resets the
    // control before it fails. The setter also makes the control dirty, which the last check
    // relies on.
    control->put_File(mvvariant(u"kept.mvg2d").bstrVal);
    const mvproperties before = PropertiesOf(*control);
    // Cuts the record at each length from 0 to one byte short of the whole, so the end falls
    // inside the version, the numbers, the text counts and the characters. Properties may
    // therefore be assigned only after the last one has been read.
    for (size_t length = 0; length < whole.size(); ++length) {
        const mvbytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(control->Load(static_cast<IStream*>(StreamOf(cut).Get())), STG_E_READFAULT) << length;
        EXPECT_EQ(PropertiesOf(*control), before) << length;
    }
    EXPECT_EQ(control->IsDirty(), S_OK) << "a failed load does not count as saved";
}

TEST(ControlPersistence, ADamagedStreamChangesNoProperty) {
    const mvbytes whole = SavedBytes(*ChangedControl());
    // Enabled follows the 2-byte version and four 4-byte values, at 18. The count of File comes
    // after Enabled's 2 bytes and ForeColor's 4, at 24. Both offsets must move with the layout.
    const size_t enabledAt = 2 + 4 * 4;
    const size_t fileCountAt = enabledAt + 2 + 4;
    struct mvcase {
        const char* what;
        size_t at;
        std::vector<BYTE> bytes;
        HRESULT result;
    };
    // The third count is 0x7FFFFFF0 in little-endian order: still positive as a signed 32-bit
    // number, but its size in bytes, 0xFFFFFFE0, no longer is. It must end as a failed read, not
    // as a wrapped length that seems to fit.
    const mvcase cases[] = {
        {"a later layout version", 0, {0x02, 0x00}, STG_E_INVALIDHEADER},
        {"a boolean that is neither 0 nor 0xFFFF", enabledAt, {0x01, 0x00}, STG_E_DOCFILECORRUPT},
        {"a text count far beyond the data", fileCountAt, {0xF0, 0xFF, 0xFF, 0x7F}, STG_E_READFAULT},
    };
    for (const mvcase& item : cases) {
        // The bytes are overwritten in place, so the record keeps its length and only the value is
        // wrong.
        mvbytes damaged = whole;
        std::copy(item.bytes.begin(), item.bytes.end(),
                  damaged.begin() + static_cast<std::ptrdiff_t>(item.at));
        auto control = mvantaaxcontrolobject::Create();
        const mvproperties before = PropertiesOf(*control);
        EXPECT_EQ(control->Load(static_cast<IStream*>(StreamOf(damaged).Get())), item.result) << item.what;
        EXPECT_EQ(PropertiesOf(*control), before) << item.what;
    }
}

} // namespace

// The dialog template record: what is written reads back whole, and a
// record that is cut, padded or not a template is refused, never read past.
#include <gtest/gtest.h>

#include "platform/win/commctrl.h"
#include "platform/win/mvdialogtemplate.h"

namespace {

// Builds the record both tests start from. Fields get distinct, non-default values where a mistake
// would show: a negative x, a caption character that does not fit in one byte, and two items of
// which one carries an ordinal and the other does not.
mvdialogtemplate Sample() {
    mvdialogtemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    dialog.exStyle = WS_EX_CONTEXTHELP;
    dialog.x = -3;
    dialog.y = 4;
    dialog.width = 312;
    dialog.height = 146;
    dialog.pointSize = 8;
    dialog.weight = 700;
    dialog.italic = 1;
    dialog.charSet = 0;
    dialog.caption = u"Edit Equation \u2264";
    dialog.fontFace = u"MS Shell Dlg";
    dialog.className = u"mvOwnDialog";
    mvdialogitem edit;
    edit.className = u"Edit";
    edit.id = 5257;
    edit.style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    edit.exStyle = WS_EX_CLIENTEDGE;
    edit.x = 56;
    edit.y = 35;
    edit.width = 240;
    edit.height = 14;
    mvdialogitem icon;
    icon.className = u"Static";
    // An id of -1 is a real value here, so it has to come back signed. In ordinal, -1 is what an
    // item holds when none was set.
    icon.id = -1;
    icon.ordinal = 2106;
    icon.style = WS_CHILD | SS_ICON;
    dialog.items = {edit, icon};
    return dialog;
}

TEST(DialogTemplate, WhatIsWrittenReadsBackWhole) {
    const mvdialogtemplate written = Sample();
    const std::vector<BYTE> bytes = written.Write();
    mvdialogtemplate read;
    ASSERT_TRUE(read.Read(bytes));
    EXPECT_EQ(read.style, written.style);
    EXPECT_EQ(read.exStyle, written.exStyle);
    EXPECT_EQ(read.x, -3);
    EXPECT_EQ(read.height, 146);
    EXPECT_EQ(read.pointSize, 8);
    EXPECT_EQ(read.weight, 700);
    EXPECT_EQ(read.italic, 1);
    EXPECT_EQ(read.charSet, 0);
    EXPECT_EQ(read.caption, written.caption);
    EXPECT_EQ(read.fontFace, written.fontFace);
    EXPECT_EQ(read.className, written.className);
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[0].className, u"Edit");
    EXPECT_EQ(read.items[0].id, 5257);
    EXPECT_EQ(read.items[0].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(read.items[0].width, 240);
    // Sample never sets the edit's ordinal, so this checks that the default of -1 survives the
    // round trip.
    EXPECT_EQ(read.items[0].ordinal, -1);
    EXPECT_EQ(read.items[1].id, -1);
    EXPECT_EQ(read.items[1].ordinal, 2106);
    EXPECT_TRUE(read.items[1].text.empty());
    // The head is the platform's DLGTEMPLATE: version, count and the record's length.
    auto head = reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
    EXPECT_EQ(head->controlCount, 2);
    // RecordAt gets only a pointer, so its size has to come from the length stored in the head,
    // which must equal the number of bytes written.
    EXPECT_EQ(mvdialogtemplate::RecordAt(head).size(), bytes.size());
}

TEST(DialogTemplate, DamagedRecordsAreRefused) {
    const std::vector<BYTE> good = Sample().Write();
    // Works on a copy, so good stays whole and each case differs from it in a single byte.
    auto withByte = [&good](size_t at, BYTE value) {
        std::vector<BYTE> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Stores the length in bytes 4 to 7, lowest byte first: 300 is 0x012C, which gives 0x2C, 0x01,
    // 0, 0.
    auto withLength = [](std::vector<BYTE> bytes, size_t length) {
        for (int i = 0; i < 4; ++i) {
            bytes[4 + static_cast<size_t>(i)] = static_cast<BYTE>((length >> (8 * i)) & 0xFF);
        }
        return bytes;
    };
    std::vector<BYTE> padded = good;
    padded.push_back(0);
    // The length is set to count the extra byte; otherwise the mismatch in length alone would be
    // enough to refuse the record.
    padded = withLength(padded, padded.size());
    // Byte 2 is the low byte of the control count: it claims 3 where only 2 follow.
    std::vector<BYTE> moreControls = withByte(2, 3);
    // The caption's length word follows the fixed part of 30 bytes.
    std::vector<BYTE> longCaption = withByte(30, 0xF0);
    struct {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"head only", std::vector<BYTE>(good.begin(), good.begin() + 8)},
        {"cut in the last control", std::vector<BYTE>(good.begin(), good.end() - 3)},
        {"unknown version", withByte(0, 2)},
        {"length that is not the record's", withLength(good, good.size() - 1)},
        {"a byte after the last control", padded},
        {"more controls than the record holds", moreControls},
        {"a caption longer than the record", longCaption},
    };
    for (const auto& c : cases) {
        mvdialogtemplate read;
        // A refused Read must leave its target as it was, and this caption would show a partial
        // overwrite.
        read.caption = u"kept";
        EXPECT_FALSE(read.Read(c.bytes)) << c.name;
        EXPECT_EQ(read.caption, u"kept") << c.name;
    }
    EXPECT_TRUE(mvdialogtemplate::RecordAt(nullptr).empty());
    // A stated length of 4 ends before the length field itself, which starts at byte 4, so this
    // cannot be a whole head and the result is empty.
    const DLGTEMPLATE tooShort{1, 0, 4};
    EXPECT_TRUE(mvdialogtemplate::RecordAt(&tooShort).empty());
}

} // namespace

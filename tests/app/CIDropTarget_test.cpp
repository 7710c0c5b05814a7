// The drop-target base: which format a drag is taken in, which effect the
// keys and the source allow, what reaches the derived class, and what the
// source is told after the drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CIDropTarget.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winkeys.h"

namespace {

FORMATETC Format(UINT clipboardFormat, DWORD medium) {
    FORMATETC format;
    format.cfFormat = static_cast<WORD>(clipboardFormat);
    format.tymed = medium;
    return format;
}

struct TAccepted {
    WORD format;
    DWORD effect;
    POINT point;
};

// Takes the page's four formats and records each drop it is handed.
class TRecordingTarget : public CIDropTarget {
public:
    // The order of these calls is the order of preference, which
    // TheFirstRegisteredFormatOfferedIsTaken relies on: CF_DIB is registered before CF_HDROP.
    TRecordingTarget(bool* destroyed = nullptr) : CIDropTarget(nullptr), destroyed_(destroyed) {
        AddSupportedFormat(Format(CF_BITMAP, TYMED_GDI));
        AddSupportedFormat(Format(CF_DIB, TYMED_HGLOBAL));
        AddSupportedFormat(Format(CF_HDROP, TYMED_HGLOBAL));
        AddSupportedFormat(Format(CF_ENHMETAFILE, TYMED_ENHMF));
    }

    std::vector<TAccepted> accepted;
    // The answer AcceptData gives the base. True lets the base free the medium; false leaves the
    // block to the test, which then has to free it.
    bool releaseMedium = true;
    // Only a record of the handle, not ownership: after a drop with releaseMedium true it names a
    // freed block.
    HGLOBAL lastBlock = nullptr;

protected:
    ~TRecordingTarget() override {
        // The destructor is protected, so a test cannot delete the target itself; the flag shows
        // when Release did.
        if (destroyed_ != nullptr) {
            *destroyed_ = true;
        }
    }
    bool AcceptData(const FORMATETC& format, STGMEDIUM& medium, DWORD* effect, POINT point) override {
        accepted.push_back({format.cfFormat, *effect, point});
        lastBlock = medium.hGlobal;
        return releaseMedium;
    }

private:
    bool* destroyed_;
};

// A data object offering memory blocks in the formats given, in that order.
mvdataobject* Offering(std::initializer_list<UINT> formats) {
    // The caller owns the returned object and has to Release it. Each block is 16 bytes long, the
    // size the medium test looks for.
    mvdataobject* data = mvdataobject::Create();
    for (UINT format : formats) {
        data->Add(static_cast<WORD>(format), std::vector<uint8_t>(16, 1));
    }
    return data;
}

class DropTargetBase : public ::testing::Test {
protected:
    // A new target counts no references, so this AddRef makes the first one, and the Release in
    // the destructor drops it and destroys the target.
    DropTargetBase() : target_(new TRecordingTarget()) { target_->AddRef(); }
    ~DropTargetBase() override { target_->Release(); }

    // Enter, over and drop at one point: the three effects shown.
    std::vector<DWORD> DragAndDrop(IDataObject* data, DWORD keys, DWORD allowed) {
        std::vector<DWORD> shown;
        // The effect goes in as what the source allows and comes back as the choice made, so it is
        // set again before each of the three calls. Each call also gets a point of its own, so
        // that a recorded (12, 22) can only have come from Drop.
        DWORD effect = allowed;
        EXPECT_EQ(target_->DragEnter(data, keys, {10, 20}, &effect), S_OK);
        shown.push_back(effect);
        effect = allowed;
        target_->DragOver(keys, {11, 21}, &effect);
        shown.push_back(effect);
        effect = allowed;
        EXPECT_EQ(target_->Drop(data, keys, {12, 22}, &effect), S_OK);
        shown.push_back(effect);
        return shown;
    }

    TRecordingTarget* target_;
};

TEST_F(DropTargetBase, ADragOfTextAloneIsRefused) {
    mvdataobject* text = Offering({CF_UNICODETEXT});
    EXPECT_EQ(DragAndDrop(text, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE),
              (std::vector<DWORD>{DROPEFFECT_NONE, DROPEFFECT_NONE, DROPEFFECT_NONE}));
    // No registered format was offered, so the drop returned S_OK without handing anything to
    // AcceptData.
    EXPECT_TRUE(target_->accepted.empty());
    text->Release();
}

TEST_F(DropTargetBase, TheEffectFollowsTheKeysAndWhatTheSourceAllows) {
    const struct {
        const char* name;
        DWORD keys;
        DWORD allowed;
        DWORD shown;
    } cases[] = {
        {"no key: copy first", 0, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_COPY},
        {"no key: move before link", 0, DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_MOVE},
        {"no key: link last", 0, DROPEFFECT_LINK, DROPEFFECT_LINK},
        {"no key, nothing allowed", 0, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {"Ctrl asks for copy", MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {"Ctrl with move only", MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_NONE},
        {"Shift asks for move", MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"Ctrl and Shift ask for a link", MK_CONTROL | MK_SHIFT, DROPEFFECT_LINK | DROPEFFECT_COPY,
         DROPEFFECT_LINK},
        {"Ctrl and Shift without links", MK_CONTROL | MK_SHIFT, DROPEFFECT_COPY, DROPEFFECT_NONE},
    };
    // One data object serves all the cases, so a drop must leave it usable for the next drag.
    mvdataobject* dib = Offering({CF_DIB});
    for (const auto& c : cases) {
        target_->accepted.clear();
        const std::vector<DWORD> shown = DragAndDrop(dib, c.keys, c.allowed);
        EXPECT_EQ(shown[0], c.shown) << c.name;
        EXPECT_EQ(shown[1], c.shown) << c.name;
        // A source that is told of a move commonly deletes its own data. The reported effect is
        // therefore none even after an accepted move, while the chosen effect reaches AcceptData,
        // as checked below.
        EXPECT_EQ(shown[2], DROPEFFECT_NONE) << c.name << ": the source is told nothing was done";
        // A combination that gives no effect must not reach AcceptData at all. The assertion stops
        // the test here because the checks below read the first record.
        ASSERT_EQ(target_->accepted.size(), c.shown != DROPEFFECT_NONE ? 1u : 0u) << c.name;
        if (!target_->accepted.empty()) {
            EXPECT_EQ(target_->accepted[0].effect, c.shown) << c.name;
            EXPECT_EQ(target_->accepted[0].point.x, 12) << c.name;
            EXPECT_EQ(target_->accepted[0].point.y, 22) << c.name;
        }
    }
    dib->Release();
}

// The target's own order decides, whatever order the source offers.
TEST_F(DropTargetBase, TheFirstRegisteredFormatOfferedIsTaken) {
    // The source puts CF_HDROP first, but the target registered CF_DIB second and CF_HDROP third,
    // so CF_DIB wins. CF_UNICODETEXT is not registered and plays no part.
    mvdataobject* data = Offering({CF_HDROP, CF_UNICODETEXT, CF_DIB});
    DragAndDrop(data, 0, DROPEFFECT_COPY);
    ASSERT_EQ(target_->accepted.size(), 1u);
    EXPECT_EQ(target_->accepted[0].format, CF_DIB);
    data->Release();
}

TEST_F(DropTargetBase, TheMediumIsReleasedOnlyWhenTheReceiverSaysSo) {
    mvdataobject* data = Offering({CF_DIB});
    target_->releaseMedium = false;
    DragAndDrop(data, 0, DROPEFFECT_COPY);
    // The block still has its 16 bytes after the drop, so the base left it alone. The test now
    // owns it and frees it; GlobalFree returns null on success.
    EXPECT_EQ(GlobalSize(target_->lastBlock), 16u) << "the receiver keeps the block";
    EXPECT_EQ(GlobalFree(target_->lastBlock), nullptr);
    target_->releaseMedium = true;
    DragAndDrop(data, 0, DROPEFFECT_COPY);
    // GlobalSize gives 0 for a handle that no longer names a block.
    EXPECT_EQ(GlobalSize(target_->lastBlock), 0u) << "the base freed the block";
    data->Release();
}

TEST_F(DropTargetBase, LeavingForgetsTheDragAndNullDataIsRefused) {
    mvdataobject* data = Offering({CF_DIB});
    DWORD effect = DROPEFFECT_COPY;
    target_->DragEnter(data, 0, {0, 0}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_EQ(target_->DragLeave(), S_OK);
    // The variable is set to copy again so that the none expected below has to come from DragOver
    // and not from an earlier call.
    effect = DROPEFFECT_COPY;
    target_->DragOver(0, {0, 0}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE) << "no drag after leaving";
    effect = DROPEFFECT_COPY;
    // Both entry points check the data pointer themselves; Drop is called here without a drag that
    // was accepted before it.
    EXPECT_EQ(target_->DragEnter(nullptr, 0, {0, 0}, &effect), E_INVALIDARG);
    EXPECT_EQ(target_->Drop(nullptr, 0, {0, 0}, &effect), E_INVALIDARG);
    EXPECT_TRUE(target_->accepted.empty());
    data->Release();
}

TEST(DropTargetReferences, TheTargetAnswersItsInterfacesAndGoesWithItsLastReference) {
    bool destroyed = false;
    auto* target = new TRecordingTarget(&destroyed);
    void* out = nullptr;
    // The count starts at 0, and each successful query adds one, so it stands at 2 after the two
    // queries that succeed. The failed one adds nothing and sets the pointer to null. The releases
    // therefore return 1 and then 0, and only the second destroys the target.
    EXPECT_EQ(target->QueryInterface(IID_IDropTarget, &out), S_OK);
    EXPECT_EQ(out, static_cast<IDropTarget*>(target));
    EXPECT_EQ(target->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(target->QueryInterface(IID_IDataObject, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(target->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(target->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

} // namespace

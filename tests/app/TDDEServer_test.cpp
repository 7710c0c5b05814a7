// The DDE server at the message level: a client window of the test's own
// initiates, executes and terminates as another program would, and the
// acknowledgements it receives are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TDDEServer.h"
#include "mvtestddeowner.h"
#include "platform/win/dde.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/winatom.h"
#include "platform/win/winclipboard.h"

namespace {

struct receivedmessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A window procedure has no fixture to write to, so the messages go into one list shared by all
// the tests. It is cleared before each exchange, or replies from an earlier one would be counted.
std::vector<receivedmessage>& Received() {
    static std::vector<receivedmessage> messages;
    return messages;
}

LRESULT ClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // DDE messages are recorded and go no further. The lParam is kept as it came, still packed,
    // and Execute unpacks and frees it later.
    if (message >= WM_DDE_FIRST && message <= WM_DDE_LAST) {
        Received().push_back({message, wParam, lParam});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeClientWindow() {
    WNDCLASSEXW description;
    // The class outlives the window and the test that registered it, and a second registration
    // would fail, so later tests use the one they find.
    if (!GetClassInfoExW(nullptr, u"mvtestddeclient", &description)) {
        description = {};
        description.lpfnWndProc = ClientProcedure;
        description.lpszClassName = u"mvtestddeclient";
        RegisterClassExW(&description);
    }
    return CreateWindowExW(0, u"mvtestddeclient", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                           nullptr);
}

// Without the terminator the block is sized for the characters alone: [open(a)] asks for 18 bytes
// instead of 20. The caller has to free the block.
HGLOBAL CommandBlock(std::u16string_view text, bool terminated = true) {
    const size_t units = text.size() + (terminated ? 1 : 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, units * sizeof(WCHAR));
    auto* out = static_cast<WCHAR*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), out);
    if (terminated) {
        out[text.size()] = 0;
    }
    GlobalUnlock(block);
    return block;
}

std::u16string AtomText(ATOM atom) {
    WCHAR name[256];
    // The call returns the length without the terminating zero, or 0 for an atom that names
    // nothing, which gives an empty string.
    return std::u16string(name, GlobalGetAtomNameW(atom, name, 256));
}

class TDDEServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Received().clear();
        ASSERT_TRUE(owner_.Create());
        client_ = MakeClientWindow();
        ASSERT_NE(client_, nullptr);
    }
    void TearDown() override { DestroyWindow(client_); }

    // Sends the initiate with atoms for the names (null: atom 0) and
    // returns the server window that acknowledged, or null.
    HWND Initiate(const char16_t* application, const char16_t* topic) {
        const ATOM applicationAtom = application != nullptr ? GlobalAddAtomW(application) : 0;
        const ATOM topicAtom = topic != nullptr ? GlobalAddAtomW(topic) : 0;
        Received().clear();
        // Sent, not posted: the server has answered by the time the call returns, so the reply can
        // be read at once and this function's atom references can be dropped.
        SendMessageW(owner_, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client_),
                     MAKELPARAM(applicationAtom, topicAtom));
        GlobalDeleteAtom(applicationAtom);
        GlobalDeleteAtom(topicAtom);
        // Exactly one acknowledgement counts as success. Its wParam is the window that sent it,
        // which is the server for the rest of the conversation.
        if (Received().size() != 1 || Received()[0].message != WM_DDE_ACK) {
            return nullptr;
        }
        return reinterpret_cast<HWND>(Received()[0].wParam);
    }

    // Posts the execute and returns the acknowledgement's status word, with
    // the block it handed back; -1 when no acknowledgement came.
    int Execute(HWND server, HGLOBAL block, HGLOBAL* returned = nullptr) {
        Received().clear();
        // An execute is posted, so nothing happens until the pump below has delivered it and the
        // reply.
        PostMessageW(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client_),
                     PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(block)));
        mvmessagepump::PumpPending();
        if (Received().size() != 1 || Received()[0].message != WM_DDE_ACK ||
            Received()[0].wParam != reinterpret_cast<WPARAM>(server)) {
            return -1;
        }
        UINT_PTR status = 0;
        UINT_PTR handle = 0;
        EXPECT_TRUE(UnpackDDElParam(WM_DDE_ACK, Received()[0].lParam, &status, &handle));
        // This frees only the packing of the lParam, so it comes after the unpacking. The memory
        // block stays with the caller.
        EXPECT_TRUE(FreeDDElParam(WM_DDE_ACK, Received()[0].lParam));
        if (returned != nullptr) {
            *returned = reinterpret_cast<HGLOBAL>(handle);
        }
        return static_cast<int>(status);
    }

    mvtestddeowner owner_;
    HWND client_ = nullptr;
};

TEST_F(TDDEServerTest, AnInitiateNamingTheApplicationInAnyCaseIsAcknowledged) {
    const HWND server = Initiate(u"MiroVANTA", u"System");
    ASSERT_NE(server, nullptr);
    ASSERT_EQ(owner_.Servers().size(), 1u);
    EXPECT_EQ(owner_.Servers()[0]->GetHandle(), server);
    EXPECT_FALSE(IsWindowVisible(server));
    WCHAR title[64];
    EXPECT_EQ(std::u16string(title, GetWindowTextW(server, title, 64)), u"EF_Hidden_DDE_Server");
    // The acknowledgement carries atoms of the application's own names
    // (atoms match without regard to case, so the initiate's own serve).
    const LPARAM atoms = Received()[0].lParam;
    // Initiate has already dropped its own references, so the names can be read here only because
    // the atoms in the reply are still held.
    EXPECT_EQ(AtomText(LOWORD(static_cast<DWORD_PTR>(atoms))), u"MiroVANTA");
    EXPECT_EQ(AtomText(HIWORD(static_cast<DWORD_PTR>(atoms))), u"System");
    EXPECT_EQ(GlobalFindAtomW(u"mirovanta"), LOWORD(static_cast<DWORD_PTR>(atoms)));
}

TEST_F(TDDEServerTest, OtherNamesAndMissingNamesAreDeclinedSilently) {
    struct declinedcase {
        const char* what;
        const char16_t* application;
        const char16_t* topic;
    };
    const declinedcase cases[] = {
        {"another topic", u"Mirovanta", u"Topics"},
        {"another application", u"Mirovant", u"system"},
        {"no application atom", nullptr, u"system"},
        {"no topic atom", u"Mirovanta", nullptr},
        {"no atoms", nullptr, nullptr},
    };
    // The near misses matter: Mirovant lacks only the last letter, so a match on the beginning of
    // the name would be caught. No reply at all is expected, not a negative one.
    for (const declinedcase& entry : cases) {
        EXPECT_EQ(Initiate(entry.application, entry.topic), nullptr) << entry.what;
        EXPECT_TRUE(Received().empty()) << entry.what;
    }
    EXPECT_TRUE(owner_.Servers().empty());
    // An atom that names nothing is a missing name too.
    Received().clear();
    // Both numbers lie in the range of string atoms, from 0xC000 up, but were never added, so
    // looking up their names fails.
    SendMessageW(owner_, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client_), MAKELPARAM(0xFFF0, 0xFFF1));
    EXPECT_TRUE(Received().empty());
}

TEST_F(TDDEServerTest, AnExecuteHandsTheTextToTheOwnerAndAcknowledgesItsAnswer) {
    const HWND server = Initiate(u"mirovanta", u"SYSTEM");
    ASSERT_NE(server, nullptr);
    const std::u16string text = u"[open(\"C:\\My pages\\a.mvg\")]";
    HGLOBAL block = CommandBlock(text);
    HGLOBAL returned = nullptr;
    EXPECT_EQ(Execute(server, block, &returned), DDE_FACK);
    // The reply hands back the client's own handle, so the client can tell which block is done
    // with and free it.
    EXPECT_EQ(returned, block);
    ASSERT_EQ(owner_.commands.size(), 1u);
    EXPECT_EQ(owner_.commands[0], text);
    WCHAR caption[64];
    // The server window takes the text of the command as its caption, in place of the title it was
    // created with.
    EXPECT_EQ(std::u16string(caption, GetWindowTextW(server, caption, 64)), text);

    owner_.answer = 0;
    // The status is the owner's answer passed through. A 0 is still a reply, unlike the -1 that
    // Execute returns when none came.
    EXPECT_EQ(Execute(server, block), 0);
    EXPECT_EQ(owner_.commands.size(), 2u);
    // Freeing succeeds after two executes on the same block, so the server neither freed it nor
    // left it unusable.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(TDDEServerTest, ABlockThatCannotBeReadIsRefusedWithoutTheOwner) {
    const HWND server = Initiate(u"Mirovanta", u"system");
    ASSERT_NE(server, nullptr);
    HGLOBAL unterminated = CommandBlock(u"[open(a)]", false);
    // The refusal is an acknowledgement with status 0, so the client is not left waiting for a
    // reply.
    EXPECT_EQ(Execute(server, unterminated), 0);
    GlobalFree(unterminated);
    EXPECT_EQ(Execute(server, unterminated), 0); // freed: it does not lock
    EXPECT_TRUE(owner_.commands.empty());
}

// The owner's handler may run a message loop (a message box) in which the
// client ends the conversation, frees the block and initiates again.
TEST_F(TDDEServerTest, AConversationEndingWhileTheOwnerWorksLeavesItsTextAndServer) {
    const HWND server = Initiate(u"Mirovanta", u"system");
    ASSERT_NE(server, nullptr);
    HGLOBAL block = CommandBlock(u"[open(a)]");
    // This runs inside the handling of the execute. The terminate is pumped through first, then
    // the block is freed, and the new initiate comes last, when the first conversation has ended
    // but its server is still at work.
    owner_.whileHandling = [&] {
        PostMessageW(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client_), 0);
        mvmessagepump::PumpPending();
        GlobalFree(block);
        SendMessageW(owner_, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client_),
                     MAKELPARAM(GlobalAddAtomW(u"Mirovanta"), GlobalAddAtomW(u"system")));
    };
    Received().clear();
    PostMessageW(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client_),
                 PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(block)));
    mvmessagepump::PumpPending();
    ASSERT_EQ(owner_.commands.size(), 1u);
    EXPECT_EQ(owner_.commands[0], u"[open(a)]");
    // An initiate normally clears away a server that has ended, as the next test shows. This one
    // is still handling its execute, so it has to survive, and the owner holds both it and the new
    // one.
    EXPECT_TRUE(IsWindow(server));
    EXPECT_EQ(owner_.Servers().size(), 2u);
    ASSERT_FALSE(Received().empty());
    // The nested initiate has already put its own acknowledgement in the list, so the last entry
    // is the one checked: the reply to the execute, still sent by the first server.
    EXPECT_EQ(Received().back().message, WM_DDE_ACK);
    EXPECT_EQ(Received().back().wParam, reinterpret_cast<WPARAM>(server));
}

TEST_F(TDDEServerTest, ATerminateIsAnsweredAndTheServerGoesWithTheNextInitiate) {
    const HWND first = Initiate(u"Mirovanta", u"system");
    ASSERT_NE(first, nullptr);
    Received().clear();
    PostMessageW(first, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client_), 0);
    mvmessagepump::PumpPending();
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].message, WM_DDE_TERMINATE);
    EXPECT_EQ(Received()[0].wParam, reinterpret_cast<WPARAM>(first));
    // The ended server stays in the owner's list, only marked as terminated, until another
    // initiate arrives.
    ASSERT_EQ(owner_.Servers().size(), 1u);
    EXPECT_TRUE(owner_.Servers()[0]->IsTerminated());

    const HWND second = Initiate(u"Mirovanta", u"system");
    ASSERT_NE(second, nullptr);
    // The count is still 1 because the initiate removed the ended server and added a new one. The
    // old window is destroyed with it.
    ASSERT_EQ(owner_.Servers().size(), 1u);
    EXPECT_EQ(owner_.Servers()[0]->GetHandle(), second);
    EXPECT_FALSE(IsWindow(first));
}

} // namespace

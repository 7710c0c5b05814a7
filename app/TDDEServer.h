// TDDEServer: the hidden window that serves one DDE conversation of another
// program with the application. AcceptDDEInitiate makes one for each
// initiate that names the application and topic; the window acknowledges
// the conversation at once, hands every execute text to its owner window as
// the execute message (the text in wParam) and acknowledges it with the
// owner's answer, and answers a terminate with a terminate.
//
// A server whose conversation ended stays, hidden, until the next initiate
// reaches its owner, which then deletes it: the number of servers follows
// the conversations that are open, however many come and go.
#pragma once

#include "platform/owl/TWindow.h"
#include "platform/win/windef.h"

class TDDEServer : public TWindow {
public:
    static constexpr char16_t WindowTitle[] = u"EF_Hidden_DDE_Server";

    // client: the client's window; application and topic: the atoms the
    // acknowledgement carries; owner: the window that receives each command
    // text as executeMessage, with executeParam as lParam.
    TDDEServer(HWND client, ATOM application, ATOM topic, TWindow* owner, UINT executeMessage,
               LPARAM executeParam);

    void SetupWindow() override;
    bool IsTerminated() const { return terminated_; }
    // Ended and not handing a command to its owner (whose handler may run a
    // message loop in which the conversation ends): it may be deleted.
    bool IsDeletable() const { return terminated_ && !handing_; }

protected:
    LRESULT EvDdeExecute(WPARAM client, LPARAM commands);
    LRESULT EvDdeTerminate(WPARAM client, LPARAM);

private:
    // Sends a copy of the block's command text to the owner (the client may
    // free the block once the conversation ends, even while the owner is
    // still at work): true when the owner answered non-zero; false, without
    // asking it, for a block that does not lock or whose terminator does not
    // lie within it.
    bool HandToOwner(HGLOBAL block);

    HWND client_;
    TWindow* owner_;
    UINT executeMessage_;
    LPARAM executeParam_;
    ATOM application_;
    ATOM topic_;
    bool terminated_ = false;
    bool handing_ = false;

    DECLARE_RESPONSE_TABLE(TDDEServer);
};

// Answers one WM_DDE_INITIATE that reached owner: when the application and
// topic atoms of initiateParam name application and topic (in any case;
// a missing or unknown atom names nothing), makes a TDDEServer for the
// client and returns true; otherwise sends nothing and returns false.
bool AcceptDDEInitiate(LPCWSTR application, LPCWSTR topic, TWindow* owner, UINT executeMessage,
                       LPARAM executeParam, HWND client, LPARAM initiateParam);

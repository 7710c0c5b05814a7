// mvddebridge: DDE between the programs of one desktop session, carried
// over the D-Bus session bus. While open, the application owns the bus name
// BusName, and the object at ObjectPath offers the interface InterfaceName:
//
//   Initiate(s application, s topic) -> (u conversation)   0: declined
//   Execute(u conversation, s command) -> (b acknowledged)
//   Terminate(u conversation) -> ()
//   Post(s application, s topic, s command) -> ()
//
// Each call becomes the messages a program of the platform would exchange
// with the application's windows. Initiate sends WM_DDE_INITIATE to the
// target window from a hidden window that stands for the caller; the server
// window that acknowledges it serves the conversation. Execute posts
// WM_DDE_EXECUTE with the text in a global memory block to that server and
// answers with the fAck bit of the server's WM_DDE_ACK; Terminate posts
// WM_DDE_TERMINATE. Calls arrive through GLib's default main context, which
// the message loop runs (platform/display).
//
// Post is a whole conversation in one call, for a program that hands its
// command over and leaves: it is answered at once, before anything reaches
// a window, and kept until the bridge has a target; the bridge then
// initiates, executes and terminates it there itself (a target that
// declines the initiate drops it). Each post reaches the target once. So a
// program can take the bus name first thing at its start (Claim), before
// it has a window: the name then decides which process is the instance,
// and posts made meanwhile wait for SetTarget. Until then initiates are
// declined.
//
// Access: the session bus only, never the system bus; a call from a process
// of another user is refused; a conversation answers only the caller that
// opened it, and ends when that caller leaves the bus. Outside input is
// bounded: command texts, open conversations and executes awaiting their
// acknowledgement each have a limit, past which calls fail with an error.
//
// Not here: DDE data exchange (request, poke, advise), broadcast initiates
// to every window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/win/windef.h"

struct mvddebridgestate;

class mvddebridge {
public:
    static constexpr char BusName[] = "org.mirovanta.Mirovanta";
    static constexpr char ObjectPath[] = "/org/mirovanta/Mirovanta";
    static constexpr char InterfaceName[] = "org.mirovanta.Mirovanta.DDE";
    // Limits on what callers can make the bridge hold.
    static constexpr size_t MaxCommandBytes = 64 * 1024;
    static constexpr size_t MaxConversations = 64;
    static constexpr size_t MaxPendingExecutes = 16; // per conversation
    static constexpr size_t MaxPendingPosts = 64;

    enum mvopenresult : int {
        Opened = 1,
        NoWindow = -1,     // the target is no window
        NoSessionBus = -2, // the session bus cannot be reached
        NameTaken = -3,    // another process owns the bus name
    };

    mvddebridge();
    ~mvddebridge();
    mvddebridge(const mvddebridge&) = delete;
    mvddebridge& operator=(const mvddebridge&) = delete;

    // Connects to the session bus, offers the object and takes the bus name
    // (closing first when open); initiates go to target.
    int Open(HWND target);
    // As Open, without a target yet.
    int Claim();
    // Initiates and posts go to target from now on; the posts kept so far
    // are carried out there at once. NoWindow when target is no window.
    int SetTarget(HWND target);
    // Ends every conversation (their servers get WM_DDE_TERMINATE, waiting
    // calls an error) and leaves the bus.
    void Close();
    bool IsOpen() const;
    size_t GetConversationCount() const;
    size_t GetPendingPostCount() const;

    // A bridge claimed at the start of the program, before the part that
    // sets its target is loaded, is kept here until that part takes it.
    static void KeepClaimed(std::unique_ptr<mvddebridge> bridge);
    static std::unique_ptr<mvddebridge> TakeClaimed();

    // The user whose calls are accepted: this process's own by default.
    // Tests change it to play a caller of another user.
    void SetAcceptedUser(uint32_t user);

private:
    std::unique_ptr<mvddebridgestate> state_;
};

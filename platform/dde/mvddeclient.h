// mvddeclient: the calling side of the DDE bridge (mvddebridge.h), as the
// desktop's shell was for a document opened while its program ran: one
// command text posted to the instance that owns the bridge's bus name, for
// it to carry out once, when it can, in a conversation of its own
// (initiate, execute, terminate). The instance answers as soon as it has
// kept the command, so a program that hands its work over may end at once.
// Not here: conversations of more than one execute, the fAck bit (the
// application answers every command with it clear).
#pragma once

#include <string>

class mvddeclient {
public:
    enum mvsendresult : int {
        Sent = 1,          // the instance kept the command
        NoInstance = 0,    // nothing owns the bus name
        NoSessionBus = -1, // the session bus cannot be reached
        Failed = -3,       // the call failed
        NoAnswer = -4,     // no answer in time: the instance may still carry it out
    };
    // How long a post waits for the instance's answer, which comes at once
    // unless the instance is busy (starting, or at work without a break).
    static constexpr int PostTimeoutMilliseconds = 30000;

    // Posts command to the application of the session under the topic.
    static int Post(const std::string& application, const std::string& topic, const std::string& command);
};

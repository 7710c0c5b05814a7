// mvddeclient: the calling side of the DDE bridge (mvddebridge.h), as the
// desktop's shell was for a document opened while its program ran: one
// command text sent to the instance that owns the bridge's bus name, in a
// conversation of its own (initiate, execute, terminate). Not here: more
// than one execute per conversation, the reply's fAck bit (the application
// answers every command with it clear).
#pragma once

#include <string>

class mvddeclient {
public:
    enum mvsendresult : int {
        Sent = 1,          // the instance took the command
        NoInstance = 0,    // nothing owns the bus name
        NoSessionBus = -1, // the session bus cannot be reached
        Declined = -2,     // the instance declined the application or topic
        Failed = -3,       // a call failed or found no answer in time
    };

    // Sends command to the application of the session under the topic.
    static int Send(const std::string& application, const std::string& topic, const std::string& command);
};

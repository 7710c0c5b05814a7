/*
 * Ends every table search: reaching this root means no class in the chain matched, and the info is
 * left untouched.
 */
#include "platform/owl/TEventHandler.h"

bool TEventHandler::Find(TEventInfo&) {
    return false;
}

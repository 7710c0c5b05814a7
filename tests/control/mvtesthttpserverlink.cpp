// The loopback HTTP server of the component tests, shared by the control's
// download tests.
#include "platform/com/mvtesthttpserver.cpp"

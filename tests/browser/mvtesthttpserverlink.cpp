// The loopback HTTP server of the component tests, serving remote pages.
#include "platform/com/mvtesthttpserver.cpp"

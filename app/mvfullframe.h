// The start of the full application (the full-frame road): the class
// library's entry OwlMain, which runs the OLE registrar over the
// application's registration lists, and the application factory it calls.
// The control road never runs them; the program host/mirovanta does.
#pragma once

#include <cstdint>

#include "platform/owl/TOcRegistrar.h"

class TMVantaApp;

// The registration lists: the application's, and the chain of the three
// page document types (1D statistics, 2D graph, 3D graph pages).
const TRegList& ApplicationRegistration();
TRegLink* DocumentRegistrations();

// Makes the application object with the launch-mode flags and starts it
// (which makes its main window); hidden unless run as a program.
TMVantaApp* CreateOcApplication(uint32_t flags);

extern "C" {
// The application factory: makes (or, with amShutdown, deletes) the one
// application; with amRun runs its message loop before returning. Returns
// no OLE object: pages are not served to other programs.
__attribute__((visibility("default"))) IUnknown* OcAppFactory(IUnknown* outer, uint32_t flags, uint32_t id);
// The entry of the full application: the arguments after the program's
// name are page files to open. Returns -1, as the class library's entry does.
__attribute__((visibility("default"))) int OwlMain(int argc, char* argv[]);
}

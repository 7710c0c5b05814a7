// The application's loop as the tests run it: every message waiting is
// offered to the windows' PreProcessMsg (the application's ProcessAppMsg)
// before it is translated and dispatched, then the platform's own pending
// work runs.
#pragma once

class TApplication;

void PumpApplication(TApplication& application);

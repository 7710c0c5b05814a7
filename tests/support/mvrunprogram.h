// Runs a helper program from a test (the resource compiler, for instance).
#pragma once

#include <string>
#include <vector>

// Runs the program named by arguments[0] with the rest as its arguments, with
// no shell between; true when it exits with 0.
bool RunProgram(const std::vector<std::string>& arguments);

/*
 * Prints the description to stderr before aborting, since nothing after abort runs.
 */
#include "fuzz/support/fuzzcheck.h"

#include <cstdio>
#include <cstdlib>

void FuzzCheck(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", property);
        std::abort();
    }
}

// Loading the library at run time, as both programs of the host folder do:
// $MV_LIBRARY when set, else libmvantaax.so beside the program (the build
// folder), else in the installed library folder found from the program's place.
#pragma once

// The library's handle (dlopen), or null after saying why on stderr,
// prefixed with the program's name.
void* LoadMirovantaLibrary(const char* program);

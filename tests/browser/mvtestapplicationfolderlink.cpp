// The application folder of the application tests, for the help pages.
#include "app/mvtestapplicationfolder.cpp"

// Preloaded into the sanitizer run of the program (after the sanitizer runtime): dlclose leaves
// every module loaded. The leak check runs after the exit's destructors; a system library
// unloaded before it (a GL driver, libdbus, a GLX vendor) takes its names and its pointers
// along, so what it still held shows as a leak from a module that no suppression can name.

extern "C" int dlclose(void*)
{
    return 0;
}

// Linked into every program of a sanitized build. Mesa keeps a few blocks in globals for the life of the process, and
// unloading it at exit would make them look like leaks of no known origin. With the driver still loaded they are
// reachable, so no leak at all has to be suppressed.
extern "C" int dlclose(void*) { return 0; }

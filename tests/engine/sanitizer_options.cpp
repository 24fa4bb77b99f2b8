// Font and printing libraries keep caches for the life of the process; leak reports of them would hide real
// faults, so the test programs run without leak checks however they are started.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

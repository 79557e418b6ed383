// Every test binary makes the main heap at start, and the heap poisons its
// 512 MB region: 64 MB of shadow written in each of the hundreds of test
// processes. Huge pages for the shadow make that a few dozen page faults in
// place of sixteen thousand, which halves the start of a test process.
// ASAN_OPTIONS in the environment still add to or override this.
#if defined(KZ_ASAN)
extern "C" const char* __asan_default_options() { return "no_huge_pages_for_shadow=0"; }
#endif

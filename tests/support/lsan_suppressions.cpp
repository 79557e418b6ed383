// Death-test children that leave through exit() still hold the test
// framework's compiled regular expressions (they live on a frame that never
// returns). Those are the framework's, not ours.
#if defined(KZ_ASAN)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:regcomp\n"
         "leak:re_compile_internal\n"
         "leak:testing::internal::RE::Init\n";
}
#endif
// The leak check reads the dynamic TLS blocks it saw handed out; with this
// toolchain's runtime on the system's C library a block of a library loaded
// and unloaded at run time (the GL driver the SDL video start loads) is left
// with a stale address, and the check crashes at exit reading it. Our code
// keeps no heap pointers only in dynamic TLS. LSAN_OPTIONS in the
// environment still add to or override this.
#if defined(KZ_ASAN)
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

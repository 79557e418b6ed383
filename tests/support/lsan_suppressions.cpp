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

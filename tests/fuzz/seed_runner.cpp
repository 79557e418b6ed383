// Runs one fuzz target of the test build over its seed corpus, as libFuzzer
// does with -runs=0: the empty input, then every file below the folder in
// byte order of its path, each in a heap copy of its exact size so that the
// sanitizers see a read past its end. The targets' entry points are renamed
// when they are compiled into this binary; fuzz_seed_targets.inc (written by
// tests/fuzz/CMakeLists.txt) names them. A target that traps, aborts, gets a
// sanitizer report, ends the process or returns other than 0 or -1 fails
// the run, and the input it was given is printed.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#if defined(KZ_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

using FuzzSeeds_TestFn = int (*)(const uint8_t*, size_t);
using FuzzSeeds_InitFn = int (*)(int*, char***);

#define KZ_SEED_TARGET(name)                                                  \
  extern "C" int KzSeed_##name##_TestOneInput(const uint8_t*, size_t);        \
  extern "C" int KzSeed_##name##_Initialize(int*, char***) __attribute__((weak));
#include "fuzz_seed_targets.inc"
#undef KZ_SEED_TARGET

namespace seed_runner {

struct SEED_TARGET {
  const char* name;
  FuzzSeeds_TestFn test;
  FuzzSeeds_InitFn init;  // null where the target has no LLVMFuzzerInitialize
};

const SEED_TARGET kTargets[] = {
#define KZ_SEED_TARGET(name) {#name, KzSeed_##name##_TestOneInput, KzSeed_##name##_Initialize},
#include "fuzz_seed_targets.inc"
#undef KZ_SEED_TARGET
};

// The input being run, for the handlers: set before the target sees it.
char g_current[4096] = "the target's initialisation";
// What the handlers see once every input has passed (a leak report at exit).
const char kFinished[] = "the process's end, after every input passed";

void WriteCurrent() {
  const char head[] = "fuzz seeds failed at ";
  const size_t n = std::strlen(g_current);
  if (write(2, head, sizeof(head) - 1) < 0 || write(2, g_current, n) < 0 || write(2, "\n", 1) < 0) return;
}

// A trap (SIGILL), abort() or a fault the sanitizers do not take: name the
// input, then end as the signal would.
void OnFatalSignal(int signal) {
  WriteCurrent();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

bool g_returned = false;  // the run came back to main

void OnExit() {
  if (g_returned) return;
  WriteCurrent();
  std::fprintf(stderr, "(the target ended the process)\n");
  _exit(1);
}

void SetCurrent(const std::string& text) {
  const size_t n = std::min(text.size(), sizeof(g_current) - 1);
  std::memcpy(g_current, text.data(), n);
  g_current[n] = '\0';
}

int ReadFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  bytes->clear();
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
  const int ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

int RunOne(const SEED_TARGET& target, const uint8_t* data, size_t size) {
  // Exactly size bytes from the sanitizer's own allocator (the program's
  // operator new serves from its main heap), so that the first byte past
  // the input is a red zone.
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(copy, data, size);
  const int result = target.test(copy, size);
  std::free(copy);
  if (result != 0 && result != -1) {
    std::fprintf(stderr, "fuzz seeds failed at %s (the target returned %d)\n", g_current, result);
    return 0;
  }
  return 1;
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <target> <corpus folder>\n", argv[0]);
    return 2;
  }
  const SEED_TARGET* target = nullptr;
  for (const SEED_TARGET& t : kTargets)
    if (std::strcmp(t.name, argv[1]) == 0) target = &t;
  if (!target) {
    std::fprintf(stderr, "no fuzz target named %s in this binary\n", argv[1]);
    return 1;
  }
  std::error_code error;
  std::vector<std::filesystem::path> seeds;
  for (std::filesystem::recursive_directory_iterator it(argv[2], error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file(error)) seeds.push_back(it->path());
  if (error) {
    std::fprintf(stderr, "cannot read the corpus folder %s: %s\n", argv[2], error.message().c_str());
    return 1;
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "the corpus folder %s holds no seed\n", argv[2]);
    return 1;
  }
  std::sort(seeds.begin(), seeds.end(), [](const auto& a, const auto& b) { return a.native() < b.native(); });

#if defined(KZ_ASAN)
  __sanitizer_set_death_callback(WriteCurrent);
#endif
  // A target that ends the process on its own has not passed.
  std::atexit(OnExit);
  std::signal(SIGILL, OnFatalSignal);
  std::signal(SIGABRT, OnFatalSignal);
  std::signal(SIGFPE, OnFatalSignal);
  std::signal(SIGBUS, OnFatalSignal);
#if !defined(KZ_ASAN)
  std::signal(SIGSEGV, OnFatalSignal);  // AddressSanitizer reports these itself
#endif
  if (target->init) {
    int init_argc = argc;
    char** init_argv = argv;
    target->init(&init_argc, &init_argv);
  }
  SetCurrent("the empty input");
  if (!RunOne(*target, nullptr, 0)) return 1;
  std::vector<uint8_t> bytes;
  for (const std::filesystem::path& seed : seeds) {
    SetCurrent(seed.native());
    if (!ReadFile(seed, &bytes)) {
      std::fprintf(stderr, "cannot read the seed %s\n", seed.c_str());
      return 1;
    }
    if (!RunOne(*target, bytes.data(), bytes.size())) return 1;
  }
  SetCurrent(kFinished);
  std::printf("%s: %zu seeds and the empty input passed\n", target->name, seeds.size());
  return 0;
}

}  // namespace seed_runner

int main(int argc, char** argv) {
  const int result = seed_runner::Run(argc, argv);
  seed_runner::g_returned = true;
  return result;
}

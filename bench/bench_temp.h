// A temporary folder for a benchmark's data files that is removed however
// the benchmark ends: at exit, and on the signals that end a process early
// (interrupt, terminate, hang-up, abort and the faults). A benchmark that
// writes tens of megabytes under /tmp must not leave them behind when a
// check aborts or the user presses Ctrl-C.
//
// One folder per process; the files in it are named to it before they are
// written, so that the signal handler can remove them with unlink and rmdir
// alone (both safe in a handler; walking the folder is not).
#pragma once
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace bench_temp {

constexpr int kMaxFiles = 8;
constexpr size_t kMaxPath = 256;

struct STATE {
  char folder[kMaxPath] = {};
  char files[kMaxFiles][kMaxPath] = {};
  volatile sig_atomic_t file_count = 0;
  volatile sig_atomic_t created = 0;
};
inline STATE& State() {
  static STATE state;
  return state;
}

// Removes the named files and the folder; safe in a signal handler, and
// harmless when called again.
inline void RemoveAll() {
  STATE& s = State();
  if (!s.created) return;
  for (int i = 0; i < s.file_count; ++i) unlink(s.files[i]);
  rmdir(s.folder);
  s.created = 0;
}

inline void OnSignal(int signal) {
  RemoveAll();
  // The handler was installed to run once: the signal's own action follows,
  // so the exit status still tells how the process ended.
  raise(signal);
}

// Creates the folder from `pattern` (mkdtemp's, ending in "XXXXXX") and
// arranges its removal. Returns the folder's path, or "" with a message on
// stderr if it cannot be made.
inline std::string Create(const char* pattern) {
  STATE& s = State();
  if (s.created) return s.folder;
  if (std::strlen(pattern) >= kMaxPath) return "";
  std::strcpy(s.folder, pattern);
  if (!mkdtemp(s.folder)) {
    std::fprintf(stderr, "cannot make a temporary folder %s: %s\n", pattern, std::strerror(errno));
    return "";
  }
  s.created = 1;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    std::atexit(RemoveAll);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
      sigaction(signal, &action, nullptr);
  }
  return s.folder;
}

// The path of `name` in the folder, registered for removal before the caller
// creates it. Returns "" when there is no folder or no room for another file.
inline std::string File(const char* name) {
  STATE& s = State();
  if (!s.created || s.file_count >= kMaxFiles) return "";
  const std::string path = std::string(s.folder) + "/" + name;
  if (path.size() >= kMaxPath) return "";
  std::strcpy(s.files[s.file_count], path.c_str());
  s.file_count = s.file_count + 1;
  return path;
}

}  // namespace bench_temp

/*
 * Routes signals into the window layer or, for fatal ones, into a last message on stderr.
 * PlatformSignals_Install saves the existing action of each fatal signal before putting OnFatal in
 * place; OnFatal later restores that entry and raises the signal again. The message goes out
 * through plain write calls because buffered stdio must not be used in a signal handler.
 */
#include "platform/signals.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

#include "platform/window.h"

namespace signals_local {

void OnQuit(int) { PlatformWindow_RequestQuit(); }
void OnRaise(int) { PlatformWindow_RequestRaise(); }

void Write(const char* text) {
  ssize_t ignored = write(2, text, strlen(text));
  (void)ignored;
}

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Parallel to kFatal: entry i holds the action found for kFatal[i], so both must be walked with
// the same index.
struct sigaction previous[sizeof kFatal / sizeof kFatal[0]];

void OnFatal(int signal_number) {
  Write("KAV ZQ12: ended by a fatal signal: ");
  Write(PlatformSignals_Describe(signal_number));
  Write("\n");
  // Whatever handled the signal before (the default action, or a
  // sanitizer's report) ends the process when the signal comes again.
  for (size_t i = 0; i < sizeof kFatal / sizeof kFatal[0]; ++i)
    if (kFatal[i] == signal_number) sigaction(signal_number, &previous[i], nullptr);
  raise(signal_number);
  // Reached only if raise returns, for example because the restored action ignores the signal;
  // SIGSEGV, 11, then gives exit status 139.
  _exit(128 + signal_number);
}

void Set(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action;
  memset(&action, 0, sizeof(action));
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace signals_local

const char* PlatformSignals_Describe(int signal_number) {
  switch (signal_number) {
    case SIGSEGV: return "segmentation fault (SIGSEGV)";
    case SIGBUS: return "bus error (SIGBUS)";
    case SIGILL: return "illegal instruction (SIGILL)";
    case SIGFPE: return "arithmetic exception (SIGFPE)";
    case SIGABRT: return "aborted (SIGABRT)";
    default: return "signal";
  }
}

void PlatformSignals_InstallRaiseHandler() {
  signals_local::Set(SIGUSR1, &signals_local::OnRaise, SA_RESTART);
}

void PlatformSignals_Install() {
  namespace L = signals_local;
  // Once: a second install would find its own handler as the previous one.
  static int installed = 0;
  if (installed) return;
  installed = 1;
  L::Set(SIGINT, &L::OnQuit, SA_RESTART);
  L::Set(SIGTERM, &L::OnQuit, SA_RESTART);
  L::Set(SIGHUP, &L::OnQuit, SA_RESTART);
  PlatformSignals_InstallRaiseHandler();
  for (size_t i = 0; i < sizeof L::kFatal / sizeof L::kFatal[0]; ++i) {
    sigaction(L::kFatal[i], nullptr, &L::previous[i]);
    // SA_NODEFER leaves the signal unblocked inside OnFatal, so its raise takes effect at once
    // instead of waiting for the handler to return.
    L::Set(L::kFatal[i], &L::OnFatal, SA_NODEFER);
  }
}

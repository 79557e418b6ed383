#include "platform/signals.h"

#include <csignal>
#include <initializer_list>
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

void OnFatal(int signal_number) {
  Write("KAV ZQ12: ended by a fatal signal: ");
  Write(PlatformSignals_Describe(signal_number));
  Write("\n");
  // SA_RESETHAND put the default action back; raising again ends the
  // process with the signal's status.
  raise(signal_number);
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

void PlatformSignals_Install() {
  namespace L = signals_local;
  L::Set(SIGINT, &L::OnQuit, SA_RESTART);
  L::Set(SIGTERM, &L::OnQuit, SA_RESTART);
  L::Set(SIGUSR1, &L::OnRaise, SA_RESTART);
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) L::Set(s, &L::OnFatal, SA_RESETHAND | SA_NODEFER);
}

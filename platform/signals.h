// Process signals. SIGINT, SIGTERM and SIGHUP (a closed terminal) ask the
// main loop to quit (as closing the window does); SIGUSR1 is a second
// instance asking for the window. A
// fatal signal prints what happened to stderr and then goes to what
// handled it before (the default action, or a sanitizer's report), so the
// process never ends with 0.
#pragma once

// Once per process; later calls do nothing.
void PlatformSignals_Install();
// Only the SIGUSR1 handler, which the instance lock installs before it
// takes the lock: a second instance may signal this one from that moment.
void PlatformSignals_InstallRaiseHandler();
// The text printed for a fatal signal, e.g. "segmentation fault".
const char* PlatformSignals_Describe(int signal_number);

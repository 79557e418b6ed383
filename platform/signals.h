// Process signals. SIGINT and SIGTERM ask the main loop to quit (as closing
// the window does); SIGUSR1 is a second instance asking for the window. A
// fatal signal prints what happened to stderr and ends the process with
// the signal's own status, never with 0.
#pragma once

void PlatformSignals_Install();
// The text printed for a fatal signal, e.g. "segmentation fault".
const char* PlatformSignals_Describe(int signal_number);

# Tests that need a process of their own: the signal handlers are installed
# once per process and stay.
set(KZ_OWN_PROCESS_TESTS PlatformSignals.TerminationAndRaiseRequestsBecomeMessages)

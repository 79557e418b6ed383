# Tests that need a process of their own: those that open the window (SDL
# video starts once a process) and the one that sees the first frame.
set(KZ_OWN_PROCESS_TESTS
    DisplayWindow.ClosingTheWindowEndsTheLoopWithCodeZero
    DisplayWindow.ASignalsQuitRequestReachesTheLoop
    AppWindow.CreationModesAndPumpsAreHeardFromTheWindowsThread
    AppWindow.TerminateOnQuitEndsTheProcessWithTheCode
    AppWindow.FullScreenAndWindowSwitchTheKeptAccessibilityRecords
    FrameNumbers.TheFirstFrameIsOneAndTheCounterSkipsZero)

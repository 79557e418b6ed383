# Tests that need a process of their own: those that open the window (SDL
# video starts once a process) and the one that sees the first frame.
set(KZ_OWN_PROCESS_TESTS
    DisplayWindow.ClosingTheWindowEndsTheLoopWithCodeZero
    DisplayWindow.ASignalsQuitRequestReachesTheLoop
    AppWindow.CreationModesAndPumpsAreHeardFromTheWindowsThread
    AppWindow.TerminateOnQuitEndsTheProcessWithTheCode
    AppWindow.FullScreenAndWindowSwitchTheKeptAccessibilityRecords
    FrameNumbers.TheFirstFrameIsOneAndTheCounterSkipsZero)
# The match frame of the rig kernels plays in the match fixture (roster
# writer); the expression tests write their programs with the scene writer.
target_link_libraries(render_tests PRIVATE tools)

# Tests that need a process of their own: those that open the window (SDL
# video starts once a process) and the one that sees the first frame.
set(KZ_OWN_PROCESS_TESTS
    DisplayWindow.ClosingTheWindowEndsTheLoopWithCodeZero
    DisplayWindow.ASignalsQuitRequestReachesTheLoop
    AppWindow.CreationModesAndPumpsAreHeardFromTheWindowsThread
    AppWindow.TerminateOnQuitEndsTheProcessWithTheCode
    AppWindow.FullScreenAndWindowSwitchTheKeptAccessibilityRecords
    FrameNumbers.TheFirstFrameIsOneAndTheCounterSkipsZero)
# The match frames of the rig kernels and the scene graph play in the match
# fixture (roster writer); the expression and scene tests write their records
# with the scene writers.
target_link_libraries(render_tests PRIVATE tools)

# Tests that need a process of their own: those that open the window (SDL
# video starts once a process), the one that sees the first frame and the
# effect frame on OpenGL (the frame's targets are made once a run), and the
# side-by-side stereo frame on OpenGL, which reads back black once a headless
# test in the same process has made and released the textures' device state.
set(KZ_OWN_PROCESS_TESTS
    DisplayWindow.ClosingTheWindowEndsTheLoopWithCodeZero
    DisplayWindow.ASignalsQuitRequestReachesTheLoop
    AppWindow.CreationModesAndPumpsAreHeardFromTheWindowsThread
    AppWindow.TerminateOnQuitEndsTheProcessWithTheCode
    AppWindow.FullScreenAndWindowSwitchTheKeptAccessibilityRecords
    FrameNumbers.TheFirstFrameIsOneAndTheCounterSkipsZero
    GL_EFFECT_FRAME.TheSkinnedModelItsShadowAndTheToneLookThroughBeginAndApply
    StereoFrameGl.ASideBySideFrameWithoutAStereoSceneShowsTheWholeImageInEachHalf)
# The match frames of the rig kernels and the scene graph play in the match
# fixture (roster writer); the expression and scene tests write their records
# with the scene writers.
target_link_libraries(render_tests PRIVATE tools)
# The build's shader check refuses a source that does not compile and
# accepts the same source mended.
foreach(kz_case broken sound)
  add_test(NAME shader_check_${kz_case}_source
           COMMAND ${CMAKE_COMMAND} -DKZ_GLSLANG=${KZ_GLSLANG} -DSOURCE=${PROJECT_SOURCE_DIR}/tests/render/data/${kz_case}.ps.glsl
                   -DSTAGE=frag -DPROLOGUE=${PROJECT_SOURCE_DIR}/platform/gpu/vertex_prologue.glsl
                   -DSTAMP=${PROJECT_BINARY_DIR}/shader_check/tests/${kz_case}.ok
                   -P ${PROJECT_SOURCE_DIR}/cmake/KzShaderCheck.cmake)
endforeach()
set_tests_properties(shader_check_broken_source PROPERTIES PASS_REGULAR_EXPRESSION "A shader does not compile:[\n ]+[^\n]*broken\\.ps\\.glsl\n")

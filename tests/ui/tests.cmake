# The text tests bind their own localisation tables, made by the writers.
target_link_libraries(ui_tests PRIVATE tools JPEG::JPEG)
# The menu layers', the list frame's and the UI canvas's reference images
# are read from the source tree.
set_property(SOURCE "${PROJECT_SOURCE_DIR}/tests/ui/menu_layer_gl_test.cpp"
             "${PROJECT_SOURCE_DIR}/tests/ui/menu_list_frame_test.cpp"
             "${PROJECT_SOURCE_DIR}/tests/ui/ui_canvas_gl_test.cpp"
             "${PROJECT_SOURCE_DIR}/tests/ui/spreadsheet_frame_gl_test.cpp" APPEND PROPERTY
             COMPILE_DEFINITIONS "KZ_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
# The UI canvas frames on OpenGL need a process of their own: the default
# shaders' texture slots outlive a test, and an earlier test's GL frames in
# the same process leave them bound to textures since released.
set(KZ_OWN_PROCESS_TESTS
    Canvases/UiCanvasGl.TheTreeTheTextAndTheGlyphMatchTheirReference/4x3
    Canvases/UiCanvasGl.TheTreeTheTextAndTheGlyphMatchTheirReference/16x9)

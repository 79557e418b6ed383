# The possession-info tests run a match on the writer's small league.
target_link_libraries(presentation_tests PRIVATE tools)
# The telemetry tests send through the online services' upload.
target_link_libraries(presentation_tests PRIVATE online)

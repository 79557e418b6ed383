# The package, stream and block tests build their fixtures with the
# project's own writers.
target_link_libraries(engine_tests PRIVATE tools)
# Tests that need a process of their own. The engine starts once per
# process, with the controllers and the per-frame hooks it leaves running.
set(KZ_OWN_PROCESS_TESTS EngineStart.RunsItsFixedCallListOnce)

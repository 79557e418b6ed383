# The package, stream and block tests build their fixtures with the
# project's own writers.
target_link_libraries(engine_tests PRIVATE tools)
# Tests that need a process of their own: the engine starts once per
# process, with the controllers and the per-frame hooks it leaves running,
# and the key configuration store is filled on its first use.
set(KZ_OWN_PROCESS_TESTS EngineStart.RunsItsFixedCallListOnce
    ControllerConfigStore.FirstCallCopiesTheChangedBlockZeroLaterCallsCopyNothing)

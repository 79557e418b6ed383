# The service tests play a request between the frames of the match
# fixture, whose teams the roster writer makes.
target_link_libraries(net_tests PRIVATE tools)
# The online services in a process of their own, and two kznet machines
# playing a session through them on two loopback addresses of their own.
add_executable(kz_test_net_server "${PROJECT_SOURCE_DIR}/tests/support/net_test_server.cpp")
target_link_libraries(kz_test_net_server PRIVATE net GTest::gtest)
target_include_directories(kz_test_net_server PRIVATE "${PROJECT_SOURCE_DIR}")
add_test(NAME kznet_loopback
         COMMAND bash "${PROJECT_SOURCE_DIR}/tests/net/kznet_loopback.sh" $<TARGET_FILE:kz_test_net_server>
                 $<TARGET_FILE:kznet>)
add_test(NAME kznet_loopback_killed_joiner
         COMMAND bash "${PROJECT_SOURCE_DIR}/tests/net/kznet_loopback.sh" $<TARGET_FILE:kz_test_net_server>
                 $<TARGET_FILE:kznet> --kill-joiner)
add_test(NAME kznet_loopback_host_alone
         COMMAND bash "${PROJECT_SOURCE_DIR}/tests/net/kznet_loopback.sh" $<TARGET_FILE:kz_test_net_server>
                 $<TARGET_FILE:kznet> --no-joiner)

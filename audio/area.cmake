target_link_libraries(audio PUBLIC engine platform)

# kzmatch (tools/app/) plays a game through the program's own path: the
# shell, its display and menu framework.
target_link_libraries(tools PUBLIC engine league gameplay render ui shell ZLIB::ZLIB)

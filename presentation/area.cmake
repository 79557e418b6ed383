target_link_libraries(presentation PUBLIC engine platform league gameplay stats render camera ui script)

# The arena starts and steps the match's commentary and the replays' start
# links the raw-data handler (audio).
target_link_libraries(presentation PUBLIC engine platform league gameplay stats render camera audio ui script)

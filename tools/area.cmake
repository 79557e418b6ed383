# The rule compiler reads its chunks back through the rule runtime (script).
# The localisation writer names the stat notes' text ids (stats).
# kzmatch (tools/app/) plays a game through the program's own path: the
# shell, its display and menu framework; kznet (tools/net/) one machine of
# a game session through the network library and the settings store;
# kzmatch prints the presentation flow's states (presentation). The music
# writer keys the arena music's rows by the music events' names and types
# its table as the event-response handler reads it (audio). The camera
# operators' content is written under the operator variant table's names
# (camera).
target_link_libraries(tools PUBLIC platform engine league gameplay stats render camera ui script presentation net audio frontend shell ZLIB::ZLIB)

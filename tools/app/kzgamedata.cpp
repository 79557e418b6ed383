// kzgamedata: writes the match's shared game data package "gamedata.iff"
// into a folder, from every item set registered with
// tools/players/gamedata_writer.h.
//   kzgamedata <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/players/gamedata_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzgamedata <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  const char* failed = nullptr;
  if (!GameDataWriter_Build(&bytes, &failed)) {
    std::fprintf(stderr, "kzgamedata: cannot build the item set \"%s\"\n", failed ? failed : "?");
    return 1;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/gamedata.iff", bytes, "kzgamedata") ? 0 : 1;
}

// kzarena: writes the ball package "kavball.iff" (the ball scene and its
// shadow caster) and the finals package "kavfinals.iff" (the trophy at
// rest, held, and the stage) into a folder.
//   kzarena <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/arena/finals_writer.h"
#include "tools/arena/hoop_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzarena <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!HoopWriter_BuildBallPackage(&bytes)) {
    std::fprintf(stderr, "kzarena: cannot build the ball package\n");
    return 1;
  }
  if (!Tool_WriteStagedFile(std::string(argv[1]) + "/kavball.iff", bytes, "kzarena")) return 1;
  std::vector<uint8_t> finals;
  if (!FinalsWriter_BuildPackage(&finals)) {
    std::fprintf(stderr, "kzarena: cannot build the finals package\n");
    return 1;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/kavfinals.iff", finals, "kzarena") ? 0 : 1;
}

// kzarena: writes the ball package "kavball.iff" (the ball scene and its
// shadow caster) into a folder.
//   kzarena <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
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
  return Tool_WriteStagedFile(std::string(argv[1]) + "/kavball.iff", bytes, "kzarena") ? 0 : 1;
}

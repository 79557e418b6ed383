// kzanims: writes the default clip set "kav_animations.iff" into a folder.
//   kzanims <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/anim/default_clips.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzanims <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!DefaultClips_BuildPackage(&bytes)) {
    std::fprintf(stderr, "kzanims: a clip of the default set does not build\n");
    return 1;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/kav_animations.iff", bytes, "kzanims") ? 0 : 1;
}

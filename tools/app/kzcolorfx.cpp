// kzcolorfx: writes the colour-effect package "colorfx.iff" into a folder.
//   kzcolorfx <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/effects/effects_writer.h"

// Builds the whole package in memory before naming any output path, so a failed build writes no
// file; exits 2 on a wrong argument count, 1 when build or write fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzcolorfx <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!EffectsWriter_BuildPackage(&bytes)) {
    std::fprintf(stderr, "kzcolorfx: the colour-effect package does not build\n");
    return 1;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/" + EFFECTS_PACKAGE_FILE, bytes, "kzcolorfx") ? 0 : 1;
}

// kzplaydata: writes the set plays package "playdata.iff" into a folder.
//   kzplaydata <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/play/play_data_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzplaydata <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!PlayWriter_BuildPackage(PlayWriter_DefaultPlays(), &bytes)) {
    std::fprintf(stderr, "kzplaydata: the set plays package does not build\n");
    return 1;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/" + PLAY_DATA_PACKAGE_FILE, bytes, "kzplaydata") ? 0 : 1;
}

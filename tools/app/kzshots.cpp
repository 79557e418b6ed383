// kzshots: writes the close-range shot table "shottables.dat" into a folder.
//   kzshots <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/anim/shot_table_writer.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzshots <folder>\n");
    return 2;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/shottables.dat", ShotTableWriter_BuildDefault(), "kzshots") ? 0
                                                                                                                    : 1;
}

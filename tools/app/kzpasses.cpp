// kzpasses: writes the pass table "passtable.dat" into a folder.
//   kzpasses <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/anim/pass_table_writer.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzpasses <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!PassTableWriter_Build(PassTableWriter_DefaultRows(), &bytes)) return 1;
  return Tool_WriteStagedFile(std::string(argv[1]) + "/passtable.dat", bytes, "kzpasses") ? 0 : 1;
}

// kzpassdata: writes the pass table package "passdata.iff" into a folder.
//   kzpassdata <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/anim/pass_table_resource_writer.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzpassdata <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!PassTableResourceWriter_BuildPackage(PassTableResourceWriter_DefaultTable(), &bytes)) {
    std::fprintf(stderr, "kzpassdata: the pass table package does not build\n");
    return 1;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/" + PASS_TABLE_PACKAGE_FILE, bytes, "kzpassdata") ? 0 : 1;
}

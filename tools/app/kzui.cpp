// kzui: writes the front end's UI package "VelkoFrontend.iff" into a folder:
// the made-up title tree and menu tree (tools/ui/ui_writer.h).
//   kzui <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/ui/ui_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzui <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!ui_writer::UiWriter_BuildFrontEnd(&bytes)) return 1;
  return Tool_WriteStagedFile(std::string(argv[1]) + "/VelkoFrontend.iff", bytes, "kzui") ? 0 : 1;
}

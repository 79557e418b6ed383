// kzscripts: assembles a named-script source into "namedscripts.dat" in a
// folder.
//   kzscripts <source> <folder>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/anim/script_assembler.h"
#include "tools/app/staged_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kzscripts <source> <folder>\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "kzscripts: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream source;
  source << in.rdbuf();
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ScriptAssembler_Build(source.str(), &bytes, &error)) {
    std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
    return 1;
  }
  return Tool_WriteStagedFile(std::string(argv[2]) + "/namedscripts.dat", bytes, "kzscripts") ? 0 : 1;
}

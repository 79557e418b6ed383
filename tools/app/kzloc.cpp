// kzloc: writes the localisation set "loc.iff" and its English member
// "loc_english.iff" into a folder.
//   kzloc <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/localize/default_texts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzloc <folder>\n");
    return 2;
  }
  std::vector<uint8_t> set, member;
  if (!LocalizeWriter_BuildDefaultPackages(&set, &member)) return 1;
  const std::string folder = argv[1];
  return Tool_WriteStagedFile(folder + "/loc_english.iff", member, "kzloc") &&
                 Tool_WriteStagedFile(folder + "/loc.iff", set, "kzloc")
             ? 0
             : 1;
}

// kzrig: writes the rig skeleton package "bench_skeleton.iff" into a folder.
//   kzrig <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/rig/rig_skeleton_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzrig <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!RigSkeletonWriter_BuildPackage(&bytes)) return 1;
  return Tool_WriteStagedFile(std::string(argv[1]) + "/bench_skeleton.iff", bytes, "kzrig") ? 0 : 1;
}

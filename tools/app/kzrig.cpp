// kzrig: writes the rig skeleton package "bench_skeleton.iff" and the main
// rig's constant block package "floor_main_rig.iff" into a folder.
//   kzrig <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/rig/rig_block_writer.h"
#include "tools/rig/rig_skeleton_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzrig <folder>\n");
    return 2;
  }
  std::vector<uint8_t> skeleton, block;
  if (!RigSkeletonWriter_BuildPackage(&skeleton) || !RigBlockWriter_BuildPackage(&block)) return 1;
  const std::string folder = argv[1];
  return Tool_WriteStagedFile(folder + "/bench_skeleton.iff", skeleton, "kzrig") &&
                 Tool_WriteStagedFile(folder + "/floor_main_rig.iff", block, "kzrig")
             ? 0
             : 1;
}

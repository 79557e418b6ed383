// kzcrowd: writes the crowd package "crowd.iff" (the made-up stadium's
// crowd data, the six crowd machines and their clips) into a folder; with
// --items also each stored item on its own, for seed corpora.
//   kzcrowd <folder> [--items]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/crowd/crowd_writer.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--items") != 0)) {
    std::fprintf(stderr, "usage: kzcrowd <folder> [--items]\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<uint8_t> bytes;
  if (!CrowdWriter_BuildPackage(&bytes)) return 1;
  if (!Tool_WriteStagedFile(folder + "/crowd.iff", bytes, "kzcrowd")) return 1;
  if (argc == 3) {
    if (!Tool_WriteStagedFile(folder + "/crowd_data.bin", CrowdWriter_StadiumData(), "kzcrowd")) return 1;
    for (int32_t pair = 0; pair < 3; ++pair)
      for (int32_t m = 0; m < 2; ++m) {
        const std::string name = folder + "/machine_" + std::to_string(pair) + "_" + std::to_string(m) + ".bin";
        if (!Tool_WriteStagedFile(name, CrowdWriter_Machine(pair, m), "kzcrowd")) return 1;
      }
  }
  return 0;
}

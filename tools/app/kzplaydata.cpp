// kzplaydata: writes the match package "playdata.iff" (the set plays and the
// channel weight table) into a folder.
//   kzplaydata <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/play/channel_weights_writer.h"
#include "tools/play/play_data_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzplaydata <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  const std::vector<uint8_t> weights = PlayWriter_BuildChannelWeights(PlayWriter_DefaultChannelWeightRow());
  if (!PlayWriter_BuildMatchPackage(PlayWriter_Build(PlayWriter_DefaultPlays()), weights, &bytes)) {
    std::fprintf(stderr, "kzplaydata: the match package does not build\n");
    return 1;
  }
  return Tool_WriteStagedFile(std::string(argv[1]) + "/" + PLAY_DATA_PACKAGE_FILE, bytes, "kzplaydata") ? 0 : 1;
}

// kzsounds: writes the made-up sound set "audio.iff" and the stream bank
// file it describes ("crowd.bnk") into a folder; --fuzz-seeds also the
// xWMA stream and stream-bank fuzz targets' seeds into two more.
//   kzsounds <folder> [--fuzz-seeds <xwma folder> <stream bank folder>]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/audio/stream_fuzz_seeds.h"

namespace {

bool WriteSeeds(const std::string& folder, const std::vector<STREAM_FUZZ_SEED>& seeds) {
  for (const STREAM_FUZZ_SEED& s : seeds)
    if (!Tool_WriteStagedFile(folder + "/" + s.first, s.second, "kzsounds")) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 5 && std::strcmp(argv[2], "--fuzz-seeds") == 0)) {
    std::fprintf(stderr, "usage: kzsounds <folder> [--fuzz-seeds <xwma folder> <stream bank folder>]\n");
    return 2;
  }
  if (argc == 5 && (!WriteSeeds(argv[3], StreamSeeds_Xwma()) || !WriteSeeds(argv[4], StreamSeeds_StreamBank())))
    return 1;
  std::vector<uint8_t> bytes;
  if (!PackageWriter_Build(SoundSetWriter_DefaultPackage(), &bytes)) return 1;
  std::vector<uint32_t> offsets;
  const std::vector<uint8_t> bank = SoundSetWriter_StreamBankFile(&offsets);
  if (!Tool_WriteStagedFile(std::string(argv[1]) + "/" + SOUND_SET_STREAM_BANK_FILE, bank, "kzsounds")) return 1;
  return Tool_WriteStagedFile(std::string(argv[1]) + "/audio.iff", bytes, "kzsounds") ? 0 : 1;
}

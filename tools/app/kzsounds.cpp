// kzsounds: writes the made-up sound set "audio.iff" and the stream bank
// file it describes ("crowd.bnk") into a folder.
//   kzsounds <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/audio/sound_set_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kzsounds <folder>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!PackageWriter_Build(SoundSetWriter_DefaultPackage(), &bytes)) return 1;
  std::vector<uint32_t> offsets;
  const std::vector<uint8_t> bank = SoundSetWriter_StreamBankFile(&offsets);
  if (!Tool_WriteStagedFile(std::string(argv[1]) + "/" + SOUND_SET_STREAM_BANK_FILE, bank, "kzsounds")) return 1;
  return Tool_WriteStagedFile(std::string(argv[1]) + "/audio.iff", bytes, "kzsounds") ? 0 : 1;
}

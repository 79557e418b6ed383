// kzsounds: writes the made-up sound set "audio.iff" and the stream bank
// file it describes ("crowd.bnk"), and the crowd package
// "cwdresloop_inside.iff" with its bank file ("cwdresloop.bnk"), and the
// shared package "global.iff" with the music bank file ("music.bnk") and
// the menus' user-interface sounds and the arena's light maps, and
// the match's vocal and public-address sets ("animaudio.iff" and its eight
// members, "pa_audio_set.iff" and "pa_audio_999.iff"), into a folder; with --fuzz-seeds, the xWMA stream, stream-bank and
// event-response fuzz targets' seeds into three more.
//   kzsounds <folder> [--fuzz-seeds <xwma folder> <stream bank folder> <event response folder>]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/arena/light_map_writer.h"
#include "tools/audio/crowd_package_writer.h"
#include "tools/audio/music_package_writer.h"
#include "tools/audio/presentation_package_writer.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/audio/stream_fuzz_seeds.h"
#include "tools/audio/ui_sound_writer.h"

namespace {

bool WriteSeeds(const std::string& folder, const std::vector<STREAM_FUZZ_SEED>& seeds) {
  for (const STREAM_FUZZ_SEED& s : seeds)
    if (!Tool_WriteStagedFile(folder + "/" + s.first, s.second, "kzsounds")) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool seeds = argc == 6 && std::strcmp(argv[2], "--fuzz-seeds") == 0;
  if (argc != 2 && !seeds) {
    std::fprintf(stderr,
                 "usage: kzsounds <folder> [--fuzz-seeds <xwma folder> <stream bank folder> <event response "
                 "folder>]\n");
    return 2;
  }
  if (seeds && (!WriteSeeds(argv[3], StreamSeeds_Xwma()) || !WriteSeeds(argv[4], StreamSeeds_StreamBank()) ||
                !WriteSeeds(argv[5], CrowdPackageWriter_FuzzSeeds())))
    return 1;
  if (seeds) {
    std::vector<uint8_t> arena(1, 0);  // kind 0: an event-response table
    const std::vector<uint8_t> table = MusicPackageWriter_ArenaTable();
    arena.insert(arena.end(), table.begin(), table.end());
    if (!Tool_WriteStagedFile(std::string(argv[5]) + "/arena_music_rows", arena, "kzsounds")) return 1;
  }
  const std::string folder = argv[1];
  std::vector<uint8_t> bytes;
  if (!PackageWriter_Build(SoundSetWriter_DefaultPackage(), &bytes)) return 1;
  std::vector<uint32_t> offsets;
  const std::vector<uint8_t> bank = SoundSetWriter_StreamBankFile(&offsets);
  if (!Tool_WriteStagedFile(folder + "/" + SOUND_SET_STREAM_BANK_FILE, bank, "kzsounds")) return 1;
  if (!Tool_WriteStagedFile(folder + "/audio.iff", bytes, "kzsounds")) return 1;
  std::vector<uint8_t> crowd;
  if (!PackageWriter_Build(CrowdPackageWriter_DefaultPackage(), &crowd)) return 1;
  const std::vector<uint8_t> crowd_bank = CrowdPackageWriter_BankFile(&offsets);
  if (!Tool_WriteStagedFile(folder + "/" + CROWD_PACKAGE_BANK_FILE, crowd_bank, "kzsounds")) return 1;
  std::vector<uint8_t> music;
  PACKAGE_DESCRIPTION shared = MusicPackageWriter_DefaultPackage();
  if (!UiSoundWriter_AddToPackage(&shared) || !LightMapWriter_AddToPackage(&shared) ||
      !PackageWriter_Build(shared, &music))
    return 1;
  if (!Tool_WriteStagedFile(folder + "/" + MUSIC_PACKAGE_BANK_FILE, MusicPackageWriter_BankFile(&offsets), "kzsounds") ||
      !Tool_WriteStagedFile(folder + "/" + MUSIC_PACKAGE_FILE, music, "kzsounds"))
    return 1;
  for (const auto& files : {PresentationWriter_AnimationAudio(), PresentationWriter_PublicAddress()}) {
    if (files.empty()) return 1;
    for (const PRESENTATION_FILE& f : files)
      if (!Tool_WriteStagedFile(folder + "/" + f.name, f.bytes, "kzsounds")) return 1;
  }
  return Tool_WriteStagedFile(folder + "/" + CROWD_PACKAGE_FILE, crowd, "kzsounds") ? 0 : 1;
}

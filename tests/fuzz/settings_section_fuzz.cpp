// The league settings section and the settings snapshot readers on hostile
// bytes, over a small installed league with one signed-in user and two
// controllers with input, with the program's audio and create-player
// section readers installed. Input: a selector byte, then a whole image
// (when long enough) or (offset, value) word pairs written over one the
// league wrote. Whatever was read must leave settings the program can use:
// teams, venue and user records of its own, a slider preset 0..3, an audio
// preset 0..6, a terminated login name, no pointer word taken from the
// file, the user words in their packed ranges. Written again and read
// back, the four blocks of the league section and the audio and
// create-player sections must stay as they are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/settings/custom_audio.h"
#include "frontend/create_player/edit_section.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tests/fuzz/fuzz_small_league.h"

namespace {

namespace GSF = game_settings_family;

int32_t user_record = 7;  // its first word is the profile id
const std::u16string user_name = u"Ann";

// The program's audio and create-player sections; the user records and
// controllers are the set-up's own.
const GAMEMODE_SECTION_SERVICES kServices = {
    Audio_GetCustomAudioSaveSize,
    Audio_SaveCustomAudio,
    Audio_LoadCustomAudio,
    PlayerCreate_GetEditSectionSize,
    PlayerCreate_WriteEditSection,
    PlayerCreate_ReadEditSection,
    [](int32_t key) { return key == 12 ? 1 : 0; },
    [] { return static_cast<void*>(&user_record); },
    [](void*) -> void* { return nullptr; },
    [](const void*) { return 0; },
    [](const void* r) { return r ? *static_cast<const int32_t*>(r) : 0; },
    [](const void* r) -> const char16_t* { return r ? user_name.c_str() : u"Player"; },
    [](int32_t slot) { return slot == 0 ? 1 : -1; },
    [](int32_t slot) { return slot == 1 || slot == 2 ? 1 : 0; },
};

struct SETUP {
  std::vector<uint8_t> section;
  std::vector<uint8_t> snapshot;
  GAME_SETTINGS settings;
  SETUP() {
    fuzz_small_league::Install();
    GameMode_SetSectionServices(&kServices);
    GameMode_SetHomeTeam(RosterData_GetTeam(0));
    GameMode_SetAwayTeam(RosterData_GetTeam(1));
    GameMode_SetVenue(RosterData_GetStadium(0));
    USER_SETUP* u = GameMode_GetUserSetup(1);
    u->side = 1;
    u->record = &user_record;
    GameMode_GetUserSetup(4)->side = 2;
    section.resize(GameMode_GetSettingsBlockSize());
    GameMode_WriteSettingsBlock(section.data());
    snapshot.resize(GameMode_GetSnapshotSize());
    GameMode_WriteSettingsSnapshot(snapshot.data());
    settings = GameMode_Settings();
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

void Check() {
  const GAME_SETTINGS& g = GameMode_Settings();
  using fuzz_small_league::Inside;
  if (!GameMode_GetHomeTeam() || !GameMode_GetAwayTeam()) abort();
  if (!Inside(GameMode_GetHomeTeam()) || !Inside(GameMode_GetAwayTeam()) || !Inside(GameMode_GetVenue())) abort();
  const int32_t uniform = GameMode_GetHomeUniform();
  if (uniform < -1 || uniform >= RosterData_CountUniformsOfTeam(GameMode_GetHomeTeam())) abort();
  if (GameMode_GetSliderPreset() < 0 || GameMode_GetSliderPreset() > 3) abort();
  if (GameMode_GetAudioMode() < 0 || GameMode_GetAudioMode() > 6) abort();
  if (std::strlen(GameMode_GetLoginName()) > 16) abort();
  if (GSF::ReadWord(g.general, 20) || GSF::ReadWord(g.franchise, 56) || GSF::ReadWord(g.front_end, 24)) abort();
  if (GameMode_GetOnlineFranchise() || GameMode_GetModePointer()) abort();
  if (GameMode_GetPlayerDetailLevel() != 1) abort();
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i) {
    const USER_SETUP* u = GameMode_GetUserSetup(i);
    if (u->record && u->record != &user_record) abort();
    if (u->second_record && u->second_record != &user_record) abort();
    if (u->side < 0 || u->side > 3 || u->role < -8 || u->role > 7 || u->word10 < -8 || u->word10 > 7) abort();
    if (!(u->assist >= 0.0f && u->assist <= 1.0f)) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  SETUP& setup = Setup();
  GameMode_Settings() = setup.settings;
  GameMode_ResetUserSetups();
  const uint8_t selector = data[0] % 2;
  ++data;
  --size;
  const std::vector<uint8_t>& base = selector ? setup.snapshot : setup.section;
  std::vector<uint8_t> image = Fuzz_PatchedBlock(base, data, size);
  image.resize(base.size());
  if (selector)
    GameMode_ReadSettingsSnapshot(image.data());
  else
    GameMode_ReadSettingsBlock(image.data());
  Check();
  // The create-player owner keeps its section byte for byte; the custom
  // audio keeps keys and values as stored and reads a count outside 0..1 as 0.
  std::vector<uint8_t> audio(Audio_GetCustomAudioSaveSize()), edit(PlayerCreate_GetEditSectionSize());
  Audio_SaveCustomAudio(audio.data());
  PlayerCreate_WriteEditSection(edit.data());
  const size_t audio_at = selector ? GAMEMODE_SNAPSHOT_FOREIGN : GAMEMODE_SECTION_FOREIGN;
  const size_t edit_at = selector ? image.size() - edit.size() : audio_at + audio.size();
  std::vector<uint8_t> expected(image.begin() + audio_at, image.begin() + audio_at + audio.size());
  for (size_t row = 0; row < expected.size(); row += AUDIO_CUSTOM_ROW_SIZE)
    for (size_t g = 0; g < AUDIO_CUSTOM_GROUPS; ++g) {
      uint8_t* count = expected.data() + row + 4 + 8 * g;
      if ((count[0] > 1 || count[1] || count[2] || count[3])) std::memset(count, 0, 4);
    }
  if (audio != expected || std::memcmp(edit.data(), image.data() + edit_at, edit.size())) abort();
  std::vector<uint8_t> once(GameMode_GetSettingsBlockSize()), twice(once.size());
  GameMode_WriteSettingsBlock(once.data());
  GameMode_ReadSettingsBlock(once.data());
  Check();
  GameMode_WriteSettingsBlock(twice.data());
  if (std::memcmp(once.data(), twice.data(), GAMEMODE_SECTION_PLAY_SETUP) != 0) abort();
  const size_t foreign = GAMEMODE_SECTION_FOREIGN + audio.size() + edit.size();
  if (std::memcmp(once.data() + GAMEMODE_SECTION_FOREIGN, twice.data() + GAMEMODE_SECTION_FOREIGN,
                  foreign - GAMEMODE_SECTION_FOREIGN) != 0)
    abort();
  return 0;
}

#include "league/game_mode/settings/settings_defaults.h"

#include <cstring>
#include <initializer_list>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace settings_defaults_local {

namespace GSF = game_settings_family;

constexpr uint32_t kFileHash = "settings_defaults.cpp"_kzhash;
constexpr GAMEMODE_RESET_SERVICES kNoServices = {};
const GAMEMODE_RESET_SERVICES* services = &kNoServices;

// What the match reset keeps of the general option block: the
// event-response state and entries, and the stored login.
constexpr int32_t kEntriesAt = 312;
constexpr int32_t kEntriesSize = 3204;
constexpr int32_t kLoginAt = 3520;
constexpr int32_t kLoginSize = 68;
static_assert(kEntriesAt + kEntriesSize == 3516 && kLoginAt + kLoginSize == GAMEMODE_GENERAL_BLOCK_SIZE, "kept areas");

constexpr int32_t kCounterAt = 436;
constexpr int32_t kContentWordAt = 292;
constexpr int32_t kUnlock57At = 424;
// Pointer words of saved blocks: the live ones stand beside the blocks and
// these words stay 0, whatever a backup holds.
constexpr int32_t kGeneralPointerAt = 20;
constexpr int32_t kFrontEndPointerAt = 6 * 4;
constexpr int32_t kFixedActive = 0, kFixedHome = 1, kFixedAway = 2, kFixedGeneral0 = 3, kFixedGeneral180 = 4,
                  kFixedFrontEnd14 = 5;
constexpr int32_t kDefaultHomeId = 17, kDefaultAwayId = 10;
constexpr int32_t kFixedHomeId = 15, kFixedAwayId = 5;
constexpr int32_t kConfigPlayerDetail = 12, kConfigStadiumDetail = 13;

GAME_SETTINGS& G() { return GameMode_Settings(); }
uint8_t* Match() { return G().match; }
uint8_t* General() { return G().general; }
uint8_t* FrontEnd() { return G().front_end; }
int32_t Network() { return GSF::Network(); }

void SetWords(uint8_t* block, std::initializer_list<int32_t> offsets, int32_t v) {
  for (int32_t at : offsets) GSF::WriteWord(block, at, v);
}

int32_t ConfigValue(int32_t key, int32_t fallback) {
  const GAMEMODE_SECTION_SERVICES& s = GameMode_GetSectionServices();
  return s.config_value ? s.config_value(key) : fallback;
}

// The match block as both resets leave it before their own steps.
void ResetMatchBlock() {
  uint8_t* m = Match();
  GSF::WriteWord(m, kCounterAt, 13);
  std::memset(m + 188, 0, 436 - 188);
  SetWords(m, {184, 180, 176}, 1);
  SetWords(m, {172, 164, 160}, 0);
  SetWords(m, {168, 156}, 1);
  GSF::WriteWord(m, 148, static_cast<int32_t>(0xFDFFFFFFu));
  GSF::WriteWord(m, 152, 6);
  SetWords(m, {144, 140, 132}, 0);
  GSF::WriteFloat(m, 136, 0.5f);
  SetWords(m, {128, 124}, 1);
  GSF::WriteWord(m, 120, 2);
  GSF::WriteFloat(m, 116, 0.0f);
  GSF::WriteFloat(m, 112, 0.0f);
  GSF::WriteWord(m, 108, 1);
  std::memset(m + 24, 0, 108 - 24);
  GSF::WriteFloat(m, 20, 0.5f);
  GSF::WriteFloat(m, 16, 0.5f);
  std::memset(m, 0, 16);
}

STADIUMDATA* VenueOf(const TEAMDATA* team) { return team ? team->arena.get() : nullptr; }

TEAMDATA* TeamById(int32_t id) { return RosterData_FindTeamById(id, nullptr); }

// Team ids 17 and 10, else roster teams 0 and 1 (then 0), as the home and
// away and the default home and away teams, with the home team's venue.
void TakeDefaultTeams() {
  TEAMDATA* home = TeamById(kDefaultHomeId);
  if (!home) home = RosterData_GetTeam(0);
  TEAMDATA* away = TeamById(kDefaultAwayId);
  if (!away) away = RosterData_GetTeam(1);
  if (!away) away = RosterData_GetTeam(0);
  GameMode_SetSavedHomeTeam(home);
  GameMode_SetSavedAwayTeam(away);
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_SetVenue(VenueOf(home));
}

// The heap backup's parts, in their order.
int32_t SliderSize() { return GameMode_GetSliderSectionSize(); }
uint8_t* Backup() { return static_cast<uint8_t*>(G().heap_backup); }

}  // namespace settings_defaults_local

namespace SDL_ = settings_defaults_local;
namespace GSF = game_settings_family;

void GameMode_SetResetServices(const GAMEMODE_RESET_SERVICES* services) {
  SDL_::services = services ? services : &SDL_::kNoServices;
}
const GAMEMODE_RESET_SERVICES* GameMode_GetResetServices() { return SDL_::services; }

void GameMode_SetDefaultSettings() {
  using SDL_::FrontEnd;
  using SDL_::General;
  using SDL_::Match;
  using SDL_::SetWords;
  const int32_t network = SDL_::Network();
  GameMode_ResetSliders();
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i) {
    USER_SETUP* u = GameMode_GetUserSetup(i);
    u->role = 0;
    u->word7 = 0;
    u->word8 = 0;
    u->word9 = 0;
    u->word10 = 1;
    u->assist = 0.0f;
    u->word12 = u->word13 = u->word14 = u->word15 = 1;
    u->word16 = 0;
    u->vibration = 1;
  }
  GameMode_ClearUserLinks(1, 1);
  GameMode_SetDifficulty(1);
  GameMode_SetSliderPreset(0);
  // The general block's own defaults, in their order (the audio preset
  // applied among them); the other blocks' words follow theirs.
  GameMode_SetDefaultGeneralOptions();
  GameMode_SetDefaultFranchiseOptions();
  if (!network) {
    SetWords(Match(), {60, 52, 132, 140, 144}, 0);
    SetWords(Match(), {124, 128}, 1);
    GSF::WriteFloat(Match(), 136, 0.5f);
    GSF::WriteWord(FrontEnd(), 8 * 4, 1);
    GameMode_SetTargetScore(21);
    GameMode_SetWinningMargin(2);
    GameMode_SetFrontEndPointer(nullptr);
    GSF::WriteWord(FrontEnd(), 6 * 4, 0);
    GSF::WriteWord(FrontEnd(), 7 * 4, 0);
    GSF::WriteWord(Match(), 176, 1);
  }
  SDL_::G().play_setup_flags[0] = 0;
  if (!network) {
    GSF::WriteWord(Match(), 156, 1);
    GSF::WriteWord(Match(), 180, 1);
    GSF::WriteWord(FrontEnd(), 12 * 4, 0);
  }
  GSF::SyncedSet(FrontEnd(), 14 * 4, GAMEMODE_SYNCED_FRONT_END_14, 0);
  if (!network) GSF::WriteWord(Match(), 184, 1);
  GSF::WriteWord(General(), 284, 0);
  GSF::WriteWord(General(), 280, 1);
  GSF::WriteWord(General(), 284, SDL_::ConfigValue(SDL_::kConfigPlayerDetail, 0));
  GSF::WriteWord(General(), 280, SDL_::ConfigValue(SDL_::kConfigStadiumDetail, 1));
}

void GameMode_ResetGameSettings() {
  using SDL_::General;
  using SDL_::Match;
  using SDL_::SetWords;
  const int32_t network = SDL_::Network();
  uint8_t entries[SDL_::kEntriesSize];
  uint8_t login[SDL_::kLoginSize];
  std::memcpy(entries, General() + SDL_::kEntriesAt, sizeof entries);
  std::memcpy(login, General() + SDL_::kLoginAt, sizeof login);
  const int32_t counter = network ? 13 : GSF::ReadWord(Match(), SDL_::kCounterAt);
  const int32_t content = SDL_::services->get_content_word ? SDL_::services->get_content_word()
                                                           : GSF::ReadWord(Match(), SDL_::kContentWordAt);
  const int32_t unlock57 = network ? 0 : GSF::ReadWord(Match(), SDL_::kUnlock57At);

  SDL_::ResetMatchBlock();
  GameMode_CopyGeneralOptionTemplate(SDL_::General());
  std::memcpy(General() + SDL_::kEntriesAt, entries, sizeof entries);
  std::memcpy(General() + SDL_::kLoginAt, login, sizeof login);
  if (!network) GSF::WriteWord(Match(), SDL_::kCounterAt, counter);
  if (SDL_::services->set_content_word)
    SDL_::services->set_content_word(content);
  else
    GSF::WriteWord(Match(), SDL_::kContentWordAt, content);
  if (!network) GSF::WriteWord(Match(), SDL_::kUnlock57At, unlock57);
  if (SDL_::services->load_language_formats) SDL_::services->load_language_formats();
  GameMode_ClearUserAssignments();

  GameMode_SetPlayType(0);
  if (!network) {
    GSF::WriteWord(General(), 16, 0);
    GSF::WriteWord(Match(), 40, 0);
  }
  GameMode_SetSliderPreset(0);
  GameMode_SetQuarterMinutes(5);
  GameMode_SetRuleSwitch6(1);
  if (!network) {
    SetWords(General(), {32, 36, 4, 8, 12}, 1);
    SetWords(General(), {40, 44, 116}, 0);
    GSF::WriteFloat(Match(), 16, 0.5f);
    GSF::WriteFloat(Match(), 20, 0.5f);
    SetWords(Match(), {160, 164}, 0);
    GSF::WriteWord(Match(), 36, 5);
    SetWords(Match(), {24, 8, 12}, 1);
    SetWords(General(), {48, 52, 108, 112}, 1);
    GSF::WriteWord(General(), 56, 0);
    for (int32_t at = 64; at <= 96; at += 4) GSF::WriteWord(General(), at, 1);
  }
  if (SDL_::services->reset_camera_settings) SDL_::services->reset_camera_settings();
  GameMode_SetDefaultSettings();
  if (SDL_::services->refresh_audio_snapshot) SDL_::services->refresh_audio_snapshot();
}

int32_t GameMode_ResetPlaySetup() {
  GAME_SETTINGS& g = SDL_::G();
  // Everything from the network-game flag up to the fixed matchup.
  g.play = GAMEMODE_PLAY_SETUP{};
  GameMode_ResetUserSetups();
  std::memset(g.front_end, 0, sizeof g.front_end);
  std::memset(g.play_setup_flags, 0, sizeof g.play_setup_flags);
  g.front_end_pointer = nullptr;
  g.front_end_marker = nullptr;
  g.reserved_value = 0;

  SDL_::ResetMatchBlock();
  GameMode_CopyGeneralOptionTemplate(SDL_::General());
  GameMode_ResetSliders();
  GameMode_BuildDefaultEventResponses();
  GameMode_ResetGameSettings();
  SDL_::TakeDefaultTeams();
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i) {
    USER_SETUP* u = GameMode_GetUserSetup(i);
    u->controller = GAMEMODE_NO_CONTROLLER;
    u->second_controller = GAMEMODE_NO_CONTROLLER;
  }
  return -1;
}

void GameMode_SetDefaultTeams() {
  SDL_::TakeDefaultTeams();
  if (!SDL_::Network()) SDL_::SetWords(SDL_::Match(), {160, 164}, 0);
}

int32_t GameMode_BeginFixedMatchup(int32_t controller_slot) {
  TEAMDATA* home = SDL_::TeamById(SDL_::kFixedHomeId);
  TEAMDATA* away = SDL_::TeamById(SDL_::kFixedAwayId);
  if (!home || !away) return 0;
  GAME_SETTINGS& g = SDL_::G();
  int32_t* fixed = g.fixed_matchup;
  fixed[SDL_::kFixedHome] = g.play.home ? RosterData_GetTeamIndex(g.play.home) : -1;
  fixed[SDL_::kFixedAway] = g.play.away ? RosterData_GetTeamIndex(g.play.away) : -1;
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  STADIUMDATA* venue = SDL_::VenueOf(home);
  GameMode_SetVenue(venue ? venue : RosterData_GetStadium(0));
  GameMode_LoadCoachProfiles();
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_ClearUserLinks(1, 1);
  const GAMEMODE_SECTION_SERVICES& s = GameMode_GetSectionServices();
  const int32_t port = s.local_controller_port ? s.local_controller_port(controller_slot) : -1;
  if (USER_SETUP* u = GameMode_GetUserSetup(port)) {
    u->side = 1;
    u->menu_side = 1;
  }
  const int32_t network = SDL_::Network();
  fixed[SDL_::kFixedGeneral0] = network ? 1 : GSF::ReadWord(SDL_::General(), 0);
  fixed[SDL_::kFixedGeneral180] = network ? 1 : GSF::ReadWord(SDL_::General(), 180);
  fixed[SDL_::kFixedFrontEnd14] = GameMode_GetSyncedFrontEndValue();
  if (!network) GSF::WriteWord(SDL_::General(), 0, 2);
  fixed[SDL_::kFixedActive] = 1;
  return 1;
}

void GameMode_EndFixedMatchup() {
  GAME_SETTINGS& g = SDL_::G();
  int32_t* fixed = g.fixed_matchup;
  if (!fixed[SDL_::kFixedActive]) return;
  GameMode_SetHomeTeam(RosterData_GetTeam(fixed[SDL_::kFixedHome]));
  GameMode_SetAwayTeam(RosterData_GetTeam(fixed[SDL_::kFixedAway]));
  GameMode_SetVenue(SDL_::VenueOf(g.play.home));
  GameMode_SetSyncedFrontEndValue(fixed[SDL_::kFixedFrontEnd14]);
  if (!SDL_::Network()) {
    GSF::WriteWord(SDL_::General(), 0, fixed[SDL_::kFixedGeneral0]);
    GSF::WriteWord(SDL_::General(), 180, fixed[SDL_::kFixedGeneral180]);
  }
  fixed[SDL_::kFixedActive] = 0;
}

int32_t GameMode_GetSettingsBackupSize() {
  return SDL_::SliderSize() + GAMEMODE_MATCH_BLOCK_SIZE + GAMEMODE_GENERAL_BLOCK_SIZE + GAMEMODE_FRONT_END_BLOCK_SIZE;
}

void GameMode_CreateSettingsBackup() {
  GAME_SETTINGS& g = SDL_::G();
  if (g.heap_backup) return;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap) return;
  g.heap_backup = heap->Alloc(static_cast<uint32_t>(GameMode_GetSettingsBackupSize()), 4, 0, SDL_::kFileHash,
                              __LINE__);
  g.heap_backup_valid = 0;
}

void GameMode_BackupSettings() {
  GAME_SETTINGS& g = SDL_::G();
  uint8_t* b = SDL_::Backup();
  if (!b) return;
  g.heap_backup_valid = 1;
  std::memcpy(b, g.match, GAMEMODE_MATCH_BLOCK_SIZE);
  b += GAMEMODE_MATCH_BLOCK_SIZE;
  std::memcpy(b, g.general, GAMEMODE_GENERAL_BLOCK_SIZE);
  b += GAMEMODE_GENERAL_BLOCK_SIZE;
  GameMode_SaveSliderSection(b);
  b += SDL_::SliderSize();
  std::memcpy(b, g.front_end, GAMEMODE_FRONT_END_BLOCK_SIZE);
}

void GameMode_RestoreSettings() {
  GAME_SETTINGS& g = SDL_::G();
  const uint8_t* b = SDL_::Backup();
  if (!b || !g.heap_backup_valid) return;
  if (SDL_::services->match_state && SDL_::services->match_state() == 2) return;
  g.heap_backup_valid = 0;
  std::memcpy(g.match, b, GAMEMODE_MATCH_BLOCK_SIZE);
  b += GAMEMODE_MATCH_BLOCK_SIZE;
  // The pointer words are the running program's, never the copy's.
  const int32_t general_pointer = GSF::ReadWord(g.general, SDL_::kGeneralPointerAt);
  std::memcpy(g.general, b, GAMEMODE_GENERAL_BLOCK_SIZE);
  GSF::WriteWord(g.general, SDL_::kGeneralPointerAt, general_pointer);
  b += GAMEMODE_GENERAL_BLOCK_SIZE;
  GameMode_LoadSliderSection(b);
  b += SDL_::SliderSize();
  const int32_t front_end_pointer = GSF::ReadWord(g.front_end, SDL_::kFrontEndPointerAt);
  std::memcpy(g.front_end, b, GAMEMODE_FRONT_END_BLOCK_SIZE);
  GSF::WriteWord(g.front_end, SDL_::kFrontEndPointerAt, front_end_pointer);
}

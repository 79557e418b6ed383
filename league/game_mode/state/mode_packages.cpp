#include "league/game_mode/state/mode_packages.h"

#include <cstring>

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/static_context.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_save.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"

namespace mode_packages_local {

constexpr uint32_t kTag = "mode_packages.cpp"_kzhash;

GAMEMODE_PACKAGE_SERVICES services{};

int32_t franchise_state = 0;
int32_t career_state = 0;
int32_t game_mode_state = 0;
int32_t historic_loaded[GAMEMODE_HISTORIC_TEXTURE_PACKAGES] = {};

KZSTATICCONTEXT franchise_context;
KZSTATICCONTEXT franchise_ui_context;
KZSTATICCONTEXT career_context;
KZSTATICCONTEXT career_ui_context;
KZSTATICCONTEXT game_mode_context;
KZSTATICCONTEXT historic_contexts[GAMEMODE_HISTORIC_TEXTURE_PACKAGES];
// The historic contexts' names: "GreatestPlayer0" .. "GreatestPlayer14".
constexpr uint32_t kHistoricHashes[GAMEMODE_HISTORIC_TEXTURE_PACKAGES] = {
    "GreatestPlayer0"_kzhash,  "GreatestPlayer1"_kzhash,  "GreatestPlayer2"_kzhash,  "GreatestPlayer3"_kzhash,
    "GreatestPlayer4"_kzhash,  "GreatestPlayer5"_kzhash,  "GreatestPlayer6"_kzhash,  "GreatestPlayer7"_kzhash,
    "GreatestPlayer8"_kzhash,  "GreatestPlayer9"_kzhash,  "GreatestPlayer10"_kzhash, "GreatestPlayer11"_kzhash,
    "GreatestPlayer12"_kzhash, "GreatestPlayer13"_kzhash, "GreatestPlayer14"_kzhash,
};

struct TRAINING_STATE {
  int32_t saved[3];
  int32_t running;
};
TRAINING_STATE training{};
int32_t training_settings[3] = {};

uint32_t song_keys[GAMEMODE_SONG_LIST_ENTRIES] = {};
const char* song_key_error = "song keys: not loaded";

int32_t RefuseSongKeys(const char* why) {
  song_key_error = why;
  return 0;
}
GAMEMODE_SONG_LIST song_list{};

int32_t online_franchise_marker = 1;
alignas(8) uint8_t online_option_record[GAMEMODE_ONLINE_OPTION_RECORD_SIZE] = {};

void* MainProcess() { return services.get_main_process ? services.get_main_process() : nullptr; }
void Call(void (*f)()) {
  if (f) f();
}
void ClearPendingPairs(void* process) {
  if (services.clear_pending_pairs) services.clear_pending_pairs(process);
}
void OpenPopup() {
  if (services.open_standard_popup) services.open_standard_popup(MainProcess());
}
KZRESOURCEALLOCATOR* UiAllocators() { return services.get_ui_allocators ? services.get_ui_allocators() : nullptr; }
int32_t IsOnlineFranchise() { return GameMode_GetOnlineFranchise() ? 1 : 0; }
int32_t IsCareerFlagSet() { return services.is_career_flag_set ? services.is_career_flag_set() : 0; }

void InstallScheduleFor(int32_t mode) {
  if (RosterData_HasSchedule()) return;
  const SCHEDULE_CAPACITY* c = GameMode_GetScheduleCapacity(mode);
  if (!c) return;
  const SCHEDULE_CAPACITIES caps{c->counts[0], c->counts[1], c->counts[2], c->counts[3], c->counts[4]};
  SCHEDULE* schedule = RosterData_AllocSchedule(nullptr, caps);
  if (schedule) RosterData_SetSchedule(schedule);
}

// The steps every mode's first entry shares before its packages queue.
void ClearForModePackages() {
  ClearPendingPairs(MainProcess());
  Call(services.release_dynamic_textures);
  if (services.is_loader_prepared && services.is_loader_prepared()) Call(services.drop_loader_prepared);
  Call(services.free_screen_data);
}

}  // namespace mode_packages_local

namespace MPL = mode_packages_local;

void GameMode_SetPackageServices(const GAMEMODE_PACKAGE_SERVICES* services) {
  MPL::services = services ? *services : GAMEMODE_PACKAGE_SERVICES{};
}
const GAMEMODE_PACKAGE_SERVICES& GameMode_GetPackageServices() { return MPL::services; }

int32_t GameMode_GetFranchisePackageState() { return MPL::franchise_state; }
int32_t GameMode_GetCareerPackageState() { return MPL::career_state; }
int32_t GameMode_GetGameModePackageState() { return MPL::game_mode_state; }
void GameMode_SetFranchisePackageState(int32_t state) { MPL::franchise_state = state; }
void GameMode_SetCareerPackageState(int32_t state) { MPL::career_state = state; }
int32_t GameMode_IsHistoricTextureLoaded(int32_t package) {
  return package >= 0 && package < GAMEMODE_HISTORIC_TEXTURE_PACKAGES ? MPL::historic_loaded[package] : 0;
}
KZRESOURCECONTEXT* GameMode_GetPackageContext(uint32_t name_hash) {
  switch (name_hash) {
    case GAMEMODE_CONTEXT_HASH: return &MPL::game_mode_context;
    case CAREERMODE_CONTEXT_HASH: return &MPL::career_context;
    case FRANCHISE_CONTEXT_HASH: return &MPL::franchise_context;
    case FRANCHISE_UI_CONTEXT_HASH: return &MPL::franchise_ui_context;
    case CAREER_UI_CONTEXT_HASH: return &MPL::career_ui_context;
    default: return nullptr;
  }
}
KZRESOURCECONTEXT* GameMode_GetHistoricTextureContext(int32_t package) {
  return GameMode_IsHistoricTextureLoaded(package) ? &MPL::historic_contexts[package] : nullptr;
}

// ------------------------------------------------------------ mode packages

void GameMode_LoadModeResources(int32_t show_popup) {
  LOADING_THREAD& loading = Loading_GetService();
  switch (GameMode_GetLeagueMode()) {
    case 1:
      if (MPL::franchise_state == 0) {
        MPL::ClearPendingPairs(MPL::MainProcess());
        MPL::Call(MPL::services.reset_franchise_screens);
        MPL::Call(MPL::services.release_dynamic_textures);
        if (MPL::services.is_loader_prepared && MPL::services.is_loader_prepared())
          MPL::Call(MPL::services.drop_loader_prepared);
        MPL::Call(MPL::services.free_screen_data);
        loading.LoadStaticContext(&MPL::franchise_context, FRANCHISE_CONTEXT_HASH, u"franchise.iff", nullptr,
                                  nullptr, nullptr, MPL::services.franchise_package_loaded, 0, 0, MPL::kTag, __LINE__);
        loading.LoadStaticContext(&MPL::franchise_ui_context, FRANCHISE_UI_CONTEXT_HASH, u"Velko_Franchise.iff",
                                  nullptr, nullptr, MPL::UiAllocators(), nullptr, 0, 0, MPL::kTag, __LINE__);
        GameMode_LoadGameModePackage();
        MPL::Call(MPL::services.bind_franchise_text_handler);
        MPL::Call(MPL::services.set_franchise_screens_loaded);
      }
      if (MPL::franchise_state == 0 || MPL::franchise_state == 1) {
        MPL::franchise_state = 1;
        if (show_popup) MPL::OpenPopup();
      }
      break;
    case 2:
      if (!RosterData_HasSchedule()) {
        MPL::ClearPendingPairs(MPL::MainProcess());
        MPL::InstallScheduleFor(2);
      }
      break;
    case 3:
      if (MPL::career_state == 0) {
        MPL::ClearForModePackages();
        loading.LoadStaticContext(&MPL::career_context, CAREERMODE_CONTEXT_HASH, u"career.iff", nullptr, nullptr,
                                  nullptr, MPL::services.career_package_loaded, 0, 0, MPL::kTag, __LINE__);
        loading.LoadStaticContext(&MPL::career_ui_context, CAREER_UI_CONTEXT_HASH, u"VelkoCareerMode.iff", nullptr,
                                  nullptr, MPL::UiAllocators(), nullptr, 0, 0, MPL::kTag, __LINE__);
        MPL::Call(MPL::services.prepare_career_menu_data);
        GameMode_LoadGameModePackage();
      }
      if (MPL::career_state == 0 || MPL::career_state == 1) {
        MPL::career_state = 1;
        MPL::OpenPopup();
      }
      break;
    case 4:
      if (MPL::services.load_historic_mode_packages) MPL::services.load_historic_mode_packages(show_popup);
      break;
    default:
      break;
  }
}

void GameMode_UnloadModeResources() {
  switch (GameMode_GetLeagueMode()) {
    case 1: MPL::Call(MPL::services.unload_franchise_packages); break;
    case 2:
      if (RosterData_HasSchedule()) {
        RosterData_FreeSchedule(nullptr);
        MPL::ClearPendingPairs(MPL::MainProcess());
      }
      break;
    case 3: MPL::Call(MPL::services.unload_career_packages); break;
    case 4: MPL::Call(MPL::services.unload_historic_mode_packages); break;
    default: break;
  }
}

void GameMode_LoadGameModePackage() {
  if (MPL::game_mode_state != 0) return;
  MPL::game_mode_state = 1;
  const int posted = Loading_GetService().LoadStaticContext(&MPL::game_mode_context, GAMEMODE_CONTEXT_HASH,
                                                            u"gamemode.iff", nullptr, nullptr, nullptr,
                                                            &GameMode_OnGameModePackageLoaded, 0, 0, MPL::kTag,
                                                            __LINE__);
  // A refused request never calls back: treat it as the failed load it is,
  // so that the next request queues the package again.
  if (!posted && !MPL::game_mode_context.IsLinked()) MPL::game_mode_state = 0;
  MPL::InstallScheduleFor(GameMode_GetLeagueMode());
}

int GameMode_OnGameModePackageLoaded(int ok, uintptr_t) {
  MPL::game_mode_state = ok ? 2 : 0;
  return 0;
}

void GameMode_UnloadGameModePackage() {
  if (MPL::game_mode_state == 0) return;
  RosterData_PushWriteLock(0);
  RosterData_FreeSchedule(nullptr);
  RosterData_PopWriteLock();
  Loading_GetService().UnloadContextByHash(GAMEMODE_CONTEXT_HASH, nullptr, 0);
  MPL::game_mode_state = 0;
}

void GameMode_LoadStartupRoster(void* process) {
  if (!process || !MPL::services.load_profile_roster || !MPL::services.load_profile_roster(process)) {
    RosterData_Reset(nullptr, u"roster.iff");
    return;
  }
  TEAMDATA* home = RosterData_FindTeamById(17, nullptr);
  TEAMDATA* away = RosterData_FindTeamById(10, nullptr);
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_SetSavedHomeTeam(home);
  GameMode_SetSavedAwayTeam(away);
  if (home) GameMode_SetVenue(home->arena.get());
}

void GameMode_LoadHistoricTextures() {
  for (int32_t i = 0; i < GAMEMODE_HISTORIC_TEXTURE_PACKAGES; ++i) {
    if (MPL::historic_loaded[i]) continue;
    // No file names before the story table is read: nothing to queue.
    const char16_t* file = GameMode_GetHistoricTextureFile(i);
    if (!file || !*file) continue;
    Loading_GetService().LoadStaticContext(&MPL::historic_contexts[i], MPL::kHistoricHashes[i], file, nullptr,
                                           nullptr, MPL::UiAllocators(), nullptr, 0, 0, MPL::kTag, __LINE__);
    MPL::historic_loaded[i] = 1;
  }
}

void GameMode_UnloadHistoricTextures() {
  for (int32_t i = 0; i < GAMEMODE_HISTORIC_TEXTURE_PACKAGES; ++i) {
    if (!MPL::historic_loaded[i]) continue;
    Loading_GetService().UnloadContext(&MPL::historic_contexts[i], nullptr, 0);
    MPL::historic_loaded[i] = 0;
  }
}


void GameMode_StartHistoricGame(void* process) {
  const auto& sv = MPL::services;
  const int32_t user = sv.get_select_user_slot ? sv.get_select_user_slot(process) : 0;
  MPL::Call(sv.clear_selection_confirm);
  if (sv.finish_transition) sv.finish_transition(process);

  const int32_t row = GameMode_GetHistoricGameIndex();
  const HISTORIC_MATCHUP* matchup = GameMode_GetHistoricMatchup(row);
  if (!matchup) return;
  TEAMDATA* home = RosterData_FindTeamById(matchup->columns[0], nullptr);
  TEAMDATA* away = RosterData_FindTeamById(matchup->columns[1], nullptr);
  if (!home || !away) return;

  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_SelectHomeUniform(0);
  GameMode_SelectAwayUniform(0);
  GameMode_SetHomeCoachProfile(RosterRecord_GetTeamStaffValue(home));
  GameMode_SetAwayCoachProfile(RosterRecord_GetTeamStaffValue(away));

  GameMode_SetHistoricStarted(1);
  GameMode_BackupModeSettings();
  GameMode_SetLeagueMode(0);
  GameMode_SetPlayType(8);
  GameMode_SetSpecialGameMarker(1);
  if (sv.set_historic_game_type) sv.set_historic_game_type(GameMode_GetMatchupYear(row));

  // Detached, not freed: the league's schedule comes back after the match.
  if (RosterData_HasSchedule()) RosterData_ClearSchedule(nullptr);

  if (matchup->columns[17])
    GameMode_SetMatchSituation(5);
  else if (matchup->columns[16])
    GameMode_SetMatchSituation(4);
  else if (matchup->columns[15])
    GameMode_SetMatchSituation(3);

  GameMode_SelectHomeUniform(0);
  GameMode_SelectAwayUniform(0);
  STADIUMDATA* venue = home->arena.get();
  GameMode_SetVenue(venue ? venue : RosterData_GetStadium(0));

  GameMode_ClearUserLinks(0, 1);
  if (GameMode_GetUserSetup(user)) {
    GameMode_SetUserSide(user, 1);
    GameMode_SetUserMenuSide(user, 1);
    void* record = GameMode_GetUserRecord(user);
    GameMode_SetUserRecord(user, record);
    GameMode_SetUserSecondRecord(user, record);
  }

  MPL::Call(sv.set_match_target_menu);
  GameMode_UnloadHistoricTextures();
  Loading_GetService().WaitForAll();
  if (sv.report_usage) sv.report_usage(16);
  if (sv.return_to_match_loading) sv.return_to_match_loading(process);
}

// ------------------------------------------------------------ league entry

void GameMode_ProcessReturnToLeague(void* process, int32_t after_match_step) {
  const auto& sv = MPL::services;
  if (MPL::IsOnlineFranchise() && sv.set_franchise_client_active &&
      !(sv.is_franchise_client_active && sv.is_franchise_client_active()))
    sv.set_franchise_client_active(1);
  if (GameMode_GetLeagueOption0()) {
    MPL::Call(sv.refresh_schedule_state);
    GameMode_ResumeLeagueAfterMatch(process);
    if (!MPL::IsOnlineFranchise()) {
      GameMode_SetLocalOptionB(0);
      if (GameMode_GetLeagueOption1()) MPL::Call(sv.apply_schedule_state_and_advance);
    }
    GameMode_SetLeagueOptions01(0, 0);
    GameMode_SetLeagueOption(1);
  }
  if (after_match_step && GameMode_GetLeagueOption2()) {
    GameMode_PrepareLeagueMatch(process, 0);
    GameMode_SetLeagueOption(0);
  }
}

namespace mode_packages_local {
void PrepareMatch(void* process, int32_t park) {
  if (park) GameMode_ParkAllSeasonSlots(process);
  if (!GameMode_GetLocalOptionA() || !GameMode_HasModeSong()) return;
  int32_t slot = 0;
  switch (GameMode_GetLeagueMode()) {
    case 1: slot = IsOnlineFranchise() ? 5 : GameMode_GetFranchiseOption0() ? 2 : 1; break;
    case 2: slot = 6; break;
    case 3: slot = IsCareerFlagSet() ? 4 : 3; break;
    default: return;
  }
  if (services.set_soundtrack_slot) services.set_soundtrack_slot(slot);
}
}  // namespace mode_packages_local

void GameMode_PrepareLeagueMatch(void* process, int32_t park) {
  MPL::PrepareMatch(process, park);
  if (MPL::services.league_save_step) MPL::services.league_save_step(process);
}

void GameMode_PrepareLeagueMatchAndClear(void* process, int32_t park) {
  MPL::PrepareMatch(process, park);
  GameMode_SetLeagueOption(0);
}

int32_t GameMode_ResumeLeagueAfterMatch(void* process) {
  const auto& sv = MPL::services;
  int32_t song;
  switch (GameMode_GetLeagueMode()) {
    case 2: song = 4; break;
    case 3: song = MPL::IsCareerFlagSet() ? 6 : 5; break;
    default: song = sv.get_mode_song ? sv.get_mode_song() : -1; break;
  }
  if (!MPL::IsOnlineFranchise() && GameMode_GetLocalOptionA() && sv.is_song_valid && sv.is_song_valid(song) &&
      sv.start_song) {
    const int32_t error = sv.start_song(process, song);
    if (error) return error;
  }
  // The restore answers whether its dialog finished, not whether the slots
  // came back: a slot that was parked and is not read back is the error.
  int32_t parked[GAMEMODE_SEASON_SLOTS];
  for (int32_t i = 0; i < GAMEMODE_SEASON_SLOTS; ++i)
    parked[i] = GameMode_IsSeasonSlotEnabled(i) && GameMode_GetSeasonSlotState(i) == SEASON_SLOT_WRITE_DONE;
  GameMode_RestoreAllSeasonSlots(process);
  for (int32_t i = 0; i < GAMEMODE_SEASON_SLOTS; ++i)
    if (parked[i] && GameMode_GetSeasonSlotState(i) != SEASON_SLOT_READ_DONE) return GAMEMODE_ERROR_SEASON_RESTORE;
  if (!MPL::IsOnlineFranchise()) return 0;
  return sv.send_franchise_repair_request ? sv.send_franchise_repair_request() : 0;
}

int32_t GameMode_ConfirmLeagueExit(void* process) {
  return MPL::services.confirm_box && MPL::services.confirm_box(process) ? 1 : 0;
}

void GameMode_LeaveLeague(void* process) {
  if (!process) process = MPL::MainProcess();
  MPL::ClearPendingPairs(process);
  MPL::Call(MPL::services.stop_mode_music);
  GameMode_SetLeagueOption(0);
  GameMode_SetLeagueOptions01(0, 0);
  GameMode_RequestCalendarStop(1);
}

void GameMode_EnterOnlineFranchise() {
  GameMode_BackupModeSettings();
  if (MPL::services.set_online_franchise_flags) MPL::services.set_online_franchise_flags(1);
  // The word only says that a franchise is online; the client keeps the
  // connection itself, so it points at a marker of ours, never at nothing.
  GameMode_SetOnlineFranchise(&MPL::online_franchise_marker);
  MPL::Call(MPL::services.start_franchise_client);
}

void GameMode_LeaveOnlineFranchise() {
  const auto& sv = MPL::services;
  if (sv.set_online_franchise_flags && !(sv.services_hold_online_flag && sv.services_hold_online_flag()))
    sv.set_online_franchise_flags(0);
  MPL::Call(sv.stop_franchise_client);
  if (GameMode_GetLeagueMode() == 1)
    MPL::Call(sv.close_franchise_connection);
  else
    GameMode_SetOnlineFranchise(nullptr);
}

// ------------------------------------------------------------ training games

int32_t GameMode_IsTrainingGameRunning() { return MPL::training.running; }
int32_t GameMode_GetTrainingSetting(int32_t n) { return n >= 0 && n < 3 ? MPL::training_settings[n] : 0; }
void GameMode_SetTrainingSetting(int32_t n, int32_t value) {
  if (n >= 0 && n < 3) MPL::training_settings[n] = value;
}

void GameMode_StartTrainingGame(int32_t kind) {
  const auto& sv = MPL::services;
  std::memcpy(MPL::training.saved, MPL::training_settings, sizeof MPL::training.saved);
  MPL::training.running = 1;
  MPL::training_settings[0] = 0;
  MPL::training_settings[1] = 0;
  GameMode_SetTargetScore(15);
  GameMode_SetWinningMargin(2);
  if (sv.prepare_training_gameplay) sv.prepare_training_gameplay(kind);
  if (sv.is_drill_flag100_clear && sv.is_drill_flag100_clear()) {
    int32_t& third = MPL::training_settings[2];
    if (third == 0)
      third = 1;
    else if (third == 2)
      third = 3;
  }
  if (sv.is_drill_running && sv.is_drill_running()) MPL::Call(sv.clear_drill_options);
  if (sv.set_training_game_type) sv.set_training_game_type(kind);
}

void GameMode_EndTrainingGame() {
  const auto& sv = MPL::services;
  MPL::Call(sv.finish_training_gameplay);
  if (sv.is_drill_running && sv.is_drill_running()) MPL::Call(sv.release_drill_record);
  GameMode_SetTargetScore(21);
  std::memcpy(MPL::training_settings, MPL::training.saved, sizeof MPL::training.saved);
  MPL::training.running = 0;
  MPL::Call(sv.restore_pending_play_type);
}

// ------------------------------------------------------------ song list

GAMEMODE_SONG_LIST* GameMode_GetSongList() { return &MPL::song_list; }

int32_t GameMode_LoadSongKeys(const void* bytes, uint32_t size) {
  if (!bytes || size != GAMEMODE_SONG_KEY_FILE_SIZE) return MPL::RefuseSongKeys("song keys: not 1608 bytes");
  const uint8_t* b = static_cast<const uint8_t*>(bytes);
  auto word = [b](uint32_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
  };
  if (word(0) != GAMEMODE_SONG_KEY_MAGIC) return MPL::RefuseSongKeys("song keys: not a song key file");
  if (word(4) != GAMEMODE_SONG_LIST_ENTRIES) return MPL::RefuseSongKeys("song keys: not 400 keys");
  for (int32_t i = 0; i < GAMEMODE_SONG_LIST_ENTRIES; ++i) MPL::song_keys[i] = word(8 + 4 * i);
  MPL::song_key_error = "";
  return 1;
}

int32_t GameMode_LoadSongKeyFile() {
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, GAMEMODE_SONG_KEY_FILE_PATH)) return MPL::RefuseSongKeys("song keys: no song key file");
  if (info.size != GAMEMODE_SONG_KEY_FILE_SIZE) return MPL::RefuseSongKeys("song keys: not 1608 bytes");
  uint8_t bytes[GAMEMODE_SONG_KEY_FILE_SIZE];
  if (!files.LoadFile(GAMEMODE_SONG_KEY_FILE_PATH, bytes, 0, GAMEMODE_SONG_KEY_FILE_SIZE))
    return MPL::RefuseSongKeys("song keys: read failed");
  return GameMode_LoadSongKeys(bytes, GAMEMODE_SONG_KEY_FILE_SIZE);
}

const char* GameMode_GetSongKeyError() { return MPL::song_key_error; }

uint32_t GameMode_GetSongKey(int32_t entry) {
  return entry >= 0 && entry < GAMEMODE_SONG_LIST_ENTRIES ? MPL::song_keys[entry] : 0;
}

void GameMode_ResetSongList() {
  GAMEMODE_SONG_LIST& list = MPL::song_list;
  list.state = 6;
  for (GAMEMODE_SONG_ENTRY& e : list.entries) e.word0 &= ~1u;
  int32_t found = 0;
  for (int32_t i = 0; i < GAMEMODE_SONG_LIST_ENTRIES; ++i) {
    int32_t table = 0, entry = 0, id = 0;
    if (!MPL::services.find_song || !MPL::services.find_song(MPL::song_keys[i], &table, &entry, &id)) continue;
    list.entries[i].word0 = 1u | (static_cast<uint32_t>(table) & 0x7FFFu) << 1 | static_cast<uint32_t>(entry) << 16;
    list.entries[i].song_id = id;
    found = 1;
  }
  if (found) list.state = 5;
}

// ------------------------------------------------------------ venue walks

namespace mode_packages_local {
// Kinds 11 and 12 trade bits; 13 has none.
constexpr uint32_t kVenueKindBits[32] = {1,    2,    4,    8, 16,   32, 64, 128, 256, 512, 1024,
                                         4096, 2048, 0,    8192};
STADIUMDATA* FindVenueFrom(int32_t first, uint32_t mask) {
  const int32_t count = RosterData_GetStadiumCount();
  for (int32_t i = first < 0 ? 0 : first; i < count; ++i) {
    STADIUMDATA* v = RosterData_GetStadium(i);
    if (v && (GameMode_VenueKindBit(static_cast<int32_t>(v->word48 >> 17 & 0x1Fu)) & mask)) return v;
  }
  return nullptr;
}
}  // namespace mode_packages_local

uint32_t GameMode_VenueKindBit(int32_t kind) { return kind >= 0 && kind < 32 ? MPL::kVenueKindBits[kind] : 0; }

STADIUMDATA* GameMode_FindVenueOfKinds(uint32_t mask) { return MPL::FindVenueFrom(0, mask); }

STADIUMDATA* GameMode_FindNextVenueOfKinds(const STADIUMDATA* venue, uint32_t mask) {
  const int32_t count = RosterData_GetStadiumCount();
  for (int32_t i = 0; i < count; ++i)
    if (RosterData_GetStadium(i) == venue) return MPL::FindVenueFrom(i + 1, mask);
  return nullptr;
}

// ------------------------------------------------------------ online option record

void* GameMode_GetOnlineOptionRecord() { return MPL::online_option_record; }

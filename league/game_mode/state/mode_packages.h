// The league modes' packages and the steps around a match played from a
// league. Each mode's packages are queued on the loading service when its
// menus are entered and kept until the mode is left: a package state word
// is 0 (unloaded), 1 (queued or loaded) or 2 (loaded, as its callback said).
// A mode entered again while its packages are queued or loaded queues
// nothing. "gamemode.iff" follows the franchise and career packages, brings
// the schedule with it and goes with it; a failed load leaves its state at
// 0 so that the next request queues it again.
//
// Everything here runs on the main thread from menu handlers; the loading
// service calls the package callbacks from the main thread's update pass,
// so the state words are plain words. What belongs to the areas above the
// league (menus, the franchise and career engines, game types, music, the
// online services, the save manager) is handed down in
// GAMEMODE_PACKAGE_SERVICES; a null entry answers as a world without that
// service (nothing to clear or show, no saved roster, no confirmation, no
// song, no online franchise, no drill).
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"

struct TEAMDATA;
struct STADIUMDATA;
class KZRESOURCECONTEXT;
class KZRESOURCEALLOCATOR;

// ------------------------------------------------------------ services

struct GAMEMODE_PACKAGE_SERVICES {
  // Menus: the main process, its pending pairs, the dynamic UI textures,
  // the standard popup, the leave-league confirmation (1 when confirmed).
  void* (*get_main_process)();
  void (*clear_pending_pairs)(void* process);
  void (*release_dynamic_textures)();
  void (*free_screen_data)();
  void (*open_standard_popup)(void* process);
  int32_t (*confirm_box)(void* process);
  // The shared UI heap's allocators for the user-interface packages.
  KZRESOURCEALLOCATOR* (*get_ui_allocators)();
  // The game loader's prepared state, dropped before a mode's packages.
  int32_t (*is_loader_prepared)();
  void (*drop_loader_prepared)();
  // Franchise screens and season engine.
  void (*reset_franchise_screens)();
  void (*bind_franchise_text_handler)();
  void (*set_franchise_screens_loaded)();
  LOADING_THREAD_CALLBACK franchise_package_loaded;
  void (*unload_franchise_packages)();
  // Career rules and screens.
  LOADING_THREAD_CALLBACK career_package_loaded;
  void (*prepare_career_menu_data)();
  void (*unload_career_packages)();
  int32_t (*is_career_flag_set)();
  // The historic mode's own package loader and unloader.
  void (*load_historic_mode_packages)(int32_t show_popup);
  void (*unload_historic_mode_packages)();
  // Save manager: the profile's saved roster (1 when it loaded); the
  // league step a match from a league goes through; a song start's error.
  int32_t (*load_profile_roster)(void* process);
  void (*league_save_step)(void* process);
  int32_t (*start_song)(void* process, int32_t song);
  // Historic start: the selecting user's controller, the selection screen's
  // confirm word, the process's transition, the match screen's target menu,
  // the switch to the match loading menu.
  int32_t (*get_select_user_slot)(void* process);
  void (*clear_selection_confirm)();
  void (*finish_transition)(void* process);
  void (*set_match_target_menu)();
  void (*return_to_match_loading)(void* process);
  // Game types: a normal game over the historic era's rules or a training
  // kind's rules made current; whether a drill runs, its options and record.
  void (*set_historic_game_type)(int32_t year);
  void (*set_training_game_type)(int32_t kind);
  void (*prepare_training_gameplay)(int32_t kind);
  void (*finish_training_gameplay)();
  int32_t (*is_drill_flag100_clear)();
  int32_t (*is_drill_running)();
  void (*clear_drill_options)();
  void (*release_drill_record)();
  // A play type stored while the training game ran comes back with the
  // calendar.
  void (*restore_pending_play_type)();
  // Music: the mode's menu song, a soundtrack slot, the mode's music stop,
  // and a song key's place in the song tables (1 when found).
  int32_t (*get_mode_song)();
  int32_t (*is_song_valid)(int32_t song);
  void (*set_soundtrack_slot)(int32_t slot);
  void (*stop_mode_music)();
  int32_t (*find_song)(uint32_t key, int32_t* out_table, int32_t* out_entry, int32_t* out_id);
  // Online services.
  int32_t (*is_franchise_client_active)();
  void (*set_franchise_client_active)(int32_t on);
  int32_t (*send_franchise_repair_request)();
  void (*set_online_franchise_flags)(int32_t on);
  int32_t (*services_hold_online_flag)();
  void (*start_franchise_client)();
  void (*stop_franchise_client)();
  void (*close_franchise_connection)();
  void (*report_usage)(int32_t kind);
  // The schedule state kept across a match (refresh, and apply with an
  // advance from the current game).
  void (*refresh_schedule_state)();
  void (*apply_schedule_state_and_advance)();
};
// Null clears every entry.
void GameMode_SetPackageServices(const GAMEMODE_PACKAGE_SERVICES* services);
const GAMEMODE_PACKAGE_SERVICES& GameMode_GetPackageServices();

// ------------------------------------------------------------ package records

constexpr uint32_t GAMEMODE_CONTEXT_HASH = "GameMode"_kzhash;
constexpr uint32_t CAREERMODE_CONTEXT_HASH = "CareerMode"_kzhash;
constexpr uint32_t FRANCHISE_CONTEXT_HASH = "FranchiseMode"_kzhash;
constexpr uint32_t FRANCHISE_UI_CONTEXT_HASH = "FranchiseModeUi"_kzhash;
constexpr uint32_t CAREER_UI_CONTEXT_HASH = "CareerModeUi"_kzhash;
constexpr int32_t GAMEMODE_HISTORIC_TEXTURE_PACKAGES = 15;

int32_t GameMode_GetFranchisePackageState();
int32_t GameMode_GetCareerPackageState();
int32_t GameMode_GetGameModePackageState();
// The franchise and career unloaders clear their mode's state when they
// have released its packages.
void GameMode_SetFranchisePackageState(int32_t state);
void GameMode_SetCareerPackageState(int32_t state);
int32_t GameMode_IsHistoricTextureLoaded(int32_t package);  // 0..14
// The context of a package by its name hash; null for an unknown hash.
KZRESOURCECONTEXT* GameMode_GetPackageContext(uint32_t name_hash);
// A historic matchup's texture package context while it is queued or
// loaded, else null.
KZRESOURCECONTEXT* GameMode_GetHistoricTextureContext(int32_t package);


// ------------------------------------------------------------ mode packages

void GameMode_LoadModeResources(int32_t show_popup);
void GameMode_UnloadModeResources();
void GameMode_LoadGameModePackage();
void GameMode_UnloadGameModePackage();
int GameMode_OnGameModePackageLoaded(int ok, uintptr_t user);

// The profile's roster, or the shipped "roster.iff" without a process or
// when that fails; with the saved roster the default exhibition pairing.
void GameMode_LoadStartupRoster(void* process);

void GameMode_LoadHistoricTextures();
void GameMode_UnloadHistoricTextures();
// Starts the matchup chosen in the historic table; nothing when its teams
// are missing.
void GameMode_StartHistoricGame(void* process);

// ------------------------------------------------------------ league entry

void GameMode_ProcessReturnToLeague(void* process, int32_t after_match_step);
void GameMode_PrepareLeagueMatch(void* process, int32_t park);
void GameMode_PrepareLeagueMatchAndClear(void* process, int32_t park);
// The first nonzero error of the song start or the season-slot restore
// (GAMEMODE_ERROR_SEASON_RESTORE when a parked slot did not come back).
constexpr int32_t GAMEMODE_ERROR_SEASON_RESTORE = 0x5E50;
int32_t GameMode_ResumeLeagueAfterMatch(void* process);
int32_t GameMode_ConfirmLeagueExit(void* process);
void GameMode_LeaveLeague(void* process);
void GameMode_EnterOnlineFranchise();
void GameMode_LeaveOnlineFranchise();

// ------------------------------------------------------------ training games

void GameMode_StartTrainingGame(int32_t kind);
void GameMode_EndTrainingGame();
int32_t GameMode_IsTrainingGameRunning();
// The three match settings a training game changes and gives back: the
// shot clock (0), quarter (1) and period (2) options of the play set-up.
int32_t GameMode_GetTrainingSetting(int32_t n);
void GameMode_SetTrainingSetting(int32_t n, int32_t value);

// ------------------------------------------------------------ song list

constexpr int32_t GAMEMODE_SONG_LIST_ENTRIES = 400;
struct GAMEMODE_SONG_ENTRY {
  uint32_t word0;  // bit 0 enabled, bits 1-15 table index, 16-31 entry index
  int32_t song_id;
};
static_assert(sizeof(GAMEMODE_SONG_ENTRY) == 8, "song list entry");
struct GAMEMODE_SONG_LIST {
  int32_t state;  // 6 rebuilt with no song found, 5 with at least one
  GAMEMODE_SONG_ENTRY entries[GAMEMODE_SONG_LIST_ENTRIES];
};
GAMEMODE_SONG_LIST* GameMode_GetSongList();
// The 400 constant song keys come from a table file of the project's own
// writer: "KZSK", count 400, then the keys (little-endian). A file that
// fails leaves the keys as they were and answers 0, the reason in
// GameMode_GetSongKeyError ("" after a load).
constexpr uint32_t GAMEMODE_SONG_KEY_MAGIC = 0x4B535A4Bu;  // "KZSK"
int32_t GameMode_LoadSongKeys(const void* bytes, uint32_t size);
// Reads the table file from GAMEMODE_SONG_KEY_FILE_PATH through the file
// system; 0 when it is missing, short or refused.
inline constexpr char16_t GAMEMODE_SONG_KEY_FILE_PATH[] = u"DVD:songkeys.dat";
constexpr uint32_t GAMEMODE_SONG_KEY_FILE_SIZE = 8 + 4 * GAMEMODE_SONG_LIST_ENTRIES;
int32_t GameMode_LoadSongKeyFile();
const char* GameMode_GetSongKeyError();
uint32_t GameMode_GetSongKey(int32_t entry);  // 0 outside 0..399
void GameMode_ResetSongList();

// ------------------------------------------------------------ venue walks

// Bit of a venue kind in a kind mask; kind 13 has none and never matches.
uint32_t GameMode_VenueKindBit(int32_t kind);
STADIUMDATA* GameMode_FindVenueOfKinds(uint32_t mask);
// The next row after the given one whose kind is in the mask; null at the
// end of the table.
STADIUMDATA* GameMode_FindNextVenueOfKinds(const STADIUMDATA* venue, uint32_t mask);

// ------------------------------------------------------------ online option record

constexpr int32_t GAMEMODE_ONLINE_OPTION_RECORD_SIZE = 64;
void* GameMode_GetOnlineOptionRecord();

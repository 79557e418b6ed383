// The living season: the real league's current season as downloaded data
// ("kavtoday.iff", with daytime updates in "kavtoday_livefeed.iff"), kept
// in a schedule of its own beside the league's. This module keeps its
// state, loads and imports the data through a load machine that the
// loading dialog steps once a frame, installs one of its games as the
// current scheduled game for a match and restores everything afterwards,
// saves and reads its save block and expands its text token.
//
// Load results: 0 success, 1 loading, 2 failed, 3 cancelled by the user.
// A failed or cancelled load leaves the previous data in place.
//
// What the living season needs of higher areas (the online sync and its
// downloads, the loading thread, the franchise engine's import, the
// loading dialog, the season statistics, the front end's hook and texts)
// is handed down in GAMEMODE_LIVING_SERVICES. A null entry answers as a
// world without it: no sync running, no download, no package, an import
// that fails, nothing to record. Without the franchise engine's import the
// living season therefore never loads (result 2).
//
// The front end also brings the state back and parks it around its
// screens (resume, restart, park). Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "league/game_mode/state/league_header.h"  // GameMode_GetLeagueMode
#include "league/schedule/schedule_block.h"

struct GAMEMODE_SHARED_CACHE;

// ------------------------------------------------------------ constants

inline constexpr SCHEDULE_CAPACITIES GAMEMODE_LIVING_CAPACITIES = {2300, 90, 1457, 1100, 30};
constexpr uint32_t GAMEMODE_LIVING_DIALOG_HASH = 0x39fc50ebu;
constexpr uint32_t GAMEMODE_LIVING_TOKEN_HASH = 0xdefeb815u;
constexpr uint32_t GAMEMODE_LIVING_TEXT_WAITING = 0x237c9af1u;
constexpr uint32_t GAMEMODE_LIVING_TEXT_FAILED = 0x3e754964u;
constexpr uint32_t GAMEMODE_LIVING_TEXT_LOADED = 0xc7b8eccbu;
constexpr uint32_t GAMEMODE_LIVING_DATA_VERSION = 2;  // the version item both packages must carry
constexpr int32_t GAMEMODE_LIVING_SPECIAL_VENUE = 800;
constexpr int32_t GAMEMODE_LIVING_SAVE_HEAD = 20;
constexpr const char* GAMEMODE_LIVING_PACKAGE = "kavtoday.iff";
constexpr const char* GAMEMODE_LIVE_FEED_PACKAGE = "kavtoday_livefeed.iff";

enum GAMEMODE_LIVING_RESULT : int32_t {
  GAMEMODE_LIVING_OK = 0,
  GAMEMODE_LIVING_LOADING = 1,
  GAMEMODE_LIVING_FAILED = 2,
  GAMEMODE_LIVING_CANCELLED = 3,
};

// Package items: the data and its version word.
enum GAMEMODE_LIVING_ITEM : int32_t { GAMEMODE_LIVING_ITEM_DATA = 0, GAMEMODE_LIVING_ITEM_VERSION = 1 };

// ------------------------------------------------------------ handed-down services

struct GAMEMODE_LIVING_SERVICES {
  // Online sync: running, done, start; 1 and the version of a downloaded
  // file when it is there; the service reachable, the download complete.
  int32_t (*is_sync_running)();
  int32_t (*is_sync_done)();
  void (*start_sync)();
  int32_t (*get_download_version)(const char* name, uint32_t* version);
  int32_t (*is_service_reachable)();
  int32_t (*is_download_complete)();
  // 1 (and consumed) when the cancel button of controller slot 0..9 was pressed.
  int32_t (*take_cancel_press)(int32_t slot);
  // Packages: start a load (null when it cannot start; through the shared
  // cache when one is given), its state (0 loading, 1 loaded, -1 failed),
  // an item's bytes (null when missing) and the unload.
  void* (*load_package)(const char* name, GAMEMODE_SHARED_CACHE* cache);
  int32_t (*get_package_state)(void* package);
  const void* (*find_package_item)(void* package, int32_t item, uint32_t* size);
  void (*unload_package)(void* package);
  // Franchise engine: imports the data item into the schedule; 1 and the
  // data's date on success.
  int32_t (*import_living_data)(SCHEDULE* schedule, const void* data, uint32_t size, uint32_t* data_date);
  // Online franchise client: applies a live-feed data item.
  int32_t (*apply_live_feed)(SCHEDULE* schedule, const void* data, uint32_t size);
  // The loading dialog: calls the step once a frame with the frame time
  // until it answers 1.
  void (*run_loading_dialog)(uint32_t dialog_hash, int32_t (*step)(float dt));
  // Season statistics: record one game's box score; close the store and
  // ask whether it has completed (no entry: done at once).
  void (*record_game)(SCHEDULE* schedule, SCHEDULE_GAME* game);
  void (*close_store)(SCHEDULE* schedule);
  int32_t (*is_store_done)(SCHEDULE* schedule);
  // Seconds of a steady clock; without it an import slice is five games.
  double (*now_seconds)();
  // The front end's living-season hook, detached around a load.
  void (*set_front_end_hook)(int32_t attached);
  // Writes the living-season save file.
  void (*write_save_file)();
  // The setting that switches the feature on (no entry: on).
  int32_t (*is_setting_on)();
  // The match's venue for a special-venue game.
  void (*set_venue)(int32_t venue);
  // The waiting text: the front end's formatted text under the id (no
  // entry: the localised text itself).
  void (*write_waiting_text)(KZSTRINGBUFFER* pipe, uint32_t text_id);
};
// Copies the table; null restores the empty world.
void GameMode_SetLivingServices(const GAMEMODE_LIVING_SERVICES* services);
const GAMEMODE_LIVING_SERVICES& GameMode_GetLivingServices();

// ------------------------------------------------------------ state

// Start-up: releases any living schedule and clears the whole state.
void GameMode_InitLivingSeason();
void GameMode_EnableLivingSeason();
void GameMode_EnsureLivingSchedule();
SCHEDULE* GameMode_GetLivingSchedule();
int32_t GameMode_IsLivingSeasonEnabled();
int32_t GameMode_IsLivingSeasonLoaded();
int32_t GameMode_IsLivingSeasonGame();
int32_t GameMode_IsLivingSeasonLoading();
int32_t GameMode_IsLiveFeedIdle();
int32_t GameMode_GetLivingLoadResult();
int32_t GameMode_IsLivingWaitingText();
uint32_t GameMode_GetLivingDate();
uint32_t GameMode_GetLivingDisplayDate();
// Both dates := the date at 0:00, moved up to the first scheduled game
// when earlier.
void GameMode_SetLivingDate(uint32_t date);
int32_t GameMode_IsLivingDataCurrent();
int32_t GameMode_IsLivingSeasonAvailable();

// Data version, live-feed version, data date, living date, display date.
struct GAMEMODE_LIVING_WORDS {
  uint32_t data_version;
  uint32_t live_feed_version;
  uint32_t data_date;
  uint32_t living_date;
  uint32_t display_date;
};
static_assert(sizeof(GAMEMODE_LIVING_WORDS) == GAMEMODE_LIVING_SAVE_HEAD, "saved words");
const GAMEMODE_LIVING_WORDS& GameMode_GetLivingWords();

// ------------------------------------------------------------ loading

// 1 when the living season is usable afterwards.
int32_t GameMode_LoadLivingSeason(void* context, int32_t force);
// One of eight sample dates from the low three bits of one draw of the
// game's generator (the eighth row is no date).
int32_t GameMode_LoadLivingSeasonSample();
// The load machine: one frame of dt seconds; 1 when the dialog may close
// (the machine is then back in state 1).
int32_t GameMode_StepLivingSeasonLoad(float dt);
int32_t GameMode_GetLivingLoadState();
// One time slice; 1 when every game has been imported.
int32_t GameMode_ImportLivingResults();

// ------------------------------------------------------------ a living-season game

// The selected home and away teams' unfinished game of the living date, as
// a copy to play; null when there is none.
SCHEDULE_GAME* GameMode_PrepareLivingSeasonGame();
void GameMode_InstallLivingSeasonGame(SCHEDULE_GAME* game);
void GameMode_RestoreAfterLivingSeasonGame();
// 1 from an install until the restore after the game.
int32_t GameMode_IsLivingSeasonGameInstalled();
void GameMode_ReleaseLivingSchedule();
uint32_t GameMode_GetLivingGameVenueHash();

// Lookups; null, -1 or 0 without the schedule.
SCHEDULE_GAME* GameMode_GetLivingFirstGame();
SCHEDULE_GAME* GameMode_GetLivingPreviousGame(const SCHEDULE_GAME* game);
int32_t GameMode_GetLivingGameIndex(const SCHEDULE_GAME* game);
SCHEDULE_GAME* GameMode_FindLivingGameByDate(uint32_t date);
SCHEDULE_GAME* GameMode_GetLivingGameOfDay(uint32_t date, int32_t i);
int32_t GameMode_CountLivingGamesOfDay(uint32_t date);

// ------------------------------------------------------------ save block

// 20 bytes of saved words, then the schedule's own image.
uint32_t GameMode_GetLivingSaveSize();
// The bytes written, 0 without a buffer.
uint32_t GameMode_WriteLivingSave(void* buffer);
// The schedule part goes through the schedule reader: a block that fails
// changes nothing and answers 0. Sets loaded on success.
int32_t GameMode_ReadLivingSave(const void* buffer, uint32_t size);

// ------------------------------------------------------------ live feed and token

void GameMode_LoadLiveFeed(GAMEMODE_SHARED_CACHE* cache);
// The per-frame update: finishes a running live-feed load.
void GameMode_UpdateLivingSeason();

// The text id the living-season token shows now: the waiting text while
// the load waits for the sync, else the failure or success text; 0 while
// loading (nothing is written).
uint32_t GameMode_GetLivingTokenText();

class LIVING_SEASON_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  explicit LIVING_SEASON_PARAMETER_HANDLER(uint32_t namespace_hash) : KZLOCALIZE_PARAMETER_HANDLER(namespace_hash) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};

// ------------------------------------------------------------ front end

void GameMode_ClearCurrentModeRefs();
// After start-up (resume) or after a match (restart).
void GameMode_ResumeLivingSeason();
void GameMode_RestartLivingSeason();
// Saves and releases it; the menu word is the framework's front-end word
// as it was.
void GameMode_ParkLivingSeason(int32_t menu_word);
// The mode passed to the portrait capture when the league mode is not 2:
// the league keeps no portrait mode of its own, so 0.
int32_t GameMode_GetPortraitMode();

struct GAMEMODE_LIVING_SEASON {
  int32_t active;  // resumed or restarted and not parked since
  int32_t restarts;
  int32_t resumes;
  int32_t parks;
  int32_t parked_menu_word;
  const void* current_mode_refs[2];
};
GAMEMODE_LIVING_SEASON& GameMode_GetLivingSeason();

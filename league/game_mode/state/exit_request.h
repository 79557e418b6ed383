// Two small services between the match and the game-mode state.
//
// The match exit request: game types and presentation code ask for the end
// of the match (kind 1), a restart with an argument (kind 2) or drop a
// request (kind 3) from wherever they notice it; the shell's match update
// carries it out once per frame through GameMode_ProcessMatchExitRequest.
// A pending end request is never replaced. An end asked while the game
// state is being restored from its snapshot waits for a later frame.
//
// The mode settings backup: a heap copy of the settings snapshot, the
// slider section and the 60-byte front-end block, taken from the main heap
// once and never freed, kept while a front-end flow changes the settings
// for a while. A restore consumes it; restoring without a valid backup
// resets the game settings instead. The 22 captured setting values are a
// second, smaller pair around the player-select and camera-menu flows.
//
// The arena's restore test, the online machine synchronisation and the
// users' profile update come in GAMEMODE_EXIT_SERVICES (null: no restore
// runs, nothing to leave or update); the match state, leaving and
// restarting through the match link. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t GAMEMODE_EXIT_NONE = 0;
constexpr int32_t GAMEMODE_EXIT_END = 1;
constexpr int32_t GAMEMODE_EXIT_RESTART = 2;
constexpr int32_t GAMEMODE_EXIT_DROP = 3;
constexpr int32_t GAMEMODE_MATCH_STATE_ENDING = 3;

struct GAMEMODE_EXIT_SERVICES {
  int32_t (*is_state_restored)();
  void (*unsynchronize_machines)();
  void (*update_profiles_after_match)();
};
// Copies the table; null restores the empty world.
void GameMode_SetExitServices(const GAMEMODE_EXIT_SERVICES* services);
const GAMEMODE_EXIT_SERVICES& GameMode_GetExitServices();

// ------------------------------------------------------------ exit request

void GameMode_RequestMatchExit(int32_t kind, int32_t argument);
int32_t GameMode_IsMatchExitRequested();
int32_t GameMode_GetMatchExitKind();
int32_t GameMode_GetMatchExitArgument();
// Called at match start.
void GameMode_ClearMatchExitRequest();
// Called every frame by the match update; answers the kind it acted on
// (0 when nothing was done or an end waits for the restore).
int32_t GameMode_ProcessMatchExitRequest(void* match_screen);

// ------------------------------------------------------------ settings backup

// Snapshot + slider section + 60.
uint32_t GameMode_GetModeSettingsBackupSize();
void GameMode_AllocModeSettingsBackup();
void GameMode_BackupModeSettings();
void GameMode_RestoreModeSettings();
int32_t GameMode_IsModeSettingsBackupValid();

// ------------------------------------------------------------ setting values

// The ten audio levels (196..232 with 212), the audio preset, then eleven
// options and values. Restore writes them back in the same order, so the
// preset written after the levels applies its row; in a network game the
// options' setters store nothing.
constexpr int32_t GAMEMODE_SAVED_SETTING_VALUES = 22;
void GameMode_CaptureSettingValues();
void GameMode_RestoreSettingValues();

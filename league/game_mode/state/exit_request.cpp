/*
 * Holds one pending request to leave the match and carries it out when the match screen asks for
 * it. It also keeps two separate copies of settings: a heap buffer with the mode settings, usable
 * once per backup, and a static record of single option values read and written through their
 * accessors. The optional callbacks are tested before use, so an empty service table just skips
 * those steps.
 */
#include "league/game_mode/state/exit_request.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/season/game_result.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"

namespace exit_request_local {

constexpr uint32_t kFileHash = "exit_request.cpp"_kzhash;

GAMEMODE_EXIT_SERVICES services = {};

struct REQUEST {
  int32_t kind;
  int32_t argument;
};
REQUEST request = {};

struct BACKUP {
  uint8_t* buffer;
  int32_t valid;
};
BACKUP backup = {};

}  // namespace exit_request_local

namespace ERL = exit_request_local;

void GameMode_SetExitServices(const GAMEMODE_EXIT_SERVICES* services) {
  ERL::services = services ? *services : GAMEMODE_EXIT_SERVICES{};
}
const GAMEMODE_EXIT_SERVICES& GameMode_GetExitServices() { return ERL::services; }

// ------------------------------------------------------------ exit request

void GameMode_RequestMatchExit(int32_t kind, int32_t argument) {
  // A pending end is final: a later restart or drop is ignored, while an end may still replace
  // either of those.
  if (ERL::request.kind == GAMEMODE_EXIT_END) return;
  ERL::request = {kind, argument};
}

int32_t GameMode_IsMatchExitRequested() { return ERL::request.kind != GAMEMODE_EXIT_NONE ? 1 : 0; }
int32_t GameMode_GetMatchExitKind() { return ERL::request.kind; }
int32_t GameMode_GetMatchExitArgument() { return ERL::request.argument; }
void GameMode_ClearMatchExitRequest() { ERL::request = {}; }

// Returns the kind that was carried out, or 0 when nothing was done or the end has to wait.
int32_t GameMode_ProcessMatchExitRequest(void* match_screen) {
  switch (ERL::request.kind) {
    case GAMEMODE_EXIT_END:
      // While the restore check answers non-zero, the request stays pending and the next call
      // comes through here again, setting the state once more.
      GameMode_MatchSetState(GAMEMODE_MATCH_STATE_ENDING);
      // The restored state is not the match's yet: end it once the restore is done.
      if (ERL::services.is_state_restored && ERL::services.is_state_restored()) return 0;
      GameMode_SendOrBuildGameResult();
      if (ERL::services.unsynchronize_machines) ERL::services.unsynchronize_machines();
      if (ERL::services.update_profiles_after_match) ERL::services.update_profiles_after_match();
      GameMode_MatchLeave(match_screen);
      ERL::request.kind = GAMEMODE_EXIT_NONE;
      return GAMEMODE_EXIT_END;
    case GAMEMODE_EXIT_RESTART:
      // The match start clears the request.
      GameMode_MatchRestart(ERL::request.argument);
      return GAMEMODE_EXIT_RESTART;
    case GAMEMODE_EXIT_DROP:
      // Only the request is cleared here; acting on the drop is left to the caller, who learns of
      // it from the return value.
      ERL::request.kind = GAMEMODE_EXIT_NONE;
      return GAMEMODE_EXIT_DROP;
    default:
      return 0;
  }
}

// ------------------------------------------------------------ settings backup

uint32_t GameMode_GetModeSettingsBackupSize() {
  // The buffer holds the snapshot, the slider section and the front-end block, in that order.
  // Backup and restore step through it with the same size functions, so a change to the layout
  // must be made in all three places.
  return GameMode_GetSnapshotSize() + static_cast<uint32_t>(GameMode_GetSliderSectionSize()) +
         static_cast<uint32_t>(GameMode_GetFrontEndBlockSize());
}

void GameMode_AllocModeSettingsBackup() {
  // An existing buffer is kept, so the sizes must not grow after the first allocation.
  if (ERL::backup.buffer) return;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap) return;
  ERL::backup.buffer =
      static_cast<uint8_t*>(heap->Alloc(GameMode_GetModeSettingsBackupSize(), 4, 0, ERL::kFileHash, __LINE__));
  ERL::backup.valid = 0;
}

void GameMode_BackupModeSettings() {
  uint8_t* b = ERL::backup.buffer;
  if (!b) return;
  ERL::backup.valid = 1;
  GameMode_WriteSettingsSnapshot(b);
  b += GameMode_GetSnapshotSize();
  GameMode_SaveSliderSection(b);
  b += GameMode_GetSliderSectionSize();
  std::memcpy(b, GameMode_GetFrontEndBlock(), static_cast<size_t>(GameMode_GetFrontEndBlockSize()));
}

void GameMode_RestoreModeSettings() {
  const uint8_t* b = ERL::backup.buffer;
  if (!b || !ERL::backup.valid) {
    GameMode_ResetGameSettings();
    return;
  }
  // A backup serves one restore. A second restore without a new backup takes the branch above and
  // resets the game settings instead.
  ERL::backup.valid = 0;
  GameMode_ReadSettingsSnapshot(b);
  b += GameMode_GetSnapshotSize();
  GameMode_LoadSliderSection(b);
  b += GameMode_GetSliderSectionSize();
  std::memcpy(GameMode_GetFrontEndBlock(), b, static_cast<size_t>(GameMode_GetFrontEndBlockSize()));
  // Runs after the three parts are back, so none of them overwrites what it sets.
  GameMode_SetDefaultTeams();
}

int32_t GameMode_IsModeSettingsBackupValid() { return ERL::backup.buffer && ERL::backup.valid ? 1 : 0; }

// ------------------------------------------------- setting values

namespace exit_request_local {

// The order of capture and restore; floats first, as the table has them.
constexpr int32_t kAudioLevels[10] = {196, 200, 204, 208, 220, 224, 228, 232, 216, 212};
struct SAVED_VALUES {
  float levels[10];
  int32_t preset;
  int32_t options[9];
  float display[2];
};
SAVED_VALUES saved_values = {};

struct OPTION {
  int32_t (*get)();
  void (*set)(int32_t);
};
// The position in this table is also the index into SAVED_VALUES::options, so each getter must sit
// beside the setter of the same option.
const OPTION kOptions[9] = {
    {GameMode_GetMatchStartOption, GameMode_SetMatchStartOption},
    {GameMode_GetThreeWayOption160, GameMode_SetThreeWayOption160},
    {GameMode_GetFourWayOption12, GameMode_SetFourWayOption12},
    {GameMode_GetMatchOption128, GameMode_SetMatchOption128},
    {GameMode_GetGeneralOption168, GameMode_SetGeneralOption168},
    {GameMode_GetGeneralOption172, GameMode_SetGeneralOption172},
    {GameMode_GetThreeWayOption176, GameMode_SetThreeWayOption176},
    {GameMode_GetShellOption180, GameMode_SetShellOption180},
    {GameMode_GetFourWayOption300, GameMode_SetFourWayOption300},
};
// The counts are literals here and in the loops below, so a new value means changing the array,
// its loop and this sum together; now they give 22.
static_assert(10 + 1 + 9 + 2 == GAMEMODE_SAVED_SETTING_VALUES);

}  // namespace exit_request_local

void GameMode_CaptureSettingValues() {
  ERL::SAVED_VALUES& v = ERL::saved_values;
  for (int32_t i = 0; i < 10; ++i) v.levels[i] = GameMode_GetAudioLevel(ERL::kAudioLevels[i]);
  v.preset = GameMode_GetAudioMode();
  for (int32_t i = 0; i < 9; ++i) v.options[i] = ERL::kOptions[i].get();
  v.display[0] = GameMode_GetDisplayValue304();
  v.display[1] = GameMode_GetDisplayValue308();
}

// Needs an earlier capture: no flag marks the values as taken, and before the first capture they
// are all zero and would be set as such.
void GameMode_RestoreSettingValues() {
  const ERL::SAVED_VALUES& v = ERL::saved_values;
  for (int32_t i = 0; i < 10; ++i) GameMode_SetAudioLevel(ERL::kAudioLevels[i], v.levels[i]);
  GameMode_SetAudioMode(v.preset);
  for (int32_t i = 0; i < 9; ++i) ERL::kOptions[i].set(v.options[i]);
  GameMode_SetDisplayValue304(v.display[0]);
  GameMode_SetDisplayValue308(v.display[1]);
}


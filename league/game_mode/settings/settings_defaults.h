// Bringing the settings into a known state, in three reaches: the defaults
// (user set-up preferences and option defaults), the match reset (the
// match and general option blocks from their templates, then the
// defaults, keeping what the player has earned or entered: the
// event-response entries and the stored login, the counter at match
// offset 436, unlock flag 57 and the downloadable-content word; in a
// network game the counter becomes 13 and flag 57 0), and the play-set-up
// reset (the play set-up and user set-ups cleared as well, the default
// teams chosen, every controller released).
//
// Beside them: the team setters with their default uniforms, the default
// teams (team ids 17 home and 10 away, else roster teams 0 and 1), a
// temporary fixed matchup (team ids 15 and 5) that front-end screens begin
// and end, and one heap backup of the saved settings (match block, general
// option block, slider section, front-end block) that the shell creates
// once, the front end fills before a match and the shell restores once
// after it (never while the match state is 2).
//
// What the resets need of the areas above the league (the camera's
// settings reset, the audio module's refresh of its snapshot image, the
// match state, the downloadable-content word's accessors, the language's
// regional formats) comes through GAMEMODE_RESET_SERVICES; without them
// those steps do nothing, the match state reads 0 and the
// downloadable-content word is kept in its own place. The configuration
// and the local controller ports come through GAMEMODE_SECTION_SERVICES
// (settings_sections.h). Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;

struct GAMEMODE_RESET_SERVICES {
  void (*reset_camera_settings)();
  void (*refresh_audio_snapshot)();
  int32_t (*match_state)();
  int32_t (*get_content_word)();
  void (*set_content_word)(int32_t value);
  void (*load_language_formats)();
};
// Null restores the empty world.
void GameMode_SetResetServices(const GAMEMODE_RESET_SERVICES* services);
const GAMEMODE_RESET_SERVICES* GameMode_GetResetServices();

void GameMode_SetDefaultSettings();
void GameMode_ResetGameSettings();
// Returns -1.
int32_t GameMode_ResetPlaySetup();
void GameMode_SetDefaultTeams();

// 0 (nothing changed) when team id 15 or 5 is missing, else 1.
int32_t GameMode_BeginFixedMatchup(int32_t controller_slot);
void GameMode_EndFixedMatchup();

// Size of the heap backup: the slider section plus 4088 bytes.
int32_t GameMode_GetSettingsBackupSize();
void GameMode_CreateSettingsBackup();
void GameMode_BackupSettings();
void GameMode_RestoreSettings();

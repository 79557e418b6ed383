// The settings in their saved forms: the settings snapshot (the options
// file, also kept in memory by the audio module's pending image) and the
// league settings section (in every league save and saved replay), with
// the 248-byte packed play set-up inside the latter. Each is a flat image
// of fixed size with no header of its own; the save-file container checks
// the size before a reader is called. Integers are 32-bit little-endian,
// floats 32-bit IEEE.
//
// Snapshot: match block (440), general option block (3588), audio
// section, controller section (7712), create-player edit section.
// League section: match block, general option block, front-end block (60),
// franchise option block (116), packed play set-up (248), audio section,
// create-player edit section, controller section. The foreign sections'
// places follow from the sizes their owners report (15196 and 19208 in
// this build; 0 while a table entry is missing, which then writes and
// reads nothing).
//
// Readers take what a file holds but never what only the running program
// knows: the pointer words kept inside saved blocks (general byte 20,
// franchise word 14, front-end word 6) keep their live values, the two
// level-of-detail words come from the configuration (they keep their live
// values without one), unlock flag 57 is never cleared by a read outside a
// network game, and out-of-range values read as their defaults: a slider
// preset outside 0..3 and an audio preset outside 0..6 read 0, the stored
// login name is cut at 16 characters, a team index or venue id that the
// installed roster does not know keeps the current team or venue, and a
// uniform index past the team's list keeps the team's default uniform.
//
// What the readers need of the areas above the league (the audio and
// create-player sections, the configuration, the menu framework's user
// records, the online services' controller ports and input) comes through
// GAMEMODE_SECTION_SERVICES; the controller section is the engine's. Main
// thread only.
#pragma once
#include <cstdint>

struct GAMEMODE_SECTION_SERVICES {
  uint32_t (*audio_section_size)();
  void (*write_audio_section)(void* buffer);
  void (*read_audio_section)(const void* buffer);
  uint32_t (*edit_section_size)();
  void (*write_edit_section)(void* buffer);
  void (*read_edit_section)(const void* buffer);
  // A Config.cfg value by key index (12 player detail, 13 stadium detail).
  int32_t (*config_value)(int32_t key);
  // The menu framework's active user-slot records: the first, the one
  // after a record (null at the end), a record's slot index 0..9, its
  // profile id (its first word; 0 for null) and its name text (the default
  // user text for null).
  void* (*first_user_record)();
  void* (*next_user_record)(void* record);
  int32_t (*user_record_slot)(const void* record);
  int32_t (*user_record_profile)(const void* record);
  const char16_t* (*user_record_name)(const void* record);
  // The controller port the online services map for this machine and a
  // user slot (-1 none), and whether a controller slot has input in the
  // current frame.
  int32_t (*local_controller_port)(int32_t slot);
  int32_t (*is_input_held)(int32_t slot);
};
// Null restores the empty world: no foreign sections, no configuration,
// no user records, no input.
void GameMode_SetSectionServices(const GAMEMODE_SECTION_SERVICES* services);
const GAMEMODE_SECTION_SERVICES& GameMode_GetSectionServices();

constexpr int32_t GAMEMODE_PLAY_SETUP_RECORD_SIZE = 248;
constexpr int32_t GAMEMODE_USER_ENTRY_SIZE = 24;
// Offsets in the league section of what precedes the foreign sections.
constexpr int32_t GAMEMODE_SECTION_FRONT_END = 4028;
constexpr int32_t GAMEMODE_SECTION_FRANCHISE = 4088;
constexpr int32_t GAMEMODE_SECTION_PLAY_SETUP = 4204;
constexpr int32_t GAMEMODE_SECTION_FOREIGN = 4452;
constexpr int32_t GAMEMODE_SNAPSHOT_FOREIGN = 4028;

uint32_t GameMode_GetSnapshotSize();
void GameMode_WriteSettingsSnapshot(void* buffer);
// 0 for a null buffer, else 1.
int32_t GameMode_ReadSettingsSnapshot(const void* buffer);
// The snapshot from its general option block on (offset 440): the block,
// the audio section, the controller section, the detail words from the
// configuration and, outside a network game, general option byte 96 = 1.
void GameMode_ReadOptionsAndDevices(const void* buffer);

uint32_t GameMode_GetSettingsBlockSize();
void GameMode_WriteSettingsBlock(void* buffer);
// 0 for a null buffer, else 1.
int32_t GameMode_ReadSettingsBlock(const void* buffer);

// The 248-byte play set-up record: set-up word (venue id bits 0-9, the
// three play set-up flags bits 10-12, home team index bits 13-20, away
// bits 21-28), uniform word (home bits 0-7, away bits 8-15), then one
// 24-byte entry per USER_SETUP: words A and B of its options and the
// profile ids and name hashes of its second record and its record (all 0
// without a record). A team without a row packs index 255.
void GameMode_PackPlaySetup(void* buffer);
// Restores the venue, teams, uniforms and coach profiles, unpacks every
// entry's options into the USER_SETUP of its index, then gives entries to
// ports: first by the signed-in user's profile id or name hash, then to
// ports with input, with and then without a user record, in entry order.
void GameMode_UnpackPlaySetup(const void* buffer);
// Both coach profiles from the current teams' head coaches (bits 0-6 of
// byte 116 of the staff record of role 0; 30 without one).
void GameMode_LoadCoachProfiles();
// Words A and B of entry `entry` of a record from / into the USER_SETUP of
// `user` (0..9; others do nothing). The 4-bit words read back
// sign-extended (9 reads -7); the assist strength packs as value x 255
// truncated (1.0 is 255, 0.5 is 127) and reads back as n / 255.
void GameMode_PackUserSetup(int32_t user, int32_t entry, void* record);
void GameMode_UnpackUserSetup(int32_t user, int32_t entry, const void* record);

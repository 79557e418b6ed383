// The storage of GAME_SETTINGS and the accessor families, for the settings
// modules of league/game_mode/ only (defaults, save sections, option
// blocks). Blocks are arrays of little-endian 32-bit words addressed by
// byte offset, as they are saved.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "league/game_mode/settings/game_settings.h"

struct GAMEMODE_PLAY_SETUP {
  int32_t network_game;
  USER_SLOT* current_user;
  int32_t default_favourite_team = 0xFFFF;
  int32_t keyboard_layout = 0;
  STADIUMDATA* venue;
  TEAMDATA* home;
  TEAMDATA* away;
  TEAMDATA* default_home;
  TEAMDATA* default_away;
  void* home_side_record;
  void* away_side_record;
  int32_t home_coach_profile;
  int32_t away_coach_profile;
};

// The user set-ups live with their own module (user_setup.h); their place
// in memory order is between the play set-up and the front-end block.
struct GAME_SETTINGS {
  alignas(4) uint8_t general[GAMEMODE_GENERAL_BLOCK_SIZE];
  int32_t unlock_snapshot[59];
  alignas(4) uint8_t franchise[GAMEMODE_FRANCHISE_BLOCK_SIZE];
  GAMEMODE_PLAY_SETUP play;
  alignas(4) uint8_t front_end[GAMEMODE_FRONT_END_BLOCK_SIZE];
  int32_t play_setup_flags[3];
  void* front_end_pointer;  // front-end word 6; never saved
  void* front_end_marker;
  uint64_t reserved_value;
  int32_t fixed_matchup[6];
  void* heap_backup;
  int32_t heap_backup_valid;
  alignas(4) uint8_t match[GAMEMODE_MATCH_BLOCK_SIZE];
  int32_t custom_preset_tracking;
  // Beside the general and franchise blocks: the live values of their two
  // pointer words (never kept in the saved blocks), the custom audio row,
  // its capture switch and the buffer the stored password deciphers into.
  void* general_mode_pointer;
  void* online_franchise;
  float audio_custom_row[9];
  int32_t audio_capture;
  uint8_t login_password[40];
  // Local options E..J (never saved): E 0..2, I 0..2.
  int32_t local_options[6] = {2, 0, 0, 0, 0, 0};
};
// The saved blocks keep their sizes; the option mask is read as words.
static_assert(sizeof(GAME_SETTINGS::general) == 3588 && sizeof(GAME_SETTINGS::franchise) == 116 &&
                  sizeof(GAME_SETTINGS::front_end) == 60 && sizeof(GAME_SETTINGS::match) == 440,
              "settings blocks");
static_assert(offsetof(GAME_SETTINGS, match) % 4 == 0, "match block alignment");

GAME_SETTINGS& GameMode_Settings();
const GAMEMODE_SETTINGS_SERVICES& GameMode_SettingsServices();

namespace game_settings_family {

inline int32_t ReadWord(const uint8_t* block, int32_t offset) {
  int32_t v;
  std::memcpy(&v, block + offset, 4);
  return v;
}
inline void WriteWord(uint8_t* block, int32_t offset, int32_t v) { std::memcpy(block + offset, &v, 4); }
inline float ReadFloat(const uint8_t* block, int32_t offset) {
  float v;
  std::memcpy(&v, block + offset, 4);
  return v;
}
inline void WriteFloat(uint8_t* block, int32_t offset, float v) { std::memcpy(block + offset, &v, 4); }

inline int32_t Network() { return GameMode_Settings().play.network_game != 0; }
inline uint8_t* SyncedRecord() {
  const GAMEMODE_SETTINGS_SERVICES& s = GameMode_SettingsServices();
  return s.synced_match_record ? s.synced_match_record() : nullptr;
}

// Synced: the record's field in a network game (missing when none).
inline int32_t SyncedGet(const uint8_t* block, int32_t offset, int32_t synced, int32_t missing = 0) {
  if (!Network()) return ReadWord(block, offset);
  const uint8_t* record = SyncedRecord();
  return record ? ReadWord(record, synced) : missing;
}
inline void SyncedSet(uint8_t* block, int32_t offset, int32_t synced, int32_t v) {
  if (!Network()) return WriteWord(block, offset, v);
  if (uint8_t* record = SyncedRecord()) WriteWord(record, synced, v);
}

// Guarded: the fixed network value, and no writes, in a network game.
inline int32_t GuardedGet(const uint8_t* block, int32_t offset, int32_t network) {
  return Network() ? network : ReadWord(block, offset);
}
inline void GuardedSet(uint8_t* block, int32_t offset, int32_t v) {
  if (!Network()) WriteWord(block, offset, v);
}
inline float GuardedGetFloat(const uint8_t* block, int32_t offset, float network) {
  return Network() ? network : ReadFloat(block, offset);
}
inline void GuardedSetFloat(uint8_t* block, int32_t offset, float v) {
  if (!Network()) WriteFloat(block, offset, v);
}

// Franchise: the local word outside a network game or inside an online
// franchise (its connection set), else the fixed value.
inline int32_t FranchiseGet(int32_t offset, int32_t fixed, int32_t online_franchise) {
  if (!Network() || online_franchise) return ReadWord(GameMode_Settings().franchise, offset);
  return fixed;
}

// Menu steps over a local word; all refuse in a network game.
int32_t StepWrap(uint8_t* block, int32_t offset, int32_t low, int32_t high, int32_t delta);
int32_t StepSaturate(uint8_t* block, int32_t offset, int32_t low, int32_t high, int32_t delta);
int32_t Toggle(uint8_t* block, int32_t offset);
int32_t StepFloatUp(uint8_t* block, int32_t offset, float step);
int32_t StepFloatDown(uint8_t* block, int32_t offset, float step);
// Prints entry v of the table, nothing for v outside it.
void PrintTableText(void* text_object, const uint32_t* ids, int32_t count, int32_t v);

}  // namespace game_settings_family

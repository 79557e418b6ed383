// Side selection on the game set-up screens: one record per controller
// slot 0..9 (home 1, away 2, centre 0), the per-side user limits, and the
// join numbers that count connected controllers in the order they joined.
// The result goes into each user's USER_SETUP (user n is slot n).
//
// Everything outside the engine (online slots, users' set-ups, the menu
// framework, the match settings) comes through KZSIDE_SERVICES, handed down
// at start-up. Without a table, or for an entry left null, the world is
// empty: no slot has a device, no online game, play type 0, no sides, no
// sounds. Slots above 9 read 0 and are ignored on write. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t SIDE_SLOTS = 10;
constexpr uint32_t SIDE_MOVE_SOUND = 0x140165d2u;
constexpr uint32_t SIDE_BIT_RIGHT = 1u << 27;
constexpr uint32_t SIDE_BIT_LEFT = 1u << 26;

struct KZSIDE_SERVICES {
  int32_t (*slot_has_device)(int32_t slot);   // frame 0
  uint32_t (*slot_pressed)(int32_t slot);     // frame 0
  int32_t (*slot_allowed)(int32_t slot);
  int32_t (*is_online_game)();
  int32_t (*play_type)();
  void (*side_limits)(int32_t* home, int32_t* away);  // match settings
  int32_t (*user_side)(int32_t user);
  void (*set_user_side)(int32_t user, int32_t side);
  void* (*user_record_link)(int32_t user);
  void (*set_user_record_link)(int32_t user, void* record);
  void* (*active_user_slot_record)(int32_t user);  // null: none
  int32_t (*snapshot_side)(int32_t user);          // USER_SETUP word 1
  void* (*snapshot_record)(int32_t user);          // USER_SETUP word 5
  void (*set_snapshot)(int32_t user, int32_t side, void* record);
  int32_t (*is_match_running)();
  int32_t (*game_type_launch_set)();  // 1 when the launch pointer is not null
  int32_t (*screen_blocks_input)(void* screen);
  void (*play_sound)(uint32_t id);
};

// Null restores the empty world.
void Controller_SetSideServices(const KZSIDE_SERVICES* services);
const KZSIDE_SERVICES& Controller_GetSideServices();

int32_t Controller_GetSideSelection(int32_t slot);
int32_t Controller_GetPreviousSide(int32_t slot);
int32_t Controller_GetMovedFlag(int32_t slot);
void Controller_SetMovedFlag(int32_t slot, int32_t value);
int32_t Controller_GetJoinNumber(int32_t slot);  // -1: none
int32_t Controller_FindSlotByJoinNumber(int32_t n);
void Controller_SetExpectedUserCount(int32_t n);
int32_t Controller_CountPresentUsers();
int32_t Controller_CountUsersOnSide(int32_t side);
int32_t Controller_GetMaxUsersPerSide();
void Controller_SetSideSelection(int32_t slot, int32_t selection);
int32_t Controller_MoveTowardHome(int32_t slot);
int32_t Controller_MoveTowardAway(int32_t slot);
void Controller_ResetSideSelection(int32_t clear_sides, int32_t clear_user_records);
void Controller_SnapshotUserSetups();
void Controller_BindUserRecord(int32_t user);
void Controller_UpdateSideScreen(void* screen);

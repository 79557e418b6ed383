// The users' set-ups: ten USER_SETUP records, one per user (user n plays on
// controller slot n), kept for real from program start. Each holds the
// user's side (0 none, 1 home, 2 away), a snapshot of the side taken on
// the set-up screens, the control scheme 0..3, the link to the menu
// framework's user-slot record, the saved link and word 6.
//
// The tests that need a controller slot (its device, whether it is free)
// and whether a match runs come from the areas above through
// GAMEMODE_USER_SLOT_SERVICES; without them no slot has a device and no
// match runs. A user index outside 0..9 reads 0 (null) and is ignored on
// write. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t GAMEMODE_USER_SETUPS = 10;

// 80 bytes as the game keeps it; the two links are native pointers here,
// since the records they name live outside the address window, so the
// record is larger on this host. It is never stored or sent.
struct USER_SETUP {
  int32_t side;           // word 0
  int32_t snapshot_side;  // word 1
  int32_t scheme;         // word 2
  int32_t word3;
  void* user_record;   // word 4
  void* saved_record;  // word 5
  int32_t word6;
  int32_t words[13];
};

struct GAMEMODE_USER_SLOT_SERVICES {
  int32_t (*slot_device_kind)(int32_t slot);  // 0: no device
  int32_t (*slot_free)(int32_t slot);
  int32_t (*is_match_running)();
};
// Null restores the empty world.
void GameMode_SetUserSlotServices(const GAMEMODE_USER_SLOT_SERVICES* services);

// Clears all ten records (tests, and a fresh start).
void GameMode_ResetUserSetups();
USER_SETUP* GameMode_GetUserSetup(int32_t user);

int32_t GameMode_FindFirstUserSlot();  // -1: no user has a side
int32_t GameMode_GetUserSide(int32_t user);
void GameMode_SetUserSide(int32_t user, int32_t side);
int32_t GameMode_GetUserControlScheme(int32_t user);
void GameMode_SetUserControlScheme(int32_t user, int32_t scheme);
int32_t GameMode_GetUserSlotValue1(int32_t user);
void GameMode_SetUserSlotValue1(int32_t user, int32_t value);
void* GameMode_GetUserRecord(int32_t user);
void GameMode_SetUserRecord(int32_t user, void* record);
void* GameMode_GetSavedUserRecord(int32_t user);
void GameMode_SetSavedUserRecord(int32_t user, void* record);
int32_t GameMode_GetUserSlotValue6(int32_t user);
void GameMode_ClearUserSlotValue6();
void GameMode_SwapUserSetups(int32_t a, int32_t b);
// 0 without a device or for a free slot; else 1 for a pad, 3 for the
// keyboard and mouse and 2 for every other kind.
int32_t GameMode_GetUserDeviceCategory(int32_t user);
// Phase 0 takes the user's set-up in hand, phase 1 gives its side and
// scheme to the slot's set-up when that one has no side of its own.
// Nothing when either index exceeds 9, the phase exceeds 1 or the two are
// equal.
void GameMode_TransferUser(int32_t user, int32_t slot, int32_t phase);
// Only when the user's slot has no device: side 0 and no link, and outside
// a match words 1 and 5 too.
void GameMode_ClearUserSetup(int32_t user);

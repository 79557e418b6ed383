// The users' set-ups: ten USER_SETUP records, one per controller port
// (user n plays on controller slot n), and a backup of all ten that the
// set-up screens take before editing and put back when the user cancels.
// Each holds the user's side (0 none, 1 home, 2 away), the side chosen on
// the set-up screen, the control scheme, the links to the menu framework's
// user-slot records, the user's role and controller and gameplay
// preferences, and the controller the user holds (-1 none).
//
// The per-word accessors ignore the network rule: network games drive
// these words themselves. A user index outside 0..9 reads 0 (null) and is
// ignored on write. A controller belongs to at most one user.
//
// The tests that need a controller slot (its device word in the online
// input table, whether the slot is free) and whether a match runs come
// from the areas above through GAMEMODE_USER_SLOT_SERVICES; without them
// no slot has a device, none is free and no match runs. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t GAMEMODE_USER_SETUPS = 10;
constexpr int32_t GAMEMODE_NO_CONTROLLER = -1;
// What GameMode_FindFirstUserSlot answers when no user has a side.
constexpr int32_t GAMEMODE_NO_USER_SLOT = 0x7FFFFFFF;

// Twenty words as the game keeps them (80 bytes); the two links are native
// pointers here, since the records they name live outside the address
// window, so the record is larger on this host. It is never stored or sent
// whole: the settings sections pack it field by field.
struct USER_SETUP {
  int32_t side;          // word 0
  int32_t menu_side;     // word 1: the side chosen on the set-up screen
  int32_t scheme;        // word 2: control scheme
  int32_t word3;         // on/off preference
  void* record;          // word 4: the user's user-slot record
  void* second_record;   // word 5: set by the set-up screens
  int32_t role;          // word 6: signed 4-bit range
  int32_t word7;         // signed 4-bit range
  int32_t word8;         // on/off
  int32_t word9;         // signed 4-bit range
  int32_t word10;        // signed 4-bit range
  float assist;          // word 11: 0.0..1.0
  int32_t word12;        // words 12..16: on/off preferences
  int32_t word13;
  int32_t word14;
  int32_t word15;
  int32_t word16;
  int32_t vibration;          // word 17
  int32_t controller;         // word 18: 0..9, -1 none
  int32_t second_controller;  // word 19
};

struct GAMEMODE_USER_SLOT_SERVICES {
  int32_t (*slot_device_kind)(int32_t slot);  // device word, current frame; 0: no device
  int32_t (*is_local_controller)(int32_t slot);  // a user of this machine is on the slot
  int32_t (*is_match_running)();
};
// Null restores the empty world.
void GameMode_SetUserSlotServices(const GAMEMODE_USER_SLOT_SERVICES* services);
const GAMEMODE_USER_SLOT_SERVICES& GameMode_GetUserSlotServices();

// Program-start state: every word of the ten set-ups and their backup 0,
// the controller words (18 and 19) -1.
void GameMode_ResetUserSetups();
USER_SETUP* GameMode_GetUserSetup(int32_t user);        // null outside 0..9
USER_SETUP* GameMode_GetUserSetupBackup(int32_t user);  // null outside 0..9

// Per-word accessors, words 0..17.
int32_t GameMode_GetUserSide(int32_t user);
void GameMode_SetUserSide(int32_t user, int32_t side);
int32_t GameMode_GetUserMenuSide(int32_t user);
void GameMode_SetUserMenuSide(int32_t user, int32_t side);
int32_t GameMode_GetUserControlScheme(int32_t user);
void GameMode_SetUserControlScheme(int32_t user, int32_t scheme);
int32_t GameMode_GetUserSlotValue3(int32_t user);
void GameMode_SetUserSlotValue3(int32_t user, int32_t value);
void* GameMode_GetUserRecord(int32_t user);
void GameMode_SetUserRecord(int32_t user, void* record);
void* GameMode_GetUserSecondRecord(int32_t user);
void GameMode_SetUserSecondRecord(int32_t user, void* record);
int32_t GameMode_GetUserRole(int32_t user);
void GameMode_SetUserRole(int32_t user, int32_t role);
int32_t GameMode_GetUserSlotValue7(int32_t user);
void GameMode_SetUserSlotValue7(int32_t user, int32_t value);
int32_t GameMode_GetUserSlotValue8(int32_t user);
void GameMode_SetUserSlotValue8(int32_t user, int32_t value);
int32_t GameMode_GetUserSlotValue9(int32_t user);
void GameMode_SetUserSlotValue9(int32_t user, int32_t value);
int32_t GameMode_GetUserSlotValue10(int32_t user);
void GameMode_SetUserSlotValue10(int32_t user, int32_t value);
float GameMode_GetUserAssist(int32_t user);
void GameMode_SetUserAssist(int32_t user, float assist);
int32_t GameMode_GetUserSlotValue12(int32_t user);
void GameMode_SetUserSlotValue12(int32_t user, int32_t value);
int32_t GameMode_GetUserSlotValue13(int32_t user);
void GameMode_SetUserSlotValue13(int32_t user, int32_t value);
int32_t GameMode_GetUserSlotValue14(int32_t user);
void GameMode_SetUserSlotValue14(int32_t user, int32_t value);
int32_t GameMode_GetUserSlotValue15(int32_t user);
void GameMode_SetUserSlotValue15(int32_t user, int32_t value);
int32_t GameMode_GetUserSlotValue16(int32_t user);
void GameMode_SetUserSlotValue16(int32_t user, int32_t value);
int32_t GameMode_GetUserVibration(int32_t user);
void GameMode_SetUserVibration(int32_t user, int32_t on);

// Word 18; -1 for a user index outside 0..9.
int32_t GameMode_GetUserController(int32_t user);
// A controller other than -1 is first taken from every user holding it.
// Nothing for a user index outside 0..9.
void GameMode_SetUserController(int32_t user, int32_t controller);
// -1 when no user holds it or for a controller outside 0..9.
int32_t GameMode_FindUserByController(int32_t controller);
// The side word of the set-up of the user who plays on controller slot id
// (user n on slot n): non-zero while a user plays there; 0 outside 0..9.
int32_t GameMode_GetControllerUser(int32_t id);

// GAMEMODE_NO_USER_SLOT when no user has a side.
int32_t GameMode_FindFirstUserSlot();
int32_t GameMode_CountUsersWithSide();
int32_t GameMode_CountUsersWithRecord();
// 1 when two users have different nonzero sides.
int32_t GameMode_AreUsersOnBothSides();
void GameMode_SwapUsers(int32_t a, int32_t b);
void GameMode_BackupUsers();
void GameMode_RestoreUsers();
// Nonzero records clears words 4 and 5 of all ten, nonzero sides words 0
// and 1.
void GameMode_ClearUserLinks(int32_t records, int32_t sides);
void GameMode_ClearUserSlotValue6();
// Words 0..5 of all ten: sides, scheme, word 3 and the records.
void GameMode_ClearUserAssignments();
// Only when the user's controller slot shows no input: side 0 and no
// record, and outside a match no menu side and no second record either.
void GameMode_ReleaseUser(int32_t user);

// 0 for a slot without a device or a free one; else 2 for device words 1
// and 2, 1 for 3, and 3 for 4 and above.
int32_t GameMode_GetControllerClass(int32_t slot);
int32_t GameMode_GetHighestControllerClass();
// 0 without a device or for a free slot; else 1 for a pad, 3 for the
// keyboard and mouse and 2 for every other kind.
int32_t GameMode_GetUserDeviceCategory(int32_t user);
// Phase 0 takes the user's set-up in hand, phase 1 gives its side and
// scheme to the slot's set-up when that one has no side of its own.
// Nothing when either index exceeds 9, the phase exceeds 1 or the two are
// equal.
void GameMode_TransferUser(int32_t user, int32_t slot, int32_t phase);
// Non-zero when the user-side override holds (a user's team still calls
// its plays); no such override exists yet, so 0.
int32_t GameMode_IsUserSideOverride();

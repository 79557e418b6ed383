// The ten user-slot records: whether a slot is in use and active, its
// name, its play block (the 28 words of the practice lessons' progress,
// handed to gameplay) and the current user. A slot's profile block (34,744
// bytes) is what a user profile file stores; until the profile's other
// settings exist the block holds the slot's name (UTF-16, 32 characters
// with the terminator), the play block at its byte 1228 and zeros, and a
// block is valid when its name is terminated and its other bytes are zero.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t MENU_USER_SLOT_COUNT = 10;
constexpr int32_t MENU_USER_NAME_CHARS = 32;
constexpr uint32_t MENU_PROFILE_BLOCK_SIZE = 34744;
constexpr int32_t MENU_PLAY_BLOCK_WORDS = 28;
constexpr uint32_t MENU_PLAY_BLOCK_OFFSET = 1228;

struct MENU_USER_SLOT {
  int32_t used;    // the slot record exists
  int32_t active;  // a user signed in on it
  char16_t name[MENU_USER_NAME_CHARS];
  int32_t team_id = -1;  // the user's team, -1 none
  int32_t play_block[MENU_PLAY_BLOCK_WORDS] = {};
  int32_t experience = 0;  // the user's experience value, from which the user level follows
};

// Clears every slot and the current user.
void VelkoMenu_ResetUserSlots();
MENU_USER_SLOT* VelkoMenu_GetUserSlot(int32_t slot);  // null outside 0..9
int32_t VelkoMenu_GetUserSlotIndex(const MENU_USER_SLOT* slot);  // -1 when not a slot
int VelkoMenu_IsUserSlotActive(int32_t slot);
int32_t VelkoMenu_CountUsedSlots();
// The first active slot among 0..7 (slots 8 and 9 are lent records), null
// when no user is active.
MENU_USER_SLOT* VelkoMenu_GetFirstUserSlot();
int32_t VelkoMenu_GetCurrentUserSlot();  // -1 none
void VelkoMenu_SetCurrentUserSlot(int32_t slot);
// Marks the slot used (and active); null outside 0..9.
MENU_USER_SLOT* VelkoMenu_CreateUserSlot(int32_t slot);
void VelkoMenu_SetSlotName(int32_t slot, const char16_t* name);
// The team whose id the record keeps, null for none or a null record. An
// id whose team no longer exists, or is a group-4 team without players, is
// dropped.
struct TEAMDATA;
TEAMDATA* VelkoMenu_GetUserRecordTeam(MENU_USER_SLOT* record);
void VelkoMenu_SetUserRecordTeam(MENU_USER_SLOT* record, int32_t team_id);
// Profile block of a slot; 0 when the slot is not used.
int VelkoMenu_WriteProfile(void* buffer, int32_t slot);
int VelkoMenu_IsProfileValid(const void* image);
// Installs a valid block into a slot (creating it) under the name, its
// play block with it.
int VelkoMenu_InstallProfile(const void* image, int32_t slot, const char16_t* name);

#include "ui/menu/user_slots.h"

#include <cstring>

#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace user_slots_local {

MENU_USER_SLOT slots[MENU_USER_SLOT_COUNT];
int32_t current = -1;

void CopyName(char16_t* out, const char16_t* name) {
  int32_t n = 0;
  for (; name && name[n] && n < MENU_USER_NAME_CHARS - 1; ++n) out[n] = name[n];
  for (; n < MENU_USER_NAME_CHARS; ++n) out[n] = 0;
}

}  // namespace user_slots_local

void VelkoMenu_ResetUserSlots() {
  for (MENU_USER_SLOT& s : user_slots_local::slots) s = MENU_USER_SLOT{};
  user_slots_local::current = -1;
}

TEAMDATA* VelkoMenu_GetUserRecordTeam(MENU_USER_SLOT* record) {
  if (!record || record->team_id < 0) return nullptr;
  TEAMDATA* team = RosterData_FindTeamById(record->team_id, nullptr);
  if (team && RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4 && team->player_count == 0) team = nullptr;
  if (!team) record->team_id = -1;
  return team;
}

void VelkoMenu_SetUserRecordTeam(MENU_USER_SLOT* record, int32_t team_id) {
  if (record) record->team_id = team_id;
}

MENU_USER_SLOT* VelkoMenu_GetUserSlot(int32_t slot) {
  return (slot < 0 || slot >= MENU_USER_SLOT_COUNT) ? nullptr : &user_slots_local::slots[slot];
}

int32_t VelkoMenu_GetUserSlotIndex(const MENU_USER_SLOT* slot) {
  const MENU_USER_SLOT* base = user_slots_local::slots;
  if (slot < base || slot >= base + MENU_USER_SLOT_COUNT) return -1;
  return static_cast<int32_t>(slot - base);
}

int VelkoMenu_IsUserSlotActive(int32_t slot) {
  const MENU_USER_SLOT* s = VelkoMenu_GetUserSlot(slot);
  return s && s->used && s->active;
}

int32_t VelkoMenu_CountUsedSlots() {
  int32_t n = 0;
  for (const MENU_USER_SLOT& s : user_slots_local::slots) n += s.used ? 1 : 0;
  return n;
}

MENU_USER_SLOT* VelkoMenu_GetFirstUserSlot() {
  for (int32_t i = 0; i < 8; ++i)
    if (VelkoMenu_IsUserSlotActive(i)) return &user_slots_local::slots[i];
  return nullptr;
}

int32_t VelkoMenu_GetCurrentUserSlot() { return user_slots_local::current; }
void VelkoMenu_SetCurrentUserSlot(int32_t slot) {
  user_slots_local::current = (slot >= 0 && slot < MENU_USER_SLOT_COUNT) ? slot : -1;
}

MENU_USER_SLOT* VelkoMenu_CreateUserSlot(int32_t slot) {
  MENU_USER_SLOT* s = VelkoMenu_GetUserSlot(slot);
  if (s) {
    s->used = 1;
    s->active = 1;
  }
  return s;
}

void VelkoMenu_SetSlotName(int32_t slot, const char16_t* name) {
  MENU_USER_SLOT* s = VelkoMenu_GetUserSlot(slot);
  if (s) user_slots_local::CopyName(s->name, name);
}

int VelkoMenu_WriteProfile(void* buffer, int32_t slot) {
  const MENU_USER_SLOT* s = VelkoMenu_GetUserSlot(slot);
  if (!buffer || !s || !s->used) return 0;
  std::memset(buffer, 0, MENU_PROFILE_BLOCK_SIZE);
  std::memcpy(buffer, s->name, sizeof(s->name));
  std::memcpy(static_cast<unsigned char*>(buffer) + MENU_PLAY_BLOCK_OFFSET, s->play_block, sizeof(s->play_block));
  return 1;
}

int VelkoMenu_IsProfileValid(const void* image) {
  if (!image) return 0;
  const unsigned char* bytes = static_cast<const unsigned char*>(image);
  char16_t name[MENU_USER_NAME_CHARS];
  std::memcpy(name, bytes, sizeof(name));
  bool terminated = false;
  for (char16_t c : name) terminated = terminated || c == 0;
  if (!terminated) return 0;
  constexpr uint32_t kPlayEnd = MENU_PLAY_BLOCK_OFFSET + MENU_PLAY_BLOCK_WORDS * sizeof(int32_t);
  for (uint32_t i = sizeof(name); i < MENU_PROFILE_BLOCK_SIZE; ++i)
    if (bytes[i] && (i < MENU_PLAY_BLOCK_OFFSET || i >= kPlayEnd)) return 0;
  return 1;
}

int VelkoMenu_InstallProfile(const void* image, int32_t slot, const char16_t* name) {
  if (!VelkoMenu_IsProfileValid(image)) return 0;
  MENU_USER_SLOT* s = VelkoMenu_CreateUserSlot(slot);
  if (!s) return 0;
  VelkoMenu_SetSlotName(slot, name);
  std::memcpy(s->play_block, static_cast<const unsigned char*>(image) + MENU_PLAY_BLOCK_OFFSET, sizeof(s->play_block));
  return 1;
}

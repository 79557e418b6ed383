/*
 * Holds ten user set-ups and their backup in one static store and lets callers read and change
 * them by user index, with the range checked before the arrays are touched. The same index serves
 * as the controller slot when the installed callbacks are asked about devices. Backup and restore
 * copy all ten records at once, while a transfer between two users takes two calls that share a
 * held copy.
 */
#include "league/game_mode/settings/user_setup.h"

namespace user_setup_local {

constexpr int32_t kPadKind = 4;            // an XInput gamepad
constexpr int32_t kKeyboardMouseKind = 3;  // the keyboard-and-mouse port

// Zero is a real controller number, so the two controller words need -1 to mean that nothing is
// held.
USER_SETUP StartState() {
  USER_SETUP s = {};
  s.controller = GAMEMODE_NO_CONTROLLER;
  s.second_controller = GAMEMODE_NO_CONTROLLER;
  return s;
}

struct STORE {
  USER_SETUP setups[GAMEMODE_USER_SETUPS];
  USER_SETUP backup[GAMEMODE_USER_SETUPS];
  STORE() { Reset(); }
  void Reset() {
    for (USER_SETUP& s : setups) s = StartState();
    for (USER_SETUP& s : backup) s = StartState();
  }
};
STORE store;
GAMEMODE_USER_SLOT_SERVICES services = {};
USER_SETUP in_transfer = {};
int32_t transfer_user = -1;

bool InRange(int32_t user) { return user >= 0 && user < GAMEMODE_USER_SETUPS; }
USER_SETUP* At(int32_t user) { return InRange(user) ? &store.setups[user] : nullptr; }
int32_t DeviceKind(int32_t slot) { return services.slot_device_kind ? services.slot_device_kind(slot) : 0; }
bool LocalSlot(int32_t slot) { return services.is_local_controller && services.is_local_controller(slot) != 0; }
bool InMatch() { return services.is_match_running && services.is_match_running() != 0; }

template <typename T>
T Get(int32_t user, T USER_SETUP::*word) {
  return InRange(user) ? store.setups[user].*word : T{};
}
template <typename T>
void Set(int32_t user, T USER_SETUP::*word, T value) {
  if (InRange(user)) store.setups[user].*word = value;
}

}  // namespace user_setup_local

namespace L = user_setup_local;

void GameMode_SetUserSlotServices(const GAMEMODE_USER_SLOT_SERVICES* services) {
  // The table is copied, so the caller's struct may go away afterwards; the functions it points to
  // must stay callable.
  L::services = services ? *services : GAMEMODE_USER_SLOT_SERVICES{};
}
const GAMEMODE_USER_SLOT_SERVICES& GameMode_GetUserSlotServices() { return L::services; }

void GameMode_ResetUserSetups() {
  L::store.Reset();
  L::in_transfer = {};
  L::transfer_user = -1;
}

// Writing the controller word through this pointer skips the step in GameMode_SetUserController
// that takes the controller from other users.
USER_SETUP* GameMode_GetUserSetup(int32_t user) { return L::At(user); }
USER_SETUP* GameMode_GetUserSetupBackup(int32_t user) { return L::InRange(user) ? &L::store.backup[user] : nullptr; }

// Set deduces T from both the field and the value, so a TYPE that differs from the field's type
// does not compile. The controller word has its own pair below because it reads -1 for a bad index
// and must stay unique.
#define GAMEMODE_USER_WORD(GET, SET, TYPE, FIELD)                                     \
  TYPE GameMode_##GET(int32_t user) { return L::Get(user, &USER_SETUP::FIELD); }       \
  void GameMode_##SET(int32_t user, TYPE value) { L::Set(user, &USER_SETUP::FIELD, value); }
GAMEMODE_USER_WORD(GetUserSide, SetUserSide, int32_t, side)
int32_t GameMode_GetControllerUser(int32_t id) { return GameMode_GetUserSide(id); }
GAMEMODE_USER_WORD(GetUserMenuSide, SetUserMenuSide, int32_t, menu_side)
GAMEMODE_USER_WORD(GetUserControlScheme, SetUserControlScheme, int32_t, scheme)
GAMEMODE_USER_WORD(GetUserSlotValue3, SetUserSlotValue3, int32_t, word3)
GAMEMODE_USER_WORD(GetUserRecord, SetUserRecord, void*, record)
GAMEMODE_USER_WORD(GetUserSecondRecord, SetUserSecondRecord, void*, second_record)
GAMEMODE_USER_WORD(GetUserRole, SetUserRole, int32_t, role)
GAMEMODE_USER_WORD(GetUserSlotValue7, SetUserSlotValue7, int32_t, word7)
GAMEMODE_USER_WORD(GetUserSlotValue8, SetUserSlotValue8, int32_t, word8)
GAMEMODE_USER_WORD(GetUserSlotValue9, SetUserSlotValue9, int32_t, word9)
GAMEMODE_USER_WORD(GetUserSlotValue10, SetUserSlotValue10, int32_t, word10)
GAMEMODE_USER_WORD(GetUserAssist, SetUserAssist, float, assist)
GAMEMODE_USER_WORD(GetUserSlotValue12, SetUserSlotValue12, int32_t, word12)
GAMEMODE_USER_WORD(GetUserSlotValue13, SetUserSlotValue13, int32_t, word13)
GAMEMODE_USER_WORD(GetUserSlotValue14, SetUserSlotValue14, int32_t, word14)
GAMEMODE_USER_WORD(GetUserSlotValue15, SetUserSlotValue15, int32_t, word15)
GAMEMODE_USER_WORD(GetUserSlotValue16, SetUserSlotValue16, int32_t, word16)
GAMEMODE_USER_WORD(GetUserVibration, SetUserVibration, int32_t, vibration)
#undef GAMEMODE_USER_WORD

int32_t GameMode_GetUserController(int32_t user) {
  return L::InRange(user) ? L::store.setups[user].controller : GAMEMODE_NO_CONTROLLER;
}

void GameMode_SetUserController(int32_t user, int32_t controller) {
  if (!L::InRange(user)) return;
  // Giving controller 5, held by user 2, to user 7 leaves user 2 with -1. The value -1 skips the
  // search, since several users may hold no controller at once.
  if (controller != GAMEMODE_NO_CONTROLLER)
    for (USER_SETUP& s : L::store.setups)
      if (s.controller == controller) s.controller = GAMEMODE_NO_CONTROLLER;
  L::store.setups[user].controller = controller;
}

int32_t GameMode_FindUserByController(int32_t controller) {
  if (controller > 9) return -1;
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i)
    if (L::store.setups[i].controller == controller) return i;
  return -1;
}

int32_t GameMode_FindFirstUserSlot() {
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i)
    if (L::store.setups[i].side != 0) return i;
  // Lies above every valid index, so test for it before indexing; GameMode_GetUserSetup answers
  // null for it.
  return GAMEMODE_NO_USER_SLOT;
}

int32_t GameMode_CountUsersWithSide() {
  int32_t n = 0;
  for (const USER_SETUP& s : L::store.setups) n += s.side != 0;
  return n;
}

int32_t GameMode_CountUsersWithRecord() {
  int32_t n = 0;
  for (const USER_SETUP& s : L::store.setups) n += s.record != nullptr;
  return n;
}

int32_t GameMode_AreUsersOnBothSides() {
  int32_t seen = 0;
  for (const USER_SETUP& s : L::store.setups) {
    if (s.side == 0) continue;
    // An earlier mismatch would have returned, so seen stands for all sides met so far. Sides 0,
    // 1, 0, 2 set seen at user 1 and return 1 at user 3.
    if (seen != 0 && s.side != seen) return 1;
    seen = s.side;
  }
  return 0;
}

void GameMode_SwapUsers(int32_t a, int32_t b) {
  USER_SETUP* x = L::At(a);
  USER_SETUP* y = L::At(b);
  if (!x || !y || x == y) return;
  // Whole records change places, controller words included, so a controller still has one holder.
  const USER_SETUP t = *x;
  *x = *y;
  *y = t;
}

void GameMode_BackupUsers() {
  // Record links are copied as bare pointers, so what they point to must still exist when the
  // backup is restored.
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i) L::store.backup[i] = L::store.setups[i];
}

void GameMode_RestoreUsers() {
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i) L::store.setups[i] = L::store.backup[i];
}

void GameMode_ClearUserLinks(int32_t records, int32_t sides) {
  for (USER_SETUP& s : L::store.setups) {
    if (records) {
      s.record = nullptr;
      s.second_record = nullptr;
    }
    if (sides) {
      s.side = 0;
      s.menu_side = 0;
    }
  }
}

void GameMode_ClearUserSlotValue6() {
  for (USER_SETUP& s : L::store.setups) s.role = 0;
}

void GameMode_ClearUserAssignments() {
  for (USER_SETUP& s : L::store.setups) {
    s.side = 0;
    s.menu_side = 0;
    s.scheme = 0;
    s.word3 = 0;
    s.record = nullptr;
    s.second_record = nullptr;
  }
}

void GameMode_ReleaseUser(int32_t user) {
  USER_SETUP* s = L::At(user);
  // The user index doubles as the slot. With no device callback the kind is 0 and the release goes
  // ahead.
  if (!s || L::DeviceKind(user) != 0) return;
  s->side = 0;
  s->record = nullptr;
  if (!L::InMatch()) {
    s->menu_side = 0;
    s->second_record = nullptr;
  }
}

int32_t GameMode_GetControllerClass(int32_t slot) {
  // Only a controller of this machine has a class.
  if (!L::InRange(slot) || !L::LocalSlot(slot)) return 0;
  const int32_t device = L::DeviceKind(slot);
  if (device <= 0) return 0;
  if (device <= 2) return 2;
  return device == 3 ? 1 : 3;
}

int32_t GameMode_GetHighestControllerClass() {
  int32_t best = 0;
  for (int32_t slot = 0; slot < GAMEMODE_USER_SETUPS; ++slot) {
    const int32_t c = GameMode_GetControllerClass(slot);
    // Classes are compared as ranks: local slots with kinds 3 and 1 have classes 1 and 2, so the
    // result is 2.
    if (c > best) best = c;
  }
  return best;
}

int32_t GameMode_GetUserDeviceCategory(int32_t user) {
  if (!L::InRange(user) || !L::LocalSlot(user)) return 0;
  // These numbers differ from the controller classes: kind 3 is class 1 but category 3, and kind 4
  // is class 3 but category 1.
  const int32_t kind = L::DeviceKind(user);
  if (kind == 0) return 0;
  if (kind == L::kPadKind) return 1;
  return kind == L::kKeyboardMouseKind ? 3 : 2;
}

void GameMode_TransferUser(int32_t user, int32_t slot, int32_t phase) {
  if (!L::InRange(user) || !L::InRange(slot) || phase < 0 || phase > 1 || user == slot) return;
  if (phase == 0) {
    // Being a copy, it misses later changes to the user. Another phase 0 replaces it.
    L::in_transfer = L::store.setups[user];
    L::transfer_user = user;
    return;
  }
  if (L::transfer_user != user) return;  // phase 1 without its phase 0
  USER_SETUP& to = L::store.setups[slot];
  if (to.side == 0) {
    to.side = L::in_transfer.side;
    to.scheme = L::in_transfer.scheme;
  }
  // Emptied even when the target kept its own side, so a repeated phase 1 does nothing.
  L::transfer_user = -1;
}

int32_t GameMode_IsUserSideOverride() { return 0; }

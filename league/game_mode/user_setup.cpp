#include "league/game_mode/user_setup.h"

#include <cstring>

namespace user_setup_local {

constexpr int32_t kPadKind = 4;            // an XInput gamepad
constexpr int32_t kKeyboardMouseKind = 3;  // the keyboard-and-mouse port

USER_SETUP setups[GAMEMODE_USER_SETUPS] = {};
GAMEMODE_USER_SLOT_SERVICES services = {};
USER_SETUP in_transfer = {};
int32_t transfer_user = -1;

bool InRange(int32_t user) { return user >= 0 && user < GAMEMODE_USER_SETUPS; }
USER_SETUP* At(int32_t user) { return InRange(user) ? &setups[user] : nullptr; }
int32_t DeviceKind(int32_t slot) { return services.slot_device_kind ? services.slot_device_kind(slot) : 0; }
bool SlotFree(int32_t slot) { return services.slot_free && services.slot_free(slot) != 0; }
bool InMatch() { return services.is_match_running && services.is_match_running() != 0; }

}  // namespace user_setup_local

namespace L = user_setup_local;

void GameMode_SetUserSlotServices(const GAMEMODE_USER_SLOT_SERVICES* services) {
  L::services = services ? *services : GAMEMODE_USER_SLOT_SERVICES{};
}

void GameMode_ResetUserSetups() {
  std::memset(static_cast<void*>(L::setups), 0, sizeof L::setups);
  L::in_transfer = {};
  L::transfer_user = -1;
}

USER_SETUP* GameMode_GetUserSetup(int32_t user) { return L::At(user); }

int32_t GameMode_FindFirstUserSlot() {
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i)
    if (L::setups[i].side != 0) return i;
  return -1;
}

int32_t GameMode_GetUserSide(int32_t user) { return L::InRange(user) ? L::setups[user].side : 0; }
void GameMode_SetUserSide(int32_t user, int32_t side) {
  if (USER_SETUP* s = L::At(user)) s->side = side;
}
int32_t GameMode_GetUserControlScheme(int32_t user) { return L::InRange(user) ? L::setups[user].scheme : 0; }
void GameMode_SetUserControlScheme(int32_t user, int32_t scheme) {
  if (USER_SETUP* s = L::At(user)) s->scheme = scheme;
}
int32_t GameMode_GetUserSlotValue1(int32_t user) { return L::InRange(user) ? L::setups[user].snapshot_side : 0; }
void GameMode_SetUserSlotValue1(int32_t user, int32_t value) {
  if (USER_SETUP* s = L::At(user)) s->snapshot_side = value;
}
void* GameMode_GetUserRecord(int32_t user) { return L::InRange(user) ? L::setups[user].user_record : nullptr; }
void GameMode_SetUserRecord(int32_t user, void* record) {
  if (USER_SETUP* s = L::At(user)) s->user_record = record;
}
void* GameMode_GetSavedUserRecord(int32_t user) { return L::InRange(user) ? L::setups[user].saved_record : nullptr; }
void GameMode_SetSavedUserRecord(int32_t user, void* record) {
  if (USER_SETUP* s = L::At(user)) s->saved_record = record;
}
int32_t GameMode_GetUserSlotValue6(int32_t user) { return L::InRange(user) ? L::setups[user].word6 : 0; }

void GameMode_ClearUserSlotValue6() {
  for (USER_SETUP& s : L::setups) s.word6 = 0;
}

void GameMode_SwapUserSetups(int32_t a, int32_t b) {
  USER_SETUP* x = L::At(a);
  USER_SETUP* y = L::At(b);
  if (!x || !y || x == y) return;
  const USER_SETUP t = *x;
  *x = *y;
  *y = t;
}

int32_t GameMode_GetUserDeviceCategory(int32_t user) {
  if (!L::InRange(user) || L::SlotFree(user)) return 0;
  const int32_t kind = L::DeviceKind(user);
  if (kind == 0) return 0;
  if (kind == L::kPadKind) return 1;
  return kind == L::kKeyboardMouseKind ? 3 : 2;
}

void GameMode_TransferUser(int32_t user, int32_t slot, int32_t phase) {
  if (!L::InRange(user) || !L::InRange(slot) || phase < 0 || phase > 1 || user == slot) return;
  if (phase == 0) {
    L::in_transfer = L::setups[user];
    L::transfer_user = user;
    return;
  }
  if (L::transfer_user != user) return;  // phase 1 without its phase 0
  USER_SETUP& to = L::setups[slot];
  if (to.side == 0) {
    to.side = L::in_transfer.side;
    to.scheme = L::in_transfer.scheme;
  }
  L::transfer_user = -1;
}

void GameMode_ClearUserSetup(int32_t user) {
  USER_SETUP* s = L::At(user);
  if (!s || L::DeviceKind(user) != 0) return;
  s->side = 0;
  s->user_record = nullptr;
  if (!L::InMatch()) {
    s->snapshot_side = 0;
    s->saved_record = nullptr;
  }
}

/*
 * Tracks which side each of ten controller slots has chosen and passes the choice on to the user
 * set-ups through a table of service callbacks. Controller_UpdateSideScreen drives it offline: it
 * clears slots that are not present, gives newcomers a join number and turns left and right
 * presses into one-step moves. A move updates the slot's record, then the user's side, then the
 * user's record link, in that order because the link depends on the side. Online the slot records
 * are frozen and moves change just the user's side.
 */
#include "engine/input/side_selection.h"

namespace {

// selection and previous hold 0, 1 or 2. join is -1 for none; values of -2 and below exist only
// while Controller_SetSideSelection renumbers.
struct SIDE_RECORD {
  int32_t selection;
  int32_t previous;
  int32_t moved;
  int32_t join;
};

// Spelled out because join has to start at -1: a zeroed record would claim join number 0.
SIDE_RECORD g_side_records[SIDE_SLOTS] = {
    {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1},
    {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}};
int32_t g_side_expected = 0;
KZSIDE_SERVICES g_side_svc = {};

bool SideInRange(int32_t slot) { return slot >= 0 && slot < SIDE_SLOTS; }
bool SideOnline() { return g_side_svc.is_online_game && g_side_svc.is_online_game() != 0; }
bool SideHasDevice(int32_t slot) { return g_side_svc.slot_has_device && g_side_svc.slot_has_device(slot) != 0; }
// Offline a device is enough. Online the slot must be allowed too, and a missing slot_allowed
// entry counts as allowed.
bool SidePresent(int32_t slot) {
  if (!SideHasDevice(slot)) return false;
  if (SideOnline()) return g_side_svc.slot_allowed == nullptr || g_side_svc.slot_allowed(slot) != 0;
  return true;
}
int32_t SideUserSide(int32_t user) { return g_side_svc.user_side ? g_side_svc.user_side(user) : 0; }
void SideSetUserSide(int32_t user, int32_t side) {
  if (g_side_svc.set_user_side) g_side_svc.set_user_side(user, side);
}
void SideSetLink(int32_t user, void* record) {
  if (g_side_svc.set_user_record_link) g_side_svc.set_user_record_link(user, record);
}
bool SideMatchRunning() { return g_side_svc.is_match_running && g_side_svc.is_match_running() != 0; }

// User records apply offline, with no launch set and a play type of 0 to 2. A missing play_type
// entry reads as 0 and so passes.
bool SideUserRecordsApply() {
  if (SideOnline()) return false;
  if (g_side_svc.game_type_launch_set && g_side_svc.game_type_launch_set() != 0) return false;
  const int32_t type = g_side_svc.play_type ? g_side_svc.play_type() : 0;
  return type >= 0 && type <= 2;
}

// Moves one step and returns 1 if it counted as a move. From the far side the slot stops at the
// centre first: selection 2 moved toward 1 becomes 0, and the next move makes it 1. A slot already
// at the target, or at the centre facing a full side, returns 0.
int32_t SideMove(int32_t slot, int32_t toward, int32_t from) {
  if (!SideInRange(slot)) return 0;
  const int32_t current = g_side_records[slot].selection;
  if (current == toward) return 0;
  if (current == 0) {
    if (Controller_CountUsersOnSide(toward) >= Controller_GetMaxUsersPerSide()) return 0;
    // Has no effect online, where the line below still changes the user's side.
    Controller_SetSideSelection(slot, toward);
    SideSetUserSide(slot, toward);
  } else if (current == from && SideOnline()) {
    // Online the record stays; a full side still counts as a move.
    if (Controller_CountUsersOnSide(toward) < Controller_GetMaxUsersPerSide()) SideSetUserSide(slot, toward);
  } else {
    Controller_SetSideSelection(slot, 0);
    SideSetUserSide(slot, 0);
  }
  // Controller_UpdateSideScreen ignores the slot's presses while this is set, so one press cannot
  // move it again on the next frame.
  g_side_records[slot].moved = 1;
  // Must follow the side change, since it reads the user's side back.
  Controller_BindUserRecord(slot);
  if (g_side_svc.play_sound) g_side_svc.play_sound(SIDE_MOVE_SOUND);
  return 1;
}

}  // namespace

// Copies the table, so the caller need not keep its own.
void Controller_SetSideServices(const KZSIDE_SERVICES* services) {
  g_side_svc = services ? *services : KZSIDE_SERVICES{};
}
const KZSIDE_SERVICES& Controller_GetSideServices() { return g_side_svc; }

int32_t Controller_GetSideSelection(int32_t slot) { return SideInRange(slot) ? g_side_records[slot].selection : 0; }
int32_t Controller_GetPreviousSide(int32_t slot) { return SideInRange(slot) ? g_side_records[slot].previous : 0; }
int32_t Controller_GetMovedFlag(int32_t slot) { return SideInRange(slot) ? g_side_records[slot].moved : 0; }
void Controller_SetMovedFlag(int32_t slot, int32_t value) {
  if (SideInRange(slot)) g_side_records[slot].moved = value;
}
int32_t Controller_GetJoinNumber(int32_t slot) { return SideInRange(slot) ? g_side_records[slot].join : -1; }

int32_t Controller_FindSlotByJoinNumber(int32_t n) {
  // Refusing negatives matters: searching for -1 would otherwise match a slot that has no number.
  if (n < 0 || n > 11) return -1;
  for (int32_t i = 0; i < SIDE_SLOTS; ++i)
    if (g_side_records[i].join == n) return i;
  return -1;
}

void Controller_SetExpectedUserCount(int32_t n) { g_side_expected = n; }

int32_t Controller_CountPresentUsers() {
  int32_t count = 0;
  for (int32_t i = 0; i < SIDE_SLOTS; ++i) count += SidePresent(i) ? 1 : 0;
  return count;
}

// Counts by the users' set-ups, not by the selection records, and skips slots without a device.
int32_t Controller_CountUsersOnSide(int32_t side) {
  int32_t count = 0;
  for (int32_t i = 0; i < SIDE_SLOTS; ++i) count += (SideHasDevice(i) && SideUserSide(i) == side) ? 1 : 0;
  return count;
}

// Five, except in play type 4, where the smaller limit holds for both sides: limits of 3 and 5
// give 3. The preset fives stand if the callback writes nothing.
int32_t Controller_GetMaxUsersPerSide() {
  if (g_side_svc.play_type && g_side_svc.play_type() == 4 && g_side_svc.side_limits) {
    int32_t home = 5, away = 5;
    g_side_svc.side_limits(&home, &away);
    return home < away ? home : away;
  }
  return 5;
}

// Besides storing the choice, this gives out and takes back join numbers, so calling it with an
// unchanged selection still has an effect when a device has come or gone.
void Controller_SetSideSelection(int32_t slot, int32_t selection) {
  if (!SideInRange(slot) || SideOnline()) return;
  SIDE_RECORD& r = g_side_records[slot];
  r.previous = r.selection;
  r.selection = selection;
  const bool present = SidePresent(slot);
  if (!present && r.join >= 0) {
    r.join = -1;
    // The gap a leaver makes is closed only once the number present equals the expected count;
    // until then the others keep their numbers.
    if (Controller_CountPresentUsers() == g_side_expected) {
      int32_t next = 0;
      for (int32_t n = 0; n < SIDE_SLOTS; ++n) {
        const int32_t s = Controller_FindSlotByJoinNumber(n);
        // Numbers 0, 2 and 3 are marked -2, -3 and -4, and the loop below turns those into 0, 1
        // and 2. The marks sit below -1, so they cannot be confused with a number or with none.
        if (s >= 0) g_side_records[s].join = -2 - next++;  // mark, keep order
      }
      for (auto& other : g_side_records)
        if (other.join <= -2) other.join = -2 - other.join;
    }
  }
  if (present && r.join < 0) {
    // Takes the lowest free number: with 0 and 2 in use it gives 1. This slot has none, so at most
    // nine of the ten are taken.
    for (int32_t n = 0; n < SIDE_SLOTS; ++n) {
      if (Controller_FindSlotByJoinNumber(n) < 0) {
        r.join = n;
        break;
      }
    }
  }
}

int32_t Controller_MoveTowardHome(int32_t slot) { return SideMove(slot, 1, 2); }
int32_t Controller_MoveTowardAway(int32_t slot) { return SideMove(slot, 2, 1); }

// Rebuilds the records from the users' sides. Sides are cleared before they are read back, so with
// clear_sides set the selections end at the centre.
void Controller_ResetSideSelection(int32_t clear_sides, int32_t clear_user_records) {
  for (int32_t i = 0; i < SIDE_SLOTS; ++i) {
    if (clear_sides) SideSetUserSide(i, 0);
    if (clear_user_records) SideSetLink(i, nullptr);
    g_side_records[i].previous = 0;
    g_side_records[i].join = -1;
    const int32_t side = SideUserSide(i);
    Controller_SetSideSelection(i, (side == 1 || side == 2) ? side : 0);
    g_side_records[i].moved = 0;
  }
  // With 0 expected, join numbers are closed up only when nobody is present, until a new count is
  // set.
  g_side_expected = 0;
}

// Stores each user's side and record link, for Controller_BindUserRecord to compare against while
// a match runs.
void Controller_SnapshotUserSetups() {
  if (!SideUserRecordsApply() || !g_side_svc.set_snapshot) return;
  for (int32_t i = 0; i < SIDE_SLOTS; ++i)
    g_side_svc.set_snapshot(i, SideUserSide(i), g_side_svc.user_record_link ? g_side_svc.user_record_link(i) : nullptr);
}

// Chooses the user's record link. It is null at the centre or where user records do not apply;
// otherwise it comes from the snapshot during a match, or from the active record, or stays as it
// was.
void Controller_BindUserRecord(int32_t user) {
  if (!SideInRange(user)) return;
  const int32_t side = SideUserSide(user);
  if (!SideUserRecordsApply() || side == 0) {
    SideSetLink(user, nullptr);
    return;
  }
  if (SideMatchRunning()) {
    const int32_t stored = g_side_svc.snapshot_side ? g_side_svc.snapshot_side(user) : 0;
    // During a match the stored record is given back only on the side it was stored for; on the
    // other side the user has no link.
    SideSetLink(user, (stored == side && g_side_svc.snapshot_record) ? g_side_svc.snapshot_record(user) : nullptr);
    return;
  }
  void* active = g_side_svc.active_user_slot_record ? g_side_svc.active_user_slot_record(user) : nullptr;
  if (active) {
    SideSetLink(user, active);
    return;
  }
  void* existing = g_side_svc.user_record_link ? g_side_svc.user_record_link(user) : nullptr;
  SideSetLink(user, existing);
}

void Controller_UpdateSideScreen(void* screen) {
  if (SideOnline()) return;
  for (int32_t i = 0; i < SIDE_SLOTS; ++i) {
    if (!SidePresent(i)) {
      // For an absent slot this also gives up the join number. The side is cleared before the bind
      // below, which then sets the link to null.
      Controller_SetSideSelection(i, 0);
      g_side_records[i].moved = 0;
      SideSetUserSide(i, 0);
      Controller_BindUserRecord(i);
      continue;
    }
    // A present slot without a number has just joined: this call gives it one and starts it at the
    // centre.
    if (g_side_records[i].join < 0) {
      Controller_SetSideSelection(i, 0);
      g_side_records[i].moved = 0;
    }
    if (g_side_records[i].moved) continue;
    const bool blocked = g_side_svc.screen_blocks_input && g_side_svc.screen_blocks_input(screen) != 0;
    const uint32_t pressed = (blocked || !g_side_svc.slot_pressed) ? 0u : g_side_svc.slot_pressed(i);
    int32_t moved = 0;
    if (pressed & SIDE_BIT_RIGHT) moved = Controller_MoveTowardHome(i);
    // Tried only if the right press made no move, so with both pressed the slot takes one step.
    if (!moved && (pressed & SIDE_BIT_LEFT)) Controller_MoveTowardAway(i);
  }
}

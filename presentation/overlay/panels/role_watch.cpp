/*
 * Picks one user slot at the start, then compares the role that user's player held before a play
 * assignment with the one held after it, and queues an event when they differ. Both assignment
 * hooks write into one shared state and the update does the comparing, so the working order is
 * before, after, update. While the state is not armed, the hooks and the update return at once.
 */
#include "presentation/overlay/panels/role_watch.h"

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/rating_indicator.h"

namespace role_watch_local {

constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kSlots = 10;

struct STATE {
  int32_t armed;
  int32_t slot;
  int32_t side;  // the user's side, 0 home or 1 away
  int32_t had_record;
  PLAYERDATA* player_before;
  int32_t role_before;
  int32_t pending;  // new assignments of the user's side wait for the update
  PLAYERDATA* players[ROLE_WATCH_PLAYERS];
  int32_t roles[ROLE_WATCH_PLAYERS];
  int32_t other_side_assigned;
};
STATE state;

bool SlotInUse(int32_t slot) {
  const OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
  return s.Online_IsControllerSlotFree && s.Online_IsControllerSlotFree(slot);
}

// The player the slot's user controls now.
PLAYERDATA* UserPlayer(int32_t slot) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->user_slot == slot) return static_cast<PLAYER_ACTOR*>(a)->player;
  return nullptr;
}

}  // namespace role_watch_local

namespace RWL = role_watch_local;

void Overlay_StartRoleWatch() {
  RWL::state = RWL::STATE{};
  // Slot 0 is valid, so -1 has to mark that none is chosen; the search below also runs on that
  // test.
  RWL::state.slot = -1;
  const bool single = Overlay_HasGameTypeRule6Bit3() != 0;
  if (!single) {
    const int32_t play_type = GameMode_GetPlayType();
    if (GameMode_GetLeagueMode() != RWL::kCareerLeagueMode || (play_type != 1 && play_type != 2) ||
        GameMode_IsOverrideEnabled())
      return;
  }
  for (int32_t s = 0; s < RWL::kSlots && RWL::state.slot < 0; ++s) {
    if (!RWL::SlotInUse(s)) continue;
    const int32_t side = GameMode_GetUserSide(s);
    // With the rule bit set any side is accepted, and a side other than 2 is taken as home.
    if (single || side == 1 || side == 2) {
      RWL::state.slot = s;
      RWL::state.side = side == 2 ? 1 : 0;
    }
  }
  if (RWL::state.slot >= 0) RWL::state.armed = 1;
}

void Overlay_EndRoleWatch() {
  RWL::state = RWL::STATE{};
  RWL::state.slot = -1;
}

void Overlay_OnRoleAssignmentBefore(int32_t side, PLAYERDATA* const players[ROLE_WATCH_PLAYERS],
                                    const int32_t roles[ROLE_WATCH_PLAYERS]) {
  RWL::STATE& s = RWL::state;
  if (!s.armed || side != s.side || !players || !roles) return;
  PLAYERDATA* user = RWL::UserPlayer(s.slot);
  // The null test on the entry matters when the user controls no player: an empty entry would
  // otherwise match the null user.
  for (int32_t i = 0; i < ROLE_WATCH_PLAYERS; ++i)
    if (players[i] && players[i] == user) {
      s.had_record = 1;
      s.player_before = user;
      s.role_before = roles[i];
    }
}

void Overlay_OnRoleAssignmentAfter(int32_t side, PLAYERDATA* const players[ROLE_WATCH_PLAYERS],
                                   const int32_t roles[ROLE_WATCH_PLAYERS]) {
  RWL::STATE& s = RWL::state;
  if (!s.armed || !players || !roles) return;
  if (side != s.side) {
    s.other_side_assigned = 1;
    return;
  }
  // Only copied here; a further assignment before the next update replaces this one.
  for (int32_t i = 0; i < ROLE_WATCH_PLAYERS; ++i) {
    s.players[i] = players[i];
    s.roles[i] = roles[i];
  }
  s.pending = 1;
}

void Overlay_UpdateRoleWatch(float) {
  RWL::STATE& s = RWL::state;
  if (!s.armed || !s.pending) return;
  s.pending = 0;
  PLAYERDATA* user = RWL::UserPlayer(s.slot);
  for (int32_t i = 0; i < ROLE_WATCH_PLAYERS; ++i) {
    if (!s.players[i] || s.players[i] != user) continue;
    const int32_t role = s.roles[i];
    // Once a record exists, role 0 alone is no change: 3 to 0 queues nothing, 3 to 5 queues role
    // 5. A first record or another player queues an event whatever the role is.
    const bool changed = !s.had_record || (role != 0 && role != s.role_before) || user != s.player_before;
    if (changed)
      Overlay_QueueRoleChangeEvent(Window_ToOffset(user), role, s.had_record);
    // Set after the event is queued, because the event carries the old value, which tells a first
    // report from a later one.
    s.had_record = 1;
    s.player_before = user;
    s.role_before = role;
    return;
  }
}

int32_t Overlay_IsRoleWatchArmed() { return RWL::state.armed; }
int32_t Overlay_GetRoleWatchSlot() { return RWL::state.slot; }

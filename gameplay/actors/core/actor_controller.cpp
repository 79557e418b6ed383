#include "gameplay/actors/core/actor_controller.h"

#include "engine/input/match_input.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/stick_gestures.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/pointer_assist.h"
#include "gameplay/coach/shot_zones.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace actor_controller_local {

ACTOR_CONTROLLER pool[ACTOR_CONTROLLER_POOL];
PLAYERDATA* preferred[ACTOR_CONTROL_USERS] = {};
PLAYERDATA* last_player[ACTOR_CONTROL_USERS] = {};
int32_t single_user_mode = 0;
int32_t sideways_filter = 0;
void (*start_trace)(const char* name) = nullptr;

void Trace(const char* name) {
  if (start_trace) start_trace(name);
}

bool ValidUser(int32_t user) { return user >= 0 && user < ACTOR_CONTROL_USERS; }

// Word 6 of the user's set-up: 0 none, otherwise the court slot.
int32_t PositionLock(int32_t user) { return ValidUser(user) ? GameMode_GetUserRole(user) : 0; }

bool IsComputer(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot == -1; }

void CancelMove(ACTOR_CONTROLLER* c) {
  c->requested_move = 0;
  if (c->on_move_changed) c->on_move_changed(c, 0);
}

// The shared binding step; the lock updates only where the binding asks.
void Bind(GAME_ACTOR* player, int32_t user, bool lock_updates) {
  ACTOR_CONTROLLER* c = player->controller;
  if (!c) return;
  const int32_t mode = c->mode;
  c->user_slot = user;
  CancelMove(c);
  c->mode = mode;
  if (!lock_updates || !PositionLock(user)) return;
  GameMode_SetUserRole(user, Actor_GetCourtSlot(player));
  if (!preferred[user]) preferred[user] = Actor_GetPlayerRow(player);
}

// The side's team record for a user side 1 (home) or 2 (away).
TEAM_GAME_RECORD* TeamOfSide(int32_t side) {
  return side == 1 || side == 2 ? Player_GetTeamGameRecord(side - 1) : nullptr;
}

GAME_ACTOR* BindByRemembered(int32_t user, TEAM_GAME_RECORD* team) {
  if (!preferred[user]) return nullptr;
  GAME_ACTOR* by_preferred = nullptr;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if ((p->flags & ACTOR_FLAG_SKIP) || !IsComputer(p)) continue;
    PLAYERDATA* row = Actor_GetPlayerRow(p);
    if (!row) continue;
    if (row == last_player[user]) return p;
    if (row == preferred[user] && !by_preferred) by_preferred = p;
  }
  return by_preferred;
}

// Marks every player of the side's roster walk with the user-side values.
void MarkRoster(TEAM_GAME_RECORD* team, uint32_t set, uint32_t clear) {
  if (!team || !team->first_player_fn || !team->next_player_fn) return;
  for (PLAYERDATA* row = team->first_player_fn(); row; row = team->next_player_fn(row)) {
    PLAYER_GAME_STATE* s = Player_GetGameState(row);
    if (!s) continue;
    s->game_flags = (s->game_flags & ~clear) | set;
  }
}

bool TeamHasUser(const TEAM_GAME_RECORD* team);
// The players' user-side flags from who holds a user now.
void MarkUserSides() {
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  MarkRoster(home, TeamHasUser(home) ? 2u : 0u, 2u);
  MarkRoster(away, TeamHasUser(away) ? 4u : 0u, 4u);
}
bool TeamHasUser(const TEAM_GAME_RECORD* team) {
  if (!team) return false;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
    if (p->controller && p->controller->user_slot != -1) return true;
  return false;
}

bool IsOffence(const GAME_ACTOR* actor) { return actor->team && actor->team == Rules_GetState()->offence; }

struct MOVE_LOCK_ROW {
  int32_t bit;
  int32_t low, high;
  int32_t outside;  // 1: cancels every move outside low..high
  int32_t clear_stick;
};
// Each row cancels moves of one range; a bit with two ranges has two rows.
constexpr MOVE_LOCK_ROW kMoveLocks[] = {
    {3, 1, 16, 1, 0},    {1, 1, 16, 0, 0},    {6, 115, 115, 0, 0}, {8, 110, 110, 0, 0}, {7, 114, 114, 0, 0},
    {4, 17, 41, 1, 0},   {0, 17, 17, 0, 0},   {0, 20, 41, 0, 0},   {9, 19, 19, 0, 0},   {11, 117, 117, 0, 0},
    {12, 97, 97, 0, 0},  {12, 101, 101, 0, 0}, {13, 95, 96, 0, 0},  {14, 92, 94, 0, 0},  {2, 73, 85, 0, 1},
    {5, 118, 120, 0, 0}, {5, 105, 109, 0, 0},
};

}  // namespace actor_controller_local

namespace ACL = actor_controller_local;

// ------------------------------------------------- pool

ACTOR_CONTROLLER* Actor_GetControllerRecord(int32_t n) {
  return n >= 0 && n < ACTOR_CONTROLLER_POOL ? &ACL::pool[n] : nullptr;
}

void Actor_ClearControllers() {
  for (ACTOR_CONTROLLER& c : ACL::pool) c = ACTOR_CONTROLLER{};
}

int32_t Actor_AttachControllers(int32_t first) {
  int32_t n = first < 0 ? 0 : first;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (n >= ACTOR_CONTROLLER_POOL) {
      a->controller = nullptr;
      continue;
    }
    ACTOR_CONTROLLER* c = &ACL::pool[n++];
    c->user_slot = -1;
    c->mode = 0;
    c->on_state_switch = Actor_ConsumeMove;
    a->controller = c;
  }
  return n;
}

void Actor_ConsumeMove(ACTOR_CONTROLLER* controller, void*) {
  if (!controller) return;
  ACL::CancelMove(controller);
  controller->move_arg = 0;
}

ACTOR_CONTROLLER* Actor_GetController(const GAME_ACTOR* actor) { return actor ? actor->controller : nullptr; }

// ------------------------------------------------- match start

void Actor_SetStartControlTrace(void (*trace)(const char* name)) { ACL::start_trace = trace; }

void Actor_StartControl() {
  ACL::Trace("Actor_AttachControllers");
  Actor_ClearControllers();
  Actor_AttachControllers(0);
  ACL::Trace("Actor_ResetRumble");
  Actor_ResetRumble();
  ACL::Trace("GameType_ResetHotZonePulse");
  GameType_ResetHotZonePulse();
  ACL::Trace("GameMode_GetUserSide");
  int32_t with_side = 0;
  for (int32_t user = 0; user < ACTOR_CONTROL_USERS; ++user) {
    ACL::preferred[user] = nullptr;
    ACL::last_player[user] = nullptr;
    if (GameMode_GetUserSide(user) != 0) ++with_side;
  }
  ACL::single_user_mode = 0;
  if (GameMode_IsCareerOptionSet() || with_side == 1) {
    ACL::single_user_mode = 1;
    ACL::Trace("Controller_SetMatchInputFlag");
    Controller_SetMatchInputFlag();
  }
  ACL::Trace("Actor_ClearStickGestures");
  Actor_ClearStickGestures();
  ACL::Trace("GameType_MarkUserSides");
  GameType_MarkUserSides();
  ACL::Trace("GameType_ResetPointerAssist");
  GameType_ResetPointerAssist();
}

// ------------------------------------------------- binding

void Actor_AssignUsersToPlayers(int32_t mode) {
  if (mode < 0 || mode > 2) return;
  bool side_has_user[2] = {false, false};
  for (int32_t user = 0; user < ACTOR_CONTROL_USERS; ++user) {
    if (Actor_FindPlayerOfUser(user)) continue;
    const int32_t side = GameMode_GetUserSide(user);
    TEAM_GAME_RECORD* team = ACL::TeamOfSide(side);
    if (!team) continue;
    if (mode == 0) {
      side_has_user[side - 1] = true;
      for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
        if (!ACL::IsComputer(p)) continue;
        ACL::Bind(p, user, true);
        break;
      }
      continue;
    }
    const int32_t lock = ACL::PositionLock(user);
    if (!lock) continue;
    if (mode == 1) {
      if (GAME_ACTOR* p = ACL::BindByRemembered(user, team)) ACL::Bind(p, user, true);
      continue;
    }
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
      if (Actor_GetCourtSlot(p) != lock) continue;
      if (ACL::IsComputer(p) && !(p->flags & ACTOR_FLAG_SKIP)) ACL::Bind(p, user, true);
      break;
    }
  }
  if (mode != 0) return;
  const uint32_t home = side_has_user[0] ? 1u : 0u;
  const uint32_t away = side_has_user[1] ? 1u : 0u;
  ACL::MarkRoster(Player_GetTeamGameRecord(0), (home ? 2u : 0u) | (away ? 4u : 0u), 6u);
  ACL::MarkRoster(Player_GetTeamGameRecord(1), (home ? 4u : 0u) | (away ? 2u : 0u), 6u);
}

void Actor_ReassignUsers() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->controller) p->controller->user_slot = -1;
  for (int32_t user = 0; user < ACTOR_CONTROL_USERS; ++user) {
    TEAM_GAME_RECORD* team = ACL::TeamOfSide(GameMode_GetUserSide(user));
    if (!team || !ACL::PositionLock(user) || !ACL::preferred[user]) continue;
    if (GAME_ACTOR* p = ACL::BindByRemembered(user, team)) ACL::Bind(p, user, true);
  }
  Actor_AssignUsersToPlayers(2);
  Actor_AssignUsersToPlayers(0);
}

void Actor_BindUserToPlayer(GAME_ACTOR*, int32_t user, GAME_ACTOR* player) {
  if (!player || !ACL::ValidUser(user)) return;
  ACL::Bind(player, user, false);
  ACL::MarkUserSides();
}

void Actor_AssignToUser(GAME_ACTOR* actor, int32_t user) {
  if (!actor || !actor->controller || (user != -1 && !ACL::ValidUser(user))) return;
  ACL::Bind(actor, user, false);
  ACL::MarkUserSides();
}

GAME_ACTOR* Actor_FindUserPlayer(int32_t user) {
  if (!ACL::ValidUser(user)) return nullptr;
  const int32_t lock = ACL::PositionLock(user);
  GAME_ACTOR* by_preferred = nullptr;
  GAME_ACTOR* by_slot = nullptr;
  GAME_ACTOR* controlled = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    PLAYERDATA* row = Actor_GetPlayerRow(p);
    if (row && row == ACL::last_player[user]) return p;
    if (lock) {
      if (row && row == ACL::preferred[user]) by_preferred = p;
      if (Actor_GetCourtSlot(p) == lock) by_slot = p;
    }
    if (p->controller && p->controller->user_slot == user) controlled = p;
  }
  if (by_preferred) return by_preferred;
  if (by_slot) return by_slot;
  return controlled;
}

GAME_ACTOR* Actor_FindNextComputerTeammate(GAME_ACTOR* actor) {
  if (!actor || !actor->team) return nullptr;
  // Once round the team-mates from the actor; the pool bounds a broken ring.
  GAME_ACTOR* first = actor->team->first_player;
  GAME_ACTOR* a = actor;
  for (int32_t step = 0; step < ACTOR_PLAYER_POOL; ++step) {
    GAME_ACTOR* next = Actor_GetNextTeammate(a);
    a = next ? next : first;
    if (!a || a == actor) return nullptr;
    if (!(a->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR)) && ACL::IsComputer(a)) return a;
  }
  return nullptr;
}

int32_t Actor_HasPositionLockedUser(const ACTOR_CONTROLLER* controller) {
  return controller && controller->user_slot != -1 && ACL::PositionLock(controller->user_slot) ? 1 : 0;
}

int32_t Actor_ClearPreferredPlayer(int32_t user) {
  if (!ACL::ValidUser(user)) return 0;
  ACL::preferred[user] = nullptr;
  return 1;
}
PLAYERDATA* Actor_GetPreferredPlayer(int32_t user) { return ACL::ValidUser(user) ? ACL::preferred[user] : nullptr; }
PLAYERDATA* Actor_GetLastPlayer(int32_t user) { return ACL::ValidUser(user) ? ACL::last_player[user] : nullptr; }
void Actor_SetLastPlayer(int32_t user, PLAYERDATA* player) {
  if (ACL::ValidUser(user)) ACL::last_player[user] = player;
}
int32_t Actor_IsSingleUserMode() { return ACL::single_user_mode; }
int32_t Actor_IsTakeoverEnabled() { return 0; }
void Actor_ClearSingleUserMode() { ACL::single_user_mode = 0; }

// ------------------------------------------------- per-frame control

void Actor_ApplyMoveLocks(ACTOR_CONTROLLER* controller) {
  if (!controller) return;
  const int32_t m = controller->requested_move;
  if (CourtEval_IsDrillFlag100Clear() &&
      GameType_GetCurrentStateId() == 9) {
    controller->stick_magnitude = 0.0f;
    ACL::CancelMove(controller);
    return;
  }
  for (const ACL::MOVE_LOCK_ROW& row : ACL::kMoveLocks) {
    if (!(controller->move_locks & (1u << row.bit))) continue;
    if (row.clear_stick) controller->stick_magnitude = 0.0f;
    const bool inside = m >= row.low && m <= row.high;
    if (inside != (row.outside != 0)) ACL::CancelMove(controller);
  }
}

void Actor_RefreshControlMode(GAME_ACTOR* actor) {
  ACTOR_CONTROLLER* c = Actor_GetController(actor);
  if (!c) return;
  ACL::CancelMove(c);
  bool holding = false;
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) holding = true;
  if (GameMode_IsLocalVariant2()) c->mode = holding ? 2 : 1;
  else if (holding) c->mode = GameType_GetCurrentStateId() == 14 ? 5 : 2;
  else if (ACL::IsOffence(actor)) c->mode = GameType_TestRuleBit(2, 10) ? 3 : 1;
  else c->mode = 3;
}

void Actor_CancelComputerMovesInOneOnOne() {
  if (!GameType_TestRuleBit(2, 10) || GameType_GetCurrentStateId() != 10) return;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ACTOR_CONTROLLER* c = p->controller;
    if (c && c->user_slot == -1 && c->requested_move >= 1 && c->requested_move <= 16) ACL::CancelMove(c);
  }
}

void Actor_ClearNonPlayerInput() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind == ACTOR_KIND_PLAYER && a->team) continue;
    ACTOR_CONTROLLER* c = a->controller;
    if (!c) continue;
    c->buttons &= 0xff901140u;
    c->stick_magnitude = 0.0f;
    c->stick_angle = 0;
    c->requested_move = 0;
  }
}

int32_t Actor_CanUserTakeControl(const ACTOR_CONTROLLER* controller, GAME_ACTOR* candidate) {
  if (!controller || !candidate) return 0;
  const int32_t user = controller->user_slot;
  if (Controller_IsUserInputHeld(user) || (controller->buttons & ACTOR_BUTTON_PINNED)) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (rules->handover.pending && (user == rules->handover.reserved_user || candidate == rules->handover.reserved_actor))
    return 0;
  if (GameType_TestRuleBit(2, 10) || (candidate->controller && candidate->controller->user_slot != -1) ||
      Behavior_HasControlLockRow(candidate))
    return 0;
  const int32_t state = GameType_GetCurrentStateId();
  if (candidate->flags & ACTOR_FLAG_SKIP) return 0;
  if ((candidate->flags & ACTOR_FLAG_SPECTATOR) && (state != 9 || candidate != Rules_GetBallHolder())) return 0;
  if (Player_IsPlayType4Variant1() || GameMode_IsLocalVariant2()) return 0;
  TEAM_GAME_RECORD* user_team = ACL::ValidUser(user) ? ACL::TeamOfSide(GameMode_GetUserSide(user)) : nullptr;
  if (state == 14 && user_team && user_team == rules->offence && candidate != rules->restart_actor) return 0;
  if (Actor_HasPositionLockedUser(controller) || Actor_HasPositionLockedUser(candidate->controller)) return 0;
  return user_team && candidate->team == user_team ? 1 : 0;
}

int32_t Actor_IsControlPinned(const ACTOR_CONTROLLER* controller) {
  if (!controller) return 0;
  return Actor_HasPositionLockedUser(controller) || Controller_IsUserInputHeld(controller->user_slot) ||
                 (controller->buttons & ACTOR_BUTTON_PINNED)
             ? 1
             : 0;
}

int32_t Actor_MaySwitchTo(GAME_ACTOR* user_actor, GAME_ACTOR* receiver) {
  return user_actor ? Actor_CanUserTakeControl(user_actor->controller, receiver) : 0;
}

int32_t Actor_IsLockedToUser(GAME_ACTOR* actor) { return actor ? Actor_IsControlPinned(actor->controller) : 0; }

GAME_ACTOR* Actor_FindFirstHumanPlayer() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->controller && p->controller->user_slot != -1) return p;
  return nullptr;
}

GAME_ACTOR* Actor_FindNextHumanPlayer(const GAME_ACTOR* actor) {
  for (GAME_ACTOR* p = Actor_GetNextOfKind(actor); p; p = Actor_GetNextOfKind(p))
    if (p->controller && p->controller->user_slot != -1) return p;
  return nullptr;
}

GAME_ACTOR* Actor_FindPlayerOfUser(int32_t user) {
  if (!ACL::ValidUser(user)) return nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->controller && p->controller->user_slot == user) return p;
  return nullptr;
}

// ------------------------------------------------- stick and move classes

void Actor_SetSidewaysFilter(int32_t on) { ACL::sideways_filter = on ? 1 : 0; }

void Actor_FilterStickSideways(float* magnitude, int32_t* angle) {
  if (!magnitude || !angle) return;
  if (GameType_TestRuleBit(2, 5) || !ACL::sideways_filter) {
    *magnitude = 0.0f;
    return;
  }
  const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(*angle & 0xFFFF));
  const int32_t away = off < 0 ? -off : off;
  if (away <= 8191 || away > 0x6000) {
    *magnitude = 0.0f;
    return;
  }
  *angle = off < 0 ? -0x4000 : 0x4000;
}

int32_t Actor_IsDirectionalMove(int32_t move) { return move >= 1 && move <= 16 ? 1 : 0; }
int32_t Actor_IsMove97Or101(int32_t move) { return move == 97 || move == 101 ? 1 : 0; }
int32_t Actor_IsMoveOfClassA(int32_t move) {
  return move == 4 || move == 5 || move == 6 || move == 11 || move == 16 ? 1 : 0;
}
int32_t Actor_IsMoveOfClassB(int32_t move) { return move == 17 || (move >= 20 && move <= 41) ? 1 : 0; }

#include "gameplay/coach/defence_schemes.h"
#include "gameplay/actors/core/actor_queries.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace actor_queries_local {

struct SPOT_TARGET {
  float point[4];
  float until;
};

float end_points[2][4] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
SPOT_TARGET spot_targets[5] = {};
// Per side and court slot: how long a defender has stood by his own man
// while guarding another.
float switch_timers[2][6] = {};
constexpr int32_t kPostCategory = 0x24;
bool Posting(const GAME_ACTOR* a) {
  const int32_t c = Anim_GetStateCategory(a);
  return c == kPostCategory || c == kPostCategory + 1;
}
uint32_t teleport_flags = 0;

// Closeness bands: rows are the levels 0..6, columns the time buckets 1..6.
constexpr int32_t kClosenessBands[7][6] = {
    {1, 2, 3, 4, 4, 5}, {2, 2, 3, 2, 4, 5}, {0, 2, 3, 2, 4, 6}, {0, 0, 2, 4, 4, 8},
    {3, 2, 3, 4, 4, 0}, {13, 9, 5, 4, 4, 0}, {0, 0, 0, 0, 0, 0},
};

struct ZONE_RECT {
  float x_from, x_to, z_from, z_to;
};
constexpr ZONE_RECT kZones[5] = {
    {0.0f, 304.8f, 822.96f, 1432.56f}, {396.24f, 762.0f, 0.0f, 1432.56f},      {0.0f, 762.0f, 0.0f, 365.76f},
    {396.24f, 762.0f, -365.76f, 0.0f}, {396.24f, 762.0f, -1432.56f, -365.76f},
};

bool ValidSlot(int32_t slot) { return slot >= 1 && slot <= 5; }

bool OneOnOne() { return GameType_TestRuleBit(2, 10) != 0; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

void MoveOne(GAME_ACTOR* actor, float dx, float dz) {
  if (ACTOR_PHYSICS* p = actor->physics) {
    p->position[0] += dx;
    p->position[2] += dz;
  }
  // A named script that holds the actor over its align point in the plane
  // keeps holding it there: the point moves with the actor.
  if (NAMED_SCRIPT_RECORD* r = actor->kind == ACTOR_KIND_PLAYER ? Player_GetScriptRecord(actor) : nullptr;
      r && (r->modes & SCRIPT_MODE_ALIGN_PLANAR) &&
      (!(r->modes & SCRIPT_MODE_ALIGN_WHILE_RAMP) || (r->flags & SCRIPT_FLAG_RAMP))) {
    r->align_point[0] += dx;
    r->align_point[2] += dz;
  }
  if (ANIM_STATE* s = actor->anim_state) {
    for (float* foot : s->foot_lock_points) {
      foot[0] += dx;
      foot[2] += dz;
    }
  }
  if (actor->pose) {
    for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
      actor->pose[j].m[3][0] += dx;
      actor->pose[j].m[3][2] += dz;
    }
  }
  if (actor->pose2) {
    actor->pose2[0].m[3][0] += dx;
    actor->pose2[0].m[3][2] += dz;
  }
  if (COLLISION_BODY* b = actor->body) {
    for (int32_t i = 0; b->points && i < b->point_count; ++i) {
      b->points[i][0] += dx;
      b->points[i][2] += dz;
    }
  }
  if (actor->physics) Anim_CancelRootWarpOnMove(&actor->physics->root_modifier.warp, dx, dz);
}

int32_t HeadingTo(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

}  // namespace actor_queries_local

namespace AQL = actor_queries_local;

void Actor_SetAssignment(GAME_ACTOR* actor, GAME_ACTOR* target, GAME_ACTOR* second, const float point[4],
                         int32_t mode, uint32_t flags) {
  if (!actor) return;
  GAME_ACTOR::ASSIGNMENT_RECORD& r = actor->assignment_record;
  actor->assignment = target;
  r.second = second;
  r.has_point = point ? 1 : 0;
  for (int32_t i = 0; i < 4; ++i) r.point[i] = point ? point[i] : 0.0f;
  r.present = 1;
  r.mode = mode;
  r.flags = flags;
  r.kind_word = 0;
  r.stamp = 0.0f;
}

void Actor_ClearAssignment(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->assignment = nullptr;
  actor->assignment_record = {};
}

int32_t Actor_HasAssignment(const GAME_ACTOR* actor) {
  return actor && (actor->assignment_record.present || actor->assignment) ? 1 : 0;
}

int32_t Actor_GetAssignmentMode(const GAME_ACTOR* actor) {
  return actor && actor->assignment_record.present ? actor->assignment_record.mode : ACTOR_ASSIGNMENT_NONE;
}

uint32_t Actor_GetAssignmentFlags(const GAME_ACTOR* actor) {
  return actor && actor->assignment_record.present ? actor->assignment_record.flags : 0u;
}

GAME_ACTOR* Actor_GetAssignmentSecond(const GAME_ACTOR* actor) {
  return actor && actor->assignment_record.present ? actor->assignment_record.second : nullptr;
}

int32_t Actor_GetAssignmentPoint(const GAME_ACTOR* actor, float out[4]) {
  if (!actor || !actor->assignment_record.present || !actor->assignment_record.has_point) return 0;
  if (out)
    for (int32_t i = 0; i < 4; ++i) out[i] = actor->assignment_record.point[i];
  return 1;
}

void Actor_SetAssignmentKindWord(GAME_ACTOR* actor, int32_t word, float stamp) {
  if (!actor || !actor->assignment_record.present) return;
  actor->assignment_record.kind_word = word;
  actor->assignment_record.stamp = stamp;
}

int32_t Actor_GetAssignmentKindWord(const GAME_ACTOR* actor, float* out_stamp) {
  const int32_t present = actor && actor->assignment_record.present;
  if (out_stamp) *out_stamp = present ? actor->assignment_record.stamp : 0.0f;
  return present ? actor->assignment_record.kind_word : 0;
}

void Actor_SyncAssignment(GAME_ACTOR* player) {
  if (!player || player->kind != ACTOR_KIND_PLAYER || !player->team) return;
  const int32_t slot = Actor_GetCourtSlot(player);
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(player->team);
  const bool defends = player->team != Rules_GetState()->offence;
  GAME_ACTOR* man = defends && control && AQL::ValidSlot(slot) ? control->assigned_opponents[slot] : nullptr;
  if (man == player) man = nullptr;
  if (man) {
    // An unchanged matchup keeps the record, and with it its kind word.
    if (player->assignment != man || Actor_GetAssignmentMode(player) != ACTOR_ASSIGNMENT_GUARD)
      Actor_SetAssignment(player, man, nullptr, nullptr, ACTOR_ASSIGNMENT_GUARD, 0);
  } else if (Actor_HasAssignment(player)) {
    Actor_ClearAssignment(player);
  }
}

void Actor_SyncTeamAssignments(TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) Actor_SyncAssignment(p);
}

GAME_ACTOR* Actor_GetOpponent(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  if (AQL::OneOnOne()) {
    GAME_ACTOR* holder = GameMode_IsLocalVariant2() ? nullptr : Ball_GetCurrentBall()->holder;
    if (holder && holder->kind != ACTOR_KIND_PLAYER) holder = nullptr;
    if (actor != holder) return holder;
  }
  // The actor's own team's table names the player assigned to his slot.
  const int32_t slot = Actor_GetCourtSlot(actor);
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(actor->team);
  if (!control || !AQL::ValidSlot(slot)) return nullptr;
  return control->assigned_opponents[slot];
}

float Actor_GetClockTimeLeft() {
  const RULES_STATE* r = Rules_GetState();
  const float g = Rules_GetGameClock();
  const float s = Rules_GetShotClock();
  const float l = r->shot_clock_length;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 4 || play_type == 5 || play_type == 6) return g < s ? g : s;
  if (GameType_TestRuleBit(0, 0) && s <= l) return g < s ? g : s;
  return g < l ? g : 10.0f;
}

void Actor_MoveBy(GAME_ACTOR* actor, float dx, float dz) {
  if (actor) AQL::MoveOne(actor, dx, dz);
}

void Actor_SetPlanarPosition(GAME_ACTOR* actor, float x, float z) {
  if (!actor || !actor->physics) return;
  const float dx = x - actor->physics->position[0];
  const float dz = z - actor->physics->position[2];
  if (actor->kind == ACTOR_KIND_PLAYER &&
      (std::fabs(dx) > ACTOR_TELEPORT_DISTANCE || std::fabs(dz) > ACTOR_TELEPORT_DISTANCE)) {
    actor->physics->teleport = 1;
    AQL::teleport_flags |= ACTOR_TELEPORT_FLAG;
  }
  Actor_MoveBy(actor, dx, dz);
  if (actor->body) actor->body->flags |= COLLISION_BODY_POSITION_SET;
  // At most three linked actors follow, stopping when the chain returns.
  GAME_ACTOR* linked = actor->body ? actor->body->linked_actor : nullptr;
  for (int32_t n = 0; n < 3 && linked && linked != actor; ++n) {
    Actor_MoveBy(linked, dx, dz);
    if (!linked->body) break;
    linked->body->flags |= COLLISION_BODY_POSITION_SET;
    linked = linked->body->linked_actor;
  }
}

uint32_t Actor_GetTeleportFlags() { return AQL::teleport_flags; }
void Actor_ClearTeleportFlags() { AQL::teleport_flags = 0; }
void Actor_SetTeleportFlags(uint32_t bits) { AQL::teleport_flags |= bits; }

void Actor_UpdateCourtEndPoints() {
  const RULES_STATE* r = Rules_GetState();
  const float x = r->court_corner[0];
  const float z = r->court_corner[1];
  float* a = AQL::end_points[0];
  float* b = AQL::end_points[1];
  b[0] = -x, b[1] = 0.0f, b[2] = -z, b[3] = 1.0f;
  a[0] = x, a[1] = 0.0f, a[3] = 1.0f;
  if (GameType_TestRuleBit(2, 5)) {
    a[2] = 0.0f;
    if (Actor_GetAttackDirection(r->offence) > 0) {
      a[2] = z;
      b[2] = 0.0f;
    }
  } else {
    a[2] = z;
  }
}

void Actor_SetCourtEndPoints(float ax, float bx, float az, float bz) {
  const float a[4] = {ax, 0.0f, az, 1.0f};
  const float b[4] = {bx, 0.0f, bz, 1.0f};
  for (int32_t k = 0; k < 4; ++k) {
    AQL::end_points[0][k] = a[k];
    AQL::end_points[1][k] = b[k];
  }
}

void Actor_GetCourtEndPoint(int32_t n, float out[4]) {
  const float* p = AQL::end_points[n == 1 ? 1 : 0];
  for (int32_t k = 0; k < 4; ++k) out[k] = p[k];
}

GAME_ACTOR* Actor_FindNearestTeammateInCone(const GAME_ACTOR* actor, const GAME_ACTOR* excluded, int32_t cone) {
  if (!actor || !actor->team) return nullptr;
  const float* from = Actor_GetPositionOrOrigin(actor);
  int32_t axis = 0;
  if (cone) {
    float basket[4];
    Actor_GetAttackBasketPoint(basket);
    axis = AQL::HeadingTo(from, basket);
  }
  GAME_ACTOR* best = nullptr;
  float best_d2 = 0.0f;
  for (GAME_ACTOR* p = actor->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == excluded) continue;
    const float* at = Actor_GetPositionOrOrigin(p);
    if (cone) {
      const int32_t off = static_cast<int16_t>(static_cast<uint16_t>((AQL::HeadingTo(from, at) - axis) & 0xFFFF));
      if (off > ACTOR_CONE_HALF_WIDTH || off < -ACTOR_CONE_HALF_WIDTH) continue;
    }
    // Squared distances order the candidates as the distances do.
    const float dx = at[0] - from[0];
    const float dz = at[2] - from[2];
    const float d2 = dx * dx + dz * dz;
    if (!best || d2 < best_d2) {
      best = p;
      best_d2 = d2;
    }
  }
  return best;
}

void Actor_GetBasketPoint(float out[4], int32_t direction) {
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = static_cast<float>(direction) * ACTOR_BASKET_Z;
  out[3] = 1.0f;
}

int32_t Actor_GetAttackDirection(const TEAM_GAME_RECORD* team) {
  if (!team || !team->court_side) return 1;
  return team->court_side->attack_direction < 0 ? -1 : 1;
}

GAME_ACTOR* Actor_GetNearestOffenceHandler(int32_t (*test)(GAME_ACTOR* player)) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (!ball || !offence) return nullptr;
  const float* at = ball->display_position;
  if (ball->holder && ball->holder->physics) at = ball->holder->physics->position;
  else if (ball->kinematic) at = ball->kinematic->position;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* a = offence->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (!a->physics || (test && !test(a))) continue;
    const float dx = a->physics->position[0] - at[0], dz = a->physics->position[2] - at[2];
    const float d = dx * dx + dz * dz;
    if (!best || d < best_d) {
      best = a;
      best_d = d;
    }
  }
  return best;
}

float Actor_DistanceSqToAttackedBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0.0f;
  const TEAM_GAME_RECORD* side = Rules_GetState()->offence;
  if (!side) side = actor->kind == ACTOR_KIND_PLAYER && actor->team ? actor->team : Player_GetTeamGameRecord(0);
  const float* p = actor->physics->position;
  const float dz = static_cast<float>(Actor_GetAttackDirection(side)) * ACTOR_BASKET_Z - p[2];
  return p[0] * p[0] + dz * dz;
}

void Actor_GetAttackBasketPoint(float out[4]) { Actor_GetBasketPoint(out, Actor_GetAttackDirection(Rules_GetState()->offence)); }

int32_t Actor_GetInboundFacing() {
  const float* spot = Rules_GetState()->inbound_spot;
  const float x = spot[0];
  const float z = spot[2];
  if (std::fabs(z) > 1432.56f) return static_cast<int32_t>(Util_Atan2Angle16(0.0f, -z));
  return static_cast<int32_t>(Util_Atan2Angle16(-x, 0.0f));
}

int32_t Actor_CountPlayersNearBasket(const TEAM_GAME_RECORD* team, float radius_squared) {
  if (!team) return 0;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(offence ? offence : team));
  int32_t n = 0;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    const float* at = Actor_GetPositionOrOrigin(p);
    const float dx = at[0] - basket[0];
    const float dz = at[2] - basket[2];
    if (dx * dx + dz * dz < radius_squared) ++n;
  }
  return n;
}

namespace actor_queries_local {
// Under rule bit 10 each opponent by the same court slot, else the game
// type's matchup order by slot.
void FillMatchups(GAME_ACTOR* (&table)[COURTEVAL_MATCHUP_SLOTS], const TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR*& m : table) m = nullptr;
  if (OneOnOne()) {
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
      const int32_t slot = Actor_GetCourtSlot(p);
      if (!ValidSlot(slot)) continue;
      for (GAME_ACTOR* o = team->opponent ? team->opponent->first_player : nullptr; o; o = Actor_GetNextTeammate(o))
        if (Actor_GetCourtSlot(o) == slot) table[slot] = o;
    }
    return;
  }
  GAME_ACTOR* order[5] = {};
  int32_t n = GameType_BuildMatchupOrder(order, team, team->opponent);
  if (n > 5) n = 5;
  for (int32_t i = 0; i < n; ++i) table[i + 1] = order[i];
}
}  // namespace actor_queries_local

namespace actor_queries_matchup {
GAME_ACTOR* last_opponent = nullptr;
}
GAME_ACTOR* Actor_GetLastMatchupOpponent() { return actor_queries_matchup::last_opponent; }
void Actor_SetLastMatchupOpponent(GAME_ACTOR* actor) { actor_queries_matchup::last_opponent = actor; }

void Actor_BuildMatchups(TEAM_GAME_RECORD* team) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(team);
  if (!control) return;
  AQL::FillMatchups(control->assigned_opponents, team);
  Actor_SyncTeamAssignments(team);
}

void Actor_SetDefaultMatchups(TEAM_GAME_RECORD* team) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(team);
  if (!control) return;
  AQL::FillMatchups(control->default_opponents, team);
  for (float& t : AQL::switch_timers[team->side_index & 1]) t = 0.0f;
}

void Actor_ResetMatchups(TEAM_GAME_RECORD* team) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(team);
  if (!control) return;
  for (int32_t s = 0; s < COURTEVAL_MATCHUP_SLOTS; ++s) {
    control->assigned_opponents[s] = control->default_opponents[s];
    control->assignment_times[s] = 0.0f;
    control->slot_words[s] = 0;
  }
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
    if (COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(p)) e->help_target = nullptr;
  Actor_SyncTeamAssignments(team);
}

void Actor_CheckManMatchups(TEAM_GAME_RECORD* team, int32_t) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(team);
  if (!control) return;
  if (Actor_CheckMatchups(team)) Actor_ResetMatchups(team);
  control->pending_switch[0] = control->pending_switch[1] = -1;
  // The man-to-man update runs on the next frame.
  CourtEval_GetManPacing()->next_update = -1.0f;
}

void Actor_SwitchOnScreen() {
  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || !holder->anim_state) return;
  GAME_ACTOR* partner = holder->anim_state->pair_partner;
  if (Anim_GetStateCategory(holder) != AQL::kPostCategory || !partner) return;
  if (GAME_ACTOR* defender = Player_FindMatchedOpponent(partner)) CourtEval_TakeAssignment(holder, defender);
}

void Actor_SetBallTarget() {
  CourtEval_SetDefenceBallTarget(Actor_GetBallHandler());
}

void Actor_UpdateDefenceOnCatch(GAME_ACTOR* receiver) {
  if (!receiver || !receiver->team || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  if (receiver->team != Rules_GetState()->offence) return;
  Actor_SetBallTarget();
}

void Actor_UpdateDefenceSlots(TEAM_GAME_RECORD* team) {
  if (!team) return;
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) {
    GAME_ACTOR* receiver = Actor_GetInboundSetup()->receiver;
    const int32_t c = Anim_GetStateCategory(receiver);
    if (c == 12 || c == 21 || (c >= 30 && c <= 32)) receiver = nullptr;
    for (int32_t s = 1; s <= 5; ++s) CourtEval_GetDefenderSlot(s)->ball_target = receiver;
  }
  const float now = GameTimer_GetRootSeconds();
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(slot);
    COURTEVAL_OPPONENT_SLOT* words = CourtEval_GetOpponentSlot(slot);
    if (!rec || !words) continue;
    if (now >= rec->pressure_deadline) {
      const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
      rec->pressure_deadline = now + 6.0f + (2.0f * r - 1.0f);
    }
    const float* at = Actor_GetPositionOrOrigin(p);
    words->deep = d * at[2] > (words->deep ? 838.2f : 868.68f) ? 1 : 0;
    words->xSide = at[0] > (words->xSide ? -45.72f : 45.72f) ? 1 : 0;
  }
  Actor_SyncTeamAssignments(team);
  Actor_SyncTeamAssignments(team->opponent);
}

void Actor_ReassignMatchups(TEAM_GAME_RECORD* team, float elapsed) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(team);
  if (!control) return;
  const int32_t side = team->side_index & 1;
  for (GAME_ACTOR* d = team->first_player; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    if (!AQL::ValidSlot(slot)) continue;
    GAME_ACTOR* man = control->default_opponents[slot];
    float& timer = AQL::switch_timers[side][slot];
    if (!man || control->assigned_opponents[slot] == man) {
      timer = 0.0f;
      continue;
    }
    const bool posting = AQL::Posting(d) || AQL::Posting(man);
    if (posting || !(Player_GetDistanceTo(d, man) <= ACTOR_REASSIGN_DISTANCE)) {
      timer = 0.0f;
      continue;
    }
    timer += elapsed;
    if (timer > ACTOR_REASSIGN_LIMIT) {
      // The defender who had the man takes this one's former man, so every
      // attacker keeps one defender and nobody is left guarding no one.
      GAME_ACTOR* former = control->assigned_opponents[slot];
      GAME_ACTOR* other = nullptr;
      for (GAME_ACTOR* q = team->first_player; q; q = Actor_GetNextTeammate(q))
        if (q != d && AQL::ValidSlot(Actor_GetCourtSlot(q)) && control->assigned_opponents[Actor_GetCourtSlot(q)] == man)
          other = q;
      CourtEval_TakeAssignment(man, d);
      if (other && former) CourtEval_TakeAssignment(former, other);
      timer = 0.0f;
    }
  }
}

int32_t Actor_CheckMatchups(TEAM_GAME_RECORD* team) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(team);
  if (!control || !team->opponent) return 0;
  int32_t result = 0;
  for (GAME_ACTOR* o = team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    int32_t times = 0;
    for (int32_t slot = 1; slot <= 5; ++slot)
      if (control->assigned_opponents[slot] == o) ++times;
    const int32_t slot = Actor_GetCourtSlot(o);
    if (times != 1 && AQL::ValidSlot(slot) && (!result || slot < result)) result = slot;
  }
  if (result) {
    if (TEAM_CONTROL_RECORD* defence = CourtEval_GetTeamControl(Rules_GetState()->defence))
      defence->pending_switch[0] = defence->pending_switch[1] = -1;
  }
  return result;
}

float Actor_GetMatchupValue(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return 0.0f;
  if (AQL::OneOnOne() && actor != Ball_GetCurrentBall()->holder) return 0.0f;
  const int32_t slot = Actor_GetCourtSlot(actor);
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(actor->team->opponent);
  if (!control || !AQL::ValidSlot(slot)) return 0.0f;
  return control->assignment_times[slot];
}

void Actor_SetSpotTarget(int32_t court_slot, const float point[4], float until) {
  if (!AQL::ValidSlot(court_slot) || !point) return;
  AQL::SPOT_TARGET& t = AQL::spot_targets[court_slot - 1];
  for (int32_t k = 0; k < 4; ++k) t.point[k] = point[k];
  t.until = until;
}

int32_t Actor_GetSpotTarget(const GAME_ACTOR* actor, float out[4], float game_time) {
  if (!actor) {
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    return 0;
  }
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (AQL::ValidSlot(slot) && game_time < AQL::spot_targets[slot - 1].until) {
    for (int32_t k = 0; k < 4; ++k) out[k] = AQL::spot_targets[slot - 1].point[k];
    return 1;
  }
  const float* p = Actor_GetPositionOrOrigin(actor);
  out[0] = AQL::Clamp(p[0], -731.52f, 731.52f);
  out[1] = p[1];
  out[2] = AQL::Clamp(p[2], -1402.0801f, 1402.0801f);
  out[3] = p[3];
  return 0;
}

void Actor_GetClampedPosition(float out[4], const GAME_ACTOR* actor) {
  const float* p = Actor_GetPositionOrOrigin(actor);
  out[0] = AQL::Clamp(p[0], -670.56f, 670.56f);
  out[1] = 0.0f;
  out[2] = AQL::Clamp(p[2], -1341.1201f, 1341.1201f);
  out[3] = 0.0f;
}

int32_t Actor_IsInCourtZone(const ACTOR_ZONE_TEST* test) {
  if (!test || !test->actor) return 0;
  const float* p = Actor_GetPositionOrOrigin(test->actor);
  const float x = test->mirrored ? -p[0] : p[0];
  const float z = p[2] * static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const int32_t category = Anim_GetStateCategory(test->actor);
  for (int32_t i = 0; i < 5; ++i) {
    if (i == 0 && category != 36 && category != 37) continue;
    const AQL::ZONE_RECT& r = AQL::kZones[i];
    if (x > r.x_from && x < r.x_to && z > r.z_from && z < r.z_to) return 1;
  }
  return 0;
}

float Actor_GetLateralPosition(const GAME_ACTOR* actor) {
  const float x = actor ? Actor_GetPositionOrOrigin(actor)[0] : Ball_GetCurrentBall()->position[0];
  return AQL::Clamp(x / 762.0f, -1.0f, 1.0f);
}

int32_t Actor_GetClosenessLevel() {
  const RULES_STATE* r = Rules_GetState();
  const int32_t m = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
  if (m == 0) return 0;
  int32_t rest = m < 0 ? -m : m;
  if (rest >= 25) return 6;
  int32_t b = 6;
  // A shot clock of no length leaves every period in the last bucket.
  if (r->period >= 4 && r->shot_clock_length > 0.0f) {
    const float buckets = Rules_GetGameClock() / r->shot_clock_length;
    b = buckets >= 5.0f ? 6 : static_cast<int32_t>(buckets) + 1;
    if (b < 1) b = 1;
  }
  for (int32_t level = 0; level < 7; ++level) {
    const int32_t band = AQL::kClosenessBands[level][b - 1];
    if (band >= rest) return level;
    rest -= band;
  }
  return 6;
}

int32_t Actor_IsUnderFoulLimit(const GAME_ACTOR* actor) {
  const PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  if (!s) return 0;
  const int32_t word = static_cast<int32_t>(GameType_GetRuleWord(1));
  const int32_t limit = word >= 1 && word <= 6 ? word : 5;
  return s->fouls < limit ? 1 : 0;
}

void Actor_RefreshTeamUserFlags() {
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    if (team->control) {
      team->control->flags &= ~3u;
      for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
        if (p->controller && p->controller->user_slot != -1) team->control->flags |= 1u;
      // The second user test is gated by a check that always answers 0.
    }
    Actor_BuildMatchups(team);
  }
  GameType_RefreshUserSides();
}

int32_t Actor_ClaimNearestToHolder(GAME_ACTOR* actor) {
  if (!actor || !actor->team) return 0;
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(actor->team);
  if (!control->claimer) {
    control->claimer = actor;
    return 1;
  }
  GAME_ACTOR* holder = Rules_GetBallHolder();
  if (holder) {
    const float* h = Actor_GetPositionOrOrigin(holder);
    const float* a = Actor_GetPositionOrOrigin(actor);
    const float* c = Actor_GetPositionOrOrigin(control->claimer);
    const float da = (a[0] - h[0]) * (a[0] - h[0]) + (a[2] - h[2]) * (a[2] - h[2]);
    const float dc = (c[0] - h[0]) * (c[0] - h[0]) + (c[2] - h[2]) * (c[2] - h[2]);
    if (da < dc && Anim_GetStateCategory(control->claimer) != 0x1c) {
      control->claimer = actor;
      return 1;
    }
  }
  TEAM_CONTROL_RECORD* other = CourtEval_GetTeamControl(actor->team->opponent);
  return other ? other->keep_flag : 0;
}

GAME_ACTOR* Actor_FindLowestRatedTeammate(const TEAM_GAME_RECORD* team, const GAME_ACTOR* excluded_a,
                                          const GAME_ACTOR* excluded_b) {
  if (!team) return nullptr;
  GAME_ACTOR* best = nullptr;
  int32_t best_rating = 0;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (Actor_GetCourtSlot(p) <= 2 || p == excluded_a || p == excluded_b) continue;
    const int32_t rating = Player_GetRating(Player_GetActorGameState(p), 65);
    if (!best || rating < best_rating) {
      best = p;
      best_rating = rating;
    }
  }
  return best;
}

// The team AI marks no substitution yet (its substitution choice is not
// built), so only a computer holder whose top behaviour may not be
// interrupted makes the ball unavailable.
int32_t Actor_IsBallHolderAvailable() {
  if (!GameMode_IsLocalVariant2()) {
    GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
    if (holder && holder->kind == ACTOR_KIND_PLAYER && holder->controller && holder->controller->user_slot == -1 &&
        !Behavior_TopAllowsFlag40(holder))
      return 0;
  }
  return 1;
}

const float* Actor_GetPositionOrOrigin(const GAME_ACTOR* actor) {
  static const float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return actor && actor->physics ? actor->physics->position : kOrigin;
}

/*
 * Answers questions about the running set play, and keeps the offence's transition state, the
 * defenders' flags and each team's substitution requests. Play queries go through the one shared
 * state of the ball layer: an actor is looked up among its five players, and the role found there
 * indexes the targets and role states. Actor_BindPlayRoles turns a play word into players before a
 * start, and Actor_CheckPlayFinish tells when they have reached their places. Transition queries
 * read a second shared record, indexed by court slot 1 to 5.
 */
#include "gameplay/actors/offence/set_play.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace set_play_local {

// The one running play of the match, which the ball layer's runner drives.
SetPlayState& Run() { return *Ball_GetSetPlayState(); }

int32_t pass_side_codes[6];      // by court slot 1..5
float hold_addend = 0.0f;

// Chance values at aggressiveness 0, 0.5 and 1, by option.
constexpr float kEndTransition[8][3] = {
    {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f},  {1.0f, 0.0f, 0.0f},
    {1.0f, 0.5f, 0.1f}, {1.0f, 0.6f, 0.15f}, {1.0f, 0.6f, 0.15f}, {1.0f, 0.6f, 0.15f},
};

// These limits are squared distances, compared without a root: 457.2, 365.76 and 548.64 squared.
constexpr float kLimitThrowIn = 209031.84f;
constexpr float kLimitLive = 133780.38f;
constexpr float kHolderGiveUp = 301005.85f;

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

float Now() { return GameTimer_GetRootSeconds(); }
int32_t State() { return GameType_GetCurrentStateId(); }
int32_t PlayersPerSide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

TEAM_GAME_RECORD* Offence() { return Rules_GetState()->offence; }
int32_t OffenceDirection() { return Actor_GetAttackDirection(Offence()); }
int32_t OffencePhase() {
  const TEAM_GAME_RECORD* o = Offence();
  return o && o->control ? o->control->phase : 0;
}

// Null is turned away first, because an unbound role is null too and would match it.
int32_t RoleOf(const GAME_ACTOR* actor) {
  if (!actor) return -1;
  for (int32_t i = 0; i < 5; ++i)
    if (Run().players[i] == actor) return i;
  return -1;
}

GAME_ACTOR* PlayerInSlot(const TEAM_GAME_RECORD* team, int32_t slot) {
  if (!team || slot < 1 || slot > 5) return nullptr;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) return a;
  return nullptr;
}

const ACTOR_LATE_GAME_RECORD* LateGame(const TEAM_GAME_RECORD* team) {
  return team && team->control ? static_cast<const ACTOR_LATE_GAME_RECORD*>(team->control->late_game_record)
                               : nullptr;
}
int32_t PlanCode(const TEAM_GAME_RECORD* team) {
  const ACTOR_LATE_PLAN_ENTRY* e =
      team && team->control ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(team->control->late_game_plan_entry)
                            : nullptr;
  return e ? e->code : 0;
}

const PLAY_RECORD* RunRow() {
  return Actor_GetPlayWordRow(Run().play);
}

// Replaces one three-bit field and keeps the rest: writing 4 at shift 20 turns 0x100001 into
// 0x400001.
uint32_t SetBits(uint32_t word, int32_t shift, int32_t value) {
  return (word & ~(7u << shift)) | (static_cast<uint32_t>(value & 7) << shift);
}

}  // namespace set_play_local

namespace SPL = set_play_local;

// The two rows behave alike. They are separate objects because a stack is searched by row address,
// which is how Actor_HasHoldRowA and Actor_HasHoldRowB tell them apart.
const BEHAVIOR_DESC Actor_HoldRowA = {SPL::Stay, nullptr, 0, &Actor_HoldRowA};
const BEHAVIOR_DESC Actor_HoldRowB = {SPL::Stay, nullptr, 0, &Actor_HoldRowB};

// ------------------------------------------------- running set play

const PLAY_RECORD* Actor_GetPlayWordRow(uint32_t word) {
  return Actor_GetPlayWordKind(word) == ACTOR_PLAY_KIND_ROW ? Ball_GetPlayRecord(Actor_GetPlayWordIndex(word)) : nullptr;
}

void Actor_ClearSetPlay(TEAM_GAME_RECORD* team) {
  SPL::Run().kind = 0;
  SPL::Run().play = 0;
  SPL::Run().start_time = ACTOR_NEVER;
  if (team && team->control) {
    team->control->play = 0;
    team->control->play_step = 0;
  }
}

void Actor_ResetPossessionPlans(TEAM_GAME_RECORD* team) {
  if (!team || !team->control) return;
  TeamCoachRecord* r = team->control;
  // The running set play is the offence's.
  if (team == Rules_GetState()->offence) Actor_ClearSetPlay(team);
  r->play = 0;
  r->play_step = 0;
  r->chooser_argument = 0;
  r->called_play = 0;
  r->play_hold = 0;
  r->call_flag = 0;
  r->play_word9 = 0;
  r->play_end = 0;
  r->play_done = 0;
  r->follow_up = 0;
}

// Uses the play's target when the targets are valid and the actor has a role, else his own place
// at height 0, or the origin when he has no physics. The point itself does not show its source;
// Actor_HasPlayTargetPoint tells whether it came from the play.
void Actor_GetPlayTargetPoint(float out[4], const GAME_ACTOR* actor) {
  if (!out) return;
  const int32_t role = SPL::Run().block.targets_valid ? SPL::RoleOf(actor) : -1;
  if (role >= 0) {
    std::copy(SPL::Run().block.slots[role].target, SPL::Run().block.slots[role].target + 4, out);
    return;
  }
  const float* p = actor && actor->physics ? actor->physics->position : nullptr;
  out[0] = p ? p[0] : 0.0f;
  out[1] = 0.0f;
  out[2] = p ? p[2] : 0.0f;
  out[3] = p ? p[3] : 1.0f;
}

int32_t Actor_HasPlayTargetPoint(const GAME_ACTOR* actor) {
  return SPL::Run().block.targets_valid && SPL::RoleOf(actor) >= 0 ? 1 : 0;
}

void Actor_GetPlayStepWords(const GAME_ACTOR* actor, int32_t* first, int32_t* second) {
  const int32_t role = SPL::Run().block.targets_valid ? SPL::RoleOf(actor) : -1;
  if (first) *first = role >= 0 ? SPL::Run().block.slots[role].step_words[0] : 0;
  if (second) *second = role >= 0 ? SPL::Run().block.slots[role].step_words[1] : 0;
}

// Gives a point only in phase 4 and only for the pair the play has cast, the passer in role state
// 2 and the receiver in 3. On 0, out and flag keep what the caller put there.
int32_t Actor_GetPassTargetPoint(const GAME_ACTOR* passer, const GAME_ACTOR* receiver, float out[4],
                                 int32_t* flag) {
  if (SPL::OffencePhase() != 4) return 0;
  const int32_t from = SPL::RoleOf(passer);
  const int32_t to = SPL::RoleOf(receiver);
  if (from < 0 || to < 0 || SPL::Run().block.slots[from].role_state != 2 || SPL::Run().block.slots[to].role_state != 3) return 0;
  const PLAY_SLOT& s = SPL::Run().block.slots[to];
  const float* p = s.lead_target_valid ? s.lead_target : s.target;
  if (out) std::copy(p, p + 4, out);
  if (flag) *flag = s.lead_target_valid;
  return 1;
}

GAME_ACTOR* Actor_GetPlayPasser() {
  if (SPL::OffencePhase() != 4) return nullptr;
  for (int32_t i = 0; i < 5; ++i)
    if (SPL::Run().block.slots[i].role_state == 2) return SPL::Run().players[i];
  return nullptr;
}

GAME_ACTOR* Actor_GetCurrentSlotActor() {
  const TEAM_GAME_RECORD* o = SPL::Offence();
  // The phase test comes first because a phase of 3 also proves that o and its coach record exist.
  if (SPL::OffencePhase() != 3 || !o->control->play_step || !SPL::Run().block.targets_valid) return nullptr;
  const int32_t slot = SPL::Run().block.ball_slot;
  return slot >= 0 && slot < 5 ? SPL::Run().players[slot] : nullptr;
}

uint32_t Actor_GetPlay() { return SPL::Run().play; }

float Actor_TimeSinceLastPlayStep() { return std::max(0.0f, SPL::Now() - SPL::Run().last_time); }
float Actor_TimeSincePlayStart() { return std::max(0.0f, SPL::Now() - SPL::Run().start_time); }

// Answers for the first bound player who holds the ball: 1 when he is neither in the play's
// current ball slot nor in role state 2 or 3. A holder outside the five gives 0.
int32_t Actor_HasOtherRoleInPlay() {
  const int32_t state = SPL::State();
  if (!Actor_GetBallHandler() || !SPL::Run().play || SPL::Run().art_hidden || (state != 10 && state != 8)) return 0;
  for (int32_t i = 0; i < 5; ++i) {
    GAME_ACTOR* a = SPL::Run().players[i];
    if (!a || !Actor_IsHoldingBall(a)) continue;
    const int32_t phase = SPL::OffencePhase();
    const int32_t role = SPL::Run().block.slots[i].role_state;
    return (phase == 3 || phase == 4) && i != SPL::Run().block.ball_slot && role != 2 && role != 3 ? 1 : 0;
  }
  return 0;
}

int32_t Actor_IsPlayInProgress() {
  const int32_t phase = SPL::OffencePhase();
  return SPL::State() == 8 && (phase == 3 || phase == 4) ? 1 : 0;
}

// Gives each of the five roles a court slot. With roles 2, 0 and 1 in the row and slots 4, 1 and 3
// passed in, the named players take roles 2, 0 and 1; the fill then skips the used slots and gives
// 2 and 5 to roles 3 and 4. The list is {1, 3, 4, 2, 5} and the third role, 1, is returned.
int32_t Actor_AssignRoleSlots(int32_t out[5], int32_t receiver_slot, int32_t second_slot, int32_t third_slot,
                              const PLAY_RECORD* row) {
  if (!out) return ACTOR_NO_ROLE;
  // Without a row nobody has a role and the slots go out in order.
  const uint32_t word = row ? row->flags : 0x16Du;
  const int32_t receiver_role = static_cast<int32_t>(word & 7u);
  const int32_t second_role = static_cast<int32_t>((word >> 3) & 7u);
  const int32_t third_role = static_cast<int32_t>((word >> 6) & 7u);
  for (int32_t i = 0; i < 5; ++i) out[i] = 0;
  // Roles 6 and 7 name no role either.
  if (receiver_slot != 0 && receiver_role < ACTOR_NO_ROLE) out[receiver_role] = receiver_slot;
  if (second_slot != 0 && second_role < ACTOR_NO_ROLE) out[second_role] = second_slot;
  int32_t result = ACTOR_NO_ROLE;
  // The third player gives way: he is placed only when neither his slot nor his role is taken by
  // the other two, and otherwise ACTOR_NO_ROLE is returned.
  if (third_slot != 0 && third_role < ACTOR_NO_ROLE && third_slot != receiver_slot && third_slot != second_slot &&
      third_role != receiver_role && third_role != second_role) {
    out[third_role] = third_slot;
    result = third_role;
  }
  int32_t next = 1;
  for (int32_t role = 0; role < 5; ++role) {
    if (out[role] != 0) continue;
    while (next <= 5 && (next == receiver_slot || next == second_slot || next == third_slot)) ++next;
    // A role gets 0 when no slot is left, and Actor_BindPlayRoles turns that into a null player.
    out[role] = next <= 5 ? next++ : 0;
  }
  return result;
}

// Settles which court slot plays which role, writes those slots back into the word and fills out
// in role order. Callers must go on with the returned word, since it can differ from the one
// passed in.
uint32_t Actor_BindPlayRoles(TEAM_GAME_RECORD* team, GAME_ACTOR* out[5], uint32_t word, GAME_ACTOR* actor) {
  GAME_ACTOR* bound[5] = {};
  if (Actor_GetPlayWordKind(word) != ACTOR_PLAY_KIND_ROW) {
    for (int32_t i = 0; i < 5; ++i) bound[i] = SPL::PlayerInSlot(team, i + 1);
    if (out) std::copy(bound, bound + 5, out);
    return word;
  }
  // Nulls go in before the refusal below, so a refused word leaves no players from an earlier
  // binding.
  if (out) std::fill(out, out + 5, nullptr);
  const PLAY_RECORD* row = Actor_GetPlayWordRow(word);
  int32_t receiver = static_cast<int32_t>((word >> 20) & 7u);
  int32_t second = static_cast<int32_t>((word >> 23) & 7u);
  // The word comes from loaded data: a row past the table, an empty row or
  // a slot outside 1..5 is refused whole.
  if (!row || receiver > 5 || second > 5) return 0;
  // With just one of the two named players found, a partner is picked for him. Both tests are made
  // before either pick, so the second pick does not react to the first. A pick outside 0 to 5
  // becomes 0, no player.
  const bool has_receiver = SPL::PlayerInSlot(team, receiver) != nullptr;
  const bool has_second = SPL::PlayerInSlot(team, second) != nullptr;
  if (has_receiver && !has_second) second = MultiAnim_PickPartnerByRatings(team, receiver);
  if (!has_receiver && has_second) receiver = MultiAnim_PickPartnerByPosition(team, second);
  if (receiver < 0 || receiver > 5) receiver = 0;
  if (second < 0 || second > 5) second = 0;
  int32_t third = Actor_GetCourtSlot(actor);
  // In these plays the inbounder takes the third place instead of the preferred actor, and his
  // slot also goes into bits 26-28. The second player is dropped, even one that was just picked.
  if (row->flags & PLAY_FLAGS_VARIANT) {
    const int32_t inbounder = Actor_GetCourtSlot(Actor_GetInbounder());
    word = SPL::SetBits(word, 26, inbounder);
    second = 0;
    third = inbounder;
  }
  word = SPL::SetBits(word, 20, receiver);
  word = SPL::SetBits(word, 23, second);
  int32_t slots[5];
  Actor_AssignRoleSlots(slots, receiver, second, third, row);
  for (int32_t i = 0; i < 5; ++i) bound[i] = SPL::PlayerInSlot(team, slots[i]);
  if (out) std::copy(bound, bound + 5, out);
  return word;
}

// Returns 1 once the play's players are near enough to their spots, but is no plain query: it also
// sends off those who are idle and too far away.
int32_t Actor_CheckPlayFinish(TEAM_GAME_RECORD* team) {
  // The opening test of the throw-in state together with live play could
  // never hold and is left out.
  const int32_t state = SPL::State();
  const bool inbound_run = (SPL::Run().kind & 0xF) == 3;
  const PLAY_RECORD* row = SPL::RunRow();
  const int32_t direction = Actor_GetAttackDirection(team);
  GAME_ACTOR* inbounder = Actor_GetInbounder();
  int32_t counted = 0;
  for (int32_t role = 0; role < 5; ++role) {
    GAME_ACTOR* a = SPL::Run().players[role];
    if (!a || a == inbounder || MultiAnim_IsKeyActor(a)) continue;
    const bool holds = Actor_IsHoldingBall(a) != 0;
    const float* pos = a->physics ? a->physics->position : nullptr;
    if (!pos) continue;
    const ACTOR_CONTROLLER* c = a->controller;
    // A player under unaided user control is not waited for in state 8, in an inbound run, or when
    // he has the ball past mid-court.
    if (c && c->user_slot >= 0 && c->assist_flags == 0 &&
        (state == 8 || (holds && pos[2] * static_cast<float>(direction) > 0.0f) || inbound_run))
      continue;
    // An offset of 300 by 250 gives 152500: too far for the live limit of 133780.38, but within
    // the 209031.84 of state 8.
    float limit = state == 8 ? SPL::kLimitThrowIn : SPL::kLimitLive;
    // A role the row does not use is not waited for, except the ball slot, which gets the wider
    // limit.
    if (!Ball_PlayUsesRole(row, role)) limit = role == SPL::Run().block.ball_slot ? SPL::kLimitThrowIn : ACTOR_NEVER;
    float target[4];
    Actor_GetPlayTargetPoint(target, a);
    const float dx = pos[0] - target[0];
    const float dz = pos[2] - target[2];
    const float d2 = dx * dx + dz * dz;
    if (!(d2 > limit)) continue;
    ++counted;
    // Only a player whose stack holds nothing but the wait row is sent again; clearing any other
    // stack would cut off what he is doing.
    if (Behavior_IsOnlyWaitRow(a)) {
      Behavior_ClearStack(a);
      Behavior_PushMoveTo(a, target, 0, 1, 0);
    }
    // A holder this far out settles the answer at once, and the roles after his are neither
    // checked nor sent off in this call.
    if (holds && d2 > SPL::kHolderGiveUp) return 0;
  }
  if (counted == 0) return 1;
  // Under a late-game plan, with five or more a side and outside throw-ins, up to two players may
  // still be away from their spots.
  if (!inbound_run && SPL::PlayersPerSide() >= 5 && SPL::PlanCode(team) != 0 && state != 8 && counted <= 2) return 1;
  return 0;
}

// ------------------------------------------------- transition coordinator

void Actor_ResetTransitionCoordinator() {
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  *c = TransitionCoordinator{};
  c->option = TRANSITION_NO_BREAK;
  c->next_option_check = ACTOR_NEVER;
  Actor_ClearHelpDefence();
}

int32_t Actor_GetLaneKind(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  return slot >= 1 && slot <= 5 ? Actor_GetTransitionCoordinator()->slots[slot].lane_kind : 0;
}

int32_t Actor_FindLockedSlot() {
  const TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  for (int32_t slot = 1; slot <= 5; ++slot)
    if (c->slots[slot].lock == TRANSITION_SLOT_OUTLET) return slot;
  return 0;
}

int32_t Actor_GetRunState() { return Actor_GetTransitionCoordinator()->run_state; }
int32_t Actor_GetOption() { return Actor_GetTransitionCoordinator()->option; }

// The order counts from 0, so an ordered_count of 2 takes in orders 0 and 1.
int32_t Actor_IsSlotOrdered(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (slot < 1 || slot > 5) return 0;
  const TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  const TransitionSlot& s = c->slots[slot];
  return s.pass_order < c->ordered_count && s.lane_kind >= 1 && s.lane_kind <= 3 ? 1 : 0;
}

void Actor_SetTransitionHoldAddend(float seconds) { SPL::hold_addend = seconds; }

// Sets the end of the hold to the smaller of a limit from the coach's tendency and a time from the
// ball's distance to the attacked end line. From period 4 on, plan codes replace the tendency: 1
// and 2 make it 0, and 5 makes it 1.
void Actor_StartTransitionHold(const TEAM_GAME_RECORD* team) {
  float a = 0.0f;
  if (team) {
    a = static_cast<float>(Actor_GetCoachingRowByte(team->side_index, 6)) * 0.01f;
    if (Rules_GetState()->period >= 4) {
      const int32_t code = SPL::PlanCode(team);
      if (code == 1 || code == 2) a = 0.0f;
      if (code == 5) a = 1.0f;
    }
  }
  const TUNING_CURVE3 curve = {0.0f, 0.5f, 1.0f, 5.0f, 5.0f, 5.5f};
  const float c = TeamAI_EvalCurve3(&curve, a);
  const float direction = static_cast<float>(Actor_GetAttackDirection(team));
  // The time falls as the ball comes upcourt. At mid-court 1432.56 * 0.0021872264 gives about 3.13
  // s, below the curve's 5 s, so it decides; from the other end line it is about 6.27 s and the
  // curve decides.
  float d = std::fabs(1432.56f - direction * Ball_GetCurrentBall()->position[2]) * 0.0021872264f;
  // The addend lengthens only the distance part, so the curve still caps the hold.
  if (team && team->control && (team->control->flags & 1u)) d += SPL::hold_addend;
  Actor_GetTransitionCoordinator()->hold_until = SPL::Now() + std::min(c, d);
}

GAME_ACTOR* Actor_GetPlayerByPassOrder(int32_t pass_order, int32_t* out_slot) {
  if (out_slot) *out_slot = 0;
  const TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  const TEAM_GAME_RECORD* o = SPL::Offence();
  for (GAME_ACTOR* a = o ? o->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot < 1 || slot > 5 || c->slots[slot].pass_order != pass_order) continue;
    if (out_slot) *out_slot = slot;
    return a;
  }
  return nullptr;
}

// The first slot with the lane kind decides: if no player of the offence has that slot the result
// is null, even when a later slot has the same kind.
GAME_ACTOR* Actor_GetPlayerBySpotKey(int32_t lane_kind) {
  const TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  for (int32_t slot = 1; slot <= 5; ++slot)
    if (c->slots[slot].lane_kind == lane_kind) return SPL::PlayerInSlot(SPL::Offence(), slot);
  return nullptr;
}

// ------------------------------------------------- transition tests

int32_t Actor_CanRunTransition() {
  if (GameType_TestRuleBit(2, 5) || GameType_TestRuleBit(2, 10) || SPL::PlayersPerSide() < 2) return 0;
  if (CourtEval_IsDrillMode() && !CourtEval_IsDrillFlagSet(DRILL_FLAG_NORMAL_OFFENCE_MODE)) return 0;
  return GameMode_IsLocalVariant2() ? 0 : 1;
}

float Actor_GetEndTransitionChance(int32_t option, float a) {
  // The chance is highest at a = 0: option 6 gives 1.0 there, 0.6 at 0.5 and 0.15 at 1.
  if (option < 0 || option > 7) return 0.0f;
  const float* v = SPL::kEndTransition[option];
  const TUNING_CURVE3 curve = {0.0f, 0.5f, 1.0f, v[0], v[1], v[2]};
  return TeamAI_EvalCurve3(&curve, a);
}

int32_t Actor_ShouldEndTransition(int32_t option, const TEAM_GAME_RECORD* team, float a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (static_cast<float>(SPL::OffenceDirection()) * ball->position[2] > 0.0f) return 0;
  if (const ACTOR_LATE_GAME_RECORD* late = SPL::LateGame(team); late && late->kind == 2) {
    // The ratio is the chance to run on: value 3 over first 4 gives 0.75, so a draw of 0.5 returns
    // 0 and one of 0.8 returns 1. A first below 1 gives ratio 0 and avoids the division.
    const float ratio =
        late->first < 1 ? 0.0f : late->value / static_cast<float>(late->first);
    return SPL::RandomFloat() < ratio ? 0 : 1;
  }
  // Exactly 0 ends the transition without a draw, though the table could give less, such as 0.5
  // for option 2.
  if (a == 0.0f) return 1;
  return Util_RandomChance(Actor_GetEndTransitionChance(option, a));
}

int32_t Actor_IsBallWellInBackcourt() {
  return Ball_GetCurrentBall()->position[2] * static_cast<float>(SPL::OffenceDirection()) <= -152.4f ? 1 : 0;
}

int32_t Actor_IsInboundSpotInFrontcourt(const TEAM_GAME_RECORD* team) {
  const int32_t play_type = GameMode_GetPlayType();
  if (SPL::PlayersPerSide() != 5 || play_type == 4 || play_type == 5 || GameMode_IsOverrideEnabled()) return 0;
  // Plan code 4 accepts a spot on the mid-court line itself: 0 is not above 0.0 but is above
  // -0.01.
  float threshold;
  switch (SPL::PlanCode(team)) {
    case 0:
    case 1:
      threshold = 0.0f;
      break;
    case 4:
      threshold = -0.01f;
      break;
    default:
      return 0;
  }
  const float z = Rules_GetState()->inbound_spot[2];
  return z * static_cast<float>(Actor_GetAttackDirection(team)) > threshold ? 1 : 0;
}

int32_t Actor_IsOffenceBehindSpot() {
  const RULES_STATE* rules = Rules_GetState();
  if (!rules->offence || rules->inbound_team != rules->offence || !(rules->flags & 0x20u)) return 0;
  return rules->inbound_spot[2] * static_cast<float>(SPL::OffenceDirection()) <= 0.0f ? 1 : 0;
}

GAME_ACTOR* Actor_PickRandomTeammate(const TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  if (GameType_TestRuleBit(2, 10)) return team->first_player;
  const int32_t per_side = SPL::PlayersPerSide();
  if (per_side <= 0) return nullptr;
  // The cast to unsigned keeps the remainder from being negative; with five a side a draw of 13
  // gives k = 3, the fourth player. Flagged players are passed over without lowering k, so the
  // list can run out, and the result is then null.
  int32_t k = static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) %
                                   static_cast<uint32_t>(per_side));
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a->flags & ACTOR_FLAG_SKIP) continue;
    if (k-- == 0) return a;
  }
  return nullptr;
}

// ------------------------------------------------- defence

GAME_ACTOR* Actor_SetDefenceHelpTarget() {
  const RULES_STATE* rules = Rules_GetState();
  GAME_ACTOR* h = Actor_GetBallHandler();
  // A handler who is not on the offence gives null, and the loop writes that null too, so the
  // defenders lose their old help target.
  GAME_ACTOR* target = h && rules->offence && h->team == rules->offence ? h : nullptr;
  if (rules->defence)
    for (GAME_ACTOR* d = rules->defence->first_player; d; d = Actor_GetNextTeammate(d))
      if (COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(d)) e->help_target = target;
  return target;
}

void Actor_SetDefenceHelpTargetTo(GAME_ACTOR* actor, int32_t control_state) {
  const RULES_STATE* rules = Rules_GetState();
  if (SPL::State() != 10 || !actor || !rules->offence || actor->team != rules->offence || !rules->defence) return;
  for (GAME_ACTOR* d = rules->defence->first_player; d; d = Actor_GetNextTeammate(d)) {
    COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(d);
    if (!e) continue;
    const GAME_ACTOR* guard = d->behavior_stack ? d->behavior_stack->matchup_actor : nullptr;
    // In control state 5 a defender who already has a help target keeps it, unless he is the one
    // matched with this actor. Other states overwrite it.
    if (control_state == 5 && e->help_target && guard != actor) continue;
    e->help_target = actor;
  }
}

void Actor_UpdateDefenceSideFlags(TEAM_GAME_RECORD* team) {
  const int32_t state = SPL::State();
  if ((state != 8 && state != 10) || !team) return;
  if (state == 8) {
    GAME_ACTOR* inbounder = Actor_GetInbounder();
    const int32_t c = Anim_GetStateCategory(inbounder);
    if (c != 31 && c != 30 && c != 12 && c != 32 && c != 21) CourtEval_SetDefenceBallTarget(inbounder);
  }
  const float d = static_cast<float>(SPL::OffenceDirection());
  const float now = SPL::Now();
  for (GAME_ACTOR* p = team->opponent ? team->opponent->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(p);
    if (!e || !p->physics) continue;
    // Set from and compared with the game time, so the decision comes
    // round every five to seven seconds.
    if (now >= e->next_decision) e->next_decision = now + 6.0f + (2.0f * SPL::RandomFloat() - 1.0f);
    const float x = p->physics->position[0];
    const float zd = p->physics->position[2] * d;
    // Two limits stop the flag from flickering: it is set beyond 868.68 and cleared at 838.2 or
    // less, so a defender at 850 keeps whatever he had.
    e->deep = zd > 868.68f || (e->deep && zd > 838.2f) ? 1 : 0;
    e->strong_side = x > 45.72f || (e->strong_side && x > -45.72f) ? 1 : 0;
  }
}

void Actor_ClearDefenceFlags(TEAM_GAME_RECORD* team) {
  COURTEVAL_DEFENCE_RECORD* r = CourtEval_GetDefenceRecord(team);
  if (!r) return;
  for (int32_t i = 0; i < 5; ++i) r->words[45 + i] = r->words[40 + i];
  for (int32_t i = 0; i < 5; ++i) r->words[53 + i] = r->words[66 + i] = 0;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
    if (COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(p)) e->help_flag = 0;
}

void Actor_ClearTeamDefenceBlock(TEAM_GAME_RECORD* team) {
  COURTEVAL_DEFENCE_RECORD* r = CourtEval_GetDefenceRecord(team);
  if (!r) return;
  // Words 40-49, which Actor_ClearDefenceFlags copies from and into, keep their contents here.
  for (int32_t i = 0; i < 40; ++i) r->words[i] = 0;
  for (int32_t i : {50, 51, 58, 59, 66, 67, 68, 69, 70, 72, 73, 74, 75}) r->words[i] = 0;
}

// Codes the two first-ranked team-mates by distance and side: 1 and 2 within 274.32 across the
// court, 3 and 4 beyond, the even code for the one with the higher x. With the passer at x = 0 and
// the two at -200 and 400, the codes are 1 and 4.
int32_t Actor_RankPassReceivers(const GAME_ACTOR* passer) {
  // Cleared before the guards, so a refused call leaves no codes from the last ranking.
  for (int32_t& c : SPL::pass_side_codes) c = 0;
  const RULES_STATE* rules = Rules_GetState();
  if (!passer || !passer->physics || !rules->offence || passer->team != rules->offence) return 0;
  const float* at = passer->physics->position;
  const float direction = static_cast<float>(Actor_GetAttackDirection(passer->team));
  const bool facing_away = passer->anim_player && passer->anim_player->cos_heading * direction < 0.0f;
  struct CANDIDATE {
    GAME_ACTOR* actor;
    float key;
  };
  CANDIDATE list[5];
  int32_t n = 0;
  for (GAME_ACTOR* a = passer->team->first_player; a && n < 5; a = Actor_GetNextTeammate(a)) {
    if (a == passer || !a->physics) continue;
    const float dx = a->physics->position[0] - at[0];
    const float dz = a->physics->position[2] - at[2];
    // A passer facing away from his attack ranks by court slot, any other by squared distance; one
    // list holds only one kind of key.
    list[n++] = {a, facing_away ? static_cast<float>(Actor_GetCourtSlot(a)) : dx * dx + dz * dz};
  }
  std::stable_sort(list, list + n, [](const CANDIDATE& a, const CANDIDATE& b) { return a.key < b.key; });
  if (n == 0) return 0;
  const int32_t pair = std::min(n, 2);
  int32_t lower = 0;
  if (pair == 2 && list[1].actor->physics->position[0] < list[0].actor->physics->position[0]) lower = 1;
  for (int32_t i = 0; i < pair; ++i) {
    GAME_ACTOR* a = list[i].actor;
    const bool near = std::fabs(a->physics->position[0] - at[0]) <= 274.32f;
    const int32_t code = (near ? 1 : 3) + (i == lower ? 0 : 1);
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot >= 1 && slot <= 5) SPL::pass_side_codes[slot] = code;
  }
  return SPL::pass_side_codes[std::clamp(Actor_GetCourtSlot(list[0].actor), 0, 5)];
}

// Reads the last ranking, whoever the passer was, so Actor_RankPassReceivers has to run first for
// the current one.
int32_t Actor_GetPassSideCode(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  return slot >= 1 && slot <= 5 ? SPL::pass_side_codes[slot] : 0;
}

// ------------------------------------------------- team possession

int32_t Actor_GetTeamPlayKind(const TEAM_GAME_RECORD* team) {
  const ACTOR_LATE_GAME_RECORD* r = SPL::LateGame(team);
  return r ? r->kind : 0;
}

int32_t Actor_GetTeamPlayRecordWord(const TEAM_GAME_RECORD* team) { return SPL::PlanCode(team); }

int32_t Actor_IsTeamPlayKind3Or4(const TEAM_GAME_RECORD* team) {
  const int32_t kind = Actor_GetTeamPlayKind(team);
  return kind == 3 || kind == 4 ? 1 : 0;
}

// The larger value wins: a coaching byte of 60 gives 0.6, which a late-game value of 0.75 replaces
// and one of 0.5 does not.
float Actor_GetTeamPlanValue(const TEAM_GAME_RECORD* team) {
  const float byte_value = team ? static_cast<float>(Actor_GetCoachingRowByte(team->side_index, 2)) * 0.01f : 0.0f;
  const ACTOR_LATE_GAME_RECORD* r = SPL::LateGame(team);
  return r ? std::max(byte_value, r->value) : byte_value;
}

int32_t Actor_IsPlayerAvailable(const PLAYERDATA* player) {
  const PLAYER_GAME_STATE* s = Player_GetGameState(player);
  // Injury state 3 still counts as able to play; any other non-zero one does not, and neither does
  // a player without a game state.
  if (!s || s->fouled_out != 0 || (s->injury_state != 0 && s->injury_state != 3)) return 0;
  // The match record's flag word with its bit 17 is not kept by the shell's
  // match session yet: in play type 8 nobody qualifies.
  return GameMode_GetPlayType() == 8 ? 0 : 1;
}

// Requests are kept by the court slot to be filled. A slot already asked for is refused, and so is
// a player with a request in another slot of the side, so that nobody is sent to two places.
int32_t Actor_AddPlayParticipant(TeamCoachRecord* record, int32_t court_slot, PLAYERDATA* player) {
  if (!record || court_slot < 1 || court_slot > 5 || !player) return 0;
  if (record->requested[court_slot - 1]) return 0;
  const int32_t per_side = std::clamp(SPL::PlayersPerSide(), 0, 5);
  for (int32_t i = 0; i < per_side; ++i)
    if (record->requested[i] == player) return 0;
  record->requested[court_slot - 1] = player;
  // The count follows the number of filled entries; Actor_RemovePlayParticipant and
  // Actor_ClearPlayExtras keep it in step, so an entry set directly would put it out.
  record->request_count += 1;
  return 1;
}

int32_t Actor_RemovePlayParticipant(TeamCoachRecord* record, int32_t court_slot) {
  if (!record || court_slot < 1 || court_slot > 5 || !record->requested[court_slot - 1]) return 0;
  record->requested[court_slot - 1] = nullptr;
  record->request_count -= 1;
  return 1;
}

void Actor_AddActorToTeamPlay(GAME_ACTOR* actor, PLAYERDATA* incoming) {
  TeamCoachRecord* r = actor && actor->team ? actor->team->control : nullptr;
  if (!r) return;
  Actor_AddPlayParticipant(r, Actor_GetCourtSlot(actor), incoming);
  r->substitution_flags |= 1u;
}

void Actor_ClearPlayExtras(TeamCoachRecord* record) {
  if (!record) return;
  for (PLAYERDATA*& p : record->requested) p = nullptr;
  record->request_count = 0;
  record->interval_hold = 0;
}
void Actor_SetPlayExtra(TeamCoachRecord* record, int32_t value) {
  if (record) record->interval_hold = value;
}
int32_t Actor_GetPlayExtra(const TeamCoachRecord* record) { return record ? record->interval_hold : 0; }

int32_t Actor_IsInSideLineupList(const GAME_ACTOR* actor) {
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  const TeamCoachRecord* r = actor && actor->team ? actor->team->control : nullptr;
  // Without this test a null player row would match an empty request entry.
  if (!p || !r) return 0;
  for (const PLAYERDATA* q : r->requested)
    if (q == p) return 1;
  return 0;
}

int32_t Actor_IsSideFlagged(const GAME_ACTOR* actor) {
  const TeamCoachRecord* r = actor && actor->team ? actor->team->control : nullptr;
  if (!r || !(r->substitution_flags & 7u)) return 0;
  // In state 14 one actor is excused: the one whose own row is requested for the restart actor's
  // slot, provided that slot lies within the request count.
  if (SPL::State() != 14) return 1;
  const int32_t slot = Actor_GetCourtSlot(Rules_GetState()->restart_actor);
  const int32_t listed = std::clamp(r->request_count, 0, 5);
  if (slot >= 1 && slot <= listed && r->requested[slot - 1] && r->requested[slot - 1] == Actor_GetPlayerRow(actor))
    return 0;
  return 1;
}

// Adds team players behind those already in the list. The filled entries must stand at the front
// and the rest be null, since writing starts at the first null and goes straight on. Returns the
// number of filled entries.
int32_t Actor_FillPlayerList(GAME_ACTOR* list[5], const TEAM_GAME_RECORD* team) {
  if (!list) return 0;
  int32_t next = 0;
  while (next < 5 && list[next]) ++next;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a && next < 5; a = Actor_GetNextTeammate(a)) {
    if (std::find(list, list + 5, a) != list + 5) continue;
    list[next++] = a;
  }
  return next;
}

int32_t Actor_HasHoldRowA(GAME_ACTOR* actor) { return Behavior_FindEntry(actor, &Actor_HoldRowA) ? 1 : 0; }
int32_t Actor_HasHoldRowB(GAME_ACTOR* actor) { return Behavior_FindEntry(actor, &Actor_HoldRowB) ? 1 : 0; }

// Picks the heading that faces into the court, with 0x4000 as a quarter turn. The end lines are
// tested first, so a spot past both lines at a corner counts as behind the end line. z = 1450
// gives 0x8000, and x = 700 with z = 100 gives -0x4000.
int32_t Actor_GetInboundHeading(const float s[4]) {
  constexpr float kEndLine = 1432.56f;
  if (std::fabs(s[2]) > kEndLine) return s[2] > 0.0f ? 0x8000 : 0;
  return s[0] > 0.0f ? -0x4000 : 0x4000;
}

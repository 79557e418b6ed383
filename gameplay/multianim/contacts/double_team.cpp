#include "gameplay/coach/substitution_triggers.h"
#include "gameplay/multianim/contacts/double_team.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/weak_hand.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/multianim/contacts/contact_fouls.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/player_tests.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

const ANIM_STATE_DESC MULTIANIM_STATE_OFFENCE_HOLD = {0x31000000u, nullptr, MultiAnim_UpdateOffenceHold,
                                                      MultiAnim_FinishOffenceHold,
                                                      MultiAnim_ExitOffenceHold};
const ANIM_STATE_DESC MULTIANIM_STATE_DEFENCE_HOLD = {0x31000000u, nullptr, MultiAnim_UpdateDefenceHold,
                                                      MultiAnim_FinishDefenceHold, nullptr};

const TUNING_CURVE3 MULTIANIM_DT_ADVANTAGE_CURVE = {-10.0f, 0.0f, 10.0f, 1.0f, 0.7f, 0.0f};
const TUNING_CURVE3 MULTIANIM_DT_ESCAPE_DISTANCE_CURVE = {152.4f, 304.8f, 609.6f, 0.5f, 1.0f, 2.0f};
const TUNING_CURVE3 MULTIANIM_DT_ESCAPE_CURVE_A = {-10.0f, 0.0f, 10.0f, 0.1f, 0.45f, 0.9f};
const TUNING_CURVE3 MULTIANIM_DT_ESCAPE_NEAR_CURVE_A = {-10.0f, 0.0f, 10.0f, 0.0f, 0.5f, 1.0f};
const TUNING_CURVE3 MULTIANIM_DT_ESCAPE_CURVE_B = {50.0f, 75.0f, 99.0f, 0.1f, 0.4f, 0.9f};

namespace double_team_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kInfinity = 1e30f;
constexpr MULTIANIM_DT_ENTRY Entry(uint32_t clip, int32_t flags, int32_t further, int32_t next, int32_t participation) {
  return {{clip, {}}, flags, further, next, participation};
}
// The escape groups: sets 1..6 flag 1, further 3, the second entry of each
// group naming set 1 or 2, participation 3 but 0 for the first entry of
// groups 2..4; set 7 flag 2, further 3, no next set, participation 0. The
// default clips: group 1 the split between the two defenders, 2 and 3 out
// to either side, 4 back over the shoulder, the same clip for all three
// entries of a group.
constexpr uint32_t kEscapeClips[MULTIANIM_DT_ESCAPE_GROUPS] = {ANIM_GROUP_TRAP_SPLIT, ANIM_GROUP_TRAP_OUT_L,
                                                               ANIM_GROUP_TRAP_OUT_R, ANIM_GROUP_TRAP_BACK};
constexpr MULTIANIM_DT_SET Set(float lo, float hi, MULTIANIM_DT_ENTRY main, MULTIANIM_DT_ENTRY follow, int32_t escape_next) {
  MULTIANIM_DT_SET s = {{lo, hi}, main, follow, {}};
  for (int32_t g = 0; g < MULTIANIM_DT_ESCAPE_GROUPS; ++g)
    for (int32_t e = 0; e < 3; ++e)
      s.escapes[g][e] = escape_next ? Entry(kEscapeClips[g], 1, 3, e == 1 ? escape_next : 0, g > 0 && e == 0 ? 0 : 3)
                                    : Entry(kEscapeClips[g], 2, 3, 0, 0);
  return s;
}
constexpr uint32_t kTrap = ANIM_GROUP_DOUBLE_TEAM;
MULTIANIM_DT_SET sets[MULTIANIM_DT_SETS] = {
    Set(5.0f, 100.0f, Entry(kTrap, 1, 3, 1, 1), Entry(kTrap, 2, 3, 0, 1), 1),
    Set(5.0f, 100.0f, Entry(kTrap, 1, 3, 2, 1), Entry(kTrap, 2, 3, 0, 1), 2),
    Set(0.0f, 100.0f, Entry(kTrap, 6, 1, 3, 3), Entry(kTrap, 6, 1, 0, 1), 1),
    Set(0.0f, 100.0f, Entry(kTrap, 6, 2, 4, 3), Entry(kTrap, 6, 1, 0, 1), 1),
    Set(0.0f, 100.0f, Entry(kTrap, 6, 2, 5, 3), Entry(kTrap, 6, 2, 0, 1), 2),
    Set(0.0f, 100.0f, Entry(kTrap, 6, 1, 6, 3), Entry(kTrap, 6, 2, 0, 1), 2),
    Set(0.0f, 150.0f, Entry(kTrap, 2, 1, 7, 3), Entry(kTrap, 2, 1, 0, 2), 0),
};

// The leading rows carry the sets and directions the design names and the
// default set's double-team clip; the other rows name no set, so they
// never fit.
constexpr MULTIANIM_DT_CHOICE_ROW Row(int32_t set, float direction) {
  return {{kTrap, {}}, 7u, 0, 3u, set, direction, 0u, {1, 2}};
}
MULTIANIM_DT_CHOICE_ROW rows[MULTIANIM_DT_CHOICE_ROWS] = {
    Row(1, -121.25f), Row(1, 85.35f),   Row(2, 121.25f), Row(2, -85.35f), Row(3, -138.63f),
    Row(3, -105.3f),  Row(5, 86.95f),   Row(5, 93.1f),   Row(5, 138.63f),
};

MULTIANIM_DT_TRIO trio = {};

int32_t S16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t Abs16(int32_t a) { return std::abs(S16(a)); }
float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }
int32_t AngleTo(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
float Dist(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
float BasketDist(const GAME_ACTOR* a) {
  const float b[3] = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(a->team)) * kBasketZ};
  return Dist(Pos(a), b);
}
bool Locked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
bool Human(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot >= 0; }
bool Unassisted(const GAME_ACTOR* a) { return Human(a) && a->controller->assist_flags == 0; }
bool Offence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->offence; }
// Stick magnitude x cos(the stick's angle off the direction).
float StickToward(const GAME_ACTOR* a, int32_t direction) {
  if (!a->controller) return 0.0f;
  const float off = static_cast<float>(Abs16(a->controller->stick_angle - direction)) * (6.2831853f / 65536.0f);
  return a->controller->stick_magnitude * std::cos(off);
}
int32_t Rating(GAME_ACTOR* a, int32_t index) { return a ? MultiAnim_GetActorRating(a, index) : 0; }
float MeanRating(GAME_ACTOR* d1, GAME_ACTOR* d2, int32_t index) {
  if (d1 && d2) return 0.5f * static_cast<float>(Rating(d1, index) + Rating(d2, index));
  return static_cast<float>(Rating(d1 ? d1 : d2, index));
}
// Rating 8 of the ball holder as his ball hand adjusts it.
float HandRating8(GAME_ACTOR* holder) {
  return holder ? static_cast<float>(Ball_ApplyWeakHand(holder, Rating(holder, 8))) : 0.0f;
}
MULTIANIM_HOLD_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<MULTIANIM_HOLD_WORDS>(a->anim_state); }
void Release(GAME_ACTOR* a) {
  if (!a || !a->anim_state) return;
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(a, &ANIM_STATE_MOVE, nullptr);
}
void RequestMove(GAME_ACTOR* a, int32_t move) {
  if (!a->controller) return;
  a->controller->requested_move = move;
  if (a->controller->on_move_changed) a->controller->on_move_changed(a->controller, move);
}
}  // namespace double_team_local
namespace DTL = double_team_local;

MULTIANIM_DT_SET* MultiAnim_GetDoubleTeamSet(int32_t set) {
  return set >= 1 && set <= MULTIANIM_DT_SETS ? &DTL::sets[set - 1] : nullptr;
}
MULTIANIM_DT_CHOICE_ROW* MultiAnim_GetDoubleTeamChoiceRows() { return DTL::rows; }
MULTIANIM_DT_TRIO* MultiAnim_GetDoubleTeamTrio() { return &DTL::trio; }

void MultiAnim_ClearDoubleTeamTrio() {
  const float end = DTL::trio.end_time;
  DTL::trio = {};
  DTL::trio.set_flags = 1, DTL::trio.set_further = 3, DTL::trio.end_time = end;
}

void MultiAnim_ForgetDoubleTeamClips() {
  for (MULTIANIM_DT_CHOICE_ROW& r : DTL::rows) r.ref.animation = nullptr;
  for (MULTIANIM_DT_SET& s : DTL::sets) {
    s.main.ref.animation = s.follow_up.ref.animation = nullptr;
    for (auto& g : s.escapes)
      for (MULTIANIM_DT_ENTRY& e : g) e.ref.animation = nullptr;
  }
}

void MultiAnim_ResolveDoubleTeamSets() {
  MultiAnim_ClearDoubleTeamTrio();
  DTL::trio.end_time = 0.0f;
  // A row resolves on first use: one resolved in an earlier game may point
  // into a package since unloaded.
  for (MULTIANIM_DT_CHOICE_ROW& r : DTL::rows)
    if (Anim_IsNamedHash(r.ref.name_hash)) r.ref.animation = nullptr;
  for (MULTIANIM_DT_SET& s : DTL::sets) {
    for (MULTIANIM_DT_ENTRY* e : {&s.main, &s.follow_up})
      if (Anim_IsNamedHash(e->ref.name_hash)) Anim_ResolveNameHash(&e->ref);
    for (auto& g : s.escapes)
      for (MULTIANIM_DT_ENTRY& e : g)
        if (Anim_IsNamedHash(e.ref.name_hash)) Anim_ResolveNameHash(&e.ref);
  }
}

int32_t MultiAnim_IsInHoldState(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  return s && (s->desc == &MULTIANIM_STATE_OFFENCE_HOLD || s->desc == &MULTIANIM_STATE_DEFENCE_HOLD) ? 1 : 0;
}

// The cooldown's rating curves are not known (ratings 24 and 25): 0 s.
void MultiAnim_EnterHoldState(GAME_ACTOR*, GAME_ACTOR* actor, int32_t mode, const MULTIANIM_HOLD_SLIDE* slide,
                              int32_t heading) {
  if (!actor || !actor->anim_state) return;
  if (!MultiAnim_IsInHoldState(actor)) {
    const ANIM_STATE_DESC* desc = DTL::Offence(actor) ? &MULTIANIM_STATE_OFFENCE_HOLD : &MULTIANIM_STATE_DEFENCE_HOLD;
    actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    if (!MultiAnim_SwitchAnimState(actor, desc, nullptr)) return;
    actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    MULTIANIM_HOLD_WORDS* w = DTL::Words(actor);
    w->cooldown = 0.0f;
    w->countdown = 0.0f;
    w->countdown_active = 0;
  }
  MULTIANIM_HOLD_WORDS* w = DTL::Words(actor);
  w->mode = mode;
  w->zero = 0;
  w->slide = slide ? *slide : MULTIANIM_HOLD_SLIDE{};
  w->heading = heading & 0xFFFF;
  w->turn_time = w->heading == 0 ? -1.0f : static_cast<float>(w->heading) / 65536.0f;
}

int32_t MultiAnim_IsDoubleTeamAllowed() {
  if (GameType_GetCurrentStateId() != 10) return 0;
  if (GameType_TestRuleBit(2, 10)) return 0;
  if (GameMode_IsLocalVariant2()) return 0;
  if (DTL::Now() - DTL::trio.end_time < 3.0f) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->state == 1 ? 1 : 0;
}

int32_t MultiAnim_IsStateJoinable(const GAME_ACTOR* actor) {
  const int32_t category = Anim_GetStateCategory(actor);
  if (category == 0x05 || category == 0x25) return 1;
  if (category != 0x24) return 0;
  // The contact slot of the pair state's parameter block (its first word).
  const int32_t slot = *Anim_StateParams<int32_t>(actor->anim_state);
  for (int32_t refused : {6, 9, 12, 15, 16, 19, 22, 23})
    if (slot == refused) return 0;
  return 1;
}

int32_t MultiAnim_CanHolderBeTrapped(GAME_ACTOR* holder) {
  if (!holder || !DTL::Pos(holder) || !Rules_ActorHasBall(holder)) return 0;
  if (DTL::Locked(holder) && !MultiAnim_IsStateJoinable(holder)) return 0;
  const float* v = holder->physics->velocity;
  if (Util_Hypot(v[0], v[2]) > 213.36f) return 0;
  // A dribble row whose class has bit 0 (classes 11..19) cannot be trapped.
  if (TeamAI_IsDribbleKindIn(holder, 1u)) return 0;
  return DTL::StickToward(holder, Anim_GetActorFacing(holder)) > -0.5f ? 1 : 0;
}

int32_t MultiAnim_CanDefenderJoin(GAME_ACTOR* defender, GAME_ACTOR* holder) {
  if (!defender || !holder || !DTL::Pos(defender) || !DTL::Pos(holder)) return 0;
  if (DTL::Locked(defender) && !MultiAnim_IsStateJoinable(defender)) return 0;
  if (MultiAnim_HasJumpMark(defender)) return 0;
  if (Actor_GetOpponent(defender) != holder) {
    if (!DTL::Human(defender)) {
      const BEHAVIOR_ENTRY* top = Behavior_GetTop(defender);
      if (!top || top->row != &BEHAVIOR_CLOSE_ON_BALL_HOLDER) return 0;
    } else if (defender->controller->assist_flags == 0 &&
               !MultiAnim_IsSlotEntryActive(defender->controller->user_slot, 20)) {
      return 0;
    }
  }
  if (DTL::Dist(DTL::Pos(defender), DTL::Pos(holder)) > 243.84f) return 0;
  const int32_t to = DTL::AngleTo(DTL::Pos(defender), DTL::Pos(holder));
  if (DTL::Abs16(Anim_GetActorFacing(defender) - to) > 10923) return 0;
  return DTL::StickToward(defender, to) < -0.5f ? 0 : 1;
}

int32_t MultiAnim_IsOpponentAhead(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  if (!actor || !other || !DTL::Pos(actor) || !DTL::Pos(other)) return 1;
  const int32_t to = DTL::AngleTo(DTL::Pos(actor), DTL::Pos(other));
  if (MultiAnim_IsInHoldState(actor) && DTL::Unassisted(actor) && actor->controller->stick_magnitude > 0.8f)
    return DTL::Abs16(actor->controller->stick_angle - to) <= 20025 ? 0 : 1;
  if (DTL::Dist(DTL::Pos(actor), DTL::Pos(other)) <= 243.84f && DTL::Abs16(Anim_GetActorFacing(actor) - to) <= 0x4000)
    return 0;
  return 1;
}

int32_t MultiAnim_CanContinueDoubleTeam(GAME_ACTOR* actor) {
  if (!actor) return 0;
  if (MultiAnim_HasJumpMark(actor)) return 1;
  if (DTL::Offence(actor) && !Rules_ActorHasBall(actor)) return 0;
  return GameType_GetCurrentStateId() == 10 ? 1 : 0;
}

float MultiAnim_EvalChanceCurve(const TUNING_CURVE3* curve, float x) {
  return std::clamp(TeamAI_EvalCurve3(curve, x), 0.0f, 1.0f);
}

int32_t MultiAnim_RollTwoCurves(const TUNING_CURVE3* curve_a, float a, const TUNING_CURVE3* curve_b, float b) {
  if (Util_RandomChance(MultiAnim_EvalChanceCurve(curve_a, a))) return 0;
  return Util_RandomChance(MultiAnim_EvalChanceCurve(curve_b, b)) ? 2 : 1;
}

float MultiAnim_GetHolderAdvantageChance(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2) {
  if (!holder || !DTL::Pos(holder) || DTL::BasketDist(holder) < 304.8f) return -1.0f;
  const float own = DTL::HandRating8(holder);
  if (own < 40.0f) return -1.0f;
  return MultiAnim_EvalChanceCurve(&MULTIANIM_DT_ADVANTAGE_CURVE, DTL::MeanRating(d1, d2, 12) - own);
}

int32_t MultiAnim_RollHolderAdvantage(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2) {
  const float chance = MultiAnim_GetHolderAdvantageChance(holder, d1, d2);
  return chance >= 0.0f && Util_RandomChance(chance) ? 1 : 0;
}

int32_t MultiAnim_ChooseEscapeVariant(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2) {
  const float distance = TeamAI_EvalCurve3(&MULTIANIM_DT_ESCAPE_DISTANCE_CURVE, DTL::BasketDist(holder));
  const float a = DTL::HandRating8(holder) * distance - DTL::MeanRating(d1, d2, 12);
  return MultiAnim_RollTwoCurves(&MULTIANIM_DT_ESCAPE_CURVE_A, a, &MULTIANIM_DT_ESCAPE_CURVE_B,
                                 DTL::MeanRating(d1, d2, 14));
}

int32_t MultiAnim_ChooseEscapeVariantNear(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2) {
  const float a = DTL::HandRating8(holder) - DTL::MeanRating(d1, d2, 12);
  return MultiAnim_RollTwoCurves(&MULTIANIM_DT_ESCAPE_NEAR_CURVE_A, a, &MULTIANIM_DT_ESCAPE_CURVE_B,
                                 DTL::MeanRating(d1, d2, 14));
}

int32_t MultiAnim_DecideDefenderEscape(GAME_ACTOR* defender) {
  if (!MultiAnim_IsInHoldState(defender)) return 0;
  const int32_t mode = DTL::Words(defender)->mode;
  if (mode != 1 && mode != 4) return 0;
  // A team with a user, or a defender at his period's limit, stays put.
  const TeamCoachRecord* coach = defender->team ? defender->team->control : nullptr;
  if (coach && (coach->flags & 1u)) return 0;
  if (GameType_IsOverPeriodLimit(Player_GetActorGameState(defender))) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (rules->period >= 4 && Rules_GetGameClock() < 30.0f) {
    const int32_t margin = Rules_GetScoreMargin(rules->offence);
    if (margin >= -2 && margin <= 0) return 0;
  }
  const PLAYER_GAME_STATE* s = Player_GetActorGameState(defender);
  const float byte = s && s->player ? static_cast<float>(s->player->attributes[429 - 372]) : 0.0f;
  return Util_RandomChance(std::clamp(byte / 99.0f, 0.0f, 1.0f));
}

void MultiAnim_TryDefenderEscape(GAME_ACTOR* defender) {
  if (!defender) return;
  float& next = DTL::trio.next_escape[defender == DTL::trio.defenders[0] ? 0 : 1];
  if (DTL::Now() < next) return;
  next = DTL::Now() + 1.0f;
  if (MultiAnim_IsInHoldState(defender) && MultiAnim_DecideDefenderEscape(defender)) DTL::RequestMove(defender, 110);
}

void MultiAnim_DefenderBreakAway(GAME_ACTOR* defender) {
  if (!defender || !defender->anim_state) return;
  if (DTL::trio.all_computer && Util_RandomChance(0.05f)) MultiAnim_PlayDoubleTeamFollowUp();
  defender->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  defender->anim_state->move_index = -1;
  DTL::RequestMove(defender, 110);
  Anim_SwitchToRequestedMove(defender);
}

int32_t MultiAnim_UpdateDefenceHold(GAME_ACTOR* defender) {
  MULTIANIM_HOLD_WORDS* w = DTL::Words(defender);
  const float dt = GameTimer_GetLastStep();
  if (w->countdown_active) {
    w->countdown -= dt;
    if (w->countdown <= 0.0f) {
      DTL::Release(defender);
      return 1;
    }
  }
  w->cooldown = std::max(0.0f, w->cooldown - dt);
  if (DTL::trio.all_computer) MultiAnim_TryDefenderEscape(defender);
  const int32_t move = defender->controller ? defender->controller->requested_move : 0;
  if (move == 110) {
    MultiAnim_DefenderBreakAway(defender);
    return 1;
  }
  if (move == 112) {
    defender->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchToRequestedMove(defender);
    return 1;
  }
  // The slide: the entry's position error taken out over its window.
  MULTIANIM_HOLD_SLIDE& s = w->slide;
  if (s.window > 0.0f && s.elapsed < s.window) {
    const float step = std::min(dt, s.window - s.elapsed);
    const float share = step / s.window;
    defender->physics->position[0] += s.x_error * share;
    defender->physics->position[2] += s.z_error * share;
    s.elapsed += step;
    s.progress = s.elapsed / s.window;
  }
  if (w->turn_time > 0.0f && DTL::trio.holder) {
    const int32_t facing = Anim_GetActorFacing(defender);
    const int32_t left = DTL::S16(w->heading - facing);
    const int32_t turn = static_cast<int32_t>(static_cast<float>(left) * std::min(1.0f, dt / w->turn_time));
    Anim_TurnActorTo(defender, facing + turn);
    w->turn_time -= dt;
  }
  // A chained trap in live play rolls the defender's foul on the holder.
  if (GameType_GetCurrentStateId() == 10 && DTL::trio.chained) MultiAnim_CheckDoubleTeamFoul(defender);
  return 0;
}

void MultiAnim_FinishDefenceHold(GAME_ACTOR* defender, const ANIM_CLIP*) {
  if (!defender || !defender->anim_state) return;
  defender->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchToRequestedMove(defender);
}

void MultiAnim_FinishOffenceHold(GAME_ACTOR* holder, const ANIM_CLIP* ended) { MultiAnim_FinishHolderMove(holder, ended); }

void MultiAnim_FinishHolderMove(GAME_ACTOR* holder, const ANIM_CLIP*) {
  if (!holder || !holder->anim_state) return;
  if (holder == DTL::trio.holder && MultiAnim_CanContinueDoubleTeam(holder) && MultiAnim_ChainDoubleTeamSet()) return;
  holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  // The state's pending move words go; the controller's request leads on.
  if (holder->kind == ACTOR_KIND_PLAYER) holder->anim_state->pending_move = holder->anim_state->pending_move_argument = 0;
  Anim_SwitchToRequestedMove(holder);
}

void MultiAnim_ExitOffenceHold(GAME_ACTOR* holder) {
  // The trio's partner ring ends with it: bodies left linked would move together.
  if (holder && holder->body) Actor_UnlinkBody(holder->body);
  for (GAME_ACTOR* d : DTL::trio.defenders)
    if (d && d != holder && MultiAnim_IsInHoldState(d)) DTL::Release(d);
  MultiAnim_ClearDoubleTeamTrio();
  DTL::trio.end_time = DTL::Now();
}

void MultiAnim_EndDoubleTeamDefenders() {
  if (GAME_ACTOR* h = DTL::trio.holder; h && MultiAnim_IsInHoldState(h)) DTL::Release(h);
  for (GAME_ACTOR* d : DTL::trio.defenders)
    if (d && MultiAnim_IsInHoldState(d)) DTL::Release(d);
}

int32_t MultiAnim_IsDoubleTeamRunning() {
  return DTL::trio.holder && MultiAnim_IsInHoldState(DTL::trio.holder) && DTL::trio.chained ? 1 : 0;
}

namespace double_team_local {
const ANIM_MULTI_CLIP* Resource(const ANIM_REF& ref) {
  return Anim_GetRefMultiAnimation(const_cast<ANIM_REF*>(&ref));
}
// The place of part `slot` around the holder at heading c.
bool PartPlace(const ANIM_MULTI_CLIP* r, const GAME_ACTOR* holder, int32_t c, int32_t slot, float scale, float out[4],
               int32_t* heading) {
  int32_t turn = 0;
  return MultiAnim_PlacePart(r, c, 0.0f, Pos(holder), slot, scale, out, heading, &turn) != 0;
}
bool Joinable(const GAME_ACTOR* a) { return !Locked(a) || MultiAnim_IsInHoldState(a) || MultiAnim_IsStateJoinable(a); }
int32_t BasketAngle(const GAME_ACTOR* holder) {
  const float b[3] = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(holder->team)) * kBasketZ};
  return AngleTo(Pos(holder), b);
}
// The mean model scale of the holder and the defenders present.
float TrioScale(const GAME_ACTOR* holder, GAME_ACTOR* const* defenders) {
  float scale = holder->scale;
  int32_t n = 1;
  for (int32_t i = 0; i < 2; ++i)
    if (defenders[i]) scale += defenders[i]->scale, ++n;
  return scale / static_cast<float>(n);
}
// Whether defender `i` takes his part of the entry: free to join, the entry
// gives his slot a part, and he stands within reach of its place.
bool Binds(const MULTIANIM_DT_ENTRY& entry, const ANIM_MULTI_CLIP* r, const GAME_ACTOR* holder, GAME_ACTOR* d,
           int32_t i, int32_t heading, float scale, float target[4], int32_t* target_heading) {
  if (!d || !d->anim_state || !Pos(d) || !Joinable(d) || MultiAnim_HasJumpMark(d)) return false;
  if (!(entry.participation & (1 << i)) || static_cast<int32_t>(r->actor_count) <= i + 1) return false;
  return PartPlace(r, holder, heading, i + 1, scale, target, target_heading) && Dist(Pos(d), target) <= 91.44f;
}
bool InSector(int32_t off, int32_t code_side) {
  const int32_t v = code_side == 1 ? off : -off;
  return v >= 2731 && v <= 30037;
}
}  // namespace double_team_local

int32_t MultiAnim_CheckDefenderSide(GAME_ACTOR* holder, GAME_ACTOR* defender, GAME_ACTOR* other, int32_t code) {
  if (!holder || !defender || !DTL::Pos(holder) || !DTL::Pos(defender)) return 0;
  const int32_t to = DTL::AngleTo(DTL::Pos(holder), DTL::Pos(defender));
  const int32_t off_basket = DTL::S16(to - DTL::BasketAngle(holder));
  const int32_t off_facing = DTL::S16(to - Anim_GetActorFacing(holder));
  switch (code) {
    case 0: return std::abs(off_basket) <= 8193 ? 1 : 0;
    case 1: case 2: return DTL::InSector(off_basket, code) ? 1 : 0;
    case 3: case 4: case 5: case 6: {
      if (!DTL::InSector(off_facing, code == 3 || code == 5 ? 1 : 2)) return 0;
      // 5 and 6 ask for the nearer of the two defenders.
      if (code < 5 || !other || !DTL::Pos(other)) return 1;
      return DTL::Dist(DTL::Pos(holder), DTL::Pos(defender)) <= DTL::Dist(DTL::Pos(holder), DTL::Pos(other)) ? 1 : 0;
    }
    case 7: return std::abs(off_facing) > 0x6000 ? 1 : 0;
    default: return 0;
  }
}

int32_t MultiAnim_EstimateSetHeading(const ANIM_MULTI_CLIP* resource, GAME_ACTOR* holder, GAME_ACTOR* const* defenders) {
  int32_t sum = 0, n = 0;
  for (int32_t i = 0; i < 2; ++i) {
    float p[4];
    int32_t h = 0;
    if (!defenders[i] || !DTL::Pos(defenders[i]) || !DTL::PartPlace(resource, holder, 0, i + 1, 1.0f, p, &h)) continue;
    const int32_t expected = DTL::AngleTo(DTL::Pos(holder), p);
    sum += DTL::S16(DTL::AngleTo(DTL::Pos(holder), DTL::Pos(defenders[i])) - expected), ++n;
  }
  return n ? (sum / n) & 0xFFFF : 0;
}

int32_t MultiAnim_ChooseDoubleTeamSet(GAME_ACTOR* holder, GAME_ACTOR* a, GAME_ACTOR* b, MULTIANIM_DT_CHOICE* choice) {
  if (!holder || !DTL::Pos(holder) || !choice) return 0;
  const float feet = DTL::BasketDist(holder) * 0.0328084f;
  int32_t best = 0x10000, best_bound = 0;
  choice->row = nullptr;
  for (const MULTIANIM_DT_CHOICE_ROW& row : DTL::rows) {
    if (!(row.kind_mask & static_cast<uint32_t>(choice->kind))) continue;
    if (choice->kind == 1 ? row.variant != choice->variant : !(row.flag_mask & choice->hand_flags)) continue;
    const MULTIANIM_DT_SET* set = MultiAnim_GetDoubleTeamSet(row.set);
    if (!set || feet < set->range[0] || feet > set->range[1]) continue;
    const ANIM_MULTI_CLIP* r = DTL::Resource(row.ref);
    if (!r) continue;
    for (int32_t order = 0; order < 2; ++order) {
      GAME_ACTOR* d[2] = {order ? b : a, order ? a : b};
      const int32_t h = MultiAnim_EstimateSetHeading(r, holder, d);
      const int32_t diff = DTL::Abs16(h - Anim_GetActorFacing(holder));
      if (diff >= 16385 && !(row.flags & 4u)) continue;
      bool sides = true;
      for (int32_t i = 0; i < 2 && sides; ++i)
        if (d[i]) sides = MultiAnim_CheckDefenderSide(holder, d[i], d[1 - i], row.sides[i]) != 0;
      if (!sides || diff > best) continue;
      // A set starts only on a defender who takes his part in it: the
      // holder is never held with nobody binding him. Rows that share one
      // clip fit equally well; of those the set binding more of the
      // defenders wins, so a pair is held by both where a set has both.
      int32_t bound = 0;
      const float scale = DTL::TrioScale(holder, d);
      for (int32_t i = 0; i < 2; ++i) {
        float target[4];
        int32_t target_heading = 0;
        bound += DTL::Binds(set->main, r, holder, d[i], i, h, scale, target, &target_heading) ? 1 : 0;
      }
      if (!bound || (diff == best && bound <= best_bound)) continue;
      best = diff, best_bound = bound;
      choice->row = &row, choice->defenders[0] = d[0], choice->defenders[1] = d[1], choice->heading = h;
    }
  }
  return choice->row ? 1 : 0;
}

int32_t MultiAnim_PlayDoubleTeamSet(const MULTIANIM_DT_ENTRY* entry, int32_t move_a, int32_t move_b, int32_t heading,
                                    int32_t mode) {
  MULTIANIM_DT_TRIO& t = DTL::trio;
  GAME_ACTOR* holder = t.holder;
  const ANIM_MULTI_CLIP* r = entry ? DTL::Resource(entry->ref) : nullptr;
  if (!holder || !holder->anim_state || !r || r->actor_count < 1) return 0;
  const float scale = DTL::TrioScale(holder, t.defenders);
  // The holder leaves any hold he is in: his partner ring and script end.
  if (holder->body) Actor_UnlinkBody(holder->body);
  Player_StopNamedScript(holder);
  holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_PlayOnActorSimple(holder, Anim_MultiClipEntries(r)[0].clip.get(), 0.0f, 0.2f, 1.0f, 0, 0, 0, nullptr);
  GAME_ACTOR* bound[3] = {holder, nullptr, nullptr};
  int32_t bound_count = 1;
  MultiAnim_EnterHoldState(holder, holder, mode, nullptr, heading - Anim_GetActorFacing(holder));
  // One already held keeps his state through the entry and gets its lock back.
  holder->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  const int32_t moves[2] = {move_a, move_b};
  for (int32_t i = 0; i < 2; ++i) {
    GAME_ACTOR* d = t.defenders[i];
    if (!d || !d->anim_state || !DTL::Joinable(d) || MultiAnim_HasJumpMark(d)) continue;
    float target[4];
    int32_t target_heading = 0;
    if (DTL::Binds(*entry, r, holder, d, i, heading, scale, target, &target_heading)) {
      d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_PlayOnActorSimple(d, Anim_MultiClipEntries(r)[i + 1].clip.get(), 0.0f, 0.2f, 1.0f, 0, 0, 0, nullptr);
      const MULTIANIM_HOLD_SLIDE slide = {target[0] - d->physics->position[0], target[2] - d->physics->position[2],
                                          0.0f, 0.0f, 0.2f};
      MultiAnim_EnterHoldState(holder, d, mode, &slide, target_heading - Anim_GetActorFacing(d));
      d->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
      bound[bound_count++] = d;
    } else if (MultiAnim_IsInHoldState(d)) {
      if (moves[i]) {
        d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
        DTL::RequestMove(d, moves[i]);
        Anim_SwitchToRequestedMove(d);
      } else {
        DTL::Release(d);
      }
    }
  }
  // Two or three bound actors form one partner ring.
  if (bound_count >= 2) Actor_LinkActors(bound, bound_count);
  t.entry = entry;
  t.set_flags = entry->flags;
  t.set_further = entry->further;
  return 1;
}

int32_t MultiAnim_StartDoubleTeam(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2) {
  if (!holder || !holder->anim_state || !d1) return 0;
  MULTIANIM_DT_CHOICE choice = {};
  const uint32_t flags = holder->anim_state->playback_flags;
  if (flags & 0x20u) {
    choice.kind = 1, choice.hand_flags = 3u;
    choice.variant = MultiAnim_RollHolderAdvantage(holder, d1, d2) ? 0 : 2;
  } else {
    choice.kind = (flags & 0x40u) ? 2 : 4;
    choice.hand_flags = (flags & 0x400000u) ? 1u : (flags & 0x800000u) ? 2u : 3u;
  }
  if (!MultiAnim_ChooseDoubleTeamSet(holder, d1, d2, &choice)) return 0;
  MULTIANIM_DT_TRIO& t = DTL::trio;
  MultiAnim_ClearDoubleTeamTrio();
  t.set = choice.row->set;
  t.holder = holder;
  t.defenders[0] = choice.defenders[0], t.defenders[1] = choice.defenders[1];
  t.all_computer = !(t.defenders[0] && DTL::Human(t.defenders[0])) && !(t.defenders[1] && DTL::Human(t.defenders[1]));
  t.heading = choice.heading;
  // The first defender switches onto the holder: the holder's own defender
  // takes his man, so that no attacker is left with two defenders and none
  // with nobody once the trap is over.
  if (Actor_GetOpponent(t.defenders[0]) != holder) CourtEval_SwitchAssignment(t.defenders[0], holder, 1);
  return MultiAnim_PlayDoubleTeamSet(&MultiAnim_GetDoubleTeamSet(t.set)->main, 0, 0, choice.heading, 0);
}

void MultiAnim_TryDoubleTeam() {
  if (!MultiAnim_IsDoubleTeamAllowed()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* handler = ball ? ball->holder : nullptr;
  if (!handler || MultiAnim_IsInHoldState(handler) || !MultiAnim_CanHolderBeTrapped(handler)) return;
  // A handler bound to a partner in a category-0x24 state is left to it.
  if (Anim_GetStateCategory(handler) == 0x24 && handler->body && handler->body->linked_actor) return;
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind != ACTOR_KIND_PLAYER || a->team != defence || !MultiAnim_CanDefenderJoin(a, handler)) continue;
    // The rules pair him; a pair no set fits leaves him to start alone.
    GAME_ACTOR* partner = MultiAnim_PairDoubleTeamDefender(handler, a);
    if (MultiAnim_StartDoubleTeam(handler, a, partner)) return;
    if (partner && MultiAnim_StartDoubleTeam(handler, a, nullptr)) return;
  }
}

int32_t MultiAnim_ChainDoubleTeamSet() {
  MULTIANIM_DT_TRIO& t = DTL::trio;
  if (!t.holder || !t.defenders[0] || !t.defenders[1] || !t.entry || !MultiAnim_CanContinueDoubleTeam(t.holder))
    return 0;
  // Every set chains to itself: once a defender has let go, or as at the
  // start where neither takes his part in it, going on would hold the
  // holder by nobody for as long as he keeps the ball; he goes back to his
  // moves instead.
  if (!MultiAnim_IsInHoldState(t.defenders[0]) || !MultiAnim_IsInHoldState(t.defenders[1])) return 0;
  const MULTIANIM_DT_SET* next = MultiAnim_GetDoubleTeamSet(t.entry->next_set);
  if (!next) return 0;
  const ANIM_MULTI_CLIP* r = DTL::Resource(next->main.ref);
  const int32_t heading = Anim_GetActorFacing(t.holder);
  if (!r) return 0;
  const float scale = DTL::TrioScale(t.holder, t.defenders);
  bool binds = false;
  for (int32_t i = 0; i < 2 && !binds; ++i) {
    float target[4];
    int32_t target_heading = 0;
    binds = DTL::Binds(next->main, r, t.holder, t.defenders[i], i, heading, scale, target, &target_heading);
  }
  if (!binds) return 0;
  t.set = t.entry->next_set;
  MultiAnim_PlayDoubleTeamSet(&next->main, 0, 0, heading, 1);
  return 1;
}

int32_t MultiAnim_CheckDefendersInPlace(const MULTIANIM_DT_ENTRY* entry, int32_t heading) {
  const MULTIANIM_DT_TRIO& t = DTL::trio;
  const ANIM_MULTI_CLIP* r = entry ? DTL::Resource(entry->ref) : nullptr;
  if (!t.holder || !r) return 0;
  for (int32_t i = 0; i < 2; ++i) {
    GAME_ACTOR* d = t.defenders[i];
    if (!d) continue;
    float target[4];
    int32_t h = 0;
    if (!DTL::Joinable(d) || MultiAnim_HasJumpMark(d) || !DTL::PartPlace(r, t.holder, heading, i + 1, d->scale, target, &h) ||
        DTL::Dist(DTL::Pos(d), target) > 91.44f)
      return 0;
  }
  return 1;
}

int32_t MultiAnim_PlayDoubleTeamFollowUp() {
  MULTIANIM_DT_TRIO& t = DTL::trio;
  const MULTIANIM_DT_SET* set = MultiAnim_GetDoubleTeamSet(t.set);
  if (!set || !t.holder || !MultiAnim_CheckDefendersInPlace(&set->follow_up, Anim_GetActorFacing(t.holder))) return 0;
  MultiAnim_PlayDoubleTeamSet(&set->follow_up, 0, 0, Anim_GetActorFacing(t.holder), 3);
  t.chained = 1;
  return 1;
}

namespace double_team_local {
const ANIM_CLIP* HolderPart(const MULTIANIM_DT_ENTRY& e) {
  const ANIM_MULTI_CLIP* r = Resource(e.ref);
  return r && r->actor_count ? Anim_MultiClipEntries(r)[0].clip.get() : nullptr;
}
}  // namespace double_team_local

int32_t MultiAnim_CheckEscapeInCourt(const MULTIANIM_DT_ENTRY* entry, int32_t facing) {
  GAME_ACTOR* holder = DTL::trio.holder;
  const ANIM_CLIP* clip = entry ? DTL::HolderPart(*entry) : nullptr;
  if (!holder || !clip || !DTL::Pos(holder)) return 0;
  float end[4];
  Anim_ApplyRootMotion(clip, DTL::Pos(holder), 0.0f, clip->duration, facing, holder->scale, end, nullptr, 1);
  if (std::fabs(end[2]) >= 1371.6f || std::fabs(end[0]) >= 701.04f) return 0;
  // The front court is the attacked basket's half.
  return end[2] * static_cast<float>(Actor_GetAttackDirection(holder->team)) >= 0.0f ? 1 : 0;
}

int32_t MultiAnim_ChooseHolderEscape() {
  MULTIANIM_DT_TRIO& t = DTL::trio;
  MULTIANIM_DT_SET* set = MultiAnim_GetDoubleTeamSet(t.set);
  GAME_ACTOR* holder = t.holder;
  if (!set || !holder || !holder->controller) return 0;
  static const int32_t kOrder[MULTIANIM_DT_ESCAPE_GROUPS] = {3, 1, 0, 2};  // groups 4, 2, 1, 3
  int32_t best = -1, best_error = 0x10000;
  for (int32_t g : kOrder) {
    const ANIM_CLIP* clip = DTL::HolderPart(set->escapes[g][0]);
    if (!clip) continue;
    ANIM_ROOT_DELTA delta;
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &delta);
    const int32_t direction = static_cast<int32_t>(Util_Atan2Angle16(delta.dx, delta.dz));
    const int32_t error = DTL::Abs16(holder->controller->stick_angle - Anim_GetActorFacing(holder) - direction);
    if (error < best_error) best_error = error, best = g;
  }
  if (best < 0) return 0;
  const int32_t v = best == 0 ? MultiAnim_ChooseEscapeVariantNear(holder, t.defenders[0], t.defenders[1])
                              : MultiAnim_ChooseEscapeVariant(holder, t.defenders[0], t.defenders[1]);
  const MULTIANIM_DT_ENTRY* entry = &set->escapes[best][v];
  if (!MultiAnim_CheckEscapeInCourt(entry, Anim_GetActorFacing(holder))) return 0;
  return MultiAnim_PlayDoubleTeamSet(entry, 0, 0, Anim_GetActorFacing(holder), 2);
}

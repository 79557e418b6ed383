/*
 * Runs the double team on the ball handler, the rotations that cover for it, and the attempts of
 * single defenders to close on the holder, reach in or go for a pass. CourtEval_UpdateTrap drives
 * one shared trap record from idle through armed to trapping: a desire is weighed against the
 * side's setting, a partner is chosen, and requests are posted to the players involved.
 * CourtEval_UpdateCloseOnHolder works beside it with timers kept by court slot and holds off while
 * a trap is running. Attempts are settled by chances built from ratings, energy and team pressure,
 * and optional services have fallback values.
 */
#include "gameplay/courteval/defence/trap_machine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_state_row.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/coach/substitution_triggers.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/running_toward.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/chase_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"

namespace trap_machine_local {

COURTEVAL_TRAP_SERVICES services = {};
COURTEVAL_TRAP_RECORD trap = {};
// Outlives the trap itself: Clear leaves it alone, so a handler who has been trapped is not picked
// again by the automatic choice until CourtEval_UpdateTrap sees the ball handler change.
GAME_ACTOR* trap_target[2] = {};  // the play state's trap target by side
// Game time by court slot minus 1, from which a defender's eagerness to close starts to grow.
// Entry 0 also serves as the one timer of the post branch in CourtEval_UpdateCloseOnHolder, so
// slot 1 shares it.
float next_close[5] = {};
// Seconds by court slot minus 1 that the defender has spent in a position to close.
// CourtEval_PickCloseDefender reads at most 3 s of it.
float close_time[5] = {};
// 0 while single defenders are picked by eagerness, 2 while the holder is in a post state that
// allows a double.
int32_t close_state = 0;
// Index into kKinds for the post branch: 0 on the step that enters state 2, then 4 while the state
// holds.
int32_t close_kind = 0;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kTrapPause = 3.0f;
constexpr float kRetargetPause = 1.0f;
constexpr float kPruneDistance2 = 133780.39f;  // 365.76 squared
constexpr int32_t kRunTowardLimit = 18204;
// A quarter of the 65536 units of a full turn, so 90 degrees to either side.
constexpr int32_t kFacingLimit = 0x4000;
constexpr int32_t kReachFacing = 21846;  // 120 degrees
constexpr float kNearReactor2 = 23225.76f;   // 152.4 squared
constexpr float kFarReactor2 = 133780.4f;    // 365.76 squared
constexpr float kPostDepth = 426.72f;
constexpr int32_t kPostCategory = 0x24;
constexpr int32_t kPostCategory2 = 0x25;
constexpr int32_t kScreenCategory = 0x23;
constexpr int32_t kTangleCategory = 0x2d;
constexpr int32_t kFrontCategory = 0x4b;
constexpr int32_t kReachCategories[2] = {0x29, 0x2a};
constexpr int32_t kNoCloseCategories[6] = {10, 22, 23, 38, 39, 48};
// Scale of the wait in CourtEval_NextCloseTime by play type 0..8; a smaller factor makes the next
// attempt come sooner.
constexpr float kCloseFactor[9] = {1.0f, 1.0f, 0.95f, 0.7f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f};
constexpr float kLateShowChance[5] = {0.35f, 0.4f, 0.45f, 0.5f, 0.65f};
constexpr float kMismatchChance[5] = {0.35f, 0.4f, 0.45f, 0.5f, 0.55f};
const TUNING_CURVE3 kMismatchCurve = {15.0f, 20.0f, 25.0f, 87.0f, 82.0f, 75.0f};
const TUNING_CURVE3 kPressureCurve = {0.0f, 0.5f, 1.0f, 0.15f, 1.0f, 1.75f};
const TUNING_CURVE3 kPassPressureCurve = {0.0f, 0.5f, 1.0f, 0.5f, 1.0f, 1.5f};
const TUNING_CURVE2 kHelpAngleCurve = {45.0f, 90.0f, 0.2f, -0.8f};

// Attempt chances over the rating difference, by reaction kind.
struct REACTION_KIND {
  // Pairs of rating difference and chance, in rising order of difference; count says how many
  // pairs are used, since the rows differ in length.
  float points[10];
  int32_t count;
  // Added to the table's chance before pressure, energy and foul trouble scale it.
  float bonus;
  // Lets a defender who is not guarding the holder react from up to 365.76 when no guarding
  // defender is near enough.
  bool far_reactors;
};
const REACTION_KIND kKinds[8] = {
    {{-99, 0, -20, 0, 0, 0.2f, 99, 0.6f}, 4, 0.0f, false},
    {{-99, 0, -20, 0, 0, 0.2f, 99, 0.8f}, 4, 0.0f, false},
    {{-99, 0.99f, -10, 0.6f, 0, 0.3f, 10, 0.6f, 99, 0.99f}, 5, 0.1f, true},
    {{-99, 0, -20, 0, 0, 0.2f, 99, 0.8f}, 4, 0.1f, false},
    {{-99, 0, -20, 0, 0, 0.15f, 99, 0.5f}, 4, 0.0f, true},
    {{-99, 0, 99, 0}, 2, 0.0f, false},  // every post sub-state's table is 0
    {{-99, 0, -20, 0, 0, 0.1f, 99, 0.5f}, 4, 0.1f, false},
    {{-99, 0, -20, 0, 0, 0.2f, 99, 0.8f}, 4, 0.1f, false},
};

// Pairs of pass length and interception factor. A pass of 304.8 gets 0.8 when it counts as a lane
// pass here, and 0.4 from the table below otherwise.
constexpr float kLaneLengths[8] = {152.4f, 0.4f, 182.88f, 0.55f, 304.8f, 0.8f, 609.6f, 1.0f};
constexpr float kOtherLengths[8] = {213.36f, 0.0f, 243.84f, 0.3f, 304.8f, 0.4f, 609.6f, 1.0f};
// One row for each level 0..4, as pairs of distance to the basket and interception factor. At
// 670.56 level 1 gives 0.35 and level 4 gives 0.55.
constexpr float kDistanceTables[5][10] = {
    {0, 2, 365.76f, 0.75f, 670.56f, 0.5f, 914.4f, 0.4f, 1524, 0.3f},
    {0, 2, 365.76f, 0.8f, 670.56f, 0.35f, 914.4f, 0.25f, 1524, 0.2f},
    {0, 2, 365.76f, 0.9f, 670.56f, 0.4f, 914.4f, 0.3f, 1524, 0.2f},
    {0, 2, 365.76f, 0.95f, 670.56f, 0.45f, 914.4f, 0.4f, 1524, 0.3f},
    {0, 2, 365.76f, 1.0f, 670.56f, 0.55f, 914.4f, 0.4f, 1524, 0.3f},
};
// Pairs of spare seconds and interception factor for a defender rated 99; kTimeL is the same for
// one rated 25. CourtEval_ReactToPass blends the two by rating.
constexpr float kTimeN[14] = {-0.2f, 0, 0.05f, 0, 0.1f, 0.25f, 0.3f, 0.45f, 0.4f, 0.75f, 0.5f, 0.9f, 1.0f, 1.25f};
constexpr float kTimeL[12] = {-0.4f, 0, -0.2f, 0, 0, 0, 0.3f, 0.35f, 0.5f, 0.65f, 1.0f, 1.0f};
// Pairs of distance and eagerness. Against a post holder a defender at 76.2 has eagerness 1, and
// at 121.92 it reaches 0 and he is not picked.
constexpr float kPostClose[6] = {0, 3, 76.2f, 1, 121.92f, 0};
constexpr float kOtherClose[6] = {0, 5, 76.2f, 2, 121.92f, 0.9f};
// The holder's traits that cap the close-on eagerness.
constexpr int32_t kCloseTraitA = 65;
constexpr int32_t kCloseTraitB = 4;
constexpr float kCloseCapA = 0.8f;
constexpr float kCloseCapB = 0.5f;

float Now() { return GameTimer_GetRootSeconds(); }
float Dt() { return GameTimer_GetLastStep(); }
float Uniform() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// Clamped because the result indexes tables of five entries.
int32_t Level() { return std::clamp(GameMode_GetScaleLevel(), 0, 4); }
int32_t PlayersASide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }
bool Live() { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }
bool Player(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }
bool OnOffence(const GAME_ACTOR* a) { return a && a->team && a->team == Rules_GetState()->offence; }
bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
bool Locked(const GAME_ACTOR* a) { return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
bool InPost(const GAME_ACTOR* a) { return Category(a) == kPostCategory || Category(a) == kPostCategory2; }
const float* Pos(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }
// Anything that is not a player with a game state rates 25, which is also the floor used for the
// interception rating, so comparisons go on without a special case.
int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player(a) ? Player_GetActorGameState(a) : nullptr;
  return s ? Player_GetRating(s, i) : 25;
}
// A missing game state counts as full energy, so it does not lower a chance.
float Energy(const GAME_ACTOR* a) {
  const PLAYER_GAME_STATE* s = Player(a) ? Player_GetActorGameState(a) : nullptr;
  return s ? std::clamp(s->energy, 0.0f, 1.0f) : 1.0f;
}
// The mask keeps the result a valid index into trap_target; a null team counts as side 0.
int32_t Side(const TEAM_GAME_RECORD* t) { return t ? t->side_index & 1 : 0; }
// Wraps a difference of two headings into -32768..32767, so that its absolute value is the smaller
// angle. For example 65000 - 500 = 64500 becomes -1036, a small turn across the zero heading.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
// Squared distance on the floor, with height ignored. Compare it with squared limits or take the
// root.
float Planar2(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
bool CategoryIn(const GAME_ACTOR* a, const int32_t* list, int32_t n) {
  const int32_t c = Category(a);
  for (int32_t i = 0; i < n; ++i)
    if (list[i] == c) return true;
  return false;
}
// A null player asks for the team's total, as the share computations below use it. Without the
// service the result is 0, which keeps the scoring rules of the star trap from applying.
float Points(const TEAM_GAME_RECORD* t, const GAME_ACTOR* p) {
  return services.Stats_GetPoints ? services.Stats_GetPoints(t, p) : 0.0f;
}
bool FoulTrouble(const GAME_ACTOR* a) {
  return GameType_IsOverPeriodLimit(Player_GetActorGameState(a)) != 0;
}
bool HasTrait(const GAME_ACTOR* a, int32_t trait) {
  PLAYER_GAME_STATE* s = Player(a) ? Player_GetActorGameState(a) : nullptr;
  return s && Player_HasTrait(s, trait);
}
// Without the service no post double is allowed, so the post branches that depend on it stay
// closed.
bool PostAllowsDouble(const GAME_ACTOR* h) {
  return services.MultiAnim_PostAllowsDouble && services.MultiAnim_PostAllowsDouble(h);
}
float AutoTightness(GAME_ACTOR* d, GAME_ACTOR* o) {
  return services.CourtEval_GetAutoTightness ? services.CourtEval_GetAutoTightness(d, o) : 0.0f;
}
// Null for a loose ball, for a holder who is not a player, and throughout the local variant 2
// mode.
GAME_ACTOR* Holder() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = !GameMode_IsLocalVariant2() && ball ? ball->holder : nullptr;
  return Player(h) ? h : nullptr;
}
// The court slot's help record of the defender's team (null outside).
const COURTEVAL_HELP_RECORD* HelpRecord(const GAME_ACTOR* d) {
  // Court slots run 1..5 while the help array starts at 0, hence the shift by one. The matchup
  // arrays of the same control record are indexed by the slot itself.
  const TEAM_CONTROL_RECORD* c = d ? CourtEval_GetTeamControl(d->team) : nullptr;
  const int32_t slot = Actor_GetCourtSlot(d);
  return c && slot >= 1 && slot <= 5 ? &c->help[slot - 1] : nullptr;
}
// Region 0 also stands for a defender without a help record. The clamp matters because the region
// indexes the cost tables of the rotation search.
int32_t HelpRegion(const GAME_ACTOR* d) {
  const COURTEVAL_HELP_RECORD* r = HelpRecord(d);
  return r ? std::clamp(r->region, 0, HELP_REGIONS - 1) : 0;
}
// Falls back on the defender's own position, so a defender without a record costs nothing to be
// replaced where he stands.
const float* HelpSpot(const GAME_ACTOR* d) {
  const COURTEVAL_HELP_RECORD* r = HelpRecord(d);
  return r ? r->spot : Pos(d);
}
bool HasRow(GAME_ACTOR* a, const BEHAVIOR_DESC& row) { return Behavior_FindEntry(a, &row) != nullptr; }
// The step-out's finished word.
constexpr int32_t kStepOutFinished = 8;
// Sets a word in the behaviour's parameters and leaves the entry on the stack, so
// CourtEval_UpdateTrap may still find the row right after this call.
void FinishStepOut(GAME_ACTOR* a) {
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &BEHAVIOR_STEP_OUT)) Behavior_SetWord(e->params, kStepOutFinished, 1);
}
// Clears the state, references and floats.
void Clear() { trap = COURTEVAL_TRAP_RECORD{}; }

}  // namespace trap_machine_local

namespace TML = trap_machine_local;

// The table is copied, so the caller's may go away afterwards. Null installs an empty table, which
// is why the uses below test the pointer before calling.
void CourtEval_SetTrapServices(const COURTEVAL_TRAP_SERVICES* services) {
  TML::services = services ? *services : COURTEVAL_TRAP_SERVICES{};
}
const COURTEVAL_TRAP_SERVICES& CourtEval_GetTrapServices() { return TML::services; }

COURTEVAL_TRAP_RECORD* CourtEval_GetTrapRecord() { return &TML::trap; }

// Resets the records alone. Requests already posted and step-outs already running are not touched
// here.
void CourtEval_ResetTrapMachine() {
  TML::Clear();
  TML::trap_target[0] = TML::trap_target[1] = nullptr;
  for (int32_t i = 0; i < 5; ++i) TML::next_close[i] = TML::close_time[i] = 0.0f;
  TML::close_state = TML::close_kind = 0;
}

// ------------------------------------------------- trap states

void CourtEval_ReleaseTrappers() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = a->next_actor) {
    if (!TML::Player(a)) continue;
    TML::FinishStepOut(a);
    Actor_CancelRequest(a, ACTOR_REQUEST_JOIN_TRAP);
  }
}

namespace trap_machine_local {
// Takes effect just from idle, so neither an armed nor a running trap can be restarted by it.
// Clear also wipes a pause that was still counting. With no ball handler trapped stays null, and
// the next update falls back to idle.
void Arm(int32_t state) {
  if (trap.state != TRAP_STATE_IDLE) return;
  Clear();
  trap.state = state;
  trap.trapped = Actor_GetBallHandler();
}
}  // namespace trap_machine_local

void CourtEval_ArmTrap() { TML::Arm(TRAP_STATE_ARMED); }
void CourtEval_ArmTrapByCall() { TML::Arm(TRAP_STATE_CALLED); }

// Leaves a trap that has already started alone; it withdraws the armed and called states only.
void CourtEval_DisarmTrap() {
  if (TML::trap.state != TRAP_STATE_ARMED && TML::trap.state != TRAP_STATE_CALLED) return;
  CourtEval_ReleaseTrappers();
  TML::Clear();
}

// Setting the state it already has does nothing, so timers and references survive a repeated call.
void CourtEval_SetTrapState(int32_t s) {
  COURTEVAL_TRAP_RECORD& t = TML::trap;
  if (s == t.state) return;
  t.state = s;
  // Going idle releases the players as well as the references; writing the state field directly
  // would skip that.
  if (s == TRAP_STATE_IDLE) {
    CourtEval_ReleaseTrappers();
    t.on_ball_trapper = t.trapped = nullptr;
  }
  if (s == TRAP_STATE_ARMED || s == TRAP_STATE_CALLED) {
    t.on_ball_trapper = nullptr;
    t.trapped = Actor_GetBallHandler();
  }
  // A preferred trapper is lost on a change to idle, armed or called, so he has to be set after
  // that change.
  if (s != TRAP_STATE_TRAPPING) t.second_trapper = t.preferred_trapper = nullptr;
  // Zeroing the timer means a trap that ends this way leaves no pause: the next idle update weighs
  // a new one at once.
  t.timer = t.star_stamp = t.late_stamp = 0.0f;
}

// Splits the floor velocity into the part along the line to the attacked basket, negative when
// moving away, and the part across it. With the basket 300 in x and 400 in z away and a velocity
// of 100 in z, along is 40000 / 500 = 80 and lateral is 30000 / 500 = 60.
float CourtEval_GetSpeedToBasket(const GAME_ACTOR* p, float* lateral) {
  if (lateral) *lateral = 0.0f;
  if (!p || !p->physics) return 0.0f;
  float basket[4];
  Player_GetTeamAttackBasket(basket, p);
  const float* pos = TML::Pos(p);
  const float dx = basket[0] - pos[0], dz = basket[2] - pos[2];
  const float n = Util_Hypot(dx, dz);
  const float vx = p->physics->velocity[0], vz = p->physics->velocity[2];
  const float along = n > 0.0f ? (vx * dx + vz * dz) / n : 0.0f;
  // Exactly at the basket there is no direction, so along is 0 and the whole speed counts as
  // lateral.
  if (lateral) *lateral = n > 0.0f ? std::fabs(vx * dz - vz * dx) / n : Util_Hypot(vx, vz);
  return along;
}

// Searches the other team for the nearest defender whose own man is not b, and skips the excluded
// one. Null when nobody is left; on equal distances the earlier player in the list stays.
GAME_ACTOR* CourtEval_FindNearestFreeDefender(GAME_ACTOR* b, const GAME_ACTOR* excluded) {
  if (!b || !b->team || !b->team->opponent) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* d = b->team->opponent->first_player; d; d = Actor_GetNextTeammate(d)) {
    if (d == excluded || Actor_GetOpponent(d) == b) continue;
    const float dist = Player_GetDistanceSqTo(d, b);
    if (!best || dist < best_d) best = d, best_d = dist;
  }
  return best;
}

namespace trap_machine_local {
// The big-lead and mismatch rolls: one per stamp cycle of 3 s.
bool MayRoll(float* stamp) {
  if (*stamp != 0.0f && Now() >= *stamp) return false;
  *stamp = Now() + kTrapPause;
  return true;
}
bool CoachDriven(const TEAM_GAME_RECORD* t) {
  return services.Actor_IsCoachDriven && services.Actor_IsCoachDriven(t);
}
bool InLane(const GAME_ACTOR* b, float width) { return Rules_IsPointInLane(Pos(b), width) != 0; }
float Mix(const GAME_ACTOR* a, int32_t kind, int32_t offence) {
  return services.Actor_GetMatchupMix ? services.Actor_GetMatchupMix(a, kind, offence) : 0.0f;
}
}  // namespace trap_machine_local

// Answers 1 for a clear reason to trap, -1 for a reason not to, and otherwise a value that grows
// with the handler's share of his team's points. CourtEval_UpdateTrap compares it with a threshold
// taken from the side's setting.
float CourtEval_GetStarTrapDesire(GAME_ACTOR* b, TEAM_GAME_RECORD* t) {
  if (!b || !t || TML::PlayersASide() < 3) return -1.0f;
  const float dir = static_cast<float>(Actor_GetAttackDirection(b->team));
  const float vz = b->physics ? b->physics->velocity[2] : 0.0f;
  const bool toward = dir > 0.0f ? vz >= 0.0f : vz < 0.0f;
  const float d = Player_GetDistanceToAttackBasket(b);
  const float v = TeamAI_InterpolateRating(b, 1, d);
  // Far from the basket a handler with a weak rating for that distance is not worth a second
  // defender; inside 426.72 he is still looked at.
  if (v < 55.0f && d > TML::kPostDepth) return -1.0f;
  const RULES_STATE* rules = Rules_GetState();
  const int32_t s = Rules_GetScoreMargin(t);
  const int32_t period = rules->period;
  const bool coach = TML::CoachDriven(t);
  // Late in a close game.
  if (period >= 4 && v > 65.0f && Rules_GetGameClock() <= 180.0f && std::abs(s) <= 3 && toward && !coach) {
    const float p = TML::Points(b->team, nullptr);
    const float q = TML::Points(b->team, b);
    if (TML::Rating(b, 8) >= 82 && p > 20.0f && q / p >= 0.25f) return 1.0f;
    if (TML::Rating(b, 15) >= 85 && d < TML::kPostDepth && TML::InPost(b) && (Anim_GetStateRowFlags(b) & 0x20u))
      return 1.0f;
  }
  // A big lead: one roll per stamp cycle.
  const PLAYERDATA* row = Actor_GetPlayerRow(b);
  // The order of the tests matters: the stamp is written and the shared random generator is drawn
  // from only after the conditions on game, player and movement hold.
  if (period >= 3 && v > 65.0f && s > 5 && row && RosterRecord_ReadField(row, PLAYERDATA_ROLE) == 4 && toward &&
      !coach && TML::MayRoll(&TML::trap.late_stamp) && Util_RandomChance(TML::kLateShowChance[TML::Level()]))
    return 1.0f;
  // A post mismatch.
  GAME_ACTOR* g = Player_FindMatchedOpponent(b);
  if (d < TML::kPostDepth && TML::InPost(b) && g) {
    float x = -TML::kInfinity;
    // x becomes the best of three offence-minus-defence differences, so one clear advantage is
    // enough even when the other two favour the guard.
    for (int32_t m = 0; m < 3; ++m) x = std::max(x, TML::Mix(b, m, 1) - TML::Mix(g, m, 0));
    if (x > 16.0f && TML::MayRoll(&TML::trap.star_stamp) &&
        std::max(TML::Mix(b, 0, 1), TML::Mix(b, 1, 1)) > TeamAI_EvalCurve3(&TML::kMismatchCurve, x) &&
        TML::PostAllowsDouble(b) && Util_RandomChance(TML::kMismatchChance[TML::Level()]))
      return 1.0f;
  }
  // From here on the score share decides, and for a coach-driven team it counts only with the
  // handler in the lane.
  if (coach && !TML::InLane(b, 0.0f)) return -1.0f;
  if (period == 1 || Rules_IsActorBeyondArc(b)) return -1.0f;
  const float p = TML::Points(b->team, nullptr);
  // Below 20 team points a few baskets would already look like a large share.
  if (p <= 0.0f || p < 20.0f) return -1.0f;
  // In a game to a target score, shares count once the team has half the target, for example 11
  // points of 22 on top of the minimum of 20 above.
  if (GameMode_GetPlayType() == 4 && p < 0.5f * static_cast<float>(GameMode_GetTargetScore())) return -1.0f;
  const float share = TML::Points(b->team, b) / p;
  if (TML::InPost(b) && g && d < 365.76f && TML::Rating(b, 1) >= 80 && share >= 0.3f) return 1.0f;
  if (TML::Rating(b, 8) >= 82 && share >= 0.4f) return 1.0f;
  constexpr float kThird = 1.0f / 3.0f;
  // Two straight lines that meet at -0.2 for a share of one third. A share of 0.2 gives 0.48 - 1 =
  // -0.52, one half gives 0.3 - 0.2 = 0.1, and the whole score gives 1.
  return share < kThird ? share * 0.8f * 3.0f - 1.0f : (share - kThird) * 1.2f * 1.5f - 0.2f;
}

// An armed or called trap answers 2, above the 1 of the star rules. Otherwise the coach's matchup
// word selects the rule: 0 the star rules, 2 a handler in the lane, 3 a driving handler, and other
// words no trap.
float CourtEval_GetTrapDesire(GAME_ACTOR* b, TEAM_GAME_RECORD* t) {
  const int32_t state = TML::trap.state;
  if (TML::PlayersASide() > 1 && (state == TRAP_STATE_ARMED || state == TRAP_STATE_CALLED)) return 2.0f;
  const int32_t w = CourtEval_GetCoachMatchupWord(t, b, 2);
  // Zone, trap and double-team schemes bring their own help. The last trapped handler is refused
  // only under word 0; an explicit coach setting may trap him again.
  if (TML::PlayersASide() <= 2 || CourtEval_GetControlState(t) == CONTROL_STATE_DOUBLE_TEAM ||
      (TML::trap_target[TML::Side(t)] == b && w == 0) ||
      (CourtEval_CurrentFlags() & (CONTROL_STATE_FLAG_ZONE | CONTROL_STATE_FLAG_TRAP)))
    return -1.0f;
  switch (w) {
    case 0:
      return CourtEval_GetStarTrapDesire(b, t);
    case 2:
      return CourtEval_IsTrapInLane(b);
    case 3:
      return CourtEval_IsTrapDriving(b);
    default:
      return -1.0f;
  }
}

float CourtEval_IsTrapInLane(GAME_ACTOR* b) {
  if (!b) return -1.0f;
  // The handler already being trapped gets a wider lane, 152.4 against 91.44, so a step across the
  // edge does not flip the answer.
  return TML::InLane(b, b == TML::trap.trapped ? 152.4f : 91.44f) ? 2.0f : -1.0f;
}

float CourtEval_IsTrapDriving(GAME_ACTOR* b) {
  if (!b) return -1.0f;
  // Same idea as the wider lane: the trapped handler still counts as driving up to 670.56 from the
  // basket, a new one up to 609.6.
  const float limit = b == TML::trap.trapped ? 449650.72f : 371612.13f;  // 670.56 and 609.6 cm squared
  return Player_GetDistanceSqToAttackBasket(b) < limit && CourtEval_GetSpeedToBasket(b, nullptr) > 304.8f ? 2.0f
                                                                                                           : -1.0f;
}

// Picks the second trapper in a fixed order: the preferred player, the hedge defender of the
// service, the help pool's remembered helper, then the nearest free defender. r is optional and
// receives the rotation behind him. A returned partner does not promise rotators; they may be
// null.
GAME_ACTOR* CourtEval_ChooseTrapPartner(GAME_ACTOR* g, GAME_ACTOR* b, COURTEVAL_ROTATION* r) {
  COURTEVAL_ROTATION local{};
  if (!r) r = &local;
  *r = COURTEVAL_ROTATION{};
  // Without a guard the nearest free defender takes the on-ball part, so the partner search has
  // somebody to leave out.
  if (!g) g = CourtEval_FindNearestFreeDefender(b, nullptr);
  if (!g) return nullptr;
  GAME_ACTOR* preferred = TML::trap.preferred_trapper;
  GAME_ACTOR* hedge = TML::services.Rules_FindHedgeDefender ? TML::services.Rules_FindHedgeDefender(b, g) : nullptr;
  if (preferred && preferred != g) {
    CourtEval_FindRotationCandidates(b, g, preferred, r, 0);
  } else if (hedge) {
    CourtEval_FindRotationCandidates(b, g, hedge, r, 0);
  } else {
    GAME_ACTOR* x = CourtEval_FindNearestFreeDefender(b, g);
    const HELP_POOL* pool = CourtEval_GetHelpPool();
    // The remembered helper comes with his rotators from the pool, so the pattern search is
    // skipped for him.
    if (pool->remembered) {
      *r = {b, g, pool->remembered, {pool->primary.candidates[1], pool->primary.candidates[2]}};
      return pool->remembered;
    }
    CourtEval_FindRotationCandidates(b, g, x, r, 0);
  }
  return r->candidate;
}

// Starts the trap by posting requests; the players take them up on their own. Nothing happens
// unless g's defender slot already tracks b, so a guard who has just lost his man cannot start
// one. p and r may be null.
void CourtEval_StartTrap(GAME_ACTOR* b, const COURTEVAL_ROTATION* r, GAME_ACTOR* g, GAME_ACTOR* p) {
  const COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(g));
  if (!b || !g || !slot || slot->tracked_opponent != b) return;
  const int32_t called = TML::trap.state == TRAP_STATE_CALLED ? 1 : 0;
  Actor_PostRequest(g, ACTOR_REQUEST_JOIN_TRAP, b, nullptr, called);
  if (p) Actor_PostRequest(p, ACTOR_REQUEST_JOIN_TRAP, b, nullptr, called);
  // The cover moves along a chain. If the partner guards A, the first rotator B and the second C,
  // the first is sent to A and the second to B, and C is left open.
  if (r) {
    GAME_ACTOR* o = r->candidate ? Actor_GetOpponent(r->candidate) : nullptr;
    if (r->rotators[0]) {
      Actor_PostRequest(r->rotators[0], ACTOR_REQUEST_ROTATE, o, r->rotators[1], 1);
      o = Actor_GetOpponent(r->rotators[0]);
    }
    if (r->rotators[1]) Actor_PostRequest(r->rotators[1], ACTOR_REQUEST_ROTATE, o, nullptr, 1);
  }
  // Cleared on entry only, so starting again during a running trap keeps its stamps.
  if (TML::trap.state != TRAP_STATE_TRAPPING) TML::trap.timer = TML::trap.star_stamp = TML::trap.late_stamp = 0.0f;
  TML::trap.state = TRAP_STATE_TRAPPING;
  TML::trap.trapped = b;
  TML::trap.on_ball_trapper = g;
  TML::trap.second_trapper = p;
  if (g->team) TML::trap_target[TML::Side(g->team)] = b;
  if (p && TML::services.Presentation_PostDoubleTeamEvent) TML::services.Presentation_PostDoubleTeamEvent(b, g, p);
}

// Looks up guard, partner and rotation afresh at the moment of starting. If a guard or partner is
// missing the state stays armed, and CourtEval_UpdateTrap tries again after its pause.
void CourtEval_RetargetTrap(GAME_ACTOR* b) {
  GAME_ACTOR* g = Player_FindMatchedOpponent(b);
  COURTEVAL_ROTATION r{};
  GAME_ACTOR* p = CourtEval_ChooseTrapPartner(g, b, &r);
  GAME_ACTOR* preferred = TML::trap.preferred_trapper;
  if (preferred && preferred != g && preferred != p) p = preferred;
  if (g && p) CourtEval_StartTrap(b, &r, g, p);
}

// Ends the step-outs of teammates who are not part of the trap, then checks whether the second
// trapper still belongs in it. t1 is the on-ball trapper.
void CourtEval_PruneStepOuts(TEAM_GAME_RECORD* t, GAME_ACTOR* t1) {
  GAME_ACTOR* second = TML::trap.second_trapper;
  for (GAME_ACTOR* p = t ? t->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    if (p == t1 || p == second) continue;
    TML::FinishStepOut(p);
  }
  // The second trapper is judged only while the step-out is his top behaviour and his controller
  // has user slot -1; a player steered by a user is left alone.
  if (!second || !t1 || !Behavior_IsTopRow(second, &BEHAVIOR_STEP_OUT) || !second->controller ||
      second->controller->user_slot != -1)
    return;
  if (Player_GetDistanceSqTo(second, t1) <= TML::kPruneDistance2) return;
  // Far from his partner he may stay if his assist bits are set and he is running toward him.
  // Otherwise his step-out ends, and the next update finds the trap incomplete.
  if ((second->controller->assist_flags & 0x380u) &&
      CourtEval_IsRunningToward(second, TML::Pos(t1), TML::kRunTowardLimit, 0.0f))
    return;
  TML::FinishStepOut(second);
}

// One step of the trap for the defending team t, meant to run once a frame because its pauses
// count down by the last time step.
void CourtEval_UpdateTrap(TEAM_GAME_RECORD* t) {
  COURTEVAL_TRAP_RECORD& r = TML::trap;
  GAME_ACTOR* b = Actor_GetBallHandler();
  // A missing ball handler is not a reason to abort here; the states below decide what a ball in
  // the air means for them.
  if (!t || !TML::Live() || (b && !TML::OnOffence(b))) {
    if (r.state != TRAP_STATE_IDLE) {
      // The state change comes before Clear because it releases the players; Clear alone would
      // leave their requests and step-outs behind.
      CourtEval_SetTrapState(TRAP_STATE_IDLE);
      TML::Clear();
    }
    return;
  }
  GAME_ACTOR*& target = TML::trap_target[TML::Side(t)];
  // Once the ball has moved on or is loose, the former target becomes eligible again.
  if (target && target != b) target = nullptr;
  switch (r.state) {
    case TRAP_STATE_IDLE: {
      // After a refused trap the desire is not weighed again until this pause runs out.
      if (r.timer > 0.0f) {
        r.timer -= TML::Dt();
        return;
      }
      if (!b || (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 2)) return;
      const float d = CourtEval_GetTrapDesire(b, t);
      const float h = TML::services.GameMode_GetDoubleTeamSetting
                          ? TML::services.GameMode_GetDoubleTeamSetting(TML::Side(t))
                          : 0.0f;
      // Turns the setting h into a threshold: h = 0 gives 1, 0.5 gives 0 and 1 gives -1. At 0.5 a
      // star desire of 0.1 is enough, while at 0 only the clear reasons, worth 1 or 2, pass.
      const float l = 2.0f * (1.0f - h) - 1.0f;
      if (d < l) {
        r.timer = TML::kTrapPause;
        return;
      }
      COURTEVAL_ROTATION rot{};
      GAME_ACTOR* p = CourtEval_ChooseTrapPartner(Player_FindMatchedOpponent(b), b, &rot);
      GAME_ACTOR* left = p ? Actor_GetOpponent(p) : nullptr;
      // Weighs the handler against the man the partner would leave. With ratings of 70 and 80 the
      // difference is -10 and the trap is dropped for 3 s, since it would free the better player.
      if (l <= 1.0f && left && TML::Rating(b, 67) - TML::Rating(left, 67) <= -10) {
        r.timer = TML::kTrapPause;
        return;
      }
      // Arming clears the whole record, so the pause has to be written after it. The partner found
      // above served for the check only; the real one is chosen when the pause ends.
      CourtEval_ArmTrap();
      r.timer = TML::kTrapPause;
      return;
    }
    case TRAP_STATE_ARMED:
    case TRAP_STATE_CALLED:
      if (!r.trapped) {
        CourtEval_SetTrapState(TRAP_STATE_IDLE);
        return;
      }
      if (r.timer > 0.0f) {
        r.timer -= TML::Dt();
        return;
      }
      // The trap goes ahead only against the man it was armed for; a pass during the pause sends
      // it back to idle.
      if (b && b == r.trapped && TML::OnOffence(b)) {
        r.timer = TML::kRetargetPause;
        CourtEval_RetargetTrap(b);
      } else {
        CourtEval_SetTrapState(TRAP_STATE_IDLE);
      }
      return;
    case TRAP_STATE_TRAPPING:
      if (r.on_ball_trapper && r.second_trapper && r.trapped && b == r.trapped) {
        // While either trapper still has his join request waiting, the missing step-out rows below
        // do not yet mean failure.
        if (Actor_FindRequest(r.on_ball_trapper, ACTOR_REQUEST_JOIN_TRAP) ||
            Actor_FindRequest(r.second_trapper, ACTOR_REQUEST_JOIN_TRAP))
          return;
        // Both trappers must keep their step-out on the stack. When one loses it, or the ball
        // leaves the trapped man, control falls through to the idle change below.
        if (TML::HasRow(r.on_ball_trapper, BEHAVIOR_STEP_OUT) && TML::HasRow(r.second_trapper, BEHAVIOR_STEP_OUT)) {
          if (!(CourtEval_CurrentFlags() & (CONTROL_STATE_FLAG_ZONE | CONTROL_STATE_FLAG_TRAP)))
            CourtEval_PruneStepOuts(t, r.on_ball_trapper);
          return;
        }
      }
      CourtEval_SetTrapState(TRAP_STATE_IDLE);
      return;
    default:
      CourtEval_SetTrapState(TRAP_STATE_IDLE);
  }
}

// ------------------------------------------------- rotations

float CourtEval_GetStayCost(GAME_ACTOR* d) {
  GAME_ACTOR* o = d ? Actor_GetOpponent(d) : nullptr;
  // A defender with no man gets a negative cost, so the rotation search prefers to move him.
  if (!o) return -152.4f;
  const int32_t w = CourtEval_GetCoachMatchupWord(d->team, o, Rules_ActorHasBall(o) ? 0 : 1);
  float k;
  switch (w) {
    case 1: k = 1.0f; break;
    case 2: k = TML::AutoTightness(d, o) + 1.0f; break;
    case 3: k = 3.0f; break;
    case 4: k = 100.0f; break;
    default: k = TML::AutoTightness(d, o);
  }
  return 304.8f * k + (TML::Category(d) == TML::kFrontCategory ? 152.4f : 0.0f);
}

// Finds for each help region the cheapest way to fill it when its defender leaves: first moves
// into it, and second, if there is one, moves into the place of first. Regions without an answer
// keep pattern -1. stay, if given, receives the stay costs in team list order, with 0 for missing
// players.
void CourtEval_GetRegionRotations(COURTEVAL_REGION_ROTATION out[10], uint32_t allowed, uint32_t excluded,
                                  int32_t no_reuse_penalty, float stay[5]) {
  constexpr int32_t N = HELP_REGIONS;
  for (int32_t i = 0; i < N; ++i) out[i] = {-1, nullptr, nullptr, TML::kInfinity};
  float cost[N][N];
  GAME_ACTOR* holder[N][N];
  for (int32_t i = 0; i < N; ++i)
    for (int32_t j = 0; j < N; ++j) cost[i][j] = TML::kInfinity, holder[i][j] = nullptr;
  // Price of the place nobody refills when a pattern has just one mover. It falls to 548.64 when a
  // defender in region 0 is himself costly to move.
  float open_cost = 3017.52f;
  float s[5] = {};
  TEAM_GAME_RECORD* t = Rules_GetState()->defence;
  GAME_ACTOR* list[5] = {};
  int32_t n = 0;
  for (GAME_ACTOR* d = t ? t->first_player : nullptr; d && n < 5; d = Actor_GetNextTeammate(d)) {
    list[n] = d;
    s[n] = CourtEval_GetStayCost(d);
    if (s[n] >= 304.8f && TML::HelpRegion(d) == 0) open_cost = 548.64f;
    ++n;
  }
  if (stay)
    for (int32_t i = 0; i < 5; ++i) stay[i] = s[i];
  // Normally the defender on the ball holder is not moved; this rule bit lifts that restriction.
  const bool ball_for_all = (GameType_GetRuleWord(2) & (1u << 10)) != 0;
  auto FreeMan = [&](GAME_ACTOR* d) {
    GAME_ACTOR* o = Actor_GetOpponent(d);
    return ball_for_all ? true : !(o && Rules_ActorHasBall(o));
  };
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j) {
      GAME_ACTOR* a = list[i];
      GAME_ACTOR* v = list[j];
      if (!FreeMan(a) || !FreeMan(v)) continue;
      const int32_t o = TML::HelpRegion(a), l = TML::HelpRegion(v);
      if (o == 0 || l == 0 || l == CourtEval_BallRegion()) continue;
      // Both stay costs go into both directions, so a pair with one tightly bound defender is dear
      // whichever of them moves.
      const float m = s[i] + s[j];
      const float to_a = std::sqrt(TML::Planar2(TML::HelpSpot(v), TML::Pos(a))) + m;
      const float to_v = std::sqrt(TML::Planar2(TML::HelpSpot(a), TML::Pos(v))) + m;
      // cost[from][to] and holder[from][to] describe one move: the defender in region from goes to
      // the help spot held in region to. Several defenders may share a region, so the cheapest is
      // kept.
      if (to_a < cost[o][l]) cost[o][l] = to_a, holder[o][l] = a;
      if (to_v < cost[l][o]) cost[l][o] = to_v, holder[l][o] = v;
    }
  auto Group = [](int32_t r) { return r <= 1 ? 3 : (r <= 5 ? 1 : 2); };  // bit 0 one side, bit 1 the other
  int32_t replaced[N] = {};
  const HELP_POOL* pool = CourtEval_GetHelpPool();
  for (int32_t k = std::max(0, pool->lists[2].begin); k < HELP_PATTERNS && k <= 131; ++k) {
    const HELP_PATTERN& e = HELP_PATTERN_TABLE[k];
    const int32_t a = e.help1, b = e.help2, c = e.help3;
    uint32_t m = 0;
    // The regions a pattern uses, as a bit mask, so they can be tested against the allowed and
    // excluded sets in one step.
    for (int32_t r : {a, b, c})
      if (r > 0 && r < N) m |= 1u << r;
    if (m == 0 || ((m | static_cast<uint32_t>(e.extra)) & excluded)) continue;
    // The move from help2 into help1 must exist, because it is the one that fills the place left
    // open.
    if (a <= 0 || a >= N || b < 0 || b >= N || !holder[b][a] || (m & ~allowed)) continue;
    float cost_k;
    if (c > 0 && c < N)
      cost_k = cost[c][b] + cost[b][a];
    else if (b > 0)
      cost_k = cost[b][a] + open_cost;
    else
      cost_k = TML::kInfinity;
    // With the ball in region 1, a cover that comes from the other side is priced so high that it
    // is taken only when nothing on the same side fits.
    if (CourtEval_BallRegion() == 1 && !(Group(a) & Group(b)) && !(c > 0 && (Group(a) & Group(c))))
      cost_k += 6096.0f;
    // A pattern with a single mover fills an empty answer but does not replace one, so the order
    // of the pattern table matters.
    if (c <= 0 && out[a].pattern >= 0) continue;
    // Each earlier change of a region's answer makes the next one harder. After two, a pattern
    // costing 900 competes as 960.96, though 900 is what gets stored.
    const float penalty = no_reuse_penalty ? 0.0f : 30.48f * static_cast<float>(replaced[a]);
    if (out[a].cost > cost_k + penalty) {
      out[a] = {k, holder[b][a], c > 0 && c < N ? holder[c][b] : nullptr, cost_k};
      ++replaced[a];
    }
  }
}

// Fills r for a trap by g with x as the partner, and looks up who covers x's region. The result
// says whether a first rotator exists; ball defender and candidate are filled in even when it is
// 0, provided g is given.
int32_t CourtEval_FindRotationCandidates(GAME_ACTOR* b, GAME_ACTOR* g, GAME_ACTOR* x, COURTEVAL_ROTATION* r,
                                         int32_t f) {
  if (!r) return 0;
  *r = COURTEVAL_ROTATION{};
  if (!g) return 0;
  const int32_t region = TML::HelpRegion(g);
  COURTEVAL_REGION_ROTATION table[10];
  // The region of the on-ball defender is excluded, so the cover is never drawn from the place he
  // has to hold.
  CourtEval_GetRegionRotations(table, CourtEval_RegionMask(), 1u << region, 1, nullptr);
  *r = {b, g, x, {nullptr, nullptr}};
  if (!x) return 0;
  GAME_ACTOR* man = Actor_GetOpponent(x);
  int32_t k = TML::HelpRegion(x);
  // With f set, the place to cover is where the partner's man stands now instead of the region in
  // the partner's help record.
  if (f && man) k = std::clamp(CourtEval_GetHelpRegion(TML::Pos(man), k), 0, HELP_REGIONS - 1);
  if (table[k].pattern >= 0) {
    r->rotators[0] = table[k].first;
    r->rotators[1] = table[k].second;
    // The first rotator is the one sent to the partner's man, so the nearer of the two takes that
    // part.
    if (man && r->rotators[0] && r->rotators[1] &&
        Player_GetDistanceSqTo(r->rotators[1], man) < Player_GetDistanceSqTo(r->rotators[0], man))
      std::swap(r->rotators[0], r->rotators[1]);
  }
  return r->rotators[0] ? 1 : 0;
}

// Posts the same chain of covers as CourtEval_StartTrap, but leaves the trap record alone and lets
// the caller choose the request flag.
void CourtEval_StartRotation(const COURTEVAL_ROTATION* r, int32_t flag) {
  if (!r) return;
  GAME_ACTOR* o = r->candidate ? Actor_GetOpponent(r->candidate) : nullptr;
  if (r->rotators[0]) {
    Actor_PostRequest(r->rotators[0], ACTOR_REQUEST_ROTATE, o, r->rotators[1], flag);
    o = Actor_GetOpponent(r->rotators[0]);
  }
  if (r->rotators[1]) Actor_PostRequest(r->rotators[1], ACTOR_REQUEST_ROTATE, o, nullptr, flag);
}

// Sends the candidate to help on t and the rotators after him. The flag of a rotate request tells
// whether its player leaves a tightly guarded man.
void CourtEval_StartRotationChain(const COURTEVAL_ROTATION* r, GAME_ACTOR* t) {
  if (!r || !r->candidate) return;
  if (TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(r->candidate->team)) {
    const int32_t slot = Actor_GetCourtSlot(r->candidate);
    if (slot >= 1 && slot <= 5) c->slot_pressure[slot] = 1.0f;  // the slot's help weight
  }
  if (TML::services.Rules_PostHelpOnBall) TML::services.Rules_PostHelpOnBall(r->candidate, t);
  GAME_ACTOR* first = r->rotators[0];
  GAME_ACTOR* second = r->rotators[1];
  auto Tight = [](GAME_ACTOR* d) {
    GAME_ACTOR* o = d ? Actor_GetOpponent(d) : nullptr;
    return o && CourtEval_GetGuardTightness(d, o) >= 1.0f ? 1 : 0;
  };
  // The second rotator is posted first and sent to the first one's man. When he exists, the first
  // rotator's flag is 0, since his man is already being covered.
  if (second)
    Actor_PostRequest(second, ACTOR_REQUEST_ROTATE, first ? Actor_GetOpponent(first) : nullptr, nullptr, Tight(second));
  if (first)
    Actor_PostRequest(first, ACTOR_REQUEST_ROTATE, Actor_GetOpponent(r->candidate), second,
                      !second && Tight(first) ? 1 : 0);
  CourtEval_GetHelpValues()->help_target = t;
}

// Decides whether the candidate in r can help on c. Success clears both rotators and keeps the
// candidate, so a caller who needs the rotators must read them before.
int32_t CourtEval_SetUpHelp(GAME_ACTOR* c, COURTEVAL_ROTATION* r) {
  if (!c || !r) return 0;
  GAME_ACTOR* x = r->candidate;
  GAME_ACTOR* rr = x ? Actor_GetOpponent(x) : nullptr;
  GAME_ACTOR* q = r->ball_defender ? r->ball_defender : Player_FindMatchedOpponent(c);
  if (!x || Behavior_IsTopRow(x, &BEHAVIOR_HELP_BEHIND) || !r->rotators[0] || !q || !rr) return 0;
  const COURTEVAL_HELP_RECORD* help = TML::HelpRecord(q);
  // The ball defender must be free to act: without a help task of his own and not locked in a
  // move.
  if ((help && help->kind) || TML::Locked(q)) return 0;
  if (TML::Category(rr) == TML::kTangleCategory || TML::Category(rr) == TML::kScreenCategory ||
      Player_IsScreenState(rr))
    return 0;
  float bdist = Player_GetDistanceTo(rr, q);
  if (bdist > 304.8f) return 0;
  if (bdist > 91.44f) return 0;  // q's distance to itself is 0 in the reference measure
  float basket[4];
  Player_GetTeamAttackBasket(basket, rr);
  const int32_t c_to_basket = TML::HeadingTo(TML::Pos(c), basket);
  const int32_t c_to_q = TML::HeadingTo(TML::Pos(c), TML::Pos(q));
  // He must also stand on the basket side of c: the directions from c to the basket and to him may
  // differ by at most a quarter turn.
  if (std::abs(TML::Signed16(c_to_basket - c_to_q)) > 0x4000) return 0;
  if (bdist >= 152.4f) {
    const float a = static_cast<float>(std::abs(TML::Signed16(TML::HeadingTo(TML::Pos(rr), basket) -
                                                              TML::HeadingTo(TML::Pos(rr), TML::Pos(q))))) *
                    0.005493164f;
    const float to_basket = Player_GetDistanceToAttackBasket(rr);
    if (a >= 90.0f || to_basket <= 0.0f || TeamAI_EvalCurve2(&TML::kHelpAngleCurve, a) <= bdist / to_basket - 1.0f)
      return 0;
  }
  r->rotators[0] = r->rotators[1] = nullptr;
  return 1;
}

// ------------------------------------------------- close on the holder

int32_t CourtEval_GetCloseState() { return TML::close_state; }
float CourtEval_GetNextCloseTime(int32_t s) { return s >= 1 && s <= 5 ? TML::next_close[s - 1] : 0.0f; }
float CourtEval_GetCloseTime(int32_t s) { return s >= 1 && s <= 5 ? TML::close_time[s - 1] : 0.0f; }

// Draws the game time of the next attempt. f = 1 gives a short wait without a minimum, other
// values add half a second. For play type 4, f = 0 and a draw of 0.5 the wait is 0.5 x (0.75 +
// 0.5) = 0.625 s.
float CourtEval_NextCloseTime(int32_t f) {
  const float a = f == 1 ? 0.0f : 0.5f;
  const float b = f == 1 ? 1.0f : 1.5f;
  const int32_t type = GameMode_GetPlayType();
  const float k = type >= 0 && type <= 8 ? TML::kCloseFactor[type] : 1.0f;
  return TML::Now() + k * (TML::Uniform() * b + a);
}

// Tells whether b is facing a, not the other way round; callers pass the one being looked at
// first.
int32_t CourtEval_IsFacing(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b) return 0;
  const int32_t heading = TML::HeadingTo(TML::Pos(b), TML::Pos(a));
  return std::abs(TML::Signed16(Anim_GetActorFacing(b) - heading)) < TML::kFacingLimit ? 1 : 0;
}

// Returns the first screener in list order within 304.8 of p, who need not be the nearest.
int32_t CourtEval_FindNearbyScreener(GAME_ACTOR** out, GAME_ACTOR* p) {
  if (out) *out = nullptr;
  if (!p || !p->team || !p->team->opponent) return 0;
  for (GAME_ACTOR* x = p->team->opponent->first_player; x; x = Actor_GetNextTeammate(x))
    if (Player_IsScreenState(x) && Player_GetDistanceSqTo(x, p) <= 304.8f * 304.8f) {
      if (out) *out = x;
      return 1;
    }
  return 0;
}

// Tells whether d stands in a position from which closing on the holder o makes sense.
// CourtEval_AccumulateCloseTime counts the time this holds, and CourtEval_PickCloseDefender
// demands it again at the moment of choice.
int32_t CourtEval_MayCloseOnHolder(GAME_ACTOR* o, GAME_ACTOR* d) {
  if (!o || !d || TML::trap.state == TRAP_STATE_TRAPPING || o != TML::Holder()) return 0;
  if (TML::Locked(o) || TML::Locked(d)) return 0;
  if (Player_GetDistanceSqTo(d, o) > 182.88f * 182.88f || !CourtEval_IsFacing(o, d)) return 0;
  GAME_ACTOR* screener = nullptr;
  // A screener near both players rules it out; one who is near the defender but far from the
  // holder does not.
  if (CourtEval_FindNearbyScreener(&screener, d) && Player_GetDistanceSqTo(screener, o) <= 304.8f * 304.8f) return 0;
  const uint32_t bits = d->controller ? d->controller->assist_flags : 0u;
  const bool e = (bits & 0x80u) || (bits & 0x300u);
  const float dd = Player_GetDistanceTo(d, o);
  const float o_basket = Player_GetDistanceToAttackBasket(o);
  // A close defender who has the longer way to the basket qualifies before the speed and depth
  // tests below. With assist bits set this holds only beyond 914.4.
  if (dd < 152.4f && Player_GetDistanceToAttackBasket(d) > o_basket && (!e || o_basket > 914.4f)) return 1;
  const float target = d->physics ? Util_Hypot(d->physics->velocity[0], d->physics->velocity[2]) : 0.0f;
  if (o_basket <= 365.76f && target > 121.92f) return 0;
  if (e) return 0;
  const float depth = TML::Pos(o)[2] * static_cast<float>(Actor_GetAttackDirection(o->team));
  // Multiplying by the attack direction makes the depth positive past mid-court for either team.
  // The holder must be at least 152.4 into it, and one on one his animation row must carry bit
  // 0x20 too.
  return depth >= 152.4f && (TML::PlayersASide() != 1 || (Anim_GetStateRowFlags(o) & 0x20u)) ? 1 : 0;
}

// Counts both the closing behaviour and the reach animations, and so keeps the team to one attempt
// at a time.
int32_t CourtEval_IsTeamClosing(TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    if (TML::HasRow(p, BEHAVIOR_CLOSE_ON_BALL_HOLDER)) return 1;
    if (TML::CategoryIn(p, TML::kReachCategories, 2)) return 1;
  }
  return 0;
}

void CourtEval_AccumulateCloseTime(TEAM_GAME_RECORD* t) {
  for (GAME_ACTOR* d = t ? t->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    // Time already spent closing does not add to the eagerness for the next attempt.
    if (slot < 1 || slot > 5 || TML::HasRow(d, BEHAVIOR_CLOSE_ON_BALL_HOLDER)) continue;
    if (CourtEval_MayCloseOnHolder(Actor_GetOpponent(d), d)) TML::close_time[slot - 1] += TML::Dt();
  }
}

GAME_ACTOR* CourtEval_PickCloseDefender(TEAM_GAME_RECORD* t) {
  if (!t || !TML::Live() || CourtEval_IsTeamClosing(t)) return nullptr;
  // Under a coach's call of kind 2 or 3 the defence closes three times as
  // eagerly.
  int32_t coach = 0, kind = 0, scheme = 0;
  const auto play_state = CourtEval_GetControlStateServices().Actor_TeamPlayState;
  const float call = play_state && play_state(t, &coach, &kind, &scheme) && (kind == 2 || kind == 3) ? 3.0f : 1.0f;
  for (GAME_ACTOR* d = t->first_player; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    if (slot < 1 || slot > 5 || TML::Human(d) || TML::HasRow(d, BEHAVIOR_CLOSE_ON_BALL_HOLDER)) continue;
    GAME_ACTOR* o = Actor_GetOpponent(d);
    // A defender farther from the basket than his man is passed over here, although
    // CourtEval_MayCloseOnHolder may accept him and his time keeps growing.
    if (!CourtEval_MayCloseOnHolder(o, d) ||
        Player_GetDistanceToAttackBasket(d) > Player_GetDistanceToAttackBasket(o))
      continue;
    // Ends the search for this step; defenders later in the list are not asked.
    if (TML::FoulTrouble(d)) return nullptr;
    const float a = std::min(TML::close_time[slot - 1], 3.0f);
    const float energy = TML::Energy(d);
    float u = d->assignment ? Player_GetDistanceTo(d, d->assignment) : Player_GetDistanceTo(d, o);
    // One on one the defender counts as farther away than he is, which lowers his eagerness.
    if (TML::PlayersASide() == 1) u += 15.24f;
    float b = Util_EvalPointTable(TML::Category(o) == TML::kPostCategory ? TML::kPostClose : TML::kOtherClose, 3, u);
    // The holder's traits set a ceiling, so standing right next to him no longer helps. The first
    // trait found applies, and the second is not added to it.
    if (TML::HasTrait(o, TML::kCloseTraitA)) b = std::min(b, TML::kCloseCapA);
    else if (TML::HasTrait(o, TML::kCloseTraitB)) b = std::min(b, TML::kCloseCapB);
    // Before the slot's next close time the first factor is negative, so nobody is picked. The
    // factor 60 x step is 1 at sixty steps a second. With 2 s past that time, eagerness 1, 1 s in
    // position and energy 0.5, the product is 1 and he goes; a call triples it and shortens the
    // wait.
    const float e = (TML::Now() - TML::next_close[slot - 1]) * b * (60.0f * TML::Dt() * call) * a * energy;
    if (e >= 1.0f) return d;
  }
  return nullptr;
}

// For a helper off the ball: the holder's own guard, a defender whose help target is the holder,
// and any defender during a trap are refused.
int32_t CourtEval_CanReachIn(GAME_ACTOR* d, GAME_ACTOR* h) {
  if (!d || !h || TML::Locked(d) || TML::Human(d)) return 0;
  GAME_ACTOR* o = Actor_GetOpponent(d);
  const COURTEVAL_HELP_RECORD* help = TML::HelpRecord(d);
  if (o == h || (help && help->target == h) || TML::trap.on_ball_trapper) return 0;
  const float speed = d->physics ? Util_Hypot(d->physics->velocity[0], d->physics->velocity[2]) : 0.0f;
  if (speed > 91.44f || !CourtEval_IsFacing(h, d)) return 0;
  // With no man to lose, the tests on his opponent below do not apply.
  if (!o) return 1;
  if (TML::AutoTightness(d, o) >= 0.9f) return 0;
  const float ov = o->physics ? Util_Hypot(o->physics->velocity[0], o->physics->velocity[2]) : 0.0f;
  if (ov > 350.0f) return 0;
  if (ov > 150.0f) {
    float to_basket[4];
    Player_GetTeamAttackBasket(to_basket, o);
    const float* p = TML::Pos(o);
    const float dx = to_basket[0] - p[0], dz = to_basket[2] - p[2];
    const float n = Util_Hypot(dx, dz);
    // Compares the cosine of the angle between the man's velocity and the way to the basket. At
    // speed 200 with 120 of it toward the basket the value is 0.6, above 0.5, so the helper stays
    // with him.
    if (n > 0.0f && (o->physics->velocity[0] * dx + o->physics->velocity[2] * dz) / (n * ov) > 0.5f) return 0;
  }
  if (Player_GetDistanceToAttackBasket(o) <= 365.76f) return 0;
  return CourtEval_GetGuardTightness(d, o) < 1.0f ? 1 : 0;
}

// Runs through the whole team, so more than one defender may get a reach-in request in the same
// step; CourtEval_IsTeamClosing is asked once, before the loop.
void CourtEval_TryReachIns(TEAM_GAME_RECORD* t, GAME_ACTOR* h) {
  static constexpr int32_t kNoReach[5] = {10, 22, 38, 39, 48};
  if (!t || !h || CourtEval_GetControlState(t) == CONTROL_STATE_DOUBLE_TEAM || TML::CategoryIn(h, kNoReach, 5) ||
      CourtEval_IsTeamClosing(t))
    return;
  for (GAME_ACTOR* r = t->first_player; r; r = Actor_GetNextTeammate(r)) {
    if (!CourtEval_CanReachIn(r, h) || Player_GetDistanceSqTo(r, h) >= 182.88f * 182.88f) continue;
    const float stamp = r->ai_record ? r->ai_record->contact_time : 0.0f;
    // At least 7 s must have passed since the contact time in his record. Without a record the
    // stamp is 0, so just the first 7 s of the clock hold him back.
    if (TML::Now() - stamp <= 7.0f) continue;
    if (CourtEval_RollReactionAttempt(h, r, 6)) Actor_PostRequest(r, ACTOR_REQUEST_REACH_IN, h, nullptr, 6);
  }
}

// One closing step for the defending team. The accumulation runs before the early exits, so time
// in position keeps counting even when the holder's state forbids an attempt.
void CourtEval_UpdateCloseOnHolder(TEAM_GAME_RECORD* t) {
  if (!t || !TML::Live()) return;
  GAME_ACTOR* h = TML::Holder();
  CourtEval_AccumulateCloseTime(t);
  if (h && TML::CategoryIn(h, TML::kNoCloseCategories, 6)) return;
  GAME_ACTOR* qd = nullptr;
  GAME_ACTOR* qt = nullptr;
  // A quick close found by the service takes the step for itself: reach-ins and the state machine
  // wait for the next one.
  if (TML::services.Rules_FindQuickClose && TML::services.Rules_FindQuickClose(t, &qd, &qt) && qd && qt) {
    Behavior_PushCloseDistanceRepush(qd, qt, 0);
    return;
  }
  CourtEval_TryReachIns(t, h);
  // The holder is in the post and may be doubled; while this holds, CourtEval_FindReactingDefender
  // replaces the choice by eagerness.
  const bool c = h && TML::Category(h) == TML::kPostCategory && TML::PostAllowsDouble(h) &&
                 (Anim_GetStateRowFlags(h) & 0x20u);
  switch (TML::close_state) {
    case 0:
      if (c) {
        TML::close_state = 2;
        // A short first wait, since the post play may be over soon.
        TML::next_close[0] = CourtEval_NextCloseTime(1);
        TML::close_kind = 0;
        break;
      }
      if (h) {
        if (GAME_ACTOR* d = CourtEval_PickCloseDefender(t)) {
          const int32_t slot = Actor_GetCourtSlot(d);
          // Restarting the slot's time keeps the same defender from being picked again right after
          // this attempt. The picked defender's slot is always 1..5, so the index is valid.
          TML::next_close[slot - 1] = CourtEval_NextCloseTime(0);
          Behavior_PushCloseDistanceRepush(d, h, 0);
        }
      }
      return;
    case 2:
      if (!c) {
        TML::close_state = 0;
        return;
      }
      TML::close_kind = 4;
      break;
    default:
      if (c) {
        TML::close_state = 2;
        TML::next_close[0] = CourtEval_NextCloseTime(1);
        TML::close_kind = 0;
        break;
      }
      if (!h) {
        TML::close_state = 0;
        return;
      }
      TML::close_kind = 0;
  }
  if (TML::Now() > TML::next_close[0]) {
    GAME_ACTOR* d = CourtEval_FindReactingDefender(h, TML::close_kind);
    if (d && !CourtEval_IsTeamClosing(d->team)) Behavior_PushCloseDistanceRepush(d, h, TML::close_kind);
    // A new wait is drawn whether or not somebody reacted, so a failed roll is not repeated on the
    // next step.
    TML::next_close[0] = CourtEval_NextCloseTime(0);
  }
}

// ------------------------------------------------- reactions

int32_t CourtEval_RollReactionAttempt(GAME_ACTOR* h, GAME_ACTOR* d, int32_t k) {
  if (!h || !d || k < 0 || k > 7) return 0;
  const float m =
      std::clamp(0.5f * TML::Rating(d, 14) + 0.5f * TML::Rating(d, 25) -
                     (0.5f * TML::Rating(h, 24) + 0.25f * TML::Rating(h, 8) + 0.25f * TML::Rating(h, 9)),
                 -99.0f, 99.0f);
  const TML::REACTION_KIND& kind = TML::kKinds[k];
  const float b = std::clamp(Util_EvalPointTable(kind.points, kind.count, m), 0.0f, 1.0f);
  const float c = std::clamp(b + kind.bonus, 0.0f, 1.0f);
  const float p =
      TML::services.GameMode_GetDefensivePressure ? TML::services.GameMode_GetDefensivePressure(TML::Side(d->team)) / 100.0f
                                                  : 0.0f;
  const float j = std::clamp(TeamAI_EvalCurve3(&TML::kPressureCurve, p) * c, 0.0f, 1.0f);
  float kk = j * TML::Energy(d);
  // In foul trouble a high rating 25 holds him back: 45 or less changes nothing, 65 halves the
  // chance and 85 or more makes it 0.
  if (TML::FoulTrouble(d))
    kk = std::clamp(kk * std::clamp(1.0f - 0.025f * (static_cast<float>(TML::Rating(d, 25)) - 45.0f), 0.0f, 1.0f),
                    0.0f, 1.0f);
  return kk > TML::Uniform() ? 1 : 0;
}

// The chance comes from the defender's deny class and the receiver's energy.
int32_t CourtEval_RollDenyReaction(GAME_ACTOR* d, GAME_ACTOR* o) {
  if (!d || !o) return 0;
  // By deny class (0 outside a deny stance).
  static constexpr float kClassChance[4] = {0.05f, 0.2f, 0.3f, 0.4f};
  // (receiver's energy, factor).
  static constexpr float kEnergyPoints[6] = {0.0f, 1.5f, 0.5f, 1.2f, 1.0f, 1.0f};
  const int32_t kind = std::clamp(Anim_GetDenyKind(d), 0, 4);
  const float c = kClassChance[ANIM_DENY_CLASS_TABLE[kind]];
  const float e = Util_EvalPointTable(kEnergyPoints, 3, TML::Energy(o));
  // Energy enters twice, through the factor and directly. At 0.5 the two give 1.2 x 0.5 = 0.6, so
  // class 3 has 0.4 x 0.6 = 0.24, against 0.4 at full energy.
  return std::clamp(c * e * TML::Energy(o), 0.0f, 1.0f) > TML::Uniform() ? 1 : 0;
}

// Chooses one defender and rolls for him alone: if his roll fails the result is null and nobody
// else is tried. Those guarding the holder count within 152.4 and come before others, even before
// a nearer one.
GAME_ACTOR* CourtEval_FindReactingDefender(GAME_ACTOR* h, int32_t k) {
  if (!h || !h->team || !h->team->opponent || k < 0 || k > 7) return nullptr;
  GAME_ACTOR* near = nullptr;
  GAME_ACTOR* far = nullptr;
  float near_d = TML::kNearReactor2, far_d = TML::kFarReactor2;
  for (GAME_ACTOR* p = h->team->opponent->first_player; p; p = Actor_GetNextTeammate(p)) {
    const bool post = TML::Category(p) == TML::kPostCategory2;
    // A locked move normally rules a defender out; the second post category is exempt.
    if (TML::Locked(p) && !post) continue;
    if (k == 4 && post && Util_RandomChance(0.2f)) continue;
    if (!CourtEval_IsFacing(h, p)) continue;
    const float dist = Player_GetDistanceSqTo(p, h);
    const COURTEVAL_HELP_RECORD* help = TML::HelpRecord(p);
    // Guarding means being assigned to the holder, having him as help target, or being the on-ball
    // man of a trap against him.
    const bool guards = Actor_GetOpponent(p) == h || (help && help->target == h) ||
                        (TML::trap.trapped == h && TML::trap.on_ball_trapper == p);
    if (guards) {
      if (dist < near_d) near = p, near_d = dist;
    } else if (TML::kKinds[k].far_reactors && dist < far_d) {
      far = p, far_d = dist;
    }
  }
  GAME_ACTOR* chosen = near ? near : far;
  return chosen && CourtEval_RollReactionAttempt(h, chosen, k) ? chosen : nullptr;
}

// Decides whether d goes for a pass from p0 to p1 that he could meet at aim_in at the time
// arrival. Spare time, rating, pass length, place, facing, energy and pressure are multiplied into
// one chance. 1 means the collect behaviour was pushed.
int32_t CourtEval_ReactToPass(GAME_ACTOR* d, GAME_ACTOR* r, const float aim_in[4], const float p0[4],
                              const float p1[4], float arrival, float value, int32_t forced) {
  if (!d || !aim_in || !p0 || !p1 || !d->physics) return 0;
  float aim[4] = {aim_in[0], aim_in[1], aim_in[2], aim_in[3]};
  (void)value;  // the collect row keeps its own words
  auto Push = [&]() {
    Behavior_PushDrillCollect(d);
    return 1;
  };
  // A forced reaction skips the play-type rule and every roll.
  if (forced) return Push();
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 2) return 0;
  // A defender in the front category is settled by the deny service alone; without it he does not
  // react.
  if (TML::Category(d) == TML::kFrontCategory)
    return TML::services.CourtEval_RollDenyReaction && TML::services.CourtEval_RollDenyReaction(d, r) ? Push() : 0;
  // The interception rating.
  float f = static_cast<float>(std::clamp(TML::Rating(d, 12), 25, 99));
  const float* dp = TML::Pos(d);
  // Where he will be in 0.3 s at his present velocity, so momentum toward or away from the pass
  // counts.
  const float spot[4] = {dp[0] + 0.3f * d->physics->velocity[0], 0.0f, dp[2] + 0.3f * d->physics->velocity[2], 1.0f};
  // The floor of 1 keeps the division by the speed below defined.
  const float s = std::max(MultiAnim_GetRunSpeed(d, 1.0f), 1.0f);
  float t = std::sqrt(TML::Planar2(aim, spot)) / s;
  const float u = std::sqrt(TML::Planar2(p1, p0));
  const bool long_pass = u >= 1524.0f;
  const float r_end = r ? std::sqrt(TML::Planar2(TML::Pos(r), p1)) : TML::kInfinity;
  const float r_start = r ? std::sqrt(TML::Planar2(TML::Pos(r), p0)) : TML::kInfinity;
  // d_near and d_first compare him with the receiver, at the end of the pass and at its start.
  // Without a receiver both distances are infinite, so both are true.
  const bool d_near = std::sqrt(TML::Planar2(dp, p1)) < r_end;
  const bool d_first = std::sqrt(TML::Planar2(dp, p0)) < r_start;
  float basket[4];
  Player_GetTeamAttackBasket(basket, r ? r : d);
  if (d->team && !r) Player_GetTeamAttackBasket(basket, d);
  const float end_to_basket2 = TML::Planar2(p1, basket);
  // A lane pass ends within 396.24 of the basket, ends nearer to it than it began, and is longer
  // than 304.8. The last condition also means that the division by u below cannot meet zero.
  const bool lane = end_to_basket2 < 157006.13f && TML::Planar2(p0, basket) > end_to_basket2 && u > 304.8f;
  const float* lengths = TML::kOtherLengths;
  if (lane) {
    lengths = TML::kLaneLengths;
    if (d_first) {
      f *= 2.0f;
      // Unit vector from the end of the pass back to its start, so k measures from the end. For a
      // pass from (0, 0) to (0, 600) and a defender at (50, 400), k is 200, the nearest point of
      // the path is (0, 400) and he is 50 away from it.
      const float n[2] = {(p0[0] - p1[0]) / u, (p0[2] - p1[2]) / u};
      const float k = (spot[0] - p1[0]) * n[0] + (spot[2] - p1[2]) * n[1];
      // The point must lie on the pass and closer to its end than the given aim; it replaces the
      // aim only if he gets there sooner.
      if (k > 0.0f && k < u && k < std::sqrt(TML::Planar2(p1, aim))) {
        const float q[4] = {p1[0] + k * n[0], 0.0f, p1[2] + k * n[1], 1.0f};
        const float qd = std::sqrt(TML::Planar2(q, spot));
        if (qd < std::sqrt(TML::Planar2(aim, spot))) {
          aim[0] = q[0], aim[2] = q[2];
          t = qd / s;
        }
      }
    } else if (!d_near) {
      // A penalty in seconds for a defender who is ahead of the receiver at neither end.
      t += 0.16f;
    }
  } else {
    const bool crosses = (p0[0] < 0.0f) != (p1[0] < 0.0f);
    // Outside the lane, a pass toward the basket or across the middle of the court raises the
    // rating by a fifth.
    if (d_first && (end_to_basket2 < TML::Planar2(p0, basket) || crosses)) f *= 1.2f;
    if (!d_near) t += 0.22f;
  }
  float i = Util_EvalPointTable(lengths, 4, u);
  const int32_t coach = r ? CourtEval_GetCoachMatchupWord(d->team, r, 1) : 0;
  // Under coach words 3 and 4 the distance to the basket does not scale the chance.
  if (coach != 3 && coach != 4) {
    const float x = r && TML::Category(r) == TML::kFrontCategory ? Player_GetDistanceToAttackBasket(d)
                                                                   : std::sqrt(end_to_basket2);
    i *= Util_EvalPointTable(TML::kDistanceTables[TML::Level()], 5, x);
  }
  if (d_near && d != CourtEval_GetDoubleTeamTarget()) t -= 0.16f;
  const int32_t to_assignment =
      d->assignment ? TML::HeadingTo(dp, TML::Pos(d->assignment)) : TML::HeadingTo(dp, aim);
  // His attention is measured toward his own assignment, or toward the aim without one. Beyond 120
  // degrees the chance drops to a half or a twentieth, but a long pass is exempt and doubled
  // instead.
  if (std::abs(TML::Signed16(Anim_GetActorFacing(d) - to_assignment)) < TML::kReachFacing || long_pass) {
    if (long_pass) i *= 2.0f;
  } else {
    const bool looks = TML::services.Rules_DoesReceiverLook && r && TML::services.Rules_DoesReceiverLook(r);
    i *= looks ? 0.5f : 0.05f;
  }
  // Spare seconds between his arrival and the ball's; negative when he is late.
  const float m = arrival - TML::Now() - t;
  const float nn = Util_EvalPointTable(TML::kTimeN, 7, m);
  const float ll = Util_EvalPointTable(TML::kTimeL, 6, m);
  // Blends the two time tables by rating, since 0.013513514 is 1 / 74 and spans 25..99. With 0.5 s
  // to spare and a rating of 62 the weight is 0.5 and the result (0.65 + 0.9) / 2 = 0.775. The
  // clamp is needed because the boosts above can lift the rating past 99.
  const float q = std::clamp(ll + (nn - ll) * (f - 25.0f) * 0.013513514f, std::min(ll, nn), std::max(ll, nn));
  const float sv = std::clamp(q * i * TML::Energy(d), 0.0f, 1.0f);
  // A full-court scheme counts as full pressure whatever the side's setting says.
  const float x = (CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_FULL_COURT)
                      ? 1.0f
                      : (TML::services.GameMode_GetDefensivePressure
                             ? TML::services.GameMode_GetDefensivePressure(TML::Side(d->team)) / 100.0f
                             : 0.0f);
  const float chance = std::clamp(sv * TeamAI_EvalCurve3(&TML::kPassPressureCurve, x), 0.0f, 1.0f);
  return Util_RandomChance(chance) ? Push() : 0;
}

/*
 * Adjusts a defender's measured movement and answers the requests that depend on his matchup:
 * guarding, cutting off, retreating and glancing while idle. The shared state is the actor's
 * action block, whose measurements and active and pending selections are read throughout, plus one
 * module-wide table of calls into other subsystems. The guard update leaves a flag in the active
 * selection that the speed assist reads later, so a stale flag means a stale speed cap. The speed
 * assist asks the cut-off test for a reason code and hands that code to the move-angle function,
 * which follows the man's own move only for codes 0 and 1. Angles are 16-bit, 0x10000 to a full
 * turn, and differences are wrapped before they are compared.
 */
#include "gameplay/multianim/locomotion/locomotion_defence.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_measure.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_geometry.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/rules/state/rules_state.h"
#include "engine/math/random.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/anim/state/game_timer.h"

namespace locomotion_defence_local {

// Entries may be null one by one, so each call site tests its entry first and falls back to the
// default given in the header.
LOCOMOTION_DEFENCE_SEAMS seams = {};

// Two distances make the guard sticky: it starts within the first and ends beyond the second. The
// idle glance also derives its near and far limits from the first, 198.12 and 243.84 cm.
constexpr float kGuardReach = 213.36f, kGuardHold = 304.8f;
constexpr float kGuardSlow = 0.625f;
constexpr float kStickFull = 0.9f;

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
// Wraps an angle difference to -0x8000..0x7fff, so the short way round is compared. For example
// 0x7000 - (-0x7000) = 0xe000 becomes -0x2000, an eighth of a turn, not seven eighths.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
// The negation is done in 32 bits, so exactly half a turn (-0x8000) gives 0x8000 and does not
// overflow.
int32_t AbsShort(int32_t a) {
  const int32_t s = Short(a);
  return s < 0 ? -s : s;
}
// Also proves that physics is set. The angle and distance helpers below read positions without a
// test of their own, so callers must pass this check, or test physics themselves, first.
int32_t OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER && a->physics ? 1 : 0; }
int32_t Human(const GAME_ACTOR* a) { return a && Actor_IsUnassistedHuman(a->controller) ? 1 : 0; }
float Stick(const GAME_ACTOR* a) { return a && a->controller ? a->controller->stick_magnitude : 0.0f; }
int32_t StickAngle(const GAME_ACTOR* a) { return a && a->controller ? a->controller->stick_angle : 0; }
// The sprint buttons a player holds down.
uint32_t SprintButtons(const GAME_ACTOR* a) {
  return a && a->controller ? a->controller->buttons & ANIM_BUTTON_ANY_SPRINT : 0u;
}
int32_t AngleTo(const GAME_ACTOR* a, float x, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(x - a->physics->position[0], z - a->physics->position[2]));
}
int32_t AngleToActor(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return AngleTo(a, b->physics->position[0], b->physics->position[2]);
}
float Distance(const GAME_ACTOR* a, float x, float z) {
  const float dx = x - a->physics->position[0], dz = z - a->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
float DistanceToActor(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return Distance(a, b->physics->position[0], b->physics->position[2]);
}
// The basket the man attacks: (0, attack direction x 1274.445).
float BasketZ(const GAME_ACTOR* man) {
  return static_cast<float>(Actor_GetAttackDirection(man ? man->team : nullptr)) * ACTOR_BASKET_Z;
}
// The defending team must be non-null before the comparison; otherwise an actor without a team
// would match a game that has no defence set.
int32_t Defending(const GAME_ACTOR* a) {
  const RULES_STATE* rules = Rules_GetState();
  return OnCourt(a) && rules && rules->defence && a->team == rules->defence ? 1 : 0;
}
// A human defender without assist, no sprint button down, passing the defence
// test, the stick short of full: the one the assisted speed helps.
int32_t AssistedHumanDefender(const GAME_ACTOR* a) {
  return Human(a) && !SprintButtons(a) && MultiAnim_PassesDefenceTest(a, 0) && Stick(a) < kStickFull;
}
// The record is cleared before anything else, so without a user slot or an input provider the
// fields read as zero. Callers rely on this when they read bits or test without looking at the
// result.
int32_t UserInput(const GAME_ACTOR* a, LOCOMOTION_USER_INPUT* out) {
  *out = {};
  const int32_t slot = a && a->controller ? a->controller->user_slot : -1;
  return slot >= 0 && seams.Presentation_GetUserInput ? seams.Presentation_GetUserInput(slot, out) : 0;
}
float PlanarSpeed(const GAME_ACTOR* a) {
  return std::sqrt(a->physics->velocity[0] * a->physics->velocity[0] +
                   a->physics->velocity[2] * a->physics->velocity[2]);
}
const LOCOMOTION_ENTRY* PlantList(const LOCOMOTION_GROUP* g) { return g ? g->lists[3] : nullptr; }

}  // namespace locomotion_defence_local
namespace LDF = locomotion_defence_local;

void MultiAnim_SetLocomotionDefenceSeams(const LOCOMOTION_DEFENCE_SEAMS* seams) {
  LDF::seams = seams ? *seams : LOCOMOTION_DEFENCE_SEAMS{};
}
const LOCOMOTION_DEFENCE_SEAMS& MultiAnim_GetLocomotionDefenceSeams() { return LDF::seams; }
int32_t MultiAnim_IsPrimaryDefender(const GAME_ACTOR* actor) {
  return LDF::seams.Anim_IsPrimaryDefender && LDF::seams.Anim_IsPrimaryDefender(actor) ? 1 : 0;
}

// The point lies on the man's line to the basket. With the man at x 0, z 1000 and the basket at z
// 1274.445, len is 274.445, k is 0.333 and the point is at z 1091.44. The cap of k at 1 keeps the
// point from passing the basket when the man is closer than 91.44 cm.
int32_t MultiAnim_CanReachPoint(const GAME_ACTOR* actor, const GAME_ACTOR* man, int32_t angle) {
  if (!LDF::OnCourt(actor) || !man || !man->physics || !LDF::AssistedHumanDefender(actor)) return 0;
  const float bz = LDF::BasketZ(man);
  const float dx = -man->physics->position[0], dz = bz - man->physics->position[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  // A man on the basket point: the point is the basket itself.
  const float k = len > 0.0f ? std::min(1.0f, 91.44f / len) : 0.0f;
  const float px = man->physics->position[0] + dx * k, pz = man->physics->position[2] + dz * k;
  const int32_t e = LDF::AbsShort(LDF::AngleTo(actor, px, pz) - angle);
  const float limit = e < 0x4000 ? 304.8f : 106.68f;
  return LDF::Distance(actor, px, pz) < limit ? 1 : 0;
}

int32_t MultiAnim_UpdateGuardBit(GAME_ACTOR* actor, float) {
  LOCOMOTION_BLOCK* b = LDF::Block(actor);
  if (!b) return 0;
  // Read before the bit is cleared, since it selects the wider limits below. A bit still set at
  // time 0 of the animation state does not count as held, so a new state must meet the starting
  // limits again.
  const int32_t was = (b->active.flags & LOCOMOTION_SEL_GUARD) && actor->anim_state->time_in_state > 0.0f;
  b->active.flags &= ~LOCOMOTION_SEL_GUARD;
  GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 1);
  if (!LDF::OnCourt(actor) || !LDF::OnCourt(man) || !MultiAnim_IsMatchupBallHandler(actor, 0)) return 0;
  if (!Anim_ActorHoldsBall(man) || Anim_GetStateCategory(man) == 0x11) return 0;
  if (!LDF::seams.Rules_PassesGuardTest || !LDF::seams.Rules_PassesGuardTest(actor, man)) return 0;
  // A guard started at 200 cm survives at 290 cm, but once dropped there it needs 213.36 cm again.
  // The slowness test applies only to starting, and the facing limit widens from 60 to 75 degrees
  // while held.
  if (LDF::DistanceToActor(actor, man) > (was ? LDF::kGuardHold : LDF::kGuardReach)) return 0;
  if (!was && b->measure[0].speed > LDF::kGuardSlow) return 0;
  if (LDF::AbsShort(LDF::AngleToActor(actor, man) - actor->physics->facing) > (was ? 0x3555 : 0x2aab)) return 0;
  // This call also requires an unassisted human below full stick with no sprint button down, so
  // the bit is never set here for any other defender.
  if (!MultiAnim_CanReachPoint(actor, man, b->measure[0].direction)) return 0;
  b->active.flags |= LOCOMOTION_SEL_GUARD;
  return 1;
}

int32_t MultiAnim_IsDefensiveStart(const GAME_ACTOR* actor) {
  if (!LDF::OnCourt(actor) || !LDF::Human(actor) || !actor->anim_state) return 0;
  const ANIM_STATE_DESC* setup = LDF::seams.Anim_GetDefensiveSetupState ? LDF::seams.Anim_GetDefensiveSetupState()
                                                                        : nullptr;
  if (!setup || actor->anim_state->prev_desc != setup) return 0;
  const GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 0);
  if (!LDF::OnCourt(man)) return 0;
  // The stick must point within 60 degrees of the man and more than 90 degrees away from the
  // basket he attacks: the user steps out at the man instead of dropping back.
  const int32_t stick = LDF::StickAngle(actor);
  if (LDF::AbsShort(stick - LDF::AngleToActor(actor, man)) > 0x2aab) return 0;
  return LDF::AbsShort(stick - LDF::AngleTo(actor, 0.0f, LDF::BasketZ(man))) > 0x4000 ? 1 : 0;
}

// Returns 1 when it has changed the measurement in place. The redirect needs a speed under 0.4 and
// the slow-down one above 0.625, so a single call never does both.
int32_t MultiAnim_AssistDefenderSpeed(GAME_ACTOR* actor, LOCOMOTION_MEASUREMENT* m) {
  LOCOMOTION_BLOCK* b = LDF::Block(actor);
  if (!b || !m || !LDF::OnCourt(actor) || !LDF::AssistedHumanDefender(actor)) return 0;
  GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 0);
  if (!LDF::OnCourt(man)) return 0;
  // When the man is not the ball handler, or has reached his goal, the only help left is the speed
  // cap for a defender whose guard bit is still set.
  if (!MultiAnim_IsMatchupBallHandler(actor, 0) || MultiAnim_HasReachedLocomotionGoal(man)) {
    if (!(b->active.flags & LOCOMOTION_SEL_GUARD)) return 0;
    m->speed = std::min(m->speed, LDF::kGuardSlow);
    return 1;
  }
  // The man's speed toward the basket he attacks.
  const float bz = LDF::BasketZ(man);
  // Below only the sign of t matters. A man slower than 91.44 cm/s leaves it at 0, which passes,
  // so the slow-down is refused only for a man who is really moving away from the basket.
  float t = 0.0f;
  if (LDF::PlanarSpeed(man) >= 91.44f) {
    const float dx = -man->physics->position[0], dz = bz - man->physics->position[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    if (len > 0.0f)
      t = std::min(1.0f, (man->physics->velocity[0] * dx + man->physics->velocity[2] * dz) / (len * LOCOMOTION_FULL_SPEED));
  }
  int32_t result = 0;
  // This must precede the angle e below, which has to be measured from the direction as redirected
  // here.
  const int32_t reason = MultiAnim_CheckCutOff(actor);
  if ((reason == 0 || reason == 1) && m->speed < 0.4f) {
    m->direction = LDF::Short(MultiAnim_GetDefenderMoveAngle(actor, reason, 1));
    result = 1;
  }
  const int32_t e = LDF::AbsShort(m->direction - LDF::AngleTo(actor, 0.0f, bz));
  if (MultiAnim_CanReachPoint(actor, man, m->direction) && m->speed > LDF::kGuardSlow && t >= 0.0f && e > 0x4000 &&
      !(LDF::seams.Anim_PassesAssistTurnTest && LDF::seams.Anim_PassesAssistTurnTest(actor))) {
    // The slow-down grows from nothing at 90 degrees off the basket to a tenth at 135 degrees. At
    // e = 0x5000, k is 0.5 and the factor 0.95, so a speed of 0.8 becomes 0.76.
    const float k = std::min(1.0f, static_cast<float>(e - 0x4000) / 8192.0f);
    m->speed *= (1.0f - k) + 0.9f * k;
    return 1;
  }
  return result;
}

// Answers 0 only when the entry's final facing and the defender's move lie on opposite sides of
// the line from the man to him, and the selection has run for 0.3 s. Missing data answers 1, which
// makes the cut-off test refuse. A zero angle on either side does not count as opposite.
int32_t MultiAnim_IsTurnTowardMatchup(GAME_ACTOR* actor, const GAME_ACTOR* man, const LOCOMOTION_SELECTION* sel) {
  const LOCOMOTION_BLOCK* b = LDF::Block(actor);
  if (!b || !sel || !LDF::OnCourt(man) || !LDF::OnCourt(actor)) return 1;
  const int32_t a = LDF::AngleToActor(man, actor);
  // The entry turns from the body's facing.
  const int32_t e = LDF::Short(MultiAnim_GetEntryTurn(sel->entry) + b->measure[2].facing - a);
  // Any reason other than 0 or 1 keeps the man's own move out of the angle; 0x16 serves that
  // purpose here.
  const int32_t d = LDF::Short(MultiAnim_GetDefenderMoveAngle(actor, 0x16, 0) - a);
  const int32_t opposite = (d < 0 && e > 0) || (d > 0 && e < 0);
  return opposite && sel->time >= 0.3f ? 0 : 1;
}

// The tests run in order and the first one that decides gives the code, so moving a test changes
// which reason is reported. Code 0 is reached only by a defender who passes every geometric test
// at the end; code 1 comes from the input tests in the middle.
int32_t MultiAnim_CheckCutOff(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LDF::Block(actor);
  if (!b || !LDF::OnCourt(actor)) return 2;
  if (b->active.time == 0.0f) return 3;
  if (!LDF::PlantList(b->active.group) && !LDF::PlantList(b->pending.group)) return 6;
  if (GameType_GetCurrentStateId() != 10) return 4;
  if (b->active.flags & 0x1000u) return 7;
  GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 0);
  const int32_t handler = MultiAnim_IsMatchupBallHandler(actor, 0);
  if (!handler && !MultiAnim_PassesBallSideTest(actor) &&
      !(LDF::seams.Anim_IsSecondBallSideTest && LDF::seams.Anim_IsSecondBallSideTest(actor)))
    return 8;
  if (!LDF::OnCourt(man)) return 8;
  if (Anim_GetStateCategory(man) == 0x24 && !MultiAnim_IsInContactSubKind(man->anim_state)) return 9;
  if (handler && MultiAnim_IsTurnTowardMatchup(actor, man, &b->active)) return 10;
  LOCOMOTION_USER_INPUT input;
  const int32_t has_input = LDF::UserInput(actor, &input);
  // An unassisted human is settled entirely by his input in this branch: he gets 1 or 0xd and
  // never reaches the geometric tests below.
  if (LDF::Human(actor)) {
    if (input.bits & 0x10000u) return 1;
    if (LDF::SprintButtons(actor)) return 1;
    if (MultiAnim_PassesDefenceTest(actor, 0) && MultiAnim_PassesBallSideTest(actor) && has_input) return 1;
    return LDF::Stick(actor) > LDF::kStickFull ? 1 : 0xd;
  }
  if (input.bits & 0x10000u) return 1;
  const float bz = LDF::BasketZ(man);
  const int32_t man_to_basket = LDF::AngleTo(man, 0.0f, bz);
  const int32_t man_turn = LDF::Short(man_to_basket - man->physics->facing);
  const int32_t side = LDF::Short(LDF::AngleToActor(man, actor) - man_to_basket);
  // The two angles are taken in opposite senses, basket minus facing and defender minus basket.
  // Equal signs therefore mean that the man faces one side of his basket line while the defender
  // stands on the other. He may then be turned 70 degrees off the basket, otherwise only 45.
  const int32_t same_side = (man_turn < 0) == (side < 0);
  if (LDF::AbsShort(man_turn) > (same_side ? 0x31c7 : 0x2000)) return 0xe;
  const float man_stick = LDF::Stick(man);
  if (man->anim_state && man->anim_state->speed <= LDF::kGuardSlow && man_stick <= LDF::kGuardSlow) return 0x11;
  if (LDF::Distance(actor, 0.0f, bz) < 335.28f) return 0xf;
  if (LDF::DistanceToActor(actor, man) > 243.84f) return 0xb;
  if (!(b->pending.flags & LOCOMOTION_SEL_HOLD)) return 5;
  if (LDF::PlanarSpeed(man) <= 121.92f) return 0xc;
  // The defender's place off the man's line to the basket, his facing off
  // the man and his move off the basket.
  if (LDF::AbsShort(LDF::AngleToActor(man, actor) - man_to_basket) > 0x2aab) return 0x10;
  const int32_t facing_error = LDF::AbsShort(actor->physics->facing - LDF::AngleToActor(actor, man));
  const int32_t basket_error =
      LDF::AbsShort(MultiAnim_GetDefenderMoveAngle(actor, 0, 0) - LDF::AngleTo(actor, 0.0f, bz));
  if (facing_error > 0x6aab && basket_error > 0x2aab) return 0x12;
  // One good alignment is enough, so the smaller error is judged. Up to 120 degrees passes, above
  // 135 fails, and between them only a change from kind 0 to kind 1 with close measured directions
  // passes. Errors of 0x5800 and 0x7000 give 0x5800, about 124 degrees, and fall in that middle
  // band.
  const int32_t smallest = std::min(facing_error, basket_error);
  if (smallest > 0x6000) return 0x13;
  if (smallest > 0x5555) {
    if (!(b->active.kind == 0 && b->pending.kind == 1)) return 0x15;
    if (LDF::AbsShort(b->measure[0].direction - b->measure[2].direction) > 0x5555) return 0x14;
  }
  const int32_t wanted = MultiAnim_GetWantedTurn(actor, LDF::Short(b->measure[0].facing - b->measure[2].facing), 1, 0);
  return LDF::AbsShort(wanted) <= 0x2000 ? 0 : 0x16;
}

// Builds the angle in layers: the desired direction or the stick, then the second measurement's
// direction if it moves, then a defending user's input, and last the man's own move. Each layer
// may return early. Without an action block the body's facing is the answer.
int32_t MultiAnim_GetDefenderMoveAngle(GAME_ACTOR* actor, int32_t reason, int32_t) {
  LOCOMOTION_BLOCK* b = LDF::Block(actor);
  if (!b) return actor && actor->physics ? actor->physics->facing : 0;
  LOCOMOTION_USER_INPUT input;
  const int32_t has_input = LDF::UserInput(actor, &input);
  if (b->active.flags & 0x10000u) return LDF::Short(has_input ? input.angle : LDF::StickAngle(actor));
  const LOCOMOTION_MEASUREMENT &m0 = b->measure[0], &m1 = b->measure[1];
  const int32_t a = LDF::Short(m0.speed > 0.05f ? m0.direction : LDF::StickAngle(actor));
  int32_t r = LDF::Short(m1.speed > 0.05f ? m1.direction : a);
  // The second measurement is trusted only within 90 degrees of the desired direction; past that
  // it would send him against what is asked, so the desired direction wins.
  if (LDF::AbsShort(a - r) > 0x4000) r = a;
  const GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 0);
  if (!LDF::OnCourt(man) || !LDF::Defending(actor)) return r;
  if (LDF::Human(actor)) {
    if (((b->active.flags & 0x6000000u) || input.test) && (input.magnitude > 0.05f || reason == 1) && has_input)
      r = LDF::Short(input.angle);
    if (LDF::Stick(actor) > LDF::kStickFull) return r;
  }
  // The man's move is followed only at time 0 of his animation state, the moment he starts
  // something new; at other times the angle built so far stands.
  if ((reason != 0 && reason != 1) || !man->anim_state || man->anim_state->time_in_state != 0.0f) return r;
  int32_t m = man->anim_state->move_angle;
  const ANIM_PLAYER* p = man->anim_player;
  if (MultiAnim_IsDribbleRowOf(man, 5u) && p && p->layer_a && p->layer_a->clip) {
    // The root heading plus the direction of the root's remaining way.
    ANIM_ROOT_DELTA d = {};
    Anim_SampleRootDelta(p->layer_a->clip, p->layer_a->time, p->layer_a->clip->duration, &d);
    m = p->heading + static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz));
  }
  const int32_t x = LDF::AngleToActor(actor, man);
  // The man's move is limited to 90 degrees either side of the line to him, so the defender never
  // gets an angle that leads away from him. With x = 0x1000 and m = 0x7000 the difference 0x6000
  // is cut to 0x4000 and the result is 0x5000.
  return LDF::Short(x + std::clamp(LDF::Short(m - x), -0x4000, 0x4000));
}

int32_t MultiAnim_IsRetreatRequest(const GAME_ACTOR* actor) {
  if (GameType_GetCurrentStateId() != 10 || !LDF::Defending(actor)) return 0;
  // These three grounds come before the free-to-move test, so they request a retreat even for an
  // actor who is not free to move.
  if (MultiAnim_IsPrimaryDefender(actor) ||
      MultiAnim_IsUserDefenderHoldingActions(actor) ||
      (LDF::seams.TeamAI_IsRetreating && LDF::seams.TeamAI_IsRetreating(actor)))
    return 1;
  if (LDF::seams.Actor_IsNotFreeToMove && LDF::seams.Actor_IsNotFreeToMove(actor)) return 0;
  const auto& r = actor->assignment_record;
  const int32_t mode = r.present ? r.mode : ACTOR_ASSIGNMENT_NONE;
  if (mode == 0 || mode == 2 || mode == 7 || (mode == 1 && (r.flags & 0x4000000u))) return 1;
  const GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 0);
  const LOCOMOTION_BLOCK* b = LDF::Block(actor);
  const float s0 = b ? b->measure[0].speed : 0.0f;
  if (!LDF::OnCourt(man) || s0 < 0.9f) return 0;
  const auto& target = man->assignment_record;
  // Both distances run to the man's target point, so a positive difference means that the man is
  // nearer to it. The squared limits stand for 1219.2 and 304.8 cm. With mine 1300 and his 1150
  // the man leads by 150 cm toward a far point, and the answer is 0 unless court flag 0x10 is set.
  if (target.has_point) {
    const float mine = LDF::Distance(actor, target.point[0], target.point[2]);
    const float his = LDF::Distance(man, target.point[0], target.point[2]);
    const uint32_t court = LDF::seams.Rules_GetCourtFlags ? LDF::seams.Rules_GetCourtFlags() : 0u;
    if (mine - his > 91.44f && mine * mine > 1486448.5f && !(court & 0x10u)) return 0;
    if (mine - his <= 91.44f) {
      const float d = LDF::DistanceToActor(actor, man);
      if (!LDF::SprintButtons(man) && d * d <= 92903.03f) return 0;
    }
  }
  if (LDF::seams.Anim_GetApproachFactor && LDF::seams.Anim_GetApproachFactor(man) < -0.3f) return 0;
  return 1;
}

uint64_t MultiAnim_GetBaseRequest(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LDF::Block(actor);
  if (!b || !LDF::OnCourt(actor)) return b ? MultiAnim_TagMaskToEntryBits(b->pending_move & 0xffffu) : 0;
  uint32_t high = MultiAnim_IsRetreatRequest(actor) ? 0x4u : 0u;
  // This is the basket the actor's own team attacks, unlike the defensive tests above, which use
  // the basket of his man.
  const float bz = static_cast<float>(Actor_GetAttackDirection(actor->team)) * ACTOR_BASKET_Z;
  if (LDF::AbsShort(b->measure[0].direction - LDF::AngleTo(actor, 0.0f, bz)) <= 0x4000) high |= 0x400u;
  return (static_cast<uint64_t>(high) << 32) | MultiAnim_TagMaskToEntryBits(b->pending_move & 0xffffu);
}

uint32_t MultiAnim_GetDefenderKindBits(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LDF::Block(actor);
  uint32_t bits = MultiAnim_IsPrimaryDefender(actor) ? 0x1a8u : 0x188u;
  if (!b || !MultiAnim_IsMatchupBallHandler(actor, 0)) return bits;
  // A dribbling handler counts only with a class-1 row that passes the
  // animation layer's dribble test, which no module answers: none passes.
  const GAME_ACTOR* h = Actor_GetBallHandler();
  if (h && MultiAnim_IsDribbleRowOf(h, ~0u)) return bits;
  // The bits are added to the base set, so kind 8 stays allowed: 0x188 with 0x2b8 gives 0x3b8,
  // kinds 3, 4, 5, 7, 8 and 9. The second speed is compared for exactly 1.
  if (b->measure[0].speed < 1.0f || b->measure[1].speed == 1.0f) bits |= 0x2b8u;
  return bits;
}

uint64_t MultiAnim_GetDefenderIdleMask(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LDF::Block(actor);
  if (!LDF::Defending(actor)) return 0;
  const LOCOMOTION_ENTRY* e = b ? b->active.entry : nullptr;
  if (e && (e->flags_b & 0x40000000u) && (e->flags_a & 0x20000u)) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (!rules || rules->period_count < 2) return 0;
  const int32_t kind = GameType_GetCurrentKind();
  if (kind == 7 || kind == 3) return 0;
  // An idle request waits for the idle deadline and, as the dribble
  // reaction does, while 0x40000 stays in the pending-move word.
  if (b && ((b->pending_move & LOCOMOTION_MOVE_IDLE) || GameTimer_GetRootSeconds() < b->idle_deadline)) return 0;
  GAME_ACTOR* reference = MultiAnim_GetMatchup(actor, 0);
  if (!reference) reference = Actor_GetBallHandler();
  LOCOMOTION_GLANCE_TARGET target = {Actor_GetAssignmentMode(actor), actor->assignment, {}};
  Actor_GetAssignmentPoint(actor, target.point);
  const GAME_ACTOR* out = nullptr;
  float point[4] = {};
  const int32_t k = MultiAnim_GetGlanceKind(&target, actor, reference, &out, point);
  if (!k || !reference || !reference->physics) return 0;
  const float distance = LDF::DistanceToActor(actor, reference);
  int32_t angle = 0, threshold = 0x1555;
  const int32_t to_reference = LDF::AngleToActor(actor, reference);
  // For kinds 1 and 2 the angle is the spread between ball side and matchup as the defender sees
  // them, whatever his facing. For other kinds it is how far the matchup lies off his facing.
  if (k == 1 || k == 2) {
    // The ball side: where the pass goes, its receiver or else its spot.
    const int32_t to_ball = out && out != actor && out->physics ? LDF::AngleToActor(actor, out)
                                                                : LDF::AngleTo(actor, point[0], point[2]);
    angle = LDF::Short(to_ball - to_reference);
    if (distance < LDF::kGuardReach - 15.24f) threshold = 0x2000;
  } else {
    angle = LDF::Short(to_reference - actor->physics->facing);
    if (distance > LDF::kGuardReach + 30.48f) threshold = 0xaaa;
  }
  if (std::abs(angle) > 0x4000) return 0;
  // An angle of 0x1800, about 34 degrees, for kind 1 at 150 cm is under the 0x2000 threshold and
  // gives 0x21000. At 220 cm the threshold is 0x1555, so the same angle gives 0x28000, the
  // positive side.
  uint32_t high = std::abs(angle) < threshold ? 0x21000u : angle > 0 ? 0x28000u : 0x22000u;
  uint32_t low = 0;
  static constexpr TUNING_CURVE3 kChance = {25.0f, 70.0f, 99.0f, 0.4f, 0.2f, 0.1f};
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  if (Util_RandomChance(TeamAI_EvalCurve3(&kChance, s ? static_cast<float>(Player_GetRating(s, 12)) : 0.0f))) {
    low = 0x200000u;
    high |= 0x40000000u;
  }
  // The marks are set only after the last refusal, so a glance that was turned down does not delay
  // the next attempt. Once set, the pending-move mark blocks further masks until it is cleared
  // elsewhere.
  if (b) {
    b->pending_move |= LOCOMOTION_MOVE_IDLE;
    Rules_SetRandomHold(&b->active.flags, &b->idle_deadline, 0);
  }
  return (static_cast<uint64_t>(high) << 32) | low;
}

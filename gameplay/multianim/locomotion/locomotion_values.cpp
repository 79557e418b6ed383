/*
 * Turns positions, ratings, animation states and entry flags into the scores, bit masks and yes/no
 * answers that locomotion choices are made from. The local helpers come first: planar distances
 * are in centimetres and angles are 16-bit, with 65536 units to a full turn. Most functions only
 * read. The dribble reaction, the pending move, the fresh mark and the scripted flag write the
 * actor's locomotion block, and they meet there: the reaction is held back by flag 0x1000, which
 * storing a pending move clears, and its idle bit in the pending move changes the glance test.
 */
#include "gameplay/multianim/locomotion/locomotion_values.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/math/angle.h"
#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/stick_gestures.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/choice/decision_reads.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

namespace locomotion_values_local {

// Angle units per degree, about 182.04, so 30 degrees is about 5461 units.
constexpr float kAngleUnits = 65536.0f / 360.0f;

// A two-knot curve, clamped at both ends.
float Curve(float x, float x0, float y0, float x1, float y1) {
  // The two clamps also keep the division from meeting x0 == x1, because an ordinary x then
  // returns from one of them. y may fall as x rises.
  if (x <= x0) return y0;
  if (x >= x1) return y1;
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}
// Wraps an angle difference to -32768..32767, the shorter signed turn: 0xF000 - 0x1000 gives
// 0xE000, which becomes -8192. Without it two headings on either side of the wrap would look
// almost a full turn apart.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t Angle(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
int32_t Defending(const GAME_ACTOR* a) {
  // Also answers 0 without physics, and the pressure functions rely on that when they read the
  // actor's position right after this test.
  const RULES_STATE* rules = Rules_GetState();
  return a && a->kind == ACTOR_KIND_PLAYER && a->physics && rules && rules->defence && a->team == rules->defence ? 1
                                                                                                               : 0;
}
const LOCOMOTION_SET* ActiveSet(const GAME_ACTOR* a) {
  const ANIM_STATE* s = a->anim_state;
  // The descriptor is compared first because the block is read only for a state of the action
  // kind. Any other state gives null.
  return s && s->desc == &ANIM_STATE_ACTION ? MultiAnim_LocomotionBlock(s)->active.set : nullptr;
}
// The attacked basket of the defence's opponent.
void Basket(const GAME_ACTOR* defender, float out[2]) {
  const TEAM_GAME_RECORD* offence = Rules_GetState() ? Rules_GetState()->offence : nullptr;
  out[0] = 0.0f;
  out[1] = static_cast<float>(Actor_GetAttackDirection(offence)) * ACTOR_BASKET_Z;
  (void)defender;
}
// The planar velocity, cm/s (the pose pass's).
void Velocity(const GAME_ACTOR* a, float out[2]) {
  out[0] = a->physics->velocity[0];
  out[1] = a->physics->velocity[2];
}

}  // namespace locomotion_values_local
namespace LVL = locomotion_values_local;

// Needs bit 0x800000 set and 0x80000 clear. A null set answers 0, so an actor outside the action
// state is measured with the wider limits of an ordinary set.
int32_t MultiAnim_IsPressureSet(const LOCOMOTION_SET* set) {
  return set && (set->mask_low & 0x800000u) && !(set->mask_low & 0x80000u) ? 1 : 0;
}

// Scores from 0 to 1 how far the defender stands off the line from the ball handler to the basket.
// Both men are first moved ahead by the same lead, then the angle at the handler between basket
// and defender is scaled between two limits. Anyone who is not defending, or a missing handler,
// scores 0.
float MultiAnim_GetBallPressure(const GAME_ACTOR* actor, const GAME_ACTOR* handler) {
  if (!handler || !handler->physics || !LVL::Defending(actor)) return 0.0f;
  const float* a = actor->physics->position;
  const float* h = handler->physics->position;
  const float dx = a[0] - h[0], dz = a[2] - h[2];
  float hv[2];
  LVL::Velocity(handler, hv);
  float lead = 0.0f;
  // A standing handler has no heading, so the lead stays 0. Otherwise it grows from 0 to 0.2 as
  // his velocity turns from 30 to 60 degrees away from the defender; running straight at the
  // defender gives none.
  if (hv[0] != 0.0f || hv[1] != 0.0f) {
    const int32_t off = std::abs(LVL::Short(LVL::Angle(hv[0], hv[1]) - LVL::Angle(dx, dz)));
    lead = LVL::Curve(static_cast<float>(off) / LVL::kAngleUnits, 30.0f, 0.0f, 60.0f, 0.2f);
  }
  float p[4] = {h[0], h[1], h[2], 1.0f}, q[4] = {a[0], a[1], a[2], 1.0f};
  MultiAnim_PredictActorPosition(handler, lead, p);
  MultiAnim_PredictActorPosition(actor, lead, q);
  float basket[2];
  LVL::Basket(actor, basket);
  const float ux = basket[0] - p[0], uz = basket[1] - p[2];
  const float length = std::sqrt(ux * ux + uz * uz);
  // On the basket point the handler stands on his own guard point.
  float gx = p[0], gz = p[2];
  int32_t off_line = 0;
  if (length > 0.0f) {
    // The guard point lies between 30.48 and 121.92 cm from the handler towards the basket. With
    // 500 cm to go it is 121.92 cm out; with 10 cm to go it falls beyond the basket.
    const float l = std::fmin(121.92f, std::fmax(30.48f, length));
    gx += l * ux / length;
    gz += l * uz / length;
    off_line = std::abs(LVL::Short(LVL::Angle(q[0] - p[0], q[2] - p[2]) - LVL::Angle(ux, uz)));
  }
  const float e = std::sqrt((q[0] - gx) * (q[0] - gx) + (q[2] - gz) * (q[2] - gz));
  // Distance from the guard point becomes an angle allowance: none up to 121.92 cm, then down to
  // -15 degrees at 274.32 cm. It is subtracted below, so being farther away raises the score.
  const float k_degrees = std::fmin(0.0f, std::fmax(-15.0f, (e - 121.92f) * (-15.0f / 152.4f)));
  const int32_t k = static_cast<int32_t>(std::lround(k_degrees * LVL::kAngleUnits));
  const int32_t pressure = MultiAnim_IsPressureSet(LVL::ActiveSet(actor));
  // The limits are 20 and 60 degrees for a pressure set, 45 and 90 otherwise. An ordinary set at
  // 60 degrees and 274.32 cm from the guard point gives (10923 - 8192 + 2731) / 8192, about 0.67.
  const int32_t lo = pressure ? 0xe39 : 0x2000, hi = pressure ? 0x2aab : 0x4000;
  const float r = static_cast<float>(off_line - lo - k) / static_cast<float>(hi - lo);
  return std::fmin(1.0f, std::fmax(0.0f, r));
}

// A verdict of 0 or 1, not a scale: 1 when the defender is too far off the line from his man to
// the basket, or on the line but too far away.
float MultiAnim_GetGuardPressure(const GAME_ACTOR* actor, const GAME_ACTOR* man) {
  if (!man || !man->physics || !LVL::Defending(actor)) return 0.0f;
  const int32_t pressure = MultiAnim_IsPressureSet(LVL::ActiveSet(actor));
  const float* m = man->physics->position;
  float basket[2];
  LVL::Basket(actor, basket);
  float vx = basket[0] - m[0], vz = basket[1] - m[2];
  const float vl = std::sqrt(vx * vx + vz * vz);
  const float wx = actor->physics->position[0] - m[0], wz = actor->physics->position[2] - m[2];
  const float wl = std::sqrt(wx * wx + wz * wz);
  // A zero-length vector stays zero instead of being divided. The cosine is then 0, which the
  // angle test below answers with 1.
  if (vl > 0.0f) vx /= vl, vz /= vl;
  const float ux = wl > 0.0f ? wx / wl : 0.0f, uz = wl > 0.0f ? wz / wl : 0.0f;
  const float c = vx * ux + vz * uz;
  const float h = pressure ? LVL::Curve(c, 0.5f, 1.0f, 0.867f, 0.0f) : LVL::Curve(c, 0.0f, 1.0f, 0.707f, 0.0f);
  // A pressure set fails as soon as the cosine drops below 0.867, about 30 degrees off the line.
  // An ordinary set fails only at 0 or less, 90 degrees or more.
  if (pressure ? h > 0.0f : h >= 1.0f) return 1.0f;
  float mv[2];
  LVL::Velocity(man, mv);
  // The man's speed away from the defender, as the unit vector points from man to defender. The
  // faster he leaves, the shorter the allowed distance: at 121.92 cm/s an ordinary set allows 381
  // cm, so a defender 400 cm away gives 1.
  const float s = -(mv[0] * ux + mv[1] * uz);
  const float reach = pressure ? LVL::Curve(s, 0.0f, 365.76f, 243.84f, 213.36f) : LVL::Curve(s, 0.0f, 457.2f, 243.84f, 304.8f);
  return wl > reach ? 1.0f : 0.0f;
}

// Weights of {height, weight, rating 41, rating 27, X} per variant, X the
// attacker's rating 15 or the defender's rating 19; a single rating
// replaces the mix where the row names one.
namespace locomotion_values_local {
struct MIX {
  float h, w, r41, r27, x;
  int32_t single;  // a rating index; -1 none
};
// The weights of each mixed row add up to 1, here and in the defensive table, which keeps the
// result on the scale of its inputs. Rows that name a single rating leave their weights at 0.
constexpr MIX kOffensive[8] = {
    {0.3f, 0.15f, 0.1f, 0.1f, 0.35f, -1}, {0.15f, 0.15f, 0.4f, 0.0f, 0.3f, -1},
    {0.05f, 0.05f, 0.05f, 0.45f, 0.4f, -1}, {0, 0, 0, 0, 0, 17},
    {0, 0, 0, 0, 0, 16},                  {0.25f, 0.5f, 0.25f, 0.0f, 0.0f, -1},
    {0, 0, 0, 0, 0, 27},                  {0, 0, 0, 0, 0, 18},
};
constexpr MIX kDefensive[8] = {
    {0.3f, 0.15f, 0.1f, 0.1f, 0.35f, -1}, {0.15f, 0.15f, 0.4f, 0.0f, 0.3f, -1},
    {0.05f, 0.05f, 0.05f, 0.45f, 0.4f, -1}, {0.0f, 0.0f, 0.1f, 0.3f, 0.6f, -1},
    {0.0f, 0.0f, 0.15f, 0.35f, 0.5f, -1}, {0.25f, 0.25f, 0.25f, 0.0f, 0.25f, -1},
    {0.0f, 0.0f, 0.0f, 0.3f, 0.7f, -1},   {0.0f, 0.0f, 0.1f, 0.3f, 0.6f, -1},
};
}  // namespace locomotion_values_local

float MultiAnim_GetReachRating(const GAME_ACTOR* actor, int32_t variant, int32_t offensive) {
  // The variant indexes an eight-row table, so anything outside 0..7 answers 0 before the lookup.
  if (variant < 0 || variant > 7) return 0.0f;
  const LVL::MIX& m = (offensive ? LVL::kOffensive : LVL::kDefensive)[variant];
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  auto rating = [s](int32_t i) { return static_cast<float>(Player_GetRating(s, i)); };
  if (m.single >= 0) return rating(m.single);
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  // Height and weight are converted to the rating scale before mixing. Without a player row they
  // count 0 while the ratings still contribute.
  const float h = p ? static_cast<float>(GameMode_HeightToRating(p->height_cm)) : 0.0f;
  const float w = p ? static_cast<float>(GameMode_ScaleTo99(p->weight_lb)) : 0.0f;
  return m.h * h + m.w * w + m.r41 * rating(41) + m.r27 * rating(27) + m.x * rating(offensive ? 15 : 19);
}

// Positive when the attacker's mix is the higher one. Each side is read from its own table, so
// swapping the two actors does not simply flip the sign.
float MultiAnim_GetReachDifference(const GAME_ACTOR* attacker, const GAME_ACTOR* defender, int32_t variant) {
  return MultiAnim_GetReachRating(attacker, variant, 1) - MultiAnim_GetReachRating(defender, variant, 0);
}

namespace {
constexpr uint64_t kS30 = uint64_t{0x30} << 32, kSc0 = uint64_t{0xc0} << 32, kS8 = uint64_t{0x8} << 32;
}  // namespace
// Indexes run 0..38. Non-zero rows hold their bits in the high word, except row 28, which sets bit
// 1 of the low word.
const uint64_t LOCOMOTION_STYLE_MASKS[39] = {
    0,    kS30, kS30, 0,    kS30, 0,    0,    kS30, 0,    0,     // 0-9
    kS30, kS30, kS30, kS8,  kS30, kSc0, kSc0, kS8,  0,    kS30,  // 10-19
    0,    kS30, kSc0, kS30, 0,    0,    kS30, 0,    0x2,  0,     // 20-29
    kS30, 0,    kS30, 0,    kS30, 0,    kSc0, 0,    kS8,         // 30-38
};

// Answers with side bits 0x2000000 or 0x4000000, or with 0x1000000 for no side. With base set, the
// active entry alone decides. Without it, the actor's matchup must also be a ball handler who has
// reached his locomotion goal, is near and is roughly in front, otherwise there is no side.
uint64_t MultiAnim_GetGuardSideMask(const GAME_ACTOR* actor, int32_t base) {
  constexpr uint32_t kNoSide = 0x1000000u;
  const LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(actor);
  const LOCOMOTION_ENTRY* e = b ? b->active.entry : nullptr;
  uint32_t r = kNoSide;
  if (e && !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL)) {
    const uint32_t side = e->flags_a & 0x7000000u;
    if (side == 0x2000000u || side == 0x4000000u) r = side;
  }
  if (base) return r;
  const GAME_ACTOR* m = MultiAnim_GetMatchup(actor, 0);
  if (!m || !m->physics || !actor->physics || !MultiAnim_IsMatchupBallHandler(actor, 0) ||
      !MultiAnim_HasReachedLocomotionGoal(m))
    return kNoSide;
  const float dx = m->physics->position[0] - actor->physics->position[0];
  const float dz = m->physics->position[2] - actor->physics->position[2];
  // The limit is 213.36 cm squared, which avoids a square root. The next test allows 60 degrees to
  // either side of the actor's facing.
  if (dx * dx + dz * dz > 45522.49f) return kNoSide;
  if (std::abs(LVL::Short(LVL::Angle(dx, dz) - actor->physics->facing)) > 0x2aab) return kNoSide;
  const uint32_t held = b ? b->active.flags & 0x6000000u : 0u;
  // A side held in the block's flags counts only when exactly one of its two bits is set; with
  // both or neither, the entry's side stands.
  return held == 0x2000000u || held == 0x4000000u ? (r & ~kNoSide) | held : r;
}

uint64_t MultiAnim_GetBallSideMask(const GAME_ACTOR* actor, int32_t base) {
  if (!actor) return 0;
  uint64_t hand = 1;
  if (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH) {
    // The player record keeps no style index, so no style is enabled.
    const PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
    // Bit 0 or bit 1 is set for every actor, so only a null actor yields 0. A value below 0.05
    // selects 2. Without a side the whole result is 0x1000001 or 0x1000002.
    hand = s && s->float_before_cache < 0.05f ? 2 : 1;
  }
  return hand | MultiAnim_GetGuardSideMask(actor, base);
}

namespace locomotion_values_local {
LOCOMOTION_GLANCE_POINT_TEST glance_point_test = nullptr;
// Falls from 0.4 at rating 25 through 0.2 at 70 to 0.1 at 99. It serves both as a chance in the
// dribble reaction and as a minimum time in state in the glance, so a change here moves both.
constexpr TUNING_CURVE3 kReactionCurve = {25.0f, 70.0f, 99.0f, 0.4f, 0.2f, 0.1f};
float Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? static_cast<float>(Player_GetRating(s, index)) : 0.0f;
}
}  // namespace locomotion_values_local

// ---- The dribble reaction.

uint64_t MultiAnim_GetDribbleReactionMask(GAME_ACTOR* actor) {
  // Fires once: success sets the idle bit in the pending move, and that bit refuses further calls
  // until it is cleared elsewhere. Every refusal returns before the block is written.
  LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(actor);
  if (!b || (b->pending_move & LOCOMOTION_MOVE_IDLE) || (b->active.flags & 0x1010u) ||
      actor->anim_state->time_in_state < 0.3f)
    return 0;
  const GAME_ACTOR* m = MultiAnim_GetMatchup(actor, 0);
  if (!m || m->kind != ACTOR_KIND_PLAYER || !m->anim_state || !m->physics ||
      !Anim_IsStateFlag40Clear(m->anim_state) || !MultiAnim_IsDribbleRowOf(m, 0x139u))
    return 0;
  const ANIM_LAYER* base = m->anim_player ? m->anim_player->layer_a : nullptr;
  // The reaction is possible only strictly between 0.2 and 0.5 in the man's base-layer clip;
  // earlier and later calls get 0.
  if (!base || !(base->time > 0.2f && base->time < 0.5f)) return 0;
  // Rows of 0x108 alone take their side from a state test of the man that
  // no table names: they give no reaction.
  if (!MultiAnim_IsDribbleRowOf(m, 0x31u)) return 0;
  float v[2];
  LVL::Velocity(m, v);
  // The sign of the wrapped turn from the measured facing to the man's velocity picks the side; a
  // turn of exactly 0 takes 0x108000. The extra bit 0x200000 becomes rarer as rating 12 rises.
  uint32_t low = LVL::Short(LVL::Angle(v[0], v[1]) - b->measure[2].facing) > 0 ? 0x102000u : 0x108000u;
  if (Util_RandomChance(TeamAI_EvalCurve3(&LVL::kReactionCurve, LVL::Rating(actor, 12)))) low |= 0x200000u;
  b->pending_move |= LOCOMOTION_MOVE_IDLE;
  Rules_SetRandomHold(&b->active.flags, &b->idle_deadline, 0);
  return (static_cast<uint64_t>(0x40000000u) << 32) | low;
}

// ---- The glance.


void MultiAnim_SetGlancePointTest(LOCOMOTION_GLANCE_POINT_TEST test) { LVL::glance_point_test = test; }

// Answers 0 for no glance, 1 for a pass under way, 2 for a man who may pass, and 3 for a plain
// glance at the point. The outputs are filled before the later tests, so they can have changed
// even when the answer is 0.
int32_t MultiAnim_GetGlanceKind(const LOCOMOTION_GLANCE_TARGET* t, GAME_ACTOR* actor, const GAME_ACTOR* p,
                                const GAME_ACTOR** out_actor, float out_point[4]) {
  const int32_t type = GameMode_GetPlayType();
  if (!p && (type == 0 || type == 2 || type == 3 || type == 4 || type == 6)) return 0;
  if (!t || !actor || !actor->physics) return 0;
  *out_actor = actor;
  for (int32_t i = 0; i < 4; ++i) out_point[i] = t->point[i];
  const int32_t r = p ? 3 : 0;
  if (t->kind == 5 || t->kind == 6)
    return LVL::glance_point_test && LVL::glance_point_test(actor, *out_actor, out_point) ? 3 : r;
  if (t->kind != 1) return r;
  if (!p || p != t->actor || !p->anim_state) return 0;
  const float dx = out_point[0] - actor->physics->position[0], dz = out_point[2] - actor->physics->position[2];
  if (dx * dx + dz * dz > 213.36f * 213.36f) return 0;
  const int32_t passing = Anim_GetStateCategory(p) == 0x1d ? 1 : 0;
  const LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(actor);
  const int32_t idle = b && (b->pending_move & LOCOMOTION_MOVE_IDLE) ? 1 : 0;
  // A man already passing skips this test unless the actor's idle bit is set. One who is not
  // passing must also have been in his state for the reaction time, for example 0.2 at rating 70.
  if (!(passing && !idle) && !MultiAnim_PassesPassStateTest(p)) return 0;
  if (!passing && p->anim_state->time_in_state < TeamAI_EvalCurve3(&LVL::kReactionCurve, LVL::Rating(actor, 25)))
    return 0;
  // The target's point is replaced by the spot where the pass is released, and the glance goes to
  // the receiver when there is one, else the output stays the actor himself.
  MultiAnim_GetPassReleaseSpot(p, out_point);
  const GAME_ACTOR* receiver = MultiAnim_GetPassReceiver(p);
  *out_actor = receiver ? receiver : actor;
  return passing ? 1 : 2;
}

// ---- The move speed value and the contact-slot tests.

float MultiAnim_GetMoveSpeedValue(const GAME_ACTOR* man, const GAME_ACTOR* actor) {
  // Dribble-move ratings by dribble index 0..9; from 10 none.
  static constexpr int32_t kRatings[10] = {58, 58, 58, 60, 60, 60, 61, 62, 57, 56};
  // Stays 25 when the stance index is negative. An index from 10 up, or a man without a game
  // state, gives 0 instead. The actor's rating 12 is then subtracted, so 80 against 70 answers 10
  // and a better actor makes it negative.
  float v = 25.0f;
  const int32_t index = Anim_GetStanceKind(man);
  if (index >= 0) {
    PLAYER_GAME_STATE* ms = index < 10 ? Player_GetActorGameState(man) : nullptr;
    v = ms ? static_cast<float>(Player_GetRating(ms, kRatings[index])) : 0.0f;
  }
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  return v - (s ? static_cast<float>(Player_GetRating(s, 12)) : 0.0f);
}

namespace locomotion_values_local {
// The category is the top byte of the descriptor id. A null state gives -1, which matches no
// category, so the callers' category test must come before InSlots, which reads the state
// unchecked.
int32_t Category(const ANIM_STATE* s) { return s && s->desc ? static_cast<int32_t>(s->desc->id >> 24) : -1; }
int32_t InSlots(const ANIM_STATE* s, std::initializer_list<int32_t> slots) {
  for (int32_t k : slots)
    if (s->backdown.contact_slot == k) return 1;
  return 0;
}
}  // namespace locomotion_values_local

int32_t MultiAnim_IsInContactSubKind(const ANIM_STATE* state) {
  const int32_t c = LVL::Category(state);
  return (c == 0x24 || c == 0x25) && LVL::InSlots(state, {17, 18, 20, 21, 23}) ? 1 : 0;
}

int32_t MultiAnim_IsInContactSlot23(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  const int32_t c = LVL::Category(s);
  return (c == 0x24 || c == 0x25) && s->backdown.contact_slot == 23 ? 1 : 0;
}

// Only category 0x24 in a listed slot answers 0. Every other category is free, and so is a null
// state.
int32_t MultiAnim_IsFreeOfContactSlot(const ANIM_STATE* state) {
  return LVL::Category(state) == 0x24 && LVL::InSlots(state, {6, 9, 12, 15, 16, 19, 22, 23}) ? 0 : 1;
}

uint32_t MultiAnim_IsInBackDownSlot(const ANIM_STATE* state) {
  if (LVL::Category(state) != 0x24 || !LVL::InSlots(state, {1, 2, 4, 5, 6, 7, 8, 10, 11})) return 0;
  // The low half is the yes and the high half repeats the category, so a hit is 0x240001. Compare
  // with 0, not with 1.
  return 1u | (0x24u << 16);
}

int32_t MultiAnim_IsStartEntry(const LOCOMOTION_ENTRY* e) {
  if (!e || !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL)) return 0;
  // Bit 0x20000 is outside this mask but inside the one of the start-or-stop test. Flags 0x30000
  // therefore count as a start here and as neither there.
  const uint32_t v = e->flags_a & 0x310000u;
  return v == 0x10000u || v == 0x100000u ? 1 : 0;
}

uint64_t MultiAnim_IsStartOrStopEntry(const LOCOMOTION_ENTRY* e) {
  if (!e || !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL)) return 0;
  const uint32_t v = e->flags_a & 0x330000u;
  // The matched bit travels in the high word and the yes in bit 0: flags 0x20000 give 0x20000
  // above and 1 below.
  return v == 0x10000u || v == 0x20000u || v == 0x100000u ? (static_cast<uint64_t>(v) << 32) | 1u : 0;
}

uint64_t MultiAnim_ClearSpecialBits(uint32_t low, uint32_t high) {
  // The two bits go together: low 0x602000 with high 0x40000000 becomes 0x202000 and 0. Without
  // the high bit, 0x400000 stays in the low word.
  if (high & 0x40000000u) low &= ~0x400000u, high &= ~0x40000000u;
  return (static_cast<uint64_t>(high) << 32) | low;
}

int32_t MultiAnim_ClassifySet(const LOCOMOTION_SELECTION* sel) {
  const LOCOMOTION_SET* set = sel ? sel->set : nullptr;
  if (!set) return 0;
  // Class 1 needs bit 0 with exactly one of bits 2 and 3. It is tested first, so a mask of 0x107,
  // which also fits class 3, answers 1.
  const uint32_t d = set->mask_low & 0xdu;
  if (d == 5u || d == 9u) return 1;
  return (set->mask_low & 0x302u) == 0x102u ? 3 : 0;
}

void MultiAnim_SetPendingMove(GAME_ACTOR* actor, STICK_GESTURE_PATTERN* row) {
  LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(actor);
  if (!b || !row) return;
  // A move code already waiting in the low 16 bits is kept; the row's code is stored only when
  // they are empty.
  if (!(b->pending_move & 0xffffu)) Rules_StoreContestCode(&b->pending_move, row->reserved);
  b->active.flags &= ~0x8000u;
  const LOCOMOTION_ENTRY* e = b->active.entry;
  if (MultiAnim_IsServedEntry(e)) {
    const uint32_t move = b->pending_move & 0xffffu;
    const uint64_t m = (e->flags_b & LOCOMOTION_ENTRY_SPECIAL) ? MultiAnim_GetPendingMoveMask(move)
                                                                : MultiAnim_TagMaskToEntryBits(move);
    // Flag 0x8000 marks an active entry that lacks at least one bit the pending move asks for. It
    // was cleared above, so it always reflects this call. Special entries are compared through
    // their own mask table.
    if ((MultiAnim_EntryMask(e) & m) != m) b->active.flags |= 0x8000u;
  }
  b->active.flags &= ~0x1000u;
}

void MultiAnim_MarkFreshSelection(GAME_ACTOR* actor, STICK_GESTURE_PATTERN* row) {
  (void)row;
  LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(actor);
  if (b) b->active.flags |= 0x10000u;
}

void MultiAnim_UpdateScriptedFlag(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(actor);
  if (!b) return;
  constexpr uint32_t kScripted = 0x20000000u;
  const ACTOR_CONTROLLER* c = actor->controller;
  // Failing any of these conditions clears the flag. The order matters, since the controller's
  // slot is read only after the controller has passed the first test.
  if (!Actor_IsUnassistedHuman(c) || !MultiAnim_IsSlotEntryActive(c->user_slot, 12) ||
      actor == MultiAnim_GetPresentationActor()) {
    b->active.flags &= ~kScripted;
    return;
  }
  const int32_t requested = c->requested_move, entered = actor->anim_state->move_index;
  // This only sets the flag. Once set by move 95 or 96 it outlasts the move, until one of the
  // conditions above fails.
  if (requested == 95 || requested == 96 || entered == 95 || entered == 96) b->active.flags |= kScripted;
}

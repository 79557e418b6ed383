/*
 * Answers questions about a player's abilities and surroundings: jump height and timing,
 * ball-handling quality, and which directions around him are open. It also hands a stored move to
 * the controller. Ratings and court position feed the formulas, and the tuning curves set through
 * Ball_SetHandlingCurves are shared by the quality and pressure tests. The direction functions
 * share one weighing pass, which the random choice and the open test each run for themselves.
 */
#include "gameplay/ball/actions/player_routines.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/weak_hand.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"

namespace player_routines_local {
constexpr float kBasketZ = 1274.445f;
// One 16-bit angle unit in radians, a full circle divided by 65536: 16384 units give about 1.5708.
constexpr float kAngleToRadians = 9.58738e-05f;
constexpr float kFarFromBasket = 701.04f;
constexpr float kFartherFactor = 0.75f;
// The same bit of flag_word1 that ball_anim_reset.h calls ANIM_BALL_IN_HANDS.
constexpr uint32_t kBusy = 0x20u;

int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  // An actor without a game state counts as rated 25, which is the bottom of the jump scale below.
  return s ? Player_GetRating(s, index) : 25;
}
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
void Basket(const GAME_ACTOR* a, float out[2]) {
  // Without a team the basket on the positive z side is used.
  out[0] = 0.0f;
  out[1] = static_cast<float>(a && a->team ? Actor_GetAttackDirection(a->team) : 1) * kBasketZ;
}
BALL_HANDLING_CURVES curves = {};
// A curve that is not set yields 1, which leaves the product it enters unchanged.
float Curve(const TUNING_CURVE3* c, float x) { return c ? TeamAI_EvalCurve3(c, x) : 1.0f; }
constexpr int32_t kPhasedPlay = 2;

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
}  // namespace player_routines_local
namespace PRL = player_routines_local;

float Ball_GetJumpHeight(const GAME_ACTOR* player) {
  const float r = static_cast<float>(PRL::Rating(player, 39));
  // Ratings 25 to 99 spread over 50.8 units above BALL_JUMP_LOW: a rating of 62 adds 37 * 50.8 /
  // 74 = 25.4.
  return PRL::Clamp((r - 25.0f) * 50.8f / 74.0f + BALL_JUMP_LOW, BALL_JUMP_LOW, BALL_JUMP_HIGH);
}

int32_t Ball_GetJumpLaunch(const GAME_ACTOR* player, const BALL_JUMP_STATE* state, float* speed, float* time) {
  const float h = Ball_GetJumpHeight(player);
  // The time to the top of the jump, from h = g t² / 2; the launch speed that just reaches h is
  // then g t.
  const float t = std::sqrt(h / (0.5f * BALL_PLAYER_GRAVITY));
  const float u = BALL_PLAYER_GRAVITY * t;
  if (speed) *speed = u;
  const float scale = player ? player->scale : 1.0f;
  // Without a state the target height is 0, which gives time 0 and a result of 1.
  const float target = state ? (state->top - state->base) * scale : 0.0f;
  // h' = u τ − 490 τ²: the earlier root, while rising.
  const float disc = u * u - 4.0f * 0.5f * BALL_PLAYER_GRAVITY * target;
  // The target is above the top of the jump. The time given is then the whole flight, up and down.
  if (disc < 0.0f) {
    if (time) *time = 2.0f * t;
    return 0;
  }
  // With gravity 980 and a jump of 78.4 the rise takes 0.4 and the speed is 392. A target of 58.8
  // leaves a discriminant of 38416, whose root is 196, so the time is 196 / 980 = 0.2.
  if (time) *time = (u - std::sqrt(disc)) / BALL_PLAYER_GRAVITY;
  return 1;
}

// The struct is copied, but the curves it points to are not, so they must outlive its use here.
// Null puts every factor back to its unset default.
void Ball_SetHandlingCurves(const BALL_HANDLING_CURVES* c) { PRL::curves = c ? *c : BALL_HANDLING_CURVES{}; }
const BALL_HANDLING_CURVES& Ball_GetHandlingCurves() { return PRL::curves; }

float Ball_GetHandlingQuality(const GAME_ACTOR* player, int32_t with_defender) {
  if (!player || !player->physics) return 0.0f;
  const BALL_HANDLING_CURVES& c = PRL::curves;
  const float r26 = static_cast<float>(PRL::Rating(player, 26));
  const float f = PRL::Curve(c.rating_factor, r26);
  // The pressure test is skipped unless the caller asks for it, and its factor is then 1.
  const int32_t pressured = with_defender && Ball_TestSetPlayStart(player);
  const float g = pressured ? PRL::Curve(c.pressured_factor, r26) : 1.0f;
  // Holding the ball brings in the handling rating, weak hand included: 50 or less gives 0.92, 75
  // gives 0.96 and 100 gives 1.
  const float h = Actor_IsHoldingBall(player)
                      ? PRL::Clamp((static_cast<float>(Ball_GetHandlingRating(player)) - 50.0f) * 0.0016f + 0.92f, 0.92f, 1.0f)
                      : 1.0f;
  const float s = PRL::Curve(c.difficulty, static_cast<float>(GameMode_GetDifficulty()));
  const RULES_STATE* rs = Rules_GetState();
  const COURTEVAL_PLAY_RECORD* play = rs && rs->offence ? CourtEval_GetPlayRecord(rs->offence->side_index) : nullptr;
  float d = 1.0f;
  // The distance factor is left at 1 during a play of kind 2.
  if (!play || play->set_play_kind != PRL::kPhasedPlay) {
    const float bz = static_cast<float>(Actor_GetAttackDirection(rs ? rs->offence : nullptr)) * PRL::kBasketZ;
    const float dist = Util_Hypot(player->physics->position[0], bz - player->physics->position[2]);
    // Rises from 0.92 at 60.96 from the basket to 1 at 304.8; halfway, at 182.88, it is 0.96.
    d = PRL::Clamp((dist - 60.96f) * 0.08f * 0.00410105f + 0.92f, 0.92f, 1.0f);
  }
  const float scale = player->scale > 0.0f ? player->scale : 1.0f;
  // Dividing by the scale lowers the result for a larger player. A scale of zero or less was
  // replaced by 1 above.
  return f * g * h * s * d / scale;
}

int32_t Ball_TestSetPlayStart(const GAME_ACTOR* player) {
  if (!player || !player->physics || GameType_GetCurrentStateId() != 10) return 0;
  const RULES_STATE* rs = Rules_GetState();
  TEAM_GAME_RECORD* offence = rs ? rs->offence : nullptr;
  // The option source is a callback that may be unset; no options are then on.
  const uint32_t options = PRL::curves.global_option_flags ? PRL::curves.global_option_flags() : 0u;
  // With this option on, a player of the defending side passes wherever he stands, so it comes
  // before the distance test.
  if ((options & 0x10u) && rs && player->team && player->team == rs->defence) return 1;
  if (offence) {
    const float bz = static_cast<float>(Actor_GetAttackDirection(offence)) * PRL::kBasketZ;
    // The distance is measured to the basket the offence attacks, even when the player belongs to
    // the other side.
    if (Util_Hypot(player->physics->position[0], bz - player->physics->position[2]) > BALL_PRESSURE_RANGE) return 1;
    const COURTEVAL_PLAY_RECORD* play = CourtEval_GetPlayRecord(offence->side_index);
    if (play && play->set_play_kind == PRL::kPhasedPlay) return 1;
  }
  return 0;
}

int32_t Ball_GetHandlingRating(const GAME_ACTOR* player) { return Ball_ApplyWeakHand(player, PRL::Rating(player, 8)); }

void Ball_WeighDirections(float out[BALL_DIRECTION_ROWS], const BALL_DIRECTIONS* c, const GAME_ACTOR* player) {
  if (!out || !c) return;
  const int32_t n = c->count < 0 ? 0 : c->count > BALL_DIRECTION_ROWS ? BALL_DIRECTION_ROWS : c->count;
  // Row 0 is not a direction: its weight is the search range, and the directions start at row 1.
  // That is why the loops over directions here begin at 1.
  for (int32_t i = 0; i < n; ++i) out[i] = c->rows[i].weight;
  // Without a placed player the plain table weights stand.
  if (!player || !player->physics || n < 2) return;
  const float* p = player->physics->position;
  float basket[2];
  PRL::Basket(player, basket);
  const int32_t base = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - p[0], basket[1] - p[2]));
  const float range = c->rows[0].weight;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    // Teammates count as well as opponents; actors with no team are passed over.
    if (o == player || !o->team || !o->physics) continue;
    const float dx = o->physics->position[0] - p[0], dz = o->physics->position[2] - p[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d >= range || range <= 0.0f) continue;
    const float half = range * 0.5f;
    const float factor = PRL::Clamp((d - half) * -0.5f / (range - half) + 0.5f, 0.0f, 0.5f);
    const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
    for (int32_t i = 1; i < n; ++i) {
      // The difference is wrapped to a signed 16-bit angle, so a window that spans zero still
      // works.
      const int32_t off = static_cast<int16_t>((base + c->rows[i].offset - toward) & 0xffff);
      if (std::abs(off) <= c->rows[i].window) out[i] *= factor;
    }
  }
  const float own = Util_Hypot(basket[0] - p[0], basket[1] - p[2]);
  for (int32_t i = 1; i < n; ++i) {
    const float a = static_cast<float>((base + c->rows[i].offset) & 0xffff) * PRL::kAngleToRadians;
    // The point one full range away along the direction. Sine goes with x and cosine with z,
    // matching the order in which the angle functions take them.
    const float ex = p[0] + std::sin(a) * range, ez = p[2] + std::cos(a) * range;
    // A direction that would lead off the court is ruled out, whatever weight it had left.
    if (std::fabs(ex) > BALL_COURT_HALF_X || std::fabs(ez) > BALL_COURT_HALF_Z) {
      out[i] = 0.0f;
      continue;
    }
    // Far from the basket, a direction that ends even farther away loses a quarter of its weight:
    // from 800 out to 900, a weight of 2 becomes 1.5.
    if (own > PRL::kFarFromBasket && Util_Hypot(basket[0] - ex, basket[1] - ez) > own) out[i] *= PRL::kFartherFactor;
  }
}

int32_t Ball_ChooseDirection(BALL_DIRECTION_CHOICE* out, const BALL_DIRECTIONS* c, const GAME_ACTOR* player) {
  if (!c || !player || !player->physics) return 0;
  float w[BALL_DIRECTION_ROWS] = {};
  Ball_WeighDirections(w, c, player);
  const int32_t n = c->count > BALL_DIRECTION_ROWS ? BALL_DIRECTION_ROWS : c->count;
  float sum = 0.0f;
  for (int32_t i = 1; i < n; ++i) sum += w[i];
  // Every direction is closed or there are none; out is left as it was.
  if (sum <= 0.0f) return 0;
  // A draw in proportion to weight. With weights 1, 0 and 3 the sum is 4: a draw of 0.5 picks row
  // 1, and one of 2.5 passes rows 1 and 2 and picks row 3.
  const float r = PRL::Random() * sum;
  float run = 0.0f;
  // The fallback if rounding keeps the running sum from passing the draw. The walk back below then
  // skips closed rows.
  int32_t pick = n - 1;
  for (int32_t i = 1; i < n; ++i) {
    run += w[i];
    if (w[i] > 0.0f && run > r) {
      pick = i;
      break;
    }
  }
  while (pick > 0 && w[pick] <= 0.0f) --pick;
  if (pick < 1) return 0;
  float basket[2];
  PRL::Basket(player, basket);
  const float* p = player->physics->position;
  const int32_t base = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - p[0], basket[1] - p[2]));
  if (out) {
    out->weight = w[pick];
    // Wrapped to 0 to 65535, as the base plus the row's offset can leave that range.
    out->angle = (base + c->rows[pick].offset) & 0xffff;
  }
  return 1;
}

int32_t Ball_HasOpenDirection(const BALL_DIRECTIONS* c, const GAME_ACTOR* player, float minimum) {
  if (!c) return 0;
  float w[BALL_DIRECTION_ROWS] = {};
  // For a null player this hands back the table weights, so the test is then made on those.
  Ball_WeighDirections(w, c, player);
  const int32_t n = c->count > BALL_DIRECTION_ROWS ? BALL_DIRECTION_ROWS : c->count;
  for (int32_t i = 1; i < n; ++i)
    if (w[i] >= minimum) return 1;
  return 0;
}

int32_t Ball_ApplyPendingMoveOrBackDown(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->controller) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (!s->pending_move) return 0;
  const int32_t move = s->pending_move;
  // The controller gets the move and its argument before the callback runs, so the callback can
  // read both there.
  actor->controller->requested_move = move;
  actor->controller->move_arg = s->pending_move_argument;
  if (actor->controller->on_move_changed) actor->controller->on_move_changed(actor->controller, move);
  // Emptied before the actor is stepped, so the step does not meet the same move as still pending.
  s->pending_move = 0;
  s->pending_move_argument = 0;
  s->flag_word1 &= ~PRL::kBusy;
  // Other moves are taken up by an immediate animation step; the back-down has its own start
  // below.
  if (move != BALL_MOVE_BACK_DOWN) {
    Anim_StepActor(actor);
    return 1;
  }
  // The back-down's start is the dribble state's for a move-53 request: the
  // same defender, side, offset and pair steps.
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && actor->controller->requested_move == BALL_MOVE_BACK_DOWN)
    Anim_StartBackDown(actor);
  return 1;
}

/*
 * Works out a chance for the reach and turns it into a yes or no. The chance function runs its
 * refusals and the human shortcut first, then shapes one value through distance, ratings, clock,
 * ball height and skill, where later steps can override earlier ones. The roll translates the two
 * special results itself and sends any other value to the referee draw.
 */
#include "gameplay/multianim/contacts/reach_behind.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_flight_words.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/player_tests.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"

// Filled by position, so the values must stay in the order of the struct's fields.
const MULTIANIM_REACH_TUNING MULTIANIM_REACH_TUNING_RECORD = {200.0f, 0.6f,  11833, 304.8f, 30.48f,
                                                              10,     -10,   60.0f, 0.5f,   152.4f,
                                                              0.1f,   0.07f, 0.1f,  0.3f};

namespace reach_behind_local {
// Both special results lie outside the range of a chance and are returned untouched, which is why
// the roll can compare them exactly.
constexpr float kRefused = -1.0f;
constexpr float kGranted = 2.0f;
int32_t Rating(GAME_ACTOR* a, int32_t index) { return MultiAnim_GetActorRating(a, index); }
}  // namespace reach_behind_local
namespace RBL = reach_behind_local;

float MultiAnim_GetReachFromBehindChance(GAME_ACTOR* a, GAME_ACTOR* b, GAME_BALL* ball) {
  const MULTIANIM_REACH_TUNING& k = MULTIANIM_REACH_TUNING_RECORD;
  if (!a || !b || !ball || !a->physics || !b->physics || !a->anim_state) return RBL::kRefused;
  if (Ball_IsOutOfReach(ball)) return RBL::kRefused;
  const float* pa = a->physics->position;
  const float* pb = b->physics->position;
  const int32_t to_a = static_cast<int32_t>(Util_Atan2Angle16(pa[0] - pb[0], pa[2] - pb[2]));
  // The reacher must stand at least 120 degrees off the opponent's facing, that is within 60
  // degrees of straight behind him. The 16-bit cast wraps the difference across zero.
  if (std::abs(static_cast<int16_t>(static_cast<uint16_t>(to_a - Anim_GetActorFacing(b)))) < 0x5555)
    return RBL::kRefused;
  if (a->controller && a->controller->user_slot != -1) {
    const ANIM_STATE* s = a->anim_state;
    // Takes the time of the action state, whether current or just left; with neither, infinity
    // fails the grace test. A grant here skips the block, distance and rating tests below.
    const float t = s->desc == &ANIM_STATE_ACTION        ? s->time_in_state
                    : s->prev_desc == &ANIM_STATE_ACTION ? s->prev_time_in_state
                                                         : INFINITY;
    if (t < k.human_grace) return RBL::kGranted;
  }
  if (MultiAnim_GetReachInBlock()) return RBL::kRefused;
  float point[4];
  Ball_PredictState(ball, point, 1.0f / 15.0f);
  // Height is dropped so that the distance to the predicted ball is measured on the floor.
  point[1] = 0.0f;
  float s = 0.0f;
  const float d = Player_GetDistanceToPoint(b, point);
  if (d > k.far_distance) return RBL::kRefused;
  // Between the two distances the chance falls in a straight line from 1 to far_chance: halfway,
  // at 167.64 cm, it is 0.55.
  if (d > k.near_distance && d < k.far_distance)
    s = std::max(0.0f, 1.0f + (d - k.near_distance) * (k.far_chance - 1.0f) / (k.far_distance - k.near_distance));
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  auto rating = [&](GAME_ACTOR* x) { return RBL::Rating(x, x->team == offence ? 22 : 23); };
  const int32_t diff = rating(b) - rating(a);
  // Inside the band a difference of 5 gives 15 * 0.07 / 20 = 0.0525 as a floor under the distance
  // chance. The 20 is the width of the band from -10 to 10, so it has to change along with the
  // margins.
  if (diff > k.rating_margin)
    s = 1.0f;
  else if (diff < k.rating_margin_low)
    return RBL::kRefused;
  else
    s = std::max(s, static_cast<float>(diff + k.rating_margin) * k.rating_slope / 20.0f);
  const RULES_STATE* rules = Rules_GetState();
  // Comes before the height step, so a high ball still sets the chance to 1 late in the game.
  if (rules->period >= 4 && Rules_GetGameClock() < k.late_clock) s *= k.late_factor;
  // Uses the ball's present height, not the predicted one. At 76.2 cm the floor is 0.1 * 0.5 =
  // 0.05.
  const float h = ball->position[1];
  if (h > k.high_ball)
    s = 1.0f;
  else if (h > 0.0f)
    s = std::max(s, k.low_ball_factor * h / k.high_ball);
  // The cap keeps a large skill factor from producing a value that could be read as the grant.
  return std::min(s * Player_GetReachSkillFactor(a, 1), 1.0f);
}

int32_t MultiAnim_RollReachFromBehind(GAME_ACTOR* a, GAME_ACTOR* b, GAME_BALL* ball) {
  const float s = MultiAnim_GetReachFromBehindChance(a, b, ball);
  if (s == RBL::kRefused) return 0;
  if (s == RBL::kGranted) return 1;
  return MultiAnim_DrawRefereeCall(a, 6, s);
}

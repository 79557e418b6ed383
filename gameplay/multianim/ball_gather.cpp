/*
 * Decides whether a player may go for a loose ball and works out numbers for gathering it: lead
 * times, height tolerance, choice of side and hand weight. MultiAnim_MayGatherBall rejects in
 * steps, from the actor's busy mark through the ball's state to its predicted place, then asks the
 * two reach tests and finally the stick. The record array is shared, writable data; it stays
 * zeroed until MultiAnim_ResolveBallGatherRecords passes it to the root-table resolver.
 */
#include "gameplay/multianim/ball_gather.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/ball/deflection_launch.h"
#include "gameplay/multianim/multianim_seams.h"

namespace ball_gather_local {
BALL_GATHER_RECORD records[BALL_GATHER_RECORDS] = {};
constexpr float kBusyStale = 10.0f;
constexpr float kTakeGap = 0.4f;
constexpr float kPredict = 0.4f;
constexpr float kMaxHeight = 274.32f;
constexpr uint32_t kHolderLoose = 1u << 26;
constexpr float kReachTable[][2] = {{0.0f, 97.536f}, {8192.0f, 91.44f}, {16384.0f, 60.96f}};
constexpr struct {
  uint32_t bit;
  float limit;
} kFlagLimits[] = {{0x10u, 152.4f}, {0x40u, 182.88f}, {0x80u, 243.84f}, {0x100u, 304.8f}, {0x200u, 365.76f}};
// By ball state 0..8: 1 may go on, 0 fails, 2 only for the named receiver.
constexpr int32_t kStateGate[9] = {1, 1, 1, 0, 1, 2, 0, 1, 1};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace ball_gather_local
namespace BGL = ball_gather_local;

BALL_GATHER_RECORD* MultiAnim_GetBallGatherRecords() { return BGL::records; }
void MultiAnim_ResolveBallGatherRecords() { MultiAnim_ResolveRootTables(BGL::records, BALL_GATHER_RECORDS); }

float MultiAnim_GetGatherSpeedScale(const GAME_BALL* ball) {
  return GameType_GetCurrentStateId() == GAMETYPE_STATE_LIVE && ball && ball->state == 8 ? 1.0f : 0.95f;
}

int32_t MultiAnim_MayGatherBall(GAME_ACTOR* actor, GAME_BALL* ball) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !actor->physics || !ball) return 0;
  const float now = GameTimer_GetRootSeconds();
  // The question has a side effect: a busy mark older than 10 s is dropped here, so a mark left
  // behind cannot block the player for good.
  if (s->busy_mark && now - s->busy_since > BGL::kBusyStale) s->busy_mark = 0;
  if (s->busy_mark) return 0;
  if (Actor_IsHoldingBall(actor)) return 0;
  // A ball that still names a holder passes only with the loose bit set.
  if (ball->holder && !(ball->flags & BGL::kHolderLoose)) return 0;
  if (ball->state < 0 || ball->state > 8) return 0;
  const int32_t gate = BGL::kStateGate[ball->state];
  if (gate == 0 || (gate == 2 && ball->target != actor)) return 0;
  const int32_t receiver = gate == 2;
  // The receiver skips the timing; anyone else waits 0.4 s after the release.
  if (!receiver && now - ball->state_time < BGL::kTakeGap) return 0;
  // Height and distance below are taken from p after the 0.4 s prediction, not from the ball's
  // present position.
  float p[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
  MultiAnim_PredictBall(BGL::kPredict, p);
  if (p[1] > BGL::kMaxHeight * actor->scale) return 0;
  const float dx = p[0] - actor->physics->position[0], dz = p[2] - actor->physics->position[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  if (!MultiAnim_IsWithinReachForAnimFlags(actor, d)) return 0;
  if (MultiAnim_IsBallInDirectReach(actor, ball, d)) return 1;
  // Outside direct reach the answer can still be yes, but only in live play and for an actor whose
  // controller pushes toward the ball.
  if (GameType_GetCurrentStateId() != GAMETYPE_STATE_LIVE || !actor->controller) return 0;
  const int32_t to_ball = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  // The 16-bit wrap keeps the difference on the short way round: 0x1000 to the ball and 0xf000 on
  // the stick give 0x2000, inside the quarter turn of 0x4000.
  const int32_t off = static_cast<int16_t>(static_cast<uint16_t>((to_ball - actor->controller->stick_angle) & 0xffff));
  return std::abs(off) < 0x4000 && actor->controller->stick_magnitude > 0.625f ? 1 : 0;
}

int32_t MultiAnim_GetGatherLeadTimes(const BALL_GATHER_RECORD* record, const GAME_BALL* ball,
                                     float out[BALL_GATHER_LEAD_TIMES], float s) {
  if (!record || !out || s <= 0.0f) return 0;
  const float k = 1.0f / s;
  float e = record->window_start * k;
  const float c = record->key_time * k;
  // A window start that is negative or later than the key time is replaced by the key time.
  if (e < 0.0f || e > c) e = c;
  // With s 1, a start of 1.0 and a later key time, base is 0.75 and step 0.1875, so a rolling ball
  // gets leads 0, 0.1875, 0.375 and so on, up to 0.75.
  float base = e - 0.25f > 0.0f ? e - 0.25f : 0.0f;
  if ((record->flags & ROOT_RECORD_STEP_SAMPLES) && base > 0.9f) base = 0.9f;
  const float step = base * 0.25f;
  const int32_t rolling = !ball || ball->state == 0 || ball->state == 2;
  int32_t n = 0;
  for (int32_t j = 0; j < BALL_GATHER_LEAD_TIMES; ++j) {
    float r = base - static_cast<float>(j) * step;
    if (r < 0.0f) r = 0.0f;
    float lead;
    if (rolling) {
      lead = base - r;
    } else {
      // Preset to r, so an untouched value gives the same lead as a rolling ball.
      float fall = r;
      Ball_GetRecordedFallTime(&fall, ball, r);  // the recorder's answer when it holds the ball
      lead = base - fall;
      lead = lead < 0.0f ? 0.0f : (lead > base ? base : lead);
      // Clamping can repeat a lead; neighbours that are equal are stored once, so n may end below
      // the array size.
      if (n > 0 && lead == out[n - 1]) continue;
    }
    out[n++] = lead;
    // A base of 0 would repeat the same lead, so one entry is enough.
    if (step == 0.0f) break;
  }
  return n;
}

int32_t MultiAnim_IsBallInDirectReach(const GAME_ACTOR* actor, const GAME_BALL* ball, float distance) {
  if (!actor || !actor->physics || !ball) return 0;
  const float a = std::fabs(Util_Atan2Angle16(ball->position[0] - actor->physics->position[0],
                                              ball->position[2] - actor->physics->position[2]));
  const float limit = Util_EvalPointTable(&BGL::kReachTable[0][0], 3, a);
  return limit > distance ? 1 : 0;
}

int32_t MultiAnim_IsWithinReachForAnimFlags(const GAME_ACTOR* actor, float distance) {
  const uint32_t f = actor && actor->anim_player ? actor->anim_player->player_flags : 0u;
  // With several flags set the tightest limit decides: 0x10 and 0x200 together fail at 160 because
  // of 152.4. Without any of these flags every distance passes.
  for (const auto& l : BGL::kFlagLimits)
    if ((f & l.bit) && distance > l.limit) return 0;
  return 1;
}

float MultiAnim_GetGatherHeightTolerance(const BALL_GATHER_RECORD* r, float t) {
  return r && t > r->window_start && t < r->window_end ? 48.768f : 24.384f;
}

// A matching side outranks the score. A mismatched 3 does not replace a matched 5, while a matched
// 7 does replace a mismatched 5.
int32_t MultiAnim_AcceptGatherSide(float score, int32_t mismatched, float best_score, int32_t best_mismatched) {
  if (score < best_score) return best_mismatched || !mismatched;
  return best_mismatched && !mismatched;
}

float MultiAnim_GetGatherHandWeight(float t, float T, float blend, float length, int32_t* out_mode) {
  float w;
  // The weight climbs over the last 0.3 s before T, so 0.15 s ahead with blend 1 it is about 0.5.
  // From T on it falls to 0 over 0.3 s, or over what is left of the length if that is shorter.
  if (T - t > 0.0f) {
    w = blend * BGL::Clamp01(1.0f - (T - t) * 3.3333f);
  } else {
    const float d = length - T < 0.3f ? length - T : 0.3f;
    w = d > 0.0f ? BGL::Clamp01((T - t + d) / d) : 0.0f;
  }
  w = BGL::Clamp01(w);
  if (out_mode) *out_mode = w <= 0.0f ? 0 : (w >= 1.0f ? 3 : 2);
  return w;
}

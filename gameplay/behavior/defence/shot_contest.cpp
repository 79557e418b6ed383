#include "gameplay/behavior/defence/shot_contest.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"

namespace shot_contest_local {
constexpr int32_t kBlockRating = 13;
constexpr int32_t kBlockRowRating = 39;  // the rows' minimum is held against it
// The chance by block rating: 0.25 at 30 and below, 0.85 at 99.
constexpr float kLowRating = 30.0f, kHighRating = 99.0f;
constexpr float kLowChance = 0.25f, kHighChance = 0.85f;
// Start times closer than this are one shot (the time is rebuilt each frame).
constexpr float kSameShot = 0.05f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBasketZ = 1274.445f;
constexpr float kRoundMargin = 15.24f;  // cm beyond both bodies when going round the shooter
constexpr float kEaseNear = 91.44f, kEaseMagnitude = 0.4f;

float Planar(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return Util_Hypot(a->physics->position[0] - b->physics->position[0],
                    a->physics->position[2] - b->physics->position[2]);
}
bool Usable(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER && a->team && a->physics && a->anim_state; }
// The shooter of the current ball: its holder, an opponent of the
// defender, in a shooting state in live play.
GAME_ACTOR* Shooter(const GAME_ACTOR* d) {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* s = ball ? ball->holder : nullptr;
  if (!Usable(s) || s->team == d->team) return nullptr;
  return MultiAnim_TestActorStateCategory(Anim_GetStateCategory(s)) ? s : nullptr;
}
// Where a closing contester runs this frame: the close-out point, unless
// the straight way there crosses the shooter's body (he comes from behind
// the shooter); then beside him, level with him on the contester's own
// side, from where the point lies in front of the shooter. Run straight
// through, he was held behind the shooter by the bodies' push, where the
// contest reads nothing. 1 while going round.
int32_t CloseOutWay(const GAME_ACTOR* d, const GAME_ACTOR* s, const float point[4], float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = point[i];
  const float* sp = s->physics->position;
  const float* dp = d->physics->position;
  const float bz = static_cast<float>(Actor_GetAttackDirection(s->team)) * kBasketZ;
  const float len = Util_Hypot(-sp[0], bz - sp[2]);
  if (!(len > 0.0f)) return 0;
  const float ux = -sp[0] / len, uz = (bz - sp[2]) / len;
  const float rx = dp[0] - sp[0], rz = dp[2] - sp[2];
  if (rx * ux + rz * uz >= 0.0f) return 0;
  const float clear = Actor_GetCollisionRadius(s) + Actor_GetCollisionRadius(d) + kRoundMargin;
  // The nearest the straight way comes to the shooter.
  const float wx = point[0] - dp[0], wz = point[2] - dp[2];
  const float w2 = wx * wx + wz * wz;
  const float t = w2 > 0.0f ? std::clamp(-(rx * wx + rz * wz) / w2, 0.0f, 1.0f) : 0.0f;
  if (Util_Hypot(rx + t * wx, rz + t * wz) >= clear) return 0;
  const float side = rx * uz - rz * ux >= 0.0f ? 1.0f : -1.0f;
  out[0] = sp[0] + side * uz * clear;
  out[2] = sp[2] - side * ux * clear;
  return 1;
}
// The stick on the last stretch to the point. A released stick does not
// stop a run (the run keeps its speed and turns slowly), so a contester at
// full stick ran past the shooter and came back in an arc after the
// release; eased over the last 91.44 cm he slows before the point (any
// earlier, and too many arrive after the release).
float CloseOutMagnitude(float to_point) {
  if (to_point <= BEHAVIOR_SHOT_CLOSE_OUT_TOLERANCE) return 0.0f;
  return to_point < kEaseNear ? kEaseMagnitude : 1.0f;
}
// Behavior_CloseOutShooter for a defender already known to contest.
int32_t CloseOut(GAME_ACTOR* d, GAME_ACTOR* s, bool contests);
}  // namespace shot_contest_local

namespace SCTL = shot_contest_local;

float Behavior_GetShotContestChance(int32_t block_rating, float distance) {
  if (!(distance <= BEHAVIOR_SHOT_CONTEST_REACH)) return 0.0f;
  const float r = std::clamp((static_cast<float>(block_rating) - SCTL::kLowRating) /
                                 (SCTL::kHighRating - SCTL::kLowRating),
                             0.0f, 1.0f);
  const float by_rating = SCTL::kLowChance + r * (SCTL::kHighChance - SCTL::kLowChance);
  if (distance <= BEHAVIOR_SHOT_CONTEST_CLOSE) return by_rating;
  const float u = (distance - BEHAVIOR_SHOT_CONTEST_CLOSE) / (BEHAVIOR_SHOT_CONTEST_REACH - BEHAVIOR_SHOT_CONTEST_CLOSE);
  return by_rating * (1.0f - u * (1.0f - BEHAVIOR_SHOT_CONTEST_FAR_FACTOR));
}

int32_t Behavior_IsShotContester(const GAME_ACTOR* d, const GAME_ACTOR* s) {
  if (!SCTL::Usable(d) || !SCTL::Usable(s) || d->team == s->team) return 0;
  if (Anim_ShotWords(s->anim_state)->defender == d || Actor_GetOpponent(d) == s) return 1;
  // Help: the nearest defender, when the shooter's own is out of reach.
  const float mine = SCTL::Planar(d, s);
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (o == d || !SCTL::Usable(o) || o->team != d->team) continue;
    const float theirs = SCTL::Planar(o, s);
    if (Actor_GetOpponent(o) == s && theirs <= BEHAVIOR_SHOT_CONTEST_REACH) return 0;
    if (theirs < mine) return 0;
  }
  return 1;
}

void Behavior_ContestShot(GAME_ACTOR* d, void* params, int32_t stamp_word, int32_t pending_word,
                          const GAME_ACTOR* helped) {
  if (!SCTL::Usable(d) || !d->controller || !params) return;
  GAME_ACTOR* s = SCTL::Shooter(d);
  if (!s) {
    Behavior_SetWord(params, pending_word, 0);
    return;
  }
  const bool contests = (helped && helped == s) || Behavior_IsShotContester(d, s);
  // A shot is known by its start time.
  const float start = GameTimer_GetRootSeconds() - s->anim_state->time_in_state;
  if (std::fabs(Behavior_GetWordFloat(params, stamp_word) - start) > SCTL::kSameShot) {
    Behavior_SetWordFloat(params, stamp_word, start);
    int32_t goes = 0;
    if (contests) {
      const int32_t rating = Player_GetRating(Player_GetActorGameState(d), SCTL::kBlockRating);
      const float p = Behavior_GetShotContestChance(rating, SCTL::Planar(d, s));
      goes = p > 0.0f && Util_RandomChance(p) ? 1 : 0;
    }
    Behavior_SetWord(params, pending_word, goes);
  }
  // Behind the shooter he goes round him first: a jump into the shooter's
  // back comes down behind him, where the contest reads nothing.
  if (SCTL::CloseOut(d, s, contests) == 2) return;
  if (!Behavior_GetWord(params, pending_word)) return;
  // Turned too far from the shooter he stays down: the jump turns him by
  // 50 degrees at most.
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(s->physics->position[0] - d->physics->position[0],
                                                                s->physics->position[2] - d->physics->position[2]));
  if (std::abs(static_cast<int32_t>(static_cast<int16_t>(d->physics->facing - toward))) > BEHAVIOR_SHOT_CONTEST_TURN) {
    Behavior_SetWord(params, pending_word, 0);
    return;
  }
  // Out of a block's reach, or so early that the row's hand would come
  // up before the ball does, he keeps closing and asks again next frame,
  // until the ball leaves the shooter's hands.
  if (!Behavior_CanBlockReach(d)) return;
  Behavior_SetWord(params, pending_word, 0);
  Behavior_WriteRequestedMove(d->controller, BEHAVIOR_SHOT_CONTEST_MOVE);
}

void Behavior_GetCloseOutPoint(const GAME_ACTOR* s, float out[4]) {
  float p[2] = {s->physics->position[0], s->physics->position[2]};
  // A shooter whose clip still carries him on to the release (a lay-up's
  // run-up) is met where he lets the ball go: the hands' way from now to
  // the release moves the spot. A jump shooter's hands barely leave him.
  float target[4];
  if (s->pose && Ball_GetShotTarget(s, target)) {
    const float* a = s->pose[ANIM_JOINT_HAND_A].m[3];
    const float* b = s->pose[ANIM_JOINT_HAND_B].m[3];
    p[0] += target[0] - 0.5f * (a[0] + b[0]);
    p[1] += target[2] - 0.5f * (a[2] + b[2]);
  }
  const float bz = static_cast<float>(Actor_GetAttackDirection(s->team)) * SCTL::kBasketZ;
  const float dx = -p[0], dz = bz - p[1];
  const float len = Util_Hypot(dx, dz);
  // Under the basket the shooter's own spot stands for the point.
  const float k = len > BEHAVIOR_SHOT_CLOSE_OUT_GAP ? BEHAVIOR_SHOT_CLOSE_OUT_GAP / len : 0.0f;
  out[0] = p[0] + dx * k;
  out[1] = 0.0f;
  out[2] = p[1] + dz * k;
  out[3] = 1.0f;
}

int32_t Behavior_CloseOutShooter(GAME_ACTOR* d, GAME_ACTOR* s) {
  return SCTL::CloseOut(d, s, SCTL::Usable(d) && SCTL::Usable(s) && Behavior_IsShotContester(d, s));
}

int32_t shot_contest_local::CloseOut(GAME_ACTOR* d, GAME_ACTOR* s, bool contests) {
  if (!contests || !Usable(d) || !Usable(s) || !d->controller) return 0;
  if (!(Planar(d, s) <= BEHAVIOR_SHOT_CLOSE_OUT_REACH)) return 0;
  float point[4], way[4];
  Behavior_GetCloseOutPoint(s, point);
  const int32_t round = SCTL::CloseOutWay(d, s, point, way);
  const float* p = d->physics->position;
  const float dx = way[0] - p[0], dz = way[2] - p[2];
  d->controller->stick_angle = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  // Round the shooter at full stick; then eased in to the point.
  d->controller->stick_magnitude =
      round ? 1.0f : SCTL::CloseOutMagnitude(Util_Hypot(point[0] - p[0], point[2] - p[2]));
  return round ? 2 : 1;
}

int32_t Behavior_CanBlockReach(GAME_ACTOR* d) {
  if (!SCTL::Usable(d)) return 0;
  BLOCK_CONTEXT context;
  Anim_FillBlockContext(&context, d, 0, Ball_GetCurrentBall());
  if (!context.shooter.actor) return 0;
  // The ratings alone: the real choice's jitter is one draw the trial
  // must not take.
  BLOCK_OPTIONS options{};
  options.skill = Player_GetRating(Player_GetActorGameState(d), SCTL::kBlockRating);
  options.block_rating = Player_GetRating(Player_GetActorGameState(d), SCTL::kBlockRowRating);
  BLOCK_SELECTION selection{};
  if (!Anim_ScoreBlockCandidates(d, 0u, 0u, 1, &context, &options, &selection) || !selection.row) return 0;
  if (!(selection.planar_distance <= BEHAVIOR_SHOT_CONTEST_BLOCK_REACH)) return 0;
  // The search aims the contact at the target's time less the early
  // margin, by a playback rate of 0.9 to 1.1: a row that meets sooner
  // even at the slowest rate waits.
  return selection.time_to_contact + SCTL::kFrame >= context.target_time - BEHAVIOR_SHOT_CONTEST_EARLY ? 1 : 0;
}

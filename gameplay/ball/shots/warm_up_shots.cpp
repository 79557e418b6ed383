/*
 * Keeps eight jump rows in one shared array, fills them from their clips and uses them to judge
 * whether a jump can meet the current ball. Event times start at the lowest float, so until
 * Ball_ResolveWarmUpShots has run with the clips loaded, the reach test skips every row and
 * answers 0. The wanted shot direction does not use the table; it comes from the controller, the
 * team's attack direction and the random generator.
 */
#include "gameplay/ball/shots/warm_up_shots.h"

#include <cfloat>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/actions/player_routines.h"
#include "gameplay/anim/ball/block_candidates.h"

namespace warm_up_shots_local {
constexpr int32_t kOffEvent = 40, kContactEvent = 20, kOnEvent = 41;
constexpr int32_t kTwoHands = 2;

BALL_WARM_UP_SHOT_ROW Row(uint32_t first, uint32_t second, int32_t kind) {
  BALL_WARM_UP_SHOT_ROW r{};
  r.animations[0] = {first, {}};
  r.animations[1] = {second, {}};
  r.hand_kind = kind;
  r.off_time = r.contact_time = r.on_time = -FLT_MAX;
  return r;
}
BALL_WARM_UP_SHOT_ROW rows[BALL_WARM_UP_SHOT_ROWS] = {
    Row(ANIM_CLIP_WARMUP_SHOT, ANIM_CLIP_WARMUP_SHOT_M, 0),
    Row(ANIM_CLIP_WARMUP_SHOT_M, ANIM_CLIP_WARMUP_SHOT, 1),
    Row(ANIM_CLIP_WARMUP_TWO_HANDS, ANIM_CLIP_WARMUP_TWO_HANDS_M, 2),
    Row(ANIM_CLIP_WARMUP_SHOT, ANIM_CLIP_WARMUP_SHOT_M, 3),
    Row(ANIM_CLIP_WARMUP_SHOT, ANIM_CLIP_WARMUP_SHOT_M, 0),
    Row(ANIM_CLIP_WARMUP_SHOT_M, ANIM_CLIP_WARMUP_SHOT, 1),
    Row(ANIM_CLIP_WARMUP_TWO_HANDS_M, ANIM_CLIP_WARMUP_TWO_HANDS, 2),
    Row(ANIM_CLIP_WARMUP_SHOT, ANIM_CLIP_WARMUP_SHOT_M, 3),
};

// A missing landing event does not disqualify a row. A contact before take-off does, which keeps
// the contact time in the reach test from going negative.
bool HasEvents(const BALL_WARM_UP_SHOT_ROW& r) {
  return r.off_time > -FLT_MAX && r.contact_time > -FLT_MAX && r.contact_time >= r.off_time;
}
}  // namespace warm_up_shots_local
namespace WUL = warm_up_shots_local;

BALL_WARM_UP_SHOT_ROW* Ball_GetWarmUpShotTable() { return WUL::rows; }

void Ball_ResolveWarmUpShotRow(BALL_WARM_UP_SHOT_ROW* row) {
  if (!row) return;
  Anim_ResolveNameHash(&row->animations[1]);
  const ANIM_CLIP* clip = Anim_ResolveNameHash(&row->animations[0]);
  // Everything is reset before the clip is tested, so resolving a row again after its clip has
  // gone leaves no stale values.
  row->off_time = row->contact_time = row->on_time = -FLT_MAX;
  row->top_time = row->top_height = row->off_height = row->on_height = 0.0f;
  row->contact_facing = 0;
  for (float& v : row->ball_offset) v = 0.0f;
  if (!clip) return;
  row->off_time = Anim_GetEventTime(clip, WUL::kOffEvent);
  row->contact_time = Anim_GetEventTime(clip, WUL::kContactEvent);
  row->on_time = Anim_GetEventTime(clip, WUL::kOnEvent);
  if (row->off_time > -FLT_MAX) {
    row->off_height = Anim_SampleRootHeight(clip, row->off_time);
    row->top_time = row->off_time;
    row->top_height = row->off_height;
    // The top: the highest root stepping from take-off to landing.
    const float end = row->on_time > row->off_time ? row->on_time : row->off_time;
    // Without a landing event, or with one before take-off, the end equals the take-off time, the
    // loop never runs and the top stays at take-off. Among equal heights the earliest is kept.
    for (float t = row->off_time + BALL_WARM_UP_TOP_STEP; t <= end; t += BALL_WARM_UP_TOP_STEP) {
      const float h = Anim_SampleRootHeight(clip, t);
      if (h > row->top_height) row->top_height = h, row->top_time = t;
    }
  }
  if (row->on_time > -FLT_MAX) row->on_height = Anim_SampleRootHeight(clip, row->on_time);
  if (row->contact_time > -FLT_MAX) {
    const float t = row->contact_time;
    const ANIM_ROOT_SAMPLE root = Anim_SampleRoot(clip, t);
    row->contact_facing = root.heading;
    KZMATRIX m[ANIM_STANDARD_JOINTS];
    Anim_SampleClipWorldPose(clip, t, m);
    const KZMATRIX& a = m[ANIM_JOINT_HAND_A];
    const KZMATRIX& b = m[ANIM_JOINT_HAND_B];
    // The weight of hand A: kinds 0 and 3 give 1, kind 1 gives 0 and kind 2 gives 0.5. With two
    // hands at x 20 and -10 the ball is put at x 5.
    const float wa = row->hand_kind == 1 ? 0.0f : row->hand_kind == WUL::kTwoHands ? 0.5f : 1.0f;
    for (int32_t i = 0; i < 3; ++i) row->ball_offset[i] = wa * a.m[3][i] + (1.0f - wa) * b.m[3][i];
    // From the root there (the pose stands on the clip's own root path).
    row->ball_offset[0] -= root.x;
    row->ball_offset[1] -= root.y;
    row->ball_offset[2] -= root.z;
  }
}

void Ball_ResolveWarmUpShots() {
  for (BALL_WARM_UP_SHOT_ROW& r : WUL::rows) Ball_ResolveWarmUpShotRow(&r);
}

int32_t Ball_CanReachBallByJumping(const GAME_ACTOR* player) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!player || !ball) return 0;
  const float scale = player->scale > 0.0f ? player->scale : 1.0f;
  for (const BALL_WARM_UP_SHOT_ROW& r : WUL::rows) {
    if (r.hand_kind != WUL::kTwoHands || !WUL::HasEvents(r)) continue;
    const BALL_JUMP_STATE jump = {r.top_height, r.off_height};
    float u = 0.0f, tau = 0.0f;
    Ball_GetJumpLaunch(player, &jump, &u, &tau);
    const float rise = r.top_time - r.off_time;
    // Stretches the clip's contact time to the player's own jump. Take-off at 0.2, top at 0.6,
    // contact at 0.5 and a tau of 0.3 give 0.3 * 0.3 / 0.4 = 0.225. With no rise the contact is
    // taken at tau, which also avoids dividing by zero.
    const float c = rise > 0.0f ? (r.contact_time - r.off_time) * tau / rise : tau;
    const float ball_height = ball->position[1] + ball->velocity[1] * c - 0.5f * BALL_REACH_BALL_GRAVITY * c * c;
    // The resolved ball offset is measured from the root, so the take-off root height is added
    // back before scaling. Only heights are compared; the planar distance to the ball plays no
    // part, and one row that reaches is enough.
    const float reach = -0.5f * BALL_PLAYER_GRAVITY * c * c + u * c + (r.ball_offset[1] + r.off_height) * scale + 1.0f;
    if (reach > ball_height) return 1;
  }
  return 0;
}

int32_t Ball_GetWantedShotDirection(const GAME_ACTOR* actor) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  // A negative user slot skips both stick tests, so such an actor goes straight to the random
  // direction.
  if (c && c->user_slot >= 0) {
    if (Controller_GetStickMagnitude(c->user_slot, 0) > BALL_WANTED_STICK)
      return Controller_GetStickWorldAngle(c->user_slot, 0) & 0xffff;
    if (c->stick_magnitude > BALL_WANTED_STICK) return c->stick_angle & 0xffff;
  }
  const int32_t end = Actor_GetAttackDirection(actor ? actor->team : nullptr) < 0 ? 0x8000 : 0;
  const int32_t degrees = Util_RandomIntInRange(-10, 30);
  // A draw of -10 toward end 0 gives -1820, which the mask wraps to 63716; a draw of 30 toward
  // 0x8000 gives 32768 + 5461 = 38229. The generator advances only when no stick decided.
  return (end + degrees * 65536 / 360) & 0xffff;
}


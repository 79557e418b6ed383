#include "gameplay/players/clips/pose_pass.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/pair_sync.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/hooks/game_type_draw.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/appearance_feeds.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/clips/transfer_windows.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_poses.h"

namespace pose_pass_local {

PLAYER_POSE_SERVICES services = {};

constexpr uint32_t kSkipPose = (1u << 0) | (1u << 6);
constexpr float kLargest = 3.4028235e38f;
constexpr int32_t kStateHeld = 1;
constexpr int32_t kStateShot = 3;
constexpr int32_t kShotRecordKind1 = 1;

int32_t IsMatchViewActive() { return services.is_match_view_active ? services.is_match_view_active() : 0; }

void StoreAt(GAME_BALL* b, const float p[3]) {
  for (int32_t i = 0; i < 3; ++i) {
    b->position[i] = p[i];
    b->model_position[i] = p[i] * 0.01f;
  }
  b->position[3] = 1.0f;
  b->model_position[3] = 1.0f;
}

}  // namespace pose_pass_local

namespace PPL = pose_pass_local;

void Player_SetPoseServices(const PLAYER_POSE_SERVICES* services) {
  PPL::services = services ? *services : PLAYER_POSE_SERVICES{};
}

const PLAYER_POSE_SERVICES& Player_GetPoseServices() { return PPL::services; }

void Player_UpdateWorldPoses() {
  const int32_t state = GameType_GetCurrentStateId();
  const int32_t visible = state >= 1 && state <= 4 ? 1 : PPL::IsMatchViewActive();
  Player_PoseTeamActors(visible);
  // The referees' pose call joins here, after the team actors.
  Rules_PoseCoaches();
  Rules_PoseSecondCoaches();
  Rules_PoseCheerleaders();
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_MASCOT); a; a = Actor_GetNextOfKind(a))
    if (!(a->flags & PPL::kSkipPose) && PPL::services.pose_mascot) PPL::services.pose_mascot(a);
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR); a; a = Actor_GetNextOfKind(a))
    if (!(a->flags & PPL::kSkipPose) && PPL::services.pose_camera_operator) PPL::services.pose_camera_operator(a);
  Player_PoseMopBoys();
  Rules_PoseBallBoys();
  GameType_PoseKind11Actors();
  GameType_PoseKind12Actors();
  Rules_PoseKind13Actors();
  Player_UpdateBallTransforms();
  // The court props' transforms join here, before the joint matrices.
  Rules_BuildActorMatrices();
}

void Player_UpdateBallTransforms() {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (b->flags & BALL_FLAG_HIDDEN) continue;
    const float t = b->render_time_offset;
    float p[3] = {b->position[0], b->position[1], b->position[2]};
    if (b->state != PPL::kStateHeld) {
      for (int32_t i = 0; i < 3; ++i) p[i] += b->velocity[i] * t;
      p[1] -= POSE_BALL_GRAVITY * t * t * 0.5f;
    }
    // The spin over t as a turn, applied before the ball's rotation.
    const KZVECTOR4 half = {b->spin[0] * t * 0.5f, b->spin[1] * t * 0.5f, b->spin[2] * t * 0.5f, 0.0f};
    KZQUATERNION turn;
    Util_QuaternionExp(&turn, &half);
    const KZQUATERNION now = {b->rotation[0], b->rotation[1], b->rotation[2], b->rotation[3]};
    KZQUATERNION q;
    Util_MultiplyQuaternions(&q, &turn, &now);
    KZMATRIX m;
    Util_QuaternionsToMatrices(&q, 1, &m);
    m.m[3][0] = p[0];
    m.m[3][1] = p[1];
    m.m[3][2] = p[2];
    m.m[3][3] = 1.0f;
    if (PPL::services.set_ball_transform) PPL::services.set_ball_transform(b, m.m);
  }
}

void Player_SettleOutOfPlayBalls() {
  const float now = GameTimer_GetRootSeconds();
  const float* limits = GameType_GetCurrentKind() == 2 ? POSE_BALL_LIMITS_KIND2 : POSE_BALL_LIMITS;
  constexpr uint32_t kBoth = BALL_FLAG_SETTLE_PENDING | BALL_FLAG_OUT_OF_PLAY;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    Ball_UpdateSideTracking(b);
    if ((b->flags & kBoth) == kBoth) {
      const float due = now + POSE_SETTLE_DELAY;
      if (due < b->recovery_deadline) b->recovery_deadline = due;
      if (now >= b->recovery_deadline) {
        const float p[3] = {std::fmin(std::fmax(b->position[0], -POSE_SETTLE_HALF_WIDTH), POSE_SETTLE_HALF_WIDTH),
                            b->position[1],
                            std::fmin(std::fmax(b->position[2], -POSE_SETTLE_HALF_LENGTH), POSE_SETTLE_HALF_LENGTH)};
        PPL::StoreAt(b, p);
        Ball_StopMotion(b);
        // The shot word stands for the shot record's kind.
        if (b->state == PPL::kStateShot && b->shot_word == PPL::kShotRecordKind1)
          Rules_OnShotEnded(b, Player_GetAttackDirection(b->shooter));
        b->flags &= ~kBoth;
      }
    } else {
      b->recovery_deadline = PPL::kLargest;
    }
    int32_t sane = 1;
    for (int32_t i = 0; i < 3; ++i)
      if (std::isnan(b->position[i]) || std::fabs(b->position[i]) > limits[i]) sane = 0;
    if (sane) {
      for (int32_t i = 0; i < 4; ++i) b->last_valid[i] = b->position[i];
      continue;
    }
    PPL::StoreAt(b, b->last_valid);
    Ball_StopMotion(b);
  }
}

namespace pose_pass_local {

// The hand code a blended transfer keeps: its own when the other transform
// or the pair agrees (or neither names one), the other's or the pair's
// single hand for a ball in both hands, else between the hands, unless
// both the other and the pair hold it in both hands.
int32_t BlendedHand(int32_t own, int32_t other, int32_t pair) {
  if (own == other || own == pair || (other == 0 && pair == 0)) return own;
  if (own == PLAYER_HAND_BOTH) {
    if (other == PLAYER_HAND_RIGHT || other == PLAYER_HAND_LEFT) return other;
    if (pair == PLAYER_HAND_RIGHT || pair == PLAYER_HAND_LEFT) return pair;
  }
  if (other == PLAYER_HAND_BOTH && pair == PLAYER_HAND_BOTH) return own;
  return PLAYER_HAND_BETWEEN;
}

// The ball in the pair's actor's hand, as the actor stands now, in the
// pair's frame and turned by the rest of the pair's turn.
void HandTarget(const BALL_TRANSFER_PAIR* pair, int32_t hand, float c, PLAYER_HAND_TRANSFORM* out) {
  const GAME_ACTOR* actor = pair->actor;
  KZMATRIX joints[ACTOR_POSE_JOINTS];
  const int32_t posed = actor && actor->pose;
  if (posed) std::memcpy(joints, actor->pose, sizeof(joints));
  Player_GetHandBallTransform(out, posed ? joints : nullptr, hand, actor ? actor->scale : 1.0f);
  KZVECTOR4 p;
  Util_RotateVectorByQuaternion(&pair->frame, &out->position, &p);
  p.w = out->position.w;
  out->position = p;
  Util_MultiplyQuaternions(&out->rotation, &pair->frame, &out->rotation);
  Player_RotateTransformY(out, Util_RoundToInt((1.0f - c) * static_cast<float>(pair->angle)) & 0xFFFF);
}

}  // namespace pose_pass_local

int32_t Player_BlendBallTransfer(PLAYER_BALL_TRANSFORM* out, const BALL_TRANSFER_PAIR* pair, float time, float weight,
                                 const PLAYER_BALL_TRANSFORM* other) {
  Player_GetBallTransferForPair(pair, time, weight, out);
  if (!(pair->flags & BALL_TRANSFER_PAIR_ACTIVE)) return out->hand;
  const float c = pair->blend;
  PLAYER_HAND_TRANSFORM target;
  if (out->hand == 0 || out->hand == PLAYER_HAND_BETWEEN) {
    target = other->transform;
  } else {
    PPL::HandTarget(pair, out->hand, c, &target);
  }
  KZVECTOR4& p = out->transform.position;
  p.x = (p.x - target.position.x) * c + target.position.x;
  p.y = (p.y - target.position.y) * c + target.position.y;
  p.z = (p.z - target.position.z) * c + target.position.z;
  KZQUATERNION q;
  Util_SlerpQuaternions(&q, &out->transform.rotation, &target.rotation, c);
  out->transform.rotation = q;
  out->hand = PPL::BlendedHand(out->hand, other->hand, pair->hand);
  return out->hand;
}

int32_t Player_SyncPairSubRecord(GAME_ACTOR* actor) {
  if (actor && actor != Player_GetProxyActor()) Anim_SyncPairSubRecord(actor);
  return 1;
}

float Player_GetClearanceLimitSq(int32_t angle_off) {
  const float degrees = static_cast<float>(angle_off) * 360.0f / 65536.0f;
  const float limit = (degrees - 60.0f) * -3483.864f / 60.0f + 3716.1216f;
  return std::fmin(std::fmax(limit, 232.2576f), 3716.1216f);
}

int32_t Player_TestClearance(const POSE_CLEARANCE_CANDIDATE* c) {
  if (!c) return 0;
  const float dx = c->target[0] - c->participant[0];
  const float dz = c->target[2] - c->participant[2];
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  int32_t diff = (heading - c->facing) & 0xFFFF;
  if (diff > 0x8000) diff = 0x10000 - diff;
  return dx * dx + dz * dz > Player_GetClearanceLimitSq(diff) ? 0 : 1;
}

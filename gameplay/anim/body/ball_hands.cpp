#include "gameplay/anim/body/ball_hands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/clips/pose_chains.h"

const float ANIM_BALL_HAND_OFFSETS[8][3] = {
    {-4.0f, -5.0f, 4.0f}, {4.0f, -5.0f, 4.0f}, {-4.0f, -2.0f, 4.0f},  {4.0f, -2.0f, 4.0f},
    {0.0f, 0.0f, 0.0f},   {0.0f, 0.0f, 0.0f},  {-3.0f, -10.0f, 3.0f}, {3.0f, -10.0f, 3.0f},
};

namespace ball_hands_local {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kLookAhead = 0.01f;
constexpr int32_t kFirstHold = 85;
constexpr int32_t kSecondHold = 86;
constexpr int32_t kLargeBallRuleWord = 2;
constexpr int32_t kLargeBallRuleBit = 15;
constexpr int32_t kSideRight = 24;
constexpr int32_t kSideBoth = 25;
constexpr int32_t kSideDefault = 23;
constexpr int32_t kPairBoth = 0, kPairOne = 1, kPairCarry = 2, kPairLarge = 3;
constexpr uint32_t kNoHandReach = 1u << 6;  // first flag word
constexpr float kContactReach = 25.4f;
constexpr float kBallMass = 0.6237f;
constexpr float kBallRadiusFactor = 11.811f;
constexpr float kLaunchForward = 975.36f;
constexpr float kLaunchUp = 1219.2f;
constexpr float kPhysicsStep = 1.0f / 128.0f;
constexpr int32_t kLaunchJoints[2] = {19, 20};  // the rows between which the ball leaves
constexpr int32_t kBallLoose = 7;

ANIM_BALL_HAND_TABLES tables{};
ANIM_BALL_HANDS_SERVICES services{};

// The hand an event speaks for (0 first, 1 second) and whether it holds;
// -1 for any other event.
int32_t HandOf(int32_t id, int32_t* holds) {
  switch (id) {
    case 75: case 77: *holds = 0; return 0;
    case 79: case 85: *holds = 1; return 0;
    case 76: case 78: *holds = 0; return 1;
    case 80: case 86: *holds = 1; return 1;
    default: return -1;
  }
}

void HandPoint(const KZMATRIX* m, int32_t joint, const float offset[3], float out[4]) {
  const KZVECTOR4 o = {offset[0], offset[1], offset[2], 1.0f};
  KZVECTOR4 p;
  Util_TransformPoint(&m[joint], &o, &p);
  out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = 1.0f;
}

GAME_BALL* BallOf(const GAME_ACTOR* actor) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == actor) return b;
  return nullptr;
}

const ANIM_CLIP* HoldClip(const ANIM_HOLD_RECORD* r) {
  if (r->flags & ANIM_HOLD_MIRRORED) return r->mirrored;
  if (r->flags & ANIM_HOLD_ALTERNATE) return r->alternate;
  return r->clip;
}

// The hand slot of a reach type, -1 for none.
int32_t ReachSlot(int32_t type) {
  switch (type) {
    case 13: return 2;
    case 14: return 0;
    case 19: return 3;
    case 20: return 1;
    default: return -1;
  }
}

}  // namespace ball_hands_local

namespace BHL = ball_hands_local;

int32_t Anim_IsLargeBallAnimation(const ANIM_CLIP* animation) {
  if (!animation) return 0;
  if (animation == BHL::tables.large_ball[0] || animation == BHL::tables.large_ball[1]) return 1;
  return GameType_TestRuleBit(BHL::kLargeBallRuleWord, BHL::kLargeBallRuleBit) &&
         (Anim_FindEvent(animation, 171) || Anim_FindEvent(animation, 172));
}

int32_t Anim_GetBallHandPoints(const ANIM_CLIP* animation, ANIM_HAND_POINTS* out, float time, int32_t tie) {
  *out = {};
  out->first_joint = out->second_joint = -1;
  if (!animation) return 0;
  // Each hand's state at the time and the time of its next grip change.
  int32_t holds[2] = {0, 0};
  float next[2] = {BHL::kInf, BHL::kInf};
  const float until = time + BHL::kLookAhead;
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e)) {
    int32_t h_holds = 0;
    const int32_t hand = BHL::HandOf(e->id, &h_holds);
    if (hand < 0) continue;
    if (e->time <= until)
      holds[hand] = h_holds;
    else if (next[hand] == BHL::kInf)
      next[hand] = e->time;
  }
  if (animation->word_b & ANIM_CLIP_MIRRORED) {
    std::swap(holds[0], holds[1]);
    std::swap(next[0], next[1]);
  }
  const int32_t large = Anim_IsLargeBallAnimation(animation);
  const int32_t joints[2] = {large ? 14 : 13, large ? 20 : 19};
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  Player_SamplePoseMatrices(animation, m, time);

  int32_t order[2] = {0, 1};
  int32_t count = 2;
  int32_t pair = large ? BHL::kPairLarge : BHL::kPairBoth;
  if (holds[0] && holds[1]) {
    if (next[1] < next[0] || (next[1] == next[0] && tie)) order[0] = 1, order[1] = 0;
  } else if (holds[0] || holds[1]) {
    order[0] = holds[0] ? 0 : 1;
    count = 1;
    if (!large) pair = BHL::kPairOne;
  } else {
    if (!large) pair = BHL::kPairCarry;
    const int32_t side = Anim_GetSideEventBefore(animation, BHL::kSideDefault, time);
    if (side == BHL::kSideBoth) {
      if (tie) order[0] = 1, order[1] = 0;
    } else {
      order[0] = side == BHL::kSideRight ? 1 : 0;
      count = 1;
    }
  }
  out->first_joint = joints[order[0]];
  BHL::HandPoint(m, out->first_joint, ANIM_BALL_HAND_OFFSETS[pair * 2 + order[0]], out->first);
  if (count == 2) {
    out->second_joint = joints[order[1]];
    BHL::HandPoint(m, out->second_joint, ANIM_BALL_HAND_OFFSETS[pair * 2 + order[1]], out->second);
  }
  return count;
}

void Anim_GetBallPointInActorSpace(float out[4], const ANIM_CLIP* animation, float time, int32_t tie) {
  ANIM_HAND_POINTS hands;
  Anim_GetBallHandPoints(animation, &hands, time, tie);
  KZVECTOR4 v = {hands.first[0], hands.first[1], hands.first[2], 0.0f};
  if (animation) Util_RotateVecByAngle16(&v, &v, Anim_SampleRootAngle(animation, time));
  out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = 1.0f;
}

void Anim_GetBallJointPosition(float out[4], const ANIM_CLIP* animation, float time, int32_t tie) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  ANIM_HAND_POINTS hands;
  if (!animation || Anim_GetBallHandPoints(animation, &hands, time, tie) < 1) return;
  KZMATRIX m;
  Player_SampleJointMatrix(animation, hands.first_joint, time, &m);
  KZVECTOR4 v = {m.m[3][0], m.m[3][1], m.m[3][2], 0.0f};
  Util_RotateVecByAngle16(&v, &v, Anim_SampleRootAngle(animation, time));
  out[0] = v.x, out[1] = v.y, out[2] = v.z;
}

int32_t Anim_GetBallOffsetAtEvent33(float out[4], const ANIM_CLIP* animation, float x, float z, int32_t tie) {
  const float t = animation ? std::fmax(Anim_GetEventTime(animation, 33), 0.0f) : 0.0f;
  Anim_GetBallPointInActorSpace(out, animation, t, tie);
  out[0] -= x;
  out[2] -= z;
  if (!animation) return 0;
  return static_cast<int16_t>(Anim_SampleRootAngle(animation, t) - Anim_SampleRootAngle(animation, 0.0f));
}

int32_t Anim_GetBallHandWorldPoints(ANIM_HAND_POINTS* result, GAME_ACTOR* actor, const ANIM_CLIP* animation,
                                    float time, int32_t tie) {
  const int32_t count = Anim_GetBallHandPoints(animation, result, time, tie);
  const int32_t heading = actor->anim_player ? actor->anim_player->heading : 0;
  const float* at = actor->physics->position;
  auto to_world = [&](float p[4]) {
    KZVECTOR4 v = {p[0] * actor->scale, p[1] * actor->scale, p[2] * actor->scale, 0.0f};
    Util_RotateVecByAngle16(&v, &v, heading);
    p[0] = at[0] + v.x, p[1] = at[1] + v.y, p[2] = at[2] + v.z, p[3] = 1.0f;
  };
  if (count < 1) return 0;
  to_world(result->first);
  if (count == 2) to_world(result->second);
  if (GAME_BALL* ball = BHL::BallOf(actor)) {
    for (int32_t i = 0; i < 4; ++i) {
      ball->hand_targets[0][i] = result->first[i];
      ball->hand_targets[1][i] = count == 2 ? result->second[i] : result->first[i];
    }
  }
  return count;
}

void Anim_SetHandReachTarget(GAME_ACTOR* actor, const ANIM_HAND_REACH_ENTRY* entry) {
  const int32_t slot = BHL::ReachSlot(entry->type);
  if (slot < 0) return;
  const int32_t mode = actor->anim_state->side_pose[slot & 1];
  if (mode != 1 && mode != 6) return;
  const float weight = (actor->anim_state->flag_word1 & BHL::kNoHandReach) ? 0.0f : 1.0f;
  Anim_WriteHandReach(actor, slot, entry->target, weight, 0);
}

void Anim_ApplyHandReach(GAME_ACTOR* actor, const ANIM_HAND_REACH_ENTRY* entry) {
  const int32_t slot = BHL::ReachSlot(entry->type);
  if (slot < 0) return;
  const int32_t mode = actor->anim_state->side_pose[slot & 1];
  if (mode != 1 && mode != 6) return;
  // The reach type is the hand's joint.
  KZVECTOR4 hand;
  Actor_GetJointOffset(actor, entry->type, &hand);
  const float* at = actor->physics->position;
  Actor_MoveBy(actor, entry->target[0] - (at[0] + hand.x), entry->target[2] - (at[2] + hand.z));
  Anim_SetHandReachTarget(actor, entry);
}

void Anim_BlendBallHands(ANIM_BALL_HAND_BLEND* blend, const ANIM_HAND_POINTS* hands, float time) {
  // A window of no length switches at its start.
  auto ramp = [](float t, float a, float b) {
    if (!(b > a)) return t >= a ? 1.0f : 0.0f;
    return std::clamp((t - a) / (b - a), 0.0f, 1.0f);
  };
  const float in = ramp(time, blend->catch_start, blend->catch_end);
  const float out = 1.0f - ramp(time, blend->release_start, blend->release_end);
  blend->attached = time < std::fmax(blend->release_start, blend->release_end);
  const float w = blend->attached ? in * out : 0.0f;
  blend->weights[0] = hands->first_joint >= 0 ? w : 0.0f;
  blend->weights[1] = hands->second_joint >= 0 ? w : 0.0f;
}

int32_t Anim_CorrectHandContact(const GAME_ACTOR* actor, int32_t index, float point[4], const float anchor[4],
                                const float n[4], float offset[4]) {
  const int32_t category = Anim_GetStateCategory(actor);
  if ((index != 0 && index != 1) || (category != 17 && category != 19)) return 1;
  const float d[3] = {point[0] - anchor[0], point[1] - anchor[1], point[2] - anchor[2]};
  const float nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const float side = nl > 0.0f ? (d[0] * n[0] + d[1] * n[1] + d[2] * n[2]) / nl : 0.0f;
  const float dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const float stored = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
  const float ratio = stored > 0.0f ? std::clamp(dist / stored, 1.0f, 2.0f) : 1.0f;
  if (side >= -BHL::kContactReach * ratio) {
    for (int32_t i = 0; i < 3; ++i) offset[i] = d[i];
    return 1;
  }
  for (int32_t i = 0; i < 3; ++i) point[i] = anchor[i] + offset[i];
  return 0;
}

void Anim_SetBallHandsServices(const ANIM_BALL_HANDS_SERVICES* services) {
  BHL::services = services ? *services : ANIM_BALL_HANDS_SERVICES{};
}
const ANIM_BALL_HANDS_SERVICES& Anim_GetBallHandsServices() { return BHL::services; }

void Anim_LaunchBallFromHands(GAME_ACTOR* actor) {
  GAME_BALL* ball = BHL::BallOf(actor);
  if (!ball || !actor->pose) return;
  const float* a = actor->pose[BHL::kLaunchJoints[0]].m[3];
  const float* b = actor->pose[BHL::kLaunchJoints[1]].m[3];
  Ball_ReleaseFromHolder(ball, BHL::kBallLoose);
  for (int32_t i = 0; i < 3; ++i) ball->position[i] = (a[i] + b[i]) * 0.5f;
  ball->position[3] = 1.0f;
  const float r = BHL::kBallRadiusFactor * Ball_GetScale();
  ball->mass = BHL::kBallMass;
  ball->inverse_mass = 1.0f / BHL::kBallMass;
  ball->inertia = 2.0f / 3.0f * BHL::kBallMass * r * r;
  ball->physics_step = BHL::kPhysicsStep;
  for (float& s : ball->spin) s = 0.0f;
  float s, c;
  Util_AngleSinCos(actor->anim_player ? actor->anim_player->heading : 0, &s, &c);
  ball->velocity[0] = BHL::kLaunchForward * s;
  ball->velocity[1] = BHL::kLaunchUp;
  ball->velocity[2] = BHL::kLaunchForward * c;
  ball->velocity[3] = 0.0f;
  if (BHL::services.track_launched_ball) BHL::services.track_launched_ball(ball, actor);
}

// ------------------------------------------------------------ load time

void Anim_SetBallHandTables(const ANIM_BALL_HAND_TABLES* tables) {
  BHL::tables = tables ? *tables : ANIM_BALL_HAND_TABLES{};
}

void Anim_PrecomputeHoldRecord(ANIM_HOLD_RECORD* record, int32_t event) {
  const ANIM_CLIP* clip = BHL::HoldClip(record);
  if (!clip) return;
  record->has_event = 0;
  float t = 0.0f;
  if (Anim_FindEvent(clip, event)) {
    t = Anim_GetEventTime(clip, event);
  } else if (Anim_FindEvent(clip, 21)) {
    t = Anim_GetEventTime(clip, 21);
    record->has_event = 1;
  }
  record->event_time = t;
  const ANIM_ROOT_SAMPLE root = Anim_SampleRoot(clip, t);
  record->root[0] = root.x, record->root[1] = root.y, record->root[2] = root.z, record->root[3] = 1.0f;
  record->heading = root.heading;
  const int32_t side = Anim_GetSideEventBefore(clip, 0, t);
  record->flags &= ~(ANIM_HOLD_SIDE_MASK | ANIM_HOLD_TRAVEL);
  record->flags |= side == 23 ? 4u : side == 24 ? 8u : (side == 25 || side == 26) ? 12u : 0u;
  record->travel_event = Anim_GetEventTime(clip, 48);
  if (Anim_FindEvent(clip, 40) && !(record->flags & ANIM_HOLD_NO_TRAVEL)) {
    record->flags |= ANIM_HOLD_TRAVEL;
    const float start = Anim_GetEventTime(clip, 40);
    const float end = Anim_FindEvent(clip, 41) ? Anim_GetEventTime(clip, 41) : clip->duration;
    record->travel_start = start;
    record->travel_end = end;
    record->inverse_length = end > start ? 1.0f / (end - start) : 0.0f;
    ANIM_ROOT_DELTA d;
    Anim_SampleRootDelta(clip, start, end, &d);
    record->travel_length = std::sqrt(d.dx * d.dx + d.dz * d.dz);
    record->height_gain = root.y - Anim_SampleRootHeight(clip, start);
    record->blend_value = std::clamp((t - start) * record->inverse_length, 0.0f, 1.0f);
  } else {
    record->travel_start = record->travel_end = 0.0f;
    record->inverse_length = t > 0.0f ? 1.0f / t : 0.0f;
    record->travel_length = record->height_gain = 0.0f;
    record->blend_value = 1.0f;
  }
}

void Anim_PrepareRowFrames() {
  for (int32_t i = 0; i < BHL::tables.hold_count; ++i) {
    ANIM_HOLD_RECORD* r = &BHL::tables.hold_records[i];
    const ANIM_CLIP* clip = BHL::HoldClip(r);
    if (!clip || !Anim_FindEvent(clip, 20)) continue;
    Anim_PrecomputeHoldRecord(r, 20);
    float s, c;
    Util_AngleSinCos(r->heading, &s, &c);
    r->forward_axis[0] = s, r->forward_axis[1] = 0.0f, r->forward_axis[2] = c, r->forward_axis[3] = 0.0f;
    r->side_axis[0] = c, r->side_axis[1] = 0.0f, r->side_axis[2] = -s, r->side_axis[3] = 0.0f;
  }
}

void Anim_PrecomputeBallPoints(ANIM_REF* const* rows, int32_t count, ANIM_BALL_POINT_RECORD* records) {
  for (int32_t i = 0; i < count; ++i) {
    ANIM_BALL_POINT_RECORD* r = &records[i];
    *r = {};
    if (!rows[i]) continue;
    r->a = &rows[i][0];
    r->b = &rows[i][1];
    const ANIM_CLIP* clip = Anim_GetRefAnimation(rows[i]);
    Anim_GetRefAnimation(rows[i] + 1);
    // A row without its animation keeps its derived values at zero.
    if (!clip) continue;
    r->event_time = Anim_FindEvent(clip, 21) ? Anim_GetEventTime(clip, 21) : 0.0f;
    KZVECTOR4 p = {0.0f, 0.0f, 0.0f, 0.0f};
    Anim_GetBallPoint(clip, &p, 1.0f, r->event_time, 0, 0);
    r->ball_point[0] = p.x, r->ball_point[1] = p.y, r->ball_point[2] = p.z, r->ball_point[3] = 1.0f;
    Anim_SampleRootDelta(clip, 0.0f, r->event_time, &r->root_motion);
  }
}

void Anim_PrecomputePassBallPoints() {
  Anim_PrecomputeBallPoints(BHL::tables.pass_rows, BHL::tables.pass_count, BHL::tables.pass_records);
}

/*
 * Answers where an actor's joints are and which way it faces, from the playing replay if there is
 * one and otherwise from the live game. The actor queries clear their output, ask
 * Overlay_GetPlayingReel for a source, then read either the replay joint frame or a live service.
 * Replay joints are evaluated on demand into per-actor slots, with a mask bit per joint telling
 * which records are current. The mask must be cleared whenever the reel's time moves, or queries
 * return the earlier pose.
 */
#include "presentation/overlay/replay_queries.h"

#include <algorithm>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/anim/services/small_math.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/instant_replay.h"

namespace replay_queries_local {

OVERLAY_POSE_SLOT cache[OVERLAY_POSE_SLOTS] = {};
uint16_t mask[OVERLAY_POSE_SLOTS] = {};

// Three entries are filled here; the table is handed out by reference so that others can be set
// from outside. Entries are tested for null before they are called.
OVERLAY_REPLAY_QUERY_SERVICES services = [] {
  OVERLAY_REPLAY_QUERY_SERVICES s;
  s.Replay_IsReelInPhase6 = &Replay_IsReelInPhase6;
  s.Replay_GetDefaultClipEnd = &Replay_GetDefaultClipEnd;
  s.Replay_IsInstantReplayActive = &Replay_IsInstantReplayActive;
  return s;
}();

int32_t Asks(int32_t (*f)()) { return f && f() ? 1 : 0; }

// A missing service and a slot outside the cache both become -1, so callers need only test the
// sign.
int32_t Slot(const GAME_ACTOR* actor) {
  const int32_t slot = services.Overlay_GetActorReplaySlot ? services.Overlay_GetActorReplaySlot(actor) : -1;
  return slot >= 0 && slot < OVERLAY_POSE_SLOTS ? slot : -1;
}

// The joint's record for this frame, evaluated from the source only when
// the slot's mask lacks it; null without a slot or a joint outside 0..10.
const float* JointRecord(void* source, const GAME_ACTOR* actor, int32_t joint) {
  if (joint < 0 || joint >= OVERLAY_POSE_JOINTS) return nullptr;
  const int32_t slot = Slot(actor);
  if (slot < 0) return nullptr;
  float* record = cache[slot].joints[joint];
  // One bit per joint: joint 3 owns 0x0008.
  const uint16_t bit = static_cast<uint16_t>(1u << joint);
  if (!(mask[slot] & bit)) {
    // Without a mapping service the joint number itself serves as the bone number.
    const int32_t bone = services.Overlay_GetJointBone ? services.Overlay_GetJointBone(joint) : joint;
    if (services.Player_EvaluateReplayJoint)
      services.Player_EvaluateReplayJoint(source, actor, bone, record, &cache[slot].root);
    mask[slot] |= bit;
  }
  return record;
}

// The step through int32_t lets a negative angle wrap into the unsigned range: -16384 becomes
// 49152.
uint16_t Angle(float x, float z) { return static_cast<uint16_t>(static_cast<int32_t>(Util_Atan2Angle16(x, z))); }

}  // namespace replay_queries_local

namespace RQL = replay_queries_local;

OVERLAY_REPLAY_QUERY_SERVICES& Overlay_GetReplayQueryServices() { return RQL::services; }

// Points into the cache itself, so later queries can change the contents; Overlay_GetPoseMask
// tells which joints are current.
const OVERLAY_POSE_SLOT* Overlay_GetPoseSlot(int32_t slot) {
  return slot >= 0 && slot < OVERLAY_POSE_SLOTS ? &RQL::cache[slot] : nullptr;
}
uint16_t Overlay_GetPoseMask(int32_t slot) { return slot >= 0 && slot < OVERLAY_POSE_SLOTS ? RQL::mask[slot] : 0; }

void Overlay_ClearPoseCache() {
  std::memset(RQL::cache, 0, sizeof RQL::cache);
  Overlay_ClearPoseMask();
}
// Old records stay in memory but count as missing, which is enough to have them evaluated again.
void Overlay_ClearPoseMask() { std::memset(RQL::mask, 0, sizeof RQL::mask); }

// Checks the sources in a fixed priority. The first active one decides, even when its reel getter
// is absent and the answer is null. A shell reel gives null as well, which sends the actor queries
// down the live path.
void* Overlay_GetPlayingReel() {
  const OVERLAY_REPLAY_QUERY_SERVICES& s = RQL::services;
  if (s.Main_GetShellReel && s.Main_GetShellReel()) return nullptr;
  if (RQL::Asks(s.Replay_IsReelMakerBusy) && RQL::Asks(s.Replay_IsReelMakerPlaying))
    return s.Replay_GetReelMakerCurrentReel ? s.Replay_GetReelMakerCurrentReel() : nullptr;
  if (RQL::Asks(s.Replay_IsReelInPhase6)) return s.Replay_GetReelFrame ? s.Replay_GetReelFrame() : nullptr;
  if (RQL::Asks(s.Replay_IsInstantReplayActive))
    return s.Replay_GetInstantReplayReel ? s.Replay_GetInstantReplayReel() : nullptr;
  return nullptr;
}

int32_t Overlay_GetReplayJointFrame(void* source, const GAME_ACTOR* actor, int32_t joint, float position[4],
                                    OVERLAY_POSE_ROOT* root, const float direction_in[4], float direction_out[4]) {
  const float* m = RQL::JointRecord(source, actor, joint);
  if (!m) return 0;
  if (position) {
    // Elements 12 to 14 hold the translation. The direction below uses only the 3x3 part, so the
    // joint's position does not affect it.
    position[0] = m[12];
    position[1] = m[13];
    position[2] = m[14];
    position[3] = 1.0f;
  }
  if (root) {
    *root = RQL::cache[RQL::Slot(actor)].root;
    root->words[1] = 0;
  }
  if (direction_in && direction_out) {
    const float x = direction_in[0], y = direction_in[1], z = direction_in[2];
    const KZVECTOR4 d{x * m[0] + y * m[4] + z * m[8], x * m[1] + y * m[5] + z * m[9], x * m[2] + y * m[6] + z * m[10],
                      0.0f};
    // Normalising removes scale: a matrix that doubles z turns (0, 0, 1) into (0, 0, 2), and this
    // brings it back to (0, 0, 1).
    const KZVECTOR4 n = Util_NormalizeVec4(&d);
    direction_out[0] = n.x;
    direction_out[1] = n.y;
    direction_out[2] = n.z;
    direction_out[3] = 0.0f;
  }
  return 1;
}

void Overlay_GetActorPosition(const GAME_ACTOR* actor, int32_t joint, float out[4]) {
  if (!out) return;
  // If the replay lookup fails this stays all zero, so w = 0 marks a missing position there, while
  // a null actor gets the origin with w = 1.
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!actor) {
    out[3] = 1.0f;
    return;
  }
  if (void* source = Overlay_GetPlayingReel()) {
    Overlay_GetReplayJointFrame(source, actor, joint, out, nullptr, nullptr, nullptr);
    return;
  }
  if (RQL::services.Overlay_GetLiveJointPosition) RQL::services.Overlay_GetLiveJointPosition(actor, joint, out);
}

void Overlay_GetActorRootRecord(const GAME_ACTOR* actor, OVERLAY_POSE_ROOT* out) {
  if (!out) return;
  *out = {};
  if (!actor) return;
  if (void* source = Overlay_GetPlayingReel()) {
    Overlay_GetReplayJointFrame(source, actor, 0, nullptr, out, nullptr, nullptr);
    return;
  }
  if (RQL::services.Overlay_GetLiveRootRecord) RQL::services.Overlay_GetLiveRootRecord(actor, out);
}

void Overlay_TransformActorDirection(const GAME_ACTOR* actor, int32_t joint, const float in[4], float out[4]) {
  if (!out) return;
  // The output is cleared before the input is read, so the two arrays must not overlap.
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!actor || !in) return;
  if (void* source = Overlay_GetPlayingReel()) {
    Overlay_GetReplayJointFrame(source, actor, joint, nullptr, nullptr, in, out);
    return;
  }
  if (RQL::services.Overlay_TransformLiveDirection) RQL::services.Overlay_TransformLiveDirection(actor, joint, in, out);
}

void Overlay_GetActorHeading(const GAME_ACTOR* actor, uint16_t* out) {
  if (!out) return;
  *out = 0;
  if (!actor) return;
  if (void* source = Overlay_GetPlayingReel()) {
    static constexpr float kForward[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float d[4] = {};
    // The heading is joint 0's forward axis seen in the x-z plane; its y part is ignored.
    if (Overlay_GetReplayJointFrame(source, actor, 0, nullptr, nullptr, kForward, d)) *out = RQL::Angle(d[0], d[2]);
    return;
  }
  if (RQL::services.Overlay_GetLiveHeading) RQL::services.Overlay_GetLiveHeading(actor, out);
}

// In a replay, steps the reel ahead through the window, sums joint 0's facing at each step, then
// seeks back. Vectors are summed rather than angles because 350 and 10 degrees average to 180 as
// numbers but to 0 as directions.
void Overlay_GetActorMoveHeading(const GAME_ACTOR* actor, uint16_t* out, float window_seconds) {
  if (!out) return;
  *out = 0;
  if (!actor) return;
  void* source = Overlay_GetPlayingReel();
  const OVERLAY_REPLAY_QUERY_SERVICES& s = RQL::services;
  if (!source) {
    if (s.Overlay_GetLiveMoveHeading) s.Overlay_GetLiveMoveHeading(actor, out, window_seconds);
    return;
  }
  const float start = s.Replay_GetReelTime ? s.Replay_GetReelTime(source) : 0.0f;
  float window = std::max(0.0f, window_seconds);
  // Keeps the steps inside the clip: from time 10.0 with a clip end of 10.5, a window of 1.0
  // becomes 0.5. Past the end it becomes 0.
  if (s.Replay_GetDefaultClipEnd) window = std::min(window, std::max(0.0f, s.Replay_GetDefaultClipEnd() - start));
  // A zero window has no movement to measure: steps of 0 would only sum
  // the facing at the current frame.
  if (window <= 0.0f || !s.Replay_AdvanceReelTime) return;
  const int32_t steps = OVERLAY_MOVE_HEADING_STEPS / 2;
  const float step = window / static_cast<float>(steps);
  static constexpr float kForward[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  float sum_x = 0.0f, sum_z = 0.0f;
  for (int32_t i = 0; i < steps; ++i) {
    // Time moves before sampling, so samples run from start + step to start + window. The mask
    // must be cleared after each move, or every step would add the first pose again.
    s.Replay_AdvanceReelTime(source, step);
    Overlay_ClearPoseMask();
    float d[4] = {};
    Overlay_GetReplayJointFrame(source, actor, 0, nullptr, nullptr, kForward, d);
    sum_x += d[0];
    sum_z += d[2];
  }
  // Puts the reel back at its starting time. The cached poses belong to the last step, so the mask
  // is cleared once more.
  if (s.Replay_SeekClip) s.Replay_SeekClip(source, start);
  Overlay_ClearPoseMask();
  // Facings that cancel out, or an actor without a slot, leave the heading at 0.
  if (sum_x == 0.0f && sum_z == 0.0f) return;
  *out = RQL::Angle(sum_x, sum_z);
}

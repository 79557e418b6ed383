// Writer clips for the per-frame animation passes: 21 joints over one
// looping second, the feet (joints 4 and 8) stepping between 6 and 16 cm so
// that their sample points and contact flags go up and down, the root
// walking ahead, and a shot-queue window (event 47 opens it at 0.2 s, event
// 46 closes it at 0.5 s). Also the step from an actor's pose to its joint
// matrices that the passes read (each joint's rotation, its translation
// moved by the actor's position). No test framework here.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/state/anim_state.h"
#include "tools/anim/clip_writer.h"

namespace anim_pass_clips {

constexpr uint32_t kJoints = 21;

// shift staggers the stride; compact selects the 4-byte keys.
inline CLIP_DESCRIPTION StepClip(int32_t shift, int compact, int32_t turn) {
  CLIP_DESCRIPTION d;
  d.key_rate = 30;
  d.duration = 1.0f;
  d.joint_count = kJoints;
  d.rotation_mask = d.translation_mask = (1u << kJoints) - 1u;
  d.flags = ANIM_CLIP_LOOPS;
  d.cycles = 2;
  d.compact = compact;
  d.gaps.assign(30, 0);
  for (int32_t k = 0; k <= 30; ++k) {
    std::vector<ANIM_JOINT> key(kJoints);
    const float phase = 6.2831853f * static_cast<float>(k + shift) / 30.0f;
    for (uint32_t j = 0; j < kJoints; ++j) {
      const float a = 0.05f * static_cast<float>((k + shift + static_cast<int32_t>(j) * 3) % 17);
      key[j] = ANIM_JOINT{{std::cos(a), std::sin(a) * 0.48f, std::sin(a) * 0.6f, std::sin(a) * 0.64f},
                          {static_cast<float>(j) - 10.0f, 40.0f + 5.0f * static_cast<float>(j), 0.0f, 1.0f}};
    }
    // Feet: upright, stepping in turn.
    key[8] = ANIM_JOINT{{1, 0, 0, 0}, {15.0f, 6.0f + 10.0f * std::fabs(std::sin(phase)), 5.0f, 1.0f}};
    key[4] = ANIM_JOINT{{1, 0, 0, 0}, {-15.0f, 6.0f + 10.0f * std::fabs(std::cos(phase)), -5.0f, 1.0f}};
    d.keys.push_back(key);
    CLIP_WRITER_ROOT_KEY r;
    r.y = 100.0f;
    r.x = static_cast<float>((k * 3) % 7) - 3.0f;
    r.z = static_cast<float>(k) * 4.0f;
    r.heading = k * turn;
    d.root_keys.push_back(r);
  }
  d.events = {{47, 0.2f, {}}, {46, 0.5f, {}}};
  return d;
}

// The root motion of a slice moves the actor and turns its facing.
inline void MoveByRoot(GAME_ACTOR* actor, const ANIM_ROOT_DELTA* d) {
  if (!actor->physics) return;
  actor->physics->position[0] += d->dx;
  actor->physics->position[2] += d->dz;
  actor->physics->facing = static_cast<int32_t>((static_cast<uint32_t>(actor->physics->facing) + d->heading) & 0xFFFFu);
}

// The actor's joint matrices from its player's pose.
inline void PoseToJointMatrices(GAME_ACTOR* actor) {
  if (!actor->pose || !actor->anim_player || !actor->anim_player->pose || !actor->physics) return;
  KZMATRIX m[kJoints];
  Anim_PoseToMatrices(m, actor->anim_player->pose, static_cast<int32_t>(kJoints));
  for (uint32_t j = 0; j < kJoints; ++j) {
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 4; ++c) actor->pose[j].m[r][c] = m[j].m[r][c];
    for (int32_t c = 0; c < 3; ++c) actor->pose[j].m[3][c] += actor->physics->position[c];
  }
}

}  // namespace anim_pass_clips

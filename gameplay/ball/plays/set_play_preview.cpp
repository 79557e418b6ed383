/*
 * Advances five floor markers and a ball marker through a play's step words, spending a distance
 * budget per frame. Ball_StartSetPlayPreview puts the markers on the block's start spots;
 * Ball_UpdateSetPlay then moves markers and ball, frees the slots that are done and tries the next
 * step. The slots' role states link the two halves: a step hands out roles, arrival sets them back
 * to idle, and a later step can be refused until that happens. Start has to run first, since the
 * update relies on its block, target and word index.
 */
#include "gameplay/ball/plays/set_play_preview.h"

#include <cmath>
#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/ball/plays/play_steps.h"
#include "gameplay/multianim/tendencies/play_data_helpers.h"

namespace set_play_preview_local {

bool IsSlot(int32_t s) { return s >= 0 && s < PLAY_SLOTS; }

// Moves `at` toward `to` in the floor plane by at most `budget`; true when
// it got there (the budget reduced by the distance).
bool Approach(float at[4], const float to[4], float* budget) {
  const float dx = to[0] - at[0], dz = to[2] - at[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  // A marker already on the point has d = 0 and leaves here, so the division below never meets a
  // zero length.
  if (d <= *budget) {
    at[0] = to[0];
    at[2] = to[2];
    *budget -= d;
    return true;
  }
  if (*budget > 0.01f) {
    at[0] += dx / d * *budget;
    at[2] += dz / d * *budget;
  }
  *budget = 0.0f;
  return false;
}

}  // namespace set_play_preview_local

namespace SPP = set_play_preview_local;

int32_t Ball_AdvancePreviewPosition(int32_t slot, SetPlayPreview* v, float dt) {
  if (!v || !SPP::IsSlot(slot)) return 1;
  float* marker = v->markers[slot];
  PLAY_SLOT* entry = &v->block.slots[slot];
  PLAY_PATH_REQUEST& p = entry->path[0];
  float budget = dt * PLAY_PREVIEW_MARKER_SPEED;
  if (p.count <= 0 || p.points == 0) return SPP::Approach(marker, entry->target, &budget) ? 1 : 0;
  const MULTIANIM_PACKED_PATH path = {static_cast<const uint32_t*>(Window_FromOffset(p.points)), p.count,
                                      p.origin_x, p.origin_z, p.x_scale, p.z_scale};
  for (;;) {
    if (p.point_index >= p.count) return 1;
    float target[4], tangent[4];
    MultiAnim_SamplePackedPath(target, tangent, &path, p.point_index,
                               static_cast<float>(p.sub_step) / static_cast<float>(PLAY_PREVIEW_SUB_STEPS - 1));
    // Budget left over from one sub-step pays for the next, so a frame can cross several: at 1/60
    // s it is about 8.3 cm, enough for two sub-steps 3 cm apart and part of a third. The cursor
    // moves only on arrival, so the next frame aims at the same point again.
    if (!SPP::Approach(marker, target, &budget)) return 0;
    if (++p.sub_step >= PLAY_PREVIEW_SUB_STEPS) {
      p.sub_step = 0;
      if (++p.point_index >= p.count) return 1;
    }
  }
}

void Ball_AdvanceWaypointPreview(SetPlayPreview* v, float dt) {
  if (!SPP::IsSlot(v->target)) {
    if (SPP::IsSlot(v->holder)) std::memcpy(v->ball, v->markers[v->holder], sizeof v->ball);
    return;
  }
  float budget = dt * PLAY_PREVIEW_BALL_SPEED;
  if (SPP::Approach(v->ball, v->markers[v->target], &budget)) {
    v->holder = v->target;
    v->target = -1;
  }
}

void Ball_StartSetPlayPreview(SetPlayPreview* v, const PLAY_RECORD* data) {
  if (!v) return;
  *v = SetPlayPreview{};
  v->data = data;
  // The cleared value 0 would name slot 0 as the flight's target.
  v->target = -1;
  Ball_InitPlayState(&v->block, data, 1.0f, 1.0f);
  v->block.first_receiver = 1;
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) std::memcpy(v->markers[i], v->block.slots[i].target, sizeof v->markers[i]);
  v->holder = v->block.ball_slot;
  v->ball[3] = 1.0f;
  if (SPP::IsSlot(v->holder)) std::memcpy(v->ball, v->markers[v->holder], sizeof v->ball);
  v->finished = data ? 0 : 1;
}

void Ball_UpdateSetPlay(SetPlayPreview* v, float dt) {
  if (!v || v->finished) return;
  PLAY_STATE& b = v->block;
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
    PLAY_SLOT& e = b.slots[i];
    if (e.role_state == PLAY_ROLE_ACTING || e.role_state == PLAY_ROLE_SCREEN_PARTNER ||
        e.role_state == PLAY_ROLE_HANDOFF_PARTNER) {
      if (Ball_AdvancePreviewPosition(i, v, dt)) e.role_state = PLAY_ROLE_IDLE;
    } else if ((e.role_state == PLAY_ROLE_PASSER || e.role_state == PLAY_ROLE_RECEIVER) && v->target < 0) {
      // Both ends of a pass stay bound while the ball flies. The ball moves after this loop, so
      // they go idle the frame after it lands.
      e.role_state = PLAY_ROLE_IDLE;
    }
  }
  Ball_AdvanceWaypointPreview(v, dt);
  v->step_time += dt;
  const uint32_t* words = Ball_GetPlayWords(v->data);
  while (words && Ball_PlayWordKind(words[v->word_index]) != PLAY_KIND_END) {
    PLAY_STEP* step = Ball_GetPlayStep(Ball_PlayWordKind(words[v->word_index]));
    if (!step) return;  // bound play data holds none
    const int32_t used = step->Decode(words + v->word_index, 1.0f, 1.0f);
    if (step->start_time > v->step_time) return;
    // Apply can refuse, and then the block must keep its old roles so that the same word can be
    // tried again next frame. The untouched block also shows below which slot became a passer
    // through this step.
    PLAY_STATE copy = b;
    if (!step->Apply(&copy)) return;  // a slot it needs is still busy
    int32_t continuation = 0;
    for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
      if (b.slots[i].role_state != PLAY_ROLE_IDLE || copy.slots[i].role_state != PLAY_ROLE_PASSER) continue;
      v->target = SPP::IsSlot(copy.ball_slot) ? copy.ball_slot : -1;
      if ((copy.option_phase == PLAY_OPTION_PASS || copy.option_phase == PLAY_OPTION_KEEP) &&
          SPP::IsSlot(copy.ball_slot))
        continuation = copy.branch[copy.ball_slot];
    }
    b = copy;
    v->word_index += used;
    // Start times count from the previous step's start, so a following step with start time 0 is
    // tried in this same pass.
    v->step_time = 0.0f;
    if (b.option_phase == PLAY_OPTION_PASS || b.option_phase == PLAY_OPTION_KEEP) {
      // A pass option is shown as the pass to its first option, continuing
      // at that option's branch (the next word when it names none).
      if (continuation > 0) v->word_index = continuation;
      b.option_phase = PLAY_OPTION_NONE;
    }
  }
  for (const PLAY_SLOT& e : b.slots)
    if (e.role_state != PLAY_ROLE_IDLE) return;
  v->finished = 1;
}

#include "gameplay/anim/clip/pose_utils.h"

#include <cmath>
#include <limits>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_clip.h"

namespace pose_utils_local {
float RowValue(const ANIM_SEGMENT_ROW& r, float s) {
  const float lo = std::fmin(r.y0, r.y1), hi = std::fmax(r.y0, r.y1);
  if (r.s1 == r.s0) return s < r.s0 ? r.y0 : r.y1;
  const float y = r.y0 + (r.y1 - r.y0) * (s - r.s0) / (r.s1 - r.s0);
  return std::fmin(std::fmax(y, lo), hi);
}
int32_t Heading(const float v[4]) { return static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2])); }
float Duration(const ANIM_CLIP* clip) { return clip->duration; }
}  // namespace pose_utils_local
namespace PUL = pose_utils_local;

int32_t Util_InvertMatrix3(const float m[9], float out[9]) {
  const float c00 = m[4] * m[8] - m[5] * m[7], c01 = m[5] * m[6] - m[3] * m[8], c02 = m[3] * m[7] - m[4] * m[6];
  const float det = m[0] * c00 + m[1] * c01 + m[2] * c02;
  const float inv = det != 0.0f ? 1.0f / det : std::numeric_limits<float>::infinity();
  const float r[9] = {c00 * inv,
                      (m[2] * m[7] - m[1] * m[8]) * inv,
                      (m[1] * m[5] - m[2] * m[4]) * inv,
                      c01 * inv,
                      (m[0] * m[8] - m[2] * m[6]) * inv,
                      (m[2] * m[3] - m[0] * m[5]) * inv,
                      c02 * inv,
                      (m[1] * m[6] - m[0] * m[7]) * inv,
                      (m[0] * m[4] - m[1] * m[3]) * inv};
  for (int32_t i = 0; i < 9; ++i) out[i] = r[i];
  return det != 0.0f ? 1 : 0;
}

float Anim_EvalSegmentTable(int32_t count, const ANIM_SEGMENT_ROW* rows, float x, float s) {
  if (count <= 0 || !rows) return 0.0f;
  int32_t i = 0;
  while (i < count && rows[i].x < x) ++i;
  if (i == 0) return PUL::RowValue(rows[0], s);
  if (i == count) return PUL::RowValue(rows[count - 1], s);
  const ANIM_SEGMENT_ROW &a = rows[i - 1], &b = rows[i];
  const float f = std::fmin(std::fmax((x - a.x) / (b.x - a.x), 0.0f), 1.0f);
  const float va = PUL::RowValue(a, s), vb = PUL::RowValue(b, s);
  return va + (vb - va) * f;
}

void Anim_ComposeBoneChain(KZQUATERNION* out, const KZQUATERNION* local, const int32_t* parents, int32_t bones) {
  if (!out || !local || !parents) return;
  for (int32_t bone = 1; bone < bones; ++bone) {
    const int32_t parent = parents[bone - 1];
    // A parent after its child has no rotation yet.
    if (parent < 0 || parent >= bone) continue;
    Util_MultiplyQuaternions(&out[bone], &out[parent], &local[bone]);
  }
}

int32_t Anim_HeadingDifference(const float a[4], const float b[4]) {
  return static_cast<int16_t>(static_cast<uint16_t>(PUL::Heading(b) - PUL::Heading(a)));
}

float Anim_GetCursorTime(const ANIM_EVENT_CURSOR* c) {
  return c && c->event ? c->event->time + c->loop_offset : 0.0f;
}

int32_t Anim_FindNearestEvent(ANIM_EVENT_CURSOR* cursor, int32_t event, float time) {
  if (!cursor || !cursor->animation) return 0;
  const float d = PUL::Duration(cursor->animation);
  const ANIM_EVENT* best = nullptr;
  float best_offset = 0.0f, best_gap = 0.0f;
  for (int32_t loop = -1; loop <= 1; ++loop)
    for (const ANIM_EVENT* e = Anim_FindEvent(cursor->animation, event); e; e = Anim_FindNextEvent(event, e)) {
      const float offset = static_cast<float>(loop) * d, gap = std::fabs(e->time + offset - time);
      if (!best || gap < best_gap) best = e, best_offset = offset, best_gap = gap;
    }
  if (!best) return 0;
  cursor->event = best;
  cursor->loop_offset = best_offset;
  return 1;
}

int32_t Anim_StepEventForward(ANIM_EVENT_CURSOR* cursor, int32_t event) {
  if (!cursor || !cursor->animation) return 0;
  const ANIM_EVENT* first = Anim_FindEvent(cursor->animation, event);
  if (!first) return 0;
  const ANIM_EVENT* next = cursor->event ? Anim_FindNextEvent(event, cursor->event) : first;
  if (!next) {
    next = first;
    cursor->loop_offset += PUL::Duration(cursor->animation);
  }
  cursor->event = next;
  return 1;
}

int32_t Anim_StepEventBack(ANIM_EVENT_CURSOR* cursor, int32_t event) {
  if (!cursor || !cursor->animation) return 0;
  const ANIM_EVENT* last = Anim_FindLastEvent(cursor->animation, event);
  if (!last) return 0;
  const ANIM_EVENT* previous = nullptr;
  if (cursor->event)
    for (const ANIM_EVENT* e = Anim_FindEvent(cursor->animation, event); e && e < cursor->event;
         e = Anim_FindNextEvent(event, e))
      previous = e;
  if (!previous) {
    previous = last;
    cursor->loop_offset -= PUL::Duration(cursor->animation);
  }
  cursor->event = previous;
  return 1;
}

int32_t Anim_ScanEventsBetween(const ANIM_CLIP* animation, float from, float to) {
  const float lo = std::fmin(from, to), hi = std::fmax(from, to);
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e && e->time <= hi; e = Anim_NextEvent(e)) {
    if (e->time < lo || e->id < ANIM_SCAN_FIRST_EVENT || e->id > ANIM_SCAN_LAST_EVENT) continue;
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind(e->id);
    if (kind && (kind->flags & ANIM_EVENT_STOPS_SLICE)) return 1;
  }
  return 0;
}

namespace pose_utils_local {
// The loop-adjusted time of the next or previous occurrence of the event
// from the cursor; 0 when the clip lacks it.
int32_t TimeOfStep(ANIM_EVENT_CURSOR from, int32_t event, int32_t forward, float* out) {
  if (!(forward ? Anim_StepEventForward(&from, event) : Anim_StepEventBack(&from, event))) return 0;
  *out = Anim_GetCursorTime(&from);
  return 1;
}
}  // namespace pose_utils_local

int32_t Anim_AlignPairedEvents(ANIM_EVENT_PAIR* pair, int32_t event) {
  if (!pair) return 0;
  if (!Anim_FindNearestEvent(&pair->first, ANIM_PAIR_ALIGN_EVENT, 0.0f) ||
      !Anim_FindNearestEvent(&pair->second, ANIM_PAIR_ALIGN_EVENT, pair->target_time))
    return 0;
  float c = 0.0f, e1 = 0.0f, h = 0.0f, e2 = 0.0f;
  const int32_t has_c = PUL::TimeOfStep(pair->first, ANIM_PAIR_CONTACT_EVENT, 1, &c);
  const int32_t has_e1 = PUL::TimeOfStep(pair->first, event, 1, &e1);
  const int32_t has_h = PUL::TimeOfStep(pair->second, ANIM_PAIR_CONTACT_EVENT, 0, &h);
  const int32_t has_e2 = PUL::TimeOfStep(pair->second, event, 1, &e2);
  if (has_c && c > 0.0f && has_e2 && pair->target_time > e2)
    Anim_StepEventForward(&pair->second, ANIM_PAIR_ALIGN_EVENT);
  else if (has_e1 && e1 < 0.0f && has_h && h > pair->target_time)
    Anim_StepEventBack(&pair->second, ANIM_PAIR_ALIGN_EVENT);
  return 1;
}

void Anim_PoseFromPosition(ANIM_POSE_POINT* out, const float position[4]) {
  if (!out || !position) return;
  for (int32_t i = 0; i < 3; ++i) {
    out->position[i] = position[i];
    out->metres[i] = position[i] * 0.01f;
  }
  out->position[3] = 1.0f;
  out->metres[3] = 1.0f;
}

int32_t Anim_TestAngleDeviation(int32_t a, float scale, int32_t offset, const int32_t angles[2]) {
  if (!angles) return 0;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t scaled = static_cast<int32_t>(scale * static_cast<float>(angles[i]));
    const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(a - scaled - offset));
    if ((d < 0 ? -d : d) >= ANIM_ANGLE_DEVIATION_LIMIT) return 0;
  }
  return 1;
}

int32_t Anim_ClassifyTurn(uint32_t state_flags, int32_t direction, const float position[4]) {
  if (!(state_flags & ANIM_TURNING_FLAGS)) return direction < 0 ? 2 : (direction > 0 ? 1 : 0);
  if (direction == 0) return 3;
  const bool outside = position && (std::fabs(position[0]) > ANIM_TURN_COURT_HALF_WIDTH ||
                                    std::fabs(position[2]) > ANIM_TURN_COURT_HALF_LENGTH);
  return (direction < 0 ? 6 : 4) + (outside ? 1 : 0);
}

float Anim_GetBlendWindow(ANIM_BLEND_WINDOW* state, float current_rate) {
  const float c = std::fmax(current_rate, ANIM_BLEND_FLOOR_RATE);
  if (!state) return c;
  const float w = std::fmax(state->end - state->start, ANIM_BLEND_FRAME);
  const float r = std::fmin(std::fmax(state->clock_remaining, 0.0f), std::fmax(state->clock_length, 0.0f));
  float target = c;
  if (r < w * 0.25f) {
    target = r / w;
  } else if (r < w * 0.625f) {
    target = ANIM_BLEND_FLOOR_RATE;
    state->end = state->start + w * (ANIM_BLEND_FLOOR_RATE / c);
  } else if (r < w) {
    target = ANIM_BLEND_FLOOR_RATE + (c - ANIM_BLEND_FLOOR_RATE) * (r - w * 0.625f) / (w * 0.375f);
  }
  const float step = std::fmin(ANIM_BLEND_FRAME / w, 1.0f);
  const float moved = c + (target - c) * step;
  return std::fmin(std::fmax(moved, std::fmin(c, target)), std::fmax(c, target));
}

float Anim_GetReleaseBlendTime(float state_time, const ANIM_RELEASE_TIMING* release, float ball_arrival, float time) {
  if (release && release->kind == ANIM_RELEASE_PASS_KIND && (release->flags & ANIM_RELEASE_PASS_FLAG)) {
    const float blend = release->blend;
    const float left = ball_arrival - time;
    if (ball_arrival > 0.0f && blend > 0.0f && left < blend) return blend * std::fmax(left / blend, 0.01f);
    return blend;
  }
  if (release && release->coded_time > 0) return static_cast<float>(release->coded_time) * 0.01f;
  return std::fmin(std::fmax(state_time, 0.05f), 3.0f);
}

void Anim_CopyPoseBlock(const ANIM_POSE_BLOCK* source, ANIM_POSE_BLOCK* out, int32_t words[ANIM_POSE_BLOCK_PARAMS]) {
  if (!source || !out || !words) return;
  for (int32_t i = 0; i < ANIM_POSE_BLOCK_PARAMS; ++i) words[i] = source->params ? source->params[i] : 0;
  *out = *source;
  out->params = words;
}

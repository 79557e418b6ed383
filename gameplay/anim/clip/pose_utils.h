// Small pose and timing computations the animation, multi-actor and ball
// code share: a 3 x 3 inverse, the segment-table curve, a bone chain's
// rotations, the heading difference of two planar directions, and cursors
// over a looping clip's events (nearest occurrence, steps with the loop
// wrap, the alignment of a pair of clips on their event 57, a scan for
// slice-stopping events), a pose point from a position, the deviation
// test of a heading against a stored angle pair and a state's turn code.
// Times of a cursor are loop-adjusted:
// the event's clip time plus the cursor's loop offset, a whole number of
// durations. Plain functions; nothing is kept.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct KZQUATERNION;
struct ANIM_EVENT;

// The inverse of a row-major 3 x 3 matrix by cofactors (out may be source);
// 0 when the determinant is 0, the out matrix then not finite.
int32_t Util_InvertMatrix3(const float source[9], float out[9]);

// A row of a segment table: at s0 the value y0, at s1 the value y1.
struct ANIM_SEGMENT_ROW {
  float x;
  float s0;
  float s1;
  float y0;
  float y1;
};
// Each row's value at s, linear and clamped to y0..y1 (a row whose s0 and
// s1 coincide steps from y0 to y1 there); the result blends, linearly in x,
// the values of the first row whose x is not below x and of the row before
// it; past either end the end row alone. 0 for an empty table. Rows ascend
// by x.
float Anim_EvalSegmentTable(int32_t count, const ANIM_SEGMENT_ROW* rows, float x, float s);

// out[bone] = out[parent] x local[bone] for bones 1..bones - 1 in order,
// parents[bone - 1] naming each parent; out[0], the root, is the caller's,
// and a bone whose parent does not come before it is left as it is.
void Anim_ComposeBoneChain(KZQUATERNION* out, const KZQUATERNION* local, const int32_t* parents, int32_t bones);

// Heading of b minus heading of a, each of its (x, z), as a 16-bit angle in
// -0x8000..0x7fff.
int32_t Anim_HeadingDifference(const float a[4], const float b[4]);

struct ANIM_EVENT_CURSOR {
  const ANIM_CLIP* animation;
  const ANIM_EVENT* event;  // null until placed
  float loop_offset;        // seconds, a multiple of the duration
};
// The cursor's loop-adjusted time; 0 when not placed.
float Anim_GetCursorTime(const ANIM_EVENT_CURSOR* cursor);
// Puts the cursor (whose animation is set) on the occurrence of the event
// nearest the time, counting the clip also one loop earlier and later; on
// a tie the earliest. 0, the cursor unchanged, when the clip lacks the event.
int32_t Anim_FindNearestEvent(ANIM_EVENT_CURSOR* cursor, int32_t event, float time);
// Moves the cursor to the previous or next occurrence of the event from
// where it stands, wrapping round the loop with the loop offset moved by
// the duration (an unplaced cursor starts at the loop's start). 0, the
// cursor unchanged, when the clip lacks the event.
int32_t Anim_StepEventBack(ANIM_EVENT_CURSOR* cursor, int32_t event);
int32_t Anim_StepEventForward(ANIM_EVENT_CURSOR* cursor, int32_t event);

// The ids and the event class (the slice-stopping class of the event-kind
// table, anim_clip.h) the scan looks for.
constexpr int32_t ANIM_SCAN_FIRST_EVENT = 23;
constexpr int32_t ANIM_SCAN_LAST_EVENT = 58;
// 1 when an event of id 23..58 of that class lies between the two times
// (either order, both ends included); else 0.
int32_t Anim_ScanEventsBetween(const ANIM_CLIP* animation, float from, float to);

// Two clips played together: the first from time 0, the second at the
// target time.
struct ANIM_EVENT_PAIR {
  ANIM_EVENT_CURSOR first;
  ANIM_EVENT_CURSOR second;
  float target_time;
};
constexpr int32_t ANIM_PAIR_ALIGN_EVENT = 57;
constexpr int32_t ANIM_PAIR_CONTACT_EVENT = 27;
// Puts the first cursor on the event 57 nearest 0 and the second on the one
// nearest the target time, then moves the second one occurrence on when
// the first clip's next event 27 lies ahead (c > 0) and the target time is
// past the second's next given event, or one back when the first's next
// given event lies behind (e1 < 0) and the second's previous event 27 is
// past the target time. 0 when either clip lacks event 57.
int32_t Anim_AlignPairedEvents(ANIM_EVENT_PAIR* pair, int32_t event);

// A pose point: the position with its fourth lane 1, and the same point in
// metres (x 0.01) with its fourth lane 1.
struct ANIM_POSE_POINT {
  float position[4];
  float metres[4];
};
void Anim_PoseFromPosition(ANIM_POSE_POINT* out, const float position[4]);

// Two 16-bit deviations of a from a stored pair of angles: a - scale x
// angles[i] - offset. 1 while both stay under 30 degrees (5462 units); 0 at
// the first that reaches it.
constexpr int32_t ANIM_ANGLE_DEVIATION_LIMIT = 5462;
int32_t Anim_TestAngleDeviation(int32_t a, float scale, int32_t offset, const int32_t angles[2]);

// The turn code of a state for a turn direction. Without the turning flags
// (0x380) of the state's flag word: 2 for a negative direction, 1 for a
// positive one, 0 for none. With them: 3 for none, 6 (negative) or 4
// (positive), one higher when the actor stands outside the court (beyond
// 762 cm sideways or 1432.56 cm lengthways).
constexpr uint32_t ANIM_TURNING_FLAGS = 0x380u;
constexpr float ANIM_TURN_COURT_HALF_WIDTH = 762.0f;
constexpr float ANIM_TURN_COURT_HALF_LENGTH = 1432.56f;
int32_t Anim_ClassifyTurn(uint32_t state_flags, int32_t direction, const float position[4]);

// A state's blend window (its start and end, seconds of the clip) and its
// clock (the time left, clamped to 0..length).
struct ANIM_BLEND_WINDOW {
  float start;
  float end;
  float clock_remaining;
  float clock_length;
};
constexpr float ANIM_BLEND_FRAME = 1.0f / 30.0f;
constexpr float ANIM_BLEND_FLOOR_RATE = 0.25f;
// The play rate that eases a state out over its window: with w the window
// (at least one frame), r the clock's time left and c the rate (at least
// 0.25), the target is r / w under w / 4, 0.25 under 5w / 8 (the window end
// then pulled in by 0.25 / c of the window), rising linearly to c at w, and
// c beyond; the answer moves from c toward it by one frame of the window.
float Anim_GetBlendWindow(ANIM_BLEND_WINDOW* state, float current_rate);

// A release's timing: its kind (4 a pass, with ANIM_RELEASE_PASS_FLAG), its
// own blend and its coded time in hundredths of a second.
struct ANIM_RELEASE_TIMING {
  int32_t kind;
  uint32_t flags;
  float blend;
  int32_t coded_time;
};
constexpr int32_t ANIM_RELEASE_PASS_KIND = 4;
constexpr uint32_t ANIM_RELEASE_PASS_FLAG = 0x80000000u;
// The blend out of a release: a pass's own blend, shortened in proportion
// (to no less than 0.01 of it) when the ball arrives before it ends
// (ball_arrival, a gameplay time; 0 or less when none is known, time now);
// else the coded time x 0.01 when positive; else the state's time clamped
// to 0.05..3 s.
float Anim_GetReleaseBlendTime(float state_time, const ANIM_RELEASE_TIMING* release, float ball_arrival, float time);

// A pose block with its 44-word parameter list.
constexpr int32_t ANIM_POSE_BLOCK_PARAMS = 44;
struct ANIM_POSE_BLOCK {
  const ANIM_CLIP* clip;
  float time;
  float weight;
  uint32_t flags;
  int32_t* params;  // ANIM_POSE_BLOCK_PARAMS words; null none
};
// out := source with its parameter list copied into words, out pointing at
// the copy (a missing list copies zeros).
void Anim_CopyPoseBlock(const ANIM_POSE_BLOCK* source, ANIM_POSE_BLOCK* out, int32_t words[ANIM_POSE_BLOCK_PARAMS]);

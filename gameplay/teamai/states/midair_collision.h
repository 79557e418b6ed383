// The strategies of the multi-actor search that pairs two players meeting
// in the air (a jumper and another jumper, or a jumper landing on a
// standing player), and the hand-off's candidate preparation, flag match
// and acceptance.
//
// MIDAIR_COLLISION_UTIL and its subclass AIR_TO_GROUND_COLLISION_UTIL take
// the twenty operations of MULTI_ANIM_UTIL and add their own: the motion
// vectors, the contact time, the launch, the height mismatch, the angle
// factor, the largest approach angle and the fall time. A search of these
// kinds runs over MIDAIR_CANDIDATE rows and a MIDAIR_MATCH (its launch
// blocks and timing); the hand-off's over HANDOFF_MULTI_CANDIDATE rows and
// a HANDOFF_REQUEST (its situation words). Speeds are planar speeds of the
// physics record; 259.08 cm/s separates moving from standing. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/core/path_clearance.h"

struct ANIM_CLIP;
struct ANIM_EVENT;

constexpr float MIDAIR_MOVING_SPEED = 259.08f;
constexpr float MIDAIR_GRAVITY = -923.4f;  // cm/s^2

struct MIDAIR_PART {
  float contact_time;    // event 41 of the participant's animation
  float contact_height;  // root height at the contact time
  int32_t travel_heading;  // of the root's travel at contact
  float start_height;    // root height at the candidate's start time
};

// Candidate flag bits of the mid-air rows.
constexpr uint32_t MIDAIR_STANDING_ROW = 1u << 21;  // usable while the first actor moves at most 259.08 cm/s
constexpr uint32_t MIDAIR_MOVING_ROW = 1u << 22;    // usable while he moves faster; the sides must match

struct MIDAIR_CANDIDATE : MULTI_ANIM_CANDIDATE {
  float start_point[4];  // the aligned start transform
  int32_t start_heading;
  int32_t valid;
  int32_t approach_heading;
  float reference_speed;
  MIDAIR_PART parts[2];
  float lateral[2];  // the second participant's offset in the first's frame
  int32_t relative_heading;
  float lateral_time;
  float blend_fraction;  // 0..1
  float height_offset[2];  // a, b of the height mismatch
  // The basket window.
  int32_t basket_window;
  int32_t base_heading;
  float offset[4];
  int32_t angle_window[2];     // whole degrees
  int32_t relative_window[2];  // whole degrees
  float distance_window[2];    // feet
};

// The generic search aligns and scores in its own match records, so the
// launch blocks and timing are the match's own words.
using MIDAIR_MATCH = MULTI_ANIM_MATCH;

struct MIDAIR_COLLISION_UTIL : MULTI_ANIM_UTIL {
  using MULTI_ANIM_UTIL::MULTI_ANIM_UTIL;
  // 1: swaps bits 6, 8, 10, 14 and 17 with the bit above each.
  uint32_t MirrorFlags(uint32_t flags) const override;
  // 3: the base resolution, then per candidate the participants' lateral
  // offset and relative heading at contact, the aligned start, the contact
  // times and heights and the travel headings.
  void ResolveAnims(MULTI_ANIM_CANDIDATE* const* candidates, int32_t count) const override;
  // 6: the pair's targets along the line between them, headings and launches.
  void AlignParticipants(MULTI_ANIM_MATCH* match) const override;
  // 7: the larger of the distance and heading terms (lower is better).
  float CheckCandidate(const MULTI_ANIM_MATCH* match, float distance_weight, float angle_weight) const override;
  // 12: start time, early window (blend time), late window (correction
  // window), fall factor (rate), 1 (ball hand) and the ready word (turn by
  // root). The fall factor keeps the base's 1: slot 31 answers 0 for a
  // participant on the floor, which as the rate would stop the pair.
  void FillBlendParams(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                       MULTI_ANIM_PARTICIPANT_LIST* list) const override;
  // 13: both participants approach their targets within the largest angle.
  int32_t ApplyDirectionConstraints(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const override;
  // 14: each participant can reach his contact point, then the base test.
  int32_t ValidateAgainstActors(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const override;
  // 15: the first participant's motion flag, basket window and scale.
  int32_t Accept(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const override;
  // 17: the base start, then the participant's vertical launch.
  void PlayParticipantAnim(GAME_ACTOR* actor, const MULTI_ANIM_MATCH* match) const override;

  // 20: the actor's velocity above 259.08 cm/s, else 259.08 cm along its
  // facing; the rise is 0 (no jump mark is kept yet).
  virtual void GetMotionVectors(const GAME_ACTOR* actor, float out[4], float* rise) const;
  // 26: the launch of participant k: speed and acceleration.
  virtual void ComputeLaunch(const MIDAIR_CANDIDATE* candidate, int32_t k, const GAME_ACTOR* actor, float scale,
                             int32_t use_animation, float* speed, float* acceleration) const;
  // 27: the time of event 41 in the clip (0 without).
  virtual float GetContactTime(const ANIM_CLIP* clip) const;
  // 28: |(a - b) - (y1 / s1 - y2 / s2)|.
  virtual float GetHeightMismatch(const MIDAIR_CANDIDATE* candidate, const GAME_ACTOR* a, const GAME_ACTOR* b) const;
  // 29: 1 - 0.34 x (degrees between the vectors) / 60, within 0.66..1.
  virtual float GetAngleFactor(const float a[4], const float b[4]) const;
  // 30: 10923 (60 degrees).
  virtual int32_t GetMaxApproachAngle() const;
  // 31: the jump timing (TeamAI_SolveJumpTiming).
  virtual float GetFallTime(const MIDAIR_CANDIDATE* candidate, int32_t k, const GAME_ACTOR* actor) const;
};

// An air-to-ground pairing: which of its two actors is airborne, the
// pairing's start time and play rate, per actor track the animation, the
// landing time, the target point and height, and the blend time the
// strategy stores for it.
struct AIR_TO_GROUND_TRACK {
  const ANIM_CLIP* animation;
  float landing_time;
  float target[4];
  float target_height;
};
struct AIR_TO_GROUND_PAIRING {
  GAME_ACTOR* actors[2];
  int32_t airborne;  // 0 or 1
  float start_time;
  float play_rate;
  AIR_TO_GROUND_TRACK tracks[2];
  float blend_time;
};
constexpr int32_t AIR_TO_GROUND_AIRBORNE_FACING = 8192;  // 45 degrees
constexpr int32_t AIR_TO_GROUND_GROUND_FACING = 16384;   // 90 degrees

// The air-to-ground kind: a candidate too close for its angle off the
// participant's facing is refused before the base path test. Its own
// pairing operations follow the mid-air ones: the contact event time is
// GetContactTime (event 41), the landing timing TeamAI_SolveJumpTiming.
struct AIR_TO_GROUND_COLLISION_UTIL : MIDAIR_COLLISION_UTIL {
  using MIDAIR_COLLISION_UTIL::MIDAIR_COLLISION_UTIL;
  int32_t ValidateAgainstActors(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const override;
  // The first of the two tracks whose animation has event 41 and not 40;
  // 0 when neither.
  int32_t ChooseAirborne(const ANIM_CLIP* first, const ANIM_CLIP* second) const;
  // d x 0.4 / 45.72 + 0.1 s within 0.1..0.5, d the planar distance from the
  // airborne actor to his target; stored as the pairing's blend time.
  float GetPairBlendTime(AIR_TO_GROUND_PAIRING* pairing) const;
  // {0, 0, 0, the largest float, the largest float}.
  void GetInitialScore(float out[5]) const;
  // The airborne actor's ballistic launch that reaches his target height
  // (times his scale) at his landing time under 923.4 cm/s²: the vertical
  // speed and -923.4; 0 and 0 for the other actor or no time to fly.
  void GetPairLaunch(const AIR_TO_GROUND_PAIRING* pairing, int32_t k, const GAME_ACTOR* actor, float* vertical_speed,
                     float* gravity) const;
  float GetPairEventTime(const AIR_TO_GROUND_PAIRING* pairing) const;
  int32_t GetFacingTolerance(const AIR_TO_GROUND_PAIRING* pairing, int32_t k) const;
  float GetPairLandingTiming(const AIR_TO_GROUND_PAIRING* pairing, const MIDAIR_CANDIDATE* candidate) const;
};

// The jump timing of participant k (0 or 1) of a candidate: when the actor
// rises or stands above his contact height (root height over the contact
// height at his model scale), the time he comes down to it under
// 30.295277 ft/s^2 (the ballistic solve in feet), less the candidate's
// start time, over its reference speed; 0 when he neither rises nor stands
// above it, or without a solution.
float TeamAI_SolveJumpTiming(const MIDAIR_CANDIDATE* candidate, int32_t k, const GAME_ACTOR* actor);

// The shared objects (they hold no state); both answer the participant
// record of an actor in the body-contact state (0x50000004).
MULTI_ANIM_PARTICIPANT* TeamAI_GetBodyContactParticipant(GAME_ACTOR* actor);
MIDAIR_COLLISION_UTIL* TeamAI_GetMidairUtil();
AIR_TO_GROUND_COLLISION_UTIL* TeamAI_GetAirToGroundUtil();

// The earliest event 20, 29, 30 or 31 over the clips (the first found on a
// tie); null when none has one.
const ANIM_EVENT* TeamAI_FindEarliestJumpEvent(const ANIM_CLIP* const* clips, int32_t count);

// The hand-off rows: the base candidate with the hand-off words, the mask
// and value of the situation word, two 64-bit mask/value pairs, and per
// participant the whole animation's root travel.
struct HANDOFF_MULTI_CANDIDATE : MULTI_ANIM_CANDIDATE {
  HANDOFF_CANDIDATE handoff;  // the early travel heading and speed
  uint32_t situation_mask, situation_value;
  uint64_t w1, w2, w3, w4;
  float travel[2][4];  // x, 0, z, 0
};
struct HANDOFF_REQUEST : MULTI_ANIM_REQUEST {
  uint32_t situation;
  uint64_t s1, s2;
};
// The 64-bit set mirrors of a mirrored hand-off: W1/W2 swap (22, 23),
// (24, 25), (26, 27), (29, 30), (31, 32), (33, 34); W3/W4 swap (17, 18),
// (24, 25), (26, 27), (32, 33).
uint64_t TeamAI_MirrorHandOffSetA(uint64_t w);
uint64_t TeamAI_MirrorHandOffSetB(uint64_t w);

// Before an animation that binds several actors starts, its participants
// must reach their spots without running through another player; once it
// is chosen they are put in place. A path is the planar segment between two
// points; another player blocks it when the whole chord of the circle of
// the clearance radius around his predicted position lies on the segment
// (a circle only touched at one end, its other crossing beyond, does not).
// A player's predicted position is his physics position, carried on by his
// planar velocity for a short time while his state still carries speed.
// Other players are the on-court players not taking part. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"

struct GAME_ACTOR;

// What the path test reads of a chosen candidate: its flag word and its
// participants with their start points (planar x, z in participant order).
constexpr uint32_t MULTI_ANIM_NO_CLEARANCE = MULTI_ANIM_SKIP_PATH_TEST;
struct MULTI_ANIM_PATH_CANDIDATE {
  uint32_t animation_flags;
  int32_t participant_count;  // 0..MULTI_ANIM_PARTICIPANTS
  GAME_ACTOR* participants[MULTI_ANIM_PARTICIPANTS];
  float start_points[MULTI_ANIM_PARTICIPANTS][2];
};

// A group start's list: each participant with the point it moves to.
struct MULTI_ANIM_GROUP_ENTRY {
  GAME_ACTOR* actor;
  float target[4];
};
struct MULTI_ANIM_GROUP_PATH {
  int32_t count;  // 0..MULTI_ANIM_PARTICIPANTS
  float radius;   // cm
  MULTI_ANIM_GROUP_ENTRY entries[MULTI_ANIM_PARTICIPANTS];
};

// 1 when the segment from a to a + d is not blocked by the circle of
// radius r around p; a segment of length 0 is never blocked.
int32_t MultiAnim_IsSegmentClear(const float a[2], const float d[2], const float p[2], float r);
// The predicted planar position of a player, carried on for `ahead` s.
void MultiAnim_PredictPlayerPoint(const GAME_ACTOR* player, float ahead, float out[2]);

// 1 when no participant far enough from its target (15.24 cm and more)
// runs through a player outside the list (predicted 0.2 s ahead, the
// list's radius).
int32_t MultiAnim_IsGroupPathClear(const MULTI_ANIM_GROUP_PATH* group);

// 1 when no on-court player outside the candidate blocks a path between
// two of its start points (his position predicted 0.3 s ahead, radius r);
// a candidate flagged MULTI_ANIM_NO_CLEARANCE always passes.
int32_t MultiAnim_ArePathsClear(const MULTI_ANIM_PATH_CANDIDATE* candidate, float r);

// The hand-off's candidate words the pass-family steps read: two hand-off
// flag words and, per participant, its travel heading (16-bit in 32) and
// speed.
struct HANDOFF_CANDIDATE {
  uint32_t handoff_flags[2];
  struct {
    int32_t heading;
    float speed;
  } participants[2];
};
// Slot 19 overridden (a path test twice as wide) and 18 (no ring checks).
struct HANDOFF_MULTI_ANIM_UTIL : PASS_MULTI_ANIM_UTIL_BASE {
  using PASS_MULTI_ANIM_UTIL_BASE::PASS_MULTI_ANIM_UTIL_BASE;
  static constexpr float HANDOFF_CLEAR_RADIUS = 60.96f;
  float GetClearRadius() const override { return HANDOFF_CLEAR_RADIUS; }
  int32_t IsEnabled() const override { return 0; }
  // 10 (multianim/passes/hand_off_events.h): no claim younger than 10 s (an older
  // one cleared), the root at 60.96 cm or higher, then the base test.
  int32_t CheckParticipant(const MULTI_ANIM_MATCH* match, const MULTI_ANIM_REQUEST* request,
                           const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t slot) const override;
  // 3, 4 and 15, the team AI's (teamai/states/midair_collision.h): each candidate's
  // partner animation resolved, its early travel (0.3 s) and whole travel
  // per participant; the situation
  // word and both 64-bit sets match; the pass acceptance, then a receiver
  // beyond the arc only while the hand-off leaves him 45.72 cm beyond it.
  void ResolveAnims(MULTI_ANIM_CANDIDATE* const* candidates, int32_t count) const override;
  int32_t FlagsMatch(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                     int32_t mirrored) const override;
  int32_t Accept(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const override;
  // Slots 20..22 read the candidate's hand-off words (its HANDOFF_CANDIDATE,
  // teamai/states/midair_collision.h) through the three record rules below.
  int32_t GetMovingFlag(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant) const override;
  float GetStartSpeed(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant) const override;
  int32_t GetStartDirection(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant,
                            int32_t mirrored) const override;
  // Participant 0 moves with any of bits 2..4 of the first flag word,
  // participant 1 with bit 2 or 3 of the second; others never.
  static int32_t IsMovingParticipant(const HANDOFF_CANDIDATE* record, int32_t index);
  static float GetParticipantSpeed(const HANDOFF_CANDIDATE* record, int32_t index);
  // Negated when mirrored.
  static int32_t GetParticipantHeading(const HANDOFF_CANDIDATE* record, int32_t index, int32_t mirrored);
};

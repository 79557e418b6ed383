// The pass strategy of the multi-actor search: the pass candidate (the base
// candidate with its pass record and the start motion of passer and
// receiver), the pass request (the base request with the pass situation,
// angle, distance and rating), and PASS_MULTI_ANIM_UTIL's overrides: the
// record's situation mask and its angle, rating and distance windows, the
// start speed test of both participants and the aiming of the alignment
// at the target. Participant 0 is the passer (role 1), 1 the receiver
// (role 2). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/passes/pass_table.h"

struct GAME_ACTOR;

// Start motion of a candidate's participants: the root travel over the
// first 0.3 s, as a heading and a speed; a participant moves at the start
// when the record asks for a moving start (mask bits 2..4) and that speed
// exceeds 60.96 cm/s.
constexpr float PASS_START_WINDOW = 0.3f;
constexpr float PASS_MOVING_START_SPEED = 60.96f;

struct PassAnimCandidate : MULTI_ANIM_CANDIDATE {
  PASS_ANIM_RECORD* record;  // linked at set-up
  int32_t start_direction[2];
  float start_speed[2];  // cm/s
  int32_t moving[2];
  uint32_t unread[3];
  // The sides whose flag test held in the search that numbered itself
  // search_serial (the pass search tests the flags first, the match
  // search asks again).
  uint32_t search_serial;
  int32_t search_sides;
};

// The pass extension of a request.
struct PASS_REQUEST : MULTI_ANIM_REQUEST {
  uint64_t situation;
  uint64_t required;
  int32_t angle;   // whole degrees, target direction minus the given heading
  float distance;  // feet
  int32_t rating;  // the passer's rating 10
  uint32_t search_serial;  // non-zero: the candidates' side words of this search hold
};

// The situation words of a pass or fallback search.
struct PASS_SITUATION {
  uint64_t situation;
  uint64_t required;
};

struct PASS_CHOICE {
  PASS_ANIM_RECORD* record;
  uint32_t unset[3];
  MULTI_ANIM_MATCH match;
  int32_t mirrored;
  int32_t turn;  // 0 unless a caller sets it
};

// 1 when the record has a moving-start bit (mask bits 2..4).
int32_t MultiAnim_PassRecordHasStartBits(const PASS_ANIM_RECORD* record);
// A pass situation word of a mirrored search: the pairs (22, 23), (24, 25),
// (26, 27), (29, 30), (31, 32), (33, 34) swap; every other bit stays.
uint64_t MultiAnim_MirrorPassWord(uint64_t word);
// Degrees to a 16-bit angle, rounded half away from zero (not wrapped).
int32_t MultiAnim_PassDegreesToAngle(int32_t degrees);

struct PASS_MULTI_ANIM_UTIL : PASS_MULTI_ANIM_UTIL_BASE {
  using PASS_MULTI_ANIM_UTIL_BASE::PASS_MULTI_ANIM_UTIL_BASE;
  // The base resolution, then each candidate's start motion.
  void ResolveAnims(MULTI_ANIM_CANDIDATE* const* candidates, int32_t count) const override;
  // The candidate flags against the request mask, then the record: its
  // situation mask against the required word (both words mirrored with a
  // mirrored test, the angle negated), its angle window (the whole circle
  // when both bounds are equal; relative to the pass direction with mask
  // bit 36), minimum rating and distance window. The request must be a
  // PASS_REQUEST and the candidate a PassAnimCandidate with a record.
  int32_t FlagsMatch(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                     int32_t mirrored) const override;
  // The release spot (participant 0's aligned position, moved by the
  // record's root travel when the passer moves at the start) aimed at the
  // first constraint's point along the record's pass direction.
  int32_t ApplyDirectionConstraints(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const override;
  // Each participant that moves at the start must be moving at 0.25..1.5
  // of its start speed (times the alignment scale), within 65 degrees of
  // its start direction.
  int32_t Accept(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const override;
  // A defender controlled by a user without assist flags only while the
  // offence has a play called; no claim younger than 10 s; standing (root
  // at 60.96 cm or higher); then the base test.
  int32_t CheckParticipant(const MULTI_ANIM_MATCH* match, const MULTI_ANIM_REQUEST* request,
                           const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t slot) const override;
  int32_t GetMovingFlag(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant) const override;
  float GetStartSpeed(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant) const override;
  int32_t GetStartDirection(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant,
                            int32_t mirrored) const override;
};
// The pass strategy object; its accessor is MultiAnim_GetPassParticipant.
const PASS_MULTI_ANIM_UTIL* MultiAnim_GetPassUtil();
// The participant record while the actor is in the two-actor pass state
// (category 0x1f, index 4); else null.
MULTI_ANIM_PARTICIPANT* MultiAnim_GetPassParticipant(GAME_ACTOR* actor);
// The participant tests the pass and hand-off strategies share: 0 while the
// actor's multi-actor claim is younger than 10 s (an older one is cleared)
// or its root lies below 60.96 cm (on the floor).
int32_t MultiAnim_IsClaimFreeAndStanding(GAME_ACTOR* actor);

// The static pass candidates of pass kinds 0..2 (212, 75 and 66; kinds 3
// and 4 have none): count and the list of pointers, null for none.
int32_t MultiAnim_GetPassCandidateCount(int32_t kind);
MULTI_ANIM_CANDIDATE* const* MultiAnim_GetPassCandidates(int32_t kind);
// Links candidate i of the list to record i (records 112 bytes apart) for
// i below count, resolves the candidates' animations and start motion;
// nothing for a count below 1. The candidates past count keep no record.
void MultiAnim_SetUpPassCandidates(PASS_ANIM_RECORD* records, MULTI_ANIM_CANDIDATE* const* candidates,
                                   int32_t count);

struct MOVE_DECISION;

// The passer's ball hand as situation bits 22 (the second hand) and 23
// (the first): from the last hand event of its animation while its state
// follows the clip's hands (flag bit 2), else from its state's hand bits;
// with both hand bits set only a court-side state (category 0x24) decides,
// by the court side.
uint64_t MultiAnim_GetBallHandBits(const GAME_ACTOR* passer);
// 1 when the actor stands on the side its team attacks toward: (attack
// direction, 1 without a team) x its x position above 0.
int32_t MultiAnim_GetCourtSide(const GAME_ACTOR* actor);
// The words of a pass search (decision flag bits are the decision's flag
// word): the pass type, the ball hand, the passer's state bits 33 and 34,
// bit 20 always (required with decision bit 5), bit 8 and the selected
// option's side bits 24 and 25.
void MultiAnim_BuildPassSituation(PASS_SITUATION* out, const GAME_ACTOR* passer, const MOVE_DECISION* decision);

// The pass animation over the decision's receiver options 1..5: for each
// listed option of list kind 0..2 (kinds 3 and 4 are not searched; none
// when decision flag bit 4 is set) the best match of the pass strategy over
// the kind's static candidates, the passer in role 1 and the option's
// receiver in role 2, aimed at the decision's target. The lowest score
// below the limit (15 for pass types 0 and 1, 40 for 2..4; ties keep the
// earlier option) wins: 1 with the choice in out and the decision's
// selected option set to it; else 0 and option 0. heading is the passer's
// reference heading for the pass angle.
int32_t MultiAnim_FindPassAnimation(GAME_ACTOR* passer, MOVE_DECISION* decision, PASS_CHOICE* out, int32_t heading);

// The passers around the pass line as situation bits: 28 for a player
// within 243.84 cm and 30 degrees of the heading, 27 and 26 for one within
// 182.88 cm on either side (up to 150 degrees off). The two and actors with
// flag bits 0 or 1 are left out.
uint64_t MultiAnim_GetCrowdingBits(const GAME_ACTOR* passer, const GAME_ACTOR* receiver, int32_t heading);
// The hand the receiver takes the ball in, as bits 31 and 32 (none when the
// selected option has a side word).
uint64_t MultiAnim_GetReceiverHandBits(const GAME_ACTOR* receiver, const MOVE_DECISION* decision,
                                       const GAME_ACTOR* passer);
// The words of the record-list searches (fallback, direct, auxiliary and
// throw lists): every pass-type bit but the decision's own, the ball hand,
// the state bits, bit 20, the cross-team bit 21, and unless decision bit 5
// the crowding, side, receiver-hand and decision-flag bits.
void MultiAnim_BuildFallbackSituation(PASS_SITUATION* out, const GAME_ACTOR* receiver, const GAME_ACTOR* passer,
                                      const MOVE_DECISION* decision);

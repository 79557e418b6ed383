// The strategy objects of the multi-actor animation search. An object is
// two words: its table of virtual operations and a participant accessor
// that answers an actor's participant record while the actor is in the one
// multi-actor state the object drives (null otherwise). Every step of a
// search goes through the operations, so a kind of multi-actor animation
// replaces only the steps it needs. Objects hold no other state; the
// shared ones are statics or built on first use. Main thread only.
//
// A search (MultiAnim_MatchCandidate) assigns actors to a candidate's
// slots by their roles (an odometer over the slots, last slot fastest),
// tries the animation and its mirror image, aligns the participants,
// rejects what does not fit and scores what does; lower is better and
// MULTI_ANIM_NO_SCORE means no match.
#pragma once
#include <cstdint>

#include "gameplay/multianim/core/multi_anim_candidate.h"

struct GAME_ACTOR;
struct MULTI_ANIM_PATH_CANDIDATE;

struct MULTI_ANIM_UTIL {
  using ACCESSOR = MULTI_ANIM_PARTICIPANT* (*)(GAME_ACTOR* actor);
  constexpr explicit MULTI_ANIM_UTIL(ACCESSOR accessor = nullptr) : participant(accessor) {}
  MULTI_ANIM_UTIL(const MULTI_ANIM_UTIL&) = default;
  MULTI_ANIM_UTIL& operator=(const MULTI_ANIM_UTIL&) = default;

  // The participant accessor; null for an object that drives no state.
  ACCESSOR participant;
  MULTI_ANIM_PARTICIPANT* GetParticipant(GAME_ACTOR* actor) const {
    return participant && actor ? participant(actor) : nullptr;
  }

  // Slot 0.
  virtual ~MULTI_ANIM_UTIL() = default;
  // 1: swaps the candidate flag bit pairs 6/7, 8/9 and 10/11.
  virtual uint32_t MirrorFlags(uint32_t flags) const;
  // 2: swaps participant flag bits 1 and 2.
  virtual uint32_t MirrorSideFlags(uint32_t flags) const;
  // 3: resolves both animations of every candidate of the list.
  virtual void ResolveAnims(MULTI_ANIM_CANDIDATE* const* candidates, int32_t count) const;
  // 4: (request mask & flag word, mirrored on side 1) == request value.
  virtual int32_t FlagsMatch(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                             int32_t mirrored) const;
  // 5: turns every target about the anchor by the angle and adds it to
  // every target heading.
  virtual void RotateAlignment(const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t angle,
                               MULTI_ANIM_ALIGNMENT* alignment) const;
  // 6: the alignment of the match (anchor, scale, targets).
  virtual void AlignParticipants(MULTI_ANIM_MATCH* match) const;
  // 7: MultiAnim_ScoreAlignment of the match.
  virtual float CheckCandidate(const MULTI_ANIM_MATCH* match, float distance_weight, float angle_weight) const;
  // 8, 9: the first actor of a role, and the next after current (null for
  // a fixed role and past the end).
  virtual GAME_ACTOR* GetActorByRole(int32_t role, const MULTI_ANIM_REQUEST* request) const;
  virtual GAME_ACTOR* GetNextActorByRole(int32_t role, GAME_ACTOR* current) const;
  // 10: 1 when the actor assigned to the slot may take part.
  virtual int32_t CheckParticipant(const MULTI_ANIM_MATCH* match, const MULTI_ANIM_REQUEST* request,
                                   const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t slot) const;
  // 11: 1 when a participant in a category-0x4e state may still take part.
  virtual int32_t Filter(const MULTI_ANIM_MATCH* match) const;
  // 12: the six playback parameters of the list.
  virtual void FillBlendParams(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                               MULTI_ANIM_PARTICIPANT_LIST* list) const;
  // 13: the request's two direction constraints; one turn at most.
  virtual int32_t ApplyDirectionConstraints(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const;
  // 14: 0 when a participant's path to the others crosses another player.
  virtual int32_t ValidateAgainstActors(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const;
  // 15: 1.
  virtual int32_t Accept(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const;
  // 16: nothing.
  virtual void OnStart(MULTI_ANIM_MATCH* match) const;
  // 17: starts one participant's part (its record already filled).
  virtual void PlayParticipantAnim(GAME_ACTOR* actor, const MULTI_ANIM_MATCH* match) const;
  // 18: gates the ring checks of a running group.
  virtual int32_t IsEnabled() const;
  // 19: the radius of the path test, 30.48 cm.
  virtual float GetClearRadius() const;

  // The path test over a path candidate, with this object's radius.
  int32_t ValidateAgainstActors(const MULTI_ANIM_PATH_CANDIDATE* candidate) const;
};

// Injuries: the mirror also swaps bits 13/14; a participant in a
// category-0x4e state is taken by candidates with any of bits 13..16.
struct INJURY_MULTI_ANIM_UTIL : MULTI_ANIM_UTIL {
  using MULTI_ANIM_UTIL::MULTI_ANIM_UTIL;
  uint32_t MirrorFlags(uint32_t flags) const override;
  int32_t Filter(const MULTI_ANIM_MATCH* match) const override;
};

// Off-ball moves: the start time drops for candidates sharing a bit with
// the off-ball start-time mask; the lead's end point must pass the
// placement tests of the candidate's bits 13..16.
struct OFFBALL_MULTI_ANIM_UTIL : MULTI_ANIM_UTIL {
  using MULTI_ANIM_UTIL::MULTI_ANIM_UTIL;
  void FillBlendParams(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                       MULTI_ANIM_PARTICIPANT_LIST* list) const override;
  int32_t Accept(const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* match) const override;
};

// Arena introductions: no blend, no correction, no ball hand; a part with
// an event 21 notes where and when its actor arrives. Its alignment is the
// presentation's, installed through MultiAnim_SetStadiumIntroAlignment
// (none installed: the base alignment).
struct STADIUM_INTRO_MULTI_ANIM_UTIL : MULTI_ANIM_UTIL {
  using MULTI_ANIM_UTIL::MULTI_ANIM_UTIL;
  void AlignParticipants(MULTI_ANIM_MATCH* match) const override;
  void FillBlendParams(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                       MULTI_ANIM_PARTICIPANT_LIST* list) const override;
  void PlayParticipantAnim(GAME_ACTOR* actor, const MULTI_ANIM_MATCH* match) const override;
};
void MultiAnim_SetStadiumIntroAlignment(void (*align)(MULTI_ANIM_MATCH* match));

// Passes and hand-offs: no ball-hand switch; three further slots the pass
// modules fill (until then no participant moves at the start).
struct PASS_MULTI_ANIM_UTIL_BASE : MULTI_ANIM_UTIL {
  using MULTI_ANIM_UTIL::MULTI_ANIM_UTIL;
  void FillBlendParams(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                       MULTI_ANIM_PARTICIPANT_LIST* list) const override;
  // 20..22.
  virtual int32_t GetMovingFlag(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant) const;
  virtual float GetStartSpeed(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant) const;
  virtual int32_t GetStartDirection(const MULTI_ANIM_CANDIDATE* candidate, int32_t participant,
                                    int32_t mirrored) const;

 protected:
  // The pass acceptance over this object's slots 20..22 (pass_strategy.h):
  // the pass's own and the hand-off's.
  int32_t AcceptStartMotion(const MULTI_ANIM_MATCH* match) const;
};
// PASS_MULTI_ANIM_UTIL: pass_strategy.h.

// The shared objects: the base object without a state, the arena
// introduction's and the injuries' (their states are the presentation's and
// the injury flow's, which name no accessor yet) and the off-ball one (its
// accessor is the off-ball state's, multi_anim_group.h).
const MULTI_ANIM_UTIL* MultiAnim_GetBaseUtil();
const STADIUM_INTRO_MULTI_ANIM_UTIL* Ball_GetStadiumIntroUtil();
const INJURY_MULTI_ANIM_UTIL* MultiAnim_GetInjuryUtil();
const OFFBALL_MULTI_ANIM_UTIL* MultiAnim_GetOffBallUtil();

// Settings the search reads, written outside the subsystem: the gameplay
// flag word whose bit 2 makes defenders count as human-controlled, the
// off-ball start-time mask, and the actor exempt from the ball-grip tests.
struct MULTI_ANIM_SEARCH_SETTINGS {
  uint32_t gameplay_flags;
  uint32_t offball_start_mask;
  const GAME_ACTOR* grip_exempt;
};
MULTI_ANIM_SEARCH_SETTINGS* MultiAnim_GetSearchSettings();
// 1 for a human-controlled actor, or a defender (the team without the ball)
// while the gameplay flag word has bit 2.
int32_t MultiAnim_CountsAsHuman(const GAME_ACTOR* actor);
void MultiAnim_ResetSearchSettings();

// The search entry points; a null strategy searches with the base object.
float MultiAnim_MatchCandidate(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_CANDIDATE* candidate,
                               const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* out, int32_t stop_at_first);
float MultiAnim_FindFirstMatch(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_CANDIDATE* const* candidates,
                               int32_t count, const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* out);
// The base alignment turn: participant 0's target turns by angle about the
// anchor, and every participant is placed from it by its start offset in
// the resource (carried by the root travel to the start time) turned by
// participant 0's new heading and scaled; every heading turns by angle.
void MultiAnim_RotateAlignmentBody(const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t angle, MULTI_ANIM_ALIGNMENT* al);
float MultiAnim_FindBestMatch(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_CANDIDATE* const* candidates,
                              int32_t count, const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* out);
float MultiAnim_FindRandomMatch(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_CANDIDATE* const* candidates,
                                int32_t count, const MULTI_ANIM_REQUEST* request, MULTI_ANIM_MATCH* out);
// The score of an aligned list: the mean distance of the participants
// farther than 24.384 cm from their targets (feet) and the weighted heading
// error (quarter turns), blended by the weights, in centimetre units. Both
// weights 0 cannot be blended: MULTI_ANIM_NO_SCORE.
float MultiAnim_ScoreAlignment(const MULTI_ANIM_PARTICIPANT_LIST* list, const MULTI_ANIM_ALIGNMENT* alignment,
                               float distance_weight, float angle_weight);
// Shared geometry of the multi-actor code: a planar turn by a 16-bit angle,
// (x, z) to (x cos r + z sin r, z cos r - x sin r); the position of a joint
// in a part's pose at time t (zero without a clip); an actor's joint in the
// world from its current joint matrices (zero without them).
void MultiAnim_TurnPlanar(float x, float z, int32_t angle, float* out_x, float* out_z);
void MultiAnim_SamplePartJoint(const ANIM_CLIP* clip, int32_t joint, float t, float out[3]);
void MultiAnim_GetJointWorld(const GAME_ACTOR* actor, int32_t joint, float out[4]);

// A participant's body while bound to a group: the hold bit 0x20 set, the
// court push off and the hold timer at 2000; unbound, the hold bit clear,
// the court push as it was before the binding and the timer 0.
void MultiAnim_MarkBound(GAME_ACTOR* actor, int32_t bound);

// Running a multi-actor animation: a found match is started on every
// participant at once (each switched into the group's state under the lock,
// given its participant record and started on its part), the members are
// linked in a ring, and each frame every member is slid toward its target
// during the correction window, its ball hand held where the ball was, and
// the ring checked. A member that leaves is unlinked and unlocked; a group
// that falls apart returns every member to free movement. The off-ball
// move of an offensive player and his defender is found and started here.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/core/multi_anim_strategy.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr int32_t MULTI_ANIM_RING_LIMIT = 12;

// The participant accessors of the contact state (category 0x42) and the
// off-ball state (0x44): the record while the actor is in that state.
MULTI_ANIM_PARTICIPANT* MultiAnim_GetContactParticipant(GAME_ACTOR* actor);
MULTI_ANIM_PARTICIPANT* MultiAnim_GetOffBallParticipant(GAME_ACTOR* actor);
// The contact state's shared object: base operations, contact accessor.
const MULTI_ANIM_UTIL* MultiAnim_GetContactUtil();

// Starts the match on all its participants (no descriptor: the contact
// state; no block: the 0x4E fill); 1.
int32_t MultiAnim_StartMatch(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_MATCH* match,
                             const ANIM_STATE_DESC* state, const void* block);
// The start of a found candidate: MultiAnim_StartMatch, then 1 only when
// every participant of the match entered the state (none given: the
// contact state) and plays its part of the shared clip; 0 for a match
// without a candidate, resource or participants.
int32_t MultiAnim_StartCandidate(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_MATCH* match,
                                 const ANIM_STATE_DESC* state, const void* block);
// Every multi-actor state's update calls this first: 1 while the group
// holds, 0 after it ended the group.
int32_t MultiAnim_UpdateParticipant(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
// Takes the actor out of its ring and clears its lock (its state stays);
// returns its participant record.
MULTI_ANIM_PARTICIPANT* MultiAnim_LeaveGroup(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
// Ends the actor's whole group: every actor in its state playing the same
// resource is unlocked and switched to free movement (quietly, without exit
// and enter, unless full).
void MultiAnim_EndGroup(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor, int32_t full);
// 1 or 2 when slot i is the ball holder whose hand the alignment pins: the
// list's ball-hand switch set, every other position weight exactly 0, the
// slot's actor the current holder (an on-court player, outside the local
// variant) without the state flag 0x20; 1 for the hand flag 0x400000, 2 for
// 0x800000; else 0.
int32_t MultiAnim_GetBallHand(const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t slot);

// The off-ball move: the request against the defender assigned to the
// actor, the best of the off-ball table (a score above 500 is none), its
// rate from rating 26 (0.75..1.15). 1 when found.
int32_t MultiAnim_FindOffBallMove(GAME_ACTOR* actor, MULTI_ANIM_MATCH* out);
// 0.75 + rating 26 x 0.4 / 99, within 0.75..1.15.
float MultiAnim_GetOffBallRate(const GAME_ACTOR* actor);
// Starts it in the off-ball state: the lead mark and the two values (B,
// then A) in every record, the second flag word's bit 1 set; 1.
int32_t MultiAnim_StartOffBallMove(const MULTI_ANIM_MATCH* match, int32_t value_a, int32_t value_b);

// Hand-offs: the giver hands the ball to a close team-mate in one two-actor
// animation, the giver in HANDOFF_GIVER_STATE and the receiver in
// HANDOFF_RECEIVER_STATE, both parts played in a shared frame. Each frame
// the lead fits the hands of the ring: the hands that touch in the authored
// animation get reach targets at a common, size-averaged spot (the contact
// state's hand placement with the hand-off strategy). The receiver's update
// that also hands the ball over is the ball code's (an entry of
// multianim_seams.h; empty, the fitting alone runs and no ball moves).
// The hand-off strategy object and its 23 static candidates, the two
// states' operations, and the ball-release step that event 34 runs (the
// pass release's, installed by it; none until then). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct GAME_ACTOR;
struct MULTI_ANIM_CANDIDATE;
struct MULTI_ANIM_PARTICIPANT;
struct HANDOFF_MULTI_ANIM_UTIL;

// {0x20000004, no enter, MultiAnim_UpdateHandoffGiver, MultiAnim_FinishHandoff,
// MultiAnim_ExitHandoffGiver}.
extern const ANIM_STATE_DESC HANDOFF_GIVER_STATE;
// {0x21000004, no enter, the ball code's receiver update (the fitting
// first), MultiAnim_FinishHandoff, MultiAnim_ExitHandoffReceiver}.
extern const ANIM_STATE_DESC HANDOFF_RECEIVER_STATE;

// The actor's participant record while its state is of category 0x20 or
// 0x21; else null.
MULTI_ANIM_PARTICIPANT* MultiAnim_GetHandoffRecord(GAME_ACTOR* actor);
// The hand-off strategy object (accessor MultiAnim_GetHandoffRecord).
const HANDOFF_MULTI_ANIM_UTIL* MultiAnim_GetHandOffUtil();
// The three words of a hand-off state's block after its participant
// record: the receiver's start speed (participant 1 of the candidate) and
// whether the giver stands on his positive side; cleared at the start.
struct HANDOFF_STATE_WORDS {
  float start_speed;
  int32_t giver_positive_side;
  int32_t word;
};
HANDOFF_STATE_WORDS* MultiAnim_GetHandoffWords(GAME_ACTOR* actor);
// The 23 static hand-off candidates (none names a clip the default set
// has) and their count.
MULTI_ANIM_CANDIDATE* const* MultiAnim_GetHandOffCandidates(int32_t* count);
// Game start: the candidates back to their compiled words, a previous
// game's resolution dropped.
void MultiAnim_InitHandoffTables();
// The hand-off strategy's resolution of the candidates (their animations,
// early and whole travel); the pass lists' set-up runs it last.
void MultiAnim_ResolveHandoffCandidates();

// 1 while the actor's hand-off runs: he is in a hand-off state with his
// participant record, and every member of his ring is too, in the same
// group (the ring closes back on him within the ring limit). Changes
// nothing.
int32_t MultiAnim_IsHandOffRunning(GAME_ACTOR* actor);
// 0 once the group ended, else 1 (only the lead, slot 0, fits the hands).
int32_t MultiAnim_FitHandoffContacts(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateHandoffGiver(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateHandoffReceiver(GAME_ACTOR* actor);
// An on-court player's hand grip codes cleared, then the requested move.
void MultiAnim_FinishHandoff(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void MultiAnim_ExitHandoffGiver(GAME_ACTOR* actor);
void MultiAnim_ExitHandoffReceiver(GAME_ACTOR* actor);
// Hold times zeroed, the group left, the hold bit cleared, bit 2 set, the
// link cleared, the common exit.
void MultiAnim_ExitHandoff(GAME_ACTOR* actor);

// 1 for an on-court player in a hand-off state whose ring holds a partner
// in the other hand-off state playing the same animation.
int32_t MultiAnim_TestHandOffPair(GAME_ACTOR* actor);

// The ball-release step (event 34) for the actor whose event fired; the
// pass set-up installs the pass release (planned_release.h).
void MultiAnim_SetReleaseStep(void (*step)(GAME_ACTOR* actor));
void MultiAnim_ReleaseStep(GAME_ACTOR* actor);

// The synchronised multi-actor state: two to five actors play one shared
// animation together (a contact pair, a collision, a tie-up). The
// multi-actor start (Ball_BindSyncedParticipants) switches every
// participant into ANIM_STATE_SYNCED_MULTI and fills the SYNC_PARTICIPANT
// block of its state; from then on the state, per participant and frame,
// slides it over a window onto where the shared animation wants it, checks
// that the ring of partners still plays, keeps the hands on each other (the
// slot-0 participant for the whole instance), turns a two-actor pair
// toward the lead's move heading, lets the actor turn to its stick after
// event 146 and near the end re-aims the remaining root motion at its next
// move target.
//
// An instance is told by three values all participants share: the
// candidate record of their states' pair record, the instance key and the
// instance scale (compared exactly). The participants form a ring through
// their next-actor links.
//
// The move target of the behaviours and the game type's keep test belong to
// code not written yet: they are named entries of TEAMAI_SYNC_SEAMS. A null
// entry is the empty world: no move target (nothing is re-aimed) and every
// contact animation may go on. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/clips/multi_anim_types.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct EXPRESSION_GROUP_PARTICIPANT;
struct GAME_ACTOR;
struct MULTI_ANIM_UTIL;

// The state of the synchronised animation, and the 0x43 row that shares its
// update and finish (a mid-air contact's); neither has an enter.
extern const ANIM_STATE_DESC ANIM_STATE_SYNCED_MULTI;    // 0x41000000
extern const ANIM_STATE_DESC ANIM_STATE_SYNCED_CONTACT;  // 0x43000000
constexpr int32_t SYNC_CATEGORY = 0x41;
constexpr int32_t SYNC_CONTACT_CATEGORY = 0x43;
constexpr int32_t SYNC_LINKED_CATEGORY = 0x47;
constexpr int32_t SYNC_MAX_PARTICIPANTS = 5;

// The participant's block is the multi-actor participant record at the
// start of its state's parameter block, read under the synchronised
// state's names: resource the participant table (per slot {animation, x
// and z offset, start heading}), target and target_heading the start point
// and heading (low 16 bits), slot 0..n-1, next the ring (slot k to k+1,
// the last to 0), scale the instance scale (the horizontal stretch is this
// over the model scale), error the drift still to apply over the window
// (x, z), progress the part of it applied (0..1), correction_start and
// correction_end the window (animation seconds); then the state's own
// words: instance key, pair turn (accumulated by TeamAI_TurnSyncedPair),
// hand contact, free-turn latch and time.
using SYNC_PARTICIPANT = MULTI_ANIM_PARTICIPANT;
static_assert(sizeof(SYNC_PARTICIPANT) <= ANIM_STATE_PARAMS_BYTES, "the participant block fits the state");

// The hand-contact rows: a hand within near cm of a partner's joint has
// the near weight, the far weight from far cm, linear between.
inline constexpr const GROUP_REACH_JOINT_ROW (&SYNC_CONTACT_JOINTS)[GROUP_REACH_PARTNER_JOINTS] = GROUP_REACH_JOINT_TABLE;
inline constexpr const GROUP_REACH_HAND_ROW (&SYNC_HAND_JOINTS)[GROUP_REACH_HANDS] = GROUP_REACH_HAND_TABLE;
// A hand goal is the state's reach channel of that hand (0 or 1): mode 0
// off, 2 partial, 3 full.
using HAND_GOAL = ANIM_REACH_CHANNEL;

// The candidate record's bits: the instance word's pair turn and hand
// contact (clear: hands), the slot entry's re-aim.
constexpr uint32_t SYNC_PAIR_TURN = 0x4u;
constexpr uint32_t SYNC_NO_HAND_CONTACT = 1u << 21;
constexpr uint32_t SYNC_REAIM = 0x10u;

struct TEAMAI_SYNC_SEAMS {
  int32_t (*Behavior_GetMoveTarget)(GAME_ACTOR* actor, float out[4]);
  int32_t (*GameType_MayKeepContactAnim)(GAME_ACTOR* actor);
};
// Copied; null restores the empty world.
void TeamAI_SetSyncSeams(const TEAMAI_SYNC_SEAMS* seams);
const TEAMAI_SYNC_SEAMS& TeamAI_GetSyncSeams();

// The start hook the multi-actor start runs for each participant after
// filling its block: the named script ended, its own animation played with
// the blend values and the turn to its start heading, its body marked, its
// stretch set, the animation clean-up, the gaze stood down and the group
// animation's expression.
void TeamAI_StartSyncedParticipant(GAME_ACTOR* actor, const EXPRESSION_GROUP_PARTICIPANT* candidate_block,
                                   int32_t count, float start, float blend, float rate);
int32_t TeamAI_UpdateSyncedMultiAnim(GAME_ACTOR* actor);
void TeamAI_FinishSyncedMultiAnim(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void TeamAI_ExitSyncedMultiAnim(GAME_ACTOR* actor);
// Every actor of the instance goes back to the default standing state.
void TeamAI_AbortSyncedMultiAnim(GAME_ACTOR* actor);
// Turns a two-actor ring about the actor by the wanted angle, at most 5000
// angle units a second at 121.92 cm falling to 1000 from 304.8 cm. 0 (no
// turn) outside a two-actor ring, else 1.
int32_t TeamAI_TurnSyncedPair(GAME_ACTOR* actor, int32_t wanted);
// The actor's block while its state is one of the two rows above or of the
// linked category 0x47 (the ring's members), else null: the participant
// accessor of the state's strategy object, through which the state also
// reaches its partners. Another state of category 0x43 keeps no block.
SYNC_PARTICIPANT* TeamAI_GetSyncedParticipant(GAME_ACTOR* actor);
// The state's strategy object: the base operations with the accessor above.
const MULTI_ANIM_UTIL* TeamAI_GetSyncedUtil();
// The ring's size: 0 outside categories 0x41 and 0x47.
int32_t TeamAI_CountSyncedParticipants(GAME_ACTOR* actor);
// The n-th partner along the ring (n >= 1); null when the chain leaves the
// synchronised categories or n <= 0.
GAME_ACTOR* TeamAI_GetSyncedPartner(GAME_ACTOR* actor, int32_t n);

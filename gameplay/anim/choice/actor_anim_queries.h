// Small questions other code asks the animation layer about one actor (may
// it be interrupted now, is it turning with its root motion, where is its
// partner, may it use the stick) and the marks animations leave on it (the
// hold mark, the attention acknowledgement, a pending own facing, the hold
// of its collision body). Nothing here keeps state of its own: every answer
// is read from the actor's ANIM_STATE, controller, physics record, body
// and current clip.
//
// The collision body is the actor's AI record: flag bit 5 marks an actor
// held by an animation, priority is its hold priority, radius and capped
// radius its collision and contact radii, linked_actor its partner link.
//
// Questions whose owners are later subsystems go through a services table;
// a null entry answers as a world without that subsystem (no teaser, no
// recorded situation player, nobody excused). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/events/hold_flag_types.h"

struct ACTOR_BLEND_CHANNEL;
struct ANIM_STATE;
struct ACTOR_PHYSICS;
struct GAME_ACTOR;

// A hold mark older than this is cleared by its readers.
constexpr float ANIM_HOLD_MARK_LIFE = 10.0f;
constexpr uint32_t ANIM_ATTENTION_REQUESTED = 1u << 5;  // flag_word1
constexpr uint32_t ANIM_ATTENTION_ACKNOWLEDGED = 1u << 6;
constexpr uint32_t ANIM_STATE_HELD_BIT = 1u << 3;  // flag_word2

// Writable at load: below this planar speed (cm/s) a moving actor is not
// interruptible.
extern float g_anim_interrupt_min_speed;

struct ANIM_ACTOR_QUERY_SERVICES {
  // The type of the pregame teaser's current moment; 0 when none runs.
  int32_t (*Presentation_GetTeaserMomentType)();
  // Run for a player whose attention was acknowledged.
  void (*TeamAI_RefreshFormation)(GAME_ACTOR* actor);
  void (*Rules_RefreshAssignments)(GAME_ACTOR* actor);
  // The balance bits of an actor in a contact state (bit 0: it may push).
  uint32_t (*MultiAnim_GetBalanceBits)(const GAME_ACTOR* actor);
  // The user's setup word 6 (0: the user takes no stick turns in states).
  int32_t (*GameMode_GetUserSlotValue6)(int32_t user_slot);
  // Set when the ball holder's free state of the current game state lets
  // him act with the ball.
  int32_t (*Ball_IsFreeStateEntrySet)(int32_t game_state);
  // The stage of play type 4 variant 1 (0 outside it).
  int32_t (*GameType_GetDrillStage)();
  // The restart record's further flag and the rules' recorded situation
  // player 0 (null: none).
  int32_t (*Rules_IsRestartFlagSet)();
  GAME_ACTOR* (*Rules_GetSituationPlayer)(int32_t index);
  // The timer of game state 18, in seconds since it began.
  float (*GameType_GetStateTimer)();
  // The behaviour layer excuses this actor from the stick rule.
  int32_t (*Behavior_IsExcused)(const GAME_ACTOR* actor);
  // The game time of the last possession change; none: -infinity.
  float (*Rules_GetPossessionChangeTime)();
  // The controller's request filter for a requested move.
  void (*Anim_FilterRequest)(GAME_ACTOR* actor, int32_t move);
};
// Null: every entry null.
void Anim_SetActorQueryServices(const ANIM_ACTOR_QUERY_SERVICES* services);
// The installed table, for a caller that fills one entry.
ANIM_ACTOR_QUERY_SERVICES Anim_GetActorQueryServices();

// A category-0x4B state's stored situation row.
struct ANIM_SITUATION_ROW {
  int32_t valid;
  int32_t marked;
  int32_t second_flag;  // set: the direction code is returned unchanged
  int32_t direction;    // 0 none, 1..4
  GAME_ACTOR* actor;    // the row's partner
};

// Weights 1, bounds +infinity and -infinity.
void Anim_ResetBlendChannel(ACTOR_BLEND_CHANNEL* channel);
// A scripted state's exit: the physics record's blend channel reset unless
// idle, and its motion blend restarted at weight 1 from the game time.
void Anim_RestartMotionBlend(ACTOR_PHYSICS* physics);
// Clears the two root-motion adjustment bits of the state.
void Anim_ClearRootMotionAdjust(GAME_ACTOR* actor);

// The hold mark: set by Anim_MarkHeld; a reader first clears a mark older
// than ANIM_HOLD_MARK_LIFE. 1 while it is set.
int32_t Anim_ReadHoldMark(ANIM_STATE* state);

void Anim_ReleaseActorHold(GAME_ACTOR* actor);
// What an action state set up on the actor's contact is put back: the
// model scale restored, the collision radius pair recomputed (capped at
// scale x 30.48), the root correction finished, the partner chain cut, and
// the action mark cleared: the body's hold bit and priority, and the AI
// record's action-running bit (0x20) and action timer.
void Anim_RestoreContactState(GAME_ACTOR* actor);
void Anim_AcknowledgeAttention(GAME_ACTOR* actor);
// Unless already requested: requests attention (not when it was
// acknowledged), clears the step-foot bits 22 and 23 and, for an on-court
// player, raises the commit mark.
void Anim_RaiseAttention(GAME_ACTOR* actor);
// 1 when neither attention bit (requested, acknowledged: bits 5 and 6 of
// the first flag word) is set; 0 without a state.
int32_t Anim_IsStateFlags60Clear(const GAME_ACTOR* actor);
// 1 in a state of category 0x10 or 0x11.
int32_t Anim_IsInCategory10Or11(const GAME_ACTOR* actor);
int32_t Anim_IsCommitMarkRaised();
void Anim_ClearCommitMark();
void Anim_MarkHeld(GAME_ACTOR* actor);
void Anim_ApplyPendingFacing(GAME_ACTOR* actor);
int32_t Anim_IsInterruptible(const GAME_ACTOR* actor);
// A negative threshold means 304.8 cm/s.
int32_t Anim_IsTurningWithRoot(const GAME_ACTOR* actor, float speed_threshold);
// 1 in front, 2 right, 3 left, 4 behind; 0 without a partner.
int32_t Anim_GetPartnerDirection(const GAME_ACTOR* actor);
// The deny kind of the actor's current animation, an index 0..4 into the
// deny-class table {0, 3, 1, 2, 0}: the direction code of a category-0x4B
// state's valid situation row; 0 in any other state.
int32_t Anim_GetDenyKind(const GAME_ACTOR* actor);
extern const int32_t ANIM_DENY_CLASS_TABLE[5];
int32_t Anim_HoldsBallInFreeState(const GAME_ACTOR* actor);
int32_t Anim_MayUseStick(const GAME_ACTOR* actor);
int32_t Anim_MayEnterAction(const GAME_ACTOR* actor);
int32_t Anim_IsUserPushingStick(GAME_ACTOR* actor);
int32_t Anim_IsAiOrAssisted(const GAME_ACTOR* actor);
// The requested move, or 0 outside a category-0x11 state.
int32_t Anim_CaptureCatchMove(GAME_ACTOR* actor);
int32_t Anim_CanStartCatch(GAME_ACTOR* actor);
// The state's timed flag (its reaction code); once more than 10 s have
// passed since its time stamp the flag is cleared first and the stamp set
// to +infinity. 0 without a state.
int32_t Anim_TestTimedFlag(ANIM_STATE* state);
// 1 in a category-0x11 state whose pending-catch word is 0; else 0.
int32_t Anim_HasNoPendingCatch(const GAME_ACTOR* actor);
int32_t Anim_IsInBallStateOpening(const GAME_ACTOR* actor);

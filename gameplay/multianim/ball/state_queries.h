// Small questions the multi-actor module answers for the rest of the
// gameplay code: whether a player is in a shot or the ball-holding state,
// which class a requested move, a stick push or a player's size falls
// into, whether he may take part in a contact, and the ten per-user action
// counters. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MULTI_ANIM_UTIL;

constexpr int32_t MULTIANIM_USER_COUNTERS = 10;

// Categories 10, 0x16, 0x17, 0x26 and 0x27.
int32_t MultiAnim_IsShotCategory(int32_t category);
int32_t MultiAnim_IsInHoldingState(const GAME_ACTOR* actor);
int32_t MultiAnim_IsHoldingPast(const GAME_ACTOR* actor, float time);
// Sets the requested move 0x13 (with the move-changed hook), argument 0x14.
void MultiAnim_ForceMove13(GAME_ACTOR* actor);
// 0 below magnitude 0.9; else 1 for |angle| below 0x1c73, 2 above 0x6aaa,
// 3 for a positive and 4 for a negative angle between (signed 16-bit).
int32_t MultiAnim_GetStickZone(int32_t angle, float magnitude);
// 2 for 0x13, 0x14, 0x23..0x29; 1 for 0x16, 0x17, 0x19..0x22; else 0.
int32_t MultiAnim_GetMoveClass(int32_t move);
// In a shot category the shot state's shot type; else 0.
int32_t MultiAnim_GetShotKind(GAME_ACTOR* actor);
int32_t MultiAnim_IsShotKind45(GAME_ACTOR* actor);
int32_t MultiAnim_IsCatchStateDescriptor(const ANIM_STATE_DESC* descriptor);
int32_t MultiAnim_IsCatchKind789(GAME_ACTOR* actor);
// 2 for 205.64 cm and 231 or more; else 1 from 195.48 cm; else 0.
int32_t MultiAnim_GetSizeClass(const GAME_ACTOR* actor);
// Clears a busy mark older than 10 s; 1 without a busy mark when the state
// is unlocked, of category 1, 2, 3, 7 or 0x25, or its lock may be left.
int32_t MultiAnim_IsAvailableForContact(GAME_ACTOR* actor);
// 1 in a shot category or the ball-holding state, or for an on-court
// player whose named script runs with any of its flags 0xf.
int32_t MultiAnim_IsShootingOrScripted(const GAME_ACTOR* actor);
int32_t MultiAnim_IsScriptFlag3Set(const GAME_ACTOR* actor);

// The back-down state (category 0x24): a follow-up move pending; the
// face-up hold (contact slot 4 or 10 with the face-up flag).
int32_t MultiAnim_HasPendingFollowUpMove(const GAME_ACTOR* actor);
int32_t MultiAnim_IsInFaceUpHold(const GAME_ACTOR* actor);
// Every on-court player in a category-0x34 or 0x2f state works on side 1.
void MultiAnim_ResetPostSides();

// Round the ring of start's multi-actor animation (the strategy's
// participant records, at most 12 steps): the last participant whose own
// animation carries the event; null when none does.
GAME_ACTOR* MultiAnim_FindParticipantWithEvent(const MULTI_ANIM_UTIL* util, GAME_ACTOR* start, int32_t event);

// In the back-down state with a live target (positive weight) in the
// participant record: the target (position and weight) and 1; else 0.
int32_t MultiAnim_GetBackDownTarget(GAME_ACTOR* actor, float out[4]);
// 1 when other is the first target player actor's assignment names, else -1.
int32_t MultiAnim_ScoreAssignedTarget(const GAME_ACTOR* actor, const GAME_ACTOR* other);
// The actor's stick (angle, magnitude) and 1; both 0 and result 0 for a
// missing actor or a computer player. A user whose control mode is 0 gets
// the angle in the actor's terms: plus his slot's base heading, minus the
// angle from the actor to the reference actor (none: 0).
int32_t MultiAnim_GetSlotStick(const GAME_ACTOR* reference, const GAME_ACTOR* actor, int32_t* out_angle,
                               float* out_magnitude);
// For a computer player holding the ball, the angle to his matchup against
// the angle to the basket: mode 1 beyond +0x18e4, mode 2 within 0x18e4, any
// other mode outside it. Humans: 0 (their direction-bit table is not built).
int32_t MultiAnim_IsStickInDirection(const GAME_ACTOR* actor, int32_t mode);
// The actor's facing minus the angle from where the animation's root ends
// (its whole root delta, x mirrored when asked, turned by the facing) to
// the point.
int32_t MultiAnim_GetRootTurnTo(const GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t mirror,
                                const float point[4]);

// Points the state's facing at the target of the actor's running move (kept
// without one). A stick of 0.1 or more, without the stop button, that points
// more than 120 degrees away from where the running clip's root still goes
// is dropped (magnitude 0) and the facing follows the root instead. The
// move spring then takes the stick magnitude as its speed, and a
// free-movement state with a choice table steps its choice.
void MultiAnim_UpdateMoveFacing(GAME_ACTOR* actor);

// A human controller's action raises its user slot's counter.
void MultiAnim_CountUserAction(const GAME_ACTOR* actor);
// 0 outside slots 0..9.
int32_t MultiAnim_GetUserActionCount(int32_t user_slot);
// The gameplay initialiser's: the ten counters cleared.
void MultiAnim_ResolveBallCounters();

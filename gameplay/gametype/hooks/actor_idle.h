// The game type's idle animation of an actor, asked for when a scripted
// moment hands a player back to the game type, and its other animations of
// an actor. No game type has animations yet: no idle is ever found, so a
// ball holder gives up his ball (state 8) on the second try and nothing
// starts; no actor is in a special game-type state and nothing plays.
// Also the tests that let a defender's guard movement ask for an idle
// action. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Non-zero when an idle started (the animation lock is then cleared);
// refused while the actor is locked unless forced.
int32_t GameType_StartActorIdle(GAME_ACTOR* actor, int32_t forced);
// 1 when the actor is in one of the game type's special animation states.
int32_t GameType_IsActorInSpecialAnim(const GAME_ACTOR* actor);
// 1 when the actor plays a scripted moment: one of those special states,
// the scripted one-shot state (teamai/states/one_shot_state.h) or a state of
// category 0x40 or 0x41; 0 for no actor.
int32_t GameType_IsInScriptedState(const GAME_ACTOR* actor);
// Plays the game type's animation of that kind (the record's when one is
// given); a positive speed is kept in the actor's physics record. 1 when an
// animation was found.
int32_t GameType_PlayActorAnim(GAME_ACTOR* actor, int32_t kind, uint32_t record, float speed);
// The speed last kept for the actor (0 without a physics record).
float GameType_GetActorAnimSpeed(const GAME_ACTOR* actor);

// The game type counts an actor available when he is an on-court player
// (court slot 1..5) not held in one of its special animation states.
int32_t GameType_IsActorAvailable(const GAME_ACTOR* actor);
// 1 for an available player in the offence's back court (z times its attack
// direction not positive) while the newest shot outcome is under 2 s old
// and its made flag is set (mode 1) or clear (mode 0).
int32_t GameType_TestIdleAfterEvent(const GAME_ACTOR* actor, int32_t mode);
// 1 for an available player in the offence's back court who is his side's
// drill actor while a drill that replaces the normal game logic runs.
int32_t GameType_TestActorIdle(const GAME_ACTOR* actor);

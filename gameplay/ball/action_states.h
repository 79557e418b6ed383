// Handlers the ball actions give their animation states: exits that undo
// what the action set up before the common exit, and the pending contact
// timer of the action words that several states and actions test (a timer
// started more than 10 s ago counts as not pending and is reset). The
// states themselves are the animation code's. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float BALL_CONTACT_TIMER_LIFE = 10.0f;  // s

// 1 while the actor's contact timer is pending; an older one is reset.
int32_t Ball_IsContactTimerPending(GAME_ACTOR* actor);
void Ball_StartContactTimer(GAME_ACTOR* actor);
void Ball_ClearContactTimer(GAME_ACTOR* actor);

// Category 0x28: the replay capture record of channel 11 closed, then the
// common exit (an actor kind without a capture kind closes nothing).
void Ball_ExitCaptureState(GAME_ACTOR* actor);
// Category 0x0d and the others of that row: the contact state restored,
// then the common exit.
void Ball_ExitContactState(GAME_ACTOR* actor);
// Category 0x09: the pending timer cleared, then the common exit.
void Ball_ExitCategory09(GAME_ACTOR* actor);

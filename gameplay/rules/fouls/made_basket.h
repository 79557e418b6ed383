// A ball that dropped through the hoop: reviewed, taken over by the game
// type, a free throw, or a field goal that counts; its points, the
// throw-in after it, the and-one, and the late-game hooks. The end of a
// free-throw attempt made or missed. The throw-in after a basket is the
// baseline spot (kind 5) beside the lane where the ball fell. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// The hoop's attack direction: +1 or -1, 0 when not given.
void Rules_OnBallThroughHoop(GAME_BALL* ball, int32_t side);
void Rules_OnBasketMade(GAME_ACTOR* shooter, GAME_BALL* ball, float side);
void Rules_ScoreTwoPointer(GAME_ACTOR* shooter, GAME_BALL* ball);
void Rules_ScoreThreePointer(GAME_ACTOR* shooter, GAME_BALL* ball);
void Rules_OnFreeThrowMade(GAME_ACTOR* shooter, int32_t side);
void Rules_OnFreeThrowMissed();
void Rules_ScoreBasketAndStopClock(GAME_ACTOR* shooter, GAME_BALL* ball);
void Rules_StartBasketReview();
// The hook pair of a basket: free throw 5/6, late and close 1/2, else 3/4
// (scoring team first). Late: a period above 4 or even with under 120 s;
// close: the margin after the basket 1 or 2.
void Rules_GetBasketHooks(int32_t period, float clock, int32_t margin, int32_t free_throw, int32_t hooks[2]);
// The clock held for a stoppage: raised to 0.105 s, the scorebug told the
// value when it was running.
void Rules_HoldGameClock();
// The next free throw of a trip after 1 s (game state 18).
void Player_ScheduleNextFreeThrow();
// A drill's practice pair for the shooter (kind 6).
void Player_AwardFreeThrows(GAME_ACTOR* shooter, int32_t flag);
// The team takes a throw-in behind its own baseline; the award ends.
void Rules_GiveThrowInToTeam(TEAM_GAME_RECORD* team, TEAM_GAME_RECORD* other);
// After the last technical shot: the saved award resumes, else a restart.
void Rules_ResumeAfterTechnicalFreeThrows();

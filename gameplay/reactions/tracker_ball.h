// The ball trackers: how long a holder keeps the ball, a holder who beats
// his man with two moves and scores or assists, a defender who gambles for
// a pass out of his reach, the pass before the assist, an open player late
// in the shot clock, the holder losing the ball, a pass that ends loose, a
// pass out of a move, a block jump with no shot coming, ball movement
// before a shot and the pressure on a holder who then loses the ball. The
// rules call the notifications at the named events; the dispatch of each
// event in its order is tracker_events.h's. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// Pass thrown (in this order).
void GameType_OnHandlerPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void GameType_OnSecondAssistPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void GameType_OnMovePassThrown(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t pass_flags);
void GameType_OnLoosePassThrown(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t pass_flags);
// Catch.
void GameType_OnSecondAssistCatch(GAME_ACTOR* catcher);
void GameType_OnMovePassCaught(GAME_ACTOR* catcher);
void GameType_OnBallMovementCatch(GAME_ACTOR* catcher);
// Made field goal.
void GameType_OnHandlerScored(GAME_ACTOR* scorer);
void GameType_OnSecondAssistScored(GAME_ACTOR* scorer);
void GameType_OnLateClockScored(GAME_ACTOR* scorer);
// After channel 4 (the assist) was awarded to the player.
void GameType_OnHandlerAssist(GAME_ACTOR* player);
void GameType_OnSecondAssistAssist(GAME_ACTOR* player);
void GameType_OnHandlerMove(GAME_ACTOR* player);
void GameType_OnInterceptAttempt(GAME_ACTOR* defender);
void GameType_OnInterceptDeflection(GAME_BALL* ball, GAME_ACTOR* deflector);
void GameType_OnBallMovementDeflection(GAME_ACTOR* deflector);
void GameType_OnHoldViolation(GAME_ACTOR* player);
void GameType_OnMovePassFoul(int32_t flag);
void GameType_OnBlockJumpFoul();
// At a shot release (the ball carries the shot's flags), after the rules
// cleared their contest slots.
void GameType_OnShotContest(GAME_BALL* ball, GAME_ACTOR* shooter, float contest_a, float contest_b,
                            GAME_ACTOR* defender, float value);
void GameType_OnLateClockShot(GAME_ACTOR* shooter);
void GameType_OnBlockJump(GAME_ACTOR* defender, uint32_t flags);
void GameType_ClearLostBallHolder();
// The post-award hooks (channels 77 and 7).
void GameType_OnPressureChannel(int32_t index, int32_t channel, uint32_t flags, float strength);
void GameType_OnLateClockChannel(int32_t index, int32_t channel, uint32_t flags, float strength);
// The hold time while a holder is seen, else 0.
float GameType_GetBallHoldTime();
// Whether the block-jump tracker holds a mark for the slot (1..5).
int32_t GameType_IsBlockJumpMarked(int32_t slot);

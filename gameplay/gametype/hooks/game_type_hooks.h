// The game type's hooks on the rules' shot, rebound, steal, turnover,
// violation and out-of-bounds events, and the free-throw trip test. A
// rebound goes to the drill's rebound hook (drill mode only); a steal, a
// turnover and a defensive violation go to the tutorial drill while its
// attempt runs in a phase (the steal, the turnover's failure, the foul and
// its failure). The three shot hooks take nothing over: the rules hand the
// shot events to the drills themselves, and no game type keeps shot
// counters. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// kind 2: a made shot, 3: a shot that ended without a basket.
void GameType_OnMadeShotHooks(GAME_ACTOR* shooter, GAME_BALL* ball, int32_t kind);
void GameType_OnMadeShotStats(GAME_ACTOR* shooter, GAME_BALL* ball);
void GameType_OnMissedShotStats(GAME_ACTOR* shooter, GAME_BALL* ball, int32_t value);
void GameType_OnRebound(GAME_ACTOR* player, int32_t offensive);
// The rebound trackers (gameplay/reactions/tracker_events.cpp).
void GameType_OnReboundTrackers(GAME_ACTOR* player);
void GameType_OnTurnover(GAME_ACTOR* player, int32_t kind);
void GameType_OnSteal(GAME_ACTOR* stealer);
void GameType_OnDefensiveViolation(GAME_ACTOR* player);
// The game type's own call on a ball out of bounds, asked before the
// rules whistle it: 1 when the game type deals with the ball itself (the
// three-point contest's update brings its balls back into play, the dunk
// contest keeps no rules), and the rules then call nothing.
int32_t GameType_OnBallOutOfBounds(const GAME_BALL* ball);
// 1 in the middle of a trip: the kind is not 7, shots are left and either
// one was awarded or fewer are left than were awarded.
int32_t GameType_IsMidFreeThrowTrip();

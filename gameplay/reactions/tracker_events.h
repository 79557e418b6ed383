// The rules' gameplay events as the situation trackers hear them: each
// entry calls the trackers' notifications in the order the trackers fix.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

void GameType_OnTrackersPassThrown(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t pass_flags);
// A player gains the ball from a pass.
void GameType_OnTrackersCatch(GAME_ACTOR* catcher, GAME_BALL* ball);
void GameType_OnTrackersFieldGoal(GAME_ACTOR* scorer);
// The shot release (the rules' shot dispatch): flag bit 1 of the next
// update, the matchups' shot matrix, the contest slots cleared and refilled
// by the contest tracker (defender null: the shooter's main defender), the
// late-clock and outnumbered-break trackers.
void GameType_OnTrackersShotReleased(GAME_BALL* ball, GAME_ACTOR* shooter, float contest_a, float contest_b,
                                     GAME_ACTOR* defender, float value);
// A personal foul of the kind.
void GameType_OnTrackersFoul(int32_t kind);
void GameType_OnTrackersSteal(GAME_ACTOR* stealer);
// Channel 4 (the assist) went to the player.
void GameType_OnTrackersAssist(GAME_ACTOR* player);
void GameType_OnTrackersViolation(GAME_ACTOR* player);
// A player touched the ball (the rules' deflection handler).
void GameType_OnTrackersDeflection(GAME_BALL* ball, GAME_ACTOR* deflector);
// A screen made contact with the screened defender.
void GameType_OnTrackersScreenContact(GAME_ACTOR* screener, GAME_ACTOR* defender);
// A player handed the ball in to restart play.
void GameType_OnTrackersRestart(GAME_ACTOR* inbounder);

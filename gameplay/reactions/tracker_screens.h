// The screen, rebound and restart trackers: screens whose beneficiary then
// scores or that make contact with a defender, box-outs credited at the
// next rebound, made basket or foul, the point guard who should come back
// for a big man's outlet, the player who restarts play when his side gains
// the ball, and the rate-limited award of the rules' player evaluation.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void GameType_OnScreenContactAssist(GAME_ACTOR* screener, GAME_ACTOR* defender);
void GameType_OnScreenContact(GAME_ACTOR* screener, GAME_ACTOR* defender);
void GameType_OnScreenAssistCatch(GAME_ACTOR* catcher);
void GameType_OnScreenAssistScored(GAME_ACTOR* scorer);
void GameType_OnScreenFoul(GAME_ACTOR* screener);
void GameType_OnBoxOut(GAME_ACTOR* player, float value);
void GameType_OnBoxOutRebound(GAME_ACTOR* rebounder);
void GameType_OnBoxOutScored(GAME_ACTOR* scorer);
void GameType_OnBoxOutFoul(int32_t kind);
void GameType_OnFoulBoxOut();
void GameType_OnOutletRebound(GAME_ACTOR* rebounder);
void GameType_RememberRestartPlayer(GAME_ACTOR* player);
void GameType_OnRestartCatch(GAME_ACTOR* catcher);
void GameType_OnRestartBallGained(GAME_ACTOR* player);
void GameType_OnPlayerEvaluated(GAME_ACTOR* player);
// The listed screeners (on-ball, off-ball).
int32_t GameType_GetScreenContactCount(int32_t on_ball);
GAME_ACTOR* GameType_GetRestartPlayer();

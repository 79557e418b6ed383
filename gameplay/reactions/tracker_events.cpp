#include "gameplay/reactions/tracker_events.h"

#include "gameplay/gametype/hooks/game_type_hooks.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/reactions/tracker_defence.h"
#include "gameplay/reactions/tracker_screens.h"
#include "gameplay/reactions/tracker_spacing.h"
#include "gameplay/reactions/tracker_table.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/situation_trackers.h"

void GameType_OnTrackersPassThrown(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t flags) {
  GameType_OnHandlerPass(passer, receiver);
  GameType_OnSecondAssistPass(passer, receiver);
  GameType_OnMovePassThrown(passer, receiver, flags);
  GameType_OnLoosePassThrown(passer, receiver, flags);
}

void GameType_OnTrackersCatch(GAME_ACTOR* catcher, GAME_BALL* ball) {
  GameType_OnSecondAssistCatch(catcher);
  GameType_OnScreenAssistCatch(catcher);
  GameType_OnRestartCatch(catcher);
  GameType_OnMatchupCatch(catcher, ball);
  GameType_OnMovePassCaught(catcher);
  GameType_OnBallMovementCatch(catcher);
}

void GameType_OnTrackersFieldGoal(GAME_ACTOR* scorer) {
  GameType_OnHandlerScored(scorer);
  GameType_OnSecondAssistScored(scorer);
  GameType_OnLateClockScored(scorer);
  GameType_OnMatchupScore(scorer);
  GameType_OnStopConverted();
  GameType_OnTransitionScore();
  GameType_OnScreenAssistScored(scorer);
  GameType_OnBoxOutScored(scorer);
}

void GameType_OnTrackersShotReleased(GAME_BALL* ball, GAME_ACTOR* shooter, float a, float b, GAME_ACTOR* defender,
                                     float value) {
  Rules_NoteChannelShotReleased();
  GameType_SnapMatchupsAtShot();
  Rules_ClearContestDefenders();
  if (!defender && shooter) GameType_GetMainDefender(shooter, &defender);
  GameType_OnShotContest(ball, shooter, a, b, defender, value);
  GameType_OnLateClockShot(shooter);
  GameType_OnOutnumberedShot();
}

void GameType_OnTrackersFoul(int32_t kind) {
  GameType_FlushDeferredAwardsB();
  GameType_OnFoulSpacing();
  GameType_OnOutnumberedFoul();
  GameType_OnBoxOutFoul(kind);
  GameType_OnMovePassFoul(1);
  GameType_OnBlockJumpFoul();
}

void GameType_OnTrackersSteal(GAME_ACTOR* stealer) {
  GameType_RememberStopper(stealer);
  GameType_ClearLostBallHolder();
}

void GameType_OnTrackersAssist(GAME_ACTOR* player) {
  GameType_OnHandlerAssist(player);
  GameType_OnSecondAssistAssist(player);
}

void GameType_OnTrackersDeflection(GAME_BALL* ball, GAME_ACTOR* deflector) {
  GameType_OnInterceptDeflection(ball, deflector);
  GameType_OnBallMovementDeflection(deflector);
}

void GameType_OnTrackersViolation(GAME_ACTOR* player) { GameType_OnHoldViolation(player); }

void GameType_OnTrackersScreenContact(GAME_ACTOR* screener, GAME_ACTOR* defender) {
  GameType_OnScreenContactAssist(screener, defender);
  GameType_OnScreenContact(screener, defender);
}

void GameType_OnTrackersRestart(GAME_ACTOR* inbounder) { GameType_RememberRestartPlayer(inbounder); }

// The rules' rebound notice: the box-outs, then the outlet.
void GameType_OnReboundTrackers(GAME_ACTOR* player) {
  GameType_OnBoxOutRebound(player);
  GameType_OnOutletRebound(player);
}

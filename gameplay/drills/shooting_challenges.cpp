#include "gameplay/drills/shooting_challenges.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/courteval/drill_block.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"

void GameType_StartFreeThrowAttempt() {
  GameType_StartChallengeAttempt();
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_FREE_THROW, 0);
  if (!trainee || !trainee->team) return;
  RULES_STATE* rules = Rules_GetState();
  rules->offence = trainee->team;
  rules->defence = trainee->team->opponent;
  if (const auto set_up = GameType_GetChallengeHookServices().Player_SetUpFreeThrow) set_up(trainee);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->team && a->controller) a->controller->assist_flags |= 0x100u;
  Behavior_ClearStack(trainee);
  GameType_GiveBallToActor(trainee);
}

void GameType_InstallFreeThrowChallenge() {
  // A scored free throw does not end the attempt: the free-throw flow does.
  GameType_BeginChallengeInstall(0, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartFreeThrowAttempt);
  CourtEval_SetDrillReleaseValuesHook(&GameType_OnChallengeShotReleased);
}

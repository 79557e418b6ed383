// Every actor pool of a match filled in the game start's order, for the
// benchmarks that need a full court (ids from 0), and the court those
// benchmarks start: the teams bound five on court and seven on the bench,
// rules, game state and animation reset.
#pragma once
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace bench_actors {

inline void FillEveryPool() {
  Actor_ClearActorList();
  int32_t id = 0;
  id = Player_AllocatePlayerActors(ACTOR_PLAYER_POOL, id);
  id = Player_AllocateBenchActors(ACTOR_BENCH_POOL, id);
  id = Actor_AllocateCoaches(ACTOR_COACH_POOL, id);
  id = Actor_AllocateSecondCoaches(ACTOR_SECOND_COACH_POOL, id);
  id = Actor_AllocateReferees(ACTOR_REFEREE_POOL, id);
  id = Actor_AllocateCheerleaders(ACTOR_CHEERLEADER_POOL, id);
  id = Actor_AllocateMascots(ACTOR_MASCOT_POOL, id);
  id = Actor_AllocateCameraOperators(ACTOR_CAMERA_OPERATOR_POOL, id);
  id = Actor_AllocateMopBoys(ACTOR_MOP_BOY_POOL, id);
  id = Actor_AllocateBallBoys(ACTOR_BALL_BOY_POOL, id);
  Actor_AllocateSpectators(ACTOR_SPECTATOR_POOL, id);
}

inline void StartCourt(const GAMEPLAY_MATCH_TEAMS* teams) {
  Player_SetMatchTeams(teams);
  FillEveryPool();
  Actor_StartControl();
  Player_BindTeams(5, 7, 5, 7);
  Rules_ResetState();
  Player_ResetGameState();
  Anim_InitGameplay();
}

}  // namespace bench_actors

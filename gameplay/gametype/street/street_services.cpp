#include "gameplay/gametype/street/street_services.h"

#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/courteval/presentation/intro_pose_start.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/reactions/intro_poses.h"
#include "gameplay/reactions/reaction_extra_states.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/whistles.h"

namespace street_services_local {
GAMETYPE_STREET_SERVICES Defaults() {
  GAMETYPE_STREET_SERVICES s{};
  s.on_dead_ball = &Rules_OnDeadBall;
  s.update_live_ball = &Ball_FlowLivePlay;
  s.step_state_behaviours = &GameType_StepStateBehaviours;
  s.free_throw_step = &Ball_FlowFreeThrows;
  s.run_pending_transition = &Rules_RunPendingHook;
  s.clear_pending_transition = &Rules_ClearPendingHook;
  s.start_play_transition = &Player_StartPlayTransition;
  s.release_and_place_ball = [](int32_t keep_holder) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (!ball) return;
    if (!keep_holder && !GameMode_IsLocalVariant2() && ball->holder) Ball_ReleaseFromHolder(ball, 8);
    const float d = static_cast<float>(Rules_GetOffenceDirection());
    const float at[4] = {-381.0f, 11.811f * Ball_GetScale(), d * 708.66f, 1.0f};
    Ball_PlaceLooseAt(at);
  };
  s.set_next_possession = [](GAME_ACTOR* receiver, int32_t side) {
    Rules_SetCheckBallSpot(receiver, Player_GetTeamGameRecord(side));
  };
  s.begin_shot_for_ball = [](GAME_ACTOR* player) { Rules_BeginShotForBall(player, 0); };
  // The free-throw run's award (shot kind 5): the free-throw flow places
  // him and hands him the ball for each.
  s.begin_free_throws = [](GAME_ACTOR* shooter, int32_t count) {
    Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{shooter, 5, count, count, 0};
  };
  s.give_opening_possession = &Ball_OpeningStep;
  s.give_check_ball = [](GAME_ACTOR* player) { Rules_RestartWithCheckBall(player, 0); };
  s.check_ball_cleared = &Rules_UpdateBallClearing;
  s.update_shot_clock = &Rules_UpdateShotClock;
  s.resolve_celebrations = &GameType_ResolveCelebrationTables;
  s.check_ball_receiver = [] { return Rules_GetState()->check_ball_actor; };
  s.settle_possession = &Rules_GivePossessionToThrowInTeam;
  s.place_actor = [](GAME_ACTOR* actor, float x, float z) { Ball_PlaceActorAt(actor, x, z); };
  s.end_game = [] { Rules_EndGame(0); };
  s.home_score = &Rules_GetTeamOneScore;
  s.away_score = &Rules_GetTeamTwoScore;
  s.celebrate_winners = [](int32_t side) { GameType_StartGreetings(Player_GetTeamGameRecord(side)); };
  s.pose_group_ready = &GameType_IsPoseGroupReady;
  s.fill_pose_group = [](GAMETYPE_POSE_GROUP* group, int32_t) {
    const INTRO_POSE_TABLE* t = GameType_GetStreetIntroTable();
    GameType_FillIntroPoses(group, t->rows, t->count);
  };
  s.start_pose_group = [](GAMETYPE_POSE_GROUP* group, float time) { CourtEval_StartPoseGroup(group, time); };
  s.end_pose_group = [](GAMETYPE_POSE_GROUP* group) { CourtEval_EndPoseGroup(group); };
  return s;
}
GAMETYPE_STREET_SERVICES services = Defaults();
}  // namespace street_services_local

namespace SSL = street_services_local;

GAMETYPE_STREET_SERVICES& GameType_GetStreetServices() { return SSL::services; }
void GameType_ResetStreetServices() { SSL::services = SSL::Defaults(); }

namespace street {
void RaiseEvent(int32_t event) {
  if (SSL::services.raise_event) SSL::services.raise_event(event);
}
int32_t QueueIdle() { return SSL::services.announcement_queue_idle ? SSL::services.announcement_queue_idle() : 1; }
int32_t WaitForInput() { return SSL::services.wait_for_input ? SSL::services.wait_for_input() : 0; }
int32_t AnyUserPressed() { return SSL::services.any_user_pressed ? SSL::services.any_user_pressed() : 0; }
int32_t HomeScore() { return SSL::services.home_score ? SSL::services.home_score() : 0; }
int32_t AwayScore() { return SSL::services.away_score ? SSL::services.away_score() : 0; }
void EndGame() {
  if (SSL::services.end_game) SSL::services.end_game();
}
}  // namespace street

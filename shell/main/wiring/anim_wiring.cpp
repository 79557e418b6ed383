// The animation layer's decisions, calls and states reach the rules, ball,
// team-AI, behaviour, game-type and presentation code already in the
// program. Each table in use is copied, only its empty entries are filled
// and it is set back, so entries installed elsewhere stay.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gameplay/actors/collision/collision_shape.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_input.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/courtside/courtside_states.h"
#include "gameplay/anim/courtside/runoff_states.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/pairs/collision_responses.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/anim/pairs/group_moments.h"
#include "gameplay/anim/pairs/pair_searches.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/core/ball_utilities.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/shots/shot_tables.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/drills/tutorial_manager.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/hooks/game_type_cues.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multi_anim_play.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/multianim/ball/release_timing.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "gameplay/teamai/events/contest_hooks.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/states/reach_in.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "gameplay/teamai/states/state_operations.h"
#include "engine/input/user_input.h"
#include "league/game_mode/season/sim_records.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/events/play_events.h"
#include "presentation/flow/tracked_actor.h"
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/replay/replay_recorder.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/match_records.h"

namespace anim_wiring_local {

using main_wiring::Fill;

// The team in possession is the rules' offence.
int32_t IsTeamInPossession(const TEAM_GAME_RECORD* team) { return team && team == Rules_GetState()->offence ? 1 : 0; }
void SetShooter(GAME_BALL* ball, GAME_ACTOR* actor) { Ball_SetShooter(actor, ball); }

void InstallAi() {
  ANIM_AI_SERVICES s = Anim_GetAiServices();
  Fill(s.TeamAI_GetTeamMode, TeamAI_GetTeamMode);
  Fill(s.GameMode_HeightToRating, +[](float height_cm) { return static_cast<float>(GameMode_HeightToRating(height_cm)); });
  // A shot's take-off names its shooter to the ball and the rules.
  Fill(s.Rules_IsTeamInPossession, IsTeamInPossession);
  Fill(s.Presentation_PostShooterJumpEvent, Presentation_PostShooterJumpEvent);
  Fill(s.Ball_SetShooter, SetShooter);
  Fill(s.Ball_PredictState,
       +[](const GAME_BALL* ball, float out[4], float ahead) { return Ball_PredictState(ball, out, ahead); });
  Anim_SetAiServices(&s);
}

void InstallContactCalls() {
  ANIM_CONTACT_CALL_SERVICES s = Anim_GetContactCallServices();
  // A grabbed or tipped ball changes hands through the ball's own gives.
  Fill(s.Ball_SetShooter, SetShooter);
  Fill(s.Ball_TakeFreeBall, +[](GAME_BALL* ball, GAME_ACTOR* actor) {
    if (ball && !ball->holder) Ball_PickUpByActor(ball, actor);
  });
  // A block called as a shooting foul is posted to the director; both
  // players' controllers shake with the block (the effect's own length).
  Fill(s.Presentation_PostShootingFoulWithoutShot, Presentation_PostShootingFoulNoShotEvent);
  Fill(s.Actor_Rumble, +[](GAME_ACTOR* actor, int32_t effect) { Actor_StartRumble(actor, effect, -1.0f); });
  // A shot blocked in the hands leaves as its shooter's release (his shot
  // record opens as a missed field goal) and the block is the rules' block
  // touch, as a blocker's touch on a shot in flight: the blocked shot's
  // end credits it.
  Fill(s.CourtEval_LaunchBall, +[](GAME_BALL* ball, GAME_ACTOR* shooter, float chance, int32_t grade, float a,
                                   int32_t b, float c, int32_t flag) {
    Ball_SetShooter(shooter, ball);
    Ball_NoteShotReleased(ball, shooter, chance, grade, a, static_cast<float>(b), c, flag);
  });
  Fill(s.Rules_RecordBlock, +[](GAME_ACTOR* blocker, GAME_ACTOR*) {
    Rules_OnBallDeflected(Ball_GetCurrentBall(), blocker, 0);
  });
  Fill(s.Ball_IsScriptedShotMarked, &Ball_IsScriptedShotMarked);
  Anim_SetContactCallServices(&s);
}

// The rules' restart point (the court centre until a restart sets it).
int32_t RestartPoint(float out[4]) {
  const RULES_STATE* r = Rules_GetState();
  if (!out || r->restart_point[3] == 0.0f) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = r->restart_point[i];
  return 1;
}

void InstallSituation() {
  ANIM_SITUATION_SERVICES s = Anim_GetSituationServices();
  Fill(s.Player_IsSpotClearOf, Player_IsSpotClearOf);
  Fill(s.Rules_GetRestartPoint, RestartPoint);
  Fill(s.Rules_GetSecondsSincePossessionChange, Rules_GetSecondsSincePossessionChange);
  Anim_SetSituationServices(&s);
  // A player told to face the restart faces the rules' restart point.
  ANIM_ACTION_INPUT_SERVICES input = Anim_GetActionInputServices();
  Fill(input.Rules_GetRestartPoint, RestartPoint);
  Anim_SetActionInputServices(&input);
}

void InstallActionStep() {
  ANIM_ACTION_STEP_SERVICES s = Anim_GetActionStepServices();
  // The step's holder and block answers come from the multi-actor states.
  Fill(s.MultiAnim_IsInHoldingState, MultiAnim_IsInHoldingState);
  Fill(s.Anim_GetTimeToRelease, MultiAnim_GetTimeToRelease);
  Fill(s.Anim_GetBlockTarget, +[](GAME_ACTOR* actor, float out[4]) -> int32_t {
    if (!actor) return 0;
    Anim_GetBlockTarget(actor, out);
    return 1;
  });
  Anim_SetActionStepServices(&s);
}

// A shot's time to its release: an air shot's release window and a pass
// out of the shot are timed by the synchronised clip's release events.
void InstallShotTiming() {
  ANIM_SHOOTING_SERVICES s = *Anim_GetShootingServices();
  Fill(s.Anim_GetTimeToRelease, MultiAnim_GetTimeToRelease);
  Anim_SetShootingServices(&s);
  ANIM_SHOT_SERVICES shot = Anim_GetShotServices();
  Fill(shot.Anim_GetTimeToRelease, MultiAnim_GetTimeToRelease);
  Anim_SetShotServices(&shot);
}

// A dribble row's marked turn is spread over what is left of its window:
// the rate that finishes it at the window's end.
void TurnOverWindow(GAME_ACTOR* actor, int32_t angle, float window) {
  const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(angle));
  const float rate = static_cast<float>(std::abs(turn)) / std::max(window, 1.0e-6f);
  Ball_TurnActorBy(actor, turn, static_cast<int32_t>(std::min(rate, 16777216.0f)));
}

void InstallDribble() {
  ANIM_DRIBBLE_SERVICES s = Anim_GetDribbleServices();
  Fill(s.Ball_TurnActor, TurnOverWindow);
  // A locked defender may still be backed down on while his state yields.
  Fill(s.MultiAnim_CanEngage, MultiAnim_IsYieldingState);
  Anim_SetDribbleServices(&s);
}

void InstallBallCaught() {
  ANIM_BALL_CAUGHT_SERVICES s = Anim_GetBallCaughtServices();
  Fill(s.MultiAnim_RunPlayerHooks, MultiAnim_RunPlayerHook);
  Fill(s.Behavior_PushOpenSpotForMate, Behavior_PushOpenSpotForMate);
  // A catch may move a passing user onto the receiver.
  Fill(s.Actor_IsLockedToUser, Actor_IsLockedToUser);
  Fill(s.Actor_MaySwitchTo, Actor_MaySwitchTo);
  Fill(s.TeamAI_SwitchUserToReceiver, TeamAI_SwitchUserToReceiver);
  // The game type's catch slot: its non-zero answer ends the catch's bookkeeping.
  Fill(s.GameType_OnCatch, +[](GAME_BALL* ball, GAME_ACTOR* receiver) -> int32_t {
    GAMETYPE_BASE* type = GameType_GetCurrent();
    return type ? type->OnBallCaught(ball, receiver) : 0;
  });
  // A running tutorial drill takes the catch in place of the game type.
  Fill(s.GameType_DrillCatch, +[](GAME_BALL* ball, GAME_ACTOR* receiver) -> int32_t {
    if (TUTORIAL_MODE_BASE_DRILL_MANAGER* drill = Rules_GetActiveDrill()) drill->OnBallCaught(ball, receiver);
    return 0;
  });
  Anim_SetBallCaughtServices(&s);
}

// A defender's bump plays the bump row that reaches the other; a box-out
// that goes on dribbling continues through the dribble's own rows.
void InstallDefenderContacts() {
  ANIM_DEFENDER_REACH_SERVICES d = Anim_GetDefenderReachServices();
  Fill(d.Anim_FindBumpCandidate, +[](GAME_ACTOR* player, GAME_ACTOR* other) -> const void* {
    return Anim_FindBumpCandidate(player, other);
  });
  Anim_SetDefenderReachServices(&d);
  // The reach-in chance, choice and pair start of the team AI, as its reset
  // installs them at a game's start.
  TeamAI_InstallReachServices();
  ANIM_BOX_OUT_SERVICES b = Anim_GetBoxOutServices();
  Fill(b.Ball_ContinueDribble, Anim_TryContinueDribble);
  Anim_SetBoxOutServices(&b);
}

// A player's match settings: his slot in his side's session records and
// that slot's words.
int32_t GamePlayerSlot(const GAME_ACTOR* actor) { return Player_GetGamePlayerSlot(Actor_GetPlayerRow(actor)); }

void InstallPlayerSettings() {
  ANIM_ACTION_INPUT_SERVICES s = Anim_GetActionInputServices();
  Fill(s.Main_GetGamePlayerSlot, GamePlayerSlot);
  Fill(s.Main_GetGamePlayerExtra, +[](int32_t side, int32_t slot) -> const int32_t* {
    return Main_GetGamePlayerExtra(side, slot);
  });
  // The step correction times its glide to the end of the running entry;
  // a user's defender holding both stance inputs takes no boost.
  Fill(s.MultiAnim_GetStepEndTime, MultiAnim_GetStepEndTime);
  Fill(s.MultiAnim_IsDoubleInputHeld, MultiAnim_IsDoubleInputHeld);
  // The actor marked in a player's behaviour record is his stack's matchup.
  Fill(s.Behavior_GetMarkedActor, Behavior_GetMatchupActor);
  Anim_SetActionInputServices(&s);
}

void InstallPairStarters() {
  ANIM_PAIR_STARTER_SERVICES s = Anim_GetPairStarterServices();
  Fill(s.Anim_RaiseAttention, Anim_RaiseAttention);
  Fill(s.Presentation_GetSlotBaseWord, Presentation_GetSlotBaseWord);
  Anim_SetPairStarterServices(&s);
  // The approach side of a shot: the shooter's approach against the
  // direction to the basket (the query the shot choice passes is unused).
  ANIM_PICKER_SERVICES p = Anim_GetPickerServices();
  Fill(p.Ball_GetShotApproachAngle, +[](const GAME_ACTOR* actor) {
    return Ball_GetShotApproachAngle(const_cast<GAME_ACTOR*>(actor), nullptr);
  });
  Anim_SetPickerServices(&p);
}

void InstallGameTypeQueries() {
  ANIM_TRANSITIONAL_SERVICES t = Anim_GetTransitionalServices();
  Fill(t.GameType_GetCueValue, GameType_GetCueValue);
  // An actor's cue adds the cue base of its reaction record.
  Fill(t.TeamAI_GetCueBase, Anim_GetActorCueBase);
  Fill(t.Replay_StartActorCapture, Replay_StartActorCapture);
  Anim_SetTransitionalServices(&t);
  ANIM_SHOT_SERVICES shot = Anim_GetShotServices();
  Fill(shot.GameType_GetDrillKind, GameType_GetDrillKind);
  Anim_SetShotServices(&shot);
  ANIM_ACTOR_QUERY_SERVICES q = Anim_GetActorQueryServices();
  Fill(q.GameType_GetDrillStage, GameType_GetDrillStage);
  // Word 6 of the user's set-up is the user's position lock.
  Fill(q.GameMode_GetUserSlotValue6, GameMode_GetUserRole);
  // An acknowledged attention call spreads the team again; the ball's free
  // game states let a player take the ball without a dead-ball wait. The
  // team AI and ball resets install the same at a game's start.
  Fill(q.TeamAI_RefreshFormation, TeamAI_RefreshFormation);
  Fill(q.Ball_IsFreeStateEntrySet, Ball_IsFreeStateEntrySet);
  // The stick waits out the first 2 s of game state 18 by its time in state.
  Fill(q.GameType_GetStateTimer, GameType_GetStateTime);
  // Computer players take the stick for a moment after a change of
  // possession.
  Fill(q.Rules_GetPossessionChangeTime, Rules_GetPossessionChangeTime);
  Anim_SetActorQueryServices(&q);
  ANIM_GROUP_MOMENT_SERVICES g = Anim_GetGroupMomentServices();
  Fill(g.Behavior_IsRecentDeadBall, Behavior_IsRecentDeadBall);
  Anim_SetGroupMomentServices(&g);
}

void InstallBodyAndCourtside() {
  CONTACT_RESPONSE_SERVICES r = Anim_GetContactResponseServices();
  Fill(r.Anim_GetSpeedFactor, +[](GAME_ACTOR* actor, int32_t flag) { return Anim_GetSpeedFactor(actor, flag); });
  Anim_SetContactResponseServices(&r);
  ANIM_COURTSIDE_SERVICES c = Anim_GetCourtsideServices();
  Fill(c.Rules_GetAngleToBasket, Rules_GetAngleToBasket);
  Fill(c.Anim_PullTowardSeat, Anim_PullTowardSeat);
  Anim_SetCourtsideServices(&c);
  ANIM_HANDLER_SERVICES h = Anim_GetHandlerServices();
  Fill(h.Replay_FindCaptureRecord, Replay_FindCaptureRecord);
  Fill(h.Presentation_EndTrackedActor, Presentation_EndTrackedActor);
  Anim_SetHandlerServices(&h);
}

// The pass chase, the ball save and the dive reach the ball's prediction,
// the spot test, the save and dive notices, the steer toward the basket,
// the run speeds, the save's update and the chase's steer into locomotion.
void InstallBallChase() {
  BALL_CHASE_SERVICES s = Anim_GetBallChaseServices();
  Fill(s.predict_ball, +[](const GAME_BALL* ball, float ahead, float out[4]) { Ball_PredictState(ball, out, ahead); });
  // The moment the ball comes down to catching height: the later root.
  Fill(s.time_to_height, +[](const GAME_BALL* ball) {
    return ball->kinematic ? Ball_TimeToHeight(ball->kinematic, 1, 0.0f, 0.0f) : 0.0f;
  });
  Fill(s.spot_clear_of, Player_IsSpotClearOf);
  Fill(s.on_ball_save_attempt, TeamAI_OnBallSaveAttempt);
  Fill(s.on_dive_for_ball, Ball_OnDiveForBall);
  Fill(s.push_steer_near_basket, +[](GAME_ACTOR* actor, int32_t row) { Behavior_PushSteerNearBasket(actor, row); });
  Fill(s.animation_speed, Anim_GetAnimationSpeed);
  Fill(s.update_ball_save, TeamAI_UpdateBallSave);
  Fill(s.set_desired_move, Anim_SetLocomotion);
  Anim_SetBallChaseServices(&s);
}

// The first obstacle of the class mask in the collision world (shapes of
// those kinds, then circles and boxes by mask bits 7 and 8): its two x
// edges, and as its sign value the side of the court its centre stands on.
int32_t FirstObstacle(uint32_t class_mask, ANIM_OBSTACLE_BOX* out) {
  const uint16_t mask = static_cast<uint16_t>(class_mask & 0x1FFu);
  if (!mask || !out) return 0;
  COLLISION_WORLD_ITERATOR it{};
  for (int ok = Actor_FirstWorldItem(&it, mask); ok; ok = Actor_NextWorldItem(&it, mask)) {
    float lo = 0.0f, hi = 0.0f;
    if (it.state == COLLISION_ITEM_SHAPE && it.shape) {
      lo = it.shape->solid_min.x;
      hi = it.shape->solid_max.x;
    } else if (it.state == COLLISION_ITEM_BOX) {
      lo = it.box.min.x;
      hi = it.box.max.x;
    } else if (it.state == COLLISION_ITEM_CIRCLE) {
      lo = it.circle.centre.x - it.circle.radius;
      hi = it.circle.centre.x + it.circle.radius;
    } else {
      continue;
    }
    out->x_values[0] = lo;
    out->x_values[1] = hi;
    out->sign_value = lo + hi < 0.0f ? -1.0f : 1.0f;
    return 1;
  }
  return 0;
}

void InstallPairSearch() {
  ANIM_PAIR_SEARCH_SERVICES s = Anim_GetPairSearchServices();
  Fill(s.Actor_FirstObstacle, FirstObstacle);
  Anim_SetPairSearchServices(&s);
}

// The action step's pairs, the pair and group starters and the courtside
// and run-off scenes play their shared animations through the multi-actor
// playback.
void InstallSharedPlayback() {
  ANIM_ACTION_STEP_SERVICES step = Anim_GetActionStepServices();
  Fill(step.MultiAnim_StartPlayback, MultiAnim_StartPlayback);
  Anim_SetActionStepServices(&step);
  ANIM_PAIR_STARTER_SERVICES pairs = Anim_GetPairStarterServices();
  Fill(pairs.MultiAnim_StartPlayback, MultiAnim_StartPlayback);
  Anim_SetPairStarterServices(&pairs);
  ANIM_GROUP_STARTER_SERVICES groups = Anim_GetGroupStarterServices();
  Fill(groups.MultiAnim_StartPlayback, MultiAnim_StartPlayback);
  Anim_SetGroupStarterServices(&groups);
  ANIM_COURTSIDE_SERVICES courtside = Anim_GetCourtsideServices();
  Fill(courtside.MultiAnim_StartPlayback, MultiAnim_StartPlayback);
  Anim_SetCourtsideServices(&courtside);
  ANIM_RUNOFF_SERVICES runoff = Anim_GetRunoffServices();
  Fill(runoff.MultiAnim_StartPlayback, MultiAnim_StartPlayback);
  Anim_SetRunoffServices(&runoff);
}

}  // namespace anim_wiring_local

void Main_InstallAnimWiring() {
  namespace AWL = anim_wiring_local;
  AWL::InstallAi();
  AWL::InstallContactCalls();
  AWL::InstallSituation();
  AWL::InstallActionStep();
  AWL::InstallShotTiming();
  AWL::InstallDribble();
  AWL::InstallBallCaught();
  AWL::InstallPairStarters();
  AWL::InstallDefenderContacts();
  AWL::InstallPlayerSettings();
  AWL::InstallGameTypeQueries();
  AWL::InstallBodyAndCourtside();
  AWL::InstallBallChase();
  AWL::InstallSharedPlayback();
  AWL::InstallPairSearch();
}

// The multi-actor code's and the ball actions' entries whose work is the
// ball code's and the rules' own routines: the shot start's signature pick,
// heading, signature, tail, clip and script-shot test, the dead ball's
// motion step, the flight recorder, the foot mark, the held-ball
// follow-up's row choice and starts, the ball prediction, the
// pass launches, the velocity heading, the set plays' path spline, the
// matchup credit, the referees' reaction and call draw, the player
// contacts' and the lane count's whistles, the paired contacts, the bump
// and the gather's catch and finish; the animation layer's locomotion-goal
// test, the post-fronting test, the user input's queued move at a catch
// and the catching state's finish. Each table in use is copied, only its empty entries are filled,
// and it is set back.
#include <cstdint>

#include "engine/input/user_input.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/physics/ball_throws.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/gather_catch.h"
#include "gameplay/ball/handling/held_ball_rows.h"
#include "gameplay/ball/handling/post_catch.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/ball/plays/play_cache_seams.h"
#include "gameplay/ball/plays/play_calls.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/shot_choice/signature_picks.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_defence.h"
#include "gameplay/multianim/services/referee_signals.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "gameplay/rules/fouls/whistles.h"
#include "render/playermodel/play_cache.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallPlaySeamsWiring() {
  using main_wiring::Fill;
  // Gameplay reads the match slots of the player models' play cache.
  PLAY_CACHE_SEAMS cache = Ball_GetPlayCacheSeams();
  Fill(cache.PlayCache_GetSlotPlaybook, &PlayCache_GetSlotPlaybook);
  Fill(cache.PlayCache_GetSlotPlay, &PlayCache_GetSlotPlay);
  Fill(cache.PlayCache_GetSlotPickCount, &PlayCache_GetSlotPickCount);
  Fill(cache.PlayCache_GetSlotPick, &PlayCache_GetSlotPick);
  Ball_SetPlayCacheSeams(&cache);
  MULTIANIM_SEAMS seams = *MultiAnim_GetSeams();
  // A shot start picks the shooter's signature clip, aims it at the basket
  // (the mirrored clip when the pick is mirrored), keeps the signature on
  // the shot record and finishes the state's start with the chosen clip.
  Fill(seams.Ball_PickSignatureAnimation, &Ball_PickSignatureAnimation);
  Fill(seams.Ball_GetShotHeadingOffset, [](GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* pick) {
    const ANIM_CLIP* clip = pick && pick->mirrored && pick->mirrored_animation ? pick->mirrored_animation
                                                                               : (pick ? pick->animation : nullptr);
    return Ball_GetShotHeadingOffset(actor, clip, 0, 0.0f);
  });
  Fill(seams.Ball_SetShotSignature, &Ball_SetShotSignature);
  Fill(seams.Ball_FinishShotStateStart, &Ball_FinishShotStateStart);
  // A scripted shot plays the clip its named script chooses; a script shot
  // runs once the loose-handle draw had its chance to arm one.
  Fill(seams.Ball_PickShotAnimation, [](GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* choice) {
    return Ball_PickShotAnimation(Player_GetScriptRecord(actor), actor, nullptr, choice);
  });
  Fill(seams.Ball_IsScriptShotActive, [](GAME_ACTOR* actor) {
    Ball_TryLooseHandleFlag(actor);
    return Ball_IsScriptShotActive(actor);
  });
  // A dead ball bounces on under the ball's own motion; the flight
  // recorder's shadow ball and its recorded states are the ball frame's.
  Fill(seams.Ball_StepDeadMotion, &Ball_StepDeadMotion);
  Fill(seams.Ball_AdvanceRecorder, &Ball_AdvanceRecorder);
  Fill(seams.Ball_GetRecordedState,
       [](const GAME_BALL* ball, float t, BALL_KINEMATIC_STATE* out, int32_t* out_state) {
         return Ball_GetRecordedState(out, nullptr, ball, t, out_state);
       });
  // The held ball's foot event, the current ball's prediction and a
  // mover's velocity heading are the ball code's queries.
  Fill(seams.Ball_MarkFootEvent, &Ball_MarkFootEvent);
  // The held-ball follow-up's row is the ball code's choice and its start
  // the ball code's, alone or with the opponent at the ball.
  Fill(seams.Ball_MatchFollowUpRow, &Ball_MatchFollowUpRow);
  Fill(seams.Ball_StartFollowUpSingle, &Ball_StartFollowUpSingle);
  Fill(seams.Ball_StartFollowUpPair, &Ball_StartFollowUpPair);
  Fill(seams.Ball_PredictState,
       [](float t, float out_position[4]) { return Ball_PredictState(Ball_GetCurrentBall(), out_position, t); });
  Fill(seams.Ball_GetVelocityHeading, &Ball_GetVelocityHeading);
  // A released pass flies on the ball code's lob and bounce throws; a set
  // play's path is the ball code's spline.
  Fill(seams.Ball_LaunchLob, &Ball_LaunchLob);
  Fill(seams.Ball_LaunchBounce, &Ball_LaunchBounce);
  Fill(seams.Ball_EvalPathSpline, &Ball_EvalPathSpline);
  // A shot's matchup credit goes to the shooter's row and his matched
  // opponent's mirrored row.
  Fill(seams.Ball_AddMatchupCounter, &Ball_AddMatchupCounter);
  // The referees react to event 4 with their own signals; the player
  // contacts draw their calls and blow the rules' whistles: the defensive
  // foul is the ball-handler foul on the partner, kind 4 the shooting foul.
  Fill(seams.MultiAnim_RefereeEvent4Reaction, &MultiAnim_RefereeEvent4Reaction);
  Fill(seams.Rules_DrawRefereeCall, &Rules_DrawRefereeCall);
  Fill(seams.Rules_CallOffensiveFoul,
       [](GAME_ACTOR* partner, GAME_ACTOR* actor) { Rules_CallOffensiveFoul(partner, actor); });
  Fill(seams.Rules_CallDefensiveFoul,
       [](GAME_ACTOR* partner, GAME_ACTOR* actor) { Rules_CallBallHandlerFoul(partner, actor); });
  Fill(seams.Rules_CallContactFoul, [](int32_t kind, GAME_ACTOR* partner, GAME_ACTOR* actor) {
    Rules_CallContactFoul(partner, actor, kind == 4 ? 1 : 0);
  });
  // A player too long in the lane: the offence's three seconds, or the
  // defence's.
  Fill(seams.Rules_CallLaneViolation, [](GAME_ACTOR* actor) {
    const RULES_STATE* rules = Rules_GetState();
    if (actor && rules && actor->team == rules->offence)
      Rules_CallOffensiveLaneViolation(actor);
    else
      Rules_CallDefensiveLaneViolation(nullptr, nullptr, actor);
  });
  // A gatherer's state ends by taking a still free ball.
  Fill(seams.Ball_FinishGatherer, &Ball_FinishCatchB);
  // A player is at his locomotion goal once his action is committed: a
  // resting, standing or arrival kind, or no entry and almost no reference
  // speed; in a move state while the move's carry lasts.
  Fill(seams.Anim_HasReachedLocomotionGoal, &Anim_IsActionCommitted);
  // A help defender may front the post in live play and pressed inbounds.
  Fill(seams.MultiAnim_CanFrontPost, &MultiAnim_IsPostFrontingAllowed);
  MultiAnim_SetSeams(&seams);

  // A shot's paired contact finds its defender and starts the pair with
  // the ball code's contact actions.
  BALL_CONTACT_SEAMS contacts = Ball_GetContactSeams();
  Fill(contacts.Ball_FindContactPartner, &Ball_FindContactPartner);
  Fill(contacts.Ball_StartPairContact, &Ball_StartPairContact);
  Ball_SetContactSeams(&contacts);

  // The bump is the contact actions' own; a gather that ends with the ball
  // still free takes it; a released shot names its shooter on the ball.
  BALL_ACTION_SEAMS actions = *Ball_GetActionSeams();
  Fill(actions.Ball_StartBump, [](GAME_ACTOR* bumper, GAME_ACTOR* other, int32_t heading, int32_t with_ball,
                                  int32_t refuse) { Ball_StartBump(bumper, other, heading, with_ball, refuse); });
  Fill(actions.Anim_Event21Category22, &Anim_Event21Category22);
  Fill(actions.Ball_SetShooter, [](GAME_BALL* ball, GAME_ACTOR* actor) { Ball_SetShooter(actor, ball); });
  Ball_SetActionSeams(&actions);

  // A user's receiver takes the move he queued before the ball arrived,
  // and the queue is emptied.
  ANIM_BALL_CAUGHT_SERVICES caught = Anim_GetBallCaughtServices();
  Fill(caught.Input_GetQueuedMove, [](int32_t user_slot) {
    const USER_ACTION_RECORD* record = Controller_GetActionRecord(user_slot);
    return record ? record->queued_move : 0;
  });
  Fill(caught.Input_ConsumeQueuedMove, [](int32_t user_slot) { Controller_ClearQueuedMove(&user_slot); });
  Anim_SetBallCaughtServices(&caught);

  // A catch ends in the ball code's finish: a post catch goes on into a
  // post move, any other takes the move asked for during it.
  ANIM_CATCH_SERVICES catches = Anim_GetCatchServices();
  Fill(catches.Ball_FinishPostIdle, &Ball_FinishPostIdle);
  Anim_SetCatchServices(&catches);
}

// The multi-actor code's first share of calls into the ball, the rules and
// the referees, filled from the modules that do that work. Only empty
// entries are filled: an entry set elsewhere (or by a test) is kept.
#include <cstdint>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_flight.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/ball/plays/team_tendency_block.h"
#include "gameplay/behavior/restarts/referee_signal_rows.h"
#include "gameplay/behavior/stack/stack_targets.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/multianim/locomotion/locomotion_kinds.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/free_throw_meter.h"

void Main_InstallMultiAnimAWiring() {
  using main_wiring::Fill;
  MULTIANIM_SEAMS s = *MultiAnim_GetSeams();
  // The strategy, off-ball, group and grip code read the ball through
  // these: without them nobody holds it and it sits at no position.
  Fill(s.Ball_GetHolder, +[] { return Rules_GetBallHolder(); });
  Fill(s.Ball_GetState, +[] {
    const GAME_BALL* b = Ball_GetCurrentBall();
    return b ? b->state : 0;
  });
  Fill(s.Ball_GetPosition, +[](float out[4]) {
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (!b) return 0;
    for (int32_t i = 0; i < 4; ++i) out[i] = b->position[i];
    return 1;
  });
  Fill(s.Ball_GetFlagWord, +[] {
    const GAME_BALL* b = Ball_GetCurrentBall();
    return b ? b->flags : 0u;
  });
  Fill(s.Ball_GetLastPasser, +[] { return Rules_GetLastPasser(); });
  Fill(s.Ball_PredictActorPosition, +[](const GAME_ACTOR* actor, float t, float out[4]) {
    Ball_PredictGroundPosition(out, actor, t);
    return 1;
  });
  // The court and clock tests of the rules.
  Fill(s.Rules_IsPointInLane, &Rules_IsPointInLane);
  Fill(s.Rules_GetStateTenTime, &Rules_GetPossessionTime);
  Fill(s.Rules_IsInShotState, &Rules_IsInShotState);
  Fill(s.GameMode_GetLaneOption, &Rules_GetLaneCountOption);
  // A dead or deflected shot ends through the rules (misses, shot-clock
  // violations); a loose ball is chased; a deflection pops the ball up.
  Fill(s.Rules_OnShotEnded, +[](GAME_BALL* ball) {
    Rules_OnShotEnded(ball, Actor_GetAttackDirection(ball && ball->shooter ? ball->shooter->team : nullptr));
  });
  Fill(s.Rules_TryChaseLooseBall,
            +[](GAME_ACTOR* actor, GAME_BALL* ball, int32_t mode) { Rules_TryChaseLooseBall(actor, ball, mode); });
  Fill(s.Ball_PopUpRandomly, &Ball_PopUpRandomly);
  Fill(s.Rules_NoteBallTouch, &Rules_OnPlayerTouchesBall);
  // The deflector is kept for the steal credit.
  Fill(s.Stats_NoteDeflector, &Rules_NoteDeflector);
  // A pass shorter than a frame is caught at once.
  Fill(s.Ball_CatchNow, +[](GAME_BALL* ball, GAME_ACTOR* receiver) { Ball_CatchByActor(receiver, ball, 0); });
  Fill(s.Behavior_ResetRefereeFocus, &Behavior_ResetRefereeFocus);
  // A stoppage ended by a button starts the dead-ball flow's play transition.
  Fill(s.ScriptBind_StartPlayTransition, &Player_StartPlayTransition);
  // The match's event subject: set when a free throw starts, cleared when
  // the shot hits the rim; the word says whether one is set.
  Fill(s.Main_GetMatchEventSubject, +[] { return Main_GetMatchEventSubject() ? int32_t{1} : int32_t{0}; });
  // The free-throw state works the match's free-throw meter: its owner is
  // the meter's controller (user n plays on controller slot n), a user works
  // it while it has one, and its result is the meter's timing error.
  Fill(s.ShotMeter_SetOwner, &Main_SetFreeThrowController);
  Fill(s.ShotMeter_Update, +[](GAME_ACTOR* actor) { Main_PollFreeThrowTeamInput(actor); });
  Fill(s.ShotMeter_HasActiveUser, +[] { return Main_HasNoFreeThrowController() ? int32_t{0} : int32_t{1}; });
  Fill(s.ShotMeter_GetTiming, &Main_GetFreeThrowResult);
  Fill(s.ShotMeter_IsFixedRelease, &Main_IsFreeThrowPerfect);
  Fill(s.ShotMeter_ShowFeedback, &Main_ShowFreeThrowResult);
  // The metered release is the ball's free-throw release, which grades the
  // finished meter's timing the same way.
  Fill(s.Rules_ReleaseShot, +[](int32_t, GAME_ACTOR* shooter, GAME_BALL*, int32_t, float, int32_t, int32_t) {
    Ball_ReleaseFreeThrow(shooter);
  });
  // The scouting block's own spots are the team's tendency clusters.
  Fill(s.Ball_GetOwnSpotClusters, &Ball_GetOwnSpotCentroids);
  // The move facing turns toward where the running behaviour moves.
  Fill(s.Behavior_GetMoveTargetPoint, &Behavior_GetMoveTargetPoint);
  MultiAnim_SetSeams(&s);

  // Opponents touching around the holder: the team AI picks the help.
  PLAYER_CONTACT_SERVICES contact = *MultiAnim_GetPlayerContactServices();
  Fill(contact.TeamAI_PickHelpDefender, &TeamAI_PickHelpDefender);
  MultiAnim_SetPlayerContactServices(&contact);
  // The kind of a body contact between two players is the air-contact
  // decision: a jumper meeting a jumper, a jumper landing on a standing or a
  // set player, or none.
  MultiAnim_SetContactKindQuery(&MultiAnim_DecideAirContact);

  // The kind-0 action step and the post and back-down states reach the
  // locomotion state and the back-down through these; the game start
  // installs them again, so they hold from the program's start on.
  MultiAnim_InstallKindZeroServices();
  MultiAnim_InstallPostServices();
  // The planned pass's start, release spot, throw and launch, as the pass
  // helpers' set-up installs them at a game's start.
  MultiAnim_InstallPassPlanOps();
}

// The ball actions' entries whose work the program has under its owners'
// names: the metered shot release's grade, the free-throw meter's perfect
// release, the shot start's notice to the rules, the backboard's notice to
// the court evaluation, the shot request's row evaluation, the jump ball's
// spot, the floor's half-width, the steal's sound, the hand-off's pass
// notice, a blocked held ball's release and a free ball's bounce. Each
// table is taken as installed and only its empty entries are filled.
#include <cstdint>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/ball/shot_choice/shot_request.h"
#include "gameplay/courteval/possession/ball_events.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/rules/history/holder_picks.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/release_timing.h"
#include "online/match/synced_match.h"
#include "script/bind/script_bind.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/free_throw_meter.h"

void Main_InstallBallActionsWiring() {
  using main_wiring::Fill;
  // A metered release is graded by the team AI's windows. Its timing stays
  // empty: no shot state keeps a release window yet, so the shot timing is
  // the sign of release minus press, always a late release (1), which the
  // graded chance would score as the worst. The release quality stays empty
  // as well: the animation's query reads the shot chooser's words, which
  // the shot start's state does not write (0 there, a release that could
  // never score).
  BALL_ACTION_SEAMS actions = *Ball_GetActionSeams();
  Fill(actions.TeamAI_GradeReleaseTiming, [](GAME_ACTOR* actor, float timing) {
    return TeamAI_GetReleaseGrade(actor, timing);
  });
  Fill(actions.Main_IsFreeThrowPerfect, &Main_IsFreeThrowPerfect);
  // The meter's value: none for the computer or with no attempt running,
  // 1.0 while the user's attempt runs, then its timing error, which the
  // free-throw chain's chance turns into the make chance.
  Fill(actions.Main_GetFreeThrowMeterValue, +[] {
    if (Main_HasNoFreeThrowController()) return -1.0f;
    if (Main_IsFreeThrowMeterRunning()) return 1.0f;
    return Main_GetFreeThrowMeter()->state == FREETHROW_DONE ? Main_GetFreeThrowResult() : -1.0f;
  });
  // The meter's used word is its overlay mark: a release by rating marks
  // the attempt's meter shown, so that it is not raised over the shot.
  Fill(actions.Main_GetFreeThrowMeterUsed, +[] { return Main_GetFreeThrowMeter()->overlay_mark; });
  Fill(actions.Main_SetFreeThrowMeterUsed, +[](int32_t used) { Main_GetFreeThrowMeter()->overlay_mark = used; });
  Fill(actions.Anim_GetFreeThrowChance, &Anim_GetFreeThrowMissChance);
  // A jump ball goes up where the rules placed its jumpers: the restart
  // point, centre court at a period's tip, the circle nearest the
  // offence's jumper after a held ball.
  Fill(actions.Rules_GetBallSpot, [](float out[4]) {
    const RULES_STATE* r = Rules_GetState();
    if (!r) return 0;
    for (int32_t i = 0; i < 4; ++i) out[i] = r->restart_point[i];
    return 1;
  });
  // The toss is a network match's game event; the intro ball's shot is
  // the scripts' game event 2.
  Fill(actions.Online_RecordGameEvent, &Online_RecordGameEvent);
  Fill(actions.ScriptBind_RaiseGameEvent, +[](int32_t kind) { ScriptBind_RaiseGameEvent(kind); });
  // A slap-away's lunge stays inside the playable floor's sideline.
  Fill(actions.Rules_GetFloorHalfWidth, [] {
    float width = 0.0f, length = 0.0f;
    Rules_GetFloorExtents(&width, &length);
    return width;
  });
  // A hand-off is a pass of kind 0 from the ball's point, told to the
  // court evaluation like any other.
  Fill(actions.CourtEval_OnPassStarted, [](GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball,
                                           const float start[4]) { CourtEval_OnPass(passer, receiver, ball, 0, start, 0); });
  Ball_SetActionSeams(&actions);

  // The rules hear of a shot start while the shooter still holds the ball,
  // so the defence's help is queued for it.
  BALL_SHOT_START_SEAMS start = *Ball_GetShotStartSeams();
  Fill(start.Rules_NoticeShotStart, &Rules_NoticeShotStart);
  Ball_SetShotStartSeams(&start);

  // The shot request searches the same installed rows its choice does.
  BALL_SHOT_REQUEST_SEAMS request = *Ball_GetShotRequestSeams();
  Fill(request.Ball_EvalContactRows, &Ball_EvalContactRows);
  Ball_SetShotRequestSeams(&request);

  // A ball off the backboard is the court evaluation's event: its mark on
  // the ball, the game type's board operation and the shot clock's hold.
  BALL_FRAME_SEAMS frame = *Ball_GetFrameSeams();
  Fill(frame.CourtEval_OnBallHitBackboard, [](GAME_BALL* ball, const BALL_KINEMATIC_STATE*, float speed) {
    CourtEval_OnBackboardHit(ball, 0, speed);
  });
  // The steal's sound sounds where the defender stands.
  Fill(frame.Audio_PlayActorSound, [](uint32_t name, GAME_ACTOR* actor) { Main_PlayActorSound(name, actor); });
  // A held ball touched by a blocker leaves as its holder's shot: his
  // release as the block gives it, so his attempt is recorded.
  Fill(frame.CourtEval_OnShotReleased, &CourtEval_ProcessBallRelease);
  // A free ball's bounce makes it the court evaluation's loose ball. A held
  // ball bounces in every dribbling step (the gait's mid-step event) and
  // stays its holder's.
  Fill(frame.CourtEval_OnBallBounce, [](GAME_BALL* ball) {
    if (ball && !ball->holder) CourtEval_OnLooseBall(ball);
  });
  Ball_SetFrameSeams(&frame);
}

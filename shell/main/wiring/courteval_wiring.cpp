// The court evaluation's seams whose work other subsystems have built: the
// installer copies each table in use, fills only its empty entries and sets
// it back, so an entry installed elsewhere keeps its routine.
#include <cstdint>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/courteval/contests/contest_reactions.h"
#include "gameplay/courteval/contests/contest_rewards.h"
#include "gameplay/courteval/possession/court_events.h"
#include "gameplay/courteval/possession/inbound_control.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/courteval/presentation/player_indicators.h"
#include "gameplay/courteval/offence/play_script.h"
#include "gameplay/courteval/possession/possession_start.h"
#include "gameplay/courteval/possession/possession_steps.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/courteval/presentation/shot_meter.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/teamai/gaze/look_requests.h"
#include "gameplay/teamai/offence/offence_actions.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/unlocks.h"
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/overlay/overlay_elements.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/free_throw_meter.h"

void Main_InstallCourtEvalWiring() {
  using main_wiring::Fill;
  // A crowded ball handler (his contact history full of players) gives up
  // the run to his mark for the post check.
  COURTEVAL_RESTART_SEAMS restart = *CourtEval_GetRestartSeams();
  Fill(restart.count_marking_masks, [](const GAME_ACTOR* actor) {
    return Actor_CountMarkMasks(actor, ACTOR_ALL_PLAYER_BITS, 0);
  });
  CourtEval_SetRestartSeams(&restart);

  // A released pass: the passer glances at his receiver, and the rules keep
  // the receiver's shot values for the action tallies.
  COURTEVAL_PASS_RELEASE_SERVICES pass = *CourtEval_GetPassReleaseServices();
  Fill(pass.glance_after_contact, &TeamAI_GlanceAfterContact);
  Fill(pass.Rules_NotePassContext, [](GAME_ACTOR* passer, GAME_ACTOR* receiver, float value) {
    Rules_NotePassLaunchValues(passer, receiver, value);
  });
  CourtEval_SetPassReleaseServices(&pass);

  // A throw-in set up after a stoppage: a one-pass inbound drops the play
  // call, and whoever holds the ball hands it to the thrower-in.
  COURTEVAL_INBOUND_SERVICES inbound = *CourtEval_GetInboundServices();
  Fill(inbound.clear_play_flag, [] { Actor_StartTeamPlay(0, 0); });
  Fill(inbound.thrower_in_set_up, &CourtEval_SetUpThrowerIn);
  CourtEval_SetInboundServices(&inbound);

  // A two-man screen call: the team AI picks the side and the screener
  // takes his screen against the handler's defender.
  COURTEVAL_SCRIPT_SERVICES script = *CourtEval_GetScriptServices();
  Fill(script.choose_screen_side, &TeamAI_ChooseScreenSide);
  Fill(script.set_screen, &TeamAI_SetScreen);
  CourtEval_SetScriptServices(&script);

  // A possession starts with the actor core's weighted playmaker pick and
  // its frontcourt-inbound test for a call, and the offence's start drops
  // the play it was running; the placement for an inbound hands the screen
  // back to gameplay.
  COURTEVAL_POSSESSION_SERVICES possession = *CourtEval_GetPossessionServices();
  Fill(possession.Actor_PickPossessionFocus, [](TEAM_GAME_RECORD* team) { Actor_PickWeightedPlayer(team); });
  Fill(possession.Actor_IsPlayCallPending, [](TEAM_GAME_RECORD* team) { return Actor_IsInboundSpotInFrontcourt(team); });
  Fill(possession.hide_overlays, [] { Overlay_HideAll(Overlay_GetManager(), 0); });
  Fill(possession.Actor_ResetPlayState, &Actor_ClearSetPlay);
  CourtEval_SetPossessionServices(&possession);

  // A rim hit: the match's event subject is let go and the game type hears
  // of it (a HORSE shot that touches the rim is no swish); an action
  // request of the capture code marks the actor for the replay.
  COURTEVAL_COURT_EVENT_SERVICES court = *CourtEval_GetCourtEventServices();
  Fill(court.Main_ClearMatchEventSubject, [] { Main_SetMatchEventSubject(nullptr); });
  Fill(court.GameType_OnRimHit, [](GAME_BALL* ball) {
    if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->OnBallHitRim(ball);
  });
  Fill(court.Replay_FindCaptureRecord, [](int32_t kind, int32_t channel, GAME_ACTOR* actor, int32_t extra) {
    Replay_FindCaptureRecord(kind, channel, actor, extra);
    return 1;
  });
  CourtEval_SetCourtEventServices(&court);

  // The contest code's own answers: the dunk contest, the actor core's
  // collision radii, the career player and the team colours.
  COURTEVAL_REACTION_SERVICES reaction = *CourtEval_GetReactionServices();
  Fill(reaction.GameType_IsDunkContest, &GameType_IsDunkContest);
  Fill(reaction.Actor_RefreshCollisionRadii, &Actor_RefreshCollisionRadius);
  CourtEval_SetReactionServices(&reaction);
  COURTEVAL_REWARD_SERVICES reward = *CourtEval_GetRewardServices();
  Fill(reward.GameMode_GetCareerPlayer, [] { return static_cast<const PLAYERDATA*>(GameMode_GetCareerPlayer()); });
  CourtEval_SetRewardServices(&reward);
  COURTEVAL_INDICATOR_SERVICES indicator = *CourtEval_GetIndicatorServices();
  Fill(indicator.GameMode_GetTeamColorEntry, &GameMode_GetTeamColorEntry);
  CourtEval_SetIndicatorServices(&indicator);

  // The court's sound cues (the players' foot squeaks among them) sound
  // where their actor stands, unpositioned without one; the sounds take no
  // cue value.
  COURTEVAL_METER_SEAMS meter = *CourtEval_GetMeterSeams();
  Fill(meter.Audio_PlayCue, [](uint32_t cue, float, const GAME_ACTOR* actor) { Main_PlayActorSound(cue, actor); });
  CourtEval_SetMeterSeams(&meter);

  // A bounce sounds softer the more times the ball has met the floor since
  // its last shot's launch (the ball's own count).
  COURTEVAL_BALL_SOUND_SERVICES ball_sounds = CourtEval_GetBallSoundServices();
  Fill(ball_sounds.Ball_GetBounceCount, [](const GAME_BALL* ball) { return ball ? ball->floor_bounces : 0; });
  CourtEval_SetBallSoundServices(&ball_sounds);
}

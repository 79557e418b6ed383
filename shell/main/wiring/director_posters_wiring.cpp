// The presentation's posters where gameplay reports a move or a smaller
// happening through its own tables: contests (steal, tip won, save
// attempt, a period's start), a substitution's end, rim hits, fakes, pick-ups, block jumps,
// back-downs, crossovers, changed shots, dunk ends, contacts, dives, box
// outs, dead balls, shooter jumps, an injury's focus, a clip's audio shot
// type and fanciness, the restart's player warp, a free throw's start, a
// double team, a save from out of bounds, a ball off the backboard, a
// screen's contact, a caught throw-in, a timeout's end. Each table is taken as installed and
// only its empty entries are filled.
#include <cstdint>

#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/choice/choice_routines.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/courteval/possession/court_events.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/teamai/core/substitutions.h"
#include "gameplay/teamai/core/team_ai_hooks.h"
#include "gameplay/teamai/events/contest_hooks.h"
#include "gameplay/teamai/gaze/expression_hooks.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "presentation/events/action_events.h"
#include "presentation/events/play_events.h"
#include "presentation/events/substitution_events.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallDirectorPostersWiring() {
  using main_wiring::Fill;

  // The team AI's contest events in its own numbering.
  TEAMAI_CONTEST_SERVICES contest = TeamAI_GetContestServices();
  Fill(contest.Presentation_PostEvent, [](int32_t event, GAME_ACTOR* actor) {
    switch (event) {
      case TEAMAI_EVENT_STEAL: Presentation_PostStealEvent(actor); break;
      case TEAMAI_EVENT_JUMP_BALL_OVER: Presentation_PostJumpBallOverEvent(); break;
      case TEAMAI_EVENT_BALL_SAVE_ATTEMPT: Presentation_PostBallSaveAttemptEvent(actor); break;
      case TEAMAI_EVENT_QUARTER_START: Presentation_PostQuarterStartEvent(0); break;
      default: break;
    }
  });
  TeamAI_SetContestServices(&contest);

  COURTEVAL_COURT_EVENT_SERVICES court = *CourtEval_GetCourtEventServices();
  Fill(court.Presentation_PostRimHitEvent,
       [](GAME_BALL* ball, float, float) { Presentation_PostBallHitRimEvent(ball ? ball->position : nullptr); });
  Fill(court.Presentation_PostPumpFakeEvent, &Presentation_PostPumpFakeEvent);
  Fill(court.Presentation_PostBallSaveOutcome, [](int32_t outcome, GAME_BALL* ball, GAME_ACTOR* actor) {
    Presentation_PostBallSaveOutcomeEvent(actor, ball ? ball->holder : nullptr, outcome);
  });
  CourtEval_SetCourtEventServices(&court);

  COURTEVAL_PASS_RELEASE_SERVICES pass = *CourtEval_GetPassReleaseServices();
  Fill(pass.Presentation_PostFakePassEvent, &Presentation_PostFakePassEvent);
  CourtEval_SetPassReleaseServices(&pass);

  RULES_FLOW_SERVICES flow = Rules_GetFlowServices();
  Fill(flow.Presentation_PostGameclockExpiredEvent, &Presentation_PostGameclockExpiredEvent);
  Fill(flow.Presentation_PostJumpBallSetupEvent, &Presentation_PostJumpBallSetupEvent);
  Fill(flow.Presentation_PostInjuryFocusStartEvent, &Presentation_PostInjuryFocusStartEvent);
  Fill(flow.Presentation_PostInboundEvent, &Presentation_PostInboundEvent);
  // A timeout's end: its director event, and the scorebug's timeout panel
  // closed.
  Fill(flow.Presentation_PostTimeoutEndedEvent, [] {
    Presentation_PostTimeoutEndedEvent();
    if (SCOREBUG_MAIN_GAME* scorebug = Overlay_GetMainGame()) scorebug->HideTimeoutPanel();
  });
  Rules_SetFlowServices(&flow);

  // A clip's shot information: its audio shot type and fanciness.
  PLAYER_EVENT_SERVICES events = Player_GetEventServices();
  Fill(events.post_audio_shot_type, &Presentation_PostAudioShotTypeEvent);
  Fill(events.post_shot_fanciness, &Presentation_PostAudioShotFancinessEvent);
  Player_SetEventServices(&events);

  // The inbound's set-up warps the players to their restart spots.
  PLAYER_DEAD_BALL_SERVICES dead_ball = *Player_GetDeadBallServices();
  Fill(dead_ball.post_free_throw_warp_event, &Presentation_PostFreeThrowPlayerWarpEvent);
  Player_SetDeadBallServices(&dead_ball);

  // A ball off the backboard, where it struck.
  COURTEVAL_EVENT_SERVICES glue = CourtEval_GetEventServices();
  Fill(glue.post_backboard_event,
       [](GAME_BALL* ball, float) { Presentation_PostBallHitBackboardEvent(ball ? ball->position : nullptr); });
  // A screen's contact with its defender, by the contact's kind.
  Fill(glue.post_collision_event, &Presentation_PostPickCollisionEvent);
  CourtEval_SetEventServices(&glue);

  // A trap of two defenders on the handler.
  COURTEVAL_TRAP_SERVICES trap = CourtEval_GetTrapServices();
  Fill(trap.Presentation_PostDoubleTeamEvent, &Presentation_PostDoubleTeamEvent);
  CourtEval_SetTrapServices(&trap);

  // A save of a ball leaving the court, once it is thrown back.
  BALL_ACTION_SEAMS actions = *Ball_GetActionSeams();
  Fill(actions.Presentation_PostBallSavedFromOutOfBoundsEvent, &Presentation_PostBallSavedFromOutOfBoundsEvent);
  Ball_SetActionSeams(&actions);

  // The shooter's release request at the line starts the throw's meter.
  ANIM_FREE_THROW_SERVICES free_throw = Anim_GetFreeThrowServices();
  Fill(free_throw.notify_free_throw, [](GAME_ACTOR*) { Presentation_PostFreeThrowInitiatedEvent(); });
  Anim_SetFreeThrowServices(&free_throw);

  BALL_GIVE_SERVICES give = Ball_GetGiveServices();
  Fill(give.Presentation_PostPlayerPickupBallEvent, &Presentation_PostPlayerPickupBallEvent);
  Ball_SetGiveServices(&give);

  PLAYER_POST_SERVICES post = Player_GetPostServices();
  Fill(post.Presentation_PostPumpFakeEndEvent, &Presentation_PostPumpFakeEndEvent);
  Player_SetPostServices(&post);

  TEAMAI_JUMP_BLOCK_SEAMS block = TeamAI_GetJumpBlockSeams();
  Fill(block.Presentation_PostJumpBlockStartEvent, [](GAME_ACTOR*) { Presentation_PostJumpBlockStartEvent(); });
  TeamAI_SetJumpBlockSeams(&block);

  EXPRESSION_HOOK_SERVICES expression = TeamAI_GetExpressionHookServices();
  Fill(expression.Presentation_PostBackDownStartEvent, &Presentation_PostBackDownStartEvent);
  TeamAI_SetExpressionHookServices(&expression);

  TEAMAI_SUBSTITUTION_SERVICES substitution = TeamAI_GetSubstitutionServices();
  Fill(substitution.Presentation_PostSubstitutionDoneEvent, &Presentation_PostSubstitutionDoneEvent);
  TeamAI_SetSubstitutionServices(&substitution);

  TEAMAI_HOOK_SEAMS hooks = TeamAI_GetHookSeams();
  Fill(hooks.Presentation_PostCrossoverSingleMoveEvent, &Presentation_PostCrossoverSingleMoveEvent);
  TeamAI_SetHookSeams(&hooks);

  TEAMAI_FRAME_SEAMS frame = TeamAI_GetFrameSeams();
  Fill(frame.Presentation_PostChangeShotEvent, [](GAME_ACTOR* shooter) -> int32_t {
    Presentation_PostChangeShotEvent(shooter);
    return 0;
  });
  TeamAI_SetFrameSeams(&frame);

  ANIM_SHOOTING_SERVICES shooting = *Anim_GetShootingServices();
  Fill(shooting.Presentation_PostChangeShotEvent, &Presentation_PostChangeShotEvent);
  Fill(shooting.Presentation_PostDunkAnmFinishedEvent, [](GAME_ACTOR*) { Presentation_PostDunkAnmFinishedEvent(); });
  Anim_SetShootingServices(&shooting);

  BALL_CONTACT_SEAMS contact = Ball_GetContactSeams();
  Fill(contact.Presentation_PostBhbangedIntoDefEvent, &Presentation_PostBhbangedIntoDefEvent);
  Ball_SetContactSeams(&contact);

  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  Fill(scoring.Presentation_PostDiveForBallEvent, &Presentation_PostDiveForBallEvent);
  Rules_SetScoringServices(&scoring);

  ANIM_BOX_OUT_SERVICES box_out = Anim_GetBoxOutServices();
  Fill(box_out.Presentation_PostBoxOutEvent, &Presentation_PostBoxOutEvent);
  Anim_SetBoxOutServices(&box_out);

  ANIM_CHOICE_ROUTINE_SERVICES choice = Anim_GetChoiceRoutineServices();
  Fill(choice.Presentation_PostBoxoutActionEvent, &Presentation_PostBoxoutActionEvent);
  Anim_SetChoiceRoutineServices(&choice);

  MULTIANIM_SEAMS multianim = *MultiAnim_GetSeams();
  Fill(multianim.Presentation_PostBallDeadEvent, [](GAME_BALL*) { Presentation_PostBallDeadEvent(); });
  Fill(multianim.Presentation_PostShooterJumpEvent, [](GAME_ACTOR*) { Presentation_PostShooterJumpEvent(); });
  MultiAnim_SetSeams(&multianim);
  MULTIANIM_BACKDOWN_SEAMS backdown = MultiAnim_GetBackDownSeams();
  Fill(backdown.Presentation_PostBackdownEndEvent, &Presentation_PostBackdownEndEvent);
  MultiAnim_SetBackDownSeams(&backdown);

  ANIM_AI_SERVICES ai = Anim_GetAiServices();
  Fill(ai.Presentation_PostShooterJumpEvent, [](GAME_ACTOR*) { Presentation_PostShooterJumpEvent(); });
  Anim_SetAiServices(&ai);
}

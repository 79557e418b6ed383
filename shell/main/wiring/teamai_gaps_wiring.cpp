// The team AI's answers that lower tables ask for under their callers'
// names: the ball frame's touched-ball bounds test, the contact foul's
// sideline restart, the whistles' protected-player test, the pair move's
// hand-event window, the block jump's control mode, the lesson's test of a
// handler's dribble entry class and the timed release's class. Each table is taken
// as installed and only its empty entries are filled.
#include <cstdint>

#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/practice/drill_manager.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/states/anim_support.h"
#include "gameplay/teamai/events/contact_restart.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "gameplay/teamai/shots/release_timing.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/teamai/core/team_ai_hooks.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallTeamAIGapsWiring() {
  using main_wiring::Fill;
  BALL_FRAME_SEAMS frame = *Ball_GetFrameSeams();
  Fill(frame.TeamAI_CheckTouchedBallOutOfBounds, &TeamAI_CheckFreeBallBounds);
  Ball_SetFrameSeams(&frame);

  BALL_ACTION_SEAMS actions = *Ball_GetActionSeams();
  Fill(actions.TeamAI_ScheduleContactRestart, &TeamAI_ScheduleContactRestart);
  Ball_SetActionSeams(&actions);

  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  Fill(scoring.TeamAI_AreFoulsCalledOn, [](GAME_ACTOR* player) { return TeamAI_AllowsFoulOn(player); });
  Rules_SetScoringServices(&scoring);

  RULES_PAIR_SERVICES pair = Rules_GetPairServices();
  Fill(pair.TeamAI_IsStateWindowOpen, &TeamAI_LastHandEventIs51);
  Rules_SetPairServices(&pair);

  TEAMAI_JUMP_BLOCK_SEAMS block = TeamAI_GetJumpBlockSeams();
  Fill(block.TeamAI_GetControlMode, &TeamAI_GetControlMode);
  TeamAI_SetJumpBlockSeams(&block);

  // The lesson's multi-move state is the dribble state; an entry's class
  // bits are its kind's; its airborne test is the animation code's.
  RULES_PRACTICE_SERVICES practice = Rules_GetPracticeServices();
  Fill(practice.TeamAI_IsEntryClass, &TeamAI_IsDribbleKindIn);
  Fill(practice.Anim_IsAirborneAbove, &Anim_IsTurningWithRoot);
  Rules_SetPracticeServices(&practice);

  // A timed release's class is its grade in the shooter's release windows.
  MULTIANIM_SEAMS multi = *MultiAnim_GetSeams();
  Fill(multi.TeamAI_GetTimingClass, &TeamAI_GetReleaseGrade);
  MultiAnim_SetSeams(&multi);
}

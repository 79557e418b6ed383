#include "gameplay/teamai/core/teamai_game_order.h"

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_slot_records.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/sideline/actor_modes.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/events/contest_hooks.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/core/defence_marks.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "gameplay/teamai/sideline/idle_activity.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "gameplay/teamai/geometry/range_bags.h"
#include "gameplay/teamai/states/reach_in.h"
#include "gameplay/teamai/sideline/leaders_meet.h"
#include "gameplay/teamai/offence/offence_actions.h"
#include "gameplay/teamai/states/one_shot_state.h"
#include "gameplay/teamai/shots/release_grade.h"
#include "gameplay/teamai/sideline/sideline_coach.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/core/practice_end.h"
#include "gameplay/teamai/core/substitutions.h"
#include "gameplay/teamai/core/team_ai_hooks.h"
#include "gameplay/teamai/passes/team_ai_pass.h"
#include "gameplay/teamai/core/team_ai_records.h"

void TeamAI_ResetTimers() {}
void TeamAI_ResetState() {
  // Move 112 starts the team AI's jump block.
  TeamAI_InstallMoveStates();
  TeamAI_ResetPassModule();
  TeamAI_AttachActivityRecords();
  TeamAI_AttachAiRecords();
  TeamAI_ResetActorModes();
  TeamAI_ResetSlotStates();
  TeamAI_ResetFloorSpots();
  TeamAI_ResetOffenceActions();
  // An acknowledged attention call spreads the player's team again.
  ANIM_ACTOR_QUERY_SERVICES queries = Anim_GetActorQueryServices();
  queries.TeamAI_RefreshFormation = TeamAI_RefreshFormation;
  Anim_SetActorQueryServices(&queries);
  TeamAI_ResetSubstitutions();
  TeamAI_ResetRecords();
  TeamAI_ResetControlHandOver();
  TeamAI_ResetContestHooks();
  TeamAI_ClearReachInContact();
  TeamAI_ResetReachInWords();
  TeamAI_ResolveReachInTables();
  TeamAI_InstallReachServices();
  Actor_ResetSlotRecords();
  TeamAI_ResetDefenceMarks();
  TeamAI_InitExpressionLayers();
  TeamAI_AttachGazeRecords();
  TeamAI_ResetSidelineCoaches();
  TeamAI_ResetLeadersMeet();
  TeamAI_ResetReleaseGrade();
  TeamAI_ResetReleaseFlags();
  TeamAI_ResetRangeBinTables();
  TeamAI_ResetHookState();
  // The set play runner ends a play-practice run through the team AI.
  TeamAI_InstallPlayPracticeEnd();
  // The idle row's clips are looked up again in the set loaded for this game.
  TeamAI_ForgetIdleClips();
  // The defence schemes the team AI steps each frame start over with the
  // teams just bound: their records linked, the default matchups set.
  CourtEval_StartControlStates();
  // The set-up's users take their players before anyone is placed (the
  // practice grid and its balls go to the user-controlled players): a user
  // on a side gets his locked court slot, else the side's first player; a
  // user on no side watches. A computer-only game binds nobody.
  Actor_ReassignUsers();
  if (Actor_FindFirstHumanPlayer()) Actor_RefreshTeamUserFlags();
}
void TeamAI_StartBenchAnimations(GAME_ACTOR*) {}
void TeamAI_ResetZoneTable() {}


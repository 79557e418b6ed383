#include "gameplay/teamai/teamai_game_order.h"

#include "gameplay/actors/actor_slot_records.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/teamai/actor_ai_record.h"
#include "gameplay/teamai/actor_modes.h"
#include "gameplay/teamai/ball_contact.h"
#include "gameplay/teamai/contest_hooks.h"
#include "gameplay/teamai/control_handover.h"
#include "gameplay/teamai/defence_marks.h"
#include "gameplay/teamai/expression_layer.h"
#include "gameplay/teamai/floor_spots.h"
#include "gameplay/teamai/gaze_controller.h"
#include "gameplay/teamai/idle_activity.h"
#include "gameplay/teamai/jump_block.h"
#include "gameplay/teamai/range_bags.h"
#include "gameplay/teamai/reach_in.h"
#include "gameplay/teamai/leaders_meet.h"
#include "gameplay/teamai/offence_actions.h"
#include "gameplay/teamai/one_shot_state.h"
#include "gameplay/teamai/release_grade.h"
#include "gameplay/teamai/sideline_coach.h"
#include "gameplay/teamai/slot_states.h"
#include "gameplay/teamai/substitutions.h"
#include "gameplay/teamai/team_ai_hooks.h"
#include "gameplay/teamai/team_ai_pass.h"
#include "gameplay/teamai/team_ai_records.h"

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
  // The idle row's clips are looked up again in the set loaded for this game.
  TeamAI_ForgetIdleClips();
  // The defence schemes the team AI steps each frame start over with the
  // teams just bound: their records linked, the default matchups set.
  CourtEval_StartControlStates();
}
void TeamAI_StartBenchAnimations(GAME_ACTOR*) {}
void TeamAI_ResetZoneTable() {}


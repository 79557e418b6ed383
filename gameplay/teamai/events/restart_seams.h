// What restarts, the tip-off and live play ask of the team AI modules that
// are not written yet: the inbound defence set-up, the gaze of a group (its
// blink is the
// expression layer's TeamAI_Blink), the group start places, and the team
// mode (the one-shot idle clips start through one_shot_state.h). Each is a
// named entry that forwards to the installed routine; unset, it does what an
// empty team AI does: no hook or step runs, no
// gaze changes (0), no group place is found (0), no
// team has a mode (0) and every team counts as set up (1). The control
// hand-over is control_handover.h's, the offence update offence_actions.h's,
// the set-play phase step set_play_phase.h's.
//
// Beside them the team AI's restart holds as records: the restart-hold
// flag and each side's hold word, 0 at game start and until the code that
// holds a restart sets them. Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_GROUP;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct TEAMAI_RESTART_SEAMS {
  void (*set_up_inbound_defence)(TEAM_GAME_RECORD* defence);
  int32_t (*set_group_gaze)(GAME_ACTOR* actor);
  int32_t (*get_group_member_place)(const BEHAVIOR_GROUP* group, int32_t member, float out[4], int32_t* heading);
  int32_t (*get_team_mode)(const TEAM_GAME_RECORD* team);
  int32_t (*is_team_set_up)(TEAM_GAME_RECORD* team);
};
// The table is copied; any entry may be null; null restores the empty world.
void TeamAI_SetRestartSeams(const TEAMAI_RESTART_SEAMS* seams);
const TEAMAI_RESTART_SEAMS& TeamAI_GetRestartSeams();

void TeamAI_SetUpInboundDefence(TEAM_GAME_RECORD* defence);
// 1 when the actor's gaze changed to the group gaze.
int32_t TeamAI_SetGroupGaze(GAME_ACTOR* actor);
// 1 with the member's start place and heading. A group record names a
// definition and its members, not an animation fit, so this stays a seam
// for whatever places the members; 0 (none) leaves each where it stands.
int32_t TeamAI_GetGroupMemberPlace(const BEHAVIOR_GROUP* group, int32_t member, float out[4], int32_t* heading);
int32_t TeamAI_GetTeamMode(const TEAM_GAME_RECORD* team);
// 1 when the team's players stand at their restart spots; with no team AI
// to set a team up, every team counts as set up (1).
int32_t TeamAI_IsTeamSetUp(TEAM_GAME_RECORD* team);

int32_t TeamAI_IsRestartHeld();
void TeamAI_SetRestartHeld(int32_t held);
// Side 0 home, 1 away; other sides read 0 and are not written.
int32_t TeamAI_GetHoldWord(int32_t side);
void TeamAI_SetHoldWord(int32_t side, int32_t value);
// Game start: both holds cleared.
void TeamAI_ResetRestartHolds();

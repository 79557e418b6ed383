// The change of possession: the two on-court teams swap roles, the
// possession and backcourt clocks start over, the shot clock restarts
// unless a drill keeps it, and every other module is told in one fixed
// order (a traced list of named steps). The entries that set the teams up
// first (the contests' and the first team's start of play, the throw-in
// team's possession) and the throw-in restart that the out-of-bounds and
// foul handlers install.
//
// The steps owned elsewhere (camera, overlays, presentation posts, script
// counters, the career hook, the tutorial drill and the players'
// possession resets) go through RULES_POSSESSION_SERVICES; a null entry is
// a world without that module. The team possession clocks are the rules'
// own and the table's default. Main thread only.
#pragma once
#include <cstdint>

struct GameTimer;
struct TEAM_GAME_RECORD;

struct RULES_POSSESSION_SERVICES {
  void (*Camera_SetFocusHint)(int32_t attack_direction);
  // The last-ball-event record keeps its actor only when it was stamped
  // less than 0.05 s ago; then it takes the current game time.
  void (*CourtEval_StampLastBallEvent)();
  void (*CourtEval_ClearTargetListsOutsidePlay)();
  void (*Anim_ResetTeamPossessionFlags)(TEAM_GAME_RECORD* team);
  void (*Behavior_OnPossessionChange)(TEAM_GAME_RECORD* offence);
  void (*Rules_StartTeamPossessionClocks)(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* defence);
  void (*Behavior_ResetTeamPossessionState)(TEAM_GAME_RECORD* team);
  // Change of possession (33, then the possession opener) for the team
  // that gained the ball; the duration (34) for the one whose ended.
  void (*Presentation_PostChangeOfPossessionEvent)(TEAM_GAME_RECORD* offence);
  void (*Presentation_PostPossessionDurationEvent)(TEAM_GAME_RECORD* team);
  void (*Overlay_RefreshClipboardPanels)();
  void (*Actor_ResetTeamPossessionState)(TEAM_GAME_RECORD* team);
  // The control state a new defence enters in live play; null leaves the
  // defence in none.
  int32_t (*GameType_GetDefenceControlState)(TEAM_GAME_RECORD* team);
  void (*Overlay_OnPossessionChange)();
  void (*Actor_UpdatePossessionSwing)(TEAM_GAME_RECORD* offence);
  // The running tutorial drill's possession-change operation (the drill
  // block's own hook runs first, under the override switch).
  void (*tutorial_possession_change)(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* defence);
  void (*Script_CountGameEvent)(int32_t slot);
  void (*GameMode_OnCareerPossessionChange)(TEAM_GAME_RECORD* offence);
  // The start-of-play entries' online game event.
  void (*Online_RecordGameEvent)(int32_t kind);
  // The settings' backcourt-count option 0 or 1 (null: 0).
  int32_t (*GameMode_GetBackcourtCountOption)();
};
// The table is copied; null restores the defaults (the rules' own team
// possession clocks, nothing else). An installer starts from the current
// table so that it keeps the defaults.
void Rules_SetPossessionServices(const RULES_POSSESSION_SERVICES* services);
const RULES_POSSESSION_SERVICES* Rules_GetPossessionServices();

// Hears the name of every step of the notification sequence as it runs;
// null stops it.
void Rules_SetPossessionChangeTrace(void (*trace)(const char* step));

constexpr int32_t RULES_POSSESSION_CHANGE_EVENT_SLOT = 33;
// The backcourt count by the settings' option; 8 s in a network game.
float Rules_GetBackcourtCountLength();

// The two count-down clocks a change restarts (rules_state.h): the
// possession clock under the timer root (a value below 0 means the
// possession is older than a second), the backcourt clock under the game
// clock.
GameTimer* Rules_GetPossessionClock();
GameTimer* Rules_GetBackcourtClock();

// The previous defence takes the ball, its opponent defends; the defence
// has touched the ball; both clocks restart and run; the shot clock starts
// over at its length (one second more, so off, when less than that is
// left; a change posts the reset event and raises the re-plan request)
// unless the override's drill keeps it; the pass flag clears; then the
// notification sequence.
void Rules_ChangePossession();
// The notification sequence for the new offence and defence, in order.
void Rules_PostPossessionChange(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* defence);
// The root-clock time of the last change of possession (the notification
// sequence stamps it), minus infinity before the first of the game; and the
// seconds since it, the largest float before the first.
float Rules_GetPossessionChangeTime();
float Rules_GetSecondsSincePossessionChange();
// The throw-in team, when it is not the offence, takes the ball: its coach
// record's restart flag is set and every on-court player's control mode
// re-derived. Nothing otherwise.
void Rules_GivePossessionToThrowInTeam();
// The start of play of the three-point contest and the dunk contest (the
// second team record gets the ball) and of the first team's play (the
// first gets it): the change, the defence remembered, the pending words
// cleared, live play, then the contest's flow step 1.
void Rules_StartThreePointContestPlay();
void Rules_StartDunkContestPlay();
void Rules_StartFirstTeamPlay();

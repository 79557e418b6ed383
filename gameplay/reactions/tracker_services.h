// What the situation trackers read of the subsystems above or beside them:
// the court evaluation's fast break (state, phase, lane role), its
// help-zone tables and the numbers of a break, the shooter's contest value
// and the holder's AI target, the rules' open-shot ramp, screen zones,
// forced-shot state, possession-record partner, shot-start player and
// dead-ball evaluation switch, and the director-event history's possession
// searches (handed down: the history is presentation's). The program fills
// the entries whose records exist (shell/main/wiring/tracker_services.cpp).
// A null entry reads as the state that keeps its tracker quiet: no fast
// break, no zone, no spot, no partner, a ramp of 0, no event found.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct TRACKER_SERVICES {
  // Fast break: state 0 none, 1 running, 2 ending; phase 0..7; lane role.
  int32_t (*CourtEval_GetFastBreakState)();
  int32_t (*CourtEval_GetFastBreakPhase)();
  int32_t (*CourtEval_GetFastBreakRole)(const GAME_ACTOR* player);
  int32_t (*TeamAI_GetBreakNumbers)(const TEAM_GAME_RECORD* team);
  // The zone type of the defender's assignment (-1 none) and whether it is
  // mirrored (the court end reversed: the zone turned half a turn); a
  // type's court rectangle (six values).
  int32_t (*CourtEval_GetAssignmentZoneType)(const GAME_ACTOR* defender, int32_t* mirrored);
  int32_t (*CourtEval_GetZoneRect)(int32_t type, float out[6]);
  float (*Rules_GetShotRamp)(int32_t kind, float value);
  int32_t (*Rules_IsInScreenZone)(const GAME_ACTOR* screener);
  int32_t (*Rules_IsForcedShot)(const GAME_ACTOR* shooter);
  int32_t (*Rules_IsInPostState)(const GAME_ACTOR* player);
  GAME_ACTOR* (*Rules_GetPossessionRecordPlayer)();
  GAME_ACTOR* (*Rules_GetShotStartPlayer)();
  int32_t (*Rules_IsDeadBallEvaluation)();
  // The shooter's animation-state contest value; the holder's AI target
  // player.
  float (*Anim_GetContestValue)(const GAME_ACTOR* shooter);
  GAME_ACTOR* (*Actor_GetAiTargetPlayer)(const GAME_ACTOR* actor);
  // The history: 1 when the newest possession holds a foul event of the
  // kind (naming the player when one is given); the player named by the
  // turnover before the play start before the newest shot-initiated event
  // of the possession (null none).
  int32_t (*Replay_PossessionHasFoul)(int32_t kind, const GAME_ACTOR* player);
  GAME_ACTOR* (*Replay_FindConvertedTurnover)(int32_t* found);
};
void GameType_SetTrackerServices(const TRACKER_SERVICES* services);  // null: none
const TRACKER_SERVICES& GameType_GetTrackerServices();

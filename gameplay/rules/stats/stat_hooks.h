// The statistics engine's live-play trackers as the rules reach them: the
// engine sits above gameplay, so the shell hands its hooks down in this
// table. The rules call the pass, holder, shot-end and possession hooks
// where those happen, and the five trackers' common operations through
// Rules_BeginStatTrackers and its kin. Also the two facts the trackers ask
// of a shot: whether it started in game state 14 (free throws) and who
// shoots it. Null entries (the default) do nothing or answer 0.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

struct RULES_STAT_HOOKS {
  // Assist tracker.
  void (*Stats_OnAssistPass)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*Stats_OnAssistCatch)(GAME_ACTOR* actor);
  void (*Stats_CancelAssist)();
  void (*Stats_CancelAssistOnMiss)();
  void (*Stats_DecideAssist)(GAME_ACTOR* shooter, GAME_BALL* ball);
  // Catch-and-shoot tracker.
  void (*Stats_OnCatchPass)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*Stats_OnCatchHolder)(GAME_ACTOR* actor);
  void (*Stats_OnCatchShotMissed)();
  void (*Stats_OnCatchShotMade)(GAME_BALL* ball);
  // Approach, pair and move trackers.
  void (*Stats_StartApproachTracking)(GAME_ACTOR* actor);
  int32_t (*Stats_IsApproachShot)(GAME_ACTOR* shooter, int32_t exclude);
  void (*Stats_StartPairTracking)(GAME_ACTOR* actor);
  int32_t (*Stats_IsPairShot)(GAME_ACTOR* shooter);
  void (*Stats_ClearPairTracking)();
  int32_t (*Stats_IsMoveShot)(GAME_ACTOR* shooter);
  // Matchup counters.
  void (*Stats_CountMatchupShot)(GAME_ACTOR* shooter);
  void (*Stats_CountMatchupMake)(GAME_ACTOR* shooter);
  void (*Stats_AddMatchupPoints)(int32_t points, GAME_ACTOR* shooter);
  void (*Stats_InitMatchupCounters)();
  void (*Stats_ClearMatchupCounters)();
  // The five trackers' common operations, in list order.
  void (*begin)();
  void (*end)();
  void (*update)(float dt);
  void (*refresh)();
};
void Rules_SetStatHooks(const RULES_STAT_HOOKS* hooks);
const RULES_STAT_HOOKS& Rules_GetStatHooks();

// The rules' moments, each calling its trackers' hooks.
void Rules_StatOnPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void Rules_StatOnNewHolder(GAME_ACTOR* actor);
// A shot starts (its record opens): the state-14 flag and the shooter.
void Rules_StatOnShotStart(GAME_ACTOR* shooter);
void Rules_StatOnShotMade(GAME_ACTOR* shooter, GAME_BALL* ball, int32_t three);
void Rules_StatOnShotMissed(GAME_ACTOR* shooter);
// The shot block's clear at a new possession: the pending assist goes and
// the trackers refresh.
void Rules_StatOnPossessionEvent();
// The game start: the matchup table is filled and the trackers begin. The
// match's end (also the end before a restart): the table is cleared and
// the trackers end. A period start begins them again.
void Rules_StatOnMatchStart();
void Rules_StatOnMatchEnd();
void Rules_BeginStatTrackers();
void Rules_EndStatTrackers();
void Rules_UpdateStatTrackers(float dt);
void Rules_RefreshStatTrackers();

// Set when a shot starts in game state 14, cleared when one starts in any
// other state.
int32_t Rules_ShotStartedInState14();
GAME_ACTOR* Rules_CurrentShooter();
// Whether box-score credits are recorded now (Rules_AreBoxStatsKept).
int32_t Rules_IsStatRecordingOn();

// The rule layer's natives and the small flags that rules, presentation and
// gameplay exchange through them: hiding and showing groups of actors
// (players, bench, kinds 3, 4 and 8, every ball, the current ball), waits,
// the random pick list, behaviour choices, the chosen overlay, the side
// lookup modes, the presentation mode, ball placement, and the possession
// event counters. A latent native returns nonzero while it keeps its
// response waiting.
//
// Main thread only. Every value is cleared by the rule layer's reset; the
// presentation flags, the backdown mark, the chosen overlay and the pick
// list also at each match start.
#pragma once
#include <cstdint>

struct SCHEDULE_GAME;

void ScriptBind_ResetLayerFlags();
void ScriptBind_ResetMatchFlags();

void ScriptBind_SetPresentationReadyA();
void ScriptBind_SetPresentationReadyB();
int32_t ScriptBind_IsPresentationReadyA();
int32_t ScriptBind_IsPresentationReadyB();
void ScriptBind_SetBackdownAnnounced(int32_t value);
int32_t ScriptBind_IsBackdownAnnounced();
uint16_t ScriptBind_GetBehaviourChoiceA();
uint16_t ScriptBind_GetBehaviourChoiceB();
int32_t ScriptBind_GetChosenOverlay();
int32_t ScriptBind_GetChosenOverlayFlag();
int32_t ScriptBind_GetSideLookupMode(int32_t side);
int32_t ScriptBind_GetPresentationMode();
uint16_t ScriptBind_GetPickedValue();
int32_t ScriptBind_GetPickCount();

// Counter 0 counts the court evaluation's events, counter 1 the team AI's;
// both restart with each possession.
void ScriptBind_ResetPossessionCounters();
void ScriptBind_CountPossessionEventA();
void ScriptBind_CountPossessionEventB();
int32_t ScriptBind_GetPossessionCounter(int32_t base, int32_t index);

// 1 in game state 12; else 1 only when none of the director's busy
// channels 10, 4, 3 and 11 is held.
int32_t ScriptBind_IsPresentationIdle();
int32_t ScriptBind_IsEraTwoGame();
// The game the side's lookup mode names for a club of the match: 1 on the
// date, 2 the next after it, 3 against the other match team, 4 the
// featured game; null otherwise.
const SCHEDULE_GAME* ScriptBind_FindTeamGame(uint32_t date_key, const void* club);
// The record's node (the newest node for null); the node with the id in
// the record's node's possession.
const void* ScriptBind_GetRecordEvent(const void* record_node);
const void* ScriptBind_FindRecordEvent(const void* record_node, int32_t id);

// The natives, by what they do (their rows: ScriptBind_InstallRuleNatives).
uint32_t ScriptBind_WaitForever();
void ScriptBind_HidePlayers();
void ScriptBind_HideBench();
void ScriptBind_HideKind8();
void ScriptBind_HideKind4();
void ScriptBind_HideKind3();
void ScriptBind_HideBalls();
void ScriptBind_HideCurrentBall();
void ScriptBind_HideAll();
void ScriptBind_ShowPlayers();
void ScriptBind_ShowBench();
void ScriptBind_ShowKind4();
void ScriptBind_ShowKind3();
void ScriptBind_ShowBalls();
void ScriptBind_ShowCurrentBall();
void ScriptBind_ShowAll();
uint32_t ScriptBind_WaitPlayersReady();
void ScriptBind_AddPickValue(uint16_t value);
void ScriptBind_SetPlayersHidden(uint16_t value);
void ScriptBind_PickValue();
uint32_t ScriptBind_StartConfirmWait();
uint32_t ScriptBind_PollConfirmWait();
void ScriptBind_ClearChosenOverlay();
void ScriptBind_SetChosenOverlay(uint8_t value);
void ScriptBind_MarkChosenOverlay();
void ScriptBind_SetPresentationMode(uint8_t mode);
void ScriptBind_SetBehaviourChoiceA(uint16_t value);
void ScriptBind_SetBehaviourChoiceB(uint16_t value);
void ScriptBind_SetSideLookupMode(uint16_t subject, uint16_t mode);
uint32_t ScriptBind_WaitGameState18();
void ScriptBind_RequestPeriodStart();
// Ball natives: nothing without a current ball.
void ScriptBind_PlaceBall(float x, float y, float z, uint8_t stop);
void ScriptBind_SetBallVelocity(float x, float y, float z);
void ScriptBind_PlaceSpinningBall(float x, float z, float spin);

void ScriptBind_InstallRuleNatives();

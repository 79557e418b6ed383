// The five live-play stat trackers (assist, catch-and-shoot, approach,
// pair, move): they watch the passes, catches, holds and shots the rules
// report (gameplay/rules/stats/stat_hooks.h) and credit assists and
// catch-and-shoot attempts on the live box-score lines as they happen.
// The assist tracker also keeps a debug text of both sides' assist rates
// (its display switch starts off; nothing here turns it on). Every hook
// takes null actors and missing lines and then does nothing or answers 0.
// Main thread only.
#pragma once
#include <cstdint>

struct BoxScoreBlock;
struct GAME_ACTOR;
struct GAME_BALL;
struct PLAYERDATA;
struct RULES_STAT_HOOKS;

// One tracker's operations, in list order; an absent one is null.
struct STAT_TRACKER {
  void (*Begin)();
  void (*End)();
  void (*Update)(float dt);
  void (*Draw)();
  void (*Refresh)();
};
constexpr int32_t STATS_TRACKER_COUNT = 5;
const STAT_TRACKER* Stats_GetTrackerList();
// The list's operations run over the five in order.
void Stats_BeginTrackers();
void Stats_EndTrackers();
void Stats_UpdateTrackers(float dt);
void Stats_DrawTrackers();
void Stats_RefreshTrackers();

// What the trackers need of layers above them; the shell fills it. Null
// entries do nothing.
struct STATS_TRACKER_SERVICES {
  void (*Presentation_MarkShotKind)(int32_t kind);
  void (*TeamAI_OnAssist)(GAME_ACTOR* passer, GAME_BALL* ball);
  // Draws the debug text in the tracker's view (the writer and view swap).
  void (*draw_debug_text)(const char16_t* text, float x, float y, uint32_t colour, float scale);
};
void Stats_SetTrackerServices(const STATS_TRACKER_SERVICES* services);
const STATS_TRACKER_SERVICES& Stats_GetTrackerServices();
// The rules' hook table filled with the trackers' hooks (and the matchup
// counters'), for the shell to hand down.
void Stats_FillRulesHooks(RULES_STAT_HOOKS* hooks);

// Assist tracker.
void Stats_BeginAssistTracker();
void Stats_EndAssistTracker();
void Stats_UpdateAssistTracker(float dt);
void Stats_DrawAssistDebugText();
void Stats_OnAssistPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void Stats_OnAssistCatch(GAME_ACTOR* actor);
void Stats_CancelAssist();
void Stats_CancelAssistOnMiss();
void Stats_DecideAssist(GAME_ACTOR* shooter, GAME_BALL* ball);
float Stats_GetAssistHoldCredit(GAME_ACTOR* receiver, float dt);
int32_t Stats_WasLastShotAssisted();
int32_t Stats_WasLastAssistQuick();
PLAYERDATA* Stats_GetLastAssister();
// The last decision: hold credit, hold time, probability.
void Stats_GetLastAssistRecord(float* credit, float* hold_time, float* probability);
const char16_t* Stats_GetAssistDebugText();
void Stats_SetAssistDebugDisplay(int32_t on);

// Catch-and-shoot tracker.
void Stats_BeginCatchTracker();
void Stats_EndCatchTracker();
void Stats_UpdateCatchTracker(float dt);
void Stats_OnCatchPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void Stats_OnCatchHolder(GAME_ACTOR* actor);
void Stats_OnCatchShotMissed();
void Stats_OnCatchShotMade(GAME_BALL* ball);
float Stats_GetCatchHoldTime(GAME_ACTOR* receiver, float dt);

// Approach tracker.
void Stats_BeginApproachTracker();
void Stats_EndApproachTracker();
void Stats_UpdateApproachTracker(float dt);
void Stats_StartApproachTracking(GAME_ACTOR* actor);
int32_t Stats_IsApproachShot(GAME_ACTOR* shooter, int32_t exclude);

// Pair tracker (window 3.5 s).
void Stats_BeginPairTracker();
void Stats_EndPairTracker();
void Stats_UpdatePairTracker(float dt);
void Stats_StartPairTracking(GAME_ACTOR* actor);
int32_t Stats_IsPairShot(GAME_ACTOR* shooter);
void Stats_ClearPairTracking();

// Move tracker (window 1.5 s).
void Stats_BeginMoveTracker();
void Stats_EndMoveTracker();
void Stats_UpdateMoveTracker(float dt);
void Stats_RefreshMoveTracker();
int32_t Stats_IsMoveShot(GAME_ACTOR* shooter);

// Line credits: the period (at most 5) and the whole match (period 0).
void Stats_AddAssist(BoxScoreBlock* line, int32_t period);
void Stats_AddAssistedPoints(BoxScoreBlock* line, int32_t points, int32_t period);
void Stats_AddCatchShotAttempt(BoxScoreBlock* line, int32_t period);
void Stats_AddCatchShotMade(BoxScoreBlock* line, int32_t period);
void Stats_AddCatchShotPoints(BoxScoreBlock* line, int32_t points, int32_t period);

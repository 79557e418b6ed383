// The rule layer's own clock and lifecycle. The rules run outside the
// gameplay step: every screen that runs rule databases calls
// ScriptBind_UpdateRules once or more a frame, which advances the 21
// script timers, flushes the deferred events, advances the arena display
// cue channels and the rules clock, and keeps the gameplay hold (a rule
// keeps gameplay waiting, at most 20 s, 60 s in a ladder battle) and the
// fade hold. The reset, match start and end put this state back around
// matches and scenes; legends play switches the rule databases to the
// legends database alone.
//
// The rules' draws (globals 26 and 27 at match start, the cue countdowns)
// come from the engine's generator, so the game's sequence is untouched.
// Main thread only; with dt 0 nothing time-based advances.
#pragma once
#include <cstdint>

constexpr int32_t SCRIPTBIND_TIMER_COUNT = 21;
constexpr float SCRIPTBIND_TIMER_RESET = 100000.0f;
constexpr int32_t SCRIPTBIND_CUE_CHANNELS = 4;
constexpr float SCRIPTBIND_CUE_DISARMED = 3.4028235e38f;
constexpr uint32_t SCRIPTBIND_LEGENDS_KEY = 0x81687d62u;
constexpr uint32_t SCRIPT_TYPE_SCRIPT_TIMERS = 29;

// 1 when it set the fade hold this call (game state 12 during a screen
// fade), else 0.
int32_t ScriptBind_UpdateRules(float dt);
void ScriptBind_ResetRuleLayer();
void ScriptBind_StartMatchRules();
void ScriptBind_EndMatchRules();
void ScriptBind_EnterLegendsRules();
void ScriptBind_LeaveLegendsRules();

void ScriptBind_ResetScriptTimers();
// Native: timer index := 0 (indices past 20 do nothing).
void ScriptBind_ResetScriptTimer(uint8_t index);
float ScriptBind_GetScriptTimer(int32_t index);

void ScriptBind_BeginGameplayHold();
void ScriptBind_EndGameplayHold();
int32_t ScriptBind_IsGameplayFree();
float ScriptBind_GetGameplayHoldTime();
int32_t ScriptBind_IsFadeHeld();

void ScriptBind_ResetDisplayCues();
void ScriptBind_ClearDisplayCues();
void ScriptBind_UpdateDisplayCues(float dt);
// Channel natives: content (only while enabled; a new content disarms the
// channel and restarts its elapsed time) and the countdown (a bell draw
// about the mean, whether enabled or not).
void ScriptBind_SetDisplayContent(int32_t channel, uint8_t content);
void ScriptBind_ArmDisplayCue(int32_t channel, float mean, float deviation);
int32_t ScriptBind_GetLastDisplayCue();
float ScriptBind_GetDisplayCueElapsed(int32_t channel);
float ScriptBind_GetDisplayCueCountdown(int32_t channel);
int32_t ScriptBind_AreDisplayCuesEnabled();

// The rows of the script timers' type (29): rows 0..17 timers 0..17, row
// 18 timer 19, row 19 timer 20, row 20 timer 18.
const struct SCRIPT_FIELD_ROW* ScriptBind_GetTimerRows(int32_t* count);
// Puts the timer, hold and display natives in their rows of both tables.
void ScriptBind_InstallLayerNatives();

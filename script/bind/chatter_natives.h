// The chatter-line natives: spoken lines queued by a five-digit line number
// and a subject (a player's speech number, a team's id, or 9999 for none).
// They turn the rules' arguments into the speech service's units: a delay
// in milliseconds into seconds, a balance -1..1 into a level 0..1, and a
// percentage range into one random percentage (the engine's generator, so
// the game's sequence is untouched).
//
// Natives rows 1407-1412 of registry A, 1408-1413 of B. Main thread only.
#pragma once
#include <cstdint>

void ScriptBind_SayChatterLineEx(int32_t line, int32_t delay_ms, int32_t attempts, float balance, uint8_t min_percent,
                                 uint8_t max_percent);
void ScriptBind_SayPlayerChatterLineEx(int32_t subject, int32_t line, int32_t delay_ms, int32_t attempts,
                                       float balance, uint8_t min_percent, uint8_t max_percent);
void ScriptBind_SayTeamChatterLineEx(int32_t subject, int32_t line, int32_t delay_ms, int32_t attempts, float balance,
                                     uint8_t min_percent, uint8_t max_percent);
void ScriptBind_SayChatterLine(int32_t line, int32_t extra, int32_t delay_ms, int32_t attempts);
void ScriptBind_SayPlayerChatterLine(int32_t subject, int32_t extra, int32_t line, int32_t delay_ms, int32_t attempts);
void ScriptBind_SayTeamChatterLine(int32_t subject, int32_t extra, int32_t line, int32_t delay_ms, int32_t attempts);

// The conversions: seconds, level a, and one percentage draw as level b.
float ScriptBind_ChatterDelaySeconds(int32_t delay_ms);
float ScriptBind_ChatterBalanceLevel(float balance);
float ScriptBind_DrawChatterLevel(int32_t min_percent, int32_t max_percent);

void ScriptBind_InstallChatterNatives();

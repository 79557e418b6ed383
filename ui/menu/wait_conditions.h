// Wait conditions: tests the loading UI polls once a frame (from the menu
// process's update) until each answers 1, then drops; while any is left the
// screen is still waiting. A full list refuses a further condition.
//
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t MENU_WAIT_CONDITIONS = 16;

// 1 when registered (owner may be null; kind 3 is a loading wait).
int32_t VelkoMenu_AddWaitCondition(void* owner, int32_t (*condition)(), int32_t kind);
// Polls every condition once, dropping those that answer 1.
void VelkoMenu_PollWaitConditions();
int32_t VelkoMenu_GetWaitConditionCount();
void VelkoMenu_ClearWaitConditions();

// The players' gather around the stoppage focus (the marked actor of the
// game type's stoppage, GameType_GetStoppageFocus): once per entry into the
// stoppage every on-court player but the marked one waits a random 0.5 to
// 3.5 s and then turns toward where the marked player stood. Nothing without
// a focus. One draw of the game generator per player turned. Main thread
// only.
#pragma once
#include <cstdint>

constexpr float BEHAVIOR_GATHER_DELAY_MIN = 0.5f;
constexpr float BEHAVIOR_GATHER_DELAY_MAX = 3.5f;

void Behavior_GatherAroundActor();
// The game start: the next stoppage gathers again.
void Behavior_ResetGather();

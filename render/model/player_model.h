// The player models' start-up before player models exist. The cloth
// workers are asked for one per distinct processor of the list; with no
// cloth to solve none is started, but the distinct processors are kept in
// the order given, as the workers would take them.
#pragma once
#include <cstdint>

constexpr int32_t PLAYERMODEL_MAX_CLOTH_THREADS = 4;

void PlayerModel_StartClothThreads(int32_t count, const int32_t* processors);
// The distinct processors kept by the last start, at most four.
int32_t PlayerModel_GetClothProcessors(int32_t* out, int32_t capacity);
void PlayerModel_InitModule();

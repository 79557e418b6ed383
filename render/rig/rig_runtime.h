// The rig program runners' start, by reference count; no rig program exists
// yet, so a start runs nothing.
#pragma once
#include <cstdint>

void Rig_InitComputerCount();
int32_t Rig_GetComputerCount();

// The camera system's word for the networked input exchange.
#pragma once
#include <cstdint>

// 0 while the camera system is not set up, as it is not yet.
uint32_t Camera_GetSyncValue();

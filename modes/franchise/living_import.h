// The franchise engine's import of the living-season data into a schedule.
// The season engine has no reader for the downloaded data yet, so every
// import fails (0) and writes nothing: the living season cannot load.
#pragma once
#include <cstdint>

struct SCHEDULE;

int32_t Franchise_ImportLivingSeason(SCHEDULE* schedule, const void* data, uint32_t size, uint32_t* data_date);

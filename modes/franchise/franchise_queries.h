// The franchise queries the game's texts make. No franchise calendar or
// valuation exists yet, so the draft order holds no teams, the calendar no
// events and a pick no value; the grade follows the value's thresholds.
#pragma once
#include <cstdint>

struct TEAMDATA;

// Byte 0 the first team's league slot, byte 1 the second's (255: none).
uint32_t Franchise_GetDraftOrderEntry(int32_t year, int32_t round, int32_t slot);
int32_t Calendar_CountEventsOfType(int32_t type);
int32_t Franchise_GetPickValue(uint8_t pick, const TEAMDATA* team);
// 0..9: the highest threshold index from 9 down to 1 that the value
// reaches, else 0.
int32_t Franchise_GradePickValue(int32_t value);
int32_t Franchise_GetPickValueGrade(uint8_t pick);

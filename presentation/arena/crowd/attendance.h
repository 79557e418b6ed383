// How full the arena is and how many fans support each side: decided when
// crowd animation starts and, for league games, recomputed at camera cuts.
// Main thread only.
#pragma once
#include <cstdint>

// What attendance reads of the game, handed down by the shell. A null entry
// answers as no game: play type 0, no scheduled special game, not scene-only,
// capacity 0, no local option C, team bytes and interest 0, division 0.
struct CROWD_ATTENDANCE_SERVICES {
  int32_t (*GameMode_GetPlayType)() = nullptr;
  // Play type 1: the current scheduled game exists and is of phase 1, phase
  // 2 or a group-25 game.
  int32_t (*is_special_scheduled_game)() = nullptr;
  int32_t (*Arena_IsSceneOnlyMode)() = nullptr;
  // The league's record {fill, upper fill, home share, away share}.
  void (*Arena_ComputeCrowdLevel)(float out[4]) = nullptr;
  // The venue's capacity (its 16-bit word at 44).
  float (*venue_capacity)() = nullptr;
  int32_t (*GameMode_GetLocalOptionC)() = nullptr;
  // The in-match team copies: the byte at 124 of each and the home float at 156.
  int32_t (*team_byte_124)(int32_t side) = nullptr;
  float (*home_team_float_156)() = nullptr;
  // Bits 23-26 of the home team's word at 756.
  int32_t (*home_division)() = nullptr;
  float (*Util_RandomFloatInRange)(float a, float b) = nullptr;
  // The crowd level for the moment of the game from the record.
  float (*Arena_GetCrowdLevelForPhase)(const float record[4]) = nullptr;
};
void Arena_SetCrowdAttendanceServices(const CROWD_ATTENDANCE_SERVICES* services);
const CROWD_ATTENDANCE_SERVICES& Arena_GetCrowdAttendanceServices();

// Every value 0 (each crowd animation start).
void Arena_ResetAttendance();
void Arena_ComputeAttendance();
void Arena_UpdateCrowdLevel();
float Arena_GetCrowdLevel();
void Arena_SetCrowdLevel(float level);
int32_t Arena_GetHomeFanCount();
int32_t Arena_GetAwayFanCount();
float Arena_GetHomeFans();
float Arena_GetAwayFans();
const float* Arena_GetAttendanceRecord();
int32_t Arena_IsAttendanceFromRecord();

// Trap defence: in the pressing defence states (control-state row value 1,
// 2 or 3) two defenders trap the ball handler when he enters one of five
// trap zones. The trap holds while the handler stays within 152.4 of the
// zone, moves to another zone of the state's set with the same trappers,
// and is released when he leaves them all or the ball is not held. Zone
// tests are strict: a point on a border is outside. Zones are given for
// the positive-x side with z along the offence's attack direction; a
// mirrored trap takes x negated. One static record; court evaluation's
// CourtEval_EndTrap ends a running one. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct TrapState {
  int32_t zone;
  GAME_ACTOR* second_trapper;
  GAME_ACTOR* first_trapper;
  int32_t active;    // 1 while a trap runs
  int32_t mirrored;  // 1 when the zone is used on the negative-x side
};

struct TRAP_ZONE {
  float x0, x1, z0, z1;
};
constexpr int32_t TRAP_ZONES = 5;
constexpr float TRAP_RELEASE_MARGIN = 152.4f;
extern const TRAP_ZONE kTrapZones[TRAP_ZONES];
// The last zone tested by a pressing row value 0..4.
extern const int32_t kTrapLastZone[5];

TrapState* Actor_GetTrapState();
// The per-frame trap step of a pressing state.
void Actor_UpdateTrap(TEAM_GAME_RECORD* defence);
// Only in live play while no trap runs; zone 0 needs a posting handler.
void Actor_StartTrap(GAME_ACTOR* handler, TEAM_GAME_RECORD* defence, const float point[4], int32_t zone,
                     int32_t mirrored);

// The user-role watch: team AI's play assignments of five players for a
// side are reported before and after; when the rated user's player gets
// another role (or is another player), the rating indicator hears a
// role-change event. Lives from the presentation reset to its shutdown.
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t ROLE_WATCH_PLAYERS = 5;

void Overlay_StartRoleWatch();
void Overlay_EndRoleWatch();
void Overlay_UpdateRoleWatch(float dt);
// side 0 home, 1 away; five players with their roles (0 none).
void Overlay_OnRoleAssignmentBefore(int32_t side, PLAYERDATA* const players[ROLE_WATCH_PLAYERS],
                                    const int32_t roles[ROLE_WATCH_PLAYERS]);
void Overlay_OnRoleAssignmentAfter(int32_t side, PLAYERDATA* const players[ROLE_WATCH_PLAYERS],
                                   const int32_t roles[ROLE_WATCH_PLAYERS]);
int32_t Overlay_IsRoleWatchArmed();
int32_t Overlay_GetRoleWatchSlot();

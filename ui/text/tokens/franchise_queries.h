// What the game's texts ask of the franchise season engine, handed down by
// the shell; an unset entry answers as a league without a franchise: no
// draft order, no events, no value, no user team.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

struct GAMETEXT_FRANCHISE_QUERIES {
  // The draft order entry of (year 0/1, round 1/2, slot 0..29): byte 0 the
  // first team's league slot, byte 1 the second's (255: none).
  uint32_t (*draft_order_entry)(int32_t year, int32_t round, int32_t slot) = nullptr;
  int32_t (*count_calendar_events)(int32_t type) = nullptr;
  // 0..9.
  int32_t (*Franchise_GetPickValueGrade)(uint8_t pick) = nullptr;
  TEAMDATA* (*Franchise_GetUserTeam)() = nullptr;
  // The user's scouted view of a player's rating, 50..99.
  int32_t (*Franchise_GetScoutedRating)(const PLAYERDATA* player) = nullptr;
  // The text of the player's franchise status with his team; 0 none.
  uint32_t (*Franchise_GetPlayerStatusText)(const PLAYERDATA* player, const TEAMDATA* team) = nullptr;
  // A trade proposal's n-th item in use given (receiving 0) or received
  // (receiving 1) by the team: 1 and its player index (0xFFFF none) and
  // pick record; 0 when there are fewer.
  int32_t (*trade_item)(const void* proposal, const TEAMDATA* team, int32_t n, int32_t receiving, uint16_t* player,
                        uint8_t* pick) = nullptr;
  // The proposal's teams in order, at most three; their count.
  int32_t (*proposal_teams)(const void* proposal, TEAMDATA* teams[3]) = nullptr;
  // The proposal a calendar event carries, built in the franchise's own
  // storage; null when it carries none.
  const void* (*proposal_of_event)(const void* event) = nullptr;
};
// Null removes them.
void GameText_SetFranchiseQueries(const GAMETEXT_FRANCHISE_QUERIES* queries);
const GAMETEXT_FRANCHISE_QUERIES* GameText_GetFranchiseQueries();

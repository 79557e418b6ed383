// The in-game event pages' state, which the overlay's player line reads: a
// six-entry player table, each player with his line of this match, and the
// player the pages show. Whoever raises the pages gives the table; the
// pages' update picks the player they show, keeps their time up and closes
// them on any button; their draw prints the picked player's name and line
// (texts whose overlay tokens read that line) in the match's overlay pass.
// Closed at start. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct PLAYERDATA;
struct MENU_PROCESS;

constexpr int32_t FRONTEND_EVENT_PAGE_PLAYERS = 6;
// The per-game line slots the pages keep (points are slot 18, rebounds 19).
constexpr int32_t FRONTEND_EVENT_PAGE_LINE_SLOTS = 20;

struct FRONTEND_EVENT_PAGE_ENTRY {
  const PLAYERDATA* player;
  int32_t line[FRONTEND_EVENT_PAGE_LINE_SLOTS];
};

// Raises the pages over a copy of the table (null closes them); no player
// is picked yet.
void FrontEndPage_OpenEventPages(const FRONTEND_EVENT_PAGE_ENTRY* table);
void FrontEndPage_CloseEventPages();
// Entry column + 2 x row of the table (row 0..1, column 0..2); null
// outside the table, while the pages are down or for an empty entry.
const PLAYERDATA* FrontEndPage_GetEventPagePlayer(int32_t row, int32_t column);
// 1 while the pages are up and show a player.
int32_t FrontEndPage_IsEventPageActive();
// Picks the pages' player, the table's first filled entry, when none is
// picked yet; the picked player (null while the pages are down or empty).
const PLAYERDATA* FrontEndPage_PickEventPagePlayer();
// The picked player's value in a line slot; 0 outside the slots or with
// no player picked.
int32_t FrontEndPage_GetEventPageLine(int32_t slot);

// The pages' two texts: the player's name and his line of this match.
constexpr uint32_t FRONTEND_EVENT_PAGE_TITLE_TEXT = "FE_EVENT_PAGE_TITLE"_kzhash;
constexpr uint32_t FRONTEND_EVENT_PAGE_LINE_TEXT = "FE_EVENT_PAGE_LINE"_kzhash;

// One match frame while the pages are up: picks their player, adds the
// frame time to their time up and, once they have shown a frame, closes
// them when any controller port has a button pressed this frame.
void FrontEndPage_UpdateEventPage(MENU_PROCESS* process, float dt);
// The seconds the pages have been up (0 while down).
float FrontEndPage_GetEventPageTime();
// Draws the title and the line on the UI canvas while a player shows.
void FrontEndPage_DrawEventPage();
// Where the update reads each port's buttons pressed this frame (null: the
// controllers').
void FrontEndPage_SetEventPageInput(uint32_t (*pressed)(int32_t port));

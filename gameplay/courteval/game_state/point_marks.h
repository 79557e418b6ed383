// The court evaluation's two point-mark tables: each keeps up to four
// players with the points they had when marked, so that a text can tell
// the points scored since. A player without an entry has a mark of 0. The
// tables start empty and are emptied at every match start. Main thread
// only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t COURTEVAL_POINT_MARK_TABLES = 2;
constexpr int32_t COURTEVAL_POINT_MARK_ENTRIES = 4;

// Marks the player in table 0 (A) or 1 (B) with his points now; a marked
// player's value is replaced, a full table keeps its four. Nothing for a
// table outside 0..1 or a null player.
void CourtEval_MarkPoints(int32_t table, const PLAYERDATA* player, float points);
// The value kept for the player in the table; 0 when he has none.
float CourtEval_GetPointsMark(int32_t table, const PLAYERDATA* player);
void CourtEval_ClearPointsMarks();

// The loaded set-play table as the actor core reads it: 44-byte rows that
// the set-play loader hands over once it has checked them. Until then the
// table is empty and every row index is out of range. A row of kind 0 is
// an empty row (one the data left out) and is never bound.
//
// A row's role word gives the role of the receiver (bits 0-2), the second
// player (bits 3-5) and the third (bits 6-8), 5 meaning none; bits 9-10
// mark an inbound play. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BALL_PLAY_ROW {
  uint32_t kind;
  uint32_t role_mask;  // bit r: the play uses role r
  uint32_t role_word;
  uint32_t words[8];  // the steps' data, read by the set-play code
};
static_assert(sizeof(BALL_PLAY_ROW) == 44, "play rows are 44 bytes");

constexpr uint32_t BALL_PLAY_INBOUND_BITS = 3u << 9;

// The table is referenced, not copied; null or a count of 0 empties it.
void Ball_SetPlayTable(const BALL_PLAY_ROW* rows, int32_t count);
// The row, or null past the table.
const BALL_PLAY_ROW* Ball_GetPlayRow(uint32_t index);
int32_t Ball_GetPlayRowCount();

// 1 when the bytes at that window offset lie wholly inside the loaded
// table: the play words that refer into the table (route points, screen
// records) are read only then. 0 for an empty table or one outside the
// window.
int32_t Ball_IsInPlayTable(uint32_t offset, uint32_t bytes);

// 1 without a play row, or when the row uses the role (0..4); else 0.
int32_t Ball_PlayUsesRole(const BALL_PLAY_ROW* play, int32_t role);

// The set plays' crowd cue for a shot of the kind in the court region (1 or
// 2), by whether shooter and passer are one slot; 0 when none is found. The
// cues come with the set plays, which are not built: none is found.
int32_t Ball_FindShotCue(int32_t region, int32_t kind, int32_t same_slot);

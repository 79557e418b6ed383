// What the set plays and the team AI share of play data: sampling a path of
// packed 12-bit court points, decoding and testing play-row ids, drawing a
// play-book row or a team-mate weighted by his play categories, the
// module's per-game words with their stamp, and the record with which a
// player follows a play. Draws come from the game generator. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/ball/plays/play_state.h"

struct PLAY_RECORD;
struct GAME_ACTOR;

// A path of packed points: each point word holds x in bits 8-19 and z in
// bits 20-31 (signed 12-bit); the start point is built from the start
// fields.
struct MULTIANIM_PACKED_PATH {
  const uint32_t* points;
  int32_t count;
  int32_t start_x;  // 12 bits used
  int32_t start_z;
  float x_scale;
  float z_scale;
};
// The spline sample of the segment at t, its x scaled by the path's x scale
// and z by its z scale. Segment 0 runs from the start point (doubled) into
// points 0 and 1, segment 1 from the start point through points 0..2, later
// ones through points index - 2 .. index + 1; indices past the last point
// read the last one, a path without points reads its start point.
void MultiAnim_SamplePackedPath(float out_point[4], float out_tangent[4], const MULTIANIM_PACKED_PATH* path,
                                int32_t segment, float t);

// Play-row ids: kind in bits 0-3 (1 a row of the play table, 3 a special
// id), the row index in bits 4-19.
constexpr uint32_t MULTIANIM_PLAY_ID_ROW = 1;
constexpr uint32_t MULTIANIM_PLAY_ID_SPECIAL = 3;
// The row of a kind-1 id; null for any other kind or past the table.
const PLAY_RECORD* MultiAnim_GetPlayRow(uint32_t id);
// 0 for id 0. A special id is usable outside game state 8; a row id where
// its inbound bits (0x600) match the state: none of them outside state 8,
// one of them in it. Other kinds and missing rows: 0.
int32_t MultiAnim_IsPlayRowUsable(uint32_t id);
// One of the team's play-book slots whose key names a row of the play
// table, uniformly at random; with none, slot 0's row (null when it names
// none either).
const PLAY_RECORD* MultiAnim_DrawPlayRow(int32_t team_key);

// A team-mate of the player, drawn by weight (the first candidate is
// always taken, each later one replaces the choice with a draw below its
// weight over the running sum): 0.4 when his first play category (bits
// 25-28 of the first play-style word) is 2, else 0.3, 0.2 or 0.1 when the
// first, second or third nibble of the second play-style word is 2;
// team-mates with none of them are never drawn. Null without one.
GAME_ACTOR* MultiAnim_DrawPassTargetByRole(GAME_ACTOR* player);
// The same for category 3, each weight scaled by a share of the team-mate's
// four play attributes (01 to 04; one below 40 counts 0): type 3 the third
// share, type 4 the fourth, any other the first two together.
GAME_ACTOR* MultiAnim_DrawPassTargetByType(GAME_ACTOR* player, int32_t type);

// The module's ten per-game words: two flags, a count and a stamp (gameplay
// seconds) among them.
struct MULTIANIM_PLAY_WORDS {
  int32_t flag_a;
  int32_t flag_b;
  int32_t count;
  float stamp;
  int32_t rest[6];
};
static_assert(sizeof(MULTIANIM_PLAY_WORDS) == 40, "ten words");
constexpr int32_t MULTIANIM_PLAY_WORDS_COUNT = 21;
MULTIANIM_PLAY_WORDS* MultiAnim_GetPlayWords();
// 0 while gameplay is held (the presentation's hold), while the rules hold
// the clocks or in game state 12; else 1 once the stamp is earlier than the
// gameplay time.
int32_t MultiAnim_IsStampPassed();
// Game start: both flags 1, the count 21, the rest 0; court mode 4 and the
// player models' state reset.
void MultiAnim_StartGameState();
// Restart: the player models' state reset, every word 0 and the court mode
// reset.
void MultiAnim_RestartGameState();

// The record with which a player follows a play: the row, its set-up state
// (scales 1), the five start spots and the spot being walked to.
struct MULTIANIM_PLAY_FOLLOW {
  const PLAY_RECORD* play;
  int32_t cleared[3];
  PLAY_STATE state;
  int32_t active;
  float spots[PLAY_SLOTS][4];
  int32_t spot_index;
  int32_t last;  // -1 until the walk starts
  float spot[4];
};
void MultiAnim_InitPlayFollow(MULTIANIM_PLAY_FOLLOW* record, const PLAY_RECORD* play);

// Writer of the close-range shot table file ("shottables.dat",
// gameplay/ball/shots/shot_tables.h): a small made-up set over the default clip
// set's lay-up and dunks, each starting where its run-up brings the ball to
// the rim by its release. Standard: for a player who can attack above the
// rim a dunk 300-345 cm out and the drive dunk 395-440 cm out, and a lay-up
// 335-380 cm out; approach: a lay-up 335-390 cm out. Each row turned up to
// an eighth of a circle from the basket.
// The contact table ships empty: a contact shot plays against its
// defender, and the default set has no two-player shot clip (without a
// defender the contact chooser leaves the shot factor unset). The same
// bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/ball/shots/shot_tables.h"

struct SHOT_TABLE_WRITER_ROW {
  int32_t words[BALL_SHOT_ROW_WORDS];
};
// One row: the clip, its distances (cm), needs, largest turn (16-bit
// angle), the shot factor's range (for ratings 25 and 99) and the start
// offset; every other word 0 and both sides served.
SHOT_TABLE_WRITER_ROW ShotTableWriter_Row(int32_t kind, uint32_t clip, float nearest, float farthest, uint32_t needs,
                                          int32_t turn, float factor_low, float factor_high, float start_offset);
std::vector<SHOT_TABLE_WRITER_ROW> ShotTableWriter_DefaultRows(int32_t kind);
std::vector<uint8_t> ShotTableWriter_Build(const std::vector<SHOT_TABLE_WRITER_ROW> rows[BALL_SHOT_TABLE_KINDS]);
std::vector<uint8_t> ShotTableWriter_BuildDefault();

// Writer of the pass table file ("passtable.dat") that the pass animation
// choice loads at start-up: the magic, the version, the row count, then
// each given row {index, fields} as twelve little-endian words. The
// default set holds the default row 0, the chest pass of the default clips
// (every direction and distance, no flags), and a few rows after it that
// name the default clips for the pass kinds, heights and throw-ins: the
// chest pass ahead and to the side, the bounce pass low, the overhead throw
// high, for lobs and long outlets, and from the inbound spot. Every other
// row stays empty. The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/anim/ball/pass_choice.h"

std::vector<PASS_TABLE_FILE_ROW> PassTableWriter_DefaultRows();
// 1 and the file's bytes for at most 749 rows; 0 and nothing written
// otherwise (the writer does not check the rows: the loader does).
int PassTableWriter_Build(const std::vector<PASS_TABLE_FILE_ROW>& rows, std::vector<uint8_t>* out);

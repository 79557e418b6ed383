// Writer of the pass table resource (gameplay/multianim/pass_table.h): the
// 25 counts, the 25 self-relative pointers and the record arrays, each
// array 16-byte aligned in the order of its list, an empty list written as
// count 0 and pointer 0. Records go out as given (the derived words are the
// set-up's). The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/multianim/pass_table.h"

struct PASS_TABLE_DESCRIPTION {
  std::vector<PASS_ANIM_RECORD> lists[PASS_TABLE_LISTS];  // by MultiAnim_PassListIndex
};

// A record naming one clip with its pass direction, window and distances.
PASS_ANIM_RECORD PassTableResourceWriter_Record(uint32_t clip_hash, int32_t direction, int32_t angle_min,
                                                int32_t angle_max, float min_feet, float max_feet);
std::vector<uint8_t> PassTableResourceWriter_Build(const PASS_TABLE_DESCRIPTION& description);
// The shipped table: the default clip set's chest and bounce passes as the
// fallback and direct records of pass kind 0, the inbound pass as the
// auxiliary record of kind 0.
PASS_TABLE_DESCRIPTION PassTableResourceWriter_DefaultTable();

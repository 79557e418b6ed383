// Writer of the pass table resource (gameplay/multianim/passes/pass_table.h): the
// 25 counts, the 25 self-relative pointers and the record arrays, each
// array 16-byte aligned in the order of its list, an empty list written as
// count 0 and pointer 0. Records go out as given (the derived words are the
// set-up's). The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/multianim/passes/pass_table.h"

struct PASS_TABLE_DESCRIPTION {
  std::vector<PASS_ANIM_RECORD> lists[PASS_TABLE_LISTS];  // by MultiAnim_PassListIndex
};

// A record naming one clip with its pass direction, window and distances.
PASS_ANIM_RECORD PassTableResourceWriter_Record(uint32_t clip_hash, int32_t direction, int32_t angle_min,
                                                int32_t angle_max, float min_feet, float max_feet);
std::vector<uint8_t> PassTableResourceWriter_Build(const PASS_TABLE_DESCRIPTION& description);
// The shipped table: for every pass kind the default clip set's chest and
// bounce passes as the fallback records, the chest pass as the direct
// record and the inbound pass as the auxiliary record.
PASS_TABLE_DESCRIPTION PassTableResourceWriter_DefaultTable();
// The package the match loads the table from ("passdata.iff"): one item of
// the table's type, name hash 0, its bytes as the one data block. 1 with
// the file's bytes in out.
constexpr const char* PASS_TABLE_PACKAGE_FILE = "passdata.iff";
int PassTableResourceWriter_BuildPackage(const PASS_TABLE_DESCRIPTION& description, std::vector<uint8_t>* out);

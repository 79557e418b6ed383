// Writer of localisation tables: a 16-byte head with the stored list links
// (1 and -3) and self-relative pointers, the key tree as 128-byte nodes in
// breadth-first order (so each node's children are contiguous and follow
// it), and the texts, each zero-terminated. Keys ascend, a node holds at
// most 15, and every id is stored with bit 0 set.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/localize/localize.h"

struct LOCALIZE_WRITER_TEXT {
  uint32_t id;
  std::u16string text;
};

// A table of the texts in any order. 0 when two ids are equal once bit 0 is
// set, a text holds a NUL, or the tree needs more than 65,535 nodes.
int LocalizeWriter_Build(const std::vector<LOCALIZE_WRITER_TEXT>& texts, std::vector<uint8_t>* out);
// A table of the given nodes (root first, taken as they are) and text block.
void LocalizeWriter_Assemble(const std::vector<KZLOCALIZE_NODE>& nodes, const std::u16string& text_block,
                             std::vector<uint8_t>* out);

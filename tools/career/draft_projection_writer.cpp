#include "tools/career/draft_projection_writer.h"

#include <cstring>

namespace draft_projection_writer_local {

struct KNOWN_ROW {
  int32_t archetype;
  DRAFT_CRITERION criteria[DRAFT_PROJECTION_CRITERIA];
};
constexpr KNOWN_ROW kKnownRows[] = {
    {0, {{18, 0, 10, 40}, {55, 0, 25, 30}, {15, 0, 3, 10}, {108, 0, 5, 10}, {19, 4, 0, 10}}},
    {1, {{18, 0, 8, 20}, {55, 0, 32, 50}, {15, 0, 3, 10}, {108, 0, 5, 10}, {19, 4, 0, 10}}},
    {6, {{18, 0, 5, 10}, {55, 0, 32, 60}, {15, 0, 3, 10}, {108, 0, 6, 10}, {19, 4, 0, 10}}},
    {12, {{18, 0, 4, 10}, {55, 0, 32, 50}, {15, 0, 3, 10}, {108, 0, 6, 15}, {109, 0.25f, 0.5f, 15}}},
    {23, {{13, 0, 5, 10}, {55, 0, 20, 30}, {67, 0, 10, 10}, {108, 0, 12, 30}, {109, 0.25f, 0.55f, 20}}},
};

}  // namespace draft_projection_writer_local

void DraftProjectionWriter_FillTable(DRAFT_PROJECTION_FILE* t) {
  GameMode_FillEmptyDraftProjection(t);
  for (const auto& row : draft_projection_writer_local::kKnownRows)
    std::memcpy(t->rows[row.archetype], row.criteria, sizeof row.criteria);
}

std::vector<uint8_t> DraftProjectionWriter_Build() {
  DRAFT_PROJECTION_FILE t;
  DraftProjectionWriter_FillTable(&t);
  std::vector<uint8_t> bytes(sizeof t);
  std::memcpy(bytes.data(), &t, sizeof t);
  return bytes;
}

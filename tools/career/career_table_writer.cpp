#include "tools/career/career_table_writer.h"

#include <cstring>

namespace career_table_writer_local {

constexpr uint8_t kCapRows[3][CAREER_TABLE_ARCHETYPES] = {
    {85, 99, 90, 80, 95, 95, 99, 95, 90, 95, 99, 95, 99, 95, 90, 95,
     99, 90, 95, 95, 95, 99, 95, 95, 95, 95, 95, 99, 95, 95, 95},
    {90, 99, 85, 90, 90, 95, 99, 90, 90, 95, 99, 95, 99, 90, 90, 90,
     99, 90, 95, 90, 95, 99, 99, 95, 95, 90, 95, 99, 99, 95, 95},
    {95, 99, 95, 99, 95, 95, 99, 90, 99, 95, 99, 95, 99, 90, 99, 95,
     95, 90, 95, 75, 85, 80, 95, 75, 90, 75, 85, 80, 95, 75, 90},
};

// The multipliers known: field 0 for archetypes 0..7, field 35 for 0..3,
// and fields 57 and 150 at half cost for every archetype.
constexpr float kField0Multipliers[] = {1.25f, 1.0f, 1.5f, 2.25f, 1.25f, 1.25f, 1.0f, 1.5f};
constexpr float kField35Multipliers[] = {1.75f, 1.5f, 2.0f, 1.75f};
constexpr int32_t kHalfCostFields[] = {57, 150};

// Per position the first height, the number of heights (2.54 cm apart) and
// the factors known: the whole row for position 0, only the first and the
// last factor for the others (the entries between read 1.0).
struct HEIGHT_ROW {
  double first_cm;
  int32_t count;
  float factors[CAREER_TABLE_HEIGHTS];  // 0.0: not known
};
constexpr HEIGHT_ROW kHeightRows[5] = {
    {170.18, 13, {1.25f, 1.2f, 1.15f, 1.1f, 1.1f, 1.07f, 1.05f, 1.0f, 0.95f, 0.9f, 0.8f, 0.75f, 0.65f}},
    {177.8, 12, {1.3f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.7f}},
    {190.5, 10, {1.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0.8f}},
    {195.58, 9, {1.25f, 0, 0, 0, 0, 0, 0, 0, 0.45f}},
    {203.2, 7, {1.1f, 0, 0, 0, 0, 0, 0.45f}},
};

}  // namespace career_table_writer_local

void CareerTableWriter_FillTables(CAREER_TABLE_FILE* t) {
  namespace L = career_table_writer_local;
  GameMode_FillDefaultCareerTables(t);
  std::memcpy(t->caps, L::kCapRows, sizeof L::kCapRows);
  for (int32_t a = 0; a < 8; ++a) t->multipliers[0][a] = L::kField0Multipliers[a];
  for (int32_t a = 0; a < 4; ++a) t->multipliers[35][a] = L::kField35Multipliers[a];
  for (int32_t field : L::kHalfCostFields)
    for (float& m : t->multipliers[field]) m = 0.5f;
  for (int32_t p = 0; p < 5; ++p) {
    const L::HEIGHT_ROW& row = L::kHeightRows[p];
    for (int32_t i = 0; i < row.count; ++i) {
      // Stepped in double and rounded once, so 170.18 + 8 x 2.54 is 190.5.
      t->heights[p][i].height_cm = static_cast<float>(row.first_cm + 2.54 * i);
      if (row.factors[i] != 0.0f) t->heights[p][i].factor = row.factors[i];
    }
  }
}

std::vector<uint8_t> CareerTableWriter_Build() {
  CAREER_TABLE_FILE t;
  CareerTableWriter_FillTables(&t);
  std::vector<uint8_t> bytes(sizeof t);
  std::memcpy(bytes.data(), &t, sizeof t);
  return bytes;
}

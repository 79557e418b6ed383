#include "tools/career/accomplishment_table_writer.h"

#include <cstring>
#include <initializer_list>
#include <memory>

namespace accomplishment_table_writer_local {

struct STAT_ROW {
  int32_t row, position_class, time_class, reward, stat;
  float threshold;
};
// Each an at-least goal on one stat.
constexpr STAT_ROW kStatRows[] = {
    {1, 0, 1, 50, 55, 5.0f},          // 5 points in a game
    {2, 0, 1, 150, 55, 10.0f},        // 10 points in a game
    {8, 0, 2, 100, 202, 1.0f},        // stat 202 in a season
    {381, 4, 3, 10000, 16, 100.0f},   // 100 blocks in a career
};

struct CALLBACK_ROW {
  int32_t row, position_class, time_class, check, event;
  float threshold;
  std::initializer_list<int32_t> args;
};
const CALLBACK_ROW kCallbackRows[] = {
    {9, 0, 0, ACCOMPLISHMENT_CHECK_SEASON_RECORD, 0, 0.0f, {7, 4, 5, 7, 6, 2}},
    {27, 0, 0, ACCOMPLISHMENT_CHECK_WORD16_LOW, 2, 0.0f, {}},
    {28, 0, 0, ACCOMPLISHMENT_CHECK_WORD16_HIGH, 3, 0.0f, {}},
    {29, 0, 0, ACCOMPLISHMENT_CHECK_WORD32_TOP, 3, 0.0f, {}},
    {35, 0, 0, ACCOMPLISHMENT_CHECK_COUNTER, 6, 4.0f, {0}},
    {36, 0, 0, ACCOMPLISHMENT_CHECK_COUNTER, 7, 2.0f, {1}},
    {80, 1, 1, ACCOMPLISHMENT_CHECK_OVERTIME, 0, 0.0f, {}},
    {164, 2, 1, ACCOMPLISHMENT_CHECK_OVERTIME, 0, 0.0f, {}},
    {243, 3, 1, ACCOMPLISHMENT_CHECK_OVERTIME, 0, 0.0f, {}},
    {333, 4, 1, ACCOMPLISHMENT_CHECK_OVERTIME, 0, 0.0f, {}},
    {94, 1, 0, ACCOMPLISHMENT_CHECK_LEAGUE_COUNT, 5, 30.0f, {}},
    {180, 2, 0, ACCOMPLISHMENT_CHECK_LEAGUE_COUNT, 5, 30.0f, {}},
    {259, 3, 0, ACCOMPLISHMENT_CHECK_LEAGUE_COUNT, 5, 30.0f, {}},
    {349, 4, 0, ACCOMPLISHMENT_CHECK_LEAGUE_COUNT, 5, 30.0f, {}},
    {95, 1, 0, ACCOMPLISHMENT_CHECK_RANKS, 5, 10.0f, {33, 31, 28}},
    {182, 2, 0, ACCOMPLISHMENT_CHECK_RANKS, 5, 10.0f, {33, 19, 28}},
    {261, 3, 0, ACCOMPLISHMENT_CHECK_RANKS, 5, 10.0f, {33, 19, 28}},
    {351, 4, 0, ACCOMPLISHMENT_CHECK_RANKS, 5, 10.0f, {33, 27, 29}},
};

}  // namespace accomplishment_table_writer_local

void AccomplishmentTableWriter_FillTable(ACCOMPLISHMENT_FILE* file) {
  namespace L = accomplishment_table_writer_local;
  std::memset(file, 0, sizeof *file);
  file->magic = ACCOMPLISHMENT_FILE_MAGIC;
  file->version = ACCOMPLISHMENT_FILE_VERSION;
  file->rows = ACCOMPLISHMENT_ROWS;
  for (const L::STAT_ROW& s : L::kStatRows) {
    ACCOMPLISHMENT_FILE_ROW& r = file->row[s.row];
    r = {ACCOMPLISHMENT_KIND_STATS, 1, s.position_class, s.time_class, s.reward, 0, {}};
    ACCOMPLISHMENT_CONDITIONS c = {};
    c.main[0] = {s.stat, ACCOMPLISHMENT_AT_LEAST, s.threshold};
    std::memcpy(r.condition, &c, sizeof c);
  }
  for (const L::CALLBACK_ROW& k : L::kCallbackRows) {
    ACCOMPLISHMENT_FILE_ROW& r = file->row[k.row];
    r = {ACCOMPLISHMENT_KIND_CALLBACK, 1, k.position_class, k.time_class, 0, 0, {}};
    ACCOMPLISHMENT_CALLBACK cb = {};
    cb.check = k.check;
    cb.event = k.event;
    cb.threshold = k.threshold;
    for (int32_t a : k.args) cb.args[cb.arg_count++] = a;
    std::memcpy(r.condition, &cb, sizeof cb);
  }
}

std::vector<uint8_t> AccomplishmentTableWriter_Build() {
  std::vector<uint8_t> bytes(sizeof(ACCOMPLISHMENT_FILE));
  auto file = std::make_unique<ACCOMPLISHMENT_FILE>();
  AccomplishmentTableWriter_FillTable(file.get());
  std::memcpy(bytes.data(), file.get(), sizeof *file);
  return bytes;
}

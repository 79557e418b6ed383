// The topic table reader and the topic state block on hostile bytes: a
// whole file or block, or (offset, value) word pairs written over a small
// valid one. A refused table must leave the table that was there, a refused
// block the state that was there; whatever is installed, every row must
// read a finite question, a minimum of 0 or more and a flag of 0 or 1, and
// raising and clearing every topic must run on it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "league/game_mode/career/career_topics.h"
#include "league/game_mode/state/league_header.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

std::vector<uint8_t> BaseTable() {
  auto file = std::make_unique<CAREER_TOPIC_FILE>();
  std::memset(file.get(), 0, sizeof *file);
  file->magic = CAREER_TOPIC_FILE_MAGIC;
  file->version = CAREER_TOPIC_FILE_VERSION;
  file->rows = CAREER_TOPIC_COUNT;
  file->row[5] = {3.0f, 7, 0};
  file->row[11] = {189.0f, 14, 1};
  file->row[73] = {124.0f, 300, 1};
  std::vector<uint8_t> bytes(sizeof *file);
  std::memcpy(bytes.data(), file.get(), sizeof *file);
  return bytes;
}

std::vector<uint8_t> BaseState() {
  GameMode_ResetCareerTopicState();
  CAREER_TOPIC_STATE* s = GameMode_GetCareerTopicState();
  s->topic[5] = {CAREER_TOPIC_RAISED, 0, 0x18440000u, 0x18420000u};
  s->win_streak = 2;
  s->arrival = {0x18400000u, 7, 1, 1};
  std::vector<uint8_t> bytes(sizeof *s);
  std::memcpy(bytes.data(), s, sizeof *s);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> table = BaseTable();
  static const std::vector<uint8_t> block = BaseState();
  if (GameMode_InstallTopicTable(table.data(), static_cast<uint32_t>(table.size())) != 1) std::abort();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(table, data, size);
  if (!GameMode_InstallTopicTable(candidate.data(), static_cast<uint32_t>(candidate.size())) &&
      GameMode_GetTopicRow(5)->minimum_days != 7)
    std::abort();
  for (int32_t t = -1; t <= CAREER_TOPIC_COUNT; ++t) {
    const CAREER_TOPIC_ROW* r = GameMode_GetTopicRow(t);
    if (!std::isfinite(r->question) || r->minimum_days < 0 || (r->expiring != 0 && r->expiring != 1)) std::abort();
  }

  if (GameMode_LoadCareerTopics(block.data()) != 1) std::abort();
  const std::vector<uint8_t> state = Fuzz_PatchedBlock(block, data, size);
  if (state.size() != block.size()) return 0;
  if (!GameMode_LoadCareerTopics(state.data()) && std::memcmp(GameMode_GetCareerTopicState(), block.data(), block.size()))
    std::abort();
  GameMode_SetLeagueMode(3);
  GameMode_SetCareerStage(4);
  for (int32_t t = -1; t <= CAREER_TOPIC_COUNT; ++t) GameMode_RaiseCareerTopic(0x18500000u, t);
  GameMode_ShiftCareerGameLines();
  GameMode_ClearCareerTopics();
  GameMode_SetLeagueMode(0);
  GameMode_SetCareerStage(0);
  return 0;
}

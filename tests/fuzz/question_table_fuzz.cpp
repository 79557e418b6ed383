// The two career question-table fix-ups on hostile blocks. Input: the
// first byte picks the table (even: topic questions, odd: question sets)
// and, with its second bit, where the table starts in the block; the rest
// is a whole block (when long enough) or (offset, value) word pairs
// patched over a valid block whose fields name texts behind the table. A
// refused table must leave the block byte for byte; an accepted one must
// leave every field null or inside the block, and undoing it must give
// back the block it was fixed from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "league/game_mode/career/career_questions.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

constexpr uint32_t kTextBytes = 512;
constexpr uint32_t kLead = 16;  // the table's place when the second bit is set

// Every third field null, the others self-relative to a text behind the table.
std::vector<uint8_t> Base(uint32_t fields, uint32_t lead) {
  std::vector<uint8_t> block(lead + fields * 4 + kTextBytes, 0);
  for (uint32_t i = 0; i < fields; ++i) {
    const uint32_t at = lead + i * 4;
    const uint32_t target = lead + fields * 4 + (i * 7) % kTextBytes;
    const uint32_t value = i % 3 == 0 ? 0 : target - at + 1;
    std::memcpy(block.data() + at, &value, 4);
  }
  return block;
}

int32_t FixUp(int32_t which, uint8_t* table, const uint8_t* block, uint32_t size) {
  if (which == 0)
    return GameMode_FixUpTopicQuestionTable(reinterpret_cast<CAREER_TOPIC_QUESTION_ROW*>(table), block, size);
  return GameMode_FixUpQuestionSetTable(reinterpret_cast<CAREER_QUESTION_SET_ROW*>(table), block, size);
}

void Undo(int32_t which, uint8_t* table) {
  if (which == 0)
    GameMode_UndoTopicQuestionTable(reinterpret_cast<CAREER_TOPIC_QUESTION_ROW*>(table));
  else
    GameMode_UndoQuestionSetTable(reinterpret_cast<CAREER_QUESTION_SET_ROW*>(table));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int32_t which = data[0] & 1;
  const uint32_t lead = data[0] & 2 ? kLead : 0;
  const uint32_t fields = which == 0 ? CAREER_TOPIC_QUESTION_ROWS * CAREER_TOPIC_QUESTION_FIELDS
                                     : CAREER_QUESTION_SET_ROWS * CAREER_QUESTION_SET_FIELDS;
  static const std::vector<uint8_t> bases[2][2] = {
      {Base(CAREER_TOPIC_QUESTION_ROWS * CAREER_TOPIC_QUESTION_FIELDS, 0),
       Base(CAREER_TOPIC_QUESTION_ROWS * CAREER_TOPIC_QUESTION_FIELDS, kLead)},
      {Base(CAREER_QUESTION_SET_ROWS * CAREER_QUESTION_SET_FIELDS, 0),
       Base(CAREER_QUESTION_SET_ROWS * CAREER_QUESTION_SET_FIELDS, kLead)}};
  const std::vector<uint8_t>& base = bases[which][lead ? 1 : 0];
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data + 1, size - 1);
  if (candidate.size() > KZWINDOW_GRANULE) candidate.resize(KZWINDOW_GRANULE);

  static uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  if (!block) return 0;
  const uint32_t block_size = static_cast<uint32_t>(candidate.size());
  std::memset(block, 0, KZWINDOW_GRANULE);
  if (block_size) std::memcpy(block, candidate.data(), block_size);
  uint8_t* table = block + lead;

  if (!FixUp(which, table, block, block_size)) {
    if (block_size && std::memcmp(block, candidate.data(), block_size) != 0) abort();
    return 0;
  }
  for (uint32_t i = 0; i < fields; ++i) {
    uint32_t offset;
    std::memcpy(&offset, table + i * 4, 4);
    const uint8_t* target = static_cast<const uint8_t*>(Window_FromOffset(offset));
    if (target && (target < block || target >= block + block_size)) abort();
  }
  Undo(which, table);
  if (std::memcmp(block, candidate.data(), block_size) != 0) abort();
  return 0;
}

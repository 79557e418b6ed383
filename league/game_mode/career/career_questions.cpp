#include "league/game_mode/career/career_questions.h"

#include "engine/resource/resource_handler.h"

namespace career_questions_local {

// The rows are plain runs of 32-bit fields, so both tables are checked and
// fixed as one run of fields each.
int32_t FixUp(uint32_t* fields, uint32_t count, const void* block, uint32_t block_size) {
  if (!fields || !block) return 0;
  const uint8_t* begin = static_cast<const uint8_t*>(block);
  const uint8_t* at = reinterpret_cast<const uint8_t*>(fields);
  const uint64_t bytes = uint64_t{count} * 4;
  // A row is read as 32-bit words: a table off a word boundary is refused.
  if (reinterpret_cast<uintptr_t>(at) % 4 != 0) return 0;
  if (!Window_Contains(block, block_size) || at < begin || bytes > block_size ||
      static_cast<uint64_t>(at - begin) > block_size - bytes)
    return 0;
  for (uint32_t i = 0; i < count; ++i)
    if (!Util_CheckSelfRelative(fields + i, block, block_size, 1, 1)) return 0;
  for (uint32_t i = 0; i < count; ++i) Util_FixUpSelfRelative(fields + i);
  return 1;
}

void Undo(uint32_t* fields, uint32_t count) {
  if (!fields) return;
  for (uint32_t i = 0; i < count; ++i) Util_UndoSelfRelative(fields + i);
}

uint32_t* Fields(void* table) { return static_cast<uint32_t*>(table); }

}  // namespace career_questions_local

int32_t GameMode_FixUpTopicQuestionTable(CAREER_TOPIC_QUESTION_ROW* table, const void* block, uint32_t block_size) {
  namespace L = career_questions_local;
  return L::FixUp(L::Fields(table), CAREER_TOPIC_QUESTION_ROWS * CAREER_TOPIC_QUESTION_FIELDS, block, block_size);
}

int32_t GameMode_FixUpQuestionSetTable(CAREER_QUESTION_SET_ROW* table, const void* block, uint32_t block_size) {
  namespace L = career_questions_local;
  return L::FixUp(L::Fields(table), CAREER_QUESTION_SET_ROWS * CAREER_QUESTION_SET_FIELDS, block, block_size);
}

void GameMode_UndoTopicQuestionTable(CAREER_TOPIC_QUESTION_ROW* table) {
  namespace L = career_questions_local;
  L::Undo(L::Fields(table), CAREER_TOPIC_QUESTION_ROWS * CAREER_TOPIC_QUESTION_FIELDS);
}

void GameMode_UndoQuestionSetTable(CAREER_QUESTION_SET_ROW* table) {
  namespace L = career_questions_local;
  L::Undo(L::Fields(table), CAREER_QUESTION_SET_ROWS * CAREER_QUESTION_SET_FIELDS);
}

// The two question tables of the career scenes as they come in loaded
// data: the topic question table (232 rows of six pointer fields) and the
// question set table (31 rows of ten pointer fields). Every field is
// stored self-relative (target = field + value - 1, 0 for none); fixing a
// table up turns each field into the window offset of its target
// (KZPTR32), undoing it gives back the stored form byte for byte.
//
// A table is outside input: before anything is written, the table must lie
// inside its block, the block inside the address window, and every field
// that is not 0 must land inside the block. A table that fails any check
// is refused whole (0) and left as it was; success is 1. Only a table that
// was fixed up may be undone. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

constexpr int32_t CAREER_TOPIC_QUESTION_ROWS = 232;
constexpr int32_t CAREER_TOPIC_QUESTION_FIELDS = 6;
constexpr int32_t CAREER_QUESTION_SET_ROWS = 31;
constexpr int32_t CAREER_QUESTION_SET_FIELDS = 10;

// The scenes read the targets; here they are only addresses.
struct CAREER_TOPIC_QUESTION_ROW {
  KZPTR32<const uint8_t> fields[CAREER_TOPIC_QUESTION_FIELDS];
};
static_assert(sizeof(CAREER_TOPIC_QUESTION_ROW) == 24, "topic question row");

struct CAREER_QUESTION_SET_ROW {
  KZPTR32<const uint8_t> fields[CAREER_QUESTION_SET_FIELDS];
};
static_assert(sizeof(CAREER_QUESTION_SET_ROW) == 40, "question set row");

constexpr uint32_t CAREER_TOPIC_QUESTION_TABLE_SIZE = CAREER_TOPIC_QUESTION_ROWS * sizeof(CAREER_TOPIC_QUESTION_ROW);
constexpr uint32_t CAREER_QUESTION_SET_TABLE_SIZE = CAREER_QUESTION_SET_ROWS * sizeof(CAREER_QUESTION_SET_ROW);
static_assert(CAREER_TOPIC_QUESTION_TABLE_SIZE == 5568 && CAREER_QUESTION_SET_TABLE_SIZE == 1240);

// table points at the first row inside [block, block + block_size).
int32_t GameMode_FixUpTopicQuestionTable(CAREER_TOPIC_QUESTION_ROW* table, const void* block, uint32_t block_size);
int32_t GameMode_FixUpQuestionSetTable(CAREER_QUESTION_SET_ROW* table, const void* block, uint32_t block_size);
void GameMode_UndoTopicQuestionTable(CAREER_TOPIC_QUESTION_ROW* table);
void GameMode_UndoQuestionSetTable(CAREER_QUESTION_SET_ROW* table);

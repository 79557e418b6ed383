#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "league/game_mode/career/career_questions.h"

namespace career_questions_test {

// One window page holding a table at lead, then texts.
struct BLOCK {
  uint8_t* bytes = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  uint32_t size;
  explicit BLOCK(uint32_t size) : size(size) { std::memset(bytes, 0, KZWINDOW_GRANULE); }
  ~BLOCK() { Window_FreePages(bytes, KZWINDOW_GRANULE); }
  void Store(uint32_t field_at, uint32_t target_at) {
    const uint32_t value = target_at - field_at + 1;
    std::memcpy(bytes + field_at, &value, 4);
  }
  uint32_t Word(uint32_t at) const {
    uint32_t w;
    std::memcpy(&w, bytes + at, 4);
    return w;
  }
  std::vector<uint8_t> Copy() const { return {bytes, bytes + size}; }
};

TEST(CareerQuestions, FixUpTurnsFieldsIntoAddressesAndUndoRestoresTheBytes) {
  constexpr uint32_t kTexts = CAREER_TOPIC_QUESTION_TABLE_SIZE;
  BLOCK block(kTexts + 64);
  block.Store(0, kTexts);                                    // row 0, field 0
  block.Store(8, kTexts + 8);                                // row 0, field 2
  block.Store(CAREER_TOPIC_QUESTION_TABLE_SIZE - 4, kTexts + 63);  // the last field of the last row
  const std::vector<uint8_t> stored = block.Copy();
  auto* table = reinterpret_cast<CAREER_TOPIC_QUESTION_ROW*>(block.bytes);

  ASSERT_EQ(GameMode_FixUpTopicQuestionTable(table, block.bytes, block.size), 1);
  EXPECT_EQ(table[0].fields[0].get(), block.bytes + kTexts);
  EXPECT_EQ(table[0].fields[1].get(), nullptr);  // 0 stays null
  EXPECT_EQ(table[0].fields[2].get(), block.bytes + kTexts + 8);
  EXPECT_EQ(table[CAREER_TOPIC_QUESTION_ROWS - 1].fields[5].get(), block.bytes + kTexts + 63);

  GameMode_UndoTopicQuestionTable(table);
  EXPECT_EQ(block.Copy(), stored);
}

TEST(CareerQuestions, QuestionSetRowsCarryTenFields) {
  constexpr uint32_t kTexts = CAREER_QUESTION_SET_TABLE_SIZE;
  BLOCK block(kTexts + 16);
  block.Store(36, kTexts);   // row 0, field 9
  block.Store(40, kTexts + 4);  // row 1, field 0
  const std::vector<uint8_t> stored = block.Copy();
  auto* table = reinterpret_cast<CAREER_QUESTION_SET_ROW*>(block.bytes);
  ASSERT_EQ(GameMode_FixUpQuestionSetTable(table, block.bytes, block.size), 1);
  EXPECT_EQ(table[0].fields[9].get(), block.bytes + kTexts);
  EXPECT_EQ(table[1].fields[0].get(), block.bytes + kTexts + 4);
  GameMode_UndoQuestionSetTable(table);
  EXPECT_EQ(block.Copy(), stored);
}

// A table that fails anywhere is refused before its first field is written.
TEST(CareerQuestions, AFieldOutsideItsBlockRefusesTheTableWhole) {
  constexpr uint32_t kTexts = CAREER_TOPIC_QUESTION_TABLE_SIZE;
  struct CASE {
    const char* name;
    uint32_t field_at;
    int64_t target_at;  // relative to the block
  };
  const CASE cases[] = {
      {"one past the end", 20, kTexts + 64},
      {"before the block", CAREER_TOPIC_QUESTION_TABLE_SIZE - 4, -1},
  };
  for (const CASE& c : cases) {
    BLOCK block(kTexts + 64);
    block.Store(0, kTexts);  // a good field ahead of the bad one
    const uint32_t value = static_cast<uint32_t>(c.target_at - c.field_at + 1);
    std::memcpy(block.bytes + c.field_at, &value, 4);
    const std::vector<uint8_t> stored = block.Copy();
    auto* table = reinterpret_cast<CAREER_TOPIC_QUESTION_ROW*>(block.bytes);
    EXPECT_EQ(GameMode_FixUpTopicQuestionTable(table, block.bytes, block.size), 0) << c.name;
    EXPECT_EQ(block.Copy(), stored) << c.name;
  }
}

TEST(CareerQuestions, ATableThatDoesNotFitItsBlockIsRefused) {
  BLOCK block(CAREER_QUESTION_SET_TABLE_SIZE + 8);
  auto* inside = reinterpret_cast<CAREER_QUESTION_SET_ROW*>(block.bytes + 4);
  EXPECT_EQ(GameMode_FixUpQuestionSetTable(inside, block.bytes, CAREER_QUESTION_SET_TABLE_SIZE), 0);
  EXPECT_EQ(GameMode_FixUpQuestionSetTable(inside, block.bytes, block.size), 1);
  auto* misaligned = reinterpret_cast<CAREER_QUESTION_SET_ROW*>(block.bytes + 2);
  EXPECT_EQ(GameMode_FixUpQuestionSetTable(misaligned, block.bytes, block.size), 0);
}

}  // namespace career_questions_test

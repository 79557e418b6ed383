#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "ui/menu/roster_texts.h"
#include "ui/menu/text_value.h"

namespace roster_texts_test {

// Records and their texts inside the address window, as in a roster.
class RosterTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0, KZWINDOW_GRANULE);
    team = reinterpret_cast<TEAMDATA*>(block);
    player = reinterpret_cast<PLAYERDATA*>(block + 4096);
    free_before = TextValue_CountFreeNodes();
  }
  void TearDown() override {
    EXPECT_EQ(TextValue_CountFreeNodes(), free_before) << "a node was not given back";
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  char16_t* Text(int32_t slot, const char16_t* text) {
    auto* at = reinterpret_cast<char16_t*>(block + 8192 + 128 * slot);
    std::memcpy(at, text, (std::char_traits<char16_t>::length(text) + 1) * 2);
    return at;
  }
  static std::u16string Written(TEXT_VALUE value) {
    char16_t buffer[128];
    KZSTRINGBUFFER pipe(buffer, 128);
    TEXT_VALUE::Write(&value, &pipe);
    std::u16string out(pipe.WideBuffer(), pipe.Length());
    TEXT_VALUE::Release(&value);
    return out;
  }
  uint8_t* block = nullptr;
  TEAMDATA* team = nullptr;
  PLAYERDATA* player = nullptr;
  int32_t free_before = 0;
};

TEST_F(RosterTexts, TeamNamesComeFromTheTextIdElseTheStoredText) {
  struct CASE {
    const char* what;
    const char16_t* name;
    const char16_t* second;
    int32_t name_id, second_id;
    uintptr_t name_word, second_word;  // 0: a literal node
    const char16_t* name_out;
    const char16_t* second_out;
  };
  const CASE cases[] = {
      {"both names stored", u"Harbor City", u"HBC", 0, 0, 0, 0, u"Harbor City", u"HBC"},
      {"empty second name", u"Harbor City", u"", 0, 0, 0, 0, u"Harbor City", u""},
      {"no second text", u"Harbor City", nullptr, 0, 0, 0, 0, u"Harbor City", u""},
      {"localized ids win", u"Harbor City", u"HBC", 0x1234, 0x5678, 0x1235, 0x5679, nullptr, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    team->name = Text(0, c.name);
    team->abbreviation = c.second ? Text(1, c.second) : nullptr;
    team->name_text_id = c.name_id;
    team->abbreviation_text_id = c.second_id;
    TEXT_VALUE name = RosterRecord_GetTeamNameText(team);
    TEXT_VALUE second = RosterRecord_GetTeamSecondNameText(team);
    if (c.name_word) {
      EXPECT_EQ(name.word, c.name_word);
      EXPECT_EQ(second.word, c.second_word);
      TEXT_VALUE::Release(&name);
      TEXT_VALUE::Release(&second);
      continue;
    }
    EXPECT_EQ(Written(name), c.name_out);
    EXPECT_EQ(Written(second), c.second_out);
  }
}

TEST_F(RosterTexts, NumberTextReplacesTheValueWithTheStoredNumber) {
  struct CASE {
    int32_t number;
    const char16_t* out;
  } const cases[] = {{0, u"0"}, {7, u"7"}, {127, u"127"}};
  TEXT_VALUE value;
  TEXT_VALUE::SetText(&value, u"old", -1);
  for (const CASE& c : cases) {
    RosterRecord_StoreField(player, {52, 17, 7, 0}, c.number);
    RosterRecord_StoreField(player, {52, 24, 7, 0}, 0x7F);  // neighbouring bits stay out
    RosterRecord_StoreField(player, {52, 0, 17, 0}, 0x1FFFF);
    RosterRecord_MakeNumberText(&value, player);  // releases the previous text
    TEXT_VALUE copy;
    TEXT_VALUE::Assign(&copy, &value, 0);
    EXPECT_EQ(Written(copy), c.out);
  }
  TEXT_VALUE::Release(&value);
}

TEST_F(RosterTexts, FullNameJoinsTheNamesAndReusesOneBuffer) {
  player->first_name = Text(0, u"Dale");
  player->last_name = Text(1, u"O'Rourke-Smith");
  TEXT_VALUE first = RosterRecord_FormatFullName(player);
  EXPECT_EQ(Written(first), u"Dale O'Rourke-Smith");
  player->last_name = nullptr;
  EXPECT_EQ(Written(RosterRecord_FormatFullName(player)), u"Dale ");
  // A name longer than the buffer is cut, never overrun.
  player->first_name = Text(2, u"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  player->last_name = Text(3, u"Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
  std::u16string cut = Written(RosterRecord_FormatFullName(player));
  EXPECT_LE(cut.size(), 63u);
  EXPECT_EQ(cut.substr(0, 41), u"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa ");
}

}  // namespace roster_texts_test

/*
 * Expands staff tokens from records whose packed words are set by hand, and compares levels,
 * contract, role and names with the expected text. The fixture tests bind a small string table
 * built on the spot and compare finished wording; the last test binds the recording table and
 * compares hashes and parameters. Most fields sit in the words at +128 and +132, so a case shifts
 * its value into place and leaves the other bits at zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "league/records/teams/team_data.h"
#include "league/roster/keyed_names.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/dialogs/dialog_parameters.h"
#include "ui/menu/dialogs/dialog_tokens.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/coach_text.h"

namespace coach_text_test {

class CoachText : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> table;
    // The text 0x9936193B puts angle brackets around its parameter, so a result such as <Head
    // Coach> shows that the role went through this wrapper and was not written bare.
    ASSERT_TRUE(LocalizeWriter_Build({{0x9936193Bu, u"<{0}>"},
                                      {0x32BD8123u, u"poor"},
                                      {0x45634853u, u"good"},
                                      {0x1EA09926u, u"elite"},
                                      {0xFFFCA9EDu, u"expiring"},
                                      {0x13B2EDD4u, u"no contract"},
                                      {0x9493340Bu, u"{0} yrs"},
                                      {0xD7BAFBBAu, u"Head Coach"}},
                                     &table));
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
  }
  void TearDown() override {
    // Unbinding comes before the free, so the localizer no longer refers to the block when its
    // pages go.
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  uint8_t* block = nullptr;
};

// A staff record with its words +128 and +132 set.
struct Staff {
  // Zeroed, so that each field a case leaves alone reads as 0, and aligned to 8 for the cast in
  // record().
  alignas(8) uint8_t raw[sizeof(COACHDATA)] = {};
  Staff(uint32_t w128, uint32_t w132) {
    std::memcpy(raw + 128, &w128, 4);
    std::memcpy(raw + 132, &w132, 4);
  }
  const COACHDATA* record() const { return reinterpret_cast<const COACHDATA*>(raw); }
};

// The expander takes the address of the staff pointer, so a null staff is still passed as a valid
// cell that holds null. The result is cut by the pipe's length and not by a terminator.
std::u16string Expand(const COACHDATA* staff, const char16_t* rest) {
  char16_t out[128];
  KZSTRINGBUFFER pipe(out, 128);
  const char16_t* cursor = rest;
  GameText_ExpandCoachToken(&pipe, &staff, &cursor);
  return std::u16string(out, pipe.Length());
}

TEST_F(CoachText, LevelsContractAndRoleTokens) {
  // The shifts select the field: 3u << 12 in word +132 is a contract of 3 years, and 2u << 25 in
  // word +128 is the status that replaces the years. Level 2 reads as good and level 4 as elite.
  struct Case {
    uint32_t w128, w132;
    const char16_t* rest;
    std::u16string out;
  } cases[] = {
      {4u << 27, 0, u"OFFENSE}", u"elite"},           // the overall level
      {0, 2u, u"DEFENSE}", u"good"},                   // word +132 bits 0-2
      {0, 2u << 6, u"LEVEL}", u"good"},                // bits 6-8
      {0, 5u << 6, u"LEVEL}", u""},                    // above 4
      {0, 3u << 12, u"CONTRACT}", u"3 yrs"},
      {0, 0, u"CONTRACT}", u"no contract"},
      {2u << 25, 3u << 12, u"CONTRACT}", u"expiring"},  // the status wins
      {2u << 16, 0, u"POSITION}", u"<Head Coach>"},
      {0, 0, u"OTHER}", u""},
  };
  for (const Case& c : cases) {
    const Staff staff(c.w128, c.w132);
    EXPECT_EQ(Expand(staff.record(), c.rest), c.out) << static_cast<int>(&c - cases);
  }
  EXPECT_EQ(Expand(nullptr, u"LEVEL}"), u"");
}

// The key (word +116 bits 0-6) names an entry only below the table's count.
TEST_F(CoachText, KeyedNameFromTheRostersTable) {
  static const char16_t kStored[] = u"Riverton";
  // The last member is the key, and entries are found by it and not by their position: the third
  // entry has key 5. With a count of 3, key 5 is turned down although that entry exists, while key
  // 2 passes the limit and finds no match.
  const ROSTERDATA_KEYED_ENTRY entries[] = {{kStored, 0, 0}, {u"", 0x13B2EDD4u, 1}, {kStored, 0, 5}};
  const std::u16string rest = text_token_fixture::Rest({0x9E9CD648u});
  struct Case {
    uint32_t key;
    int32_t count;
    std::u16string out;
  } cases[] = {
      {0, 3, u"Riverton"},     // the stored text
      {1, 3, u"no contract"},  // the localized text
      {5, 3, u""},             // a key at or past the count
      {2, 3, u""},             // below the count, but no entry has it
      {0, 0, u""},             // an empty table
  };
  for (const Case& c : cases) {
    RosterData_SetKeyedEntries(entries, c.count);
    Staff staff(0, 0);
    // The keys used here fit into the seven key bits, so the whole word can be written without
    // touching a neighbouring field.
    std::memcpy(staff.raw + 116, &c.key, 4);
    EXPECT_EQ(Expand(staff.record(), rest.c_str()), c.out) << c.key << " of " << c.count;
  }
  // The table is shared state that was pointed at this test's local array, so it is cleared before
  // the array goes away.
  RosterData_SetKeyedEntries(nullptr, 0);
}

TEST_F(CoachText, TheDialogsStaffSlotHandsTheRestOn) {
  const Staff staff(0, 2u << 6);
  DIALOG_PARAMETER_BLOCK parameters;
  VelkoMenu_ClearParameterBlock(&parameters);
  // The record's address goes into the third word of the staff slot. The dialog token 0x6CEC90EA
  // takes it from there, and the staff tokens read LEVEL} from the same cursor; 2u << 6 is level
  // 2, hence good.
  parameters.words[DIALOG_SLOT_STAFF + 2] = reinterpret_cast<uintptr_t>(staff.record());
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const DIALOG_PARAMETER_BLOCK* cell = &parameters;
  const char16_t* rest = u"LEVEL}";
  GameText_ExpandDialogName(&pipe, &cell, 0x6CEC90EAu, &rest);
  EXPECT_EQ(std::u16string(out, pipe.Length()), u"good");
}

TEST(StaffTokens, CountsRolesAndTheName) {
  using namespace text_token_fixture;
  RECORDING_TEXTS texts;
  texts.Bind({{0xE01CC84Bu, 1}, {0x3E202663u, 1}, {0x9936193Bu, 1}, {0x8843874Bu, 0}});
  // A staff row in the window: its name texts are window pointers.
  auto* raw = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(raw, nullptr);
  char16_t* first = reinterpret_cast<char16_t*>(raw + 512);
  char16_t* last = reinterpret_cast<char16_t*>(raw + 640);
  // The sizes are in bytes and include the terminator: Lee is 4 units of 2 bytes, Barros 7 units.
  std::memcpy(first, u"Lee", 8);
  std::memcpy(last, u"Barros", 14);
  // KZPTR32 holds a window address in 32 bits, so the names, unlike the records built by Staff,
  // must live in window pages. The two pointers are the first fields of the row.
  const KZPTR32<char16_t> names[2] = {first, last};
  std::memcpy(raw, names, sizeof names);
  const COACHDATA* staff = reinterpret_cast<const COACHDATA*>(raw);
  auto expand = [&](uint32_t w128, std::initializer_list<uint32_t> parts) {
    // The whole word is replaced on each call, so no bits of an earlier case remain.
    std::memcpy(raw + 128, &w128, 4);
    const std::u16string rest = Rest(parts);
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandCoachToken(pipe, &staff, &cursor);
    });
  };
  // The count starts at bit 19. With 0x0D0244DC as the last part, 1 and 3 get different texts
  // around the number; with another last part the number goes into the general wrapper 0x9936193B.
  EXPECT_EQ(expand(1u << 19, {0x170FDA9Bu, 0x0D0244DCu}), Rec(0xE01CC84Bu, {u"1"}));
  EXPECT_EQ(expand(3u << 19, {0x170FDA9Bu, 0x0D0244DCu}), Rec(0x3E202663u, {u"3"}));
  EXPECT_EQ(expand(3u << 19, {0x170FDA9Bu, 0x1u}), Rec(0x9936193Bu, {u"3"}));
  EXPECT_EQ(expand(0u << 16, {0x801F78B9u}), Rec(0x9936193Bu, {Hex(0x8843874Bu)}));
  EXPECT_EQ(expand(7u << 16, {0x801F78B9u}), u"") << "role 7 has no text";
  EXPECT_EQ(expand(0, {0x68B693B2u, 0x777724AFu}), u"Lee Barros");
  Window_FreePages(raw, KZWINDOW_GRANULE);
}

}  // namespace coach_text_test

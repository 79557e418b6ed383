// The rules menu's rows on an option screen: a press steps a rule row's bit
// of the game settings, its value text follows the bit, and the play type
// and the match leave rows out of the list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/font/text.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "online/settings/rules_options.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/options/option_rows.h"

namespace rules_options_test {

struct PRINTS final : KZTEXT {
  std::vector<uint32_t> ids;
  void PrintTextArgs(uint32_t id, FORMAT_ARGUMENT_LIST**) override { ids.push_back(id); }
};

int32_t match_updating = 0;
MENU_PROCESS_SERVICES services{};

MENU_DEFINITION RulesMenu() {
  MENU_DEFINITION m{};
  m.name_hash = RULES_OPTIONS_MENU;
  m.hook = &VelkoMenu_OptionScreenHook;
  int32_t count = 0;
  m.options = Online_GetRuleOptionRows(&count);
  m.option_count = count;
  return m;
}

class RulesOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    GameMode_ResetGameSettings();
    match_updating = 0;
    services = {};
    services.is_match_updating = [] { return match_updating; };
    services.option_event = &VelkoMenu_HandleOptionEvent;
    VelkoMenu_SetProcessServices(&services);
    menu = RulesMenu();
  }
  void TearDown() override {
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetProcessServices(nullptr);
    GameMode_ResetGameSettings();
  }
  // The rows' bits in list order as the built list shows them.
  std::vector<uint32_t> Shown() {
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x7ADC, &menu));
    std::vector<uint32_t> names;
    const MENU_OPTION_ROWS_STATE* s = VelkoMenu_GetOptionRowsState();
    for (int32_t i = 0; i < s->row_count; ++i) names.push_back(s->rows[i]->description->name_text);
    return names;
  }
  MENU_DEFINITION menu{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(RulesOptions, EachRowFlipsItsBitBothWaysAndShowsItsState) {
  int32_t count = 0;
  MENU_OPTION_DESCRIPTION* rows = Online_GetRuleOptionRows(&count);
  ASSERT_EQ(count, 18);
  const int32_t bits[18] = {0, 1, 2, 3, 5, 6, 7, 18, 19, 9, 10, 11, 12, 13, 15, 14, 16, 17};
  for (int32_t i = 0; i < count; ++i) {
    auto* item = static_cast<GAMESETTINGS_RULES_OPTIONS_INTERFACE*>(rows[i].item);
    ASSERT_EQ(item->Bit(), bits[i]) << "row " << i + 1;
    EXPECT_EQ(rows[i].kind, MENU_OPTION_TOGGLE);
    const uint32_t before = GameMode_GetOptionMask()[0];
    const uint32_t high = GameMode_GetOptionMask()[1];
    PRINTS text;
    item->ValueText(nullptr, &text);
    EXPECT_EQ(item->Increment(nullptr), 1);
    EXPECT_EQ(GameMode_GetOptionMask()[0], before ^ (1u << bits[i]));
    item->ValueText(nullptr, &text);
    EXPECT_EQ(item->Decrement(nullptr), 1) << "previous flips as next does";
    EXPECT_EQ(GameMode_GetOptionMask()[0], before);
    EXPECT_EQ(GameMode_GetOptionMask()[1], high) << "the second word is not a rule row's";
    ASSERT_EQ(text.ids.size(), 2u);
    // After a reset every rule of a row is on (only bit 25 starts off).
    EXPECT_EQ(text.ids[0], RULES_OPTION_ON_TEXT) << "row " << i + 1;
    EXPECT_EQ(text.ids[1], RULES_OPTION_OFF_TEXT);
  }
}

TEST_F(RulesOptions, PlayTypesWithoutRulesAndTheMatchLeaveRowsOut) {
  struct CASE {
    int32_t play_type, variant, in_match;
    int32_t shown;  // rows of 18
  } cases[] = {
      {0, 0, 0, 18}, {4, 0, 0, 13}, {5, 0, 0, 13}, {4, 1, 0, 17}, {0, 0, 1, 17}, {5, 2, 1, 17},
  };
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayVariant(c.variant);
    match_updating = c.in_match;
    const std::vector<uint32_t> shown = Shown();
    EXPECT_EQ(static_cast<int32_t>(shown.size()), c.shown)
        << "play type " << c.play_type << " variant " << c.variant << " match " << c.in_match;
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    process = nullptr;
  }
}

// Driven as a screen: a right press on the first row turns its rule off
// and a second turns it on again.
TEST_F(RulesOptions, RightPressesOnTheRulesMenuStepTheFirstRule) {
  ASSERT_EQ(Shown().size(), 18u);
  ASSERT_EQ(VelkoMenu_GetSelectedOptionRow(), 0);
  ASSERT_TRUE(GameMode_GetOptionMask()[0] & 1u);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_RIGHT);
  EXPECT_FALSE(GameMode_GetOptionMask()[0] & 1u);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_RIGHT);
  EXPECT_TRUE(GameMode_GetOptionMask()[0] & 1u);
}

}  // namespace rules_options_test

/*
 * The control reference is checked from its data up to its screens. Text ids are looked up by
 * category and row, a drill's word is turned into a category, and titles are printed through a
 * localization table built for the test. Both menu definitions must then agree on layout and reach
 * the same lists through their function pointers. The last test pushes the drill version over
 * another menu and closes it with a back event.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/font/text.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "frontend/pages/control_reference.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_process.h"

namespace control_reference_test {

TEST(ControlReference, ElevenListsOfTheirLengthsAndListZeroStartsWithItsRows) {
  const int32_t rows[FRONTEND_CONTROLS_CATEGORIES] = {20, 20, 6, 9, 19, 14, 3, 8, 6, 8, 5};
  int32_t total = 0;
  for (int32_t category = 0; category < FRONTEND_CONTROLS_CATEGORIES; ++category) {
    ASSERT_EQ(FrontEndPage_GetControlsRowCount(category), rows[category]) << "category " << category;
    total += rows[category];
    for (int32_t row = 0; row < rows[category]; ++row) {
      EXPECT_NE(FrontEndPage_GetControlsFirstText(category, row), 0u);
      EXPECT_NE(FrontEndPage_GetControlsSecondText(category, row), 0u);
    }
    // The row just past the end answers 0, the mark for no text, so a real row must never hold 0.
    EXPECT_EQ(FrontEndPage_GetControlsFirstText(category, rows[category]), 0u);
    EXPECT_EQ(FrontEndPage_GetControlsSecondText(category, rows[category]), 0u);
  }
  EXPECT_EQ(total, 118);
  const uint32_t first[3][2] = {{0xC02DB84D, 0xAC3C16EF}, {0x0D3AE2D3, 0x1DCD1741}, {0x2A7E6550, 0xDBA0CAD3}};
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(FrontEndPage_GetControlsFirstText(0, row), first[row][0]);
    EXPECT_EQ(FrontEndPage_GetControlsSecondText(0, row), first[row][1]);
  }
  // The nearest invalid category on each side gives an empty list, not a read outside the table.
  for (int32_t category : {-1, 11}) {
    EXPECT_EQ(FrontEndPage_GetControlsRowCount(category), 0);
    EXPECT_EQ(FrontEndPage_GetControlsFirstText(category, 0), 0u);
  }
  EXPECT_EQ(FrontEndPage_GetControlsFirstText(0, -1), 0u);
}

TEST(ControlReference, DrillWordsChooseTheirCategories) {
  EXPECT_EQ(FrontEndPage_GetDrillCategory(41), 3);
  EXPECT_EQ(FrontEndPage_GetDrillCategory(-1), 3);
  // Pairs of word and category. Other words from 0 to 40 give category 0, while words outside that
  // range give 3, which no listed word does.
  const int32_t listed[][2] = {{6, 1}, {14, 7}, {17, 4}, {19, 6}, {22, 10}, {27, 7}};
  for (int32_t word = 0; word <= 40; ++word) {
    int32_t expected = 0;
    for (const auto& entry : listed)
      if (entry[0] == word) expected = entry[1];
    EXPECT_EQ(FrontEndPage_GetDrillCategory(word), expected) << "word " << word;
  }
}

namespace {

// Formats what the title print hands the text object, as the layout would
// receive it.
class CAPTURE_TEXT : public KZTEXT {
 public:
  // Formats at once, while the table is bound and the arguments are alive. The argument list comes
  // as a pointer to a pointer and may be null.
  void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override {
    ids.push_back(text_id);
    char16_t buffer[256];
    KZSTRINGBUFFER pipe(buffer, 256);
    Util_GetLocalize().FormatString(&pipe, text_id, arguments ? *arguments : nullptr);
    printed.push_back(buffer);
  }
  std::vector<uint32_t> ids;
  std::vector<std::u16string> printed;
};

}  // namespace

TEST(ControlReference, TitlesPrintThroughTheTitleFormat) {
  std::vector<uint8_t> bytes;
  // Only the titles of categories 0 and 10 are in the table, so printing category 3 tests a
  // missing text.
  ASSERT_TRUE(LocalizeWriter_Build({{FRONTEND_CONTROLS_TITLE_FORMAT, u"[{0}]"},
                                    {0x7A2C848B, u"Offense"},
                                    {0x02B8CB65, u"Free throws"}},
                                   &bytes));
  void* table = Window_AllocPages(bytes.size(), 1);
  std::memcpy(table, bytes.data(), bytes.size());
  ASSERT_EQ(Util_GetLocalize().BindTable(table, bytes.size()), 1);

  CAPTURE_TEXT text;
  FrontEndPage_PrintControlsTitle(&text, 0);
  FrontEndPage_PrintControlsTitle(&text, 10);
  FrontEndPage_PrintControlsTitle(&text, 3);  // a title the table lacks prints empty
  FrontEndPage_PrintControlsTitle(&text, 11);
  FrontEndPage_PrintControlsTitle(&text, -1);
  FrontEndPage_PrintControlsTitle(nullptr, 0);
  // The invalid categories and the null text object add nothing. The title travels as argument
  // {0}, which is why the same id is recorded three times.
  EXPECT_EQ(text.ids, (std::vector<uint32_t>(3, FRONTEND_CONTROLS_TITLE_FORMAT)));
  EXPECT_EQ(text.printed, (std::vector<std::u16string>{u"[Offense]", u"[Free throws]", u"[]"}));

  // Unbound first, so the localizer no longer refers to the pages when they are freed.
  Util_GetLocalize().UnbindTable(table);
  Window_FreePages(table, bytes.size());
}

TEST(ControlReference, BothScreensShareTheirWordAndListLayout) {
  for (const MENU_DEFINITION* menu : {&FRONTEND_CONTROLS_MENU, &FRONTEND_DRILL_CONTROLS_MENU}) {
    EXPECT_EQ(menu->help_text, 0x392B736Bu);
    EXPECT_EQ(menu->flags, 0u);
    EXPECT_EQ(menu->hook, &VelkoMenu_StandardScreenHook);
    ASSERT_NE(menu->lists, nullptr);
    const MENU_LIST_SETUP& list = menu->lists[0];
    EXPECT_EQ(list.left, 35.0f);
    EXPECT_EQ(list.right, 610.0f);
    EXPECT_EQ(list.top, 110.0f);
    EXPECT_EQ(list.bottom, 397.0f);
    ASSERT_NE(list.definition, nullptr);
    const MENU_LIST_PAGE* page = list.definition->groups[0][0];
    ASSERT_NE(page, nullptr);
    // One row for each category. The count needs no list, so null is passed.
    EXPECT_EQ(VelkoMenu_CallBindingInt(nullptr, page->row_count), 11);
    MENU_LIST probe{};
    // The row's value is simply its index, so row 7 stands for category 7.
    probe.binding_row = 7;
    EXPECT_EQ(VelkoMenu_CallBindingInt(&probe, page->row_value), 7);
    EXPECT_EQ(page->columns[0]->format & 15u, 0u);
    EXPECT_EQ(page->columns[1], nullptr);
    // An entry without a definition follows the one list.
    EXPECT_EQ(menu->lists[1].definition, nullptr);
    ASSERT_NE(menu->ui_data, nullptr);
    // The screens reach the rows through these functions, so the numbers match those of the first
    // test: list 4 has 19 rows, and the texts are from rows 1 and 2 of list 0.
    EXPECT_EQ(menu->ui_data->row_count(4), 19);
    EXPECT_EQ(menu->ui_data->first_text(0, 1), 0x0D3AE2D3u);
    EXPECT_EQ(menu->ui_data->second_text(0, 2), 0xDBA0CAD3u);
  }
  EXPECT_EQ(FRONTEND_CONTROLS_MENU.name_hash, 0x2A413233u);
  EXPECT_EQ(FRONTEND_DRILL_CONTROLS_MENU.name_hash, 0x7E1326F4u);
}

TEST(ControlReference, TheInGameScreenClosesOnBackOverTheDrill) {
  // A bare menu to lie underneath, so that there is something to return to when the screen closes.
  constexpr MENU_DEFINITION drill = {0, 0, 0, 0xD811, 0, nullptr};
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1F1A625A, &drill));
  ASSERT_NE(process, nullptr);
  VelkoMenu_PushMenu(process, &FRONTEND_DRILL_CONTROLS_MENU);
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATED), 1);
  EXPECT_EQ(VelkoMenu_GetMenuInstance(process, 0)->flags & MENU_INSTANCE_FLAG0, MENU_INSTANCE_FLAG0);
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, MENU_EVENT_UPDATE), 1);

  process->event_controller = 2;
  // Back answers 0 because the menu that took the event is no longer on top. The process still
  // notes it as handled, so both are checked.
  EXPECT_EQ(VelkoMenu_DispatchEvent(process, MENU_EVENT_BACK), 0) << "the screen left the top";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &drill);
  EXPECT_EQ(process->back_handled, 1);
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
}

}  // namespace control_reference_test

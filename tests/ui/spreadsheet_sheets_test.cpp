/*
 * Checks a cubic ease, the basic and normal spreadsheet sheets, and the handler that expands sheet
 * parameters in text. Sheet tests give targets through SetCursor and SetCursorRect, let time pass
 * with Update, and then read the shown values or ask for offsets, colours and popup state.
 * Parameter tests encode names into a string, expand them against a bound MENU_LIST and compare
 * what was written and how far the cursor moved. The parameter handler is shared between tests, so
 * its list is bound in SetUp and cleared in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/sheet_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/text/record_tokens.h"
#include "ui/text/spreadsheet_parameters.h"
#include "ui/text/spreadsheet_sheets.h"

namespace spreadsheet_sheets_test {
namespace {

using namespace sheet_fixture;
namespace T = text_token_fixture;

TEST(SheetEase, ValueAndVelocityFollowTheCubicStepAtSixtyHertzForBothDampings) {
  struct ROW {
    float damping, start_velocity;
    int32_t frames;
    float p, v;
  };
  // Toward 40 from 0, step 10 / 60 s.
  const ROW rows[] = {
      {0.9f, 0.0f, 1, 2.9630f, 30.0000f},  {0.9f, 0.0f, 2, 9.1787f, 39.0278f},  {0.9f, 0.0f, 5, 27.1751f, 25.4691f},
      {0.9f, 0.0f, 30, 40.0f, 0.0f},       {0.9f, 20.0f, 1, 5.2778f, 37.5000f}, {0.9f, 20.0f, 2, 12.1901f, 40.1042f},
      {0.9f, 20.0f, 5, 29.1403f, 22.5271f}, {0.9f, 20.0f, 30, 40.0f, 0.0f},     {1.0f, 0.0f, 1, 2.9630f, 33.3333f},
      {1.0f, 0.0f, 2, 9.5645f, 44.7531f},  {1.0f, 0.0f, 5, 29.3374f, 29.1303f}, {1.0f, 0.0f, 30, 40.0f, 0.0f},
      {1.0f, 20.0f, 1, 5.2778f, 41.6667f}, {1.0f, 20.0f, 2, 12.6723f, 46.2963f}, {1.0f, 20.0f, 5, 31.3604f, 25.5607f},
      {1.0f, 20.0f, 30, 40.0f, 0.0f},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(testing::Message() << r.damping << " " << r.start_velocity << " " << r.frames);
    float p = 0.0f, v = r.start_velocity;
    for (int32_t i = 0; i < r.frames; ++i) GameText_EaseToward(&p, &v, 40.0f, SHEET_EASE_RATE / 60.0f, r.damping);
    EXPECT_NEAR(p, r.p, 2e-3f);
    EXPECT_NEAR(v, r.v, 2e-3f);
    // Repeated cubic steps only shrink the gap, so exact equality here demands that the ease drops
    // the last remainder of distance and velocity.
    if (r.frames == 30) {
      EXPECT_EQ(p, 40.0f) << "ends exactly on the target";
      EXPECT_EQ(v, 0.0f);
    }
  }
}

TEST(BasicSheet, WithoutAnElementItHasNoRowsKeepsTheOrderAndTitlesItself) {
  SPREADSHEET_INTERFACE_BASIC sheet;
  EXPECT_EQ(sheet.GetRowCount(), 0);
  EXPECT_EQ(sheet.GetTypeId(), SHEET_BASIC_ID);
  // The starting order is neither ascending nor descending, so a sort or a reset to 0, 1, 2 would
  // show up.
  int32_t order[3] = {2, 0, 1};
  sheet.SortRows(0, 0, order);
  EXPECT_EQ(order[0], 2);
  EXPECT_EQ(order[1], 0);
  EXPECT_EQ(order[2], 1);
  const float band[4] = {0, 0, 200, 40};
  sheet.DrawTitle(band);
  ASSERT_NE(sheet.last_title, nullptr);
  EXPECT_EQ(std::u16string(sheet.last_title), u"Page Title");
}

// The worked peak is cursor 2/3 at index 0: b = 1/3, so -5 · 0.866 · 1.5 = -6.495, rounded to -6.
// Rows before the cursor move by a negative offset and rows after it by a positive one, while the
// row under the cursor stays put.
TEST(BasicSheet, RowsNearTheEasedCursorArePushedApartByUpToSixUnits) {
  SPREADSHEET_INTERFACE_BASIC sheet;
  struct ROW {
    float cursor;
    int32_t index;
    float offset;
  };
  // b = (cursor - index) / 2; -5 sin(b pi)(1 + cos(b pi)), rounded.
  const ROW rows[] = {{3.0f, 3, 0.0f},     {3.0f, 1, 0.0f},  {3.0f, 5, 0.0f},  {3.0f, 9, 0.0f},
                      {2.0f / 3, 0, -6.0f}, {0.0f, 0, 0.0f}, {1.0f, 0, -5.0f}, {0.0f, 1, 5.0f},
                      {3.0f, 4, 5.0f}};
  for (const ROW& r : rows) {
    // Element 2 is the eased row and element 3 the eased column. Setting both to the same value
    // lets one expected offset serve the row and column queries, without going through SetCursor
    // or Update.
    sheet.cursor_index_shown[2] = r.cursor;
    sheet.cursor_index_shown[3] = r.cursor;
    EXPECT_EQ(sheet.GetRowOffset(r.index), r.offset) << r.cursor << " at " << r.index;
    EXPECT_EQ(sheet.GetColumnOffset(r.index), r.offset);
  }
}

TEST(BasicSheet, AResetPlacesTheShownValuesAtOnceOtherwiseTheyEaseOntoTheTargetExactly) {
  SPREADSHEET_INTERFACE_BASIC sheet;
  const float first[4] = {0, 0, 100, 34}, next[4] = {0, 40, 100, 34};
  sheet.SetCursorRect(first, 1);
  sheet.SetCursor(0, 0, 0, 0, 1);
  sheet.SetCursorRect(next, 0);
  sheet.SetCursor(1, 0, 1, 0, 0);
  sheet.Update(1.0f / 60);
  EXPECT_GT(sheet.cursor_shown[1], 0.0f);
  EXPECT_LT(sheet.cursor_shown[1], 40.0f);
  // Starts at 1 for the Update above. The loop compares floats exactly, so it relies on the ease
  // landing on 40; the limit of 120 keeps a near miss from hanging the test.
  int32_t frames = 1;
  while (sheet.cursor_shown[1] != 40.0f && frames < 120) sheet.Update(1.0f / 60), ++frames;
  EXPECT_GT(frames, 3);
  EXPECT_EQ(sheet.cursor_shown[1], 40.0f);
  EXPECT_EQ(sheet.cursor_index_shown[2], 1.0f);
  sheet.SetCursorRect(first, 1);
  EXPECT_EQ(sheet.cursor_shown[1], 0.0f) << "the same frame";
  float x = 0, y = 0;
  // The arguments interleave: x's storage, x's target 50, y's target 80, then y's storage. The
  // last argument is the reset flag, as in SetCursor.
  sheet.UpdateScroll(&x, 50.0f, 80.0f, &y, 1.0f / 60, 1);
  EXPECT_EQ(x, 50.0f);
  EXPECT_EQ(y, 80.0f);
  sheet.UpdateScroll(&x, 0.0f, 0.0f, &y, 1.0f / 60, 0);
  EXPECT_GT(x, 0.0f);
}

// A normal sheet on a page whose handler the test sets (the records in the
// window, as the pool's are).
struct NormalSheet : ::testing::Test {
  struct RECORDS {
    UI_SPREADSHEET_STATE state;
    UI_SPREADSHEET_PAGE page;
    uint32_t pages[1];
  };
  void SetUp() override {
    // The records refer to each other by window offset, so they come from the UI heap and not from
    // the fixture itself. No constructor runs on this memory, which is why it is zeroed before the
    // links are filled in.
    r = static_cast<RECORDS*>(UiTest_EnsureUiHeap()->Alloc(sizeof(RECORDS), 16, 4, 1, 1));
    std::memset(static_cast<void*>(r), 0, sizeof(RECORDS));
    r->pages[0] = Window_ToOffset(&r->page);
    r->state.head.pages = Window_ToOffset(r->pages);
    r->state.head.page_count = 1;
    sheet.element = &r->state;
    r->page.row_source = &handler;
  }
  void TearDown() override { UiTest_EnsureUiHeap()->Free(r, 1, 1); }
  RECORDS* r = nullptr;
  SPREADSHEET_INTERFACE_NORMAL sheet;
  USERDATA_PAGEDATAHANDLER handler;
};

TEST_F(NormalSheet, APageWithoutSortKeysKeepsItsOrder) {
  // A nonzero row count means the unchanged order comes from the zeroed page having no sort keys,
  // not from having no rows.
  handler.row_count = 3;
  int32_t order[3] = {2, 0, 1};
  sheet.SortRows(0, 0, order);
  EXPECT_EQ(order[0], 2);
  EXPECT_EQ(order[1], 0);
  EXPECT_EQ(order[2], 1);
  handler.row_count = 0;
}

// Each column move restarts the delay: the loop has run for 0.3 s in all by its third pass, yet
// only 0.1 s since the last move. The next updates bring that to 0.2 s, still hidden, and 0.35 s,
// shown.
TEST_F(NormalSheet, ThePopupShowsOnlyFromPointThreeSecondsAfterTheLastColumnMove) {
  for (int32_t column = 1; column <= 3; ++column) {
    sheet.SetCursor(0, column, 0, column, 0);
    sheet.Update(0.1f);
    EXPECT_FALSE(sheet.PopupShown()) << column;
  }
  sheet.Update(0.1f);
  EXPECT_FALSE(sheet.PopupShown());
  sheet.Update(0.15f);
  EXPECT_TRUE(sheet.PopupShown());
  sheet.Update(2.0f);
  EXPECT_FALSE(sheet.PopupShown()) << "shown for two seconds";
}

TEST_F(NormalSheet, HighlightedTextTurnsDarkOnlyWithItsFlagBitAndMissingScenesDrawNothing) {
  sheet.SetCursor(2, 1, 2, 1, 1);
  struct CASE {
    uint32_t flags;
    int32_t row, column;
    uint32_t colour;
  };
  // The cursor is at row 2, column 1. The last two cases each match the cursor on one axis but
  // carry the other axis's flag, so they stay light.
  const CASE cases[] = {{SHEET_PAGE_ROW_SELECT, 2, 0, 0xFF101010u},   {0, 2, 0, 0xFFC0C0C0u},
                        {SHEET_PAGE_COLUMN_SELECT, 0, 1, 0xFF101010u}, {SHEET_PAGE_ROW_SELECT, 0, 1, 0xFFC0C0C0u},
                        {SHEET_PAGE_COLUMN_SELECT, 2, 0, 0xFFC0C0C0u}};
  for (const CASE& c : cases) {
    r->page.flags = c.flags;
    EXPECT_EQ(sheet.CellColour(c.row, c.column), c.colour) << c.flags << " " << c.row << "," << c.column;
  }
  const float view[4] = {0, 0, 300, 200}, rect[4] = {0, 40, 100, 28};
  sheet.SetViewRect(view);
  sheet.SetCursorRect(rect, 1);
  r->page.flags = SHEET_PAGE_ROW_SELECT | SHEET_PAGE_COLUMN_SELECT;
  sheet.DrawCursor(1, 1, 0, 0, 0);
  sheet.DrawVerticalBar(rect, 400, 0, 200);
  EXPECT_EQ(sheet.placed_count, 0) << "no scene is loaded";
}

// ------------------------------------------------------ parameter handler

struct SheetParameters : ::testing::Test {
  void SetUp() override {
    texts.Bind({{SHEET_PARAMETER_NUMBER_TEXT, 1}, {0x5E1EC7EDu, 0}});
    list.row_count = 10;
    GameText_BindSheetParameterList(&list);
  }
  // The handler outlives the fixture, so it must not keep a pointer to this test's list.
  void TearDown() override { GameText_GetSheetParameterHandler()->data = nullptr; }
  std::u16string Expand(std::initializer_list<uint32_t> names, const char16_t** end = nullptr) {
    // Kept in a member because the cursor handed back through end points into it; the next Expand
    // call invalidates that pointer.
    rest = T::Rest(names);
    const char16_t* cursor = rest.c_str();
    std::u16string out = T::Written([&](KZSTRINGBUFFER* pipe) {
      GameText_GetSheetParameterHandler()->Expand(nullptr, pipe, &cursor);
    });
    if (end) *end = cursor;
    return out;
  }
  T::RECORDING_TEXTS texts;
  MENU_LIST list{};
  std::u16string rest;
};

// These names choose the value and come first in a pair; those on the next line choose how it is
// written and come second.
constexpr uint32_t kRowNumber = 0x7A3B90D8u, kRowPlusOne = 0xCCDBEFB3u, kRow = 0xE0BF92A8u, kWordA = 0x34D3B145u;
constexpr uint32_t kCount = 0x6668D8D2u, kCountPlusOne = 0x5D7174BFu, kText = 0x01EC6D82u, kSwallow = 0x833F619Bu;

// Counting up gives row + 1; counting down gives row_count - row, so row 0 of 10 is 10 and row 9
// is 1. For row 3, kRow with kCountPlusOne adds one while writing, and kRowPlusOne with kCount
// adds it beforehand: both give 4.
TEST_F(SheetParameters, RowsNumberUpOrDownAndTheTwoNumberPairsAgree) {
  const auto number = [](const char16_t* n) { return T::Rec(SHEET_PARAMETER_NUMBER_TEXT, {n}); };
  list.numbering_mode = 1;
  EXPECT_EQ(Expand({kRowNumber, kCount}), number(u"1"));
  list.numbering_mode = 0;
  EXPECT_EQ(Expand({kRowNumber, kCount}), number(u"10"));
  list.binding_row = 9;
  EXPECT_EQ(Expand({kRowNumber, kCount}), number(u"1"));
  list.binding_row = 3;
  EXPECT_EQ(Expand({kRow, kCountPlusOne}), number(u"4"));
  EXPECT_EQ(Expand({kRowPlusOne, kCount}), number(u"4"));
}

TEST_F(SheetParameters, ZeroValuesUnknownNamesAndTheSwallowingKind) {
  list.value_a = 0x5E1EC7ED;
  EXPECT_EQ(Expand({kWordA, kText}), T::Rec(0x5E1EC7EDu));
  list.value_a = 0;
  EXPECT_EQ(Expand({kWordA, kText}), u"") << "the text kind needs a value";
  EXPECT_EQ(Expand({kWordA, kCount}), T::Rec(SHEET_PARAMETER_NUMBER_TEXT, {u"0"})) << "the count kind does not";
  const char16_t* end = nullptr;
  // An unknown value name must still consume the kind name after it, or later reads would take
  // that kind for a value.
  EXPECT_EQ(Expand({0x0BADBEEFu, kCount, 0x12345678u}, &end), u"");
  EXPECT_EQ(std::u16string(end), T::TokenName(0x12345678u) + u"}") << "both names were read";
  list.value_a = 7;
  EXPECT_EQ(Expand({kWordA, kSwallow, 0x12345678u}, &end), u"");
  EXPECT_EQ(*end, u'\0') << "the third name was swallowed";
  GameText_GetSheetParameterHandler()->data = nullptr;
  EXPECT_EQ(Expand({kWordA, kCount}), u"") << "no list bound";
}

// The object kind writes the object's own display text, reading no name.
TEST_F(SheetParameters, TheObjectKindWritesTheObjectsDisplayText) {
  struct NAMED final : GAMETEXT_DISPLAY_OBJECT {
    const char16_t* text;
    explicit NAMED(const char16_t* t) : text(t) {}
    const char16_t* DisplayText() const override { return text; }
  } named(u"Harbor Arena"), empty(nullptr);
  const SHEET_PARAMETER_KIND* kind = nullptr;
  for (int32_t i = 0; i < SHEET_PARAMETER_KINDS; ++i)
    if (GameText_GetSheetParameterKinds()[i].kind == 0xA526AF7Bu) kind = &GameText_GetSheetParameterKinds()[i];
  ASSERT_TRUE(kind && kind->expander && kind->needs_value);
  const std::u16string rest = T::Rest({0x12345678u});
  for (const auto& [object, out] : {std::pair<const GAMETEXT_DISPLAY_OBJECT*, std::u16string>{&named, u"Harbor Arena"},
                                    {&empty, u""}}) {
    // The pair already holds a base-class pointer, so the integer carries the
    // GAMETEXT_DISPLAY_OBJECT address through which DisplayText is called. The expander receives
    // the address of this integer, not the object pointer itself.
    uintptr_t value = reinterpret_cast<uintptr_t>(object);
    const char16_t* cursor = rest.c_str();
    EXPECT_EQ(T::Written([&](KZSTRINGBUFFER* pipe) { kind->expander(pipe, &value, &cursor); }), out);
    EXPECT_EQ(cursor, rest.c_str()) << "no name read";
  }
}

}  // namespace
}  // namespace spreadsheet_sheets_test

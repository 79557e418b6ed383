#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "render/resource/mesh_state.h"
#include "render/resource/texture.h"
#include "tests/ui/sheet_fixture.h"

namespace spreadsheet_layout_test {
namespace {

using namespace sheet_fixture;
constexpr uint32_t kTestId = 0x7E570001u;
constexpr uint32_t kVerticalMode = 0xAF1D40C9u, kHorizontalMode = 0xEF5F7D8Bu;
// kWhenNeeded equals neither of the other two values; with it the first test sees each bar come
// and go with the content.
constexpr uint32_t kAlways = 0xA108392Du, kNever = 0xDBE48D14u, kWhenNeeded = 0x11111111u;
constexpr uint32_t kSortable = 0xD6013EDFu, kColumnSortable = 0x873783B1u, kDescendingFirst = 0x47E134FAu;

// The base interface with hidden rows and a record of its drawing hooks.
class TEST_SHEET final : public KZUISPREADSHEET_INTERFACE {
 public:
  uint32_t GetTypeId() override { return kTestId; }
  // Takes the row's number in the source, not its place on screen, so hiding 3 and 4 leaves five
  // of seven rows to step through.
  int32_t IsRowShown(int32_t row) override { return hidden.count(row) ? 0 : 1; }
  void BeginDraw() override { calls.push_back("begin"); }
  void EndDraw() override { calls.push_back("end"); }
  void DrawTitle(const float[4]) override { calls.push_back("title"); }
  void DrawHeaderBackground(const float[4]) override { calls.push_back("header"); }
  void DrawColumnHeaderBackground(int32_t c, int32_t, const float[4], const float[4]) override {
    calls.push_back("hb" + std::to_string(c));
  }
  void DrawColumnHeader(int32_t c, int32_t, const float[4], const float[4]) override {
    calls.push_back("h" + std::to_string(c));
  }
  // Row and column are joined without a separator: cb10 is row 1, column 0. The names stay
  // distinct while both are below 10.
  void DrawCellBackground(int32_t r, int32_t c, int32_t, int32_t, const float[4], const float[4]) override {
    calls.push_back("cb" + std::to_string(r) + std::to_string(c));
  }
  void BeginRow(int32_t r) override { calls.push_back("row" + std::to_string(r)); }
  void DrawCell(int32_t r, int32_t c, int32_t, int32_t, const float[4], const float[4]) override {
    calls.push_back("c" + std::to_string(r) + std::to_string(c));
  }
  void DrawCursor(int32_t, int32_t, int32_t, float, float) override { calls.push_back("cursor"); }
  void DrawVerticalBar(const float[4], float, float, float) override { calls.push_back("vbar"); }
  void DrawHorizontalBar(const float[4], float, float, float) override { calls.push_back("hbar"); }
  std::set<int32_t> hidden;
  // Grows with each hook call and is not cleared, so a test that compares the whole list draws
  // once.
  std::vector<std::string> calls;
};

struct SheetLayout : ::testing::Test {
  void SetUp() override {
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    system = VelkoMenu_GetUiSystem();
    pool = MakePool({&sheet, &second});
    VelkoMenu_SetSpreadsheetProvider(&pool->pool);
  }
  void TearDown() override {
    // The sheets hold their pages, columns and state from the pool, so they are released before
    // the pool is freed.
    for (KZUIELEMENT* e : trees) ReleaseSheet(e, system);
    VelkoMenu_SetSpreadsheetProvider(nullptr);
    FreePool(pool);
  }
  // One page of the columns' widths over rows row sources; returns its state.
  UI_SPREADSHEET_STATE* Open(W::ELEMENT tree, int32_t rows) {
    KZUIELEMENT* e = BindSheet(tree, system);
    // The element is kept even when it got no state, so that TearDown releases it too.
    trees.push_back(e);
    UI_SPREADSHEET_STATE* s = VelkoMenu_GetSheetState(e);
    if (s)
      for (int32_t i = 0; i < s->head.page_count; ++i) s->Page(i)->row_source = &source;
    // All sheets of a test share this one source, so the row count of a later Open applies to
    // those opened earlier as well.
    source.n = rows;
    return s;
  }
  // Builds a tree with one page and one column per width. The tree is returned by value and not
  // bound yet, so a test can pass it straight to Open.
  W::ELEMENT OnePage(std::initializer_list<float> widths, std::initializer_list<SETTING> page_settings,
                     float width = 400, float height = 300) {
    W::ELEMENT sheet_tree = Sheet(0x51EE7001u, kTestId, width, height);
    W::ELEMENT page = Page(page_settings);
    for (float w : widths) page.children.push_back(Column(w));
    sheet_tree.children.push_back(page);
    return sheet_tree;
  }
  UI_SYSTEM* system = nullptr;
  TEST_SHEET sheet, second;
  TEST_POOL* pool = nullptr;
  COUNT_ROWS source{0};
  std::vector<KZUIELEMENT*> trees;
};

TEST_F(SheetLayout, RowsAddUpWithTheirGapsAndTheBarsTakeTheirRoomInTurn) {
  struct CASE {
    const char* what;
    int32_t rows;
    float column_width;
    int32_t vertical, horizontal;
    float body_width, body_height;
  };
  // Ten rows of 40 with gap 5 are 445 tall, past the 300 of the area; the
  // vertical bar's 16 then make two columns of 190 (385) too wide too. The
  // body starts below the 40 of the title.
  const CASE cases[] = {
      {"ten rows, columns fit after the bar", 10, 180.0f, 1, 0, 384.0f, 260.0f},
      {"ten rows, columns too wide after the bar", 10, 190.0f, 1, 1, 384.0f, 244.0f},
      {"three rows, columns fit", 3, 190.0f, 0, 0, 400.0f, 260.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    UI_SPREADSHEET_STATE* s = Open(OnePage({c.column_width, c.column_width},
                                           {{kVerticalMode, W::Hash(kWhenNeeded)}, {kHorizontalMode, W::Hash(kWhenNeeded)}}),
                                   c.rows);
    ASSERT_NE(s, nullptr);
    VelkoMenu_UpdateSpreadsheet(s, 1.0f / 60);
    // The gap lies between rows and not after the last: three rows give 3 x 45 - 5 = 130, which
    // fits the 260 below the title, so no vertical bar takes width from the columns.
    EXPECT_EQ(s->total_height, c.rows * 45.0f - 5.0f);
    EXPECT_EQ(s->vertical_bar_shown, c.vertical);
    EXPECT_EQ(s->horizontal_bar_shown, c.horizontal);
    EXPECT_EQ(s->body[2], c.body_width);
    EXPECT_EQ(s->body[3], c.body_height);
    // Each open sheet holds one of the pool's two interfaces, so three cases run only if each
    // gives its own back. The pop keeps TearDown from releasing it again.
    ReleaseSheet(trees.back(), system);
    trees.pop_back();
  }
}

TEST_F(SheetLayout, RowMovesSkipHiddenRowsAndStopAtTheLastShownRow) {
  // Set before the sheet opens, so the first layout already leaves the two rows out. The shown
  // rows are 0, 1, 2, 5 and 6.
  sheet.hidden = {3, 4};
  UI_SPREADSHEET_STATE* s = Open(OnePage({100}, {}), 7);
  ASSERT_NE(s, nullptr);
  VelkoMenu_UpdateSpreadsheet(s, 0.0f);
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(s);
  KZUIELEMENT* e = trees.back();
  for (int32_t i = 0; i < 2; ++i) VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_DOWN);
  EXPECT_EQ(p->selected_row, 2);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_DOWN);
  EXPECT_EQ(p->selected_row, 5) << "past the hidden rows 3 and 4";
  // Row 5 is the fourth shown row, place 3, and the y follows the place: 3 x 45 = 135, not 5 x 45.
  EXPECT_EQ(p->selected_shown_row, 3);
  EXPECT_EQ(s->selected_y, 3 * 45.0f);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_DOWN);
  const float y = s->selected_y;
  // The step before reached row 6, the last one. This one must change neither the row nor the y,
  // so the cursor does not wrap round.
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_DOWN);
  EXPECT_EQ(p->selected_row, 6) << "the last shown row stays selected";
  EXPECT_EQ(s->selected_y, y);
  // Two steps up go from 6 to 5 and then over the hidden rows to 2, at y 90.
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_UP);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_UP);
  EXPECT_EQ(p->selected_row, 2);
  EXPECT_EQ(s->selected_y, 2 * 45.0f);
}

TEST_F(SheetLayout, PagesWrapBothWaysAndSortFlipsOnTheSameColumnOnly) {
  W::ELEMENT tree = Sheet(0x51EE7002u, kTestId, 400, 300);
  for (int32_t i = 0; i < 3; ++i) {
    W::ELEMENT page = Page({{kSortable, W::Int(1)}});
    // Two sortable columns with opposite first directions, so a sort on the second can be told
    // apart from a mere flip of the first.
    page.children = {Column(100, {{kColumnSortable, W::Int(1)}, {kDescendingFirst, W::Int(0)}}),
                     Column(100, {{kColumnSortable, W::Int(1)}, {kDescendingFirst, W::Int(1)}})};
    tree.children.push_back(page);
  }
  UI_SPREADSHEET_STATE* s = Open(tree, 4);
  ASSERT_NE(s, nullptr);
  KZUIELEMENT* e = trees.back();
  // From page 0 back gives the last page, 2; forward from there gives 0 again.
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_PREV_PAGE);
  EXPECT_EQ(s->current_page, 2);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_NEXT_PAGE);
  EXPECT_EQ(s->current_page, 0);

  // Fetched once the sheet is back on page 0, since the call gives the current page and the checks
  // below follow that page's flags.
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(s);
  VelkoMenu_UpdateSpreadsheet(s, 0.0f);
  EXPECT_EQ(p->flags & SHEET_PAGE_DESCENDING, 0u) << "column 0 sorts ascending first";
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_SORT);
  EXPECT_NE(p->flags & SHEET_PAGE_DESCENDING, 0u);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_SORT);
  EXPECT_EQ(p->flags & SHEET_PAGE_DESCENDING, 0u);
  // The sort works on the selected column. Moving to column 1 first makes it a new sort column,
  // which starts in its own direction, descending, whatever the last one was.
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_RIGHT);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_SORT);
  EXPECT_EQ(p->sort_column, 1);
  EXPECT_NE(p->flags & SHEET_PAGE_DESCENDING, 0u) << "column 1's own first direction";
  // The sort event itself marks the sheet as dirty; no update has run since to work it off.
  EXPECT_EQ(s->dirty, 1);
}

TEST_F(SheetLayout, HorizontalBarHitsStepNearTheFarEndAndPageBetween) {
  // Six columns of 100 (625 with gaps) over 400: the thumb is 256 long at 0.
  const std::initializer_list<float> widths = {100, 100, 100, 100, 100, 100};
  struct CASE {
    float x;
    int32_t column;
  };
  // The thumb is 400 x 400 / 625 = 256 long and covers x 0 to 256. At 100 the hit is on it and
  // nothing moves; 300 lies beyond it and moves on by a page, to column 3; 395 is close to the
  // track's end and steps one column.
  const CASE cases[] = {{395.0f, 1}, {300.0f, 3}, {100.0f, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.x);
    // Without a vertical bar the horizontal track keeps the full width of 400, which the thumb's
    // length is worked out from.
    UI_SPREADSHEET_STATE* s = Open(OnePage(widths, {{kVerticalMode, W::Hash(kNever)}}), 2);
    ASSERT_NE(s, nullptr);
    VelkoMenu_UpdateSpreadsheet(s, 0.0f);
    ASSERT_EQ(s->horizontal_bar_shown, 1);
    EXPECT_EQ(s->horizontal_bar[1], 284.0f);
    // The bar's top is 300 - 16 = 284, so y 290 falls within it. The hit takes effect in the
    // update that follows.
    VelkoMenu_SetSpreadsheetPointer(s, 1, c.x, 290.0f);
    VelkoMenu_UpdateSpreadsheet(s, 0.0f);
    EXPECT_EQ(VelkoMenu_GetSpreadsheetColumn(s), c.column);
    ReleaseSheet(trees.back(), system);
    trees.pop_back();
  }
}

TEST_F(SheetLayout, WithKeyInputOffOnlyTheRefreshActs) {
  UI_SPREADSHEET_STATE* s = Open(OnePage({100, 100}, {}), 5);
  ASSERT_NE(s, nullptr);
  // Settles the new sheet first, so that a dirty mark seen later can come only from the events
  // sent below.
  VelkoMenu_UpdateSpreadsheet(s, 0.0f);
  s->key_input = 0;
  KZUIELEMENT* e = trees.back();
  for (uint32_t ev : {SHEET_EVENT_DOWN, SHEET_EVENT_RIGHT, SHEET_EVENT_NEXT_PAGE, SHEET_EVENT_SORT})
    VelkoMenu_RunElementEvent(e, system, ev);
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(s);
  EXPECT_EQ(p->selected_row, 0);
  EXPECT_EQ(p->selected_column, 0);
  EXPECT_EQ(s->dirty, 0);
  // The refresh gets through with key input off, unlike the four events above, and marks the sheet
  // as dirty.
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_REFRESH);
  EXPECT_EQ(s->dirty, 1);
}

TEST_F(SheetLayout, SheetsBeyondThePoolOrWithAnUnknownInterfaceGetNoStateAndTakeNothing) {
  // Counted before anything opens, so the checks at the end show what the refused sheets have
  // kept.
  const int32_t pages = VelkoMenu_PoolFreeCount(&pool->pool, UI_POOL_PAGE);
  const int32_t columns = VelkoMenu_PoolFreeCount(&pool->pool, UI_POOL_COLUMN);
  W::ELEMENT eleven = Sheet(0x51EE7003u, kTestId, 400, 300);
  for (int32_t i = 0; i < 11; ++i) eleven.children.push_back(Page({}));
  EXPECT_EQ(Open(eleven, 1), nullptr);
  W::ELEMENT wide = Sheet(0x51EE7004u, kTestId, 400, 300);
  wide.children.push_back(Page({}));
  for (int32_t i = 0; i < 51; ++i) wide.children[0].children.push_back(Column(10));
  EXPECT_EQ(Open(wide, 1), nullptr);
  // The one sheet that does open, between the refused ones. It accounts for the single page,
  // column and interface missing at the end.
  EXPECT_EQ(Open(OnePage({100}, {}), 1) != nullptr, true);
  W::ELEMENT unknown = Sheet(0x51EE7005u, 0x0BADBADu, 400, 300);
  unknown.children.push_back(Page({}));
  EXPECT_EQ(Open(unknown, 1), nullptr);
  EXPECT_EQ(VelkoMenu_PoolFreeCount(&pool->pool, UI_POOL_PAGE), pages - 1);
  EXPECT_EQ(VelkoMenu_PoolFreeCount(&pool->pool, UI_POOL_COLUMN), columns - 1);
  // Five are free with one in use; a refused sheet that kept its state would make it fewer.
  EXPECT_EQ(VelkoMenu_PoolFreeCount(&pool->pool, UI_POOL_STATE), 5);
  // Both test interfaces answer the id: the second is still free.
  EXPECT_EQ(VelkoMenu_PoolFreeCount(&pool->pool, UI_POOL_INTERFACE), 1);
}

TEST_F(SheetLayout, DrawingCallsTheHooksInPassOrderAndABarWhoseContentFitsHasItsThumbAtTheStart) {
  UI_SPREADSHEET_STATE* s = Open(OnePage({100, 100}, {{kVerticalMode, W::Hash(kAlways)}}), 2);
  ASSERT_NE(s, nullptr);
  VelkoMenu_UpdateSpreadsheet(s, 0.0f);
  VelkoMenu_DrawSpreadsheet(s);
  // All cell backgrounds come before the cursor and all cell contents after it, so the cursor
  // covers the former and lies under the latter. The two rows fit, yet the vertical bar is drawn
  // because the page asks for it always; the columns' 205 fit as well, so there is no horizontal
  // bar.
  const std::vector<std::string> want = {"begin", "title", "header", "hb0", "hb1", "cb00", "cb01", "cb10", "cb11",
                                         "cursor", "h0", "h1", "row0", "c00", "c01", "row1", "c10", "c11",
                                         "vbar", "end"};
  EXPECT_EQ(sheet.calls, want);
  float start = -1, length = -1;
  // Content of 85 in a view of 85 fills the track: the thumb starts at 10 and is 200 long. The -1
  // values above would show up if the call wrote nothing.
  VelkoMenu_SheetThumb(10.0f, 200.0f, 85.0f, 0.0f, 85.0f, &start, &length);
  EXPECT_EQ(start, 10.0f);
  EXPECT_EQ(length, 200.0f);
  // A view of 200 over content of 400 takes half of the 200 track, 100. The offset of 100 is a
  // quarter of the content, so the thumb starts at 10 + 50 = 60.
  VelkoMenu_SheetThumb(10.0f, 200.0f, 400.0f, 100.0f, 200.0f, &start, &length);
  EXPECT_EQ(length, 100.0f);
  EXPECT_EQ(start, 60.0f);
}

TEST(SheetPool, ArraysComeFromTheArenaAndMergeBackWhenFreed) {
  UiTest_EnsureUiHeap();
  TEST_POOL* t = MakePool({});
  // A slot is four bytes, so the 4,096 bytes hold at most 1,024. Two arrays of 500 leave no more
  // than 24, too few for the 100 asked for next.
  uint32_t* a = VelkoMenu_PoolAllocArray(&t->pool, 500);
  uint32_t* b = VelkoMenu_PoolAllocArray(&t->pool, 500);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(VelkoMenu_PoolAllocArray(&t->pool, 100), nullptr) << "4,096 bytes hold 1,000 slots and a little";
  // The caller passes the same count it asked for. The request for 1,000 then succeeds only if
  // both blocks were joined, since neither has more than about half of that.
  VelkoMenu_PoolFreeArray(&t->pool, a, 500);
  VelkoMenu_PoolFreeArray(&t->pool, b, 500);
  EXPECT_NE(VelkoMenu_PoolAllocArray(&t->pool, 1000), nullptr) << "the two freed blocks merged";
  FreePool(t);
}

}  // namespace
}  // namespace spreadsheet_layout_test

namespace spreadsheet_layout_test {
namespace {

TEST(SheetWhiteTexture, OnlyTheInnerFourTexelsAreOpaqueAndBothAddressModesClamp) {
  UiTest_EnsureUiHeap();
  GFX_TEXTURE* t = VelkoMenu_CreateWhiteTexture();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(VelkoMenu_CreateWhiteTexture(), t) << "made once";
  EXPECT_EQ(t->name_hash, UI_WHITE_TEXTURE_NAME);
  EXPECT_EQ(t->width, 4);
  EXPECT_EQ(t->height, 4);
  // The value 3 is the clamp mode, so sampling past an edge repeats the transparent border and
  // does not bring in the opposite side.
  EXPECT_EQ(Gfx_GetSamplerValue(t, GFX_SAMPLER_ADDRESS_U), 3u);
  EXPECT_EQ(Gfx_GetSamplerValue(t, GFX_SAMPLER_ADDRESS_V), 3u);
  const auto* texels = reinterpret_cast<const uint32_t*>(t->data.get());
  ASSERT_NE(texels, nullptr);
  // The border texels are white with zero alpha, not black: filtering between them and the inner
  // four changes only the alpha, so an edge fades without turning dark.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x)
      EXPECT_EQ(texels[y * 4 + x], (x == 1 || x == 2) && (y == 1 || y == 2) ? 0xFFFFFFFFu : 0x00FFFFFFu) << x << "," << y;
  // One release is enough although the create call was made twice, because the second call gave
  // back the same texture.
  VelkoMenu_ReleaseWhiteTexture();
  EXPECT_EQ(VelkoMenu_GetWhiteTexture(), nullptr);
}

}  // namespace
}  // namespace spreadsheet_layout_test

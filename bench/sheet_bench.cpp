// One frame of a spreadsheet of the game's data tables: a 300-row,
// 10-column sheet of made-up players on the normal interface, marked for
// re-sorting, then sorted by name through its page-data handler's keys,
// laid out and drawn (without a device or a loaded font the quads and
// texts go nowhere: what is timed is the sheet's own work), against
// building the same rows' ten cell strings with snprintf and std::sort of
// the rows by name, alternated, median of five. Goal: 1.5 of the
// reference's time or less.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "league/records/player_data.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/text/spreadsheet_sheets.h"

namespace {

constexpr int kRows = 300, kColumns = 10;

struct RECORDS {
  UI_SPREADSHEET_STATE state;
  UI_SPREADSHEET_PAGE page;
  UI_SPREADSHEET_COLUMN columns[kColumns];
  uint32_t page_slots[1];
  uint32_t column_slots[kColumns];
  PLAYERDATA players[kRows];
  char16_t names[kRows][12];
};

void BM_SheetFrame(benchmark::State& state) {
  const int rows = bench_ratio::Smoke() ? 40 : kRows;
  KZHEAPINTERFACE* heap = UiTest_EnsureUiHeap(8u << 20);
  auto* r = static_cast<RECORDS*>(heap->Alloc(sizeof(RECORDS), 16, 4, 1, 1));
  std::memset(static_cast<void*>(r), 0, sizeof(RECORDS));
  std::mt19937 random(188);
  const char16_t* syllables[] = {u"Ma", u"Ro", u"Ke", u"Li", u"Da", u"Vo", u"Se", u"Tu"};
  for (int i = 0; i < rows; ++i) {
    std::u16string n = std::u16string(syllables[random() % 8]) + syllables[random() % 8] + syllables[random() % 8];
    std::memcpy(r->names[i], n.c_str(), (n.size() + 1) * sizeof(char16_t));
    r->players[i].last_name = r->names[i];
    r->players[i].first_name = r->names[0];
  }
  // The page: sortable by its first column (names), ten columns of 60.
  r->page.flags = 0xAFu | SHEET_PAGE_SORTABLE;
  r->page.flags &= ~SHEET_PAGE_DESCENDING;
  r->page.vertical_bar_mode = r->page.horizontal_bar_mode = 1;
  r->page.applied_sort_column = SHEET_NONE;
  for (int c = 0; c < kColumns; ++c) {
    r->columns[c].flags = SHEET_COLUMN_SHOWN | SHEET_COLUMN_SORTABLE;
    r->columns[c].base_width = 60.0f;
    r->columns[c].kind_hash = c == 0 ? 0x81068A31u : 0;
    r->column_slots[c] = Window_ToOffset(&r->columns[c]);
  }
  r->page.column_count = kColumns;
  r->page.columns = Window_ToOffset(r->column_slots);
  r->page_slots[0] = Window_ToOffset(&r->page);
  r->state.head = {-300.0f, 200.0f, 0.0f, 600.0f, 400.0f, 1, 0, 0, 1, Window_ToOffset(r->page_slots), nullptr,
                   SHEET_NORMAL_ID};
  SPREADSHEET_INTERFACE_NORMAL* sheet = GameText_GetNormalSheet(0);
  sheet->element = &r->state;
  r->state.head.interface_object = sheet;
  r->state.key_input = 1;
  VelkoMenu_SetSpreadsheetArea(&r->state);
  PLAYERDATA_PAGEDATAHANDLER handler;
  auto** slots = static_cast<PLAYERDATA**>(handler.AllocRows(rows, sizeof(PLAYERDATA*)));
  if (!slots) std::abort();
  for (int i = 0; i < rows; ++i) slots[i] = &r->players[i];
  r->page.row_source = &handler;

  auto ours = [&] {
    r->page.order_count = 0;  // re-sort, as a refresh marks it
    r->state.dirty = 1;
    VelkoMenu_UpdateSpreadsheet(&r->state, 1.0f / 60);
    VelkoMenu_DrawSpreadsheet(&r->state);
  };
  // The reference: each row's ten cell strings, then the rows by name.
  std::vector<std::string> cells(static_cast<size_t>(rows) * kColumns);
  std::vector<int> order(static_cast<size_t>(rows));
  auto reference = [&] {
    char buffer[64];
    for (int i = 0; i < rows; ++i) {
      char name[16];
      int k = 0;
      for (; r->names[i][k] && k < 15; ++k) name[k] = static_cast<char>(r->names[i][k]);
      name[k] = 0;
      for (int c = 0; c < kColumns; ++c) {
        if (c == 0) std::snprintf(buffer, sizeof buffer, "%s", name);
        else std::snprintf(buffer, sizeof buffer, "%d", (i * 31 + c * 7) % 100);
        cells[static_cast<size_t>(i) * kColumns + c] = buffer;
      }
      order[static_cast<size_t>(i)] = i;
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      const int d = cells[static_cast<size_t>(a) * kColumns].compare(cells[static_cast<size_t>(b) * kColumns]);
      return d ? d < 0 : a < b;
    });
  };
  ours();
  reference();
  // Both sides put the rows in the same order.
  if (r->page.order_count != rows) std::abort();
  for (int i = 0; i < rows; ++i)
    if (r->page.order[i] != order[static_cast<size_t>(i)]) std::abort();
  bench_ratio::Alternate(state, {{"sheet",
                                  [&] {
                                    ours();
                                    benchmark::DoNotOptimize(r->page.order);
                                  }},
                                 {"snprintf_sort", [&] {
                                    reference();
                                    benchmark::DoNotOptimize(order.data());
                                  }}});
  r->page.row_source = nullptr;
  if (r->page.order) sheet->FreeIndexArray(r->page.order);
  handler.Release();
  sheet->element = nullptr;
  heap->Free(r, 1, 1);
}
BENCHMARK(BM_SheetFrame);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to snprintf cell strings and std::sort by name (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.0f ns and %.0f ns a frame of %d rows x %d columns",
                reporter.PassTime("BM_SheetFrame", "sheet"), reporter.PassTime("BM_SheetFrame", "snprintf_sort"),
                bench_ratio::Smoke() ? 40 : kRows, kColumns);
  bench_ratio::PrintRatio(reporter, "sheet sort, layout and draw vs snprintf and std::sort", "BM_SheetFrame", "sheet",
                          "snprintf_sort", bench_ratio::RATIO_TIME, "<= 1.5", note);
  benchmark::Shutdown();
  return 0;
}

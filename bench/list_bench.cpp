// A menu list's rebuild and sort: 500 rows of 8 columns (four text, four
// number cells) bound, measured and sorted by a text column, against
// std::stable_sort of the same rows' key cells with the same comparison,
// alternated. Goal: 1.3 of the reference's time or less.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/menu_list.h"

namespace {

// Feeds a synthetic table to a menu list through binding callbacks and times its rebuild and sort
// against a reference on the same cells. The callbacks read file-level data, so names, numbers and
// the row count must be set before the list is created. Both sides run once and their orders are
// compared before timing starts, so a wrong order aborts instead of yielding a ratio. main then
// reads the pass times back by benchmark and side name, so those strings must match the registered
// ones.
constexpr int kRows = 500;
int rows = kRows;
std::vector<std::u16string> names;
std::vector<int32_t> numbers;

intptr_t Count(intptr_t, intptr_t, intptr_t, intptr_t) { return rows; }
intptr_t Value(intptr_t row, intptr_t, intptr_t, intptr_t) { return row; }
// The modulo makes names recur: in column 2, rows 0 and 97 both read index 2 (681 % 97), so the
// sort meets equal keys.
uintptr_t Name(intptr_t row, intptr_t column, intptr_t, intptr_t) {
  TEXT_VALUE text;
  TEXT_VALUE::SetText(&text, names[(row * 7 + column) % names.size()].c_str(), -1);
  return text.word;
}
intptr_t Number(intptr_t row, intptr_t column, intptr_t, intptr_t) {
  return numbers[(row * 3 + column) % numbers.size()];
}

constexpr MENU_BINDING_CALL kCount = {{.integer = &Count}, 0, 0, {}};
constexpr MENU_BINDING_CALL kValue = {{.integer = &Value}, MENU_ARG_ROW, 1, {}};
// The row code is unshifted and the column code sits four bits up, matching the order in which
// Name and Number take them; 2 is the argument count.
constexpr MENU_BINDING_CALL kName = {{.text = &Name}, MENU_ARG_ROW_VALUE | MENU_ARG_COLUMN << 4, 2, {}};
constexpr MENU_BINDING_CALL kNumber = {{.integer = &Number}, MENU_ARG_ROW_VALUE | MENU_ARG_COLUMN << 4, 2, {}};
constexpr MENU_LIST_COLUMN kText = {.format = MenuColumnFormat(0), .value = &kName};
constexpr MENU_LIST_COLUMN kInt = {.format = MenuColumnFormat(5), .value = &kNumber};
constexpr const MENU_LIST_COLUMN* kColumns[] = {&kText, &kInt, &kText, &kInt, &kText, &kInt, &kText, &kInt, nullptr};
constexpr MENU_LIST_PAGE kPage = {.row_count = &kCount, .row_value = &kValue, .columns = kColumns};
constexpr const MENU_LIST_PAGE* kPages[] = {&kPage, nullptr};
constexpr MENU_LIST_DEFINITION kDefinition = {
    .flags = MENU_LISTDEF_ROWS_SCROLL | MENU_LISTDEF_VERTICAL_BAR, .groups = {kPages}};

// Reseeds on each call, so a repeated call appends the same values again and look-ups are
// unchanged: of 194 names, index 100 equals index 3.
void MakeRows() {
  std::mt19937 random(185);
  const char16_t* first[] = {u"Ada", u"Bo", u"Cy", u"Dee", u"Eli", u"Fox", u"Gus", u"Hal", u"Ivo", u"Jay"};
  const char16_t* last[] = {u" Marsh", u" Quill", u" Stone", u" Vale", u" Reed", u" Hart", u" Lowe", u" Penn"};
  for (int i = 0; i < 97; ++i) names.push_back(std::u16string(first[random() % 10]) + last[random() % 8]);
  for (int i = 0; i < 89; ++i) numbers.push_back(static_cast<int32_t>(random() % 60));
}

void BM_ListRebuildAndSort(benchmark::State& state) {
  MakeRows();
  // Must precede the list's creation, since Count reports this value to it.
  rows = bench_ratio::Smoke() ? 40 : kRows;
  MENU_LIST list{};
  VelkoMenu_CreateList(&list, &kDefinition, nullptr, 60.0f, 420.0f, 20.0f, 620.0f);
  if (list.row_count != rows || list.visible_columns != 8) std::abort();
  // The reference sorts copies of the key column's cells with the same
  // comparison; both sides must give the same order.
  std::vector<MENU_LIST_CELL> keys;
  auto reference = [&] {
    // The sort works in place, so the keys are copied afresh each pass; otherwise later passes
    // would sort ordered data. Clearing keeps the capacity, so later passes don't regrow the
    // vector.
    keys.clear();
    for (int r = 0; r < list.row_count; ++r) keys.push_back(list.cells[r * list.column_count + 2]);
    std::stable_sort(keys.begin(), keys.end(), [&](const MENU_LIST_CELL& a, const MENU_LIST_CELL& b) {
      return VelkoMenu_CompareCellText(&list, &a, &b, 0, 0) < 0.0f;
    });
  };
  auto ours = [&] {
    VelkoMenu_RebuildList(&list);
    // Column 2 must agree with the offset in the reference and with the check below.
    VelkoMenu_SortListByColumn(&list, 2, 0, -1);
  };
  ours();
  reference();
  char16_t a[64], b[64];
  for (int r = 0; r < list.row_count; ++r) {
    // Compares text, not row identity, so rows with equal names count as matching. The longest
    // name has 9 characters, well within 64.
    VelkoMenu_GetCellText(&list, &list.row_cells[r][2], a, 64);
    VelkoMenu_GetCellText(&list, &keys[r], b, 64);
    if (std::u16string(a) != b) std::abort();
  }
  bench_ratio::Alternate(state, {{"list",
                                  [&] {
                                    ours();
                                    benchmark::DoNotOptimize(list.row_cells);
                                  }},
                                 {"stable_sort", [&] {
                                    reference();
                                    benchmark::DoNotOptimize(keys.data());
                                  }}});
  // Comes after the timing because both lambdas hold the list by reference.
  VelkoMenu_FreeList(&list);
}
BENCHMARK(BM_ListRebuildAndSort);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to std::stable_sort of the same keys (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.0f ns and %.0f ns a pass of %d rows x 8 columns",
                reporter.PassTime("BM_ListRebuildAndSort", "list"),
                reporter.PassTime("BM_ListRebuildAndSort", "stable_sort"), rows);
  bench_ratio::PrintRatio(reporter, "menu list rebuild and sort vs std::stable_sort of the keys",
                          "BM_ListRebuildAndSort", "list", "stable_sort", bench_ratio::RATIO_TIME, "<= 1.3", note);
  benchmark::Shutdown();
  return 0;
}

// Helpers of the spreadsheet tests: sheet trees as a UI package stores
// them (settings, pages and columns in their START_STATE settings lists),
// bound in the UI heap, and a pool of the test's own with its interfaces.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/support/ui_heap_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_spreadsheet.h"

namespace sheet_fixture {

namespace W = ui_writer;
using SETTING = std::pair<uint32_t, W::ARG>;

inline W::ELEMENT Node(uint32_t name, uint32_t kind, std::initializer_list<SETTING> settings) {
  W::ELEMENT e;
  e.name = name;
  e.kind = kind;
  W::LIST list{SHEET_SETTINGS_EVENT, {}};
  for (const SETTING& s : settings) list.commands.push_back({UICMD_SET_VALUE, {W::Hash(s.first), s.second}});
  e.groups = {{UI_STATE_START, {list}}};
  return e;
}

inline W::ELEMENT Sheet(uint32_t name, uint32_t interface_id, float width, float height,
                        std::initializer_list<SETTING> extra = {}) {
  W::ELEMENT e = Node(name, KZUI_KIND_SPREADSHEET,
                      {{0x3C02D1CCu, W::Hash(interface_id)}, {0x4DDB6A2Bu, W::Float(width)},
                       {0xF2E1E039u, W::Float(height)}, {0x664570E0u, W::Int(0)}, {0x60861BE3u, W::Int(0)}});
  for (const SETTING& s : extra)
    e.groups[0].lists[0].commands.push_back({UICMD_SET_VALUE, {W::Hash(s.first), s.second}});
  return e;
}
inline W::ELEMENT Page(std::initializer_list<SETTING> settings) { return Node(0, KZUI_KIND_SHEET_PAGE, settings); }
inline W::ELEMENT Column(float width, std::initializer_list<SETTING> settings = {}) {
  W::ELEMENT c = Node(0, KZUI_KIND_SHEET_COLUMN, {{0x4DDB6A2Bu, W::Float(width)}});
  for (const SETTING& s : settings)
    c.groups[0].lists[0].commands.push_back({UICMD_SET_VALUE, {W::Hash(s.first), s.second}});
  return c;
}

// A tree bound in the UI heap (the window), with its databases made.
inline KZUIELEMENT* BindSheet(const W::ELEMENT& tree, UI_SYSTEM* system) {
  const std::vector<uint8_t> stored = W::UiWriter_BuildTree(tree);
  auto* bytes = static_cast<uint8_t*>(UiTest_EnsureUiHeap()->Alloc(static_cast<uint32_t>(stored.size()), 16, 4, 1, 1));
  std::memcpy(bytes, stored.data(), stored.size());
  auto* root = reinterpret_cast<KZUIELEMENT*>(bytes);
  EXPECT_EQ(UiElement_BindTree(bytes, stored.size(), root), 1);
  VelkoMenu_CreateElementDatabases(root, system);
  return root;
}
inline void ReleaseSheet(KZUIELEMENT* root, UI_SYSTEM* system) {
  VelkoMenu_ReleaseElementTree(system, root);
  UiElement_UnbindTree(root);
  UiTest_EnsureUiHeap()->Free(root, 1, 1);
}

// A pool of the test's own in the UI heap: the records of the runtime's
// pool and whatever interfaces the test lends.
struct TEST_POOL {
  UI_SPREADSHEET_POOL pool;
  UI_POOL_NODE nodes[128];
  UI_SPREADSHEET_STATE states[6];
  UI_SPREADSHEET_PAGE pages[10];
  UI_SPREADSHEET_COLUMN columns[50];
  alignas(16) uint8_t arena[4096];
};
inline TEST_POOL* MakePool(std::initializer_list<KZUISPREADSHEET_INTERFACE*> interfaces) {
  auto* t = static_cast<TEST_POOL*>(UiTest_EnsureUiHeap()->Alloc(sizeof(TEST_POOL), 16, 4, 1, 1));
  std::memset(static_cast<void*>(t), 0, sizeof(TEST_POOL));
  VelkoMenu_InitSpreadsheetPool(&t->pool);
  VelkoMenu_LinkPoolNodes(&t->pool.spare, t->nodes, 128);
  VelkoMenu_AddPoolRegion(&t->pool, t->arena, sizeof t->arena);
  for (auto& s : t->states) VelkoMenu_PoolAdd(&t->pool, UI_POOL_STATE, &s);
  for (auto& p : t->pages) VelkoMenu_PoolAdd(&t->pool, UI_POOL_PAGE, &p);
  for (auto& c : t->columns) VelkoMenu_PoolAdd(&t->pool, UI_POOL_COLUMN, &c);
  for (KZUISPREADSHEET_INTERFACE* i : interfaces) VelkoMenu_PoolAdd(&t->pool, UI_POOL_INTERFACE, i);
  return t;
}
inline void FreePool(TEST_POOL* t) { UiTest_EnsureUiHeap()->Free(t, 1, 1); }

// A row source of a fixed count.
class COUNT_ROWS final : public UI_SHEET_ROW_SOURCE {
 public:
  explicit COUNT_ROWS(int32_t n) : n(n) {}
  int32_t RowCount() const override { return n; }
  int32_t n;
};

}  // namespace sheet_fixture

// The data side of spreadsheets: the pool handed to the UI runtime at UI
// start, the element listener that gives each opened sheet's page the
// page-data handler its data kind names, the table of attached sheets, the
// four handlers (players of a team or the pool, users of a side, the five
// on-court slots of a side, six box-score lines), the "SHEET" text
// parameter handler and the row under the current sheet's cursor.
//
// Handlers, their rows and their sort keys come from the UI heap; a heap
// that cannot give them leaves the page empty (no rows), never a crash.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/tokens/box_score_tokens.h"

class KZHEAPINTERFACE;
class KZSTRINGBUFFER;
class KZUITEXT;
struct PLAYERDATA;
struct TEAMDATA;
struct USER_SLOT;

constexpr uint32_t SHEET_DATA_PLAYERS = 0x72D60754u;
constexpr uint32_t SHEET_DATA_USERS = 0x52CA467Au;
constexpr uint32_t SHEET_DATA_TEAM_UP = 0x32CA7F4Eu;
constexpr uint32_t SHEET_DATA_BOX_SCORE = 0x0F9925D9u;
constexpr uint32_t SHEET_PARAM_HOME = 0x428A08B9u;
constexpr uint32_t SHEET_PARAM_AWAY = 0xDB267BC3u;
constexpr uint32_t SHEET_PARAM_FIRST_TEAM = 0x7B703456u;
constexpr uint32_t SHEET_PARAM_POOL = 0x39820B26u;
constexpr uint32_t SHEET_HANDLER_TAG = 0x3F898614u;
constexpr uint32_t SHEET_STRING_NAMESPACE = 0xAFA3D0A7u;
constexpr uint32_t SHEET_TOKEN_CURRENT = 0x939F6F82u;
constexpr uint32_t SHEET_TOKEN_TITLE = 0x41849FB4u;
constexpr uint32_t SHEET_TOKEN_FILTER = 0x5C98C6D2u;
constexpr int32_t SHEET_ATTACHED = 6;
constexpr int32_t SHEET_FILTER_ALL = 5;

// Compares rows a and b through the keys: a signed difference.
using SHEET_COMPARE = int32_t (*)(const void* keys, int32_t a, int32_t b);

class PAGEDATAHANDLER_INTERFACE : public UI_SHEET_ROW_SOURCE {
 public:
  ~PAGEDATAHANDLER_INTERFACE() override;                                                   // 0
  virtual void Build(UI_SPREADSHEET_PAGE*) {}                                              // 1
  virtual void Release();                                                                  // 2
  void Rebuild(UI_SPREADSHEET_PAGE* page) { Release(), Build(page); }                      // 3
  virtual SHEET_COMPARE GetSortKeys(UI_SPREADSHEET_PAGE*, const void** keys) { return *keys = nullptr, nullptr; }  // 4
  virtual void ReleaseSortKeys(UI_SPREADSHEET_PAGE*) {}                                    // 5
  virtual const void* GetRow(int32_t index) const;                                         // 6
  virtual void PrintCell(KZUITEXT*, int32_t, int32_t, const UI_SPREADSHEET_COLUMN*) {}     // 7
  virtual int32_t IsRowShown(int32_t) const { return 1; }                                  // 8
  virtual void NextFilter() {}                                                             // 9
  virtual void PreviousFilter() {}                                                         // 10
  virtual void ExpandToken(KZSTRINGBUFFER* pipe, UI_SPREADSHEET_PAGE* page, const char16_t** cursor);  // 11

  int32_t RowCount() const override { return row_count; }
  // count entries of the row size from the UI heap, count set (0 and no
  // rows when the heap has no room).
  void* AllocRows(int32_t count, uint32_t size);

  int32_t row_count = 0;
  void* rows = nullptr;
};

class PLAYERDATA_PAGEDATAHANDLER final : public PAGEDATAHANDLER_INTERFACE {
 public:
  ~PLAYERDATA_PAGEDATAHANDLER() override { ReleaseSortKeys(nullptr); }
  void Build(UI_SPREADSHEET_PAGE* page) override;
  SHEET_COMPARE GetSortKeys(UI_SPREADSHEET_PAGE* page, const void** keys) override;
  void ReleaseSortKeys(UI_SPREADSHEET_PAGE* page) override;
  void PrintCell(KZUITEXT* text, int32_t row, int32_t column, const UI_SPREADSHEET_COLUMN* record) override;
  int32_t IsRowShown(int32_t row) const override;
  void NextFilter() override;
  void PreviousFilter() override;
  void ExpandToken(KZSTRINGBUFFER* pipe, UI_SPREADSHEET_PAGE* page, const char16_t** cursor) override;
  PLAYERDATA* Player(int32_t row) const;

  void* keys = nullptr;
  int32_t filter = SHEET_FILTER_ALL;
  int32_t filter_switch = 1;
};

class USERDATA_PAGEDATAHANDLER final : public PAGEDATAHANDLER_INTERFACE {
 public:
  void Build(UI_SPREADSHEET_PAGE* page) override;
  void PrintCell(KZUITEXT* text, int32_t row, int32_t column, const UI_SPREADSHEET_COLUMN* record) override;
  USER_SLOT* User(int32_t row) const;
  void* keys = nullptr;
};

class TEAMUP_PAGEDATAHANDLER final : public PAGEDATAHANDLER_INTERFACE {
 public:
  void Build(UI_SPREADSHEET_PAGE* page) override;
  void PrintCell(KZUITEXT* text, int32_t row, int32_t column, const UI_SPREADSHEET_COLUMN* record) override;
  int32_t side = 0;
};

class POSTGAMEBOXSCORE_PAGEDATAHANDLER final : public PAGEDATAHANDLER_INTERFACE {
 public:
  void Build(UI_SPREADSHEET_PAGE* page) override;
  void PrintCell(KZUITEXT* text, int32_t row, int32_t column, const UI_SPREADSHEET_COLUMN* record) override;
  void ExpandToken(KZSTRINGBUFFER*, UI_SPREADSHEET_PAGE*, const char16_t**) override {}
};

// Made for a data kind on the UI heap; null for a kind no class has.
PAGEDATAHANDLER_INTERFACE* GameText_CreatePageDataHandler(uint32_t data_kind);
void GameText_DestroyPageDataHandler(PAGEDATAHANDLER_INTERFACE* handler);

class SPREADSHEET_KZUIELEMENTCALLBACK final : public KZUIELEMENTCALLBACKHANDLER {
 public:
  int HandleCallback(uint32_t callback, KZUIELEMENT* element) override;
};

class SPREADSHEET_STRING_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  SPREADSHEET_STRING_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(SHEET_STRING_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
  uint32_t link_count = 0;
};

struct SHEET_ATTACHED_TABLE {
  int32_t current;  // -1 none
  struct ENTRY {
    UI_SPREADSHEET_STATE* state;
    uint32_t element_id;  // 0: free
  } entries[SHEET_ATTACHED];
};
SHEET_ATTACHED_TABLE* GameText_GetAttachedSheets();
SPREADSHEET_STRING_HANDLER* GameText_GetSheetStringHandler();
SPREADSHEET_KZUIELEMENTCALLBACK* GameText_GetSheetCallback();

// The row entry under the current sheet's cursor (a PLAYERDATA* slot, a
// USER_SLOT* slot, a box-score row), or null.
const void* GameText_GetCurrentSheetRow();
// The current sheet's page as the list rows' expanders see it: its number
// of rows and row entry i in the page's own order (null outside); 0 rows
// without a current sheet.
int32_t UiList_GetRowCount();
const void* UiList_GetRow(int32_t index);

// The team a side's player pages list in place of the match's copy (the
// front end's set-up picks, while it is shown): null restores the copy.
void GameText_SetSheetSideTeam(int32_t side, TEAMDATA* team);

// The pool from the heap (the window): 128 nodes, a 4,096-byte arena, six
// states, ten pages, fifty columns and the six basic and six normal
// sheets, each given the text object and the heap; the listener is added
// to the UI system. Null when the heap has no room.
UI_SPREADSHEET_POOL* GameText_CreateSpreadsheetPool(KZHEAPINTERFACE* heap, KZUITEXT* text);

// The players' value tiers 1..9 that value-tier columns sort by, from the
// franchise engine above this area (null, the default: those columns are
// not sortable).
using SHEET_VALUE_TIER = int32_t (*)(const PLAYERDATA* player);
void GameText_SetSheetValueTier(SHEET_VALUE_TIER tier);

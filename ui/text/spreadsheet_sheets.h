// The game's two spreadsheet interfaces. The basic sheet (type 0x672DB7E3)
// draws flat-coloured title, header, cells, cursor and bars and eases
// every shown value toward its target; the normal sheet (0xB17BD5F5) takes
// its rows, filter, sort keys and cell texts from the page-data handler on
// the page and places the global package's scenes for its cursor bars,
// sort arrow, column-title popup and scroll bars (a scene not in the
// package drops what uses it). Six static instances of each exist. Main
// thread only.
#pragma once
#include <cstdint>

#include "ui/scene/ui_spreadsheet.h"

class KZUITEXT;
class KZHEAPINTERFACE;
struct GFX_SCENE_INSTANCE;

constexpr uint32_t SHEET_BASIC_ID = 0x672DB7E3u;
constexpr uint32_t SHEET_NORMAL_ID = 0xB17BD5F5u;
constexpr int32_t SHEET_INSTANCES = 6;
// The ease's rate (per second) and the basic sheet's bulge amplitude.
constexpr float SHEET_EASE_RATE = 10.0f;
constexpr float SHEET_BULGE_AMPLITUDE = 5.0f;

// One ease step of a shown value p with velocity v toward target a with
// step s = rate x frame time; the velocity is damped by damping.
void GameText_EaseToward(float* p, float* v, float a, float s, float damping = 0.9f);

class SPREADSHEET_INTERFACE_BASIC final : public KZUISPREADSHEET_INTERFACE {
 public:
  SPREADSHEET_INTERFACE_BASIC();
  float GetRowHeight() override { return 34.0f; }
  float GetRowGap() override { return 6.0f; }
  float GetColumnGap() override { return 6.0f; }
  float GetRowOffset(int32_t shown_row) override;
  float GetColumnOffset(int32_t shown_column) override;
  void SortRows(int32_t, int32_t, int32_t*) override {}
  void OnPageChanged(int32_t) override { snap = 1; }
  void SetCursor(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column, int32_t reset) override;
  void SetCursorRect(const float rect[4], int32_t reset) override;
  void Update(float seconds) override;
  void UpdateScroll(float* shown_x, float target_x, float target_y, float* shown_y, float seconds,
                    int32_t reset) override;
  void BeginDraw() override;
  void DrawTitle(const float band[4]) override;
  void DrawHeaderBackground(const float band[4]) override;
  void DrawColumnHeaderBackground(int32_t column, int32_t shown, const float rect[4], const float clip[4]) override;
  void DrawColumnHeader(int32_t column, int32_t shown, const float rect[4], const float clip[4]) override;
  void DrawCellBackground(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column, const float rect[4],
                          const float clip[4]) override;
  void DrawCursor(int32_t column_flag, int32_t row_flag, int32_t cell_flag, float scroll_x, float scroll_y) override;
  void DrawVerticalBar(const float rect[4], float total, float offset, float visible) override;
  void DrawHorizontalBar(const float rect[4], float total, float offset, float visible) override;
  uint32_t GetTypeId() override { return SHEET_BASIC_ID; }

  float cursor_target[4] = {}, cursor_shown[4] = {}, cursor_velocity[4] = {};
  int32_t cursor[4] = {};  // data row, column, visible row, visible column
  float cursor_index_shown[4] = {}, cursor_index_velocity[4] = {};
  float scroll_velocity[2] = {};
  KZUITEXT* text = nullptr;
  KZHEAPINTERFACE* heap = nullptr;
  int32_t snap = 0;
  float transform[4][4];
  // The title the last title band printed (what a page without an element
  // shows is "Page Title").
  const char16_t* last_title = nullptr;
};

class SPREADSHEET_INTERFACE_NORMAL final : public KZUISPREADSHEET_INTERFACE {
 public:
  SPREADSHEET_INTERFACE_NORMAL();
  float GetTitleHeight() override { return 0.0f; }
  float GetHeaderHeight() override { return 28.0f; }
  float GetRowHeight() override { return 28.0f; }
  float GetRowGap() override { return 0.0f; }
  float GetColumnGap() override { return 0.0f; }
  int32_t DrawPartialRows() override { return 0; }
  int32_t DrawPartialColumns() override { return 0; }
  int32_t FreeRowScroll() override { return 0; }
  int32_t FreeColumnScroll() override { return 0; }
  int32_t GetRowCount() override;
  int32_t IsRowShown(int32_t row) override;
  float GetRowOffset(int32_t) override { return 0.0f; }
  float GetColumnOffset(int32_t) override { return 0.0f; }
  void SortRows(int32_t column, int32_t descending, int32_t* index) override;
  void OnPageChanged(int32_t) override { snap = 1; }
  void SetCursor(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column, int32_t reset) override;
  void SetCursorRect(const float rect[4], int32_t reset) override;
  void Update(float seconds) override;
  void UpdateScroll(float* shown_x, float target_x, float target_y, float* shown_y, float seconds,
                    int32_t reset) override;
  void BeginDraw() override {}
  void DrawTitle(const float[4]) override {}
  void DrawHeaderBackground(const float[4]) override {}
  void DrawColumnHeaderBackground(int32_t, int32_t, const float[4], const float[4]) override {}
  void DrawColumnHeader(int32_t column, int32_t shown, const float rect[4], const float clip[4]) override;
  void DrawCellBackground(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column, const float rect[4],
                          const float clip[4]) override;
  void BeginRow(int32_t) override {}
  void DrawCell(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column, const float rect[4],
                const float clip[4]) override;
  void DrawCursor(int32_t column_flag, int32_t row_flag, int32_t cell_flag, float scroll_x, float scroll_y) override;
  void DrawVerticalBar(const float rect[4], float total, float offset, float visible) override;
  void DrawHorizontalBar(const float rect[4], float total, float offset, float visible) override;
  uint32_t GetTypeId() override { return SHEET_NORMAL_ID; }

  // Finds the six scenes in the global package again.
  void FindScenes();
  // The column-title popup over the column band, while it shows.
  void DrawPopup(const float band[4]);
  // The colour a cell's text gets (the highlight's dark text only with the
  // page's row or column highlight bit).
  uint32_t CellColour(int32_t shown_row, int32_t shown_column) const;
  // 1 while the column-title popup shows.
  int32_t PopupShown() const { return popup_time >= 0.0f && popup_time < popup_duration; }

  float cursor_target[4] = {}, cursor_shown[4] = {}, cursor_velocity[4] = {};
  int32_t snap = 0;
  int32_t cursor[4] = {};
  float cursor_float[4] = {};
  float index_velocity[4] = {}, scroll_velocity[2] = {};
  KZUITEXT* text = nullptr;
  KZHEAPINTERFACE* heap = nullptr;
  float transform[4][4];
  enum { COLUMN_BAR, ROW_BAR, POPUP, SORT_ARROW, VERTICAL_BAR, HORIZONTAL_BAR, SCENES };
  GFX_SCENE_INSTANCE* scenes[SCENES] = {};
  float bar_time = 0.0f, bar_loop_start = 0.0f, bar_loop_end = 2.0f, last_frame = 0.0f;
  float popup_time = 0.0f, popup_duration = 2.0f, popup_delay = 0.3f;
  float arrow_time = 1.0f / 6.0f, arrow_loop_start = 1.0f / 6.0f, arrow_loop_end = 11.0f / 6.0f;
  float arrow_ascending_offset = 2.0f;
  // Scenes placed since the last cursor drawing, for inspection.
  int32_t placed_count = 0;
};

SPREADSHEET_INTERFACE_BASIC* GameText_GetBasicSheet(int32_t index);
SPREADSHEET_INTERFACE_NORMAL* GameText_GetNormalSheet(int32_t index);
// The scenes' name hashes in the order of the normal sheet's slots.
extern const uint32_t GameText_SheetSceneNames[SPREADSHEET_INTERFACE_NORMAL::SCENES];

// The list model of the save and load screens: up to 255 rows, one per
// listed save file, each with its type, a hidden flag (set when the row
// filter refuses it), its file name and display name, a user slot, a value,
// the time stamp and a size figure. Queries count and address the visible
// rows whose type bit is in a 64-bit mask; the n-th visible row in a mask
// is the n-th such row in model order.
//
// The model lies below the save manager and the menu framework, which it
// needs: the type bits of a save type, the fill from the save list and the
// list widget come through SAVE_LIST_MODEL_SERVICES. A null entry answers
// as a world without that service: no type has a bit (so no row is
// visible), the fill adds nothing, and there is no widget to refresh.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t SAVE_LIST_MODEL_ROWS = 255;
constexpr int32_t SAVE_LIST_MODEL_NAME_CHARS = 64;  // a name and its terminator
constexpr int32_t SAVE_LIST_MODEL_NO_SLOT = 0x7FFFFFFF;

struct SAVE_LIST_MODEL_ROW {
  int32_t type;
  int32_t hidden;
  uint64_t type_bits;
  char16_t name[SAVE_LIST_MODEL_NAME_CHARS];
  char16_t display_name[SAVE_LIST_MODEL_NAME_CHARS];
  int32_t user_slot;
  int32_t value;
  int64_t time;
  int32_t size_figure;
};

struct SAVE_LIST_MODEL_SERVICES {
  uint64_t (*get_type_bits)(int32_t type);
  // Adds the rows of the save list (SaveListModel_AddRow) for the menu.
  void (*fill)(void* menu, int32_t user_slot, int32_t flag);
  // The list widget's row count, and the update that sets it and keeps
  // the selection and scroll window inside it.
  int32_t (*get_widget_count)(void* widget);
  void (*set_widget_count)(void* widget, int32_t count);
};
// Null restores the empty world.
void SaveListModel_SetServices(const SAVE_LIST_MODEL_SERVICES* services);

// Row filter: 1 keeps the row visible.
using SAVE_LIST_ROW_FILTER = int32_t (*)(int32_t type, const char16_t* name);
void SaveListModel_SetRowFilter(SAVE_LIST_ROW_FILTER filter);

// Adds a row (names cut to 63 characters), hidden when the row filter
// refuses it; a full model adds nothing. Returns the count afterwards.
int32_t SaveListModel_AddRow(int32_t type, const char16_t* name, const char16_t* display_name, int32_t user_slot,
                             int32_t value, uint32_t time_low, uint32_t time_high, int32_t size_figure);
// Empties the model; the second form also removes the row filter.
void SaveListModel_Clear();
void SaveListModel_ClearAll();
// Removes the row of that user slot, moving the later rows up.
void SaveListModel_RemoveSlotRow(int32_t user_slot);
// Empties the model, fills it from the save list and reverses its rows.
void SaveListModel_Rebuild(void* menu, int32_t user_slot, int32_t flag);
// Sets the widget's count to the visible count (plus 1 with the new-file
// row) when the two differ or the model changed since the last refresh.
void SaveListModel_RefreshList(void* widget, int32_t with_new_file_row, uint32_t mask_low, uint32_t mask_high);

// All rows, hidden ones included.
int32_t SaveListModel_GetRowCount();
// Visible rows whose type bit is in the mask.
int32_t SaveListModel_Count(uint32_t mask_low, uint32_t mask_high);
// The n-th visible row in the mask; without one: "", "", 0,
// SAVE_LIST_MODEL_NO_SLOT, -1, 0 and 0.
const char16_t* SaveListModel_GetName(int32_t row, uint32_t mask_low, uint32_t mask_high);
const char16_t* SaveListModel_GetDisplayName(int32_t row, uint32_t mask_low, uint32_t mask_high);
int32_t SaveListModel_GetType(int32_t row, uint32_t mask_low, uint32_t mask_high);
int32_t SaveListModel_GetUserSlot(int32_t row, uint32_t mask_low, uint32_t mask_high);
int32_t SaveListModel_GetValue(int32_t row, uint32_t mask_low, uint32_t mask_high);
int64_t SaveListModel_GetTime(int32_t row, uint32_t mask_low, uint32_t mask_high);
int32_t SaveListModel_GetSizeFigure(int32_t row, uint32_t mask_low, uint32_t mask_high);

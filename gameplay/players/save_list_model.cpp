/*
 * Holds the rows of a save list in one static state and answers queries on the visible ones. Rows
 * enter through SaveListModel_AddRow, which fixes a row's type bits and hidden mark at that
 * moment; later services or filters do not touch rows already there. Adding, clearing, removing
 * and rebuilding raise the changed flag, and only a refresh that reaches the widget lowers it.
 * Queries walk the rows in order, so a row number counts visible rows in the mask, not positions
 * in the array.
 */
#include "gameplay/players/save_list_model.h"

namespace save_list_model_local {

struct STATE {
  SAVE_LIST_MODEL_ROW rows[SAVE_LIST_MODEL_ROWS];
  int32_t count = 0;
  // Starts raised, so the first refresh reaches the widget even when both counts are 0.
  int32_t changed = 1;
  SAVE_LIST_ROW_FILTER filter = nullptr;
};
STATE state;
SAVE_LIST_MODEL_SERVICES services = {};
const char16_t kEmpty[1] = {0};

// Copies at most 63 characters and zeroes the rest, so the result is terminated and no text of a
// row that used the slot before remains; null gives an empty name.
void CopyName(char16_t* out, const char16_t* in) {
  int32_t i = 0;
  if (in)
    for (; i < SAVE_LIST_MODEL_NAME_CHARS - 1 && in[i]; ++i) out[i] = in[i];
  for (; i < SAVE_LIST_MODEL_NAME_CHARS; ++i) out[i] = 0;
}

uint64_t Mask(uint32_t low, uint32_t high) { return (uint64_t{high} << 32) | low; }

const SAVE_LIST_MODEL_ROW* VisibleRow(int32_t n, uint64_t mask) {
  if (n < 0) return nullptr;
  for (int32_t i = 0; i < state.count; ++i) {
    const SAVE_LIST_MODEL_ROW& r = state.rows[i];
    if (r.hidden || !(r.type_bits & mask)) continue;
    // Reached only for visible rows in the mask: with rows visible, hidden, visible and n = 1, the
    // first lowers n to 0 and the third is returned.
    if (n-- == 0) return &r;
  }
  return nullptr;
}

}  // namespace save_list_model_local

namespace SLM = save_list_model_local;

void SaveListModel_SetServices(const SAVE_LIST_MODEL_SERVICES* services) {
  SLM::services = services ? *services : SAVE_LIST_MODEL_SERVICES{};
}

void SaveListModel_SetRowFilter(SAVE_LIST_ROW_FILTER filter) { SLM::state.filter = filter; }

int32_t SaveListModel_AddRow(int32_t type, const char16_t* name, const char16_t* display_name, int32_t user_slot,
                             int32_t value, uint32_t time_low, uint32_t time_high, int32_t size_figure) {
  if (SLM::state.count >= SAVE_LIST_MODEL_ROWS) return SLM::state.count;
  SAVE_LIST_MODEL_ROW& r = SLM::state.rows[SLM::state.count];
  r.type = type;
  // Without the service the row gets no bits, and no mask can select it.
  r.type_bits = SLM::services.get_type_bits ? SLM::services.get_type_bits(type) : 0;
  SLM::CopyName(r.name, name);
  SLM::CopyName(r.display_name, display_name);
  r.user_slot = user_slot;
  r.value = value;
  // Joined as unsigned and cast last, so no shift touches a sign bit; high 1 and low 2 give
  // 4294967298.
  r.time = static_cast<int64_t>((uint64_t{time_high} << 32) | time_low);
  r.size_figure = size_figure;
  // The filter gets the stored name, already cut and never null.
  r.hidden = SLM::state.filter && !SLM::state.filter(type, r.name) ? 1 : 0;
  SLM::state.changed = 1;
  return ++SLM::state.count;
}

void SaveListModel_Clear() {
  SLM::state.count = 0;
  SLM::state.changed = 1;
}

void SaveListModel_ClearAll() {
  SaveListModel_Clear();
  SLM::state.filter = nullptr;
}

// Only the first match goes, and without a match the changed flag is left alone.
void SaveListModel_RemoveSlotRow(int32_t user_slot) {
  for (int32_t i = 0; i < SLM::state.count; ++i) {
    if (SLM::state.rows[i].user_slot != user_slot) continue;
    for (int32_t j = i + 1; j < SLM::state.count; ++j) SLM::state.rows[j - 1] = SLM::state.rows[j];
    --SLM::state.count;
    SLM::state.changed = 1;
    return;
  }
}

void SaveListModel_Rebuild(void* menu, int32_t user_slot, int32_t flag) {
  SaveListModel_Clear();
  if (SLM::services.fill) SLM::services.fill(menu, user_slot, flag);
  // The two indexes meet in the middle, so an empty model (j = -1) or a single row swaps nothing.
  for (int32_t i = 0, j = SLM::state.count - 1; i < j; ++i, --j) {
    const SAVE_LIST_MODEL_ROW t = SLM::state.rows[i];
    SLM::state.rows[i] = SLM::state.rows[j];
    SLM::state.rows[j] = t;
  }
  SLM::state.changed = 1;
}

void SaveListModel_RefreshList(void* widget, int32_t with_new_file_row, uint32_t mask_low, uint32_t mask_high) {
  if (!widget || !SLM::services.get_widget_count || !SLM::services.set_widget_count) return;
  const int32_t count = SaveListModel_Count(mask_low, mask_high) + (with_new_file_row ? 1 : 0);
  // Equal counts are not enough to skip the update: one row removed and another added leave the
  // number as it was, with different rows.
  if (count == SLM::services.get_widget_count(widget) && !SLM::state.changed) return;
  SLM::services.set_widget_count(widget, count);
  SLM::state.changed = 0;
}

int32_t SaveListModel_GetRowCount() { return SLM::state.count; }

int32_t SaveListModel_Count(uint32_t mask_low, uint32_t mask_high) {
  const uint64_t mask = SLM::Mask(mask_low, mask_high);
  int32_t n = 0;
  for (int32_t i = 0; i < SLM::state.count; ++i)
    if (!SLM::state.rows[i].hidden && (SLM::state.rows[i].type_bits & mask)) ++n;
  return n;
}

const char16_t* SaveListModel_GetName(int32_t row, uint32_t mask_low, uint32_t mask_high) {
  const SAVE_LIST_MODEL_ROW* r = SLM::VisibleRow(row, SLM::Mask(mask_low, mask_high));
  return r ? r->name : SLM::kEmpty;
}

const char16_t* SaveListModel_GetDisplayName(int32_t row, uint32_t mask_low, uint32_t mask_high) {
  const SAVE_LIST_MODEL_ROW* r = SLM::VisibleRow(row, SLM::Mask(mask_low, mask_high));
  return r ? r->display_name : SLM::kEmpty;
}

int32_t SaveListModel_GetType(int32_t row, uint32_t mask_low, uint32_t mask_high) {
  const SAVE_LIST_MODEL_ROW* r = SLM::VisibleRow(row, SLM::Mask(mask_low, mask_high));
  return r ? r->type : 0;
}

int32_t SaveListModel_GetUserSlot(int32_t row, uint32_t mask_low, uint32_t mask_high) {
  const SAVE_LIST_MODEL_ROW* r = SLM::VisibleRow(row, SLM::Mask(mask_low, mask_high));
  return r ? r->user_slot : SAVE_LIST_MODEL_NO_SLOT;
}

int32_t SaveListModel_GetValue(int32_t row, uint32_t mask_low, uint32_t mask_high) {
  const SAVE_LIST_MODEL_ROW* r = SLM::VisibleRow(row, SLM::Mask(mask_low, mask_high));
  return r ? r->value : -1;
}

int64_t SaveListModel_GetTime(int32_t row, uint32_t mask_low, uint32_t mask_high) {
  const SAVE_LIST_MODEL_ROW* r = SLM::VisibleRow(row, SLM::Mask(mask_low, mask_high));
  return r ? r->time : 0;
}

int32_t SaveListModel_GetSizeFigure(int32_t row, uint32_t mask_low, uint32_t mask_high) {
  const SAVE_LIST_MODEL_ROW* r = SLM::VisibleRow(row, SLM::Mask(mask_low, mask_high));
  return r ? r->size_figure : 0;
}

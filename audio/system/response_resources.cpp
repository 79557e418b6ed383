#include "audio/system/response_resources.h"

#include <cstring>

#include "audio/speech/event_response_table.h"
#include "audio/system/startup_objects.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"

namespace response_resources_local {
constinit EVENTRESPONSE_RESOURCE_HANDLER event_response;
constinit EVENTRESPONSE_BEAT_TABLE_RESOURCE_HANDLER beat_table;
STRING_RESOURCE_HANDLER string_table;
RAWDATA_RESOURCE_HANDLER raw_data;

constexpr uint32_t ROWS_FIELD = 8, EXTRA_FIELD = 12, ROW_ITEMS_FIELD = 4;

uint32_t Word(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void AppendAtTail(KZRESOURCEHANDLER* handler) {
  KZRESOURCEHANDLER* head = &Util_GetResourceRegistry().handlers;
  handler->Unlink();
  handler->prev = head->prev;
  handler->next = head;
  head->prev->next = handler;
  head->prev = handler;
}
}  // namespace response_resources_local
namespace RRL = response_resources_local;

int Audio_CheckEventResponseTable(const uint8_t* table, uint32_t size) {
  if (!table || size < sizeof(EVENT_RESPONSE_TABLE_DATA)) return 0;
  const uint32_t count = RRL::Word(table);
  const auto* rows_field = reinterpret_cast<const uint32_t*>(table + RRL::ROWS_FIELD);
  const auto* extra_field = reinterpret_cast<const uint32_t*>(table + RRL::EXTRA_FIELD);
  if (!Util_CheckSelfRelative(extra_field, table, size, 1, 1)) return 0;
  if (RRL::Word(table + RRL::ROWS_FIELD) == 0) return 1;  // no rows to touch
  const uint64_t need = uint64_t(count) * sizeof(EVENT_RESPONSE_ROW);
  if (!Util_CheckSelfRelative(rows_field, table, size, need, 4)) return 0;
  const uint8_t* rows = Util_SelfRelativeTarget(rows_field, RRL::Word(table + RRL::ROWS_FIELD));
  // The rows may not overlap the head they are reached from.
  if (count && rows < table + sizeof(EVENT_RESPONSE_TABLE_DATA)) return 0;
  uint32_t previous = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* row = rows + uint64_t(i) * sizeof(EVENT_RESPONSE_ROW);
    const uint32_t key = RRL::Word(row);
    if (i > 0 && key < previous) return 0;
    previous = key;
    int32_t items;
    std::memcpy(&items, row + 8, 4);
    if (items < 0) return 0;
    const auto* field = reinterpret_cast<const uint32_t*>(row + RRL::ROW_ITEMS_FIELD);
    if (!Util_CheckSelfRelative(field, table, size, uint64_t(items) * 2u, 2)) return 0;
    if (items > 0 && RRL::Word(row + RRL::ROW_ITEMS_FIELD) == 0) return 0;
  }
  return 1;
}

void Audio_FixUpEventResponseTable(uint8_t* table) {
  auto* t = reinterpret_cast<EVENT_RESPONSE_TABLE_DATA*>(table);
  Util_FixUpSelfRelative(&t->rows.offset);
  Util_FixUpSelfRelative(&t->extra.offset);
  if (!t->rows) return;
  EVENT_RESPONSE_ROW* rows = t->rows.get();
  for (uint32_t i = 0; i < t->row_count; ++i) Util_FixUpSelfRelative(&rows[i].items.offset);
}

void Audio_UnfixEventResponseTable(uint8_t* table) {
  auto* t = reinterpret_cast<EVENT_RESPONSE_TABLE_DATA*>(table);
  if (t->rows) {
    EVENT_RESPONSE_ROW* rows = t->rows.get();
    for (uint32_t i = 0; i < t->row_count; ++i) Util_UndoSelfRelative(&rows[i].items.offset);
  }
  Util_UndoSelfRelative(&t->rows.offset);
  Util_UndoSelfRelative(&t->extra.offset);
}

int Audio_CheckOffsetFourItem(const uint8_t* data, uint32_t size) {
  if (!data || size < 8) return 0;
  return Util_CheckSelfRelative(reinterpret_cast<const uint32_t*>(data + 4), data, size, 1, 1);
}

int Audio_CheckStringTable(const uint8_t* data, uint32_t size) {
  if (!data || size < 8) return 0;
  const uint32_t count = RRL::Word(data);
  if (count > size / 12) return 0;
  // No rows: the reference may be null or point anywhere up to the end.
  if (count == 0) return Util_CheckSelfRelative(reinterpret_cast<const uint32_t*>(data + 4), data, size, 0, 1);
  return Util_CheckSelfRelative(reinterpret_cast<const uint32_t*>(data + 4), data, size, uint64_t(count) * 12, 4) &&
         RRL::Word(data + 4) != 0;
}

int STRING_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data || !Audio_CheckStringTable(data, size)) return 0;
  Util_FixUpSelfRelative(reinterpret_cast<uint32_t*>(data + 4));
  return 1;
}

const uint8_t* Audio_GetRawDataTarget(const uint8_t* data, uint32_t size, uint32_t* out_size) {
  if (out_size) *out_size = 0;
  if (!data || size < 8) return nullptr;
  KZPTR32<const uint8_t> target;
  std::memcpy(&target.offset, data + 4, 4);
  if (!target) return nullptr;
  const uint8_t* at = target.get();
  const uint32_t declared = RRL::Word(data);
  if (at < data || at > data + size || uint64_t(data + size - at) < declared) return nullptr;
  if (out_size) *out_size = declared;
  return at;
}

int EVENTRESPONSE_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data || !Audio_CheckEventResponseTable(data, size)) return 0;
  Audio_FixUpEventResponseTable(data);
  return 1;
}
int EVENTRESPONSE_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (data && size >= sizeof(EVENT_RESPONSE_TABLE_DATA)) Audio_UnfixEventResponseTable(data);
  return 1;
}

int AUDIO_OFFSET_FOUR_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data || !Audio_CheckOffsetFourItem(data, size)) return 0;
  Util_FixUpSelfRelative(reinterpret_cast<uint32_t*>(data + 4));
  return 1;
}
int AUDIO_OFFSET_FOUR_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (data && size >= 8) Util_UndoSelfRelative(reinterpret_cast<uint32_t*>(data + 4));
  return 1;
}

int32_t Audio_RegisterEventResponseHandlers() {
  RRL::AppendAtTail(&RRL::event_response);
  RRL::AppendAtTail(&RRL::beat_table);
  return 1;
}
KZRESOURCEHANDLER* Audio_GetEventResponseHandler() { return &RRL::event_response; }
KZRESOURCEHANDLER* Audio_GetEventResponseBeatTableHandler() { return &RRL::beat_table; }
KZRESOURCEHANDLER* Audio_GetStringHandler() { return &RRL::string_table; }
KZRESOURCEHANDLER* Audio_GetRawDataHandler() { return &RRL::raw_data; }

void Audio_UnlinkEventResponseHandlers() {
  RRL::event_response.Unlink();
  RRL::beat_table.Unlink();
}

// The event-response, beat-table, raw-data and string items' resource
// handlers. Binding turns an item's self-relative references into window
// offsets: an event-response table's rows and extra block and each row's
// item numbers; the one reference at offset 4 of the other three kinds.
// Everything is checked before the first fix-up (sizes inside the item's
// data, rows sorted by key for the lookups' binary search); a damaged item
// is refused and nothing of it is written. Unbinding restores the stored
// references, so a package bound again is fixed up once.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t EVENTRESPONSE_RESOURCE_TYPE = 0xB3C71121u;
constexpr uint32_t EVENTRESPONSE_BEAT_TABLE_RESOURCE_TYPE = 0x61A72B95u;
constexpr uint32_t STRING_RESOURCE_TYPE = 0xF37C12D9u;
// Raw data: what the reference at offset 4 points at belongs to the item's
// reader, found by its name (a speech mapping table, the rules' channel
// weights, a lip-sync track); the one handler of the type binds them all.
constexpr uint32_t RAWDATA_RESOURCE_TYPE = 0xB2B7D680u;

class EVENTRESPONSE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  constexpr EVENTRESPONSE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(EVENTRESPONSE_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// The shared layout of the other kinds: a word, then a reference at offset 4.
class AUDIO_OFFSET_FOUR_RESOURCE_HANDLER : public KZRESOURCEHANDLER {
 public:
  constexpr explicit AUDIO_OFFSET_FOUR_RESOURCE_HANDLER(uint32_t type) : KZRESOURCEHANDLER(type) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
class EVENTRESPONSE_BEAT_TABLE_RESOURCE_HANDLER final : public AUDIO_OFFSET_FOUR_RESOURCE_HANDLER {
 public:
  constexpr EVENTRESPONSE_BEAT_TABLE_RESOURCE_HANDLER()
      : AUDIO_OFFSET_FOUR_RESOURCE_HANDLER(EVENTRESPONSE_BEAT_TABLE_RESOURCE_TYPE) {}
};
class RAWDATA_RESOURCE_HANDLER final : public AUDIO_OFFSET_FOUR_RESOURCE_HANDLER {
 public:
  RAWDATA_RESOURCE_HANDLER() : AUDIO_OFFSET_FOUR_RESOURCE_HANDLER(RAWDATA_RESOURCE_TYPE) {}
};
// A string table: a row count, then the reference to its 12-byte rows,
// which must all lie inside the item.
class STRING_RESOURCE_HANDLER final : public AUDIO_OFFSET_FOUR_RESOURCE_HANDLER {
 public:
  STRING_RESOURCE_HANDLER() : AUDIO_OFFSET_FOUR_RESOURCE_HANDLER(STRING_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// 1 when a stored event-response table of `size` bytes is sound: its head,
// rows and every row's item numbers inside it, rows sorted by key.
int Audio_CheckEventResponseTable(const uint8_t* table, uint32_t size);
void Audio_FixUpEventResponseTable(uint8_t* table);
void Audio_UnfixEventResponseTable(uint8_t* table);
// 1 when the reference at offset 4 lies inside the item (or is 0).
int Audio_CheckOffsetFourItem(const uint8_t* data, uint32_t size);
// 1 when a stored string table's rows (count x 12 bytes) lie inside it.
int Audio_CheckStringTable(const uint8_t* data, uint32_t size);
// A bound raw-data item's data (its size from the item's place to the end
// of its block): what its reference points at, with *out_size the bytes
// its first word declares; null when the reference is 0, leaves the item
// or the declared size runs past it.
const uint8_t* Audio_GetRawDataTarget(const uint8_t* data, uint32_t size, uint32_t* out_size);

// Appends the event-response handler, then the beat-table handler, at the
// tail of the registry's handler list; 1.
int32_t Audio_RegisterEventResponseHandlers();
KZRESOURCEHANDLER* Audio_GetEventResponseHandler();
KZRESOURCEHANDLER* Audio_GetEventResponseBeatTableHandler();
KZRESOURCEHANDLER* Audio_GetStringHandler();
// The static raw-data handler; the replays' module start links it.
KZRESOURCEHANDLER* Audio_GetRawDataHandler();

// Streamed contexts: the package header stays resident and the data of
// single items is read on demand into a fixed number of slots, each holding
// one share of every block. Slots are reused least recently used first and
// read most urgent first, one request thread read at a time; the per-frame
// pass on the main thread binds finished reads, calls the requests'
// callbacks and releases the items whose slots were taken.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/resource/resource_context.h"
#include "engine/thread/async_thread.h"

struct KZPACKAGE_STREAMED_HEADER {
  KZPACKAGE_HEADER base;
  uint32_t locations;  // N pointers to B (file offset, stored size) pairs
  uint32_t path;       // the package's own path (wide text)
};
static_assert(sizeof(KZPACKAGE_STREAMED_HEADER) == 40, "streamed header fields");

struct KZPACKAGE_LOCATION {
  uint32_t file_offset;
  uint32_t stored_size;  // 0: nothing stored for that block
};
static_assert(sizeof(KZPACKAGE_LOCATION) == 8, "location pair");

class KZASYNCCONTEXT : public KZRESOURCECONTEXT {
 public:
  class UPDATE final : public KZLIBRARY::UPDATE_FUNCTION {
   public:
    explicit UPDATE(KZASYNCCONTEXT* c) : owner(c) {}
    void Update() override { owner->UpdatePass(); }
    KZASYNCCONTEXT* owner;
  };

  struct SLOT;
  class ASYNCTHREADREQUEST final : public KZASYNCTHREAD::REQUEST {
   public:
    void Execute() override;
    void Complete() override {}

    std::atomic<int32_t> idle{1};
    KZASYNCCONTEXT* owner_context = nullptr;
    SLOT* owner_slot = nullptr;
    RESOURCE_ITEM* item_to_read = nullptr;
  };

  struct SLOT {
    SLOT* prev = this;
    SLOT* next = this;
    ASYNCTHREADREQUEST request;
    RESOURCE_ITEM* loaded = nullptr;
    RESOURCE_ITEM* waiting = nullptr;
    std::atomic<RESOURCE_ITEM*> finished{nullptr};
    RESOURCE_ITEM* release = nullptr;
    KZRESOURCE_DATA_CALLBACK callback = nullptr;
    uintptr_t user = 0;
    uint32_t* offsets = nullptr;  // per block: this slot's share
    int32_t priority = 0;
    uint32_t data_kind = 0;
    std::atomic<int32_t> read_ok{0};
  };

  KZASYNCCONTEXT() = default;
  ~KZASYNCCONTEXT() override;

  using KZRESOURCECONTEXT::Load;
  int Unload() override;
  int Load(const KZLOAD_REQUEST& request) override;
  // State 0: the data (the callback at once); 1: null; 2: requests it, null.
  void* GetData(RESOURCE_ITEM* item, uint32_t data_kind, uint32_t priority, KZRESOURCE_DATA_CALLBACK callback,
                uintptr_t user) override;
  virtual void RequestItem(RESOURCE_ITEM* item, int32_t priority, uint32_t data_kind,
                           KZRESOURCE_DATA_CALLBACK callback, uintptr_t user);
  // 0 loaded, 1 waiting / reading / about to be released, 2 in no slot.
  virtual int GetItemState(RESOURCE_ITEM* item);

  // The per-frame pass: release, finished reads, submission.
  void UpdatePass();
  KZPACKAGE_STREAMED_HEADER* StreamedHeader() const {
    return reinterpret_cast<KZPACKAGE_STREAMED_HEADER*>(header);
  }

  uint32_t slot_count = 1;
  KZASYNCTHREAD* request_thread = nullptr;
  UPDATE hook{this};
  SLOT slot_list;
  SLOT* slots = nullptr;
  int32_t hook_registered = 0;
  void* work = nullptr;
  uint32_t work_size = 0;

 private:
  void MoveToTail(SLOT* slot);
  void* ItemData(RESOURCE_ITEM* item, uint32_t data_kind, uint32_t* out_capacity);
  void Read(SLOT* slot, RESOURCE_ITEM* item);
};

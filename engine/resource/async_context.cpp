/*
 * Streams single package items into a ring of slots, passing each item between the main thread and
 * the request thread. RequestItem only parks an item in a slot; UpdatePass later submits it, Read
 * fills the slot's share on the request thread, and the next UpdatePass binds the result and
 * answers the callback. The hand-over runs through the atomics finished, read_ok and idle, while
 * the list order and the waiting and loaded fields belong to the main thread. Load must succeed
 * before items are requested, and Unload ends outstanding reads before it frees the memory they
 * write to.
 */
#include "engine/resource/async_context.h"

#include <climits>
#include <new>

#include "engine/file/file_system.h"
#include "engine/resource/resource_lookup.h"

namespace async_context_local {

constexpr uint32_t kPathCharacters = 256;

// Leaves the slot linked to itself, so detaching it again does no harm.
void Detach(KZASYNCCONTEXT::SLOT* s) {
  s->prev->next = s->next;
  s->next->prev = s->prev;
  s->prev = s->next = s;
}

// Beyond the tables: the location table (per item a pointer to one pair
// per block) and the package's own path.
int CheckStreamedFields(KZPACKAGE_CHECK* check, KZPACKAGE_HEADER* header, uint32_t) {
  KZPACKAGE_STREAMED_HEADER* h = reinterpret_cast<KZPACKAGE_STREAMED_HEADER*>(header);
  uint32_t N = h->base.item_count, B = h->base.block_count;
  uint8_t* table = nullptr;
  // Sizes are computed in 64 bits so a large count cannot wrap. With 3 items and 2 blocks the
  // table takes 12 bytes and each item's pairs take 16. A null table passes only when there are no
  // items.
  if (!Util_CheckPackagePointer(check, &h->locations, uint64_t{N} * 4, 4, &table) || (N != 0 && !table) ||
      !Util_CheckPackageText(check, &h->path, kPathCharacters - 1))
    return 0;
  uint32_t* entries = reinterpret_cast<uint32_t*>(table);
  for (uint32_t i = 0; i < N; ++i) {
    uint8_t* pairs = nullptr;
    if (!Util_CheckPackagePointer(check, &entries[i], uint64_t{B} * 8, 4, &pairs) || (B != 0 && !pairs)) return 0;
  }
  return 1;
}

void FixUpStreamedFields(KZPACKAGE_HEADER* header) {
  KZPACKAGE_STREAMED_HEADER* h = reinterpret_cast<KZPACKAGE_STREAMED_HEADER*>(header);
  // The table's address is taken while the field is still self-relative; the next line converts
  // the field, after which this calculation would give a wrong address.
  uint32_t* entries = reinterpret_cast<uint32_t*>(Util_SelfRelativeTarget(&h->locations, h->locations));
  Util_FixUpSelfRelative(&h->locations);
  Util_FixUpSelfRelative(&h->path);
  for (uint32_t i = 0; i < h->base.item_count; ++i) Util_FixUpSelfRelative(&entries[i]);
}

constexpr KZPACKAGE_KIND kKind = {KZPACKAGE_STREAMED_MAGIC, sizeof(KZPACKAGE_STREAMED_HEADER), &CheckStreamedFields,
                                  &FixUpStreamedFields};

}  // namespace async_context_local

// A base class destructor can no longer reach this override, so the hook, the reads and the slots
// have to be ended here.
KZASYNCCONTEXT::~KZASYNCCONTEXT() { Unload(); }

int KZASYNCCONTEXT::Load(const KZLOAD_REQUEST& request) {
  const KZLOAD_REQUEST::INPUT& in = request.in;
  // Refuses a second load until Unload has cleared the first. slot_count is set before this call
  // and must stay the same until Unload, since the share sizes and the slot loops depend on it.
  if (InUse() || slots || work || work_size || hook_registered || slot_count < 1) return 0;
  work = in.work;
  work_size = in.work_size;
  KZRESOURCEALLOCATOR* header_allocator = BeginPackageLoad(in, async_context_local::kKind, nullptr);
  if (!header_allocator) return FailLoad();
  uint32_t B = header->block_count;
  // Zero marks a block without memory, which is what ItemData tests for, so the addresses are
  // cleared before the first step that can fail.
  for (uint32_t i = 0; i < B; ++i) header->Block(i)->address = 0;
  uint64_t share_bytes = 0;
  for (uint32_t i = 0; i < B; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    KZRESOURCEALLOCATOR* a = Util_FindAllocator(this, b->allocator_kind);
    if (!a) return FailLoad();
    uint32_t alignment = b->alignment < 16 ? 16 : b->alignment;
    if ((alignment & (alignment - 1)) || alignment > 0x10000u || b->size > 0x40000000u) return FailLoad();
    // Rounds the size up to the alignment, a power of two. Size 100 with alignment 16 gives a
    // share of 112, and 3 slots need 336 bytes. A block of size 0 still gets 16 bytes.
    uint64_t share = (uint64_t{b->size} + alignment - 1) & ~uint64_t{alignment - 1};
    uint64_t total = share * slot_count;
    share_bytes += total;
    if (total > 0x7FFFFFF0u || share_bytes > 0x7FFFFFF0u) return FailLoad();
    if (!AllocBlock(b, a, total ? static_cast<uint32_t>(total) : 16, alignment, in.file_hash, in.line))
      return FailLoad();
    // The entry's alignment keeps the share step for the slots below.
    b->alignment = alignment;
  }
  // One allocation holds the slots followed by their offset tables, B numbers for each slot, so
  // freeing slots frees both.
  uint64_t bytes = uint64_t{slot_count} * sizeof(SLOT) + uint64_t{slot_count} * B * 4;
  if (bytes > 0x7FFFFFF0u) return FailLoad();
  void* array = header_allocator->Alloc(static_cast<uint32_t>(bytes), alignof(SLOT) > 8 ? alignof(SLOT) : 8,
                                        in.file_hash, in.line);
  if (!array) return FailLoad();
  slots = static_cast<SLOT*>(array);
  uint32_t* tail = reinterpret_cast<uint32_t*>(slots + slot_count);
  for (uint32_t k = 0; k < slot_count; ++k) {
    SLOT* s = new (&slots[k]) SLOT();
    s->offsets = tail + uint64_t{k} * B;
    for (uint32_t i = 0; i < B; ++i) {
      KZPACKAGE_BLOCK* b = header->Block(i);
      uint32_t share = (b->size + b->alignment - 1) & ~(b->alignment - 1);
      // Cannot overflow, because the total for all slots was limited above. With a share of 112,
      // slot 2 starts at 224.
      s->offsets[i] = k * share;
    }
    s->request.owner_context = this;
    s->request.owner_slot = s;
    s->prev = &slot_list;
    s->next = slot_list.next;
    slot_list.next->prev = s;
    slot_list.next = s;
  }
  // Without a request thread no hook is registered, and the pass runs only when UpdatePass is
  // called directly.
  if (request_thread) {
    hook_registered = 1;
    KZLIBRARY::RegisterUpdateFunction(&hook, 0);
  }
  // The header is in memory now; Read opens the file again when the first item is needed.
  file.Close();
  return 1;
}

void KZASYNCCONTEXT::MoveToTail(SLOT* s) {
  async_context_local::Detach(s);
  s->next = &slot_list;
  s->prev = slot_list.prev;
  slot_list.prev->next = s;
  slot_list.prev = s;
}

// Takes the slot at the head of the list, the one unused for longest. Nothing is read here; the
// next pass submits it.
void KZASYNCCONTEXT::RequestItem(RESOURCE_ITEM* item, int32_t priority, uint32_t kind,
                                 KZRESOURCE_DATA_CALLBACK callback, uintptr_t user) {
  if (!header || !item || slot_list.next == &slot_list) return;
  SLOT* s = slot_list.next;
  MoveToTail(s);
  if (s->loaded) {
    s->release = s->loaded;
    s->loaded = nullptr;
  }
  // The displaced item's requester is told with null data. If its read is already running it goes
  // on, and the pass drops the result because waiting has changed.
  if (s->waiting && s->callback) s->callback(nullptr, s->data_kind, this, s->waiting, s->user);
  uint32_t n = item->block_count < header->block_count ? item->block_count : header->block_count;
  for (uint32_t i = 0; i < n; ++i) {
    // Blocks the item does not use keep their marker; the others now point at this slot's share.
    if (item->offsets[i] != KZPACKAGE_NO_OFFSET) item->offsets[i] = s->offsets[i];
  }
  s->priority = priority;
  s->waiting = item;
  s->data_kind = kind;
  s->callback = callback;
  s->user = user;
}

// Asking also counts as use: a loaded or waiting item moves to the tail and so is displaced later.
int KZASYNCCONTEXT::GetItemState(RESOURCE_ITEM* item) {
  for (SLOT* s = slot_list.next; s != &slot_list; s = s->next) {
    if (s->loaded == item) {
      MoveToTail(s);
      return 0;
    }
    if (s->release == item) return 1;
    if (s->waiting == item) {
      MoveToTail(s);
      return 1;
    }
    // A displaced item may still be under the request thread's hands. Reporting 1 keeps GetData
    // from moving its offsets to another slot meanwhile. idle is needed because item_to_read keeps
    // its value after the read.
    if (s->request.item_to_read == item && s->request.idle.load(std::memory_order_acquire) == 0) return 1;
  }
  return 2;
}

void* KZASYNCCONTEXT::ItemData(RESOURCE_ITEM* item, uint32_t kind, uint32_t* out_capacity) {
  uint32_t n = item->block_count < header->block_count ? item->block_count : header->block_count;
  for (uint32_t i = 0; i < n; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    if (b->data_kind != kind || item->offsets[i] == KZPACKAGE_NO_OFFSET || !b->address) continue;
    // Offsets are slot shares (set by RequestItem) or the stored ones; both
    // must leave the block's size inside the allocation.
    uint64_t total = uint64_t{(b->size + b->alignment - 1) & ~(b->alignment - 1)} * slot_count;
    if (uint64_t{item->offsets[i]} + b->size > (total ? total : 16)) return nullptr;
    if (out_capacity) *out_capacity = b->size;
    return b->Address() + item->offsets[i];
  }
  return nullptr;
}

// In state 1 the callback passed here is not recorded; only the one given with the original
// request is called.
void* KZASYNCCONTEXT::GetData(RESOURCE_ITEM* item, uint32_t kind, uint32_t priority,
                              KZRESOURCE_DATA_CALLBACK callback, uintptr_t user) {
  if (!header || !item) return nullptr;
  int state = GetItemState(item);
  if (state == 0) {
    void* data = ItemData(item, kind, nullptr);
    if (data && callback) callback(data, kind, this, item, user);
    return data;
  }
  if (state == 2) RequestItem(item, static_cast<int32_t>(priority), kind, callback, user);
  return nullptr;
}

void KZASYNCCONTEXT::ASYNCTHREADREQUEST::Execute() {
  // Uses item_to_read, not the slot's waiting item, which RequestItem may replace during the read.
  owner_context->Read(owner_slot, item_to_read);
}

void KZASYNCCONTEXT::Read(SLOT* s, RESOURCE_ITEM* item) {
  int ok = 1;
  KZPACKAGE_STREAMED_HEADER* h = StreamedHeader();
  uint32_t index = item ? ItemIndex(item) : header->item_count;
  if (index >= header->item_count) ok = 0;
  uint32_t n = ok ? (item->block_count < header->block_count ? item->block_count : header->block_count) : 0;
  uint32_t* table = static_cast<uint32_t*>(Window_FromOffset(h->locations));
  const KZPACKAGE_LOCATION* pairs = ok ? static_cast<const KZPACKAGE_LOCATION*>(Window_FromOffset(table[index])) : nullptr;
  for (uint32_t i = 0; ok && i < n; ++i) {
    if (pairs[i].stored_size == 0) continue;
    uint32_t capacity = 0;
    void* destination = ItemData(item, header->Block(i)->data_kind, &capacity);
    if (!destination) {
      ok = 0;
      break;
    }
    // The first read opens the package; later reads find the file open and reuse it.
    if (file.mode == KZFILEHANDLE_MODE_CLOSED) {
      char16_t path[async_context_local::kPathCharacters];
      ok = JoinPackagePath(static_cast<const char16_t*>(Window_FromOffset(h->path)), path,
                           async_context_local::kPathCharacters) &&
           File_GetFileSystem().OpenForRead(&file, path);
      if (!ok) break;
    }
    // Equal sizes mean uncompressed data: with a capacity of 4096, a stored size of 4096 is read
    // directly and 1500 is decompressed through the work buffer.
    if (pairs[i].stored_size == capacity) {
      ok = file.Read(destination, pairs[i].file_offset, capacity);  // stored plainly
    } else {
      ok = file.ReadAndDecompress(destination, pairs[i].file_offset, pairs[i].stored_size, capacity, work,
                                  work_size) != 0;
    }
  }
  // The result is stored before finished, so a pass that sees finished also sees the result and
  // the bytes read.
  s->read_ok.store(ok, std::memory_order_release);
  s->finished.store(item, std::memory_order_release);
}

void KZASYNCCONTEXT::UpdatePass() {
  if (!header) return;
  // Runs before submission, since a new read writes to the same share. When Unbind returns 0 the
  // item stays in release and is tried again in the next pass.
  for (SLOT* s = slot_list.next; s != &slot_list; s = s->next) {
    if (!s->release) continue;
    KZRESOURCEHANDLER* handler = Util_FindHandler(this, s->release->type_hash);
    if (!handler || handler->Unbind(s->release, header)) s->release = nullptr;
  }
  for (SLOT* s = slot_list.next; s != &slot_list; s = s->next) {
    RESOURCE_ITEM* done = s->finished.load(std::memory_order_acquire);
    if (!done) continue;
    // If the slot was taken over during the read, the result is ignored, but the request still
    // becomes idle for the new item.
    if (done == s->waiting) {
      int bound = 0;
      if (s->read_ok.load(std::memory_order_acquire)) {
        KZRESOURCEHANDLER* handler = Util_FindHandler(this, done->type_hash);
        bound = handler && handler->BindWithCallback(done, header, this, nullptr, nullptr);
      }
      // A failed read, a missing handler and a failed bind all end alike: nothing is loaded and
      // the callback gets null.
      s->loaded = bound ? done : nullptr;
      if (s->callback) {
        void* data = bound ? ItemData(done, s->data_kind, nullptr) : nullptr;
        s->callback(data, s->data_kind, this, done, s->user);
      }
      s->waiting = nullptr;
    }
    s->request.idle.store(1, std::memory_order_release);
    s->finished.store(nullptr, std::memory_order_relaxed);
  }
  for (;;) {
    SLOT* best = nullptr;
    int32_t best_priority = INT32_MIN;
    int lower = 0;
    for (SLOT* s = slot_list.next; s != &slot_list; s = s->next) {
      if (!s->request.idle.load(std::memory_order_acquire) || !s->request.IsDone() || !s->waiting ||
          s->waiting == s->finished.load(std::memory_order_acquire))
        continue;
      // On equal priority the slot nearer the tail wins. The comparison includes equality so that
      // even the lowest possible priority can be chosen.
      if (s->priority >= best_priority) {
        best = s;
        best_priority = s->priority;
      } else {
        lower = 1;
      }
    }
    if (!best) break;
    best->finished.store(nullptr, std::memory_order_relaxed);
    best->request.owner_context = this;
    best->request.owner_slot = best;
    best->request.item_to_read = best->waiting;
    // Cleared before Submit, because the read may start at once and this slot must not be chosen
    // again until a pass has collected its result.
    best->request.idle.store(0, std::memory_order_release);
    if (!request_thread || request_thread->Submit(&best->request) == KZASYNCTHREAD::INVALID_TICKET) {
      // Not taken: a failed read, reported by the next pass.
      best->read_ok.store(0, std::memory_order_relaxed);
      best->finished.store(best->waiting, std::memory_order_release);
    }
    if (!lower) break;
  }
}

int KZASYNCCONTEXT::Unload() {
  UnlinkSibling();
  if (hook_registered) {
    hook.Unlink();
    hook_registered = 0;
  }
  UnloadChildren();
  if (slots) {
    for (uint32_t k = 0; k < slot_count; ++k) {
      // The 1 waits for a read in progress, which would otherwise write into freed blocks.
      if (request_thread) request_thread->CancelRequest(&slots[k].request, 1);
    }
    // Handlers unbind while the header and blocks still exist. Requests still waiting end without
    // a callback.
    while (slot_list.next != &slot_list) {
      SLOT* s = slot_list.next;
      async_context_local::Detach(s);
      for (RESOURCE_ITEM* item : {s->loaded, s->release}) {
        if (!item) continue;
        KZRESOURCEHANDLER* handler = Util_FindHandler(this, item->type_hash);
        if (handler) handler->Unbind(item, header);
      }
    }
    // The slots were constructed in raw memory, so their destructors are called by hand before it
    // is freed.
    for (uint32_t k = 0; k < slot_count; ++k) slots[k].~SLOT();
  }
  KZRESOURCEALLOCATOR* header_allocator = Util_FindAllocator(this, KZRESOURCE_KIND_HEADER);
  if (slots && header_allocator) header_allocator->Free(slots);
  slots = nullptr;
  FreeBlocks();
  // The header goes last because the block entries live in it. It stays set when the allocator
  // refuses to free it.
  if (header && header_allocator && header_allocator->Free(header)) header = nullptr;
  work = nullptr;
  work_size = 0;
  return EndUnload();
}

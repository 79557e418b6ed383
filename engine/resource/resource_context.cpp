/*
 * Loads, checks and searches package headers, and holds the shared steps that take a package apart
 * again. BeginPackageLoad fixes the order: read the header, check and claim all that its tables
 * name, then turn the self-relative pointers into window offsets. Block and Item may be used only
 * after that last step. Searches go through the children before the context's own table and hand
 * back the holder, since an item's offsets apply to its holder's blocks. Unloading needs the
 * allocator lists, so they are cleared last.
 */
#include "engine/resource/resource_context.h"

#include "engine/names/hash_names.h"
#include "engine/file/file_system.h"
#include "engine/memory/heaps.h"
#include "engine/memory/memory.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/static_context.h"
#include "engine/text/pipe.h"

namespace resource_context_local {

constexpr uint32_t kFileHash = "resource_context.cpp"_kzhash;

// One bit stands for one header byte: byte 10 is bit 2 of claimed[1].
bool Claimed(const KZPACKAGE_CHECK* c, uint32_t i) { return (c->claimed[i >> 3] >> (i & 7)) & 1; }

}  // namespace resource_context_local

// Fills the text from its last character, so the low digit lands on the right and short values get
// leading zeros: 0x1A with 4 digits gives 001A. Higher digits than asked for are dropped. The
// buffer limits digits to 20.
void Util_ReportWriteHex(KZSTRINGBUFFER* pipe, uint64_t value, int digits) {
  char16_t text[20];
  for (int i = digits - 1; i >= 0; --i) {
    text[i] = u"0123456789ABCDEF"[value & 15];
    value >>= 4;
  }
  pipe->WriteWide(text, digits);
}

// Digits come out lowest first, so they are stored backwards from the end of the buffer. The loop
// body runs before its test, which makes 0 print as one digit; the largest value needs 10 of the
// 12 places.
void Util_ReportWriteDecimal(KZSTRINGBUFFER* pipe, uint32_t value) {
  char16_t text[12];
  int n = 0;
  do {
    text[11 - n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value);
  pipe->WriteWide(text + 12 - n, n);
}

void Util_ReportWriteName(KZSTRINGBUFFER* pipe, uint32_t hash) {
  char16_t name[128];
  if (Util_LookupHashName(hash, name, 128)) {
    pipe->WriteWideText(name);
  } else {
    pipe->WriteWideText(u"0x");
    Util_ReportWriteHex(pipe, hash, 8);
  }
}


// Starts a check and claims the fixed fields first, so that no table can be laid over them. The
// size is tested before fixed_up is read, and a header with that flag set is refused because its
// pointers would no longer be self-relative.
int Util_BeginPackageCheck(KZPACKAGE_CHECK* check, KZPACKAGE_HEADER* header, uint32_t header_size,
                           uint32_t fixed_bytes) {
  check->base = reinterpret_cast<uint8_t*>(header);
  check->size = header_size;
  // Cleared before the first return, so Util_EndPackageCheck can be called after a failed begin
  // too.
  check->claimed = nullptr;
  if (header_size < fixed_bytes || header->fixed_up != 0) return 0;
  // The extra byte covers the remainder: 33 header bytes need 33 bits and get 5 bytes, or 40 bits.
  uint32_t bytes = header_size / 8 + 1;
  check->claimed = static_cast<uint8_t*>(Util_AllocMemory(bytes, 4, resource_context_local::kFileHash, __LINE__));
  if (!check->claimed) return 0;
  Util_FillMemory(check->claimed, 0, bytes);
  return Util_ClaimPackageBytes(check, header, fixed_bytes);
}

void Util_EndPackageCheck(KZPACKAGE_CHECK* check) {
  if (check->claimed) Main_GetMainHeap()->Free(check->claimed, resource_context_local::kFileHash, __LINE__);
  check->claimed = nullptr;
}

int Util_ClaimPackageBytes(KZPACKAGE_CHECK* check, const void* p, uint64_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  if (b < check->base) return 0;
  uint64_t at = static_cast<uint64_t>(b - check->base);
  // Written as a subtraction because at + n could wrap for a huge n. With size 120 and at 100, an
  // n of 30 is refused since only 20 bytes are left.
  if (at > check->size || n > check->size - at) return 0;
  for (uint64_t i = at; i < at + n; ++i) {
    uint32_t k = static_cast<uint32_t>(i);
    // Bits set before an overlap is met stay set, so a failed claim has to end the whole check. A
    // claim of zero bytes succeeds and marks nothing.
    if (resource_context_local::Claimed(check, k)) return 0;
    check->claimed[k >> 3] = static_cast<uint8_t>(check->claimed[k >> 3] | (1u << (k & 7)));
  }
  return 1;
}

// A null field counts as success with a null target. Callers that need the target must test for it
// themselves, as Util_CheckPackageTables does for its two tables.
int Util_CheckPackagePointer(KZPACKAGE_CHECK* check, const uint32_t* field, uint64_t need, uint32_t alignment,
                             uint8_t** out) {
  *out = nullptr;
  if (*field == 0) return 1;
  if (!Util_CheckSelfRelative(field, check->base, check->size, need, alignment)) return 0;
  uint8_t* target = Util_SelfRelativeTarget(field, *field);
  if (!Util_ClaimPackageBytes(check, target, need)) return 0;
  *out = target;
  return 1;
}

// Needs room for at least one character, then looks for the terminator and claims the text
// together with it. With max_characters 3, "abc" passes and claims 8 bytes.
int Util_CheckPackageText(KZPACKAGE_CHECK* check, const uint32_t* field, uint32_t max_characters) {
  if (*field == 0 || !Util_CheckSelfRelative(field, check->base, check->size, 2, 2)) return 0;
  const uint8_t* text = Util_SelfRelativeTarget(field, *field);
  uint64_t room = (check->size - static_cast<uint64_t>(text - check->base)) / 2;
  // The bound includes max_characters itself, because the terminator may stand at that index.
  for (uint64_t i = 0; i < room && i <= max_characters; ++i) {
    char16_t c;
    Util_CopyMemory(&c, text + 2 * i, 2);
    if (c == 0) return Util_ClaimPackageBytes(check, text, 2 * (i + 1));
  }
  return 0;
}

// Works from the outside in: a count is bounded before its table is claimed, and a table is
// claimed before its entries are read. The pointers are still self-relative here, so Block and
// Item cannot be used yet.
int Util_CheckPackageTables(KZPACKAGE_CHECK* check) {
  KZPACKAGE_HEADER* h = reinterpret_cast<KZPACKAGE_HEADER*>(check->base);
  uint32_t B = h->block_count, N = h->item_count;
  uint8_t* blocks = nullptr;
  uint8_t* items = nullptr;
  // A block entry takes 32 bytes and an item pointer 4, so a 320-byte header can hold at most 10
  // blocks or 80 items. Larger counts are refused before any table is looked at.
  if (B > check->size / 32 || N > check->size / 4) return 0;
  if (!Util_CheckPackagePointer(check, &h->blocks.offset, uint64_t{B} * 32, 4, &blocks)) return 0;
  if (!Util_CheckPackagePointer(check, &h->items.offset, uint64_t{N} * 4, 4, &items)) return 0;
  // A null table is accepted only when its count is zero.
  if ((B && !blocks) || (N && !items)) return 0;
  KZPACKAGE_BLOCK* table = reinterpret_cast<KZPACKAGE_BLOCK*>(blocks);
  for (uint32_t i = 0; i < B; ++i) {
    KZPACKAGE_BLOCK* b = &table[i];
    if (b->address == 0) continue;
    // The chunk table's length depends on its own first word, so those 4 bytes are checked before
    // they are read. The whole table is claimed afterwards: a count of 3 claims 4 + 3 * 8 = 28
    // bytes.
    if (!Util_CheckSelfRelative(&b->address, check->base, check->size, 4, 4)) return 0;
    const uint8_t* t = Util_SelfRelativeTarget(&b->address, b->address);
    uint32_t count;
    Util_CopyMemory(&count, t, 4);
    uint8_t* chunks = nullptr;
    if (!Util_CheckPackagePointer(check, &b->address, 4 + uint64_t{count} * 8, 4, &chunks)) return 0;
  }
  uint32_t* entries = reinterpret_cast<uint32_t*>(items);
  for (uint32_t i = 0; i < N; ++i) {
    // As with chunk tables, the 12 bytes before the offsets are checked first, because block_count
    // among them gives the full size. Unlike a block's chunk table, an item pointer may not be
    // null.
    if (entries[i] == 0 || !Util_CheckSelfRelative(&entries[i], check->base, check->size, 12, 4)) return 0;
    const RESOURCE_ITEM* item = reinterpret_cast<const RESOURCE_ITEM*>(Util_SelfRelativeTarget(&entries[i], entries[i]));
    uint32_t n = item->block_count;
    // Keeps table[k] below within the block table, since offset k belongs to block k.
    if (n > B) return 0;
    uint8_t* claimed = nullptr;
    if (!Util_CheckPackagePointer(check, &entries[i], 12 + uint64_t{n} * 4, 4, &claimed)) return 0;
    for (uint32_t k = 0; k < n; ++k) {
      if (item->offsets[k] != KZPACKAGE_NO_OFFSET && item->offsets[k] > table[k].size) return 0;
    }
  }
  return 1;
}

// The first block of the kind in which the item has an offset decides the result. If that block
// has no address, or the offset is not inside it, the answer is null and later blocks are not
// tried.
uint8_t* Util_GetItemDataExtent(const KZPACKAGE_HEADER* h, const RESOURCE_ITEM* item, uint32_t data_kind,
                                uint32_t* size) {
  *size = 0;
  if (!h || !item) return nullptr;
  const uint32_t n = item->block_count < h->block_count ? item->block_count : h->block_count;
  for (uint32_t i = 0; i < n; ++i) {
    const KZPACKAGE_BLOCK* b = h->Block(i);
    const uint32_t at = item->offsets[i];
    if (b->data_kind != data_kind || at == KZPACKAGE_NO_OFFSET) continue;
    if (!b->address || at >= b->size) return nullptr;
    uint32_t end = b->size;
    for (uint32_t j = 0; j < h->item_count; ++j) {
      const RESOURCE_ITEM* other = h->Item(j);
      if (i >= other->block_count) continue;
      const uint32_t o = other->offsets[i];
      // Finds the nearest offset above this one, without relying on item order. In a block of 100
      // bytes with offsets 0, 40 and 70, the item at 40 gets 30 bytes and the one at 70 also gets
      // 30. Items sharing an offset get the same extent.
      if (o != KZPACKAGE_NO_OFFSET && o > at && o < end) end = o;
    }
    *size = end - at;
    return b->Address() + at;
  }
  return nullptr;
}

// The two table pointers go first, because the loops reach the entries through them. This must run
// once per header: a second pass would read window offsets as self-relative distances.
void Util_FixUpPackageTables(KZPACKAGE_HEADER* h) {
  Util_FixUpSelfRelative(&h->blocks.offset);
  Util_FixUpSelfRelative(&h->items.offset);
  uint32_t* entries = reinterpret_cast<uint32_t*>(h->items.get());
  for (uint32_t i = 0; i < h->item_count; ++i) Util_FixUpSelfRelative(&entries[i]);
  for (uint32_t i = 0; i < h->block_count; ++i) Util_FixUpSelfRelative(&h->Block(i)->address);
  // FreeBlocks does nothing until this flag is set, and Util_BeginPackageCheck refuses a header
  // that already has it.
  h->fixed_up = 1;
}

KZCHUNK_TABLE* Util_BlockChunkTable(const KZPACKAGE_BLOCK* block) {
  return static_cast<KZCHUNK_TABLE*>(Window_FromOffset(block->address));
}

KZRESOURCECONTEXT::KZRESOURCECONTEXT() = default;

// Frees neither blocks nor header. Unload does that and is pure virtual in this class, so it has
// to be called before destruction reaches this point.
KZRESOURCECONTEXT::~KZRESOURCECONTEXT() {
  file.Close();
  Util_UnlinkNode(&children);
  UnlinkSibling();
}

int KZRESOURCECONTEXT::Load(uint32_t name, const char16_t* path, KZRESOURCEALLOCATOR* own_alloc,
                            KZRESOURCEALLOCATOR* default_alloc, KZRESOURCEHANDLER* own_handle,
                            KZRESOURCEHANDLER* default_handle, void* work, uint32_t work_size, uint32_t min_level,
                            uint32_t file_hash, uint32_t line) {
  KZLOAD_REQUEST request;
  // The parameters give allocators before handlers while the request lists handlers first, so the
  // fields are set by name to keep each pair straight.
  request.in = {.context = this, .name_hash = name, .path = path, .own_handlers = own_handle,
                .own_allocators = own_alloc, .default_handlers = default_handle, .default_allocators = default_alloc,
                .work = work, .work_size = work_size, .min_level = min_level, .file_hash = file_hash, .line = line};
  return Load(request);
}

void KZRESOURCECONTEXT::UnlinkSibling() { Util_UnlinkNode(&siblings); }

// Searches depth first. An item in a child hides one of the same name and type in its parent, and
// among children the one added last is asked first, because AddChild links at the front. The
// recursive call fills out with the context that really holds the item.
RESOURCE_ITEM* KZRESOURCECONTEXT::FindItem(uint32_t name, uint32_t type, KZRESOURCECONTEXT** out) {
  if (out) *out = nullptr;
  for (KZRESOURCE_LINK* l = children.next; l != &children; l = l->next) {
    RESOURCE_ITEM* item = l->owner->FindItem(name, type, out);
    if (item) return item;
  }
  RESOURCE_ITEM* item = Util_FindItemInTable(header, name, type);
  if (item && out) *out = this;
  return item;
}

// Sums the whole tree, so items hidden from FindItem by a child are counted as well.
uint32_t KZRESOURCECONTEXT::GetItemCount() {
  uint32_t count = header ? header->item_count : 0;
  for (KZRESOURCE_LINK* l = children.next; l != &children; l = l->next) count += l->owner->GetItemCount();
  return count;
}

// The data is asked of the holder, not of this context, because the item's offsets index the
// holder's block table.
void* KZRESOURCECONTEXT::FindData(uint32_t name, uint32_t type, uint32_t kind, uint32_t word,
                                  KZRESOURCE_DATA_CALLBACK callback, uintptr_t user) {
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = FindItem(name, type, &holder);
  return item && holder ? holder->GetData(item, kind, word, callback, user) : nullptr;
}

// Takes the first block of the kind in which the item has an offset; the result is null if that
// block cannot supply it, even when a later block could. The callback runs before the pointer is
// returned.
void* KZRESOURCECONTEXT::GetData(RESOURCE_ITEM* item, uint32_t kind, uint32_t, KZRESOURCE_DATA_CALLBACK callback,
                                 uintptr_t user) {
  if (!item || !header) return nullptr;
  uint32_t n = item->block_count;
  if (n > header->block_count) n = header->block_count;
  for (uint32_t i = 0; i < n; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    if (b->data_kind != kind || item->offsets[i] == KZPACKAGE_NO_OFFSET) continue;
    // A freed (temporary) block, or an offset past what was allocated at the
    // loaded level, has no data to give.
    if (!b->address || item->offsets[i] > b->size) return nullptr;
    void* data = b->Address() + item->offsets[i];
    if (callback) callback(data, kind, this, item, user);
    return data;
  }
  return nullptr;
}

void KZRESOURCECONTEXT::AddChild(KZRESOURCECONTEXT* child) {
  // LinkFront overwrites the child's links without mending its old neighbours, so it must leave
  // its former list first. Adding a child again moves it to the front.
  child->UnlinkSibling();
  child->siblings.LinkFront(&children);
}

// Tests the header's range first, then the blocks in order, and reports the first match. Only an
// address outside all of them reaches DescribeOther; without a header nothing is written. Children
// are not asked.
void KZRESOURCECONTEXT::DescribeAddress(KZSTRINGBUFFER* pipe, const void* address, uint32_t level) {
  using namespace resource_context_local;
  if (!header) return;
  const uint8_t* a = static_cast<const uint8_t*>(address);
  const uint8_t* h = reinterpret_cast<const uint8_t*>(header);
  if (a >= h && a <= h + header->header_size) {
    pipe->WriteWideText(u",");
    Util_ReportWriteName(pipe, name_hash);
    pipe->WriteWideText(u",CONTEXT_DATA");
    return;
  }
  for (uint32_t i = 0; i < header->block_count; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    const uint8_t* start = b->Address();
    if (!start || a < start || a > start + b->size) continue;
    pipe->WriteWideText(u",");
    Util_ReportWriteName(pipe, name_hash);
    pipe->WriteWideText(u",");
    Util_ReportWriteName(pipe, b->allocator_kind);
    if (level >= 2) DescribeBlockItems(pipe, b, i, level);
    return;
  }
  DescribeOther(pipe, address, level);
}

// Does nothing by default, so an address outside the header and blocks adds no text unless a
// derived class overrides it.
void KZRESOURCECONTEXT::DescribeOther(KZSTRINGBUFFER*, const void*, uint32_t) {}

void KZRESOURCECONTEXT::DescribeBlockItems(KZSTRINGBUFFER*, KZPACKAGE_BLOCK*, uint32_t, uint32_t) {}

// Resumes after the given item; a zero name or type matches anything. With name hashes 5, 5, 9 and
// a search for 5, the first entry leads to the second, and from there the 9 ends the search.
RESOURCE_ITEM* KZRESOURCECONTEXT::FindNextOwnItem(RESOURCE_ITEM* item, uint32_t name, uint32_t type) {
  if (!header || !item) return nullptr;
  uint32_t count = header->item_count;
  uint32_t at = ItemIndex(item);
  if (at == count) return nullptr;
  for (uint32_t i = at + 1; i < count; ++i) {
    RESOURCE_ITEM* next = header->Item(i);
    if (name && next->name_hash != name) {
      if (next->name_hash > name) break;  // sorted: no later match
      continue;
    }
    if (type && next->type_hash != type) continue;
    return next;
  }
  return nullptr;
}

uint32_t KZRESOURCECONTEXT::ItemIndex(const RESOURCE_ITEM* item) const {
  uint32_t count = header->item_count;
  // Equal name hashes lie together: start at the first entry of the item's
  // name (binary search), fall back to a scan for an unsorted table.
  uint32_t lo = 0, hi = count;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (header->Item(mid)->name_hash < item->name_hash) lo = mid + 1;
    else hi = mid;
  }
  // Compares pointers, since several items may share a name hash. For hashes 3, 7, 7, 9 and an
  // item named 7, the search above leaves lo at 1, and entries 1 and 2 are tried.
  for (uint32_t i = lo; i < count && header->Item(i)->name_hash == item->name_hash; ++i) {
    if (header->Item(i) == item) return i;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (header->Item(i) == item) return i;
  }
  return count;
}

// Continues a search from the holder that FindItem reported: first the rest of the holder's table,
// then the contexts after it in its sibling list, and last this context's own table.
RESOURCE_ITEM* KZRESOURCECONTEXT::FindNextItem(RESOURCE_ITEM* item, KZRESOURCECONTEXT* holder, uint32_t name,
                                                uint32_t type, KZRESOURCECONTEXT** out) {
  if (out) *out = nullptr;
  if (!holder) return nullptr;
  RESOURCE_ITEM* next = holder->FindNextOwnItem(item, name, type);
  if (next) {
    if (out) *out = holder;
    return next;
  }
  // This context's own table is the last one searched, so nothing is left once it runs out.
  if (holder == this) return nullptr;
  for (KZRESOURCECONTEXT* c = NextSibling(holder); c; c = NextSibling(c)) {
    next = Util_FindItemInTable(c->header, name, type);
    if (next) {
      if (out) *out = c;
      return next;
    }
  }
  next = Util_FindItemInTable(header, name, type);
  if (next && out) *out = this;
  return next;
}

namespace resource_context_local {

// 1 when context lies in the tree below parent; *next is what follows it.
int FindSibling(KZRESOURCECONTEXT* parent, KZRESOURCECONTEXT* context, KZRESOURCECONTEXT** next, int depth) {
  // Limits the recursion: parents at depths 0 to 64 have their children looked at, and anything
  // deeper counts as not found.
  if (depth > 64) return 0;
  for (KZRESOURCE_LINK* l = parent->children.next; l != &parent->children; l = l->next) {
    // After the last child comes the list head, whose owner is null, so *next becomes null while
    // the result is still 1 and ends the search.
    if (l->owner == context) {
      *next = l->next->owner;
      return 1;
    }
    if (FindSibling(l->owner, context, next, depth + 1)) return 1;
  }
  return 0;
}

}  // namespace resource_context_local

// Null means either that the context is the last in its list or that it was not found below this
// one; the caller cannot tell which.
KZRESOURCECONTEXT* KZRESOURCECONTEXT::NextSibling(KZRESOURCECONTEXT* context) {
  KZRESOURCECONTEXT* next = nullptr;
  if (!resource_context_local::FindSibling(this, context, &next, 0)) return nullptr;
  return next;
}

// A null return can leave the lists set and the file open, so the load still has to go through the
// unload steps. Those steps cope with a null header.
KZRESOURCEALLOCATOR* KZRESOURCECONTEXT::BeginPackageLoad(const KZLOAD_REQUEST::INPUT& in, const KZPACKAGE_KIND& kind,
                                                        uint8_t** out_marks) {
  // The lists are stored before the allocator lookup, which is given only this context and a kind.
  name_hash = in.name_hash;
  own_allocators = in.own_allocators;
  default_allocators = in.default_allocators;
  own_handlers = in.own_handlers;
  default_handlers = in.default_handlers;
  SetDevicePrefix(in.path);
  KZRESOURCEALLOCATOR* header_allocator = Util_FindAllocator(this, KZRESOURCE_KIND_HEADER);
  if (!header_allocator || !in.path || !File_GetFileSystem().OpenForRead(&file, in.path)) return nullptr;
  uint32_t H = Util_ReadPackageHeader(this, header_allocator, kind.magic, in.file_hash, in.line, out_marks);
  if (!H) return nullptr;
  KZPACKAGE_CHECK check;
  // The tables are claimed before the kind's own check runs, so what that check claims cannot
  // overlap them.
  int ok = Util_BeginPackageCheck(&check, header, H, kind.fixed_bytes) && Util_CheckPackageTables(&check) &&
           (!kind.check || kind.check(&check, header, H));
  Util_EndPackageCheck(&check);
  if (!ok) {
    // A refused header is dropped at once, so no later unload step can follow its unchecked
    // pointers.
    header_allocator->Free(header);
    header = nullptr;
    return nullptr;
  }
  // The tables are fixed up first, which lets the kind's own fix-up use Block and Item.
  Util_FixUpPackageTables(header);
  if (kind.fix_up) kind.fix_up(header);
  return header_allocator;
}

int KZRESOURCECONTEXT::FailLoad() {
  Unload();
  return 0;
}

// The entry's address word named the chunk table until now, so a caller must fetch that table
// before this call replaces it. For an entry of size 100, asking for 160 bytes sets extra to 60;
// asking for 100 or fewer sets it to 0.
int KZRESOURCECONTEXT::AllocBlock(KZPACKAGE_BLOCK* b, KZRESOURCEALLOCATOR* a, uint32_t size, uint32_t alignment,
                                  uint32_t file_hash, uint32_t line) {
  void* block = a->Alloc(size, alignment, file_hash, line);
  if (!block) return 0;
  b->address = Window_ToOffset(block);
  if (!b->address) {  // a block outside the window cannot be named by the header
    a->Free(block);
    return 0;
  }
  // From here the entry's extra room is what the block has past its size
  // (a streamed package's later slot shares live there).
  b->extra = size > b->size ? size - b->size : 0;
  return 1;
}

void KZRESOURCECONTEXT::FreeBlock(KZPACKAGE_BLOCK* b) {
  KZRESOURCEALLOCATOR* a = Util_FindAllocator(this, b->allocator_kind);
  // The address is kept when no allocator is found or it reports failure, so the entry still names
  // its block.
  if (a && a->Free(b->Address())) b->address = 0;
}

void KZRESOURCECONTEXT::UnloadChildren() {
  // Takes the first link afresh on each turn, and unlinks it before Unload, so the loop does not
  // depend on Unload to shorten the list.
  while (!children.Empty()) {
    KZRESOURCE_LINK* l = children.next;
    Util_UnlinkNode(l);
    l->owner->Unload();
  }
}

void KZRESOURCECONTEXT::FreeBlocks() {
  // Before the fix-up an address is a self-relative distance and names no block that could be
  // freed.
  if (!header || !header->fixed_up) return;
  for (uint32_t i = 0; i < header->block_count; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    if (b->address) FreeBlock(b);
  }
}

// Has to come after FreeBlocks, because FreeBlock looks up its allocator through this context.
int KZRESOURCECONTEXT::EndUnload() {
  own_handlers = nullptr;
  own_allocators = nullptr;
  default_handlers = nullptr;
  default_allocators = nullptr;
  if (file.mode != KZFILEHANDLE_MODE_CLOSED) file.Close();
  return 1;
}

// Keeps the path up to and including its first colon: "DVD:a.iff" gives "DVD:". The prefix stays
// empty when there is no colon among the first 31 characters.
void KZRESOURCECONTEXT::SetDevicePrefix(const char16_t* path) {
  device_prefix[0] = 0;
  if (!path) return;
  for (uint32_t i = 0; i + 1 < sizeof device_prefix / sizeof device_prefix[0] && path[i]; ++i) {
    if (path[i] == u':') {
      Util_CopyMemory(device_prefix, path, (i + 1) * sizeof(char16_t));
      device_prefix[i + 1] = 0;
      return;
    }
  }
}

// Joins prefix and inner path: "DVD:" and "b.iff" give "DVD:b.iff", which needs a capacity of 10
// with the terminator. On failure, out may hold a partial text without a terminator.
int KZRESOURCECONTEXT::JoinPackagePath(const char16_t* inner, char16_t* out, uint32_t capacity) const {
  uint32_t n = 0;
  for (; device_prefix[n]; ++n) {
    if (n + 1 >= capacity) return 0;
    out[n] = device_prefix[n];
  }
  for (uint32_t i = 0; inner[i]; ++i) {
    // A path named inside a package stays on the package's own device.
    if (inner[i] == u':' || n + 1 >= capacity) return 0;
    out[n++] = inner[i];
  }
  // Also covers a capacity of 0 with two empty parts, where the terminator below would not fit.
  if (n == 0) return 0;
  out[n] = 0;
  return 1;
}

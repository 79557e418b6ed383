#include "engine/localize/localize.h"

#include <emmintrin.h>

#include <cstddef>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/format_braces.h"

namespace localize_local {

constexpr uint32_t kFileHash = "localize.cpp"_kzhash;

// The key tree and the text block each run up to the other one when it
// follows, else to the end of the data; neither may overlap the head, which
// is all that binding writes.
struct TABLE_EXTENT {
  const KZLOCALIZE_NODE* nodes;
  uint64_t node_count;
  const char16_t* texts;
  uint64_t text_units;
};

int MeasureTable(const KZLOCALIZE_TABLE* head, uint64_t size, TABLE_EXTENT* out) {
  const uint8_t* data = reinterpret_cast<const uint8_t*>(head);
  const uint8_t* end = data + size;
  if (!Util_CheckSelfRelative(&head->key_tree.offset, data, size, sizeof(KZLOCALIZE_NODE), 4) ||
      !Util_CheckSelfRelative(&head->texts.offset, data, size, sizeof(char16_t), 2))
    return 0;
  const uint8_t* tree = Util_SelfRelativeTarget(&head->key_tree.offset, head->key_tree.offset);
  const uint8_t* texts = Util_SelfRelativeTarget(&head->texts.offset, head->texts.offset);
  if (!tree || !texts || tree == texts) return 0;
  const uint8_t* first = data + sizeof(KZLOCALIZE_TABLE);
  if (tree < first || texts < first) return 0;
  const uint8_t* tree_end = texts > tree ? texts : end;
  const uint8_t* text_end = tree > texts ? tree : end;
  out->nodes = reinterpret_cast<const KZLOCALIZE_NODE*>(tree);
  out->node_count = static_cast<uint64_t>(tree_end - tree) / sizeof(KZLOCALIZE_NODE);
  out->texts = reinterpret_cast<const char16_t*>(texts);
  out->text_units = static_cast<uint64_t>(text_end - texts) / sizeof(char16_t);
  return out->node_count > 0;
}

// Every node a search can reach: at most 15 keys, children inside the tree
// and after their parent (so every walk ends), and texts that start inside
// the block with a terminator after them. A search only reaches nodes below
// the highest child index seen, and those are checked in order.
int CheckTree(const TABLE_EXTENT& t) {
  int64_t last_nul = static_cast<int64_t>(t.text_units) - 1;
  while (last_nul >= 0 && t.texts[last_nul] != 0) --last_nul;
  uint64_t reach = 1;
  for (uint64_t n = 0; n < reach; ++n) {
    const KZLOCALIZE_NODE& node = t.nodes[n];
    if (node.key_count > KZLOCALIZE_NODE_KEYS) return 0;
    if (node.child_count > 0) {
      const uint64_t last = uint64_t{node.first_child} + node.child_count - 1;
      // Child index 0 is "no child"; every other one must come later.
      const uint64_t lowest = node.first_child ? node.first_child : 1;
      if (last > 0 && (lowest <= n || last >= t.node_count)) return 0;
      if (last + 1 > reach) reach = last + 1;
    }
    for (uint32_t i = 0; i < node.key_count; ++i)
      if (static_cast<int64_t>(node.entries[i].offset) > last_nul) return 0;
  }
  return 1;
}

// The first of a node's k keys at or above the id, k when none is: the
// 15 keys compared at once (the scan's own answer, sorted or not), so the
// walk takes no branch that hangs on where the id falls in the node.
uint32_t FirstKeyAtOrAbove(const KZLOCALIZE_NODE& node, uint32_t id, uint32_t k) {
  static_assert(offsetof(KZLOCALIZE_NODE, entries) == 8 && sizeof(KZLOCALIZE_ENTRY) == 8, "keys every 8 bytes");
  const __m128* words = reinterpret_cast<const __m128*>(&node);
  const __m128i flip = _mm_set1_epi32(static_cast<int32_t>(0x80000000u));
  const __m128i below = _mm_xor_si128(_mm_set1_epi32(static_cast<int32_t>(id)), flip);
  // Lanes: the head's first word, then keys 0-2; keys 3-6; 7-10; 11-14.
  __m128i lower[4];
  for (int q = 0; q < 4; ++q) {
    const __m128 keys = _mm_shuffle_ps(_mm_loadu_ps(reinterpret_cast<const float*>(words + 2 * q)),
                                       _mm_loadu_ps(reinterpret_cast<const float*>(words + 2 * q + 1)),
                                       _MM_SHUFFLE(2, 0, 2, 0));
    lower[q] = _mm_cmpgt_epi32(below, _mm_xor_si128(_mm_castps_si128(keys), flip));  // key < id
  }
  const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(lower[0], lower[1]), _mm_packs_epi32(lower[2], lower[3]));
  const uint32_t at_or_above = ~static_cast<uint32_t>(_mm_movemask_epi8(bytes)) >> 1 & ((1u << k) - 1);
  return at_or_above ? static_cast<uint32_t>(__builtin_ctz(at_or_above)) : k;
}

// The window base is read once per search: every link and pointer of a
// bound table is an offset from it.
const char16_t* FindInTable(const uint8_t* base, const KZLOCALIZE_TABLE* table, uint32_t id) {
  const KZLOCALIZE_NODE* nodes = reinterpret_cast<const KZLOCALIZE_NODE*>(base + table->key_tree.offset);
  uint32_t n = 0;
  for (;;) {
    const KZLOCALIZE_NODE& node = nodes[n];
    const uint32_t k = node.key_count, c = node.child_count;
    const uint32_t i = FirstKeyAtOrAbove(node, id, k);
    uint32_t next;
    if (i < k) {
      if (node.entries[i].id == id)
        return reinterpret_cast<const char16_t*>(base + table->texts.offset) + node.entries[i].offset;
      next = i < c ? node.first_child + i : 0;
    } else {
      next = c > k ? node.first_child + c - 1 : 0;
    }
    if (next == 0) return nullptr;
    n = next;
  }
}

// The item's data in its first block of the data kind, up to the block's end.
uint8_t* ItemData(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, uint64_t* out_size) {
  for (uint32_t i = 0; i < item->block_count && i < header->block_count; ++i) {
    KZPACKAGE_BLOCK* block = header->Block(i);
    if (block->data_kind != KZRESOURCE_DATA_KIND || item->offsets[i] == KZPACKAGE_NO_OFFSET) continue;
    if (item->offsets[i] >= block->size || !block->address) return nullptr;
    *out_size = block->size - item->offsets[i];
    return block->Address() + item->offsets[i];
  }
  return nullptr;
}

}  // namespace localize_local

KZLOCALIZE::KZLOCALIZE() {
  lock.Init();
  tables = static_cast<KZLOCALIZE_TABLE*>(
      Util_AllocMemory(sizeof(KZLOCALIZE_TABLE), 4, localize_local::kFileHash, __LINE__));
  if (tables) {
    tables->next = tables;
    tables->prev = tables;
    tables->key_tree.offset = 0;
    tables->texts.offset = 0;
  }
}

void KZLOCALIZE::Init() {
  KZRESOURCEHANDLER* handlers = &Util_GetResourceRegistry().handlers;
  KZLOCALIZE_RESOURCE_HANDLER& handler = Util_GetLocalizeResourceHandler();
  handler.Unlink();
  handler.LinkFront(handlers->prev);
}

const char16_t* KZLOCALIZE::FindString(uint32_t text_id) {
  if (!tables) return nullptr;
  const uint32_t id = text_id | 1u;
  const uint8_t* base = Window_Base();
  UTIL_SCOPED_LOCK hold(lock);
  for (const KZLOCALIZE_TABLE* t = tables->next.get(); t != tables;
       t = reinterpret_cast<const KZLOCALIZE_TABLE*>(base + t->next.offset))
    if (const char16_t* text = localize_local::FindInTable(base, t, id)) return text;
  return nullptr;
}

void KZLOCALIZE::FormatString(KZSTRINGBUFFER* pipe, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments) {
  if (arguments) arguments->cursor = 0;
  const char16_t* text = FindString(text_id);
  if (text) Util_FormatBracesCore(pipe, text, &arguments);
}

void KZLOCALIZE::WriteTextArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value) return;
  const char16_t* text = Util_GetLocalize().FindString(*static_cast<const uint32_t*>(value));
  if (!text) text = u"";
  Util_WriteArgWideText(pipe, &text, format);
}

int KZLOCALIZE::BindTable(void* data, uint64_t size) {
  KZLOCALIZE_TABLE* head = static_cast<KZLOCALIZE_TABLE*>(data);
  if (!tables || !head || size < sizeof(KZLOCALIZE_TABLE) || size > KZWINDOW_SIZE ||
      (reinterpret_cast<uintptr_t>(head) & 3) || !Window_Contains(head, size))
    return 0;
  // Stored links name the table itself; anything else is not a table in its
  // stored form (one that is bound already, for instance).
  if (head->next.offset != KZLOCALIZE_STORED_NEXT || head->prev.offset != KZLOCALIZE_STORED_PREV) return 0;
  localize_local::TABLE_EXTENT extent;
  if (!localize_local::MeasureTable(head, size, &extent) || !localize_local::CheckTree(extent)) return 0;
  Util_FixUpSelfRelative(&head->key_tree.offset);
  Util_FixUpSelfRelative(&head->texts.offset);
  UTIL_SCOPED_LOCK hold(lock);
  head->prev = tables;
  head->next = tables->next;
  tables->next->prev = head;
  tables->next = head;
  return 1;
}

void KZLOCALIZE::UnbindTable(void* data) {
  KZLOCALIZE_TABLE* head = static_cast<KZLOCALIZE_TABLE*>(data);
  if (!tables || !head) return;
  {
    // Only a table of the list is touched: one that was refused, or never
    // bound, keeps whatever bytes it has.
    UTIL_SCOPED_LOCK hold(lock);
    KZLOCALIZE_TABLE* t = tables->next.get();
    while (t != tables && t != head) t = t->next.get();
    if (t != head) return;
    KZLOCALIZE_TABLE* prev = head->prev.get();
    KZLOCALIZE_TABLE* next = head->next.get();
    prev->next = next;
    next->prev = prev;
  }
  head->next = head;
  head->prev = head;
  Util_UndoSelfRelative(&head->next.offset);
  Util_UndoSelfRelative(&head->prev.offset);
  Util_UndoSelfRelative(&head->key_tree.offset);
  Util_UndoSelfRelative(&head->texts.offset);
}

KZLOCALIZE& Util_GetLocalize() {
  static KZLOCALIZE localize;
  return localize;
}

void Util_RegisterLocalize() { KZLIBRARY::RegisterInitFunction(&Util_GetLocalize(), 0); }

int KZLOCALIZE_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint64_t size = 0;
  uint8_t* data = item && header ? localize_local::ItemData(item, header, &size) : nullptr;
  return data ? Util_GetLocalize().BindTable(data, size) : 0;
}

int KZLOCALIZE_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint64_t size = 0;
  uint8_t* data = item && header ? localize_local::ItemData(item, header, &size) : nullptr;
  if (data) Util_GetLocalize().UnbindTable(data);
  return 1;
}

KZLOCALIZE_RESOURCE_HANDLER& Util_GetLocalizeResourceHandler() {
  static KZLOCALIZE_RESOURCE_HANDLER handler;
  return handler;
}

// ------------------------------------------------------------ token expansion

uint32_t Util_ReadTokenNameHash(const char16_t** cursor) {
  const char16_t* start = *cursor;
  const char16_t* p = start;
  while (*p && *p != u':' && *p != u'}') ++p;
  const int32_t count = static_cast<int32_t>(p - start);
  *cursor = *p ? p + 1 : p;
  return count ? Util_HashWideStringUpper(start, count) : 0;
}

KZLOCALIZE_PARAMETER_HANDLER::~KZLOCALIZE_PARAMETER_HANDLER() { Unlink(); }

void KZLOCALIZE_PARAMETER_HANDLER::LinkFront(KZLOCALIZE_PARAMETER_HANDLER* head) {
  Unlink();
  prev = head;
  next = head->next;
  head->next->prev = this;
  head->next = this;
}

void KZLOCALIZE_PARAMETER_HANDLER::Unlink() {
  prev->next = next;
  next->prev = prev;
  prev = next = this;
}

void Util_ExpandParameterToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!format || !value) return;
  const char16_t* cursor = format;
  const uint32_t hash = Util_ReadTokenNameHash(&cursor);
  KZLOCALIZE_PARAMETER_HANDLER* head = *static_cast<KZLOCALIZE_PARAMETER_HANDLER* const*>(value);
  if (hash && head) KZLOCALIZE_PARAMETER_HANDLER::Dispatch(head, pipe, hash, &cursor);
}

intptr_t KZLOCALIZE_PARAMETER_HANDLER::Dispatch(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe,
                                                uint32_t namespace_hash, const char16_t** cursor) {
  for (KZLOCALIZE_PARAMETER_HANDLER* h = head->next; h != head; h = h->next)
    if (h->namespace_hash == namespace_hash) return h->Expand(head, pipe, cursor);
  return reinterpret_cast<intptr_t>(head);
}

KZLOCALIZE_PARAMETER_HANDLER_LIST::~KZLOCALIZE_PARAMETER_HANDLER_LIST() { Clear(); }

void KZLOCALIZE_PARAMETER_HANDLER_LIST::Clear() {
  while (next != this) next->Unlink();
  Unlink();
}

/*
 * Carries editor frames from a socket to the UI runtime and sends the answers back. The command
 * thread receives bytes into a ring. On the main thread ProcessCommands takes frames out of it,
 * and Execute applies each to element trees, packages or runtime flags. Answers go through
 * SendFrame to the reply connection, which the reply thread only accepts and closes. One lock
 * covers the ring positions and another the reply stream, while the uploaded trees and stored
 * strings are handled without a lock and belong to the main thread. InitModule must have made the
 * locks, events and link context before anything else runs.
 */
#include "ui/menu/ui_comm.h"
#include "ui/scene/ui_element_draw.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/net/debug_client.h"
#include "engine/net/socket.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/thread/thread.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_runtime.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"

namespace ui_comm_local {

constexpr uint32_t kTag = "ui_comm.cpp"_kzhash;
constexpr uint32_t kReceivePiece = 256;
constexpr uint32_t kStartEvent = 0x4ECEB9F1u;
constexpr uint32_t kKindLocator = 0x8A901914u;
constexpr uint32_t kKeyX = 0x95F194B8u, kKeyY = 0xE2F6A42Eu;
constexpr uint32_t kOriginX = 0x732CE3B7u, kOriginY = 0x042BD321u;
// Upload carries scene times over for at most this many elements, counted in SaveTimes' walk
// order. Later ones keep the times of the new tree.
constexpr int32_t kSavedTimes = 64;

// ------------------------------------------------------------------ state

uint8_t ring[KZUICOMM_RING_BYTES];
uint32_t ring_read = 0, ring_write = 0;  // under lock
UTIL_LOCK lock;
THREAD_EVENT space_event;
THREAD_EVENT reply_drop_event;
UTIL_LOCK send_lock;
int32_t init_calls = 0;
int32_t started = 0;

// The fields add up to the 12 bytes on the wire: 4 + 2 + 2 + 4. ProcessCommands copies them one by
// one, so their order here must match the frame.
struct HEADER {
  uint32_t marker;
  uint16_t version;
  uint16_t length;
  uint32_t command;
};
HEADER pending = {};
// 1 while a header has left the ring and its payload has not yet arrived in full. It lets a frame
// span several ProcessCommands calls.
int32_t pending_flag = 0;
// Gives Execute the payload in one piece, since it may wrap round the end of the ring. The next
// frame overwrites it, so whatever must outlive the command has to be copied.
uint8_t payload[65536];

KZSOCKETSTREAM command_stream, reply_stream;  // the connections
KZSOCKETSTREAM command_listener, reply_listener;
std::atomic<int32_t> command_live{0}, reply_live{0};
std::atomic<int32_t> stop{0};
std::atomic<int32_t> refused{0};
uint16_t command_port = KZUICOMM_COMMAND_PORT, reply_port = KZUICOMM_REPLY_PORT;
std::atomic<uint16_t> command_bound{0}, reply_bound{0};

// InitModule builds the context in this storage by placement new, so no destructor runs for it at
// program exit.
alignas(16) uint8_t link_context_storage[sizeof(KZUIDYNAMICCONTEXT)];
KZUIDYNAMICCONTEXT* link_context = nullptr;

// The strings the editor stored into element values, sorted by address.
const char16_t** strings = nullptr;
int32_t string_count = 0, string_capacity = 0;

struct SAVED_TIME {
  uint32_t name;
  float time;
};

// Unsigned subtraction and the mask give the right count after a wrap, as long as the ring size is
// a power of two: write 10 and read 65530 give 16. Equal positions mean empty.
uint32_t Used() {
  return (ring_write - ring_read) & (KZUICOMM_RING_BYTES - 1);
}

// Free room contiguous at write; the writer always leaves one byte.
uint32_t ContiguousFree() {
  // Room stops one byte short of ring_read, because a write that caught up with it would make a
  // full ring look empty.
  if (ring_write < ring_read) return ring_read - ring_write - 1;
  uint32_t room = KZUICOMM_RING_BYTES - ring_write;
  // With ring_read at 0, filling to the end would wrap ring_write to 0 and equal it. For example,
  // write 65000 leaves 536 bytes to the end, of which 535 may be used.
  if (ring_read == 0) --room;
  return room;
}

// Copies without moving ring_read. It takes no lock: the caller has already checked that n bytes
// are there, and the writer stays out of the unread part until Consume gives it up.
void Peek(void* out, uint32_t n) {
  auto* o = static_cast<uint8_t*>(out);
  for (uint32_t i = 0; i < n; ++i) o[i] = ring[(ring_read + i) & (KZUICOMM_RING_BYTES - 1)];
}

void Consume(uint32_t n) {
  lock.Enter();
  ring_read = (ring_read + n) & (KZUICOMM_RING_BYTES - 1);
  lock.Leave();
  // The signal comes after ring_read has moved, so a command thread woken from a full ring finds
  // room when it looks again.
  space_event.Signal();
}

uint32_t U32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

KZHEAPINTERFACE* Heap() { return VelkoMenu_GetUiHeap(); }

// ---------------------------------------------------------------- strings

int32_t StringIndex(const char16_t* s) {
  // Binary search by address, not by content. A miss returns -(insertion point) - 1, which is
  // negative even for point 0. With three entries and an address between the second and third, low
  // ends at 2 and the result is -3, which AddString turns back into 2.
  int32_t low = 0, high = string_count;
  while (low < high) {
    const int32_t mid = (low + high) / 2;
    if (strings[mid] == s) return mid;
    if (strings[mid] < s) low = mid + 1;
    else high = mid;
  }
  return -low - 1;
}

// The capacity must be at least string_count, since all entries are copied. A failed allocation
// leaves the old array and capacity as they were, which is why AddString checks the room again
// after calling this.
void ResizeStrings(int32_t capacity) {
  KZHEAPINTERFACE* heap = Heap();
  if (!heap) return;
  if (capacity == 0) {
    if (strings) heap->Free(strings, kTag, __LINE__);
    strings = nullptr;
    string_capacity = 0;
    return;
  }
  auto** a = static_cast<const char16_t**>(heap->Alloc(static_cast<uint32_t>(capacity * sizeof(char16_t*)), 8,
                                                        KZHEAP_PLACEMENT_DEFAULT, kTag, __LINE__));
  if (!a) return;
  if (strings) {
    std::memcpy(a, strings, static_cast<size_t>(string_count) * sizeof *a);
    heap->Free(strings, kTag, __LINE__);
  }
  strings = a;
  string_capacity = capacity;
}

void AddString(const char16_t* s) {
  int32_t at = StringIndex(s);
  if (at >= 0) return;
  at = -at - 1;
  if (string_count >= string_capacity) ResizeStrings(string_capacity * 2 < 2 ? 2 : string_capacity * 2);
  if (string_count >= string_capacity) return;
  // Opens a gap at the insertion point. Appending instead would break the address order that
  // StringIndex depends on.
  std::memmove(strings + at + 1, strings + at, static_cast<size_t>(string_count - at) * sizeof *strings);
  strings[at] = s;
  ++string_count;
}

// Frees the string when it is one of the link's.
void RemoveString(const char16_t* s) {
  // Text that is not in the array, such as a string inside an uploaded tree's own block, is not
  // the link's to free and is left alone.
  const int32_t at = s && string_count ? StringIndex(s) : -1;
  if (at < 0) return;
  std::memmove(strings + at, strings + at + 1, static_cast<size_t>(string_count - at - 1) * sizeof *strings);
  --string_count;
  if (Heap()) Heap()->Free(const_cast<char16_t*>(s), kTag, __LINE__);
  // The array shrinks only while more than 2 entries remain: capacity 8 drops to 4 when the count
  // reaches 4, then stays at 4 until the last entry goes and the array is freed.
  if (string_count == 0) ResizeStrings(0);
  else if (string_count <= string_capacity / 2 && string_count > 2) ResizeStrings(string_capacity / 2 < 2 ? 2 : string_capacity / 2);
}

// --------------------------------------------------------------- elements

KZUIELEMENT* NamedTree(uint32_t name) {
  return static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, name, KZUIELEMENT_TYPE));
}

// A parent of 0 means that the element is itself a whole tree. Otherwise the search covers what
// lies below the parent tree's root, and the root itself is not a candidate.
KZUIELEMENT* FindPair(uint32_t parent, uint32_t element) {
  if (parent == 0) return NamedTree(element);
  KZUIELEMENT* tree = NamedTree(parent);
  return tree ? VelkoMenu_FindElementInChain(tree->FirstChild(), element) : nullptr;
}

// The start state's set-value command for the key takes the new value, so
// that a reset of the element restores it.
void PatchStartValue(KZUIELEMENT* e, uint32_t key, uint32_t mode, uint32_t value) {
  KZUIELEMENT_COMMAND_LIST* list = VelkoMenu_FindCommandList(VelkoMenu_FindEventGroup(e, UI_STATE_START), kStartEvent);
  if (!list) return;
  uint8_t* c = list->Commands();
  // Commands differ in size, so the walk steps by each one's own byte count and must pass over
  // every command before the match.
  for (uint32_t i = 0, n = list->Count(); i < n && c; ++i, c += UiCommand_Bytes(c)) {
    if (UiCommand_Opcode(c) != UICMD_SET_VALUE || UiCommand_ArgCount(c) < 2) continue;
    const UI_VALUE first = UiCommand_Argument(c, 0);
    if (first.tag != UI_TAG_HASH || first.payload != key) continue;
    // The command is rewritten in place with its size unchanged, so the commands after it stay
    // where they are. The first match ends the search.
    c[2] = static_cast<uint8_t>(mode);
    std::memcpy(c + 8, &value, 4);
    return;
  }
}

void StoreValue(KZUIELEMENT* e, uint32_t key, const UI_VALUE& v) {
  if (KZUIDATABASE* db = UiElement_Database(e)) db->SetValue(key, &v);
}

// Walks depth first through siblings and children, so an element comes before its children in the
// table. An element whose time GetFloat does not supply is recorded as 0.
void SaveTimes(KZUIELEMENT* e, SAVED_TIME* saved, int32_t* count) {
  for (; e; e = e->NextSibling()) {
    float time = 0.0f;
    KZUIDATABASE::GetFloat(UiElement_Database(e), KZUI_ATTR_SCENE_TIME, &time);
    if (*count < kSavedTimes) saved[(*count)++] = {e->name, time};
    SaveTimes(e->FirstChild(), saved, count);
  }
}

// Matches by name, because the new tree's elements lie at other addresses. If a name was saved
// twice, the first entry wins; an element with no entry keeps its own time.
void RestoreTimes(KZUIELEMENT* e, const SAVED_TIME* saved, int32_t count) {
  for (; e; e = e->NextSibling()) {
    for (int32_t i = 0; i < count; ++i)
      if (saved[i].name == e->name) {
        StoreValue(e, KZUI_ATTR_SCENE_TIME, UI_VALUE::Float(saved[i].time));
        break;
      }
    RestoreTimes(e->FirstChild(), saved, count);
  }
}

// Takes every displayed or parked tree whose bytes lie in the context off
// the screen before its blocks go.
void TakeDownTreesIn(KZRESOURCECONTEXT* context) {
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  KZPACKAGE_HEADER* h = context->header;
  if (!h) return;
  // A package is spread over several blocks, so a pointer belongs to it if it falls within any
  // block's address range. Blocks without an address are passed over.
  const auto inside = [h](const void* p) {
    for (uint32_t b = 0; b < h->block_count; ++b) {
      const KZPACKAGE_BLOCK* block = h->Block(b);
      const uint8_t* base = block->Address();
      if (base && p >= base && p < base + block->size) return 1;
    }
    return 0;
  };
  // Deferred changes go first, so that none is left naming a tree whose memory is about to be
  // released.
  UI_SYSTEM::DropDeferredChanges(s, inside);
  // Both lists are walked from the end, because a removal moves later entries down and a forward
  // walk would skip the one that slides into the gap.
  for (int32_t i = s->displayed_count - 1; i >= 0; --i)
    if (inside(s->displayed[i])) UI_SYSTEM::RemoveElement(s, s->displayed[i]);
  for (int32_t i = s->parked_count - 1; i >= 0; --i)
    if (inside(s->parked[i])) {
      KZUIELEMENT* tree = s->parked[i];
      std::memmove(s->parked + i, s->parked + i + 1, static_cast<size_t>(s->parked_count - i - 1) * sizeof(KZUIELEMENT*));
      s->parked[--s->parked_count] = nullptr;
      VelkoMenu_ReleaseElementTree(s, tree);
    }
}

// The tree pointer must also be the start of a UI heap block, as it is for trees made by Upload. A
// tree inside a package must not come here. It is taken out of the deferred changes, the displayed
// list and the parked list before its memory goes.
void FreeTree(KZUIELEMENT* tree) {
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  UI_SYSTEM::DropDeferredChanges(s, [tree](const void* p) { return p == tree; });
  if (UI_SYSTEM::IsDisplayed(s, tree)) UI_SYSTEM::RemoveElement(s, tree);
  if (UI_SYSTEM::IsParked(s, tree)) {
    for (int32_t i = 0; i < s->parked_count; ++i)
      if (s->parked[i] == tree) {
        std::memmove(s->parked + i, s->parked + i + 1, static_cast<size_t>(s->parked_count - i - 1) * sizeof(KZUIELEMENT*));
        s->parked[--s->parked_count] = nullptr;
        break;
      }
    VelkoMenu_ReleaseElementTree(s, tree);
  }
  if (Heap()) Heap()->Free(tree, kTag, __LINE__);
}

// ---------------------------------------------------------------- replies

void ReplyValue(KZUIELEMENT* e, uint32_t key, uint32_t tag_word) {
  uint8_t out[16 + 4 + 2 * 4096];
  // The reply starts as an expression with value 0, and that is what the editor gets when the key
  // is missing or its value cannot be resolved.
  uint32_t words[5] = {e->name, key, tag_word, UI_TAG_EXPRESSION, 0};
  uint32_t length = 20;
  UI_VALUE raw = UI_VALUE::Empty(), v;
  KZUIDATABASE* db = UiElement_Database(e);
  const char16_t* text = nullptr;
  uint32_t characters = 0;
  if (db && db->Lookup(key, &raw) && UI_VALUE::Resolve(&raw, &v, db)) {
    words[3] = v.tag;
    switch (v.tag) {
      case UI_TAG_FLOAT:
      case UI_TAG_INT:
      case UI_TAG_HASH: words[4] = v.payload; break;
      case UI_TAG_STRING:
        // Text follows the five words, cut at 4096 characters so that it fits in out, and the
        // fifth word holds its length. For "abc" that word is 3 and the frame payload is 20 + 6 =
        // 26 bytes.
        text = v.Pointer16();
        while (text && text[characters] && characters < 4096) ++characters;
        words[4] = characters;
        break;
      default: words[4] = 0; break;
    }
  }
  std::memcpy(out, words, 20);
  if (characters) {
    std::memcpy(out + 20, text, 2 * characters);
    length += 2 * characters;
  }
  KZUICOMM::SendFrame(0xCE10E844u, length, out);
}

void ReplyValues(KZUIELEMENT* e, uint32_t tag_word) {
  static uint8_t out[65536];
  KZUIDATABASE* db = UiElement_Database(e);
  uint32_t n = db ? static_cast<uint32_t>(db->Count()) : 0;
  // (65536 - 12) / 12 gives 5460 entries, so the largest reply is 12 + 65520 = 65532 bytes, still
  // under the 65535 that SendFrame accepts.
  if (n > (sizeof out - 12) / 12) n = (sizeof out - 12) / 12;
  const uint32_t head[3] = {e->name, n, tag_word};
  std::memcpy(out, head, 12);
  for (uint32_t i = 0; i < n; ++i) {
    UI_VALUE v = UI_VALUE::Empty();
    db->ValueAt(&v, static_cast<int32_t>(i));
    uint32_t word = v.payload;
    // These payloads refer to memory of this process and mean nothing to the editor, so 0 is sent;
    // the tag still tells what kind of value it is.
    if (v.tag == UI_TAG_STRING || v.tag == UI_TAG_TEXT || v.tag == UI_TAG_DATABASE) word = 0;
    // An expression keeps its own tag, but its word is the payload it resolves to now, or 0 when
    // it does not resolve.
    if (v.tag == UI_TAG_EXPRESSION) {
      UI_VALUE r;
      word = UI_VALUE::Resolve(&v, &r, db) ? r.payload : 0;
    }
    const uint32_t entry[3] = {db->KeyAt(static_cast<int32_t>(i)), v.tag, word};
    std::memcpy(out + 12 + 12 * i, entry, 12);
  }
  KZUICOMM::SendFrame(0xD5713F60u, 12 + 12 * n, out);
}

void LoadPackage(const uint8_t* p, uint32_t length) {
  // 1022 bytes are 511 characters, which leaves the last element of the zeroed path as its
  // terminator. An odd trailing byte is dropped by the copy below.
  if (length > 1022 || !link_context) return;
  char16_t path[512] = {};
  std::memcpy(path, p, length & ~1u);
  const uint32_t hash = Util_HashWideString(path, 511);
  for (KZRESOURCE_LINK* l = link_context->children.next; l != &link_context->children; l = l->next)
    if (l->owner->name_hash == hash) {
      // A package already loaded under the same path is removed before the new load: first its
      // trees leave the screen, then it is unlinked, unloaded and deleted. If the load then fails,
      // neither the old nor the new one is present. The loop must end here, since the link it
      // stands on is gone.
      KZRESOURCECONTEXT* old = l->owner;
      TakeDownTreesIn(old);
      old->UnlinkSibling();
      old->Unload();
      delete old;
      break;
    }
  auto* context = new KZSTATICCONTEXT();
  KZRESOURCE_GLOBAL& registry = Util_GetResourceRegistry();
  if (context->Load(hash, path, nullptr, &registry.allocators, nullptr, &registry.handlers, nullptr, 0, 0, kTag,
                    __LINE__)) {
    link_context->AddChild(context);
  } else {
    context->Unload();
    delete context;
  }
}

void Upload(const uint8_t* p, uint32_t length) {
  KZHEAPINTERFACE* heap = Heap();
  if (!heap || length < sizeof(KZUIELEMENT) || !link_context) return;
  auto* block = static_cast<uint8_t*>(heap->Alloc(length, 4, KZHEAP_PLACEMENT_DEFAULT, kTag, __LINE__));
  if (!block) return;
  // The tree needs a block of its own because payload is reused by the next frame. BindTree then
  // works on this copy, and a copy it rejects is freed without having been seen by the runtime.
  std::memcpy(block, p, length);
  auto* tree = reinterpret_cast<KZUIELEMENT*>(block);
  if (!UiElement_BindTree(block, length, tree)) {
    heap->Free(block, kTag, __LINE__);
    return;
  }
  KZRESOURCECONTEXT* holder = nullptr;
  // An uploaded tree of the same name is replaced under its existing item. Times are read while
  // the old tree still exists, the runtime is switched to the new tree before the old one is
  // freed, and the times are put back last.
  if (RESOURCE_ITEM* item = link_context->FindElementItem(tree->name, KZUIELEMENT_TYPE, &holder)) {
    KZUIELEMENT* old = link_context->ItemElement(item);
    SAVED_TIME saved[kSavedTimes];
    int32_t count = 0;
    SaveTimes(old, saved, &count);
    UI_SYSTEM* s = VelkoMenu_GetUiSystem();
    UI_SYSTEM::ReplaceElement(s, old, tree);
    FreeTree(old);
    link_context->SetItemData(item, tree);
    RestoreTimes(tree, saved, count);
    return;
  }
  RESOURCE_ITEM* item = link_context->AllocItem();
  if (!item) {
    heap->Free(block, kTag, __LINE__);
    return;
  }
  item->name_hash = tree->name;
  item->type_hash = KZUIELEMENT_TYPE;
  // On success the context's item refers to the block, which stays allocated until a later upload
  // or a remove command frees it. On failure both the item and the block are given back here.
  if (!link_context->AddItem(item, tree)) {
    link_context->FreeItem(item);
    heap->Free(block, kTag, __LINE__);
  }
}

void StoreText(const uint8_t* p, uint32_t length, uint32_t tag) {
  if (length < 12) return;
  KZUIELEMENT* e = FindPair(U32(p), U32(p + 4));
  KZUIDATABASE* db = UiElement_Database(e);
  const uint32_t key = U32(p + 8);
  if (!db || !Heap()) return;  // nothing kept for an element that is not found
  // The text has no terminator in the frame, so one is added. A length of 18 gives (18 - 12) / 2 =
  // 3 characters and an allocation of 8 bytes.
  const uint32_t n = (length - 12) / 2;
  auto* text = static_cast<char16_t*>(Heap()->Alloc((n + 1) * 2, 4, KZHEAP_PLACEMENT_DEFAULT, kTag, __LINE__));
  if (!text) return;
  std::memcpy(text, p + 12, 2 * n);
  text[n] = 0;
  UI_VALUE previous = UI_VALUE::Empty();
  // The replaced text is freed only if the link stored it. This must happen before SetValue, after
  // which the old pointer can no longer be looked up.
  if (db->Lookup(key, &previous) && previous.tag == tag) RemoveString(previous.Pointer16());
  const UI_VALUE v = {Window_ToOffset(text), tag};
  db->SetValue(key, &v);
  AddString(text);
}

// Runs one complete frame; every read stays inside the payload.
void Execute(uint32_t command, const uint8_t* p, uint32_t n) {
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  switch (command) {
    case 0x095C70F9u:  // embedding: no counterpart here
    case 0x504DF9A7u:
    case 0xCB88075Au:
      break;
    case 0x1340D049u:
      KZUICOMM::SendFrame(0xC2DF410Cu, 0, nullptr);
      break;
    case 0x0FDE4949u:
    case 0x6A3758F3u:
    case 0xD22CE83Bu:
      if (n >= 16)
        if (KZUIELEMENT* e = FindPair(U32(p), U32(p + 4))) {
          const uint32_t key = U32(p + 8);
          uint32_t value = U32(p + 12);
          // The three commands differ only in the type they store. The tag goes into the live
          // value and the mode into the start command, and the two use different numbers: an int
          // is mode 1, a hash 2 and a float 0.
          const uint32_t tag = command == 0x0FDE4949u ? UI_TAG_INT : command == 0x6A3758F3u ? UI_TAG_HASH : UI_TAG_FLOAT;
          const uint32_t mode = command == 0x0FDE4949u ? 1 : command == 0x6A3758F3u ? 2 : 0;
          // For a locator the position is stored relative to its origin: 110 sent for an origin of
          // 100 becomes 10. The converted value goes to both the database and the start command,
          // so a reset gives the same place.
          if (command == 0xD22CE83Bu && e->kind == kKindLocator && (key == kKeyX || key == kKeyY)) {
            float origin = 0.0f, f;
            KZUIDATABASE::GetFloat(UiElement_Database(e), key == kKeyX ? kOriginX : kOriginY, &origin);
            std::memcpy(&f, &value, 4);
            f -= origin;
            std::memcpy(&value, &f, 4);
          }
          StoreValue(e, key, {value, tag});
          PatchStartValue(e, key, mode, value);
        }
      break;
    case 0x108CF714u:
      if (n >= 12)
        if (KZUIELEMENT* e = VelkoMenu_FindElementByName(U32(p))) {
          const uint32_t bits = U32(p + 4), mask = U32(p + 8);
          // Only bits in the mask change. Flags 5 with bits 2 and mask 3 become (5 & ~3) | 2 = 6.
          e->flags = static_cast<uint16_t>((e->flags & ~mask) | (bits & mask));
          if (bits & 1u) s->countdown = 1.0f;
        }
      break;
    case 0x13602108u:
      if (n >= 4) {
        const uint32_t name = U32(p);
        // Any displayed tree of this name leaves the screen, but only one that has an item in the
        // link's own context is also freed below.
        if (KZUIELEMENT* t = NamedTree(name); t && UI_SYSTEM::IsDisplayed(s, t)) UI_SYSTEM::RemoveElement(s, t);
        KZRESOURCECONTEXT* holder = nullptr;
        if (RESOURCE_ITEM* item = link_context ? link_context->FindElementItem(name, KZUIELEMENT_TYPE, &holder) : nullptr) {
          KZUIELEMENT* tree = link_context->ItemElement(item);
          link_context->RemoveItem(item);
          link_context->FreeItem(item);
          FreeTree(tree);
        }
      }
      break;
    case 0x35AFB221u:
      if (n >= 4) UI_SYSTEM::RemoveElement(s, NamedTree(U32(p)));
      break;
    case 0x3D5FC09Cu:
      if (n >= 4) {
        uint32_t out[2 + 32];
        // The list is cut to the 32 names that out can hold. The request's word is echoed as the
        // second word of the reply, ahead of the names.
        const uint32_t count = s->displayed_count < 32 ? static_cast<uint32_t>(s->displayed_count) : 32;
        out[0] = count;
        out[1] = U32(p);
        for (uint32_t i = 0; i < count; ++i) out[2 + i] = s->displayed[i]->name;
        KZUICOMM::SendFrame(0xB99468B8u, 8 + 4 * count, out);
      }
      break;
    case 0x58481E32u:
      LoadPackage(p, n);
      break;
    case 0x5EFF17E8u:
      if (n >= 8) VelkoMenu_UpdateSceneElements(s, U32(p), U32(p + 4));
      break;
    case 0x6B3DB976u:
      if (n >= 12)
        if (KZUIELEMENT* e = VelkoMenu_FindElementByName(U32(p))) ReplyValue(e, U32(p + 4), U32(p + 8));
      break;
    case 0x94A59538u:
      StoreText(p, n, UI_TAG_STRING);
      break;
    case 0x9FB84F95u:
      StoreText(p, n, UI_TAG_EXPRESSION);
      break;
    case 0xB4589FA5u:
      if (n >= 8)
        if (KZUIELEMENT* e = VelkoMenu_FindElementByName(U32(p))) ReplyValues(e, U32(p + 4));
      break;
    case 0xBCD09637u:
      if (n >= 4) UI_SYSTEM::UnparkElement(s, U32(p));
      break;
    case 0xC3CD40B8u:
      if (n >= 4)
        if (KZUIELEMENT* t = NamedTree(U32(p)); t && !UI_SYSTEM::IsDisplayed(s, t) && !UI_SYSTEM::IsParked(s, t))
          UI_SYSTEM::AddElement(s, t, 0);
      break;
    case 0xCA3598CBu:
      UI_SYSTEM::RemoveTopElement(s);
      break;
    case 0xCB89B802u:
      if (n >= 4) UI_SYSTEM::ParkElement(s, U32(p));
      break;
    case 0xCCF12792u:
      if (n >= 4) {
        const KZUIELEMENT* top = UI_SYSTEM::GetTopElement(s);
        const uint32_t out[2] = {top ? top->name : 0u, U32(p)};
        KZUICOMM::SendFrame(0x217F95BBu, 8, out);
      }
      break;
    case 0xD630AB73u:
      if (n >= 12)
        if (KZUIELEMENT* e = FindPair(U32(p), U32(p + 4))) {
          const uint32_t old_name = e->name, new_name = U32(p + 8);
          KZRESOURCECONTEXT* holder = nullptr;
          // The item must be looked up before the element's name changes, since the old name is
          // the key. It is renamed only if it holds this very element; a child that shares a
          // tree's name must not rename that tree's item.
          RESOURCE_ITEM* item = link_context ? link_context->FindElementItem(old_name, KZUIELEMENT_TYPE, &holder) : nullptr;
          if (item && link_context->ItemElement(item) == e) link_context->RenameItem(item, new_name);
          e->name = new_name;
        }
      break;
    case 0xDF6788DDu:
      if (n >= 4) {
        float f;
        std::memcpy(&f, p, 4);
        UI_SYSTEM::SetTimeScale(s, f);
      }
      break;
    case 0xE4172480u:
      if (n >= 8) UI_SYSTEM::SetFlags(s, U32(p), U32(p + 4));
      break;
    case 0xEE76FD69u:
      Upload(p, n);
      break;
    case 0xF9B2FE49u:
      // The debug client follows the editor only when it is in use and to
      // this machine: the link must not send the program to any address.
      if (n >= 4 && Util_GetDebugClient().IsConfigured() && (U32(p) >> 24) == 127u) {
        KZDEBUGCLIENT& client = Util_GetDebugClient();
        client.Disconnect();
        KZSOCKETADDRESS address;
        address.address = U32(p);
        address.port = 0;
        client.SetServer(address);
        client.Connect();
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- threads

int OpenListener(KZSOCKETSTREAM& listener, uint16_t port) {
  // Tries up to ten times with a pause between, and gives up early once stop is set so that Stop
  // does not wait for all the tries.
  for (int attempt = 0; attempt < 10 && !stop.load(); ++attempt) {
    if (listener.OpenListener(port) == KZSOCKET_OK) return 1;
    KZTHREAD_PLATFORM::Sleep(20000);
  }
  return 0;
}

void DropCommand() {
  command_live.store(0);
  UI_SYSTEM::SetFlags(VelkoMenu_GetUiSystem(), 0, UI_FLAG_EDITOR_LINK);
  if (reply_live.load()) {
    // Closing the command connection also ends the reply connection. The reply thread does the
    // closing itself, and the pause gives it time to do so.
    reply_drop_event.Signal();
    KZTHREAD_PLATFORM::Sleep(20000);
  }
  command_stream.Release();
  command_stream.Init();
}

class COMMAND_THREAD final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t, uintptr_t) override {
    if (!OpenListener(command_listener, command_port)) {
      // Without a command port the reply port has no use, so this also ends the reply thread's
      // loop.
      stop.store(1);
      return 0xFFFFFFFFu;
    }
    // The port is read back from the listener because the requested one may be 0, meaning any free
    // port.
    command_bound.store(command_listener.local_address.port);
    while (!stop.load()) {
      if (!command_live.load()) {
        // The short time limits on Accept, Wait and Receive bring the loop back to its stop test
        // even when no peer does anything.
        if (command_listener.Accept(&command_stream, 0.2f) != KZSOCKET_OK) {
          if (!stop.load()) KZTHREAD_PLATFORM::Sleep(20000);
          continue;
        }
        if (!KZUICOMM::IsPeerAllowed(command_stream.remote_address)) {
          refused.fetch_add(1);
          command_stream.Release();
          command_stream.Init();
          continue;
        }
        command_live.store(1);
        UI_SYSTEM::SetFlags(VelkoMenu_GetUiSystem(), UI_FLAG_EDITOR_LINK, UI_FLAG_EDITOR_LINK);
        continue;
      }
      lock.Enter();
      uint32_t room = ContiguousFree();
      // The event is reset under the same lock that showed the ring full. Consume needs that lock
      // to make room, so its signal comes after the reset and is not lost.
      if (room == 0) space_event.Reset();
      const uint32_t at = ring_write;
      lock.Leave();
      if (room == 0) {
        space_event.Wait(200000);
        continue;
      }
      if (room > kReceivePiece) room = kReceivePiece;
      uint32_t got = 0;
      // Receives outside the lock, so the main thread is not held up by the network. The new bytes
      // lie beyond ring_write and stay unseen by the reader until it is moved below.
      const int r = command_stream.Receive(ring + at, room, &got, 0.2f, 0.0f);
      if (r == KZSOCKET_TIMED_OUT) continue;
      // A time-out keeps the connection, whereas an error or a receive of 0 bytes is taken as its
      // end.
      if (r != KZSOCKET_OK || got == 0) {
        DropCommand();
        continue;
      }
      lock.Enter();
      ring_write = (ring_write + got) & (KZUICOMM_RING_BYTES - 1);
      lock.Leave();
    }
    if (command_live.load()) DropCommand();
    command_bound.store(0);
    command_listener.Release();
    command_listener.Init();
    return 0;
  }
};

class REPLY_THREAD final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t, uintptr_t) override {
    if (!OpenListener(reply_listener, reply_port)) return 0xFFFFFFFFu;
    reply_bound.store(reply_listener.local_address.port);
    while (!stop.load()) {
      if (!reply_live.load()) {
        if (reply_listener.Accept(&reply_stream, 0.2f) != KZSOCKET_OK) continue;
        if (!KZUICOMM::IsPeerAllowed(reply_stream.remote_address)) {
          reply_stream.Release();
          reply_stream.Init();
          continue;
        }
        reply_live.store(1);
        continue;
      }
      // An accepted reply connection is not read; the thread only waits for the signal to drop it.
      // Sending happens in the caller of SendBytes.
      if (!reply_drop_event.Wait(200000)) continue;
      // The lock keeps the stream from being released while SendBytes is in the middle of a send.
      // Clearing reply_live under it makes later sends return 0.
      send_lock.Enter();
      reply_live.store(0);
      reply_stream.Release();
      reply_stream.Init();
      send_lock.Leave();
      reply_drop_event.Reset();
    }
    send_lock.Enter();
    reply_live.store(0);
    reply_stream.Release();
    reply_stream.Init();
    send_lock.Leave();
    reply_bound.store(0);
    reply_listener.Release();
    reply_listener.Init();
    return 0;
  }
};

COMMAND_THREAD command_thread;
REPLY_THREAD reply_thread;
// Destroyed before the threads, which would otherwise be joined running.
struct STOP_AT_EXIT {
  ~STOP_AT_EXIT() { KZUICOMM::Stop(); }
} stop_at_exit;

}  // namespace ui_comm_local

namespace UCM = ui_comm_local;

void KZUICOMM::InitModule() {
  // The count goes up before anything else, so the Start call below does not enter InitModule
  // again.
  if (UCM::init_calls++) return;
  UCM::lock.Init();
  UCM::send_lock.Init();
  UCM::space_event.Create(0);
  UCM::space_event.Signal();
  UCM::reply_drop_event.Create(0);
  UCM::ring_read = UCM::ring_write = 0;
  UCM::pending_flag = 0;
  if (!UCM::link_context) {
    UCM::link_context = new (UCM::link_context_storage) KZUIDYNAMICCONTEXT();
    UCM::link_context->LoadRuntime(KZUI_LINK_CONTEXT_HASH);
    VelkoMenu_GetRootUiContext()->AddChild(UCM::link_context);
  }
  const char* flag = std::getenv(KZUICOMM_ENVIRONMENT_VARIABLE);
  // A variable that is set but empty does not start the link.
  if (flag && *flag) Start();
}

int32_t KZUICOMM::Start(uint16_t command_port, uint16_t reply_port) {
  // When the environment variable is set, this InitModule call already starts the threads on the
  // default ports, and the next test then returns 1 without using the ports passed here.
  if (!UCM::init_calls) InitModule();
  if (UCM::started) return 1;
  UCM::command_port = command_port;
  UCM::reply_port = reply_port;
  Util_StartSockets();
  // Must be cleared before the threads start, because an earlier Stop leaves it at 1 and their
  // loops would end at once.
  UCM::stop.store(0);
  UCM::started = 1;
  UCM::command_thread.Start("KZUICOMM::InitModule", 0, 0, 0, 16 * 1024, 0, 0);
  UCM::reply_thread.Start("KZUICOMM::InitModule", 0, 0, 0, 16 * 1024, 0, 0);
  return 1;
}

void KZUICOMM::Stop() {
  if (!UCM::started) return;
  UCM::stop.store(1);
  // Both events are signalled so that a thread waiting for ring space or for a drop sees stop
  // without waiting out its time limit.
  UCM::space_event.Signal();
  UCM::reply_drop_event.Signal();
  UCM::command_thread.Join();
  UCM::reply_thread.Join();
  UCM::command_thread.Close();
  UCM::reply_thread.Close();
  // A signal left over from stopping would make the next run's reply thread close its first
  // connection at once.
  UCM::reply_drop_event.Reset();
  UCM::started = 0;
}

// Alternates between two states, waiting for a header and waiting for its payload, and runs frames
// until the ring holds too little for the next step. If a header announces 40 bytes and 30 are
// there, it returns with pending_flag set and the next call goes on from the payload.
void KZUICOMM::ProcessCommands() {
  if (!UCM::init_calls) return;
  for (;;) {
    UCM::lock.Enter();
    const uint32_t used = UCM::Used();
    UCM::lock.Leave();
    if (!UCM::pending_flag) {
      if (used < KZUICOMM_HEADER_BYTES) return;
      uint8_t h[12];
      UCM::Peek(h, 12);
      // The header is taken out before its payload is awaited. The ring holds at most 65535 bytes,
      // so a payload of that size would not fit beside its own 12 header bytes.
      UCM::Consume(12);
      std::memcpy(&UCM::pending.marker, h, 4);
      std::memcpy(&UCM::pending.version, h + 4, 2);
      std::memcpy(&UCM::pending.length, h + 6, 2);
      std::memcpy(&UCM::pending.command, h + 8, 4);
      // A wrong marker's 12 bytes are dropped; parsing goes on next frame.
      if (UCM::pending.marker != KZUICOMM_MARKER) return;
      UCM::pending_flag = 1;
      continue;
    }
    if (used < UCM::pending.length) return;
    UCM::Peek(UCM::payload, UCM::pending.length);
    UCM::Consume(UCM::pending.length);
    UCM::pending_flag = 0;
    UCM::Execute(UCM::pending.command, UCM::payload, UCM::pending.length);
  }
}

// Returns 1 only when everything was sent. With no reply connection the data is dropped and not
// queued.
int32_t KZUICOMM::SendBytes(uint32_t length, const void* data) {
  UCM::send_lock.Enter();
  int32_t ok = 0;
  if (UCM::reply_live.load() && UCM::reply_stream.IsOpen())
    ok = UCM::reply_stream.SendAll(data, length, nullptr, 0, 1.0f) == KZSOCKET_OK;
  UCM::send_lock.Leave();
  return ok;
}

int32_t KZUICOMM::SendFrame(uint32_t command, uint32_t length, const void* payload) {
  // The length field has 16 bits, so a longer payload cannot be described and nothing is sent.
  if (length > 65535) return 0;
  // One static buffer holds header and payload so that they leave in a single SendBytes call. It
  // is filled outside send_lock, so frames must be built by one thread at a time.
  static uint8_t frame[12 + 65536];
  const uint32_t marker = KZUICOMM_MARKER;
  const uint16_t version = 1, n = static_cast<uint16_t>(length);
  std::memcpy(frame, &marker, 4);
  std::memcpy(frame + 4, &version, 2);
  std::memcpy(frame + 6, &n, 2);
  std::memcpy(frame + 8, &command, 4);
  if (length && payload) std::memcpy(frame + 12, payload, length);
  return SendBytes(12 + length, frame);
}

uint32_t KZUICOMM::FeedBytes(const void* bytes, uint32_t length) {
  if (!UCM::init_calls) InitModule();
  const auto* b = static_cast<const uint8_t*>(bytes);
  uint32_t done = 0;
  UCM::lock.Enter();
  // Goes round a second time when the free space wraps. An empty ring with both positions at 100
  // takes 65436 bytes up to the end, then 99 from the start, 65535 in all. When the ring is full
  // it stops and returns the short count.
  while (done < length) {
    uint32_t room = UCM::ContiguousFree();
    if (room == 0) break;
    if (room > length - done) room = length - done;
    std::memcpy(UCM::ring + UCM::ring_write, b + done, room);
    UCM::ring_write = (UCM::ring_write + room) & (KZUICOMM_RING_BYTES - 1);
    done += room;
  }
  UCM::lock.Leave();
  return done;
}

// A header that has already been taken out is not counted, even while its payload is still
// awaited.
uint32_t KZUICOMM::BufferedBytes() {
  if (!UCM::init_calls) return 0;
  UCM::lock.Enter();
  const uint32_t used = UCM::Used();
  UCM::lock.Leave();
  return used;
}

void KZUICOMM::ResetRing() {
  if (!UCM::init_calls) InitModule();
  UCM::lock.Enter();
  UCM::ring_read = UCM::ring_write = 0;
  UCM::lock.Leave();
  // Without this, the next bytes would be taken as the payload of the forgotten header.
  UCM::pending_flag = 0;
}

uint16_t KZUICOMM::CommandPort() { return UCM::command_bound.load(); }
uint16_t KZUICOMM::ReplyPort() { return UCM::reply_bound.load(); }

int32_t KZUICOMM::IsPeerAllowed(const KZSOCKETADDRESS& peer) { return peer.address == KZSOCKET_LOOPBACK; }
int32_t KZUICOMM::IsCommandLinkLive() { return UCM::command_live.load(); }
int32_t KZUICOMM::IsReplyLinkLive() { return UCM::reply_live.load(); }
int32_t KZUICOMM::RefusedPeerCount() { return UCM::refused.load(); }
KZUIDYNAMICCONTEXT* KZUICOMM::GetLinkContext() {
  if (!UCM::init_calls) InitModule();
  return UCM::link_context;
}

/*
 * Moves stored UI element trees between their packed form and live use, and keeps the run-time
 * list of element items. A tree goes through CheckTree, then BindChain rewrites its links in
 * place, CreateDatabases hangs a value database on each element the pool can serve, and the
 * searches walk the bound links. Teardown runs the other way: databases are released first,
 * because that walk follows window offsets, and only then is the tree unbound. The element
 * databases share one pool, and the root context, like that pool, is built in static storage on
 * demand. Lookups in a context try its run-time items before the package items of the base class.
 */
#include "ui/scene/ui_element.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/pool_heap.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/string.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/ui_text.h"

namespace ui_element_local {

constexpr uint32_t kTag = "ui_element.cpp"_kzhash;

// ------------------------------------------------------------------ check

// Byte claims over the blob: fix-up regions (written by binding or at run
// time) may overlap nothing; texts may share bytes with texts only.
struct CHECK {
  const uint8_t* blob;
  uint64_t size;
  // One byte per blob byte in each map: written marks what binding or run time may change, read
  // marks text bytes. A region is claimed after Inside has accepted it, because the claim
  // functions index the maps without a range test.
  std::vector<uint8_t> written, read;
  std::vector<uint32_t> lists;  // offsets of the lists already checked (shared lists)
  int32_t elements = 0;

  // Comparing need with size - at, once at is known not to exceed size, keeps the sum from
  // overflowing. With need 0 a pointer just past the last byte passes, which empty arrays rely on.
  // The alignment must be a power of two and is tested on the real address, not on the offset in
  // the blob.
  int Inside(const void* p, uint64_t need, uint32_t alignment) const {
    const uint8_t* q = static_cast<const uint8_t*>(p);
    if (q < blob) return 0;
    const uint64_t at = static_cast<uint64_t>(q - blob);
    if (at > size || need > size - at) return 0;
    return alignment <= 1 || (reinterpret_cast<uintptr_t>(q) & (alignment - 1)) == 0;
  }
  // Refuses bytes claimed before in either map, so a structure reached by two routes fails the
  // second time. The scan finishes before anything is marked, so a refused claim leaves the maps
  // unchanged.
  int ClaimWrite(const void* p, uint64_t n) {
    const uint64_t at = static_cast<uint64_t>(static_cast<const uint8_t*>(p) - blob);
    for (uint64_t i = at; i < at + n; ++i)
      if (written[i] || read[i]) return 0;
    std::memset(&written[at], 1, n);
    return 1;
  }
  // Tests the written map alone, so two texts may share a tail or be the same text, while a text
  // lying over a pointer field is refused.
  int ClaimRead(const void* p, uint64_t n) {
    const uint64_t at = static_cast<uint64_t>(static_cast<const uint8_t*>(p) - blob);
    for (uint64_t i = at; i < at + n; ++i)
      if (written[i]) return 0;
    std::memset(&read[at], 1, n);
    return 1;
  }
  // Target of a stored self-relative field with need bytes inside the blob.
  const uint8_t* Target(const uint32_t* field, uint64_t need, uint32_t alignment) const {
    const uint8_t* t = Util_SelfRelativeTarget(field, *field);
    return t && Inside(t, need, alignment) ? t : nullptr;
  }
};

// Looks for a 16-bit zero in steps of two from the target and claims the text with its terminator.
// For a two-character text at offset 100 the zero unit is at 104, so 104 + 2 - 100 = 6 bytes are
// claimed. A text that reaches the end of the blob without a terminator is refused.
int CheckText(CHECK& c, const uint32_t* field) {
  const uint8_t* t = Util_SelfRelativeTarget(field, *field);
  if (!t || !c.Inside(t, 2, 2)) return 0;
  const uint64_t at = static_cast<uint64_t>(t - c.blob);
  for (uint64_t i = at; i + 2 <= c.size; i += 2)
    if (c.blob[i] == 0 && c.blob[i + 1] == 0) return c.ClaimRead(t, i + 2 - at);
  return 0;
}

int CheckList(CHECK& c, const KZUIELEMENT_COMMAND_LIST* list) {
  const uint32_t at = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(list) - c.blob);
  for (uint32_t seen : c.lists)
    if (seen == at) return 1;  // a shared list binds once
  // This has to follow the search above: a second claim on a shared list would hit its own marks
  // and refuse a valid tree.
  if (!c.ClaimWrite(list, sizeof *list)) return 0;
  c.lists.push_back(at);
  // The count sits above bit 0, so a stored word of 6 means three commands. Bit 31 lies outside
  // the mask used by Count() and must be clear.
  if (list->word & 0x80000001u) return 0;  // bound already, or a count past 30 bits
  const uint32_t count = list->Count();
  // Binding converts a nonzero commands field even when the count is zero, so the field still
  // needs a target within the blob or just past its end.
  if (count == 0) return list->commands == 0 || c.Target(&list->commands, 0, 4) != nullptr;
  const uint8_t* p = c.Target(&list->commands, 4, 4);
  if (!p) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    // The header byte gives the command's length, so four bytes must be known to be inside before
    // it is read, and the full length is tested after. A header of 0x85 has opcode 5 and two
    // arguments: 12 bytes, with payloads at 4 and 8.
    if (!c.Inside(p, 4, 4)) return 0;
    const uint32_t bytes = UiCommand_Bytes(p);
    if (!c.Inside(p, bytes, 4) || !c.ClaimWrite(p, bytes)) return 0;
    const uint32_t args = UiCommand_ArgCount(p);
    for (uint32_t a = 0; a < args; ++a) {
      const uint32_t type = p[1 + a];
      if (type >= UI_VALUE_TYPE_COUNT) return 0;
      const uint32_t* payload = reinterpret_cast<const uint32_t*>(p + 4 + 4 * a);
      // A zero payload is a null pointer; binding leaves it zero, so it needs no target.
      if (!UiValue_IsPointerIndex(type) || *payload == 0) continue;
      const uint32_t tag = UI_VALUE_TYPE_INDEX[type];
      // Both of these kinds must end in a terminator, so they share the text check. The remaining
      // pointer kinds need just four aligned bytes inside the blob and claim nothing.
      if (tag == UI_TAG_STRING || tag == UI_TAG_EXPRESSION) {
        if (!CheckText(c, payload)) return 0;
      } else if (tag == UI_TAG_DATABASE) {
        // Stored bytes are never a live database: one would be called
        // through a table of operations taken from the file.
        return 0;
      } else if (!c.Target(payload, 4, 4)) {
        return 0;
      }
    }
    p += bytes;
  }
  return 1;
}

// Walks slot array, groups, list slots and lists, claiming each array and group before going
// deeper. Groups cannot be shared between slots, because the second claim fails; command lists
// can, through the list of offsets kept by CheckList.
int CheckGroups(CHECK& c, const KZUIELEMENT* e) {
  if (e->group_count == 0) return e->groups == 0 || c.Target(&e->groups, 0, 4) != nullptr;
  // Each group costs a 4-byte slot and a 12-byte record that nothing else may use, so a blob of
  // 1600 bytes cannot hold more than 100. A wild count is refused here before any array is
  // touched.
  if (e->group_count > c.size / 16) return 0;
  const uint8_t* array = c.Target(&e->groups, 4ull * e->group_count, 4);
  if (!array || !c.ClaimWrite(array, 4ull * e->group_count)) return 0;
  for (uint32_t g = 0; g < e->group_count; ++g) {
    const uint32_t* slot = reinterpret_cast<const uint32_t*>(array) + g;
    const auto* group = reinterpret_cast<const KZUIELEMENT_EVENT_GROUP*>(c.Target(slot, 12, 4));
    if (!group || !c.ClaimWrite(group, 12)) return 0;
    if (group->list_count == 0) {
      if (group->lists && !c.Target(&group->lists, 0, 4)) return 0;
      continue;
    }
    // The same ceiling as for groups; sharing lists saves bytes but does not raise it.
    if (group->list_count > c.size / 16) return 0;
    const uint8_t* lists = c.Target(&group->lists, 4ull * group->list_count, 4);
    if (!lists || !c.ClaimWrite(lists, 4ull * group->list_count)) return 0;
    for (uint32_t l = 0; l < group->list_count; ++l) {
      const uint32_t* lslot = reinterpret_cast<const uint32_t*>(lists) + l;
      const auto* list = reinterpret_cast<const KZUIELEMENT_COMMAND_LIST*>(c.Target(lslot, 12, 4));
      if (!list || !CheckList(c, list)) return 0;
    }
  }
  return 1;
}

// The chain starting at first, all children of parent (null at the top).
int CheckChain(CHECK& c, const KZUIELEMENT* first, const KZUIELEMENT* parent, int32_t depth) {
  if (depth > UI_ELEMENT_DEPTH_LIMIT) return 0;
  const KZUIELEMENT* previous = nullptr;
  for (const KZUIELEMENT* e = first; e;) {
    // Claiming the whole record before following its links is what ends the walk on a cycle:
    // returning to an element finds its bytes already marked.
    if (!c.Inside(e, sizeof *e, 4) || !c.ClaimWrite(e, sizeof *e)) return 0;  // reached twice, or overlapping
    // These fields are filled at run time, so a stored value would be taken for a live object. A
    // tree that still carries one cannot be bound again either.
    if (e->database.offset || e->callback.offset || e->sheet_state) return 0;
    const uint8_t* up = Util_SelfRelativeTarget(&e->parent, e->parent);
    const uint8_t* back = Util_SelfRelativeTarget(&e->prev_sibling, e->prev_sibling);
    // Searches go down and sideways, but UiElement_Root and PARENT lookups go up, so the upward
    // and backward links must agree with the route that led here. At the top both must be null.
    if (up != reinterpret_cast<const uint8_t*>(parent) || back != reinterpret_cast<const uint8_t*>(previous)) return 0;
    if (!CheckGroups(c, e)) return 0;
    if (e->first_child) {
      const auto* child = reinterpret_cast<const KZUIELEMENT*>(c.Target(&e->first_child, sizeof(KZUIELEMENT), 4));
      if (!child || !CheckChain(c, child, e, depth + 1)) return 0;
    }
    previous = e;
    if (!e->next_sibling) break;
    e = reinterpret_cast<const KZUIELEMENT*>(c.Target(&e->next_sibling, sizeof(KZUIELEMENT), 4));
    if (!e) return 0;
  }
  return 1;
}

// ------------------------------------------------------------------- bind

void FixUp(uint32_t* field) {
  if (*field) Util_FixUpSelfRelative(field);
}
void Undo(uint32_t* field) {
  if (*field) Util_UndoSelfRelative(field);
}

// Bit 0 of the word makes this run once per list. Several slots may point to the same list, and a
// second pass would convert offsets that are already window offsets.
void BindList(KZUIELEMENT_COMMAND_LIST* list) {
  if (list->word & 1u) return;
  // Commands() reads the field as a window offset, so it is converted before the first use.
  FixUp(&list->commands);
  uint8_t* p = list->Commands();
  for (uint32_t i = 0, n = list->Count(); i < n; ++i) {
    for (uint32_t a = 0; a < UiCommand_ArgCount(p); ++a)
      if (UiValue_IsPointerIndex(p[1 + a])) FixUp(reinterpret_cast<uint32_t*>(p + 4 + 4 * a));
    p += UiCommand_Bytes(p);
  }
  list->word |= 1u;
}

// Mirror of BindList: the payloads are restored first, while Commands() still works, and the
// commands field after them. Clearing bit 0 makes later visits to a shared list return at once.
void UnbindList(KZUIELEMENT_COMMAND_LIST* list) {
  if (!(list->word & 1u)) return;
  uint8_t* p = list->Commands();
  for (uint32_t i = 0, n = list->Count(); i < n; ++i) {
    for (uint32_t a = 0; a < UiCommand_ArgCount(p); ++a)
      if (UiValue_IsPointerIndex(p[1 + a])) Undo(reinterpret_cast<uint32_t*>(p + 4 + 4 * a));
    p += UiCommand_Bytes(p);
  }
  Undo(&list->commands);
  list->word &= ~1u;
}

// Expects a tree that has passed CheckChain, as nothing is tested here. In every step the field is
// converted before the accessor that reads it: groups before the slots, a slot before Group(g),
// first_child before the recursion. The loop's NextSibling() runs after the body has converted
// next_sibling.
void BindChain(KZUIELEMENT* e) {
  for (; e; e = e->NextSibling()) {
    FixUp(&e->groups);
    for (uint32_t g = 0; g < e->group_count; ++g) {
      uint32_t* slot = static_cast<uint32_t*>(Window_FromOffset(e->groups)) + g;
      FixUp(slot);
      KZUIELEMENT_EVENT_GROUP* group = e->Group(g);
      FixUp(&group->lists);
      for (uint32_t l = 0; l < group->list_count; ++l) {
        uint32_t* lslot = static_cast<uint32_t*>(Window_FromOffset(group->lists)) + l;
        FixUp(lslot);
        BindList(group->List(l));
      }
    }
    FixUp(&e->first_child);
    FixUp(&e->next_sibling);
    FixUp(&e->prev_sibling);
    FixUp(&e->parent);
    BindChain(e->FirstChild());
  }
}

// Children and later siblings are finished before this element's own links are restored, since the
// accessors can no longer follow a link once it is self-relative. The database, callback and
// sheet_state fields are not touched.
void UnbindElement(KZUIELEMENT* e) {
  if (!e) return;
  UnbindElement(e->FirstChild());
  UnbindElement(e->NextSibling());
  Undo(&e->first_child);
  Undo(&e->next_sibling);
  Undo(&e->prev_sibling);
  Undo(&e->parent);
  for (uint32_t g = 0; g < e->group_count; ++g) {
    KZUIELEMENT_EVENT_GROUP* group = e->Group(g);
    // The lists are undone in a loop of their own, before their slots, because List(l) reads the
    // slot as a window offset.
    for (uint32_t l = 0; l < group->list_count; ++l) UnbindList(group->List(l));
    for (uint32_t l = 0; l < group->list_count; ++l) Undo(static_cast<uint32_t*>(Window_FromOffset(group->lists)) + l);
    Undo(&group->lists);
  }
  for (uint32_t g = 0; g < e->group_count; ++g) Undo(static_cast<uint32_t*>(Window_FromOffset(e->groups)) + g);
  Undo(&e->groups);
}

// ---------------------------------------------------------------- handlers

KZUIELEMENT_RESOURCEHANDLER element_handler;
KZUITEXT_FONT_RESOURCEHANDLER font_handler;
KZUITEXT_ICON_RESOURCEHANDLER icon_handler;

// --------------------------------------------------------------- databases

alignas(16) uint8_t database_pool_storage[sizeof(KZPOOLHEAP)];
// Lives in the static storage above, so it is ended by an explicit destructor call and never
// deleted. Null until a value heap exists.
KZPOOLHEAP* database_pool = nullptr;
// The heap the pool was built on, kept to notice when the value heap has been replaced.
KZHEAPINTERFACE* database_heap = nullptr;

// Covers e, its later siblings and everything below them. An element that already has a database
// keeps it, so a repeated call fills gaps only. Without a pool, or when it has no block left, the
// field stays null and the walk goes on.
void CreateDatabases(KZUIELEMENT* e, UI_SYSTEM* system) {
  for (; e; e = e->NextSibling()) {
    if (!e->database && database_pool) {
      void* block = database_pool->Alloc(sizeof(KZUIELEMENTVALUEDATABASE), 4, KZHEAP_PLACEMENT_DEFAULT, kTag, __LINE__);
      if (block) {
        auto* db = new (block) KZUIELEMENTVALUEDATABASE();
        db->owner = e;
        e->database = db;
      }
    }
    // The sheet is built and its opened callback sent after it was offered a database but before
    // this walk reaches its children.
    if (e->kind == KZUI_KIND_SPREADSHEET) {
      VelkoMenu_BuildSpreadsheet(e, system);
      if (system) UI_SYSTEM::DispatchElementCallback(system, SHEET_CALLBACK_OPENED, e);
    }
    CreateDatabases(e->FirstChild(), system);
  }
}

// Works from the leaves up and includes the siblings after e. The tree must still be bound,
// because the walk uses the window-offset accessors.
void ReleaseDatabases(UI_SYSTEM* system, KZUIELEMENT* e) {
  if (!e) return;
  ReleaseDatabases(system, e->FirstChild());
  ReleaseDatabases(system, e->NextSibling());
  if (e->kind == KZUI_KIND_SPREADSHEET) {
    // The closed callback goes out before the sheet is released and while the sheet's own database
    // still exists; those of its children are gone by then.
    if (system) UI_SYSTEM::DispatchElementCallback(system, SHEET_CALLBACK_CLOSED, e);
    VelkoMenu_ReleaseSpreadsheet(e);
  }
  if (KZUIELEMENTVALUEDATABASE* db = e->database.get()) {
    db->~KZUIELEMENTVALUEDATABASE();
    if (database_pool) database_pool->Free(db, kTag, __LINE__);
  }
  e->database = nullptr;
}

// ----------------------------------------------------------------- context

alignas(16) uint8_t root_context_storage[sizeof(KZUIDYNAMICCONTEXT)];
KZUIDYNAMICCONTEXT* root_context = nullptr;

KZHEAPINTERFACE* Heap() { return VelkoMenu_GetValueHeap(); }

// Searches child contexts first, then the package items, then the run-time items, and returns the
// first match. The child list is circular with the context's own link as its end mark, so an empty
// list ends at once.
KZUIELEMENT* FindByNameIn(KZRESOURCECONTEXT* context, uint32_t name) {
  for (KZRESOURCE_LINK* l = context->children.next; l != &context->children; l = l->next)
    if (KZUIELEMENT* e = FindByNameIn(l->owner, name)) return e;
  // Compares the names of elements, not of the items holding them. Siblings chained after an
  // item's root are not visited.
  const auto match = [name](KZUIELEMENT* root) -> KZUIELEMENT* {
    if (!root) return nullptr;
    if (root->name == name) return root;
    return VelkoMenu_FindChildElement(root, name);
  };
  if (KZPACKAGE_HEADER* h = context->header) {
    for (uint32_t i = 0; i < h->item_count; ++i) {
      RESOURCE_ITEM* item = h->Item(i);
      if (item->type_hash != KZUIELEMENT_TYPE) continue;
      if (KZUIELEMENT* e = match(static_cast<KZUIELEMENT*>(context->GetData(item, KZRESOURCE_DATA_KIND, 0, nullptr, 0))))
        return e;
    }
  }
  if (auto* dynamic = dynamic_cast<KZUIDYNAMICCONTEXT*>(context))
    for (int32_t i = 0; i < dynamic->item_count; ++i)
      if (KZUIELEMENT* e = match(dynamic->ItemElement(dynamic->items[i]))) return e;
  return nullptr;
}

}  // namespace ui_element_local

namespace UEL = ui_element_local;

// Returns the payload's raw 32 bits, so a pointer argument of a bound command comes back as a
// window offset. A null command or a type byte beyond the table gives the empty value too.
UI_VALUE UiCommand_Argument(const uint8_t* command, uint32_t index) {
  if (!command || index >= UiCommand_ArgCount(command) || command[1 + index] >= UI_VALUE_TYPE_COUNT)
    return UI_VALUE::Empty();
  uint32_t payload;
  std::memcpy(&payload, command + 4 + 4 * index, 4);
  return {payload, UI_VALUE_TYPE_INDEX[command[1 + index]]};
}

// Allocates two maps as large as the blob for the length of the call. The size limit keeps offsets
// within 32 bits, the width in which checked lists are remembered.
int32_t UiElement_CheckTree(const uint8_t* blob, uint64_t size, const KZUIELEMENT* root) {
  if (!blob || !root || size > 0x7FFFFFFFu) return 0;
  UEL::CHECK c{blob, size, std::vector<uint8_t>(size, 0), std::vector<uint8_t>(size, 0), {}, 0};
  return UEL::CheckChain(c, root, nullptr, 0);
}

int32_t UiElement_BindTree(uint8_t* blob, uint64_t size, KZUIELEMENT* root) {
  // A blob outside the window has no window offsets to store, so this is tested first. An empty
  // blob is tested as one byte here and then fails the check, as no element fits in it.
  if (!Window_Contains(blob, size ? size : 1) || !UiElement_CheckTree(blob, size, root)) return 0;
  UEL::BindChain(root);
  return 1;
}

void UiElement_UnbindTree(KZUIELEMENT* root) { UEL::UnbindElement(root); }

// The root element is the first byte of the item's data, and the item's extent is the limit for
// every check.
int KZUIELEMENT_RESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = header && item ? Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size) : nullptr;
  if (!data) return 0;
  return UiElement_BindTree(data, size, reinterpret_cast<KZUIELEMENT*>(data));
}

int KZUIELEMENT_RESOURCEHANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = header && item ? Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size) : nullptr;
  if (!data) return 0;
  UiElement_UnbindTree(reinterpret_cast<KZUIELEMENT*>(data));
  return 1;
}

void VelkoMenu_RegisterUiResourceHandlers() {
  Util_RegisterResourceHandler(&UEL::icon_handler);
  Util_RegisterResourceHandler(&UEL::font_handler);
  Util_RegisterResourceHandler(&UEL::element_handler);
}

KZUIELEMENT_RESOURCEHANDLER* VelkoMenu_GetElementHandler() { return &UEL::element_handler; }

namespace ui_element_local {
KZUI_RESOURCEHANDLER_INSTANCE handler_instance;
}
void VelkoMenu_RegisterUiHandlerInstance() { KZLIBRARY::RegisterInitFunction(&UEL::handler_instance, 0); }

// Reads the first segment through a copy of the cursor, so a path not starting with PARENT reaches
// the base class whole. Otherwise the cursor moves past it and the parent's database resolves the
// rest by the same rule: two PARENT segments climb two levels.
void KZUIELEMENTVALUEDATABASE::ResolveName(UI_VALUE* result, const char16_t** cursor, int32_t* found) {
  const char16_t* at = *cursor;
  if (VelkoMenu_HashNextSegment(&at) != KZUI_KEY_PARENT) {
    KZUIDATABASE::ResolveName(result, cursor, found);
    return;
  }
  *cursor = at;
  KZUIELEMENT* element = owner.get();
  KZUIELEMENT* parent = element ? element->Parent() : nullptr;
  KZUIELEMENTVALUEDATABASE* up = parent ? parent->database.get() : nullptr;
  if (!up) {
    if (found) *found = 0;
    *result = UI_VALUE::Empty();
    return;
  }
  up->ResolveName(result, cursor, found);
}

// Does nothing while the value heap is unchanged. On a new heap the old pool is replaced only when
// no database is allocated from it; otherwise it stays, and so does the remembered heap, so a
// later call tries again.
void VelkoMenu_CreateElementDatabasePool() {
  KZHEAPINTERFACE* heap = VelkoMenu_GetValueHeap();
  if (!heap || heap == UEL::database_heap) return;
  if (UEL::database_pool) {
    if (UEL::database_pool->GetAllocatedCount() != 0) return;
    UEL::database_pool->~KZPOOLHEAP();
  }
  UEL::database_heap = heap;
  UEL::database_pool = new (UEL::database_pool_storage) KZPOOLHEAP(sizeof(KZUIELEMENTVALUEDATABASE), 4, heap, 5120, 0);
}

void VelkoMenu_CreateElementDatabases(KZUIELEMENT* root, UI_SYSTEM* system) { UEL::CreateDatabases(root, system); }
void VelkoMenu_ReleaseElementTree(UI_SYSTEM* system, KZUIELEMENT* root) { UEL::ReleaseDatabases(system, root); }
KZUIDATABASE* UiElement_Database(const KZUIELEMENT* element) { return element ? element->database.get() : nullptr; }

KZUIELEMENT* VelkoMenu_FindChildElement(KZUIELEMENT* element, uint32_t name) {
  if (!element) return nullptr;
  for (KZUIELEMENT* c = element->FirstChild(); c; c = c->NextSibling()) {
    if (c->name == name) return c;
    if (KZUIELEMENT* found = VelkoMenu_FindChildElement(c, name)) return found;
  }
  return nullptr;
}

// Name and alias are tested together on each element, so an alias met early wins over a real name
// further on in the walk.
KZUIELEMENT* VelkoMenu_FindChildElementOrAlias(KZUIELEMENT* element, uint32_t hash) {
  if (!element) return nullptr;
  for (KZUIELEMENT* c = element->FirstChild(); c; c = c->NextSibling()) {
    if (c->name == hash || c->alias == hash) return c;
    if (KZUIELEMENT* found = VelkoMenu_FindChildElementOrAlias(c, hash)) return found;
  }
  return nullptr;
}

KZUIELEMENT* VelkoMenu_FindElementInChain(KZUIELEMENT* element, uint32_t name) {
  for (KZUIELEMENT* e = element; e; e = e->NextSibling()) {
    if (e->name == name) return e;
    if (KZUIELEMENT* found = VelkoMenu_FindChildElement(e, name)) return found;
  }
  return nullptr;
}

void VelkoMenu_SetElementFlags(KZUIELEMENT* element, uint16_t bits, int32_t set) {
  if (!element) return;
  // The operators widen to int, hence the casts back to 16 bits. Clearing 0x0002 in 0x1003 leaves
  // 0x1001.
  element->flags = set ? static_cast<uint16_t>(element->flags | bits) : static_cast<uint16_t>(element->flags & ~bits);
}

KZUIELEMENT* UiElement_Root(KZUIELEMENT* element) {
  // A bound tree's depth is bounded, so is this walk.
  while (element && element->Parent()) element = element->Parent();
  return element;
}

// ----------------------------------------------------------------- context

KZUIDYNAMICCONTEXT::~KZUIDYNAMICCONTEXT() { Unload(); }

int KZUIDYNAMICCONTEXT::LoadRuntime(uint32_t hash) {
  name_hash = hash;
  runtime = 1;
  return 1;
}

// The reserved path never reaches the base class loader, so the handler and allocator lists are
// copied here. Any other path, or none, is loaded as an ordinary package.
int KZUIDYNAMICCONTEXT::Load(const KZLOAD_REQUEST& request) {
  if (request.in.path && Util_CompareWideStrings(request.in.path, u"<KZUI>") == 0) {
    own_handlers = request.in.own_handlers;
    own_allocators = request.in.own_allocators;
    default_handlers = request.in.default_handlers;
    default_allocators = request.in.default_allocators;
    return LoadRuntime(request.in.name_hash);
  }
  runtime = 0;
  return KZSTATICCONTEXT::Load(request);
}

// Frees the item records, so a listed item must come from AllocItem; the element data it points to
// is left alone. Taking items from the end means no pointers have to be shifted.
int KZUIDYNAMICCONTEXT::Unload() {
  while (item_count > 0) {
    RESOURCE_ITEM* last = items[item_count - 1];
    RemoveItem(last);
    FreeItem(last);
  }
  // A run-time context loaded no package, so it leaves its siblings, unloads its children and
  // clears the copied lists without calling the base class.
  if (runtime) {
    UnlinkSibling();
    UnloadChildren();
    runtime = 0;
    own_handlers = nullptr;
    own_allocators = nullptr;
    default_handlers = nullptr;
    default_allocators = nullptr;
    return 1;
  }
  return KZSTATICCONTEXT::Unload();
}

// Needs items in ascending order of name hash without duplicates. With hashes 10, 20 and 40, a
// search for 30 ends with low = 2 and returns -3, which AddItem turns back into position 2. The
// extra -1 keeps a miss at position 0 apart from a hit at index 0.
int32_t KZUIDYNAMICCONTEXT::FindIndex(uint32_t name) const {
  int32_t low = 0, high = item_count;
  while (low < high) {
    const int32_t mid = (low + high) / 2;
    const uint32_t k = items[mid]->name_hash;
    if (k == name) return mid;
    if (k < name) low = mid + 1;
    else high = mid;
  }
  return -low - 1;
}

// Compares pointers without reading the item, so it can be asked about items of any context.
int32_t KZUIDYNAMICCONTEXT::Listed(const RESOURCE_ITEM* item) const {
  for (int32_t i = 0; i < item_count; ++i)
    if (items[i] == item) return i;
  return -1;
}

// The record is not yet listed. Its name hash must be set before AddItem, which sorts by it.
RESOURCE_ITEM* KZUIDYNAMICCONTEXT::AllocItem() {
  KZHEAPINTERFACE* heap = UEL::Heap();
  void* block = heap ? heap->Alloc(sizeof(RESOURCE_ITEM), 4, KZHEAP_PLACEMENT_DEFAULT, UEL::kTag, __LINE__) : nullptr;
  if (!block) return nullptr;
  auto* item = static_cast<RESOURCE_ITEM*>(block);
  *item = {0, 0, 1, {0}};
  return item;
}

void KZUIDYNAMICCONTEXT::FreeItem(RESOURCE_ITEM* item) {
  if (item && UEL::Heap()) UEL::Heap()->Free(item, UEL::kTag, __LINE__);
}

// The list stores the pointer itself, so the record must outlive its listing. Returns 0 without a
// heap, on a name already listed or when the list cannot grow; the item then still belongs to the
// caller.
int32_t KZUIDYNAMICCONTEXT::AddItem(RESOURCE_ITEM* item, KZUIELEMENT* data) {
  if (!item) return 1;
  KZHEAPINTERFACE* heap = UEL::Heap();
  if (!heap) return 0;
  int32_t at = FindIndex(item->name_hash);
  if (at >= 0) return 0;
  at = -at - 1;
  if (item_count >= item_capacity) {
    // Capacity goes from 0 to 16 and then doubles. After RemoveItem has cut it to 9, the next
    // growth gives 18.
    const int32_t grown = item_capacity * 2 < 16 ? 16 : item_capacity * 2;
    auto** array = static_cast<RESOURCE_ITEM**>(
        heap->Alloc(static_cast<uint32_t>(grown * sizeof(RESOURCE_ITEM*)), 8, KZHEAP_PLACEMENT_DEFAULT, 0x6DA83716u, __LINE__));
    // Nothing has been changed yet, so a failed allocation leaves the old list in use.
    if (!array) return 0;
    for (int32_t i = 0; i < grown; ++i) array[i] = i < item_count ? items[i] : nullptr;
    if (items) heap->Free(items, UEL::kTag, __LINE__);
    items = array;
    item_capacity = grown;
  }
  item->block_count = 1;
  item->offsets[0] = Window_ToOffset(data);
  std::memmove(items + at + 1, items + at, static_cast<size_t>(item_count - at) * sizeof *items);
  items[at] = item;
  ++item_count;
  return 1;
}

// Finds the entry by the item's name hash, so a listed item may change its name only through
// RenameItem. The record is not freed; that is left to FreeItem.
int32_t KZUIDYNAMICCONTEXT::RemoveItem(RESOURCE_ITEM* item) {
  if (!item) return 1;
  KZHEAPINTERFACE* heap = UEL::Heap();
  const int32_t at = item_count ? FindIndex(item->name_hash) : -1;
  if (at < 0 || !heap) return 0;
  std::memmove(items + at, items + at + 1, static_cast<size_t>(item_count - at - 1) * sizeof *items);
  items[--item_count] = nullptr;
  // An emptied list is given up entirely. Otherwise it is cut to its exact size when half full: 32
  // slots shrink at 16 items, 16 slots at 8, and shorter lists are left as they are.
  if (item_count == 0 || (item_count == item_capacity / 2 && item_count > 7)) {
    RESOURCE_ITEM** array = nullptr;
    if (item_count) {
      array = static_cast<RESOURCE_ITEM**>(heap->Alloc(static_cast<uint32_t>(item_count * sizeof(RESOURCE_ITEM*)), 8,
                                                       KZHEAP_PLACEMENT_DEFAULT, 0x6DA83716u, __LINE__));
      if (!array) return 1;  // keeps the larger list: still consistent
      std::memcpy(array, items, static_cast<size_t>(item_count) * sizeof *items);
    }
    heap->Free(items, UEL::kTag, __LINE__);
    items = array;
    item_capacity = item_count;
  }
  return 1;
}

int32_t KZUIDYNAMICCONTEXT::RenameItem(RESOURCE_ITEM* item, uint32_t new_name) {
  if (!item || item_count == 0 || FindIndex(item->name_hash) < 0) return 0;
  if (new_name != item->name_hash && FindIndex(new_name) >= 0) return 0;  // names stay unique
  item->name_hash = new_name;
  // Insertion sort: the list was sorted but for this one item.
  for (int32_t i = 1; i < item_count; ++i)
    for (int32_t j = i; j > 0 && items[j - 1]->name_hash > items[j]->name_hash; --j) {
      RESOURCE_ITEM* t = items[j];
      items[j] = items[j - 1];
      items[j - 1] = t;
    }
  // The element carries the name as well, and searches by element name read that copy, so both are
  // changed together.
  if (item->type_hash == KZUIELEMENT_TYPE)
    if (KZUIELEMENT* e = ItemElement(item)) e->name = new_name;
  return 1;
}

// Swaps the offset only: the earlier data is neither freed nor changed, and the result is 0 in
// every case.
uint32_t KZUIDYNAMICCONTEXT::SetItemData(RESOURCE_ITEM* item, KZUIELEMENT* data) {
  if (item) item->offsets[0] = Window_ToOffset(data);
  return 0;
}

KZUIELEMENT* KZUIDYNAMICCONTEXT::ItemElement(const RESOURCE_ITEM* item) const {
  return item ? static_cast<KZUIELEMENT*>(Window_FromOffset(item->offsets[0])) : nullptr;
}

RESOURCE_ITEM* KZUIDYNAMICCONTEXT::FindElementItem(uint32_t name, uint32_t type, KZRESOURCECONTEXT** out) {
  if (out) *out = nullptr;
  if (type != KZUIELEMENT_TYPE || item_count == 0) return nullptr;
  const int32_t at = FindIndex(name);
  if (at < 0) return nullptr;
  if (out) *out = this;
  return items[at];
}

// A zero name or type matches anything. The search resumes at the position of after, which must
// still be listed, and follows ascending name hash.
RESOURCE_ITEM* KZUIDYNAMICCONTEXT::FindNextListedItem(RESOURCE_ITEM* after, uint32_t name, uint32_t type) {
  const int32_t at = Listed(after);
  if (at < 0) return nullptr;
  for (int32_t i = at + 1; i < item_count; ++i)
    if ((!name || items[i]->name_hash == name) && (!type || items[i]->type_hash == type)) return items[i];
  return nullptr;
}

// A run-time element item hides a package item of the same name. Name 0 takes the first listed
// item of the wanted type, or of any type when that is 0 too; a named search for another type goes
// straight to the base class.
RESOURCE_ITEM* KZUIDYNAMICCONTEXT::FindItem(uint32_t name, uint32_t type, KZRESOURCECONTEXT** out) {
  if (out) *out = nullptr;
  if (item_count > 0) {
    if (name == 0) {
      for (int32_t i = 0; i < item_count; ++i)
        if (type == 0 || items[i]->type_hash == type) {
          if (out) *out = this;
          return items[i];
        }
    } else if (type == KZUIELEMENT_TYPE) {
      if (RESOURCE_ITEM* item = FindElementItem(name, type, out)) return item;
    }
  }
  return KZSTATICCONTEXT::FindItem(name, type, out);
}

// For a listed item the data is the bound element itself, and any other data kind gives null. The
// callback runs before the return, and only when there is data.
void* KZUIDYNAMICCONTEXT::GetData(RESOURCE_ITEM* item, uint32_t kind, uint32_t word, KZRESOURCE_DATA_CALLBACK callback,
                                  uintptr_t user) {
  if (Listed(item) >= 0) {
    if (kind != KZRESOURCE_DATA_KIND) return nullptr;
    void* data = ItemElement(item);
    if (data && callback) callback(data, kind, this, item, user);
    return data;
  }
  return KZSTATICCONTEXT::GetData(item, kind, word, callback, user);
}

// The context gets its hash and run-time mark before it is linked, so the registry's list never
// holds it half set up.
KZUIDYNAMICCONTEXT* VelkoMenu_GetRootUiContext() {
  if (!UEL::root_context) {
    UEL::root_context = new (UEL::root_context_storage) KZUIDYNAMICCONTEXT();
    UEL::root_context->LoadRuntime(KZUI_ROOT_CONTEXT_HASH);
    UEL::root_context->siblings.LinkFront(&Util_GetResourceRegistry().contexts);
  }
  return UEL::root_context;
}

void* VelkoMenu_FindUiResource(uint32_t data_kind, uint32_t name, uint32_t type) {
  KZUIDYNAMICCONTEXT* root = VelkoMenu_GetRootUiContext();
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = root->FindItem(name, type, &holder);
  // The item may belong to another context than the root, so its data is asked of the context that
  // FindItem reported.
  return item && holder ? holder->GetData(item, data_kind, 0, nullptr, 0) : nullptr;
}

KZUIELEMENT* VelkoMenu_FindElementByName(uint32_t name) { return UEL::FindByNameIn(VelkoMenu_GetRootUiContext(), name); }

// ------------------------------------------------------------ text tables

namespace ui_element_local {

// The check function of the table type decides, and a null result means refusal. The entry count
// is of no use here, hence the null pointer.
template <typename ENTRY>
int BindTextTable(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, ENTRY* (*check)(void*, uint64_t, uint32_t*)) {
  uint32_t size = 0;
  uint8_t* data = header && item ? Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size) : nullptr;
  if (!data) return 0;
  if (check(data, size, nullptr)) return 1;
  // A refused table stays findable and reads as no entries.
  if (size >= 4) std::memset(data, 0, 4);
  return 0;
}

// Repeats the check to get the entries and their count from the stored bytes. A refused table
// gives null, which the callers' loops treat as nothing to clear.
template <typename ENTRY>
ENTRY* TextTable(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, ENTRY* (*check)(void*, uint64_t, uint32_t*),
                 uint32_t* count) {
  uint32_t size = 0;
  uint8_t* data = header && item ? Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size) : nullptr;
  return data ? check(data, size, count) : nullptr;
}

}  // namespace ui_element_local

int KZUITEXT_FONT_RESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  return ui_element_local::BindTextTable<KZUITEXT_FONT_ENTRY>(item, header, &UiText_CheckFontTable);
}

// Clears every byte from metrics up to, but not including, unread in each entry. The keys and the
// other stored fields outside that range stay, so the table can be bound again.
int KZUITEXT_FONT_RESOURCEHANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t n = 0;
  KZUITEXT_FONT_ENTRY* e = ui_element_local::TextTable<KZUITEXT_FONT_ENTRY>(item, header, &UiText_CheckFontTable, &n);
  for (uint32_t i = 0; e && i < n; ++i)
    std::memset(reinterpret_cast<uint8_t*>(&e[i]) + offsetof(KZUITEXT_FONT_ENTRY, metrics), 0,
                offsetof(KZUITEXT_FONT_ENTRY, unread) - offsetof(KZUITEXT_FONT_ENTRY, metrics));
  return 1;
}

int KZUITEXT_ICON_RESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  return ui_element_local::BindTextTable<KZUITEXT_ICON_ENTRY>(item, header, &UiText_CheckIconTable);
}

int KZUITEXT_ICON_RESOURCEHANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t n = 0;
  KZUITEXT_ICON_ENTRY* e = ui_element_local::TextTable<KZUITEXT_ICON_ENTRY>(item, header, &UiText_CheckIconTable, &n);
  for (uint32_t i = 0; e && i < n; ++i) e[i].texture = nullptr;
  return 1;
}

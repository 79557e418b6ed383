// UI element trees as UI packages store them, their binding, the value
// database every displayed element gets, the searches over trees, and the
// run-time UI context ("<KZUI>") whose element items the runtime and the
// editor link add and remove.
//
// An element tree is outside bytes: before a tree binds, every
// self-relative pointer, count, command length and type index is checked
// against the item's extent, and the child lists must form a tree (no
// element reached twice, parent and previous-sibling links matching, depth
// at most UI_ELEMENT_DEPTH_LIMIT); a stored command may not name a database
// (its operations would come from the file). A tree that fails is refused
// whole and left as stored. Binding turns every self-relative field into a
// window offset (KZPTR32) in place; unbinding restores the stored bytes
// exactly.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/static_context.h"
#include "ui/scene/ui_database.h"

class KZHEAPINTERFACE;
class KZUIELEMENTVALUEDATABASE;
class KZUIELEMENTCALLBACKHANDLER;
struct UI_SYSTEM;

constexpr uint32_t KZUIELEMENT_TYPE = 0x637FB88Au;
constexpr uint32_t KZUITEXT_FONT_TYPE = 0xC05775EDu;
constexpr uint32_t KZUITEXT_ICON_TYPE = 0x4C7B853Au;
constexpr uint32_t KZUISCENE_TYPE = 0xE26C9B5Du;
constexpr uint32_t KZUI_ROOT_CONTEXT_HASH = 0x14FFC22Fu;
constexpr uint32_t KZUI_LINK_CONTEXT_HASH = 0x1B91A74Au;
constexpr uint32_t KZUI_KIND_SPREADSHEET = 0xC576A63Fu;
constexpr uint32_t KZUI_KIND_SHEET_PAGE = 0x449D3762u;
constexpr uint32_t KZUI_KIND_SHEET_COLUMN = 0x25A349D8u;
constexpr uint32_t KZUI_KIND_PARENT_SCENE = 0x526257DFu;
constexpr uint32_t KZUI_KEY_PARENT = 0xCD76A7C9u;  // "PARENT"
// Deepest nesting of children a bound tree may have.
constexpr int32_t UI_ELEMENT_DEPTH_LIMIT = 32;

// Flag word bits (offset 26).
constexpr uint16_t KZUIELEMENT_FLAG_BLINK = 0x0001;
constexpr uint16_t KZUIELEMENT_FLAG_OUTLINE = 0x0002;
constexpr uint16_t KZUIELEMENT_FLAG_NO_UPDATE = 0x1000;

struct KZUIELEMENT_COMMAND_LIST {
  uint32_t event;
  uint32_t word;      // bit 0 bound, bits 1..30 the command count
  uint32_t commands;  // self-relative; bound: window offset of the bytes

  uint32_t Count() const { return (word >> 1) & 0x3FFFFFFFu; }
  uint8_t* Commands() const { return static_cast<uint8_t*>(Window_FromOffset(commands)); }
};
static_assert(sizeof(KZUIELEMENT_COMMAND_LIST) == 12, "command list layout");

struct KZUIELEMENT_EVENT_GROUP {
  uint32_t state;
  uint32_t list_count;
  uint32_t lists;  // self-relative to an array of self-relative list pointers

  KZUIELEMENT_COMMAND_LIST* List(uint32_t i) const {
    const uint32_t* a = static_cast<const uint32_t*>(Window_FromOffset(lists));
    return static_cast<KZUIELEMENT_COMMAND_LIST*>(Window_FromOffset(a[i]));
  }
};
static_assert(sizeof(KZUIELEMENT_EVENT_GROUP) == 12, "event group layout");

struct KZUIELEMENT {
  uint32_t name;
  uint32_t alias;
  uint32_t kind;
  KZPTR32<KZUIELEMENTVALUEDATABASE> database;  // run time
  uint32_t group_count;
  uint32_t groups;  // self-relative to an array of self-relative group pointers
  int8_t priority;
  uint8_t flag_byte;
  uint16_t flags;
  uint32_t first_child;
  uint32_t next_sibling;
  uint32_t prev_sibling;
  uint32_t parent;
  KZPTR32<KZUIELEMENTCALLBACKHANDLER> callback;  // run time, set by screens
  uint32_t sheet_state;                          // run time, spreadsheets
  uint32_t reserved[3];

  KZUIELEMENT* FirstChild() const { return static_cast<KZUIELEMENT*>(Window_FromOffset(first_child)); }
  KZUIELEMENT* NextSibling() const { return static_cast<KZUIELEMENT*>(Window_FromOffset(next_sibling)); }
  KZUIELEMENT* PrevSibling() const { return static_cast<KZUIELEMENT*>(Window_FromOffset(prev_sibling)); }
  KZUIELEMENT* Parent() const { return static_cast<KZUIELEMENT*>(Window_FromOffset(parent)); }
  KZUIELEMENT_EVENT_GROUP* Group(uint32_t i) const {
    const uint32_t* a = static_cast<const uint32_t*>(Window_FromOffset(groups));
    return static_cast<KZUIELEMENT_EVENT_GROUP*>(Window_FromOffset(a[i]));
  }
};
static_assert(offsetof(KZUIELEMENT, database) == 12 && offsetof(KZUIELEMENT, groups) == 20 &&
                  offsetof(KZUIELEMENT, priority) == 24 && offsetof(KZUIELEMENT, flags) == 26 &&
                  offsetof(KZUIELEMENT, first_child) == 28 && offsetof(KZUIELEMENT, parent) == 40 &&
                  offsetof(KZUIELEMENT, callback) == 44 && offsetof(KZUIELEMENT, sheet_state) == 48 &&
                  sizeof(KZUIELEMENT) == 64,
              "element record layout");

// A command: header byte (opcode bits 0-5, argument count bits 6-7), three
// type-index bytes, then one 32-bit payload per argument.
inline uint32_t UiCommand_Opcode(const uint8_t* c) { return c[0] & 0x3Fu; }
inline uint32_t UiCommand_ArgCount(const uint8_t* c) { return c[0] >> 6; }
inline uint32_t UiCommand_Bytes(const uint8_t* c) { return 4u + 4u * UiCommand_ArgCount(c); }
// Argument i as a value (tag from the type table; an index past it reads
// as the empty value).
UI_VALUE UiCommand_Argument(const uint8_t* command, uint32_t index);

// 1 when the stored tree at root (inside [blob, blob + size)) may be bound.
int32_t UiElement_CheckTree(const uint8_t* blob, uint64_t size, const KZUIELEMENT* root);
// Check, then bind in place; 0 (nothing changed) when the check fails.
// The blob must lie in the window.
int32_t UiElement_BindTree(uint8_t* blob, uint64_t size, KZUIELEMENT* root);
void UiElement_UnbindTree(KZUIELEMENT* root);

class KZUIELEMENT_RESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  KZUIELEMENT_RESOURCEHANDLER() : KZRESOURCEHANDLER(KZUIELEMENT_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
// Font and icon tables keep their stored bytes: binding checks the count
// and entry size against the item's extent and the key order (a refused
// table is made empty, count 0, and stays findable); unbinding clears what
// installing filled in (metrics, font objects, textures), the stored form.
class KZUITEXT_FONT_RESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  KZUITEXT_FONT_RESOURCEHANDLER() : KZRESOURCEHANDLER(KZUITEXT_FONT_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
class KZUITEXT_ICON_RESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  KZUITEXT_ICON_RESOURCEHANDLER() : KZRESOURCEHANDLER(KZUITEXT_ICON_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
// Links the icon, the font and then the element handler at the front of
// the default handler list (so the element handler comes first).
void VelkoMenu_RegisterUiResourceHandlers();
KZUIELEMENT_RESOURCEHANDLER* VelkoMenu_GetElementHandler();
// The start-up hook that links the three handlers (its slot's function).
class KZUI_RESOURCEHANDLER_INSTANCE final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override { VelkoMenu_RegisterUiResourceHandlers(); }
};
void VelkoMenu_RegisterUiHandlerInstance();

class KZUIELEMENTVALUEDATABASE final : public KZUIDYNAMICDATABASE {
 public:
  // A leading PARENT segment resolves the rest in the owner's parent's
  // database (not found without one).
  void ResolveName(UI_VALUE* result, const char16_t** cursor, int32_t* found) override;
  KZPTR32<KZUIELEMENT> owner = KZPTR32<KZUIELEMENT>::FromOffset(0);
};

// The element-database pool on the UI heap (the value heap).
void VelkoMenu_CreateElementDatabasePool();
// Every element of root, its subtree and the siblings after it gets an
// empty database (none when the pool is out); releasing clears and returns
// them.
void VelkoMenu_CreateElementDatabases(KZUIELEMENT* root, UI_SYSTEM* system);
void VelkoMenu_ReleaseElementTree(UI_SYSTEM* system, KZUIELEMENT* root);
KZUIDATABASE* UiElement_Database(const KZUIELEMENT* element);

// Depth first, pre-order over the descendants (never the element itself).
KZUIELEMENT* VelkoMenu_FindChildElement(KZUIELEMENT* element, uint32_t name);
KZUIELEMENT* VelkoMenu_FindChildElementOrAlias(KZUIELEMENT* element, uint32_t hash);
// The element itself, its descendants, then each later sibling with its own.
KZUIELEMENT* VelkoMenu_FindElementInChain(KZUIELEMENT* element, uint32_t name);
void VelkoMenu_SetElementFlags(KZUIELEMENT* element, uint16_t bits, int32_t set);
// The root of the element's tree (parent links followed).
KZUIELEMENT* UiElement_Root(KZUIELEMENT* element);

// A package context with a run-time list of element items. Loaded with the
// path "<KZUI>" it reads no file. Item records and the list live on the UI
// heap; a listed item's one offset is the element data's window offset.
class KZUIDYNAMICCONTEXT final : public KZSTATICCONTEXT {
 public:
  ~KZUIDYNAMICCONTEXT() override;
  using KZSTATICCONTEXT::Load;
  int Load(const KZLOAD_REQUEST& request) override;
  int Unload() override;
  RESOURCE_ITEM* FindItem(uint32_t name_hash, uint32_t type_hash, KZRESOURCECONTEXT** out_context) override;
  void* GetData(RESOURCE_ITEM* item, uint32_t data_kind, uint32_t word, KZRESOURCE_DATA_CALLBACK callback,
                uintptr_t user) override;

  // "<KZUI>" with the name hash: always succeeds.
  int LoadRuntime(uint32_t name_hash);
  RESOURCE_ITEM* AllocItem();
  void FreeItem(RESOURCE_ITEM* item);
  int32_t AddItem(RESOURCE_ITEM* item, KZUIELEMENT* data);
  int32_t RemoveItem(RESOURCE_ITEM* item);
  int32_t RenameItem(RESOURCE_ITEM* item, uint32_t new_name);
  uint32_t SetItemData(RESOURCE_ITEM* item, KZUIELEMENT* data);
  RESOURCE_ITEM* FindElementItem(uint32_t name_hash, uint32_t type_hash, KZRESOURCECONTEXT** out_context);
  RESOURCE_ITEM* FindNextListedItem(RESOURCE_ITEM* after, uint32_t name_hash, uint32_t type_hash);
  KZUIELEMENT* ItemElement(const RESOURCE_ITEM* item) const;

  int32_t item_count = 0;
  int32_t item_capacity = 0;
  RESOURCE_ITEM** items = nullptr;
  int32_t runtime = 0;

 private:
  int32_t FindIndex(uint32_t name) const;  // index, or -(insertion) - 1
  int32_t Listed(const RESOURCE_ITEM* item) const;
};

// The root UI context ("<KZUI>", 0x14FFC22F), made and linked into the
// registry's context list on first use.
KZUIDYNAMICCONTEXT* VelkoMenu_GetRootUiContext();
// The data of the named item in the root UI context and its children.
void* VelkoMenu_FindUiResource(uint32_t data_kind, uint32_t name_hash, uint32_t type_hash);
// The first element, in item order of the root UI context (children
// first), that roots an element item of that name or descends from one.
KZUIELEMENT* VelkoMenu_FindElementByName(uint32_t name_hash);

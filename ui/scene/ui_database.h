// UI values and the value databases elements, texts and screens read.
//
// A UI_VALUE is a 32-bit payload and a 32-bit type tag. The pointer kinds
// (STRING, TEXT, EXPRESSION, DATABASE) keep their payload as a window offset
// (KZPTR32), so a value stays 8 bytes on a 64-bit machine: what they point
// at must live in the address window (the UI heap, package blocks, the
// built-in databases).
//
// Databases are named by name hashes and nest; a binding path is a UTF-16
// string of segments ended by ':' or '}', each hashed as written (no case
// folding) and resolved from the root database down. Dynamic databases keep
// their entries sorted by unsigned key, in arrays on the UI heap that grow
// 0, 2, 4, 8 ... and shrink by halves; the entries themselves come from a
// pool on the UI heap. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

class KZHEAPINTERFACE;
class KZUIDATABASE;

constexpr uint32_t UI_TAG_INT = 0x82F6983Bu;
constexpr uint32_t UI_TAG_FLOAT = 0x3EF19C25u;
constexpr uint32_t UI_TAG_STRING = 0x6E46752Fu;
constexpr uint32_t UI_TAG_TEXT = 0x0D1E4A73u;
constexpr uint32_t UI_TAG_EXPRESSION = 0xD3AF4B3Eu;
constexpr uint32_t UI_TAG_DATABASE = 0xA077FB36u;
constexpr uint32_t UI_TAG_HASH = 0x01EC6D82u;

// Element data stores a value's type as an index into this table; 3..6 are
// the pointer kinds.
constexpr int32_t UI_VALUE_TYPE_COUNT = 7;
extern const uint32_t UI_VALUE_TYPE_INDEX[UI_VALUE_TYPE_COUNT];
inline int UiValue_IsPointerIndex(uint32_t index) { return index >= 3 && index <= 6; }

// How deep expressions may resolve through each other (and events nest,
// see the command runner) before the value reads as none.
constexpr int32_t UI_NESTING_LIMIT = 16;

struct UI_VALUE {
  uint32_t payload;
  uint32_t tag;

  static UI_VALUE Empty() { return {0, UI_TAG_INT}; }
  static UI_VALUE Int(int32_t v) { return {static_cast<uint32_t>(v), UI_TAG_INT}; }
  static UI_VALUE Float(float v);
  static UI_VALUE Hash(uint32_t v) { return {v, UI_TAG_HASH}; }
  // Pointers must lie in the window (a fatal error otherwise).
  static UI_VALUE String(const char16_t* text) { return {Window_ToOffset(text), UI_TAG_STRING}; }
  static UI_VALUE Expression(const char16_t* path) { return {Window_ToOffset(path), UI_TAG_EXPRESSION}; }
  static UI_VALUE Database(const KZUIDATABASE* database) { return {Window_ToOffset(database), UI_TAG_DATABASE}; }
  static UI_VALUE Text(const void* text) { return {Window_ToOffset(text), UI_TAG_TEXT}; }

  float FloatBits() const;
  const char16_t* Pointer16() const { return static_cast<const char16_t*>(Window_FromOffset(payload)); }

  // Conversions; an EXPRESSION resolves through the context (then the root
  // database); an unhandled tag gives 0, 0.0 or none.
  static float ToFloat(const UI_VALUE* value, KZUIDATABASE* context);
  static int32_t ToInt(const UI_VALUE* value, KZUIDATABASE* context);
  static uint32_t ToHash(const UI_VALUE* value, KZUIDATABASE* context);
  static const char16_t* ToString(const UI_VALUE* value, KZUIDATABASE* context);
  static KZUIDATABASE* ToDatabase(const UI_VALUE* value, KZUIDATABASE* context);
  static const char16_t* GetExpression(const UI_VALUE* value);
  // 1 with a plain value in *destination (expressions collapsed); 0 and the
  // destination untouched when it does not resolve.
  static int32_t Resolve(const UI_VALUE* source, UI_VALUE* destination, KZUIDATABASE* context);
  // 1 for an INT or FLOAT (changed by one); else 0 and unchanged.
  static int32_t Increment(UI_VALUE* value);
  static int32_t Decrement(UI_VALUE* value);
};
static_assert(sizeof(UI_VALUE) == 8, "a UI value is payload and tag");

// The key of the path's next segment; the cursor moves past its separator
// (not past the end of the string). An empty segment is key 0.
uint32_t VelkoMenu_HashNextSegment(const char16_t** cursor);

class KZUIDATABASE {
 public:
  KZUIDATABASE() = default;
  KZUIDATABASE(const KZUIDATABASE&) = delete;
  KZUIDATABASE& operator=(const KZUIDATABASE&) = delete;

  virtual ~KZUIDATABASE() = default;
  virtual void GetByName(UI_VALUE* result, const char16_t* path, int32_t* found);
  virtual void ResolveName(UI_VALUE* result, const char16_t** cursor, int32_t* found);
  virtual int32_t Lookup(uint32_t key, UI_VALUE* out) = 0;
  virtual int32_t Set(uint32_t key, const UI_VALUE* value) { return SetValue(key, value); }
  virtual int32_t SetValue(uint32_t key, const UI_VALUE* value) = 0;
  virtual int32_t Remove(uint32_t key) = 0;
  virtual int32_t Clear() { return 0; }
  virtual int32_t Count() = 0;
  virtual void ValueAt(UI_VALUE* result, int32_t index) = 0;
  virtual uint32_t KeyAt(int32_t index) = 0;
  virtual void Reserved1() {}
  virtual void Reserved2() {}

  // Lookup, then the conversion with this database as the context; 1 found
  // (out written), 0 not (out untouched). A null database finds nothing.
  static int32_t GetFloat(KZUIDATABASE* database, uint32_t key, float* out);
  static int32_t GetInt(KZUIDATABASE* database, uint32_t key, int32_t* out);
  static int32_t GetHash(KZUIDATABASE* database, uint32_t key, uint32_t* out);
  static int32_t GetString(KZUIDATABASE* database, uint32_t key, const char16_t** out);
};

struct UIDB_ENTRY {
  uint32_t key;
  uint32_t payload;
  uint32_t tag;
};

class KZUIDYNAMICDATABASE : public KZUIDATABASE {
 public:
  ~KZUIDYNAMICDATABASE() override;
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  // 0 when the array cannot grow or the pool gives no entry (unchanged).
  int32_t SetValue(uint32_t key, const UI_VALUE* value) override;
  int32_t Remove(uint32_t key) override;
  int32_t Clear() override;
  int32_t Count() override { return count; }
  void ValueAt(UI_VALUE* result, int32_t index) override;
  uint32_t KeyAt(int32_t index) override;

  int32_t count = 0;
  int32_t capacity = 0;
  KZPTR32<KZPTR32<UIDB_ENTRY>> entries = KZPTR32<KZPTR32<UIDB_ENTRY>>::FromOffset(0);

 private:
  // Index of the key, or -(insertion point) - 1.
  int32_t Find(uint32_t key) const;
  void Shrink();
};

// The root database of the whole UI.
class UIDB_GLOBAL final : public KZUIDYNAMICDATABASE {};

// Answers from game state; writes are refused.
class KZUISTATICDATABASE : public KZUIDATABASE {
 public:
  int32_t SetValue(uint32_t, const UI_VALUE*) override { return 0; }
  int32_t Remove(uint32_t) override { return 0; }
  // KeyAt then Lookup into an empty value.
  void ValueAt(UI_VALUE* result, int32_t index) override;
};

class UIDB_GAMEMODE final : public KZUISTATICDATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  int32_t Count() override { return 8; }
  uint32_t KeyAt(int32_t index) override;
};
class UIDB_OVERLAYS final : public KZUISTATICDATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  int32_t Count() override { return 5; }
  uint32_t KeyAt(int32_t index) override;
};
class UIDB_PLATFORM final : public KZUISTATICDATABASE {
 public:
  int32_t Lookup(uint32_t key, UI_VALUE* out) override;
  int32_t Count() override { return 5; }
  uint32_t KeyAt(int32_t index) override;
};

constexpr uint32_t UIDB_KEY_OVERLAYS = 0xF15D32F0u;
constexpr uint32_t UIDB_KEY_GAMEMODE = 0x07C8D1D8u;
constexpr uint32_t UIDB_KEY_PT_SUBJECT = 0xA0C10030u;
constexpr uint32_t UIDB_KEY_GAMEINFO = 0x5B8BA724u;
constexpr uint32_t UIDB_KEY_SCORE = 0xC5CDF5E1u;
constexpr uint32_t UIDB_KEY_PLATFORM = 0xFF614C87u;

// What the overlay database reads from the areas above (null entries read
// as 0), and the screens' databases (window objects) the root lists; the
// shell fills it before the built-in databases are registered.
struct UI_DATABASE_SERVICES {
  int32_t (*current_overlay)();
  int32_t (*clipboard_state)();
  KZUIDATABASE* game_info;
  KZUIDATABASE* pt_subjects;
  KZUIDATABASE* score;
};
void VelkoMenu_SetDatabaseServices(const UI_DATABASE_SERVICES* services);
const UI_DATABASE_SERVICES* VelkoMenu_GetDatabaseServices();

// The built-in databases, placed in the window on first use.
UIDB_GLOBAL* VelkoMenu_GetGlobalDatabase();
// One of the six keys (the screens' ones from the services), else null.
KZUIDATABASE* VelkoMenu_GetBuiltinDatabase(uint32_t key);

// The root database the conversions fall back on (null: none).
void VelkoMenu_SetRootDatabase(KZUIDATABASE* database);
KZUIDATABASE* VelkoMenu_GetRootDatabase();
// Puts the six built-in databases into the root, in their fixed order (a
// screen database the services do not give is left out).
void VelkoMenu_RegisterBuiltinDatabases(KZUIDATABASE* root);

// The UI value entry pool on the UI heap (once per heap; a new heap
// replaces the pool only when no entry is out). Without it dynamic
// databases store nothing.
void VelkoMenu_CreateValueEntryPool(KZHEAPINTERFACE* heap);
// The heap dynamic databases take their arrays from (set with the pool).
KZHEAPINTERFACE* VelkoMenu_GetValueHeap();

// A scene node as overlays see it: its kind, its value database and its
// children. Depth first from the node itself: every node once.
struct UI_SCENE_NODE {
  uint32_t kind;
  KZUIDATABASE* database;  // null: none
  UI_SCENE_NODE* first_child;
  UI_SCENE_NODE* next;
};
using UI_SCENE_NODE_VISIT = void (*)(UI_SCENE_NODE* node, void* context);
void UiScene_VisitNodes(UI_SCENE_NODE* root, UI_SCENE_NODE_VISIT visit, void* context);

// Localised texts and token expansion.
//
// Every text the game shows is named by a 32-bit text id and stored, per
// language, in localisation tables: package items of type
// KZLOCALIZE_TABLE_TYPE. When a package binds, the resource handler checks
// the table and links it at the front of the KZLOCALIZE list, so a table
// bound later answers before every table bound earlier (a patch overrides
// the texts it repeats); unbinding takes it out and restores its stored
// bytes.
//
// A table, offsets from the start of the item's data:
//   head (16 bytes): the next and previous links of the table list, stored
//     as 1 and -3 (both name the table itself), then self-relative pointers
//     to the key tree and to the text block; window offsets while bound;
//   key tree: 128-byte nodes, contiguous from the root (node 0);
//   text block: zero-terminated UTF-16 texts.
// A node's child i (i < c) holds the ids below key i and above key i - 1;
// with c > k the last child (first child + c - 1) holds the ids above the
// last key. A child index of 0 is no child. Stored ids have bit 0 set, and
// a search sets it too.
//
// Token expansion: a field "{0:NAMESPACE:field}" of a localised text whose
// argument is a token argument (writer Util_ExpandParameterToken, value
// the address of a word holding a ring head) goes to the
// first handler of that ring whose namespace hash is the upper-case CRC of
// NAMESPACE, with the cursor at "field". A field without a namespace, or
// whose namespace no handler has, writes nothing.
//
// Tables bind on the loading worker while the main thread searches, so the
// table list is guarded by a lock. Handler rings belong to the main thread.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"
#include "engine/text/format.h"
#include "engine/thread/thread.h"

constexpr uint32_t KZLOCALIZE_TABLE_TYPE = 0xEA0D625Du;
constexpr int32_t KZLOCALIZE_NODE_KEYS = 15;
// The list links of a table that is in no list, as stored.
constexpr uint32_t KZLOCALIZE_STORED_NEXT = 1u;
constexpr uint32_t KZLOCALIZE_STORED_PREV = 0xFFFFFFFDu;  // -3

struct KZLOCALIZE_ENTRY {
  uint32_t id;
  uint32_t offset;  // of the text in the text block, in 16-bit code units
};

struct KZLOCALIZE_NODE {
  uint16_t key_count;  // k, at most KZLOCALIZE_NODE_KEYS
  uint16_t child_count;  // c
  uint16_t first_child;  // in nodes from the root
  uint16_t reserved;
  KZLOCALIZE_ENTRY entries[KZLOCALIZE_NODE_KEYS];  // keys ascending
};
static_assert(sizeof(KZLOCALIZE_NODE) == 128, "a key tree node is 128 bytes");

struct KZLOCALIZE_TABLE {
  KZPTR32<KZLOCALIZE_TABLE> next;
  KZPTR32<KZLOCALIZE_TABLE> prev;
  KZPTR32<const KZLOCALIZE_NODE> key_tree;
  KZPTR32<const char16_t> texts;
};
static_assert(sizeof(KZLOCALIZE_TABLE) == 16, "a table head is 16 bytes");

class KZLOCALIZE final : public KZLIBRARY::INIT_FUNCTION {
 public:
  KZLOCALIZE();

  // Start-up hook: links KZLOCALIZE_RESOURCE_HANDLER at the end of the
  // registry's handler list.
  void Init() override;

  // The text of the id in the bound tables (the latest bound first), or
  // null when none holds it.
  const char16_t* FindString(uint32_t text_id);
  // Formats the text with the list (its cursor set to 0 first) into the
  // pipe; writes nothing when the id is missing.
  void FormatString(KZSTRINGBUFFER* pipe, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments);
  // Writer of a text argument: value points at a 32-bit text id; a missing
  // text writes the empty text. The field's format applies as for any text.
  static void WriteTextArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

  // Checks the table of size bytes at data (in the address window) and, when
  // every pointer, node and text holds, fixes its head up and links it at the
  // front: 1. Otherwise 0 with nothing written and nothing linked.
  int BindTable(void* data, uint64_t size);
  // Takes a bound table out and restores its head's stored form; a table
  // that is not in the list is left as it is.
  void UnbindTable(void* data);

  // The list head, a table head in the window (its tree and text words 0);
  // null when the main heap had no room for it.
  KZLOCALIZE_TABLE* tables;
  UTIL_LOCK lock;
};

KZLOCALIZE& Util_GetLocalize();
// The registration slot's function: the start-up hook, priority 0.
void Util_RegisterLocalize();

class KZLOCALIZE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  KZLOCALIZE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(KZLOCALIZE_TABLE_TYPE) {}
  // The item's table in its first block of data kind KZRESOURCE_DATA_KIND,
  // up to that block's end; 0 when it is missing or refused.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

KZLOCALIZE_RESOURCE_HANDLER& Util_GetLocalizeResourceHandler();

// Reads from the cursor up to the first ':', '}' or NUL and moves past that
// delimiter (not past a NUL): 0 when nothing was read, else the upper-case
// hash of what was read (Util_HashWideStringUpper).
uint32_t Util_ReadTokenNameHash(const char16_t** cursor);

// Base of every token expander. Handlers form a circular ring headed by a
// KZLOCALIZE_PARAMETER_HANDLER_LIST; one in no ring links to itself.
class KZLOCALIZE_PARAMETER_HANDLER {
 public:
  explicit KZLOCALIZE_PARAMETER_HANDLER(uint32_t namespace_hash) : namespace_hash(namespace_hash) {}
  KZLOCALIZE_PARAMETER_HANDLER(const KZLOCALIZE_PARAMETER_HANDLER&) = delete;
  KZLOCALIZE_PARAMETER_HANDLER& operator=(const KZLOCALIZE_PARAMETER_HANDLER&) = delete;

  // Takes the handler out of its ring.
  virtual ~KZLOCALIZE_PARAMETER_HANDLER();
  // Writes the expansion of the rest of the token: the cursor stands just
  // past the namespace's colon, and the token runs on to the field's
  // closing brace. The result is the handler's own.
  virtual intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) = 0;

  // Expand of the first handler after the head whose namespace hash matches;
  // the head's own address when none does.
  static intptr_t Dispatch(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, uint32_t namespace_hash,
                           const char16_t** cursor);

  // Links the handler right after the head, so it is the first one tried
  // (unlinking it first).
  void LinkFront(KZLOCALIZE_PARAMETER_HANDLER* head);
  // Takes it out of its ring, leaving it linked to itself.
  void Unlink();
  bool IsLinked() const { return next != this; }

  uint32_t namespace_hash;
  KZLOCALIZE_PARAMETER_HANDLER* prev = this;
  KZLOCALIZE_PARAMETER_HANDLER* next = this;
};

// A ring head: namespace hash 0, and an Expand that writes nothing (a
// search never calls it).
class KZLOCALIZE_PARAMETER_HANDLER_LIST final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  KZLOCALIZE_PARAMETER_HANDLER_LIST() : KZLOCALIZE_PARAMETER_HANDLER(0) {}
  // Clears the ring.
  ~KZLOCALIZE_PARAMETER_HANDLER_LIST() override;
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER*, const char16_t**) override { return 0; }

  // Takes every other handler out (each left linked to itself), then the head.
  void Clear();

  // The game's ring head. The game's text providers define it; the engine
  // never names it, so the engine links without them.
  static KZLOCALIZE_PARAMETER_HANDLER_LIST SENTINEL;
};

// Writer of a token argument: value points at a word holding the ring
// head; format is the field's text after its first colon. The namespace
// read there picks the handler (KZLOCALIZE_PARAMETER_HANDLER::Dispatch);
// none, or an empty namespace, writes nothing.
void Util_ExpandParameterToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

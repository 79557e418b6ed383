// Text values: a one-word handle to a text produced only when it is
// written. The word is 0 (empty), a localized text id with bit 0 set, or the
// window offset of a root node from the text pool: a format followed by a
// chain of argument nodes. Copies share nodes through deep reference counts.
// Writing expands the arguments through the brace formatter and then applies
// the case commands "|UPPER_CASE|" and "|MAKE_LOWERCASE|".
//
// Builders make a value from a format and a list of appenders, each called
// with the root and its value pointer. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

class KZSTRINGBUFFER;
class KZHEAPINTERFACE;
struct TEXT_VALUE_NODE;

// Root kinds: 2 nested text, 3 and 16 localized format, 4 literal. Argument
// kinds: 1 empty, 2 nested text, 3 and 16 localized text, 4 wide text, 5
// float, 6 double, 7 9 12 signed, 8 10 11 unsigned, 13 14 64-bit, 15 none.
enum : uint8_t {
  TEXT_KIND_EMPTY = 1,
  TEXT_KIND_NESTED = 2,
  TEXT_KIND_LOCALIZED = 3,
  TEXT_KIND_LITERAL = 4,
  TEXT_KIND_FLOAT = 5,
  TEXT_KIND_DOUBLE = 6,
  TEXT_KIND_INT = 7,
  TEXT_KIND_UINT = 8,
  TEXT_KIND_INT64 = 14,
  TEXT_KIND_SKIPPED = 15,
  TEXT_KIND_LOCALIZED_ALT = 16,
};

struct TEXT_VALUE_NODE {
  KZPTR32<TEXT_VALUE_NODE> next;  // root: first argument; argument: the next one
  uint32_t payload;
  uint8_t kind;
  uint8_t refcount;  // saturates at 255: such a node is never freed
  uint16_t length;   // literal: characters (0: to the terminator); kind 14: high bits
};
static_assert(sizeof(TEXT_VALUE_NODE) == 12, "text node is three words");

// Appender: adds one argument node to a root; nonzero on success.
typedef int32_t (*TEXT_ARG_APPENDER)(TEXT_VALUE_NODE* root, const void* value);
struct TEXT_BUILD_ARGUMENT {
  const void* value;
  TEXT_ARG_APPENDER appender;
};
// A builder's argument list: the first word (set to 0 before and after the
// read), the count, then the pairs.
struct TEXT_ARG_LIST {
  int32_t first;
  int32_t count;
  TEXT_BUILD_ARGUMENT* entries;
};

struct TEXT_VALUE {
  uint32_t word = 0;

  // Null text: the empty value. Otherwise a literal root referring to the
  // caller's text (not copied; it must outlive every copy); a negative
  // length runs to the terminator. A full pool gives the empty value.
  static TEXT_VALUE* SetText(TEXT_VALUE* out, const char16_t* text, int32_t length);
  static void SetLocalized(TEXT_VALUE* value, uint32_t hash);
  static void Assign(TEXT_VALUE* destination, const TEXT_VALUE* source, int32_t release);
  static void Release(TEXT_VALUE* value);
  // Clears the pipe and writes the text, then applies the case commands.
  static void Write(const TEXT_VALUE* value, KZSTRINGBUFFER* pipe);
  // The formatter's writer form: appends the value's text (case commands
  // applied to it alone) after what the pipe holds.
  static void Write(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

  // Out is set to 0 first, then holds the built root.
  static TEXT_VALUE* FromText(TEXT_VALUE* out, const TEXT_VALUE* format, TEXT_ARG_LIST* arguments);
  // Builds first and releases the old node after, so a value may be rebuilt
  // with itself among its arguments.
  static void AssignBuilt(TEXT_VALUE* value, const TEXT_VALUE* format, TEXT_ARG_LIST* arguments);
  // Count characters of the pipe's text from start (count -1: to the end);
  // with mask set, that many mask characters instead.
  static TEXT_VALUE* FromBufferRange(TEXT_VALUE* out, KZSTRINGBUFFER* pipe, int32_t start, int32_t count,
                                     int32_t mask);

  bool IsEmpty() const { return word == 0; }
  bool IsLocalized() const { return (word & 1u) != 0; }
  TEXT_VALUE_NODE* Node() const {
    return word && !(word & 1u) ? static_cast<TEXT_VALUE_NODE*>(Window_FromOffset(word)) : nullptr;
  }
};

// Localized id 0: writes nothing (no table holds it).
constexpr uint32_t TEXT_VALUE_EMPTY = 1;
// The mask's localization: a concatenation format and its one character.
constexpr uint32_t TEXT_MASK_FORMAT_ID = 0x7CEFC169u;
constexpr uint32_t TEXT_MASK_CHARACTER_ID = 0xF90CE4DFu;

// Creates the text pool with room for count nodes from the heap; once. The
// first node asked for without it creates the program's pool (16384 nodes
// from the main heap).
void TextValue_InitPool(uint32_t count, KZHEAPINTERFACE* heap);
constexpr uint32_t TEXT_POOL_NODES = 16384;
// Nodes still free in the pool.
int32_t TextValue_CountFreeNodes();

// A literal root {kind 4, refcount 1} over the caller's text; null when the
// pool is exhausted.
TEXT_VALUE_NODE* TextValue_NewLiteralNode(const char16_t* text, uint16_t length);
// The literal text of a kind-4 node (kept beside the node: the text may lie
// outside the window).
const char16_t* TextValue_GetLiteralText(const TEXT_VALUE_NODE* node);
void TextValue_AddRefNode(TEXT_VALUE_NODE* node);
void TextValue_ReleaseNode(TEXT_VALUE_NODE* node, int32_t release_self);
// Renders a root node without clearing the pipe.
void TextValue_RenderNode(const TEXT_VALUE_NODE* node, KZSTRINGBUFFER* pipe);
// Case conversion at p over the marker's n characters: the marker goes and
// the rest of the text is converted outside bar-delimited commands.
void TextValue_ApplyUpperCase(char16_t* text, int32_t p, int32_t n);
void TextValue_ApplyLowerCase(char16_t* text, int32_t p, int32_t n);

// Kind -> formatter writer of that argument.
extern void (*const TEXT_ARG_WRITERS[17])(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// Builders: a root for the format and one argument per listed pair; an
// argument that fails becomes an empty one, so every index stays.
TEXT_VALUE_NODE* TextValue_Build(const TEXT_VALUE* format, TEXT_ARG_LIST* arguments);
void TextValue_AppendArg(TEXT_VALUE_NODE* root, uint8_t kind, uint32_t payload, uint16_t length);
void TextValue_AppendChildArg(TEXT_VALUE_NODE* root, TEXT_VALUE_NODE* node);
int32_t TextValue_ArgText(TEXT_VALUE_NODE* root, const void* value);      // const TEXT_VALUE*
int32_t TextValue_ArgTextRef(TEXT_VALUE_NODE* root, const void* value);   // const TEXT_VALUE* const*
int32_t TextValue_ArgLocalizedId(TEXT_VALUE_NODE* root, const void* value);  // const uint32_t*
int32_t TextValue_ArgFloat(TEXT_VALUE_NODE* root, const void* value);     // const float*
int32_t TextValue_ArgInt(TEXT_VALUE_NODE* root, const void* value);       // const int32_t*
int32_t TextValue_ArgUInt(TEXT_VALUE_NODE* root, const void* value);      // const uint32_t*
int32_t TextValue_ArgInt64(TEXT_VALUE_NODE* root, const void* value);     // const int64_t*

// A builder list over a fixed array, for callers: TEXT_ARGS<2> a{{&x,
// TextValue_ArgInt}, {&t, TextValue_ArgText}}; then a.get().
template <int N>
struct TEXT_ARGS {
  TEXT_BUILD_ARGUMENT entries[N];
  TEXT_ARG_LIST list{0, N, entries};
  TEXT_ARG_LIST* get() {
    list = {0, N, entries};
    return &list;
  }
};

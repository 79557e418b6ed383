// Text values: a one-word handle to a text produced only when it is
// written. The word is 0 (empty), a localized text id with bit 0 set, or a
// pointer to a root node from the text pool: a format followed by a chain
// of argument nodes. Copies share nodes through deep reference counts.
// Writing applies the case commands "|UPPER_CASE|" and "|MAKE_LOWERCASE|".
// Roots are literals or localised formats (a format text id); arguments
// are integers or nested text values. The word 1 is the empty text too
// (localised id 0).
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;

struct TEXT_VALUE_NODE {
  TEXT_VALUE_NODE* next;  // root: first argument; argument: the next one
  uintptr_t payload;
  uint8_t kind;
  uint8_t refcount;
  uint16_t length;
};

struct TEXT_VALUE {
  uintptr_t word = 0;

  // Null text: the empty value. Otherwise a literal root referring to the
  // caller's text (not copied; it must outlive every copy); a negative
  // length runs to the terminator. A full pool gives the empty value.
  static TEXT_VALUE* SetText(TEXT_VALUE* out, const char16_t* text, int32_t length);
  static void SetLocalized(TEXT_VALUE* value, uint32_t hash);
  static void Assign(TEXT_VALUE* destination, const TEXT_VALUE* source, int32_t release);
  static void Release(TEXT_VALUE* value);
  // Clears the pipe and writes the text, then applies the case commands.
  static void Write(const TEXT_VALUE* value, KZSTRINGBUFFER* pipe);
};

constexpr uintptr_t TEXT_VALUE_EMPTY = 1;

// A root for the localised format of format_id (bit 0 is set on lookup);
// the empty value when the pool is full. A format no table holds writes
// nothing.
TEXT_VALUE* TextValue_SetFormat(TEXT_VALUE* out, uint32_t format_id);
// Appends a signed 32-bit integer argument to a node value's chain; 0 when
// the value holds no node or the pool is full.
int32_t TextValue_AddIntArgument(TEXT_VALUE* value, int32_t number);
// Appends a float argument (written as the format's float writer does);
// 0 as above.
int32_t TextValue_AddFloatArgument(TEXT_VALUE* value, float number);
// Appends a text argument: the argument's own value, shared (its copy is
// released with the chain); written as its text. 0 as above.
int32_t TextValue_AddTextArgument(TEXT_VALUE* value, const TEXT_VALUE* argument);
void TextValue_AddRefNode(TEXT_VALUE_NODE* node);
void TextValue_ReleaseNode(TEXT_VALUE_NODE* node, int32_t release_self);
void TextValue_RenderNode(const TEXT_VALUE_NODE* node, KZSTRINGBUFFER* pipe);
// Nodes still free in the pool (16384 when nothing is held).
int32_t TextValue_CountFreeNodes();

#include "ui/menu/text_value.h"

#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"

#include <cstring>
#include <string>

namespace text_value_local {

constexpr int32_t POOL_NODES = 16384;
constexpr int32_t MAX_ARGUMENTS = 126;
constexpr uint8_t KIND_LITERAL = 4;
constexpr uint8_t KIND_INT = 7;
constexpr uint8_t KIND_FORMAT = 8;  // root: a localised format id
constexpr uint8_t KIND_TEXT = 9;    // argument: a nested text value's word
constexpr uint8_t KIND_FLOAT = 10;  // argument: the float's bits
constexpr int32_t MAX_TEXT_ARGUMENTS = 8;
constexpr int32_t TEXT_ARGUMENT_CHARACTERS = 256;
constexpr int32_t MAX_NESTING = 4;
int32_t nesting = 0;

TEXT_VALUE_NODE pool[POOL_NODES];
TEXT_VALUE_NODE* free_list = nullptr;
int32_t free_count = 0;
bool ready = false;

void EnsurePool() {
  if (ready) return;
  for (int32_t i = POOL_NODES - 1; i >= 0; --i) {
    pool[i].next = free_list;
    free_list = &pool[i];
  }
  free_count = POOL_NODES;
  ready = true;
}

TEXT_VALUE_NODE* NewNode(uint8_t kind, uintptr_t payload, uint16_t length) {
  EnsurePool();
  TEXT_VALUE_NODE* node = free_list;
  if (!node) return nullptr;
  free_list = node->next;
  --free_count;
  *node = TEXT_VALUE_NODE{nullptr, payload, kind, 1, length};
  return node;
}

void FreeNode(TEXT_VALUE_NODE* node) {
  node->next = free_list;
  free_list = node;
  ++free_count;
}

bool IsNode(uintptr_t word) { return word != 0 && (word & 1u) == 0; }

int32_t AddArgument(TEXT_VALUE* value, uint8_t kind, uintptr_t payload) {
  if (!IsNode(value->word)) return 0;
  TEXT_VALUE_NODE* arg = NewNode(kind, payload, 0);
  if (!arg) return 0;
  TEXT_VALUE_NODE* at = reinterpret_cast<TEXT_VALUE_NODE*>(value->word);
  while (at->next) at = at->next;
  at->next = arg;
  return 1;
}

char16_t Convert(char16_t c, bool upper) {
  if (upper && c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (!upper && c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  return c;
}

// Drops the n characters of the marker at p and converts the whole rest of
// the text, leaving bar-delimited commands (and their bars) as they are.
void ApplyCase(std::u16string& text, size_t p, size_t n, bool upper) {
  bool in_bars = false;
  size_t out = p;
  for (size_t in = p + n; in < text.size(); ++in) {
    char16_t c = text[in];
    if (c == u'|') in_bars = !in_bars;
    text[out++] = (in_bars || c == u'|') ? c : Convert(c, upper);
  }
  text.resize(out);
}

void ApplyCaseCommands(std::u16string& text) {
  static constexpr char16_t UPPER[] = u"|UPPER_CASE|";
  static constexpr char16_t LOWER[] = u"|MAKE_LOWERCASE|";
  bool u = false, l = false;
  for (size_t p = 0; p < text.size(); ++p) {
    if (text[p] == u'|') {
      if (!u && text.compare(p, 11, UPPER, 11) == 0) ApplyCase(text, p, 12, true);
      u = !u;
    }
    if (p < text.size() && text[p] == u'|') {
      if (!l && text.compare(p, 15, LOWER, 15) == 0) ApplyCase(text, p, 16, false);
      l = !l;
    }
  }
}

}  // namespace text_value_local

TEXT_VALUE* TEXT_VALUE::SetText(TEXT_VALUE* out, const char16_t* text, int32_t length) {
  using namespace text_value_local;
  out->word = 0;
  if (!text) return out;
  if (length < 0) {
    length = 0;
    while (text[length]) ++length;
  }
  TEXT_VALUE_NODE* node = NewNode(KIND_LITERAL, reinterpret_cast<uintptr_t>(text),
                                  static_cast<uint16_t>(length > 0xFFFF ? 0 : length));
  out->word = reinterpret_cast<uintptr_t>(node);
  return out;
}

void TEXT_VALUE::SetLocalized(TEXT_VALUE* value, uint32_t hash) {
  Release(value);
  value->word = hash | 1u;
}

void TEXT_VALUE::Assign(TEXT_VALUE* destination, const TEXT_VALUE* source, int32_t release) {
  using text_value_local::IsNode;
  if (destination->word == source->word && IsNode(source->word)) return;
  if (release) Release(destination);
  if (IsNode(source->word)) TextValue_AddRefNode(reinterpret_cast<TEXT_VALUE_NODE*>(source->word));
  destination->word = source->word;
}

void TEXT_VALUE::Release(TEXT_VALUE* value) {
  if (text_value_local::IsNode(value->word))
    TextValue_ReleaseNode(reinterpret_cast<TEXT_VALUE_NODE*>(value->word), 1);
  value->word = 0;
}

void TEXT_VALUE::Write(const TEXT_VALUE* value, KZSTRINGBUFFER* pipe) {
  pipe->Clear();
  if (value->word == 0 || value->word == TEXT_VALUE_EMPTY) return;
  if (value->word & 1u) {
    if (const char16_t* text = Util_GetLocalize().FindString(static_cast<uint32_t>(value->word)))
      pipe->WriteWideText(text);
    return;
  }
  TextValue_RenderNode(reinterpret_cast<const TEXT_VALUE_NODE*>(value->word), pipe);
  std::u16string text(pipe->WideBuffer(), pipe->Length());
  if (text.find(u'|') == std::u16string::npos) return;
  text_value_local::ApplyCaseCommands(text);
  pipe->Clear();
  pipe->WriteWide(text.data(), static_cast<int32_t>(text.size()));
}

TEXT_VALUE* TextValue_SetFormat(TEXT_VALUE* out, uint32_t format_id) {
  using namespace text_value_local;
  out->word = reinterpret_cast<uintptr_t>(NewNode(KIND_FORMAT, format_id | 1u, 0));
  return out;
}

int32_t TextValue_AddIntArgument(TEXT_VALUE* value, int32_t number) {
  return text_value_local::AddArgument(value, text_value_local::KIND_INT, static_cast<uint32_t>(number));
}

int32_t TextValue_AddFloatArgument(TEXT_VALUE* value, float number) {
  uint32_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  return text_value_local::AddArgument(value, text_value_local::KIND_FLOAT, bits);
}

int32_t TextValue_AddTextArgument(TEXT_VALUE* value, const TEXT_VALUE* argument) {
  using namespace text_value_local;
  const uintptr_t word = argument ? argument->word : 0;
  if (!AddArgument(value, KIND_TEXT, word)) return 0;
  if (IsNode(word)) TextValue_AddRefNode(reinterpret_cast<TEXT_VALUE_NODE*>(word));
  return 1;
}

void TextValue_AddRefNode(TEXT_VALUE_NODE* node) {
  for (; node; node = node->next) ++node->refcount;
}

void TextValue_ReleaseNode(TEXT_VALUE_NODE* node, int32_t release_self) {
  // Iterative over the chain: each node drops its own reference.
  bool self = release_self != 0;
  while (node) {
    TEXT_VALUE_NODE* next = node->next;
    if (self && --node->refcount == 0) {
      // A text argument's own value goes with it.
      if (node->kind == text_value_local::KIND_TEXT && text_value_local::IsNode(node->payload))
        TextValue_ReleaseNode(reinterpret_cast<TEXT_VALUE_NODE*>(node->payload), 1);
      text_value_local::FreeNode(node);
    }
    self = true;
    node = next;
  }
}

void TextValue_RenderNode(const TEXT_VALUE_NODE* node, KZSTRINGBUFFER* pipe) {
  using namespace text_value_local;
  if (!node || !node->payload) return;
  const char16_t* format = nullptr;
  if (node->kind == KIND_LITERAL) format = reinterpret_cast<const char16_t*>(node->payload);
  else if (node->kind == KIND_FORMAT) format = Util_GetLocalize().FindString(static_cast<uint32_t>(node->payload));
  if (!format) return;
  FORMAT_ARGUMENT entries[MAX_ARGUMENTS];
  float floats[MAX_ARGUMENTS];
  int32_t count = 0;
  // Text arguments are written out first, each into its own buffer; a
  // chain nested deeper than a few levels writes them empty.
  char16_t texts[MAX_TEXT_ARGUMENTS][TEXT_ARGUMENT_CHARACTERS];
  const char16_t* text_pointers[MAX_TEXT_ARGUMENTS];
  int32_t text_count = 0;
  ++nesting;
  for (const TEXT_VALUE_NODE* arg = node->next; arg && count < MAX_ARGUMENTS; arg = arg->next) {
    if (arg->kind == KIND_INT) {
      entries[count++] = {&arg->payload, Util_WriteArgInt32};
    } else if (arg->kind == KIND_FLOAT) {
      const uint32_t bits = static_cast<uint32_t>(arg->payload);
      std::memcpy(&floats[count], &bits, sizeof(float));
      entries[count] = {&floats[count], Util_WriteArgFloat};
      ++count;
    } else if (arg->kind == KIND_TEXT && text_count < MAX_TEXT_ARGUMENTS) {
      char16_t* out = texts[text_count];
      out[0] = 0;
      if (nesting <= MAX_NESTING) {
        KZSTRINGBUFFER nested(out, TEXT_ARGUMENT_CHARACTERS);
        TEXT_VALUE value;
        value.word = arg->payload;
        TEXT_VALUE::Write(&value, &nested);
        const int32_t n = nested.Length() < TEXT_ARGUMENT_CHARACTERS - 1 ? nested.Length() : TEXT_ARGUMENT_CHARACTERS - 1;
        if (nested.WideBuffer() != out)
          for (int32_t i = 0; i < n; ++i) out[i] = nested.WideBuffer()[i];
        out[n] = 0;
      }
      text_pointers[text_count] = out;
      entries[count++] = {&text_pointers[text_count], Util_WriteArgWideText};
      ++text_count;
    }
  }
  --nesting;
  if (count == 0) {
    if (node->kind == KIND_LITERAL && node->length > 0) pipe->WriteWide(format, node->length);
    else pipe->WriteWideText(format);
    return;
  }
  // A counted literal is cut into a terminated copy before formatting.
  char16_t cut[1500];
  if (node->kind == KIND_LITERAL && node->length > 0) {
    int32_t n = node->length < 1499 ? node->length : 1499;
    for (int32_t i = 0; i < n; ++i) cut[i] = format[i];
    cut[n] = 0;
    format = cut;
  }
  FORMAT_ARGUMENT_LIST list{0, count, entries};
  FORMAT_ARGUMENT_LIST* lists = &list;
  Util_FormatBracesCore(pipe, format, &lists);
}

int32_t TextValue_CountFreeNodes() {
  text_value_local::EnsurePool();
  return text_value_local::free_count;
}

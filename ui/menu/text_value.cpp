#include "ui/menu/text_value.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/localize/localize.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/pool_heap.h"
#include "engine/text/format.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"

namespace text_value_local {

constexpr uint32_t FILE_HASH = 0x5E3A17C4u;
constexpr int32_t SCRATCH_TEXTS = 8;
constexpr int32_t SCRATCH_CHARACTERS = 1500;
constexpr int32_t SCRATCH_LISTS = 32;
constexpr int32_t LIST_PAIRS = 126;

alignas(16) uint8_t pool_storage[sizeof(KZPOOLHEAP)];
KZPOOLHEAP* pool = nullptr;
// The pool's one region: its first element, and beside it one native pointer
// per node for literal texts, which may lie outside the window.
uint8_t* first_node = nullptr;
const char16_t** literal_texts = nullptr;

char16_t scratch_texts[SCRATCH_TEXTS][SCRATCH_CHARACTERS];
FORMAT_ARGUMENT scratch_pairs[SCRATCH_LISTS][LIST_PAIRS];
int32_t text_depth = -1;
int32_t list_level = -1;

uint32_t NodeIndex(const TEXT_VALUE_NODE* node) {
  return static_cast<uint32_t>((reinterpret_cast<const uint8_t*>(node) - first_node) / sizeof(TEXT_VALUE_NODE));
}

TEXT_VALUE_NODE* NewNode(uint8_t kind, uint32_t payload, uint16_t length) {
  if (!pool) TextValue_InitPool(TEXT_POOL_NODES, Main_GetMainHeap());
  if (!pool) return nullptr;
  void* block = pool->Alloc(sizeof(TEXT_VALUE_NODE), 4, KZHEAP_PLACEMENT_DEFAULT, FILE_HASH, __LINE__);
  if (!block) return nullptr;
  auto* node = new (block) TEXT_VALUE_NODE{};
  node->payload = payload;
  node->kind = kind;
  node->refcount = 1;
  node->length = length;
  return node;
}

void FreeNode(TEXT_VALUE_NODE* node) {
  if (node->kind == TEXT_KIND_LITERAL) literal_texts[NodeIndex(node)] = nullptr;
  pool->Free(node, FILE_HASH, __LINE__);
}

TEXT_VALUE_NODE* NodeAt(uint32_t offset) { return static_cast<TEXT_VALUE_NODE*>(Window_FromOffset(offset)); }

// The argument writers. Each gets the address of the payload field, or the
// node itself for the 64-bit kinds.
void WriteNothing(KZSTRINGBUFFER*, const void*, const char16_t*) {}

void WriteNested(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  uint32_t offset;
  std::memcpy(&offset, value, sizeof offset);
  TextValue_RenderNode(NodeAt(offset), pipe);
}

void WriteLocalized(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  uint32_t id;
  std::memcpy(&id, value, sizeof id);
  // Localized id 0 is the empty text, not a missing one.
  const char16_t* text = id == TEXT_VALUE_EMPTY ? u"" : Util_GetLocalize().FindString(id);
  Util_WriteArgWideText(pipe, &text, format);
}

void WriteLiteral(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const auto* node = reinterpret_cast<const TEXT_VALUE_NODE*>(static_cast<const uint8_t*>(value) -
                                                              offsetof(TEXT_VALUE_NODE, payload));
  const char16_t* text = TextValue_GetLiteralText(node);
  Util_WriteArgWideText(pipe, &text, format);
}

void Write64(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const auto* node = static_cast<const TEXT_VALUE_NODE*>(value);
  const int64_t v = static_cast<int64_t>((uint64_t{node->length} << 32) | node->payload);
  Util_WriteArgInt64(pipe, &v, format);
}

bool MatchesMarker(const char16_t* text, const char16_t* marker, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (text[i] != marker[i]) return false;
  return true;
}

char16_t ToUpper(char16_t c) {
  if (c >= 0x61 && c <= 0x7A) return static_cast<char16_t>(c - 0x20);
  if (c < 0xE0 || c > 0xFE) return c;
  switch (c) {
    case 0xE3: case 0xE5: case 0xE6: return 0x41;
    case 0xEB: return 0x45;
    case 0xEF: return 0x49;
    case 0xF0: case 0xFE: return 0x44;
    case 0xF5: case 0xF8: return 0x4F;
    case 0xF7: return 0x58;
    case 0xFD: return 0x59;
    default: return static_cast<char16_t>(c - 0x20);
  }
}

char16_t ToLower(char16_t c) {
  if (c >= 0x41 && c <= 0x5A) return static_cast<char16_t>(c + 0x20);
  if (c < 0xC0 || c > 0xDE) return c;
  switch (c) {
    case 0xC3: case 0xC5: case 0xC6: return 0x61;
    case 0xCB: return 0x65;
    case 0xD0: case 0xD5: case 0xD8: return 0x6F;
    case 0xD7: return 0x5C;
    case 0xDD: return 0x79;
    case 0xDE: return 0x62;
    default: return static_cast<char16_t>(c + 0x20);
  }
}

void ApplyCase(char16_t* text, int32_t p, int32_t n, char16_t (*convert)(char16_t)) {
  int32_t in = p + n;
  int32_t out = p;
  bool bar = false;
  for (; text[in]; ++in) {
    const char16_t c = text[in];
    if (c == u'|') bar = !bar;
    text[out++] = bar || c == u'|' ? c : convert(c);
  }
  text[out] = 0;
}

void ApplyCaseCommands(char16_t* text) {
  static constexpr char16_t UPPER[] = u"|UPPER_CASE|";
  static constexpr char16_t LOWER[] = u"|MAKE_LOWERCASE|";
  bool u = false, l = false;
  for (int32_t p = 0; text[p]; ++p) {
    if (text[p] == u'|') {
      if (!u && MatchesMarker(text + p, UPPER, 11)) TextValue_ApplyUpperCase(text, p, 12);
      u = !u;
    }
    if (text[p] == u'|') {
      if (!l && MatchesMarker(text + p, LOWER, 15)) TextValue_ApplyLowerCase(text, p, 16);
      l = !l;
    }
    if (!text[p]) break;
  }
}

// Applies the case commands to the pipe's text from character start on.
void ApplyCaseCommandsFrom(KZSTRINGBUFFER* pipe, int32_t start) {
  char16_t* text = pipe->WideBuffer();
  const int32_t length = pipe->Length();
  if (!text || start >= length) return;
  // Most texts hold no command: one scan of the written part decides.
  if (!std::char_traits<char16_t>::find(text + start, static_cast<size_t>(length - start), u'|')) return;
  ApplyCaseCommands(text + start);
  int32_t n = start;
  while (text[n]) ++n;
  pipe->Cut(n);  // the text only shrank in place
}

}  // namespace text_value_local

namespace TVL = text_value_local;

void (*const TEXT_ARG_WRITERS[17])(KZSTRINGBUFFER*, const void*, const char16_t*) = {
    nullptr,              // 0
    TVL::WriteNothing,    // 1 empty
    TVL::WriteNested,     // 2
    TVL::WriteLocalized,  // 3
    TVL::WriteLiteral,    // 4
    Util_WriteArgFloat,   // 5
    Util_WriteArgDouble,  // 6
    Util_WriteArgInt32,   // 7
    Util_WriteArgUInt32,  // 8
    Util_WriteArgInt32,   // 9
    Util_WriteArgUInt32,  // 10
    Util_WriteArgUInt32,  // 11
    Util_WriteArgInt32,   // 12
    TVL::Write64,         // 13
    TVL::Write64,         // 14
    nullptr,              // 15 takes no index
    TVL::WriteLocalized,  // 16
};

void TextValue_InitPool(uint32_t count, KZHEAPINTERFACE* heap) {
  if (TVL::pool || !heap || count == 0) return;
  // Exactly count elements: the region's descriptor and its 4-byte guard follow them.
  const uint32_t bytes = count * sizeof(TEXT_VALUE_NODE) + sizeof(KZPOOLHEAP_REGION) + 4;
  auto* region = static_cast<uint8_t*>(heap->Alloc(bytes, 16, KZHEAP_PLACEMENT_DEFAULT, TVL::FILE_HASH, __LINE__));
  auto* texts = static_cast<const char16_t**>(
      heap->Alloc(count * sizeof(char16_t*), 8, KZHEAP_PLACEMENT_DEFAULT, TVL::FILE_HASH, __LINE__));
  if (!region || !texts) {
    if (region) heap->Free(region, TVL::FILE_HASH, __LINE__);
    if (texts) heap->Free(texts, TVL::FILE_HASH, __LINE__);
    return;
  }
  // No growth: the region is the whole pool, so a node's index is its place in it.
  auto* pool = new (TVL::pool_storage) KZPOOLHEAP(sizeof(TEXT_VALUE_NODE), 4, heap, 0, 0);
  if (!pool->AddRegion(region, bytes, TVL::FILE_HASH, __LINE__)) {
    pool->~KZPOOLHEAP();
    heap->Free(region, TVL::FILE_HASH, __LINE__);
    heap->Free(texts, TVL::FILE_HASH, __LINE__);
    return;
  }
  std::memset(texts, 0, count * sizeof(char16_t*));
  TVL::pool = pool;
  TVL::first_node = region;
  TVL::literal_texts = texts;
}

int32_t TextValue_CountFreeNodes() {
  if (!TVL::pool) TextValue_InitPool(TEXT_POOL_NODES, Main_GetMainHeap());
  return TVL::pool ? static_cast<int32_t>(TVL::pool->GetFreeCount()) : 0;
}

TEXT_VALUE_NODE* TextValue_NewLiteralNode(const char16_t* text, uint16_t length) {
  TEXT_VALUE_NODE* node = TVL::NewNode(TEXT_KIND_LITERAL, 0, length);
  if (!node) return nullptr;
  TVL::literal_texts[TVL::NodeIndex(node)] = text;
  return node;
}

const char16_t* TextValue_GetLiteralText(const TEXT_VALUE_NODE* node) {
  if (!node || node->kind != TEXT_KIND_LITERAL || !TVL::pool) return nullptr;
  return TVL::literal_texts[TVL::NodeIndex(node)];
}

TEXT_VALUE* TEXT_VALUE::SetText(TEXT_VALUE* out, const char16_t* text, int32_t length) {
  out->word = 0;
  if (!text) return out;
  if (length < 0) {
    length = 0;
    while (text[length]) ++length;
  }
  // A length beyond the field runs to the terminator instead.
  const uint16_t stored = length > 0xFFFF ? 0 : static_cast<uint16_t>(length);
  out->word = Window_ToOffset(TextValue_NewLiteralNode(text, stored));
  return out;
}

void TEXT_VALUE::SetLocalized(TEXT_VALUE* value, uint32_t hash) {
  Release(value);
  value->word = hash | 1u;
}

void TEXT_VALUE::Assign(TEXT_VALUE* destination, const TEXT_VALUE* source, int32_t release) {
  TEXT_VALUE_NODE* node = source->Node();
  if (node && destination->word == source->word) return;
  const uint32_t word = source->word;
  if (node) TextValue_AddRefNode(node);
  if (release) Release(destination);
  destination->word = word;
}

void TEXT_VALUE::Release(TEXT_VALUE* value) {
  if (TEXT_VALUE_NODE* node = value->Node()) TextValue_ReleaseNode(node, 1);
  value->word = 0;
}

void TEXT_VALUE::Write(const TEXT_VALUE* value, KZSTRINGBUFFER* pipe) {
  pipe->Clear();
  pipe->Terminate();
  if (value->word == 0) return;
  if (value->IsLocalized()) {
    if (const char16_t* text = Util_GetLocalize().FindString(value->word)) pipe->WriteWideText(text);
    return;
  }
  TextValue_RenderNode(value->Node(), pipe);
  TVL::ApplyCaseCommandsFrom(pipe, 0);
}

void TEXT_VALUE::Write(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  if (!pipe || !value) return;
  const auto* text = static_cast<const TEXT_VALUE*>(value);
  if (text->word == 0) return;
  if (text->IsLocalized()) {
    if (const char16_t* s = Util_GetLocalize().FindString(text->word)) pipe->WriteWideText(s);
    return;
  }
  const int32_t start = pipe->Length();
  TextValue_RenderNode(text->Node(), pipe);
  TVL::ApplyCaseCommandsFrom(pipe, start);
}

void TextValue_AddRefNode(TEXT_VALUE_NODE* node) {
  for (; node; node = node->next.get()) {
    if (node->refcount < 255) ++node->refcount;
    if (node->kind == TEXT_KIND_NESTED) TextValue_AddRefNode(TVL::NodeAt(node->payload));
  }
}

void TextValue_ReleaseNode(TEXT_VALUE_NODE* node, int32_t release_self) {
  if (!node) return;
  if (node->kind == TEXT_KIND_NESTED && node->payload) TextValue_ReleaseNode(TVL::NodeAt(node->payload), 1);
  if (node->next) TextValue_ReleaseNode(node->next.get(), 1);
  if (!release_self || node->refcount == 255) return;  // a saturated count is never freed
  if (--node->refcount == 0) TVL::FreeNode(node);
}

void TextValue_RenderNode(const TEXT_VALUE_NODE* node, KZSTRINGBUFFER* pipe) {
  using namespace text_value_local;
  if (!node || !pipe) return;
  const char16_t* format = nullptr;
  bool took_text = false;
  auto take_text = [&]() -> char16_t* {
    if (text_depth + 1 >= SCRATCH_TEXTS) return nullptr;
    took_text = true;
    return scratch_texts[++text_depth];
  };
  switch (node->kind) {
    case TEXT_KIND_NESTED: {
      char16_t* buffer = take_text();
      if (!buffer) return;
      {
        KZSTRINGBUFFER inner(buffer, SCRATCH_CHARACTERS, 0);
        TextValue_RenderNode(NodeAt(node->payload), &inner);
        inner.Terminate();
      }
      format = buffer;
      break;
    }
    case TEXT_KIND_LOCALIZED:
    case TEXT_KIND_LOCALIZED_ALT:
      format = Util_GetLocalize().FindString(node->payload);
      break;
    case TEXT_KIND_LITERAL: {
      const char16_t* text = TextValue_GetLiteralText(node);
      if (text && node->length > 0) {
        char16_t* buffer = take_text();
        if (!buffer) return;
        const int32_t n = node->length < SCRATCH_CHARACTERS - 1 ? node->length : SCRATCH_CHARACTERS - 1;
        for (int32_t i = 0; i < n; ++i) buffer[i] = text[i];
        buffer[n] = 0;
        format = buffer;
      } else {
        format = text;
      }
      break;
    }
    default:
      return;
  }
  if (format && list_level + 1 < SCRATCH_LISTS) {
    FORMAT_ARGUMENT* pairs = scratch_pairs[++list_level];
    int32_t count = 0;
    for (const TEXT_VALUE_NODE* arg = node->next.get(); arg && count < LIST_PAIRS; arg = arg->next.get()) {
      if (arg->kind < 1 || arg->kind > 16 || arg->kind == TEXT_KIND_SKIPPED) continue;
      const bool whole_node = arg->kind == 13 || arg->kind == TEXT_KIND_INT64;
      pairs[count++] = {whole_node ? static_cast<const void*>(arg) : &arg->payload, TEXT_ARG_WRITERS[arg->kind]};
    }
    if (count) {
      FORMAT_ARGUMENT_LIST list{0, count, pairs};
      FORMAT_ARGUMENT_LIST* lists = &list;
      Util_FormatBracesCore(pipe, format, &lists);
    } else {
      pipe->WriteWideText(format);
    }
    --list_level;
  }
  if (took_text) --text_depth;
}

void TextValue_ApplyUpperCase(char16_t* text, int32_t p, int32_t n) { TVL::ApplyCase(text, p, n, TVL::ToUpper); }
void TextValue_ApplyLowerCase(char16_t* text, int32_t p, int32_t n) { TVL::ApplyCase(text, p, n, TVL::ToLower); }

// Builders.

void TextValue_AppendArg(TEXT_VALUE_NODE* root, uint8_t kind, uint32_t payload, uint16_t length) {
  if (!root) return;
  TEXT_VALUE_NODE* node = TVL::NewNode(kind, payload, length);
  if (!node) return;
  TEXT_VALUE_NODE* at = root;
  while (at->next) at = at->next.get();
  at->next = node;
}

void TextValue_AppendChildArg(TEXT_VALUE_NODE* root, TEXT_VALUE_NODE* child) {
  if (!root || !child) return;
  TEXT_VALUE_NODE* node = TVL::NewNode(TEXT_KIND_NESTED, Window_ToOffset(child), 0);
  if (!node) return;
  TextValue_AddRefNode(child);
  TEXT_VALUE_NODE* at = root;
  while (at->next) at = at->next.get();
  at->next = node;
}

int32_t TextValue_ArgText(TEXT_VALUE_NODE* root, const void* value) {
  const auto* text = static_cast<const TEXT_VALUE*>(value);
  if (text->word == 0) TextValue_AppendArg(root, TEXT_KIND_EMPTY, 0, 0);
  else if (text->IsLocalized()) TextValue_AppendArg(root, TEXT_KIND_LOCALIZED, text->word, 0);
  else TextValue_AppendChildArg(root, text->Node());
  return 1;
}

int32_t TextValue_ArgTextRef(TEXT_VALUE_NODE* root, const void* value) {
  const TEXT_VALUE* text;
  std::memcpy(&text, value, sizeof text);
  if (!text) {
    TextValue_AppendArg(root, TEXT_KIND_EMPTY, 0, 0);
    return 1;
  }
  return TextValue_ArgText(root, text);
}

int32_t TextValue_ArgLocalizedId(TEXT_VALUE_NODE* root, const void* value) {
  uint32_t id;
  std::memcpy(&id, value, sizeof id);
  TextValue_AppendArg(root, TEXT_KIND_LOCALIZED, id | 1u, 0);
  return 1;
}

int32_t TextValue_ArgFloat(TEXT_VALUE_NODE* root, const void* value) {
  uint32_t bits;
  std::memcpy(&bits, value, sizeof bits);
  TextValue_AppendArg(root, TEXT_KIND_FLOAT, bits, 0);
  return 1;
}

int32_t TextValue_ArgInt(TEXT_VALUE_NODE* root, const void* value) {
  uint32_t bits;
  std::memcpy(&bits, value, sizeof bits);
  TextValue_AppendArg(root, TEXT_KIND_INT, bits, 0);
  return 1;
}

int32_t TextValue_ArgUInt(TEXT_VALUE_NODE* root, const void* value) {
  uint32_t bits;
  std::memcpy(&bits, value, sizeof bits);
  TextValue_AppendArg(root, TEXT_KIND_UINT, bits, 0);
  return 1;
}

int32_t TextValue_ArgInt64(TEXT_VALUE_NODE* root, const void* value) {
  uint64_t bits;
  std::memcpy(&bits, value, sizeof bits);
  // Values beyond 48 bits are cut.
  TextValue_AppendArg(root, TEXT_KIND_INT64, static_cast<uint32_t>(bits), static_cast<uint16_t>(bits >> 32));
  return 1;
}

TEXT_VALUE_NODE* TextValue_Build(const TEXT_VALUE* format, TEXT_ARG_LIST* arguments) {
  if (arguments) arguments->first = 0;
  if (!format || format->word == 0) return nullptr;
  TEXT_VALUE_NODE* root = nullptr;
  if (format->IsLocalized()) {
    root = TVL::NewNode(TEXT_KIND_LOCALIZED, format->word, 0);
  } else {
    TEXT_VALUE_NODE* child = format->Node();
    root = TVL::NewNode(TEXT_KIND_NESTED, Window_ToOffset(child), 0);
    if (root) TextValue_AddRefNode(child);
  }
  if (!root) return nullptr;
  const int32_t count = arguments ? arguments->count : 0;
  for (int32_t i = 0; i < count; ++i) {
    const TEXT_BUILD_ARGUMENT* pair = arguments->entries ? &arguments->entries[i] : nullptr;
    if (!pair || !pair->value || !pair->appender || !pair->appender(root, pair->value))
      TextValue_AppendArg(root, TEXT_KIND_EMPTY, 0, 0);
  }
  if (arguments) arguments->first = 0;
  return root;
}

TEXT_VALUE* TEXT_VALUE::FromText(TEXT_VALUE* out, const TEXT_VALUE* format, TEXT_ARG_LIST* arguments) {
  out->word = 0;
  out->word = Window_ToOffset(TextValue_Build(format, arguments));
  return out;
}

void TEXT_VALUE::AssignBuilt(TEXT_VALUE* value, const TEXT_VALUE* format, TEXT_ARG_LIST* arguments) {
  TEXT_VALUE old = *value;
  value->word = Window_ToOffset(TextValue_Build(format, arguments));
  Release(&old);
}

TEXT_VALUE* TEXT_VALUE::FromBufferRange(TEXT_VALUE* out, KZSTRINGBUFFER* pipe, int32_t start, int32_t count,
                                        int32_t mask) {
  out->word = 0;
  if (count == 0 || !pipe) return out;
  if (start < 0) start = 0;
  if (!mask) {
    const char16_t* text = pipe->WideBuffer();
    if (text && start <= pipe->Length()) SetText(out, text + start, count);
    return out;
  }
  int32_t n = count == -1 ? pipe->Length() : pipe->Length() - start;
  if (count != -1 && count < n) n = count;
  TEXT_VALUE accumulated;
  accumulated.word = 1;
  TEXT_VALUE format;
  format.word = TEXT_MASK_FORMAT_ID | 1u;
  TEXT_VALUE character;
  character.word = TEXT_MASK_CHARACTER_ID | 1u;
  for (int32_t i = 0; i < n; ++i) {
    TEXT_ARGS<2> args{{{&accumulated, TextValue_ArgText}, {&character, TextValue_ArgText}}};
    AssignBuilt(&accumulated, &format, args.get());
  }
  Assign(out, &accumulated, 0);
  Release(&accumulated);
  return out;
}

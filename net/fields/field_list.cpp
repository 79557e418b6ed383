#include "net/fields/field_list.h"

#include <cstring>

namespace field_list_local {

bool HasBytes(uint32_t tag) {
  return tag == FIELD_TAG_STRING || tag == FIELD_TAG_STRING16 || tag == FIELD_TAG_BINARY;
}

uint32_t ReadBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void WriteBig32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

void WriteBig16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

uint32_t RoundUp8(uint32_t n) { return (n + 7u) & ~7u; }

// Swaps the bytes of each 16-bit unit up to and including the terminator;
// works on bytes, so any alignment does. Returns the units before it.
uint32_t SwapUnits(uint8_t* destination, const uint8_t* source) {
  uint32_t units = 0;
  for (;; ++units) {
    const uint8_t a = source[2 * units], b = source[2 * units + 1];
    destination[2 * units] = b;
    destination[2 * units + 1] = a;
    if (a == 0 && b == 0) return units;
  }
}

const FIELD_ENTRY* FindTagged(const FIELD_LIST* list, uint32_t name, uint32_t tag) {
  const FIELD_ENTRY* e = Tangler_FindField(list, name);
  return e && e->tag == tag ? e : nullptr;
}

uint64_t Read64(const FIELD_ENTRY& e) { return uint64_t{e.value.words[0]} | (uint64_t{e.value.words[1]} << 32); }

int AddFixed(FIELD_LIST* list, uint32_t name, uint32_t tag, FIELD_ENTRY::VALUE value, int keep) {
  FIELD_ENTRY e{name, tag, value};
  return Tangler_AddFields(list, 1, &e, nullptr, keep);
}

int AddBytes(FIELD_LIST* list, uint32_t name, uint32_t tag, const void* bytes, uint32_t length, int keep) {
  FIELD_ENTRY e{};
  e.name = name;
  e.tag = tag;
  e.value.words[0] = 0;
  e.value.words[1] = length;
  return Tangler_AddFields(list, 1, &e, bytes, keep);
}

}  // namespace field_list_local

void Tangler_InitFieldList(FIELD_LIST* list, FIELD_ENTRY* entries, uint32_t capacity, void* data,
                           uint32_t data_size) {
  list->count = 0;
  list->capacity = capacity;
  list->entries = entries;
  list->data_start = static_cast<uint8_t*>(data);
  list->data_end = list->data_start ? list->data_start + data_size : nullptr;
  list->cursor = list->data_start;
}

void Tangler_ClearFieldList(FIELD_LIST* list) {
  list->count = 0;
  list->cursor = list->data_start;
}

FIELD_ENTRY* Tangler_FindField(const FIELD_LIST* list, uint32_t name) {
  for (uint32_t i = 0; i < list->count; ++i)
    if (list->entries[i].name == name) return &list->entries[i];
  return nullptr;
}

uint32_t Tangler_GetFieldType(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = Tangler_FindField(list, name);
  return e ? e->tag : 0;
}

int Tangler_AddFields(FIELD_LIST* list, uint32_t n, const FIELD_ENTRY* entries, const void* source_data,
                      int keep_duplicates) {
  int result = 1;
  for (uint32_t i = 0; i < n; ++i) {
    const FIELD_ENTRY& in = entries[i];
    if (!keep_duplicates) Tangler_RemoveField(list, in.name);
    if (list->count >= list->capacity) return 0;
    FIELD_ENTRY e = in;
    if (field_list_local::HasBytes(in.tag)) {
      const uint32_t length = in.value.words[1];
      const size_t room = static_cast<size_t>(list->data_end - list->cursor);
      if (length > room || (length && !source_data)) {
        result = 0;
        continue;
      }
      if (length) std::memmove(list->cursor, static_cast<const uint8_t*>(source_data) + in.value.words[0], length);
      e.value.words[0] = static_cast<uint32_t>(list->cursor - list->data_start);
      list->cursor += length;
    }
    list->entries[list->count++] = e;
  }
  return result;
}

int Tangler_AppendFieldList(FIELD_LIST* to, const FIELD_LIST* from, int keep_duplicates) {
  return Tangler_AddFields(to, from->count, from->entries, from->data_start, keep_duplicates);
}

int Tangler_RemoveField(FIELD_LIST* list, uint32_t name) {
  FIELD_ENTRY* e = Tangler_FindField(list, name);
  if (!e) return 0;
  const uint32_t index = static_cast<uint32_t>(e - list->entries);
  if (field_list_local::HasBytes(e->tag) && e->value.words[1]) {
    const uint32_t offset = e->value.words[0], length = e->value.words[1];
    uint8_t* gap = list->data_start + offset;
    std::memmove(gap, gap + length, static_cast<size_t>(list->cursor - (gap + length)));
    list->cursor -= length;
    for (uint32_t i = 0; i < list->count; ++i) {
      FIELD_ENTRY& other = list->entries[i];
      if (i != index && field_list_local::HasBytes(other.tag) && other.value.words[0] > offset)
        other.value.words[0] -= length;
    }
  }
  std::memmove(e, e + 1, (list->count - index - 1) * sizeof(FIELD_ENTRY));
  --list->count;
  return 1;
}

int Tangler_AddStringField(FIELD_LIST* list, uint32_t name, const char* text, int keep_duplicates) {
  if (!text) text = "";
  return field_list_local::AddBytes(list, name, FIELD_TAG_STRING, text,
                                    static_cast<uint32_t>(std::strlen(text) + 1), keep_duplicates);
}

int Tangler_AddString16Field(FIELD_LIST* list, uint32_t name, const char16_t* text, int keep_duplicates) {
  static const char16_t kEmpty[1] = {0};
  if (!text) text = kEmpty;
  uint32_t units = 0;
  while (text[units]) ++units;
  return field_list_local::AddBytes(list, name, FIELD_TAG_STRING16, text, (units + 1) * 2, keep_duplicates);
}

int Tangler_AddBinaryField(FIELD_LIST* list, uint32_t name, const void* bytes, uint32_t length,
                           int keep_duplicates) {
  return field_list_local::AddBytes(list, name, FIELD_TAG_BINARY, bytes, length, keep_duplicates);
}

int Tangler_AddIntField(FIELD_LIST* list, uint32_t name, int32_t value, int keep_duplicates) {
  FIELD_ENTRY::VALUE v{};
  v.words[0] = static_cast<uint32_t>(value);
  return field_list_local::AddFixed(list, name, FIELD_TAG_INT, v, keep_duplicates);
}

int Tangler_AddBoolField(FIELD_LIST* list, uint32_t name, int32_t value, int keep_duplicates) {
  FIELD_ENTRY::VALUE v{};
  v.words[0] = static_cast<uint32_t>(value);
  return field_list_local::AddFixed(list, name, FIELD_TAG_BOOL, v, keep_duplicates);
}

int Tangler_AddF32Field(FIELD_LIST* list, uint32_t name, float value, int keep_duplicates) {
  FIELD_ENTRY::VALUE v{};
  v.f32 = value;
  return field_list_local::AddFixed(list, name, FIELD_TAG_F32, v, keep_duplicates);
}

int Tangler_AddMessageField(FIELD_LIST* list, uint32_t name, uint64_t value, int keep_duplicates) {
  FIELD_ENTRY::VALUE v{};
  v.words[0] = static_cast<uint32_t>(value);
  v.words[1] = static_cast<uint32_t>(value >> 32);
  return field_list_local::AddFixed(list, name, FIELD_TAG_U64, v, keep_duplicates);
}

int Tangler_AddAddressField(FIELD_LIST* list, uint32_t name, const KZSOCKETADDRESS& value,
                            int keep_duplicates) {
  FIELD_ENTRY::VALUE v{};
  v.address = {value.address, value.port, value.extra};
  return field_list_local::AddFixed(list, name, FIELD_TAG_ADDRESS, v, keep_duplicates);
}

int32_t Tangler_GetIntField(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = field_list_local::FindTagged(list, name, FIELD_TAG_INT);
  return e ? static_cast<int32_t>(e->value.words[0]) : 0;
}

int32_t Tangler_GetBoolField(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = field_list_local::FindTagged(list, name, FIELD_TAG_BOOL);
  return e ? static_cast<int32_t>(e->value.words[0]) : 0;
}

float Tangler_GetF32Field(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = field_list_local::FindTagged(list, name, FIELD_TAG_F32);
  return e ? e->value.f32 : 0.0f;
}

uint64_t Tangler_GetU64Field(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = field_list_local::FindTagged(list, name, FIELD_TAG_U64);
  return e ? field_list_local::Read64(*e) : 0;
}

uint64_t Tangler_Get64BitField(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = Tangler_FindField(list, name);
  if (!e || (e->tag != FIELD_TAG_U64 && e->tag != FIELD_TAG_U64_OTHER)) return 0;
  return field_list_local::Read64(*e);
}

const char* Tangler_GetStringField(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = Tangler_FindField(list, name);
  if (!e || (e->tag != FIELD_TAG_STRING && e->tag != FIELD_TAG_STRING16)) return nullptr;
  return reinterpret_cast<const char*>(list->data_start + e->value.words[0]);
}

const void* Tangler_GetBinaryField(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = field_list_local::FindTagged(list, name, FIELD_TAG_BINARY);
  return e ? list->data_start + e->value.words[0] : nullptr;
}

int Tangler_GetBinaryFieldAndSize(const FIELD_LIST* list, uint32_t name, const void** bytes, uint32_t* length) {
  const FIELD_ENTRY* e = field_list_local::FindTagged(list, name, FIELD_TAG_BINARY);
  if (!e) return 0;
  if (bytes) *bytes = list->data_start + e->value.words[0];
  if (length) *length = e->value.words[1];
  return 1;
}

KZSOCKETADDRESS Tangler_GetAddressField(const FIELD_LIST* list, uint32_t name) {
  const FIELD_ENTRY* e = field_list_local::FindTagged(list, name, FIELD_TAG_ADDRESS);
  return e ? KZSOCKETADDRESS{e->value.address.address, e->value.address.port, e->value.address.extra}
           : KZSOCKETADDRESS{};
}

uint32_t Tangler_GetFieldListBodySize(const FIELD_LIST* list) {
  uint32_t data = 0, attachments = 0;
  for (uint32_t i = 0; i < list->count; ++i) {
    const FIELD_ENTRY& e = list->entries[i];
    if (field_list_local::HasBytes(e.tag)) data += e.value.words[1];
    if (e.tag == FIELD_TAG_ATTACHMENT) attachments += field_list_local::RoundUp8(e.value.words[1]);
  }
  return field_list_local::RoundUp8((list->count + 1) * FIELD_ENTRY_SIZE + data) + attachments;
}

uint32_t Tangler_WriteFieldList(const FIELD_LIST* list, void* buffer, uint32_t buffer_size) {
  using namespace field_list_local;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  if (static_cast<uint64_t>(list->count + 1) * FIELD_ENTRY_SIZE > buffer_size) return 0;
  // Which byte fields fit: tested against the table with every entry, so
  // the true data start (with fewer entries) only moves them earlier.
  uint32_t end = (list->count + 1) * FIELD_ENTRY_SIZE;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < list->count; ++i) {
    const FIELD_ENTRY& e = list->entries[i];
    if (HasBytes(e.tag)) {
      if (static_cast<uint64_t>(end) + e.value.words[1] > buffer_size) continue;
      end += e.value.words[1];
    }
    ++kept;
  }
  const uint32_t data_start = (kept + 1) * FIELD_ENTRY_SIZE;
  uint32_t table = 0, data = 0;
  auto put_entry = [&](const FIELD_ENTRY& e, uint32_t tag, uint32_t offset) {
    uint8_t* p = out + table * FIELD_ENTRY_SIZE;
    WriteBig32(p, e.name);
    WriteBig32(p + 4, tag);
    if (HasBytes(e.tag) || e.tag == FIELD_TAG_ATTACHMENT) {
      WriteBig32(p + 8, offset);
      WriteBig32(p + 12, e.value.words[1]);
    } else if (e.tag == FIELD_TAG_ADDRESS) {
      WriteBig32(p + 8, e.value.address.address);
      WriteBig16(p + 12, e.value.address.port);
      WriteBig16(p + 14, e.value.address.extra);
    } else if (e.tag == FIELD_TAG_INT || e.tag == FIELD_TAG_BOOL || e.tag == FIELD_TAG_F32) {
      WriteBig32(p + 8, e.value.words[0]);
      WriteBig32(p + 12, 0);
    } else {
      WriteBig32(p + 8, e.value.words[1]);
      WriteBig32(p + 12, e.value.words[0]);
    }
    ++table;
  };
  uint32_t probe = (list->count + 1) * FIELD_ENTRY_SIZE;
  for (uint32_t i = 0; i < list->count; ++i) {
    const FIELD_ENTRY& e = list->entries[i];
    if (e.tag == FIELD_TAG_ATTACHMENT) continue;
    if (HasBytes(e.tag)) {
      const uint32_t length = e.value.words[1];
      // The first pass's test, so that the same fields are kept.
      if (static_cast<uint64_t>(probe) + length > buffer_size) continue;
      probe += length;
      uint8_t* dst = out + data_start + data;
      const uint8_t* src = list->data_start + e.value.words[0];
      if (e.tag == FIELD_TAG_STRING16) {
        for (uint32_t b = 0; b + 1 < length; b += 2) {
          dst[b] = src[b + 1];
          dst[b + 1] = src[b];
        }
        if (length & 1) dst[length - 1] = src[length - 1];
      } else if (length) {
        std::memcpy(dst, src, length);
      }
      put_entry(e, e.tag, data);
      data += length;
    } else {
      put_entry(e, e.tag, 0);
    }
  }
  // Attachments: after the ordinary entries, each at the next multiple of 8
  // of the body; the caller sends their bytes.
  uint32_t body = RoundUp8(data_start + data);
  for (uint32_t i = 0; i < list->count; ++i) {
    const FIELD_ENTRY& e = list->entries[i];
    if (e.tag != FIELD_TAG_ATTACHMENT) continue;
    put_entry(e, FIELD_TAG_BINARY, body - data_start);
    body += RoundUp8(e.value.words[1]);
  }
  std::memset(out + table * FIELD_ENTRY_SIZE, 0, FIELD_ENTRY_SIZE);
  const uint32_t padded = RoundUp8(data_start + data);
  const uint32_t pad_end = padded < buffer_size ? padded : buffer_size;
  if (data_start + data < pad_end) std::memset(out + data_start + data, 0, pad_end - (data_start + data));
  return body;
}

int Tangler_ReadFieldList(FIELD_LIST* list, void* body, uint32_t length) {
  using namespace field_list_local;
  uint8_t* in = static_cast<uint8_t*>(body);
  uint32_t n = 0;
  for (;; ++n) {
    if (static_cast<uint64_t>(n + 1) * FIELD_ENTRY_SIZE > length) return 0;
    if (ReadBig32(in + n * FIELD_ENTRY_SIZE) == 0) break;
  }
  if (n > list->capacity - list->count) return 0;
  const uint32_t data_offset = (n + 1) * FIELD_ENTRY_SIZE;
  uint8_t* data = in + data_offset;
  const uint32_t data_size = length - data_offset;
  int result = 1;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* p = in + i * FIELD_ENTRY_SIZE;
    FIELD_ENTRY e{};
    e.name = ReadBig32(p);
    e.tag = ReadBig32(p + 4);
    const uint32_t a = ReadBig32(p + 8), b = ReadBig32(p + 12);
    if (e.tag == FIELD_TAG_INT || e.tag == FIELD_TAG_BOOL || e.tag == FIELD_TAG_F32) {
      e.value.words[0] = a;
    } else if (e.tag == FIELD_TAG_ADDRESS) {
      e.value.address.address = a;
      e.value.address.port = static_cast<uint16_t>(b >> 16);
      e.value.address.extra = static_cast<uint16_t>(b);
    } else if (e.tag == FIELD_TAG_U64 || e.tag == FIELD_TAG_U64_OTHER) {
      e.value.words[0] = b;
      e.value.words[1] = a;
    } else if (e.tag == FIELD_TAG_BINARY) {
      if (a > data_size || b > data_size - a) {
        result = 0;
        continue;
      }
      e.value.words[0] = a;
      e.value.words[1] = b;
    } else if (e.tag == FIELD_TAG_STRING) {
      const void* nul = a < data_size ? std::memchr(data + a, 0, data_size - a) : nullptr;
      if (!nul) {
        result = 0;
        continue;
      }
      e.value.words[0] = a;
      e.value.words[1] = static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - (data + a)) + 1;
    } else if (e.tag == FIELD_TAG_STRING16) {
      uint32_t units = 0;
      bool ended = false;
      if (a < data_size) {
        for (uint32_t at = a; at + 1 < data_size; at += 2, ++units) {
          if (data[at] == 0 && data[at + 1] == 0) {
            ended = true;
            break;
          }
        }
      }
      if (!ended) {
        result = 0;
        continue;
      }
      SwapUnits(data + a, data + a);
      e.value.words[0] = a;
      e.value.words[1] = (units + 1) * 2;
    } else {
      // Unknown kind: kept as its eight value bytes.
      e.tag = FIELD_TAG_U64;
      e.value.words[0] = b;
      e.value.words[1] = a;
      result = 0;
    }
    if (!Tangler_AddFields(list, 1, &e, data, 1)) result = 0;
  }
  return result;
}

uint32_t Tangler_SwapString16(char16_t* destination, const char16_t* source) {
  return field_list_local::SwapUnits(reinterpret_cast<uint8_t*>(destination),
                                     reinterpret_cast<const uint8_t*>(source));
}

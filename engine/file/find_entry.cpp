/*
 * Turns what the platform reports about a file into a KZFILEINFO, and wide engine paths into
 * narrow UTF-8. File_FillFindEntry drives the first half: it copies the name through DecodeUtf8,
 * rounds the sizes, shifts three times to engine time and builds the access word, whose kind bits
 * are written last. File_CopyPathToNarrow converts text the other way and shares nothing with it.
 * No state is kept between calls.
 */
#include "engine/file/find_entry.h"

namespace find_entry_local {

// Uses the remainder and no bit mask, so the block need not be a power of two. 5000 with block
// 4096 gives t = 9095, remainder 903, result 8192; an exact multiple comes back unchanged.
uint64_t RoundUp(uint64_t size, uint32_t block) {
  if (block == 0) return size;
  uint64_t t = size + block - 1;
  return t - (t % block);
}

// Decodes one UTF-8 sequence at s; answers its length, 0 when it is not a
// valid, shortest-form sequence of a scalar value.
int32_t DecodeUtf8(const unsigned char* s, uint32_t* code) {
  unsigned char c = s[0];
  int32_t length = 0;
  uint32_t value = 0;
  uint32_t least = 0;
  if (c < 0x80) {
    *code = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    length = 2, value = c & 0x1F, least = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, value = c & 0x0F, least = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, value = c & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  for (int32_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;  // also stops at the terminator
    value = (value << 6) | (s[i] & 0x3F);
  }
  // Without the test against least, C0 80 would pass as a two-byte zero and put a terminator
  // inside a name. E2 82 AC gives 0x20AC, which is above its least value 0x800 and is accepted.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

}  // namespace find_entry_local

void File_CopyNameToEntry(KZFILEINFO* entry, const char* name) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(name);
  int32_t n = 0;
  while (*s) {
    uint32_t code = 0;
    int32_t length = find_entry_local::DecodeUtf8(s, &code);
    // The one-byte step keeps the loop moving on bad input: a lone E9 is stored as U+00E9 and
    // decoding resumes at the next byte.
    if (length == 0) code = *s, length = 1;
    if (code >= 0x10000) {
      // With n at 254 a pair would need 256 units, so the name ends one unit short instead of
      // holding half a pair.
      if (n + 2 > FILE_FIND_ENTRY_NAME_MAX) break;
      code -= 0x10000;
      entry->name[n++] = static_cast<char16_t>(0xD800 + (code >> 10));
      entry->name[n++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      if (n + 1 > FILE_FIND_ENTRY_NAME_MAX) break;
      entry->name[n++] = static_cast<char16_t>(code);
    }
    s += length;
  }
  entry->name[n] = 0;
}

void File_FileTimeToMilliseconds(KZDATETIME* out, int64_t ms_since_1970) {
  KZDATETIME epoch = 0;
  // The offset comes from the engine's own calendar function, so the sum is engine time wherever
  // that has its zero; negative input gives times before 1970.
  Util_DateToMilliseconds(&epoch, 1970, 0, 0, 0, 0, 0, 0, 0);
  *out = epoch + ms_since_1970;
}

uint32_t File_GetEntryKind(const KZFILEINFO* entry) {
  return (entry->access & KZFILEINFO_KIND_MASK) >> KZFILEINFO_KIND_SHIFT;
}

void File_SetEntryKind(KZFILEINFO* entry, uint32_t kind) {
  // Clears the old kind first and masks the shifted new one, so an oversized kind cannot spill
  // into the neighbouring access flags.
  entry->access = (entry->access & ~KZFILEINFO_KIND_MASK) |
                  ((kind << KZFILEINFO_KIND_SHIFT) & KZFILEINFO_KIND_MASK);
}

void File_FillFindEntry(KZFILEINFO* entry, const PLATFORM_FILE_ENTRY& data, uint32_t block_size) {
  File_CopyNameToEntry(entry, data.name);
  entry->size = data.size;
  entry->allocated_size = find_entry_local::RoundUp(data.size, block_size);
  entry->size_on_device = find_entry_local::RoundUp(data.size, block_size);
  File_FileTimeToMilliseconds(&entry->creation_time, data.creation_ms);
  File_FileTimeToMilliseconds(&entry->last_access_time, data.access_ms);
  File_FileTimeToMilliseconds(&entry->last_write_time, data.write_ms);
  uint32_t access = (data.attributes & PLATFORM_ATTRIBUTE_READONLY) ? KZFILEINFO_ACCESS_READONLY
                                                                   : KZFILEINFO_ACCESS_NORMAL;
  if (data.attributes & PLATFORM_ATTRIBUTE_LINK) access |= KZFILEINFO_ACCESS_LINK;
  // The whole word must be stored before File_SetEntryKind, which keeps the other bits it finds
  // there.
  entry->access = access;
  File_SetEntryKind(entry, (data.attributes & PLATFORM_ATTRIBUTE_DIRECTORY)
                               ? KZFILEINFO_KIND_FOLDER
                               : KZFILEINFO_KIND_FILE);
}

int File_FindNext(KZFILEINFO* search) { return search->Next(); }

int File_EndFind(KZFILEINFO* search) { return search->End(); }

char* File_CopyPathToNarrow(const char16_t* path, char* out, uint32_t capacity) {
  if (capacity == 0) return out;
  uint32_t n = 0;
  for (const char16_t* p = path; *p; ++p) {
    uint32_t code = *p;
    if (code >= 0xD800 && code <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = '?';
    }
    if (code == '/') code = '\\';
    char bytes[4];
    uint32_t length = 0;
    if (code < 0x80) {
      bytes[length++] = static_cast<char>(code);
    } else if (code < 0x800) {
      bytes[length++] = static_cast<char>(0xC0 | (code >> 6));
      bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes[length++] = static_cast<char>(0xE0 | (code >> 12));
      bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes[length++] = static_cast<char>(0xF0 | (code >> 18));
      bytes[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    // Tested for the whole character before a byte is written: capacity 4 with one byte written
    // refuses a three-byte character, as 1 + 3 exceeds 3.
    if (n + length > capacity - 1) break;
    for (uint32_t i = 0; i < length; ++i) out[n++] = bytes[i];
  }
  out[n] = 0;
  return out + n;
}

/*
 * Expands a text token into one field of a content record. The cell gives the record's address,
 * the token's next name picks the field by hash, and WriteField sends its characters to the pipe.
 */
#include "online/content/content_items.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/text/pipe.h"

namespace content_items_local {

// Ties the header's literal hashes to the names they stand for; a mistyped literal stops the
// build.
static_assert(ONLINE_CONTENT_TOKEN_GAMERTAG == "GAMERTAG"_kzhash);
static_assert(ONLINE_CONTENT_TOKEN_FILENAME == "FILENAME"_kzhash);
static_assert(ONLINE_CONTENT_TOKEN_DESCRIPTION == "DESCRIPTION"_kzhash);

// A record's text need not be terminated: it ends at its array's size.
template <int32_t N>
void WriteField(KZSTRINGBUFFER* pipe, const char16_t (&text)[N]) {
  // The bound is tested before the read, so a full 32-unit file name stops at 32.
  int32_t n = 0;
  while (n < N && text[n]) ++n;
  if (n) pipe->WriteWide(text, n);
}

}  // namespace content_items_local

void OnlineContent_ExpandItemToken(KZSTRINGBUFFER* pipe, const void* cell, const char16_t** cursor) {
  namespace L = content_items_local;
  if (!pipe || !cell || !cursor || !*cursor) return;
  const ONLINE_CONTENT_ITEM* item;
  // The cell holds a pointer to the item, not the item itself.
  std::memcpy(&item, cell, sizeof item);
  if (!item) return;
  switch (Util_ReadTokenNameHash(cursor)) {
    case ONLINE_CONTENT_TOKEN_GAMERTAG: L::WriteField(pipe, item->gamertag); break;
    case ONLINE_CONTENT_TOKEN_FILENAME: L::WriteField(pipe, item->file_name); break;
    case ONLINE_CONTENT_TOKEN_DESCRIPTION: L::WriteField(pipe, item->description); break;
    default: break;
  }
}

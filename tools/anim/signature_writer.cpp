/*
 * Lays a package out in two passes: the first checks each payload against its kind's size and
 * fixes where it will lie, the second writes header, entries and payloads into a zeroed buffer.
 * Because the buffer starts as zeros, short payloads are padded and unset links read as none
 * without further work. A payload that is too long fails in the first pass, before the output is
 * changed.
 */
#include "tools/anim/signature_writer.h"

#include <cstring>

namespace signature_writer_local {

void Put(std::vector<uint8_t>* out, uint64_t at, uint32_t v) { std::memcpy(out->data() + at, &v, 4); }
// The added 1 keeps 0 free to mean no target. The link at byte 4 to the entries at byte 8 stores
// 5, and 4 + 5 - 1 gives 8 again.
void Link(std::vector<uint8_t>* out, uint64_t field, uint64_t target) {
  Put(out, field, static_cast<uint32_t>(target - field + 1));
}
// Extends the payload with zero words until the one holding this offset exists, and never shortens
// it, so fields can be set in any order. Offset 8 needs 3 words.
void Grow(SIGNATURE_WRITER_ENTRY* e, uint32_t offset) {
  const uint32_t words = offset / 4 + 1;
  if (e->payload.size() < words) e->payload.resize(words);
}

}  // namespace signature_writer_local

void SignatureWriter_SetWord(SIGNATURE_WRITER_ENTRY* entry, uint32_t offset, uint32_t value) {
  signature_writer_local::Grow(entry, offset);
  entry->payload[offset / 4] = value;
}
void SignatureWriter_SetFloat(SIGNATURE_WRITER_ENTRY* entry, uint32_t offset, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  SignatureWriter_SetWord(entry, offset, bits);
}
void SignatureWriter_SetRef(SIGNATURE_WRITER_ENTRY* entry, uint32_t offset, uint32_t name_hash, int32_t role) {
  SignatureWriter_SetWord(entry, offset, name_hash);
  SignatureWriter_SetWord(entry, offset + 4, static_cast<uint32_t>(role));
  SignatureWriter_SetWord(entry, offset + 8, 0);
}

int SignatureWriter_Build(const std::vector<SIGNATURE_WRITER_ENTRY>& entries, std::vector<uint8_t>* out) {
  using namespace signature_writer_local;
  const uint64_t entry_at = sizeof(SIGNATURE_PACKAGE);
  uint64_t at = entry_at + entries.size() * sizeof(SIGNATURE_ENTRY);
  std::vector<uint64_t> payload_at(entries.size());
  std::vector<uint64_t> payload_bytes(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const uint64_t size = Anim_GetSignaturePayloadSize(entries[i].kind);
    const uint64_t given = 4ull * entries[i].payload.size();
    if (size && given > size) return 0;
    payload_bytes[i] = size ? size : given;
    payload_at[i] = at;
    at += payload_bytes[i];
  }
  out->assign(at, 0);
  Put(out, 0, static_cast<uint32_t>(entries.size()));
  if (!entries.empty()) Link(out, 4, entry_at);
  for (size_t i = 0; i < entries.size(); ++i) {
    const SIGNATURE_WRITER_ENTRY& e = entries[i];
    const uint64_t r = entry_at + i * sizeof(SIGNATURE_ENTRY);
    Put(out, r + 0, e.id);
    Put(out, r + 4, e.name_hash);
    Put(out, r + 8, static_cast<uint32_t>(e.unlock_value));
    Put(out, r + 12, static_cast<uint32_t>(e.kind));
    if (payload_bytes[i]) Link(out, r + 16, payload_at[i]);
    Put(out, r + 20, static_cast<uint32_t>(e.order));
    Put(out, r + 24, e.spare);
    for (size_t w = 0; w < e.payload.size(); ++w) Put(out, payload_at[i] + 4 * w, e.payload[w]);
  }
  return 1;
}

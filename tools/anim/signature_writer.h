// Writer of signature-style packages as a package item carries them before
// binding: the 8-byte header {count, entries}, the 28-byte entries, then
// each entry's payload in entry order, every part 4-byte aligned and every
// pointer self-relative (value v at field address a means a + v - 1, 0
// none). A payload of a kind 0..28 has its kind's size (shorter payload
// words are padded with zeros); an entry of another kind carries the words
// given, or none (payload word 0).
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/anim/clip/signature_styles.h"

struct SIGNATURE_WRITER_ENTRY {
  uint32_t id = 0;
  uint32_t name_hash = 0;
  int32_t unlock_value = 0;
  int32_t kind = 0;
  int32_t order = 0;
  uint32_t spare = 0;
  std::vector<uint32_t> payload;  // words from the payload's start
};

// Payload helpers: a reference at a byte offset, a float or a word.
void SignatureWriter_SetRef(SIGNATURE_WRITER_ENTRY* entry, uint32_t offset, uint32_t name_hash, int32_t role);
void SignatureWriter_SetFloat(SIGNATURE_WRITER_ENTRY* entry, uint32_t offset, float value);
void SignatureWriter_SetWord(SIGNATURE_WRITER_ENTRY* entry, uint32_t offset, uint32_t value);

// 1 with the package's bytes in out; 0 when a payload is longer than its
// kind's size.
int SignatureWriter_Build(const std::vector<SIGNATURE_WRITER_ENTRY>& entries, std::vector<uint8_t>* out);

/*
 * Makes the empty table as one fixed-size record, filled in place and then copied out byte for
 * byte.
 */
#include "tools/anim/contact_pair_writer.h"

#include <cstring>

void ContactPairWriter_FillFile(CONTACT_PAIR_FILE* file) {
  // Clears any padding too, which the raw copy would otherwise carry along. Must precede the field
  // writes.
  std::memset(file, 0, sizeof *file);
  file->magic = CONTACT_PAIR_FILE_MAGIC;
  file->version = CONTACT_PAIR_FILE_VERSION;
  file->rating_rows = CONTACT_RATING_PAIR_ROWS;
  file->push_rows = CONTACT_PUSH_PAIR_ROWS;
  for (CONTACT_PAIR_FILE_ROW& r : file->rows) r.min_rating = 100;
}

std::vector<uint8_t> ContactPairWriter_Build() {
  CONTACT_PAIR_FILE file;
  ContactPairWriter_FillFile(&file);
  std::vector<uint8_t> bytes(sizeof file);
  std::memcpy(bytes.data(), &file, sizeof file);
  return bytes;
}

// The contact-pair table reader on hostile bytes: a whole file, or
// (offset, value) word pairs written over a valid one. A refused file must
// leave the rows that were there; whatever is installed, every row must
// read finite placement values and a minimum rating of 0..100.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/anim/pairs/defender_reach.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

std::vector<uint8_t> BaseFile() {
  CONTACT_PAIR_FILE file;
  std::memset(&file, 0, sizeof file);
  file.magic = CONTACT_PAIR_FILE_MAGIC;
  file.version = CONTACT_PAIR_FILE_VERSION;
  file.rating_rows = CONTACT_RATING_PAIR_ROWS;
  file.push_rows = CONTACT_PUSH_PAIR_ROWS;
  for (CONTACT_PAIR_FILE_ROW& r : file.rows) r.min_rating = 100;
  file.rows[0] = {0x11u, 0x12u, 0x8u, 30.0f, 20.0f, -40.0f, 0, 45};
  std::vector<uint8_t> bytes(sizeof file);
  std::memcpy(bytes.data(), &file, sizeof file);
  return bytes;
}

bool RowSound(const CONTACT_PAIR_ROW& r) {
  return std::isfinite(r.angle) && std::isfinite(r.x) && std::isfinite(r.z) && r.min_rating >= 0 &&
         r.min_rating <= 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = BaseFile();
  if (Anim_InstallContactPairs(base.data(), static_cast<uint32_t>(base.size())) != 1) std::abort();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  if (!Anim_InstallContactPairs(candidate.data(), static_cast<uint32_t>(candidate.size())) &&
      Anim_GetRatingPairRows()[0].min_rating != 45)
    std::abort();
  for (int32_t i = 0; i < CONTACT_RATING_PAIR_ROWS; ++i)
    if (!RowSound(Anim_GetRatingPairRows()[i])) std::abort();
  for (int32_t i = 0; i < CONTACT_PUSH_PAIR_ROWS; ++i)
    if (!RowSound(Anim_GetPushPairRows()[i])) std::abort();
  return 0;
}

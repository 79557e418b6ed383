// The teaser script check on hostile bytes: a whole item, or (offset,
// value) word pairs written over a default script. A script the check takes
// has a positive weight, 1..64 slots each of a kind in 0..15 and a music
// name terminated inside its 128 units; filling it never reads outside it
// and every slot either is filled or makes the script fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "presentation/teaser/teaser.h"
#include "presentation/teaser/teaser_script.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/teaser/teaser_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base =
      teaser_writer::TeaserWriter_BuildScript(teaser_writer::TeaserWriter_DefaultScripts()[0]);
  if (Presentation_CheckTeaserScript(base.data(), static_cast<uint32_t>(base.size())) != TEASER_SCRIPT_OK) std::abort();
  // An exact-size copy, so a read past the end is the sanitiser's to see.
  const std::vector<uint8_t> patched = Fuzz_PatchedBlock(base, data, size);
  std::vector<uint8_t> candidate(patched.begin(), patched.end());
  const uint32_t bytes = static_cast<uint32_t>(candidate.size());
  const int32_t error = Presentation_CheckTeaserScript(candidate.empty() ? nullptr : candidate.data(), bytes);
  if (error < TEASER_SCRIPT_OK || error > TEASER_SCRIPT_UNTERMINATED) std::abort();
  if (error != TEASER_SCRIPT_OK) return 0;
  TEASER_SCRIPT script;
  std::memcpy(&script, candidate.data(), sizeof script);
  if (script.weight <= 0 || script.slot_count < 1 || script.slot_count > TEASER_MAX_SLOTS) std::abort();
  bool terminated = false;
  for (int32_t u = 0; u < TEASER_MUSIC_NAME_UNITS && !terminated; ++u) terminated = script.music[u] == 0;
  if (!terminated) std::abort();
  for (int32_t s = 0; s < script.slot_count; ++s)
    if (script.slots[s].kind < 0 || script.slots[s].kind >= TEASER_SLOT_KINDS) std::abort();
  // Filling runs its passes over whatever the slots hold (no moment of the
  // fuzz build is available, so it fails without reading past the script).
  Presentation_PrepareTeaser();
  const TEASER_SCRIPT* one = &script;
  Presentation_ChooseTeaserScript(&one, 1);
  if (Presentation_GetTeaserState().count != 0 && Presentation_GetTeaserState().count != script.slot_count) std::abort();
  return 0;
}

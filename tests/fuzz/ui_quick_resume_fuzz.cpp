// The quick-resume image on hostile bytes (a whole image, or word patches
// into a good one), read over a state that holds records: a refused image
// changes nothing of the state; an accepted one reads as it was stored
// (written again, the same bytes) and holds only keys 0..7.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/autosave/save_registry.h"
#include "tests/fuzz/fuzz_patch.h"
#include "ui/scene/quick_resume.h"

namespace {

std::vector<uint8_t> Image() {
  std::vector<uint8_t> bytes(QuickResume_GetImageSize());
  QuickResume_WriteImage(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuickResume_Destroy();
  QuickResume_Create();
  QUICK_RESUME_STATE* s = QuickResume_Get();
  if (!s) return 0;
  s->loaded = 1;
  const SAVE_ENTRY_INFO franchise{0, 1, 2, u"franchise.FXG", u"franchise"};
  const SAVE_ENTRY_INFO career{1, 3, 4, u"career.CMG", u"career"};
  QuickResume_RecordSave(1, &franchise);
  QuickResume_RecordSave(3, &career);
  const std::vector<uint8_t> good = Image();
  const std::vector<uint8_t> image = Fuzz_PatchedBlock(good, data, size);
  if (!QuickResume_ReadImage(image.data(), static_cast<uint32_t>(image.size()))) {
    if (Image() != good) abort();
    return 0;
  }
  for (int32_t key : s->recent)
    if (key < 0 || key >= QUICK_RESUME_KEYS) abort();
  const std::vector<uint8_t> again = Image();
  if (std::memcmp(again.data(), image.data(), again.size()) != 0) abort();
  return 0;
}

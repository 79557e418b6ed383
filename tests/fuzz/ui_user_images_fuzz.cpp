// A user-slot save image on hostile bytes (a whole image, or word patches
// into a good one), restored over a signed-in user as a profile load or a
// peer's record would be: a refused image changes no record, no active
// word and not the current user; an accepted one is active under the
// caller's name with a nonzero identifier unlike the other users', and its
// image saved again carries the stored bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "tests/fuzz/fuzz_patch.h"
#include "ui/menu/user_slots.h"

namespace {

std::vector<uint8_t> World() {
  std::vector<uint8_t> all;
  for (int32_t slot = 0; slot < USER_SLOT_COUNT; ++slot) {
    std::vector<uint8_t> bytes(USER_SLOT_IMAGE_BYTES);
    VelkoMenu_SaveUserSlotImage(bytes.data(), slot, 1);
    all.push_back(static_cast<uint8_t>(VelkoMenu_IsUserSlotActive(slot)));
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  all.push_back(static_cast<uint8_t>(VelkoMenu_GetUserSlotIndex(GameMode_GetCurrentUser())));
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VelkoMenu_ResetUserSlotTables();
  VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1);
  VelkoMenu_CreateNamedUserSlot(3, u"Bob", 1);
  std::vector<uint8_t> good(USER_SLOT_IMAGE_BYTES);
  VelkoMenu_SaveUserSlotImage(good.data(), 3, 0);
  const std::vector<uint8_t> image = Fuzz_PatchedBlock(good, data, size);
  if (image.size() < USER_SLOT_IMAGE_BYTES) return 0;  // the caller's size check refuses it first
  const std::vector<uint8_t> before = World();
  if (!VelkoMenu_RestoreUserSlot(image.data(), 3, u"Cy")) {
    if (World() != before) abort();
    return 0;
  }
  const USER_SLOT* cy = VelkoMenu_GetUserSlot(3);
  if (!cy || cy->identifier == 0 || cy->identifier == VelkoMenu_GetUserSlot(0)->identifier) abort();
  if (cy->name[0] != u'C' || cy->name[1] != u'y' || cy->name[2] != 0) abort();
  std::vector<uint8_t> again(USER_SLOT_IMAGE_BYTES);
  VelkoMenu_SaveUserSlotImage(again.data(), 3, 0);
  // The record's words the restore sets (identifier, name, extension
  // handle) and the settings taken back from the controller port aside,
  // the bytes come back as stored.
  if (std::memcmp(again.data() + USER_SLOT_BYTES, image.data() + USER_SLOT_BYTES, USER_SLOT_EXTENSION_BYTES) != 0)
    abort();
  if (std::memcmp(again.data() + 40, image.data() + 40, 112 - 40) != 0) abort();
  return 0;
}

// A user profile's play block on hostile words: the profile check and
// install, then the lessons' progress applied from the first user's block
// and stored back. Whatever the words, every play keeps only its two flag
// bits, every row its plays, and the stored masks name only plays a row
// has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/practice/practice_services.h"
#include "ui/menu/user_slots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    static const RULES_PRACTICE_SERVICES services = [] {
      RULES_PRACTICE_SERVICES s{};
      s.VelkoMenu_GetFirstUserSlot = []() -> int32_t* {
        USER_SLOT* user = VelkoMenu_GetFirstUserSlot();
        return user ? user->play_block : nullptr;
      };
      return s;
    }();
    Rules_SetPracticeServices(&services);
    return true;
  }();
  (void)installed;
  std::vector<uint8_t> image(USER_SLOT_IMAGE_BYTES);
  std::memcpy(image.data() + offsetof(USER_SLOT, name), u"Fuzz", 10);
  std::memcpy(image.data() + offsetof(USER_SLOT, play_block), data, size < 112 ? size : 112);
  VelkoMenu_ResetUserSlotTables();
  Rules_RestorePlayRows();
  if (!VelkoMenu_IsUserSlotImageValid(image.data()) || !VelkoMenu_RestoreUserSlot(image.data(), 0, u"Fuzz")) abort();
  Rules_ResetLessonProgress();
  const int32_t* block = VelkoMenu_GetFirstUserSlot()->play_block;
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row) {
    const int32_t count = Rules_GetPlayCount(row);
    if (count != 3) abort();
    for (int32_t i = 0; i < count; ++i)
      if (Rules_GetPlayItem(row, i)->flags & ~(RULES_PLAY_ITEM_CLOSED | RULES_PLAY_ITEM_TAKEN)) abort();
  }
  Rules_StorePlayFlagsInProfile();
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row)
    if (static_cast<uint32_t>(block[RULES_PROFILE_MASKS + row]) >> Rules_GetPlayCount(row)) abort();
  return 0;
}

// The game-type code's controller-assignment list (user-slot numbers, used
// while its active flag is set) and the training drill table, which is the
// coach's 21 rating-boost presets. No game type fills the list yet: it
// starts inactive and empty. Main thread.
#pragma once
#include <cstdint>

constexpr int32_t GAMETYPE_CONTROLLER_ASSIGNMENTS = 10;
struct GAMETYPE_CONTROLLER_ASSIGNMENT_LIST {
  int32_t active;
  int32_t count;  // 0..10
  int32_t slots[GAMETYPE_CONTROLLER_ASSIGNMENTS];
};
GAMETYPE_CONTROLLER_ASSIGNMENT_LIST* GameType_GetControllerAssignmentList();

// Five words per drill (preset row 0..20): first rating index, second-
// rating flag, second index, third-rating flag, third index. 0 when the
// drill has no row.
int32_t GameType_GetDrillRow(int32_t drill, int32_t out_words[5]);

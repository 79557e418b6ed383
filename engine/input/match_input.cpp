/*
 * Holds a match flag, ten per-user hold words and one input-hold word behind plain setters and
 * getters. The three are independent: changing one leaves the others as they were.
 */
#include "engine/input/match_input.h"

namespace match_input_local {
constexpr int32_t kUsers = 10;
int32_t match_flag = 0;
int32_t hold_words[kUsers] = {};
}  // namespace match_input_local

void Controller_SetMatchInputFlag() { match_input_local::match_flag = 1; }
void Controller_ClearMatchInputFlag() { match_input_local::match_flag = 0; }
int32_t Controller_GetMatchInputFlag() { return match_input_local::match_flag; }

int32_t Controller_IsUserInputHeld(int32_t user) {
  if (user < 0 || user >= match_input_local::kUsers) return 0;
  return match_input_local::hold_words[user];
}
// A user outside 0..9 is ignored. The word is stored as given, not reduced to 0 or 1, so readers
// should test for non-zero.
void Controller_SetUserInputHeld(int32_t user, int32_t hold) {
  if (user < 0 || user >= match_input_local::kUsers) return;
  match_input_local::hold_words[user] = hold;
}

namespace match_input_local {
int32_t input_hold = 0;
}  // namespace match_input_local
int32_t Controller_GetInputHold() { return match_input_local::input_hold; }
void Controller_SetInputHold(int32_t hold) { match_input_local::input_hold = hold; }

// The words of the per-frame gameplay state that the rules code keeps:
// the game clock's value before the last time it was set, the restart word
// a restart request raises and the game-start option flag that picks the
// shorter lane counts. Cleared at game start. Main thread only.
#pragma once
#include <cstdint>

struct PLAYER_FRAME_WORDS {
  float previous_game_clock;
  int32_t restart_word;
  int32_t game_start_option_flag;
};

PLAYER_FRAME_WORDS* Player_GetFrameWords();
void Player_ResetFrameWords();

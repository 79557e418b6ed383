/*
 * Holds one static record of frame words, shared by pointer and zeroed in place.
 */
#include "gameplay/players/order/frame_words.h"

namespace frame_words_local {
PLAYER_FRAME_WORDS words = {};
}

PLAYER_FRAME_WORDS* Player_GetFrameWords() { return &frame_words_local::words; }
void Player_ResetFrameWords() { frame_words_local::words = PLAYER_FRAME_WORDS{}; }

// The game type's scripted plays: the plays a play word of kind 3 names
// (the post play 1, the isolation 2 and the default half-court motion 4).
// Each is a play of the loaded play data under its own key, so a scripted
// play exists only while the play data holds that key. Main thread only.
#pragma once
#include <cstdint>

struct GAMETYPE_SCRIPTED_PLAY {
  int32_t index;      // the script index of the play word (bits 4-19)
  uint32_t play_key;  // the play-data record that holds its steps
};

// The play-data keys of scripts 1, 2 and 4. Play books do not list them.
constexpr uint32_t GAMETYPE_SCRIPT_POST_KEY = 0x2001;
constexpr uint32_t GAMETYPE_SCRIPT_ISOLATION_KEY = 0x2002;
constexpr uint32_t GAMETYPE_SCRIPT_MOTION_KEY = 0x2004;

// Null for an index the game type does not script or whose play the
// current play data lacks.
const GAMETYPE_SCRIPTED_PLAY* GameType_GetScriptedPlay(int32_t index);

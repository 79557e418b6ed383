// The audio operations the rule databases call as natives, by row of the
// first registry's natives table, each with the parameter kinds of its
// row's signature class (one letter a parameter: B u8, b s8, H u16, h s16,
// W u32, w s32, f float). The shell installs a row only where the table's
// class has those kinds (and, for a status class, only with a resume
// function). Rows: the crowd loop set's one-shot and loop controls
// (1589-1596), the arena music's play, transitions, held start, stop,
// playing status and level (1597-1603) and its level follower (1607-1609),
// and the ambience's play (1610).
#pragma once
#include <cstdint>

struct AUDIO_SCRIPT_NATIVE {
  uint32_t row;
  const char* kinds;
  void (*native)();
  void (*resume)() = nullptr;  // status rows only
};

const AUDIO_SCRIPT_NATIVE* Audio_GetScriptNatives(int32_t* count);

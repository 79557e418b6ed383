// The game snapshot stream: a cursor over a byte buffer with its end and a
// mode (0 writes, 1 reads, 2 measures, 3 checks). The record sits here,
// below the ball and the team AI, because the rules' and the ball's
// snapshot sections step it by hand; the reference codecs that travel in
// it are the team AI's (gameplay/teamai/core/team_ai_save.h). Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t TEAMAI_STREAM_WRITE = 0;
constexpr int32_t TEAMAI_STREAM_READ = 1;
constexpr int32_t TEAMAI_STREAM_MEASURE = 2;
// A read that only checks: the sections that know it test what a read
// would refuse and change nothing; the others only advance.
constexpr int32_t TEAMAI_STREAM_CHECK = 3;

struct TEAMAI_STREAM {
  uint8_t* cursor;
  uint8_t* end;
  int32_t mode;
};

// The arena model's scoreboard: numeric digit channels showing both
// scores, the clock, the period, team fouls, timeouts, and number, fouls
// and points of five players a side. Every frame the displayed state is
// built from the match and recorded as the 52-byte "Sb" state, so that a
// replay shows the board as it was. A part whose model carries the
// digits' segment groups (seven a channel, in channel order, after the
// scoreboard group) shows each channel's digit by its lit segments; a blank
// lights none. Main thread only.
#pragma once
#include <cstdint>

#include "engine/util/replay_channel.h"

struct GFX_MODEL_GROUP;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;

constexpr int32_t ARENA_SCOREBOARD_CHANNELS = 67;
constexpr uint32_t ARENA_SCOREBOARD_ITEM = 0x58552BC9u;
constexpr uint32_t ARENA_SCOREBOARD_TEXTURE = 0x45714E5Du;
constexpr uint32_t ARENA_SCOREBOARD_TEXTURE_TYPE = 0x5C36B569u;
constexpr float ARENA_SCOREBOARD_BLANK = 10.0f;
constexpr int32_t ARENA_SCOREBOARD_PARTS = 4;
// The segment groups: group name hash base + 7 x channel + segment, the
// segments a (top), b, c, d (bottom), e, f, g (middle) clockwise from the
// top; bit k of a digit's mask lights segment k.
constexpr uint32_t ARENA_SCOREBOARD_SEGMENT_GROUP = 0x5E6D0000u;
constexpr int32_t ARENA_SCOREBOARD_SEGMENTS = 7;
extern const uint8_t ARENA_SCOREBOARD_DIGIT_SEGMENTS[10];
// The segment mask a channel value shows: a digit 0..9, else none.
uint32_t Arena_GetScoreboardSegments(float value);

struct ARENA_SCOREBOARD_PLAYER {
  uint8_t number;
  uint8_t fouls;
  uint16_t points;
};
struct ARENA_SCOREBOARD_RECORD {
  uint32_t word0;  // home score 0-13, away 14-27, period 28-30, blank 31
  uint8_t team_fouls[2];
  uint8_t timeouts[2];
  float clock;
  ARENA_SCOREBOARD_PLAYER players[2][5];
};
static_assert(sizeof(ARENA_SCOREBOARD_RECORD) == 52, "scoreboard state record");

uint32_t Arena_PackScoreboardWord(int32_t home, int32_t away, int32_t period, int32_t blank);

// What the board reads of the match; empty entries read 0.
struct ARENA_SCOREBOARD_SOURCES {
  int32_t (*dunk_contest_loaded)() = nullptr;
  int32_t (*drill_flag)() = nullptr;
  int32_t (*shoe_commercial)() = nullptr;
  int32_t (*home_score)() = nullptr;
  int32_t (*away_score)() = nullptr;
  int32_t (*period)() = nullptr;
  float (*clock)() = nullptr;
  int32_t (*team_fouls)(int32_t side) = nullptr;
  int32_t (*timeouts_left)(int32_t side) = nullptr;
  // 1 with the side's k-th listed player's number, fouls and points.
  int32_t (*player)(int32_t side, int32_t k, int32_t* number, int32_t* fouls, int32_t* points) = nullptr;
};
void Arena_SetScoreboardSources(const ARENA_SCOREBOARD_SOURCES* sources);
const ARENA_SCOREBOARD_SOURCES& Arena_GetScoreboardSources();

struct ARENA_SCOREBOARD_STATE {
  int32_t started;
  int32_t replay_playback;
  int32_t bound;
  // The bound parts and how many channels each has (at most 67).
  GFX_SCENE_PART* parts[ARENA_SCOREBOARD_PARTS];
  int32_t channel_counts[ARENA_SCOREBOARD_PARTS];
  // Each part's first segment group (its model's groups), null without.
  const GFX_MODEL_GROUP* segments[ARENA_SCOREBOARD_PARTS];
  int32_t part_count;
  void* texture;
  float values[ARENA_SCOREBOARD_CHANNELS];
  REPLAY_CHANNEL channel;
  int32_t linked;
};
const ARENA_SCOREBOARD_STATE& Arena_GetScoreboardState();

void Arena_ScoreboardStart(int32_t replay_playback);
void Arena_ScoreboardEnd();
void Arena_ScoreboardBind(GFX_SCENE_INSTANCE* arena_model);
// Builds this frame's record (into the replay stream when recording).
void Arena_ScoreboardBuild(ARENA_SCOREBOARD_RECORD* record);
void Arena_ScoreboardUpdate();
void Arena_ScoreboardShow(const ARENA_SCOREBOARD_RECORD* record);
// v in the n channels of a group (most significant first).
void Arena_ScoreboardShowNumber(const int32_t* channels, int32_t n, int32_t v, int32_t blank);

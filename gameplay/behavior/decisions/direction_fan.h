// The direction fan that the steering routines score: 31 directions 6
// degrees apart around the heading from a start point to a target point
// (index 15 straight at the target), each with a score and the value the
// repulsion terms write, and the indexes in use. The two repulsion words
// come from the fan choice: the class word (bit 0x200: on-court players and
// referees inside the court repel; bit 0x400: every other actor; bit
// 0x800: the team-mate term and the doubled wall weight) and the player
// mask (bit n: the on-court player of pool index n repels). The fan is the
// caller's record; nothing here keeps it. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t BEHAVIOR_FAN_ENTRIES = 31;
constexpr int32_t BEHAVIOR_FAN_CENTRE = 15;
constexpr uint32_t BEHAVIOR_FAN_PLAYERS_REPEL = 0x200u;
constexpr uint32_t BEHAVIOR_FAN_OTHERS_REPEL = 0x400u;
constexpr uint32_t BEHAVIOR_FAN_MATES = 0x800u;

struct BEHAVIOR_FAN_ENTRY {
  float direction[4];  // unit, planar
  float score;
  float value;
};

struct BEHAVIOR_DIRECTION_FAN {
  float start[4];
  float target[4];
  float unit[4];  // start to target
  float distance;
  BEHAVIOR_FAN_ENTRY entries[BEHAVIOR_FAN_ENTRIES];
  int32_t first;  // indexes in use, first..last
  int32_t last;
  float toward_weight;
  uint32_t class_word;
  uint32_t player_mask;
};

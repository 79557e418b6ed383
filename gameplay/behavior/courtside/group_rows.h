// The group behaviour, its companion heading behaviour and the cut row
// whose computer-controlled offence player the recent-player mark
// follows. The group row walks each member to its place (the sideline
// code's update); the heading and cut rows stay on a stack until something
// pops them, and the group record an entry names is its pusher's.
//
// A group record lists up to four member actors and names its definition;
// a definition holds a 32-byte record per member from byte 24, and its
// word 36 (which a four-member definition shares with the last member
// record) carries the definition's flags. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_GROUP_MEMBERS = 4;
constexpr uint32_t BEHAVIOR_GROUP_NO_NEAREST = 1u << 20;  // definition flag: no nearest-member query
constexpr uint32_t BEHAVIOR_MEMBER_SELF_STOP = 1u << 6;   // member flag: the nearest query stops at itself
constexpr uint32_t BEHAVIOR_GROUP_MEMBER_STAYS = 1u << 16;  // member flag: stays put once placed beside the court

struct BEHAVIOR_GROUP_MEMBER_DEF {
  uint32_t flags;
  int32_t words[7];
};
static_assert(sizeof(BEHAVIOR_GROUP_MEMBER_DEF) == 32, "member record");

struct BEHAVIOR_GROUP_DEF {
  int32_t head[6];
  BEHAVIOR_GROUP_MEMBER_DEF members[BEHAVIOR_GROUP_MEMBERS];
};
static_assert(sizeof(BEHAVIOR_GROUP_DEF) == 152, "member records from byte 24");

// Word 36 of the definition.
inline uint32_t Behavior_GetGroupDefFlags(const BEHAVIOR_GROUP_DEF* def) {
  uint32_t flags = 0;
  std::memcpy(&flags, reinterpret_cast<const unsigned char*>(def) + 36 * 4, sizeof(flags));
  return flags;
}

struct BEHAVIOR_GROUP {
  int32_t active;
  int32_t words1_3[3];
  const BEHAVIOR_GROUP_DEF* definition;
  int32_t word5;
  GAME_ACTOR* members[BEHAVIOR_GROUP_MEMBERS];
  int32_t member_count;  // at most 4
  int32_t word11;
  int32_t closing_member;  // the member index that closes the group
};

// The parameters of a group or heading entry.
struct BEHAVIOR_GROUP_PARAMS {
  float point[4];   // the member's place
  int32_t heading;  // 16-bit angle
  float end_time;   // gameplay time
  int32_t member;   // the actor's member index
  int32_t word7;
  BEHAVIOR_GROUP* group;
};
static_assert(offsetof(BEHAVIOR_GROUP_PARAMS, heading) == 16 && offsetof(BEHAVIOR_GROUP_PARAMS, group) == 32,
              "group words 4 and 8");

extern const BEHAVIOR_DESC Behavior_Group;         // the group behaviour
extern const BEHAVIOR_DESC Behavior_GroupHeading;  // the second heading behaviour
extern const BEHAVIOR_DESC Behavior_MarkCut;       // the cut the recent mark follows

// The first computer-controlled player of the offence whose top entry is
// Behavior_MarkCut; null none.
GAME_ACTOR* Behavior_FindMarkCandidate();

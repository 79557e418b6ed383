// The default clip set: procedural clips of the standard skeleton
// (gameplay/anim/clip/standard_skeleton.h), computed from a few parametric
// curves, not drawn, and the package "kav_animations.iff" that carries
// them (names: gameplay/anim/clip/default_clip_names.h).
//
// Each clip is a description: a duration, the root track (planar travel,
// heading and the pelvis height) and the body's targets over time (feet
// on their steps, hands, lean), posed at every key by solving the two-bone
// legs and arms onto the targets. Loops are one gait cycle of two steps
// at a constant speed (stride length = speed x cycle time) whose last key
// is the first one moved on by the stride. Mirrored variants are aliases
// of their source with the mirror flag, so the runtime's mirror makes them.
//
// Events sit where the runtime reads them: 23 and 24 when foot A and foot
// B set down (27 as each step's phase start and 57 mid-step in loops), 25
// in the standing loops, 40 when the last foot leaves the floor and
// 41 when the first one lands, 35 when the ball reaches the hands and 34
// when it leaves them; an alley-oop finish catches the lob at 21 and lays
// it in at 30. Every event lies strictly inside the clip, so a
// looping clip's sweep never loses one at its wrap.
//
// Everything is computed in double precision from fixed inputs, rounded to
// the joint records' floats and then by the clip writer: every run writes
// the same bytes.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/anim/clip_writer.h"

struct DEFAULT_CLIP {
  const char* name;
  uint32_t name_hash;
  CLIP_DESCRIPTION description;
  uint32_t alias_of = 0;  // 0: owns its data; else the name hash of its (unmirrored) source
  float speed = 0.0f;     // cm/s of root travel, for the loops that move; 0 otherwise
};

// The set in package order, each source before its alias.
std::vector<DEFAULT_CLIP> DefaultClips_Describe();

// The set's group animations: multi-actor clips, one description per
// channel (its entry words the channel's start place and heading).
struct DEFAULT_GROUP_CLIP {
  const char* name;
  uint32_t name_hash;
  std::vector<CLIP_DESCRIPTION> channels;
};
std::vector<DEFAULT_GROUP_CLIP> DefaultClips_DescribeGroups();

// "kav_animations.iff": one block holding every clip and alias, each at a
// 16-aligned offset, items by name hash of the single-actor type, then the
// group clips as items of the multi-actor type. 1 with the file's bytes in
// out.
int DefaultClips_BuildPackage(std::vector<uint8_t>* out);

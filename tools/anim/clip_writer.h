// Writers of animation data as package items carry it before binding:
// single-actor clips, multi-actor clips, their aliases, pose tables and
// animation graphs. Every pointer is self-relative (value v at field address a means
// a + v - 1, 0 none), every part 4-byte aligned.
//
// A clip is laid out as: header (56 bytes and the curve pointers), event
// list with its closing entry, event payloads, key gaps, key poses, root
// keys, named channels, curve channels. Key poses are given per key as
// joint records indexed by joint; the writer stores a rotation for each
// joint of the rotation mask and a translation for each joint of the
// translation mask, in joint order, compact or full.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"

struct CLIP_WRITER_EVENT {
  int32_t id = 0;
  float time = 0.0f;
  std::vector<uint32_t> payload;  // empty: no payload
};

struct CLIP_WRITER_ROOT_KEY {
  float x = 0.0f, y = 0.0f, z = 0.0f;  // cm
  int32_t heading = 0;                 // 16-bit angle, stored in steps of 8
};

struct CLIP_WRITER_NAMED_CHANNEL {
  uint32_t name_hash = 0;
  int16_t joint = -1;
  std::vector<ANIM_JOINT> keys;  // one per clip key
};

struct CLIP_WRITER_CURVE_KEY {
  int32_t time = 0;  // 1/300 s of scaled time
  uint8_t value = 0;
};

struct CLIP_DESCRIPTION {
  uint32_t key_rate = 30;
  float time_scale = 1.0f;
  float duration = 0.0f;
  uint32_t joint_count = 0;
  uint32_t rotation_mask = 0;
  uint32_t translation_mask = 0;
  // Word B's low bits (loops, root facing, mirrored, no root heading) and
  // the cycle count; compact selects the 4-byte key values.
  uint32_t flags = 0;
  uint32_t cycles = 0;
  int compact = 0;
  uint32_t word_c = 0;
  std::vector<uint8_t> gaps;                          // N - 1: frames between keys minus 1
  std::vector<std::vector<ANIM_JOINT>> keys;          // N key poses, joint_count joints each
  std::vector<CLIP_WRITER_ROOT_KEY> root_keys;        // N
  std::vector<CLIP_WRITER_EVENT> events;              // ascending time
  std::vector<CLIP_WRITER_NAMED_CHANNEL> named;       // none: no named-channel block
  std::vector<std::vector<CLIP_WRITER_CURVE_KEY>> curves;  // K channels
  // As an actor of a multi-actor clip: its entry's three words after the
  // clip (placement x and z as float bits, the 16-bit angle).
  uint32_t actor_words[3] = {};
};

// 1 with the clip's bytes in out; 0 when the description is inconsistent
// (key, root-key or named-key counts, more than 63 joints or channels).
int ClipWriter_Build(const CLIP_DESCRIPTION& description, std::vector<uint8_t>* out);
// An alias: the header words of description, no link, no data, the
// source's name hash at +40.
int ClipWriter_BuildAlias(const CLIP_DESCRIPTION& description, uint32_t source_name_hash,
                          std::vector<uint8_t>* out);

// A multi-actor clip: one clip per actor, each after the entries.
int ClipWriter_BuildMulti(const std::vector<CLIP_DESCRIPTION>& actors, std::vector<uint8_t>* out);
// A multi-actor alias: alias records of the actors' header words, the
// source's name hash in the first one's +40.
int ClipWriter_BuildMultiAlias(const std::vector<CLIP_DESCRIPTION>& actors, uint32_t source_name_hash,
                               std::vector<uint8_t>* out);

// A pose table: the pose count P, the joint count J (at most 64), then P x J
// 12-byte packed joints, pose by pose. The pose-table handler only asks that
// an item have data; readers unpack the joints with Anim_UnpackPose.
int ClipWriter_BuildPoseTable(const std::vector<std::vector<ANIM_JOINT>>& poses, std::vector<uint8_t>* out);

// Animation graphs: a 136-byte header of counts and pointers, 40-byte nodes
// and the entry lists B (24 bytes), C (8), D (12), E (4), F (16) and ten
// transition lists (20). Every pointer word inside an entry points at a
// shared 16-byte target block at the end (or is 0 when linked is 0).
struct GRAPH_WRITER_NODE {
  uint32_t name_hash = 0;
  uint32_t flags = 0;  // bit 0: a multi-actor animation
};

struct GRAPH_DESCRIPTION {
  std::vector<GRAPH_WRITER_NODE> nodes;
  uint32_t list_counts[5] = {};  // B, C, D, E, F
  uint32_t transition_counts[10] = {};
  int linked = 1;
};

int GraphWriter_Build(const GRAPH_DESCRIPTION& description, std::vector<uint8_t>* out);

// Head morphs: the 98 shape bytes of a head record become the float weights
// of the head part's morph parameters, found by name hash; the same look-up
// sets single float parameters of a part. Reads the record in place; runs
// when a head is bound or rebuilt, never per frame.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_MODEL_MORPH;
struct GFX_SCENE_INSTANCE;
struct HEADDATA;

// A part's float parameters: count entries of 16 bytes (the name hash in the
// second word) and one float per entry, in the same order.
struct PLAYERMODEL_FLOAT_BLOCK {
  uint32_t count;
  const GFX_MODEL_MORPH* entries;
  float* values;
};

constexpr int32_t PLAYERMODEL_HEAD_MORPH_COUNT = 98;
// The parameter name hash of each record byte, in record order.
extern const uint32_t PLAYERMODEL_HEAD_MORPH_HASHES[PLAYERMODEL_HEAD_MORPH_COUNT];

// The float block of an instance's first geometry record (its first part:
// the model's morph targets and the part's values); empty (count 0) when
// the instance, its part, model or values are missing.
PLAYERMODEL_FLOAT_BLOCK PlayerModel_GetPartFloatBlock(const GFX_SCENE_INSTANCE* instance);

// Byte i times 0.003921569 (single precision) into the first entry named by
// hash i; bytes without an entry are skipped. A null block or record (a head
// that keeps its authored shape) changes nothing.
void PlayerModel_ApplyHeadMorphs(const PLAYERMODEL_FLOAT_BLOCK* block, const HEADDATA* head);
// The index of the first entry named name_hash, which receives value; -1,
// storing nothing, when there is none.
int32_t PlayerModel_SetFloatParameter(const PLAYERMODEL_FLOAT_BLOCK* block, uint32_t name_hash, float value);

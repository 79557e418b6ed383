// Scene instances: a loaded scene (the 160-byte header of its record) and
// the animation player of its channels. An instance keeps a current time
// between a start and an end, evaluates every channel at that time into
// what the channel drives, refreshes the node parameters bound to those
// values, poses and submits its skinned parts, answers look-ups of its
// items by name hash, and clones itself into memory its owner provides.
//
// Main thread.
#pragma once
#include <cstdint>

#include "render/scene/scene_node.h"
#include "render/scene/scene_records.h"

struct GFX_VIEW;
struct GFX_MODEL;
struct GFX_SCENE_PART;

// The caller's resolver of a clone or a BindTo: (type, key 1, key 2, user).
typedef uintptr_t (*GFX_SCENE_CALLBACK)(uint32_t type_hash, uint32_t key1, uint32_t key2, void* user);

// Where an item resolver's answers came from (context flags).
constexpr uint32_t GFX_RESOLVED_VALUE_CHANNEL = 0x1;
constexpr uint32_t GFX_RESOLVED_ITEM = 0x2;

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_RESOLVE_CONTEXT {
  GFX_SCENE_INSTANCE* instance;
  GFX_SCENE_INSTANCE* other;
  GFX_SCENE_CALLBACK callback;
  void* user;
  uint32_t flags;
};

// Clone flags.
constexpr uint32_t GFX_CLONE_NODES = 0x1;
constexpr uint32_t GFX_CLONE_PALETTES = 0x2;
constexpr uint32_t GFX_CLONE_WEIGHTS = 0x4;
constexpr uint32_t GFX_CLONE_CHANNELS = 0x8;
constexpr uint32_t GFX_CLONE_SKELETONS = 0x10;
constexpr uint32_t GFX_CLONE_MATHNODE = 0x20;
constexpr uint32_t GFX_CLONE_MASKS = 0x40;
constexpr uint32_t GFX_CLONE_ALL_NODES = 0x80;
constexpr uint32_t GFX_CLONE_FEWER_NODES = 0x200000;
constexpr uint32_t GFX_CLONE_IMPLIES_ALL_NODES = 0x80000;

constexpr uint32_t GFX_NODE_TYPE = 0x6f30970bu;
constexpr uint32_t GFX_REPLACE_NODE_TYPE = 0x8d685712u;
constexpr uint32_t GFX_START_TIME_KEY = 0x52a4c051u;
constexpr uint32_t GFX_END_TIME_KEY = 0x86738c23u;
constexpr uint32_t GFX_SCENE_TIME_KEY = 0xc1f3e005u;

struct GFX_SCENE_INSTANCE : GFX_SCENE_INSTANCE_HEADER {
  int SetTime(int force, float time);
  int AdvanceTime(float delta);
  float GetEndTime() const { return end_time; }
  void EvaluateAt(float time);
  void ClearPalettes();
  void PoseParts();
  int SubmitParts();
  int ApplyCamera(const uint8_t* camera, GFX_VIEW* view);
  int ResolveChannelTargets(GFX_SCENE_INSTANCE* source);
  static uintptr_t FindItem(uint32_t type_hash, uint32_t key1, uint32_t key2, void* context);
  void BindTo(GFX_SCENE_INSTANCE* other, GFX_SCENE_CALLBACK callback, void* user);
  void GetCloneSize(uint32_t clone_flags, uint32_t* size, uint32_t* alignment, GFX_SCENE_CALLBACK callback, void* user);
  // Null when the memory lies outside the address window (clones hold
  // 32-bit links) or is not aligned as GetCloneSize asks.
  GFX_SCENE_INSTANCE* Clone(uint32_t clone_flags, void* memory, GFX_SCENE_CALLBACK callback, void* user);
  int32_t GetSkeletonCount() const { return skeleton_count; }
  GFX_MODEL* GetSkeleton(int32_t index) const;
  GFX_MODEL* GetFirstSkeleton() const { return GetSkeleton(0); }
  GFX_MODEL* GetNextSkeleton(const GFX_MODEL* previous) const;
  GFX_MODEL* FindSkeleton(uint32_t name_hash) const;
  GFX_SCENE_DEFINITION* FindDefinition(uint32_t name_hash) const;

  GFX_SCENE_CHANNEL* Channels() const { return Gfx_ScenePtr<GFX_SCENE_CHANNEL>(channels); }
  GFX_SCENE_NODE* Nodes() const { return Gfx_ScenePtr<GFX_SCENE_NODE>(nodes); }
  GFX_SCENE_DEFINITION* Definitions() const { return Gfx_ScenePtr<GFX_SCENE_DEFINITION>(definitions); }
  uint8_t* Parts() const { return Gfx_ScenePtr<uint8_t>(parts); }
};
static_assert(sizeof(GFX_SCENE_INSTANCE) == 160, "scene instance header");

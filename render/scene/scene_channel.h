// Scene channels: time keys, component curves (cubic segments between key
// times, optionally looping, with a search cursor), the application of a
// channel to its target by value kind, the channels' pointer fix-ups and
// the refresh of parameters bound to outside sources.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/scene/scene_records.h"

// Value kinds (type bits 24-26).
constexpr uint32_t GFX_CHANNEL_FLOATS = 0;
constexpr uint32_t GFX_CHANNEL_TRANSFORM = 1;
constexpr uint32_t GFX_CHANNEL_LOOK_AT = 2;
constexpr uint32_t GFX_CHANNEL_COLOUR = 3;
constexpr uint32_t GFX_CHANNEL_VECTOR = 4;
constexpr uint32_t GFX_CHANNEL_VISIBILITY = 5;
inline uint32_t Gfx_ChannelValueKind(const GFX_SCENE_CHANNEL* c) { return (c->type >> 24) & 7; }
inline uint32_t Gfx_ChannelTargetKind(const GFX_SCENE_CHANNEL* c) { return c->type >> 27; }
// Channels whose targets binding resolves (every kind below 20 but the
// value channels, 14 and 15): their stored target word is 0, and unbinding
// clears it again.
inline int Gfx_IsResolvedChannel(const GFX_SCENE_CHANNEL* c) {
  const uint32_t kind = Gfx_ChannelTargetKind(c);
  return c->type <= 0x9fffffffu && kind != 14 && kind != 15;
}
// Text-field channels (target kind 18) of these keys are re-typed when
// their targets resolve: a colour's alpha alone. Their stored form has one
// component (the data reads alike before and after) and no second target
// word, which keeps the stored type word until unbinding.
constexpr uint32_t GFX_TEXT_ALPHA_KEY = 0x0ced9417u;
constexpr uint32_t GFX_TEXT_SHADOW_ALPHA_KEY = 0xdacaf6f5u;
inline int Gfx_IsRetypedTextChannel(const GFX_SCENE_CHANNEL* c) {
  return Gfx_ChannelTargetKind(c) == 18 && (c->key2 == GFX_TEXT_ALPHA_KEY || c->key2 == GFX_TEXT_SHADOW_ALPHA_KEY);
}

int32_t Gfx_TimeKey(float time);
float Gfx_EvalComponentCurve(GFX_ANIM_CURVE* curve, int32_t time_key, float time);
void Gfx_EvalChannelComponents(const GFX_SCENE_CHANNEL* channel, float time, float* out);
void Gfx_ApplyChannel(const GFX_SCENE_CHANNEL* channel, int32_t time_key, float time);
void Gfx_ApplyChannelAtKey(const GFX_SCENE_CHANNEL* channel, const float* time);
void Gfx_ApplyTransformChannel(const GFX_SCENE_CHANNEL* channel, float time);
void Gfx_ApplyLookAtChannel(const GFX_SCENE_CHANNEL* channel, float time);
void Gfx_ApplyColourChannel(const GFX_SCENE_CHANNEL* channel, float time);
// The target is the visibility word, the sub-record word the part's bit.
void Gfx_ApplyVisibilityChannel(const GFX_SCENE_CHANNEL* channel, float time);
float Gfx_ChannelEndTime(const GFX_SCENE_CHANNEL* channel);
void Gfx_LookAtMatrix(KZMATRIX* out, const KZVECTOR4* eye, const KZVECTOR4* target, const KZVECTOR4* up_point);

// Bytes of a channel's component data from its type word, and of the
// value its target holds; the stored-form check of one channel inside
// [block, block + size).
uint32_t Gfx_ChannelValueSize(uint32_t value_kind, uint32_t type);
// Each curve of a stored channel (component data still self-relative):
// f(curve, its size). The channel must have passed Gfx_CheckStoredChannel.
template <typename F>
void Gfx_ForEachStoredCurve(const GFX_SCENE_CHANNEL* c, F f) {
  const uint8_t* at = c->data ? reinterpret_cast<const uint8_t*>(&c->data) + static_cast<int32_t>(c->data - 1u) : nullptr;
  const uint32_t present = c->type & 0xfff, constant = (c->type >> 12) & 0xfff;
  for (uint32_t b = 0; at && b < 12; ++b) {
    if (!(present & (1u << b))) continue;
    if (constant & (1u << b)) {
      at += 4;
      continue;
    }
    const auto* curve = reinterpret_cast<const GFX_ANIM_CURVE*>(at);
    const uint32_t bytes = curve->state & GFX_CURVE_LOOPING ? GFX_LOOPING_CURVE_SIZE : GFX_CURVE_SIZE;
    f(curve, bytes);
    at += bytes;
  }
}
int Gfx_CheckStoredChannel(const GFX_SCENE_CHANNEL* channel, const void* block, uint32_t size);
void Gfx_FixupChannel(GFX_SCENE_CHANNEL* channel);
void Gfx_UnfixChannel(GFX_SCENE_CHANNEL* channel);

// Third-kind items (128 bytes): the pointers at 64 and 112, and the
// parameter table at 76 with its pointer rows (undone in reverse order).
void Gfx_FixupSceneModelEntry(uint8_t* item);
void Gfx_UnfixSceneModelEntry(uint8_t* item);
void Gfx_FixupModelEntryTable(uint8_t* item);
void Gfx_UnfixModelEntryTable(uint8_t* item);

int Gfx_RefreshBoundParameters(const GFX_SCENE_PARAMETER* descriptors, int32_t count, uint8_t* data);

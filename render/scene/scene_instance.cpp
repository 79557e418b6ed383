#include "render/scene/scene_instance.h"

#include <cmath>
#include <cstring>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_parameters.h"
#include "render/model/model.h"
#include "render/scene/scene_channel.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_text.h"
#include "render/view/view.h"

namespace scene_instance_local {

constexpr uint32_t kFloatType = 0xc9a55e95u;
constexpr uint32_t kMatrixType = 0xf83341cfu;
constexpr uint32_t kVectorType = 0x0f14fd0cu;
constexpr uint32_t kValueType4 = 0x665648e9u;
constexpr uint32_t kValueChannelFirst = 0x78000000u;
constexpr uint32_t kValueChannelLast = 0x7fffffffu;

uint8_t* Item(uint32_t array, int32_t index, uint32_t size) { return Gfx_ScenePtr<uint8_t>(array) + index * size; }
uint32_t NameAt(const uint8_t* item) { return *reinterpret_cast<const uint32_t*>(item + 68); }

uint8_t* FindNamed(uint32_t array, int32_t count, uint32_t size, uint32_t name) {
  for (int32_t i = 0; array && i < count; ++i)
    if (NameAt(Item(array, i, size)) == name) return Item(array, i, size);
  return nullptr;
}
GFX_SCENE_PART* FindPart(const GFX_SCENE_INSTANCE* s, uint32_t name) {
  return reinterpret_cast<GFX_SCENE_PART*>(FindNamed(s->parts, s->part_count, GFX_SCENE_PART_SIZE, name));
}
int32_t JointIndex(const GFX_MODEL* m, uint32_t name) {
  for (uint32_t i = 0; m && m->joints && i < m->joint_count; ++i)
    if (m->joints.get()[i].name_hash == name) return static_cast<int32_t>(i);
  return -1;
}
uint8_t* TableValue(uint8_t* item, uint32_t key) {
  auto* table = Gfx_ScenePtr<KZPARAMETER_TABLE>(*reinterpret_cast<uint32_t*>(item + 76));
  KZPARAMETER_ROW* row = table ? Util_FindParameter(table, key) : nullptr;
  // A row that holds a pointer is no value to drive.
  return row && row->kind != KZPARAMETER_KIND_POINTER ? reinterpret_cast<uint8_t*>(row->value) : nullptr;
}
GFX_SCENE_NODE* FindNode(const GFX_SCENE_INSTANCE* s, uint32_t name) {
  GFX_SCENE_NODE* nodes = s->Nodes();
  for (int32_t i = 0; nodes && i < s->node_count; ++i)
    if (nodes[i].name_hash == name) return &nodes[i];
  return nullptr;
}
int IsValueChannel(const GFX_SCENE_CHANNEL* c) { return c->type >= kValueChannelFirst && c->type <= kValueChannelLast; }

GFX_SCENE_CHANNEL* FindValueChannel(GFX_SCENE_INSTANCE* s, uint32_t key1, uint32_t key2) {
  GFX_SCENE_CHANNEL* cs = s->Channels();
  for (int32_t i = 0; cs && i < s->channel_count; ++i)
    if (IsValueChannel(&cs[i]) && cs[i].key1 == key1 && cs[i].key2 == key2) return &cs[i];
  return nullptr;
}

// A field of a scene item by key 2 for the value-type look-ups.
uintptr_t ItemField(uint8_t* item, uint32_t key2, uint32_t type, int second_kind) {
  if (key2 == 0x08cb8649u) return reinterpret_cast<uintptr_t>(item);
  if (key2 == 0x7a88cf5cu) return reinterpret_cast<uintptr_t>(item + 32);
  if (key2 == 0x801f78b9u) return reinterpret_cast<uintptr_t>(item + 48);
  if (second_kind && key2 == 0xad70a67du) return reinterpret_cast<uintptr_t>(item + 84);
  if (second_kind && key2 == 0x91028a59u) return reinterpret_cast<uintptr_t>(item + 88);
  if (type == kVectorType || type == kFloatType) return reinterpret_cast<uintptr_t>(TableValue(item, key2));
  return 0;
}

uintptr_t Ptr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace scene_instance_local

int GFX_SCENE_INSTANCE::SetTime(int force, float t) {
  if (force || t != time || !(flags & GFX_INSTANCE_KEEP)) {
    flags &= ~GFX_INSTANCE_WRAPPED;
    time = t;
    if (!mathnode) ClearPalettes();
    EvaluateAt(time);
    if (!mathnode) PoseParts();
  }
  return start_time <= time && time <= end_time;
}

int GFX_SCENE_INSTANCE::AdvanceTime(float delta) {
  if (delta != 0.0f) {
    flags &= ~GFX_INSTANCE_WRAPPED;
    time += delta;
    if ((flags & GFX_INSTANCE_LOOPING) && channel_count > 0) {
      const float length = end_time - start_time;
      if (!(length > 0.0f) || !std::isfinite(time)) {
        // A zero-length range (or an endless time) would never move the
        // time back inside.
        if (time != start_time) flags |= GFX_INSTANCE_WRAPPED;
        time = start_time;
      } else if (time > end_time || time < start_time) {
        flags |= GFX_INSTANCE_WRAPPED;
        // Step by the length as long as a few steps do and a step moves the
        // time; far outside, the remainder.
        int steps = 0;
        while (time > end_time && steps++ < 16 && time - length != time) time -= length;
        while (time < start_time && steps++ < 32 && time + length != time) time += length;
        if (time > end_time || time < start_time) {
          time = start_time + std::fmod(time - start_time, length);
          if (time < start_time) time += length;
          if (!(time >= start_time && time <= end_time)) time = start_time;
        }
      }
    }
    if (!mathnode) ClearPalettes();
    EvaluateAt(time);
    if (!mathnode) PoseParts();
  }
  return start_time <= time && time <= end_time;
}

void GFX_SCENE_INSTANCE::EvaluateAt(float t) {
  const int32_t key = Gfx_TimeKey(t);
  GFX_SCENE_CHANNEL* cs = Channels();
  for (int32_t i = 0; cs && i < channel_count; ++i) Gfx_ApplyChannel(&cs[i], key, t);
  if (!(flags & GFX_INSTANCE_REFRESHES_NODES)) return;
  GFX_SCENE_NODE* ns = Nodes();
  for (int32_t i = 0; ns && i < node_count; ++i) {
    GFX_SCENE_NODE* n = &ns[i];
    if (!(n->flags & GFX_NODE_INSTANCE_REFRESH) || (n->flags & GFX_NODE_BOUND_SOURCES) || !n->definition || !n->data)
      continue;
    const int changed =
        Gfx_RefreshBoundParameters(n->definition->parameters.get(), n->definition->parameter_count, n->data.get());
    n->change_count += static_cast<uint32_t>(changed);
    if (changed && (n->flags & GFX_NODE_REFRESH_MARKS)) n->flags |= GFX_NODE_CHANGED;
  }
}

void GFX_SCENE_INSTANCE::ClearPalettes() {
  auto* ps = Gfx_ScenePtr<GFX_SCENE_PART>(parts);
  for (int32_t i = 0; ps && i < part_count; ++i) {
    GFX_MODEL* m = ps[i].model.get();
    KZMATRIX* palette = ps[i].world_matrices.get();
    for (uint32_t b = 0; m && palette && b < m->joint_count; ++b) {
      std::memset(&palette[b], 0, sizeof(KZMATRIX));
      for (int k = 0; k < 4; ++k) palette[b].m[k][k] = 1.0f;
    }
  }
}

void GFX_SCENE_INSTANCE::PoseParts() {
  auto* ps = Gfx_ScenePtr<GFX_SCENE_PART>(parts);
  for (int32_t i = 0; ps && i < part_count; ++i)
    if (ps[i].model && ps[i].world_matrices) Gfx_ComputeScenePartMatrices(&ps[i]);
}

int GFX_SCENE_INSTANCE::SubmitParts() {
  auto* ps = Gfx_ScenePtr<GFX_SCENE_PART>(parts);
  for (int32_t i = 0; ps && i < part_count; ++i)
    if (ps[i].model && ps[i].world_matrices) Gfx_DrawScenePart(&ps[i]);
  return 1;
}

int GFX_SCENE_INSTANCE::ApplyCamera(const uint8_t* camera, GFX_VIEW* view) {
  if (!view) return 0;
  if (!camera) return 1;
  view->dirty = static_cast<uint8_t>((view->dirty | 0x04 | 0x10 | 0x20) & ~0x08);
  std::memcpy(&view->camera_to_world, camera, sizeof(KZMATRIX));
  float value;
  std::memcpy(&value, camera + 80, 4);
  view->SetXScale(view->aspect_follow, value * 0.0666667f);
  return 1;
}

int GFX_SCENE_INSTANCE::ResolveChannelTargets(GFX_SCENE_INSTANCE* s) {
  using namespace scene_instance_local;
  int unresolved = 0;
  GFX_SCENE_CHANNEL* cs = Channels();
  for (int32_t i = 0; cs && i < channel_count; ++i) {
    GFX_SCENE_CHANNEL* c = &cs[i];
    if (c->type > 0x9fffffffu) continue;
    const uint32_t kind = Gfx_ChannelTargetKind(c);
    void* target = nullptr;
    uint32_t text_room = 0;
    switch (kind) {
      case 0: target = FindPart(s, c->key1); break;
      case 1:
      case 11: {
        GFX_SCENE_PART* part = FindPart(s, c->key1);
        GFX_MODEL* m = part ? part->model.get() : nullptr;
        if (kind == 1) {
          const int32_t bone = JointIndex(m, c->key2);
          if (bone >= 0 && part->world_matrices) target = part->world_matrices.get() + bone;
        }
        break;  // weights: skeletons carry no weight names yet
      }
      case 2: target = FindNamed(s->cameras, s->camera_count, GFX_SCENE_CAMERA_SIZE, c->key1); break;
      case 3:
        if (uint8_t* cam = FindNamed(s->cameras, s->camera_count, GFX_SCENE_CAMERA_SIZE, c->key1)) target = cam + 80;
        break;
      case 4: target = FindNamed(s->items2, s->item2_count, GFX_SCENE_ITEM2_SIZE, c->key1); break;
      case 5:
      case 6:
        if (uint8_t* item = FindNamed(s->items2, s->item2_count, GFX_SCENE_ITEM2_SIZE, c->key1))
          target = item + (kind == 5 ? 88 : 84);
        break;
      case 14:
      case 15: continue;
      case 16: {
        const uint32_t vk = Gfx_ChannelValueKind(c);
        uint8_t* value = nullptr;
        uint8_t* item = reinterpret_cast<uint8_t*>(FindPart(s, c->key1));
        if (!item) item = FindNamed(s->cameras, s->camera_count, GFX_SCENE_CAMERA_SIZE, c->key1);
        if (!item) item = FindNamed(s->items2, s->item2_count, GFX_SCENE_ITEM2_SIZE, c->key1);
        if (!item) item = FindNamed(s->items3, s->item3_count, GFX_SCENE_ITEM3_SIZE, c->key1);
        if (item) value = TableValue(item, c->key2);
        if (!value)
          if (GFX_SCENE_NODE* n = FindNode(s, c->key1))
            if (KZPARAMETER_ROW* row = n->parameter_table ? Util_FindParameter(n->parameter_table.get(), c->key2) : nullptr)
              if (row->kind != KZPARAMETER_KIND_POINTER) value = reinterpret_cast<uint8_t*>(row->value);
        if (value && (vk == 0 || vk == 4)) target = value;
        break;
      }
      case 17: target = FindNamed(s->items3, s->item3_count, GFX_SCENE_ITEM3_SIZE, c->key1); break;
      case 18: {
        auto* text = reinterpret_cast<uint8_t*>(Gfx_FindSceneText(s, c->key1));
        if (Gfx_IsRetypedTextChannel(c)) {
          if (!c->sub_target) c->sub_target = c->type;  // the stored type, for unbinding
          const int had_constants = (c->type & 0xfff000u) != 0;
          c->type = (c->type & 0xf8000000u) | (GFX_CHANNEL_COLOUR << 24) | 0x008u | (had_constants ? 0x008000u : 0);
        }
        // The field's own bytes: a colour word, or the 4 x 4 transform.
        uint32_t field = 0;
        if (c->key2 == GFX_TEXT_ALPHA_KEY || c->key2 == 0x7f3deb60u) field = 112;
        if (c->key2 == GFX_TEXT_SHADOW_ALPHA_KEY || c->key2 == 0x2a4a2312u) field = 144;
        if (c->key2 == 0xff9f44f9u) field = 32;
        if (text && field) {
          target = text + field;
          text_room = field == 32 ? 64 : 4;
        }
        break;
      }
      case 19:
        if (GFX_SCENE_PART* part = FindPart(s, c->key1)) {
          target = part;
          c->sub_target = 0;
        }
        break;
      default: break;  // kinds 7-10 and 12-13 (math-node slots) resolve nothing here
    }
    // What the channel writes must fit the field it resolved to.
    static constexpr uint32_t kRoom[20] = {64, 64, 64, 4, 64, 8, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 16, 64, 0, 4};
    uint32_t room = kind < 20 ? kRoom[kind] : 0;
    if (kind == 18) room = text_room;
    const uint32_t need = Gfx_ChannelValueSize(Gfx_ChannelValueKind(c), c->type);
    if (!target || need > room || !Window_Contains(target, need ? need : 4)) {
      c->target = 0;
      unresolved = 1;
      continue;
    }
    c->target = Window_ToOffset(target);
  }
  return unresolved;
}

uintptr_t GFX_SCENE_INSTANCE::FindItem(uint32_t type, uint32_t key1, uint32_t key2, void* context) {
  using namespace scene_instance_local;
  auto* ctx = static_cast<GFX_SCENE_RESOLVE_CONTEXT*>(context);
  GFX_SCENE_INSTANCE* s = ctx ? ctx->other : nullptr;
  if (!s) return 0;
  if (ctx->callback)
    if (const uintptr_t answer = ctx->callback(type, key1, key2, ctx->user)) return answer;
  switch (type) {
    case GFX_NODE_TYPE: return Ptr(FindNode(s, key1));
    case GFX_DEFINITION_TYPE: return Ptr(s->FindDefinition(key1));
    case GFX_TEXTURE_TYPE:
      for (int32_t i = 0; s->textures && i < s->texture_count; ++i)
        if (*reinterpret_cast<uint32_t*>(Item(s->textures, i, GFX_SCENE_TEXTURE_SIZE)) == key1)
          return Ptr(Item(s->textures, i, GFX_SCENE_TEXTURE_SIZE));
      return 0;
    case 0xb2463c45u:
    case 0x6a1f8705u: return Ptr(s->FindSkeleton(key1));
    case 0x052bd489u: return Ptr(FindNamed(s->cameras, s->camera_count, GFX_SCENE_CAMERA_SIZE, key1));
    case 0x32570b30u: return Ptr(FindNamed(s->items2, s->item2_count, GFX_SCENE_ITEM2_SIZE, key1));
    case 0x407d0c17u: return Ptr(FindNamed(s->items3, s->item3_count, GFX_SCENE_ITEM3_SIZE, key1));
    case 0xa19894b5u: return key1 == 0 && s->channel_count > 0 ? Ptr(s->Channels()) : 0;
    case kFloatType:
    case kMatrixType:
    case kVectorType:
    case kValueType4: {
      if (key1 != 0) {
        uint8_t* item = reinterpret_cast<uint8_t*>(FindPart(s, key1));
        int second = 0;
        if (!item && (item = FindNamed(s->items2, s->item2_count, GFX_SCENE_ITEM2_SIZE, key1))) second = 1;
        if (!item) item = FindNamed(s->cameras, s->camera_count, GFX_SCENE_CAMERA_SIZE, key1);
        if (!item) item = FindNamed(s->items3, s->item3_count, GFX_SCENE_ITEM3_SIZE, key1);
        if (item) {
          ctx->flags |= GFX_RESOLVED_ITEM;
          return ItemField(item, key2, type, second);
        }
        if (type == kFloatType) {
          if (key1 == GFX_START_TIME_KEY) return Ptr(&s->start_time);
          if (key1 == GFX_END_TIME_KEY) return Ptr(&s->end_time);
          if (key1 == GFX_SCENE_TIME_KEY) return Ptr(&s->time);
        }
      }
      GFX_SCENE_CHANNEL* c = FindValueChannel(s, key1, key2);
      if (!c || !c->target) return 0;
      ctx->flags |= GFX_RESOLVED_VALUE_CHANNEL;
      return Ptr(Gfx_ScenePtr<uint8_t>(c->target));
    }
    default: return 0;
  }
}

void GFX_SCENE_INSTANCE::BindTo(GFX_SCENE_INSTANCE* other, GFX_SCENE_CALLBACK callback, void* user) {
  GFX_SCENE_NODE* ns = Nodes();
  for (int32_t i = 0; ns && i < node_count; ++i) {
    GFX_SCENE_RESOLVE_CONTEXT ctx{this, other, callback, user, 0};
    Gfx_ResolveNodeBindings(&ns[i], &GFX_SCENE_INSTANCE::FindItem, &ctx);
  }
}

GFX_MODEL* GFX_SCENE_INSTANCE::GetSkeleton(int32_t index) const {
  return index >= 0 && index < skeleton_count && skeletons ? Gfx_ScenePtr<GFX_MODEL>(skeletons) + index : nullptr;
}
GFX_MODEL* GFX_SCENE_INSTANCE::GetNextSkeleton(const GFX_MODEL* previous) const {
  GFX_MODEL* first = GetSkeleton(0);
  return first && previous ? GetSkeleton(static_cast<int32_t>(previous - first) + 1) : nullptr;
}
GFX_MODEL* GFX_SCENE_INSTANCE::FindSkeleton(uint32_t name_hash) const {
  for (int32_t i = 0; i < skeleton_count; ++i)
    if (GetSkeleton(i)->reserved4 == name_hash) return GetSkeleton(i);
  return nullptr;
}
GFX_SCENE_DEFINITION* GFX_SCENE_INSTANCE::FindDefinition(uint32_t name_hash) const {
  GFX_SCENE_DEFINITION* ds = Definitions();
  for (int32_t i = 0; ds && i < definition_count; ++i)
    if (ds[i].name_hash == name_hash) return &ds[i];
  return nullptr;
}

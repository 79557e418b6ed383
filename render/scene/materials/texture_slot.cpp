#include "render/scene/materials/texture_slot.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/thread/thread.h"
#include "render/device/headless_device.h"
#include "render/resource/pixel_convert.h"
#include "render/scene/scene_format.h"
#include "render/scene/scene_module.h"

namespace texture_slot_local {

// Suffixes of the derived parameters, by mask bit.
constexpr const char16_t* kSuffixes[11] = {u"ENABLE", u"WIDTH",  u"HEIGHT",          u"DEPTH",
                                           u"FACES",  u"MIPS",   u"SCALE",           u"OFFSET",
                                           u"BORDERCOLOR", u"ISCONSTANTCOLOR", u"CONSTANTCOLOR"};
constexpr uint32_t kSamplerStates = 14;
constexpr uint32_t kCubeKind = 3;

void DefaultApply(GFX_TEXTURE_BINDING* b, GFX_TEXTURE* texture) {
  uint32_t* states = Gfx_GetSamplerStates(b);
  const uint32_t settable = b->slot->settable;
  for (uint32_t i = 0; i < kSamplerStates; ++i)
    if (!(settable & (1u << i))) states[i] = texture && i < GFX_SAMPLER_STATE_COUNT ? texture->sampler.values[i] : 0;
}
constexpr GFX_SCENE_SAMPLER_SERVICES kDefaultServices{DefaultApply};

const GFX_SCENE_SAMPLER_SERVICES*& Services() {
  static const GFX_SCENE_SAMPLER_SERVICES* services = &kDefaultServices;
  return services;
}

UTIL_LOCK& TextureLock() {
  static UTIL_LOCK lock;
  static const int ready = lock.Init();
  (void)ready;
  return lock;
}

uint8_t* DataOf(GFX_TEXTURE_BINDING* b) {
  GFX_TEXTURE_SLOT* s = b->slot.get();
  return s ? reinterpret_cast<uint8_t*>(b) - s->binding_offset : nullptr;
}

// The head of a texture's users: its two list words as a binding's links.
GFX_TEXTURE_BINDING* UsersOf(GFX_TEXTURE* t) {
  auto* head = reinterpret_cast<GFX_TEXTURE_BINDING*>(t->users);
  if (!t->users[0]) {
    head->next = head;
    head->previous = head;
  }
  return head;
}

void LinkAfter(GFX_TEXTURE_BINDING* head, GFX_TEXTURE_BINDING* b) {
  GFX_TEXTURE_BINDING* next = head->next.get();
  b->next = next;
  b->previous = head;
  next->previous = b;
  head->next = b;
}

// The definition owning a slot: through its part and material, or, for a
// slot outside every part, the registered definition whose slots hold it.
GFX_SCENE_DEFINITION* OwnerOf(GFX_TEXTURE_SLOT* s) {
  GFX_MATERIAL_PART* part = s ? s->part.get() : nullptr;
  GFX_MATERIAL* material = part ? part->material.get() : nullptr;
  if (material) return material->owner.get();
  GFX_SCENE_MODULE_DATA* m = s ? Gfx_GetSceneModuleData() : nullptr;
  if (!m) return nullptr;
  for (GFX_SCENE_DEFINITION* d = m->sentinel.next.get(); d && d != &m->sentinel; d = d->next.get()) {
    GFX_TEXTURE_SLOT* slots = d->slots.get();
    for (uint32_t i = 0; slots && i < d->slot_count; ++i)
      for (GFX_TEXTURE_SLOT* c = &slots[i]; c; c = c->next.get())
        if (c == s) return d;
  }
  return nullptr;
}

void MoveLastUse(GFX_TEXTURE_BINDING* b, GFX_TEXTURE* t) {
  GFX_SCENE_DEFINITION* d = OwnerOf(b->slot.get());
  if (t && d && static_cast<int32_t>(d->frame_stamp - t->last_use) > 0) t->last_use = d->frame_stamp;
}

// The definition whose derived parameters a binding publishes to: the
// node's, while a node-level call runs, else the slot's linked owner. The
// loading thread binds packages' nodes while the main thread sets its own,
// so each thread keeps its own.
GFX_SCENE_DEFINITION*& PublishTarget() {
  static thread_local GFX_SCENE_DEFINITION* target = nullptr;
  return target;
}
struct PUBLISH_SCOPE {
  GFX_SCENE_DEFINITION* saved;
  explicit PUBLISH_SCOPE(GFX_SCENE_DEFINITION* d) : saved(PublishTarget()) { PublishTarget() = d; }
  ~PUBLISH_SCOPE() { PublishTarget() = saved; }
};

void Publish(GFX_TEXTURE_BINDING* b, GFX_TEXTURE* t) {
  GFX_TEXTURE_SLOT* s = b->slot.get();
  uint8_t* data = DataOf(b);
  if (!s || !data) return;
  GFX_SCENE_DEFINITION* def = PublishTarget() ? PublishTarget() : OwnerOf(s);
  if (!def) return;
  const uint32_t* states = reinterpret_cast<uint32_t*>(data + s->sampler_offset);
  for (uint32_t bit = 0; bit < 11; ++bit) {
    if (!(s->derived_mask & (1u << bit))) continue;
    const uint32_t hash = Util_ContinueNameHash(Util_ContinueNameHash(s->name_hash, u"_", 1), kSuffixes[bit], 32);
    GFX_SCENE_PARAMETER* p = nullptr;
    GFX_SCENE_PARAMETER* ps = def->parameters.get();
    for (int32_t i = 0; ps && i < def->parameter_count && !p; ++i)
      if (ps[i].name_hash == hash && (ps[i].flags & 0xff) == 0) p = &ps[i];
    if (!p) continue;
    float v[4] = {0, 0, 0, 0};
    int32_t n = 1;
    switch (bit) {
      case 0: v[0] = t ? 1.0f : 0.0f; break;
      case 1: v[0] = t ? t->width : 1.0f; break;
      case 2: v[0] = t ? t->height : 1.0f; break;
      case 3: v[0] = t ? (t->depth ? t->depth : 1) : 1.0f; break;
      case 4: v[0] = Gfx_GetTextureKind(t) == kCubeKind ? 6.0f : 1.0f; break;
      case 5: v[0] = t ? Gfx_GetTextureLevelCount(t) : 1.0f; break;
      case 6: v[0] = v[1] = v[2] = v[3] = 1.0f; n = 4; break;
      case 7: n = 4; break;
      case 8: {
        n = 4;
        const int from_slot = (s->settable & 0x10) != 0;
        if (!t && !from_slot) break;
        const uint32_t c = from_slot ? states[4] : t->sampler.values[4];
        const int srgb = (s->settable & 0x800) ? (states[11] & 1) : 0;
        const float channel[4] = {static_cast<float>((c >> 16) & 255), static_cast<float>((c >> 8) & 255),
                                  static_cast<float>(c & 255), static_cast<float>(c >> 24)};
        for (int k = 0; k < 4; ++k)
          v[k] = srgb && k < 3 ? Gfx_SrgbToLinearTable()[static_cast<int>(channel[k])] : channel[k] / 255.0f;
        break;
      }
      case 9: break;
      case 10: v[0] = v[1] = v[2] = v[3] = 1.0f; n = 4; break;
    }
    Gfx_WriteParameterFloats(p, data, v, n);
  }
}

}  // namespace texture_slot_local

UTIL_LOCK* Gfx_GetTextureLock() { return &texture_slot_local::TextureLock(); }

// A texture's users, its bindings, walked under the texture lock (the
// caller's).
void Gfx_RefreshTextureUsers(GFX_TEXTURE* t) {
  if (!t || !t->users[0]) return;
  GFX_TEXTURE_BINDING* head = texture_slot_local::UsersOf(t);
  for (GFX_TEXTURE_BINDING* b = head->next.get(); b && b != head; b = b->next.get())
    if (Gfx_GetDeviceStateUsers() > 0) Gfx_CompleteSamplerStates(b, t);
}

void Gfx_DetachTextureBindings(GFX_TEXTURE* t) {
  if (!t || !Window_Contains(t, sizeof(*t)) || !t->users[0]) return;
  GFX_TEXTURE_BINDING* head = texture_slot_local::UsersOf(t);
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  // Each leaves with its frame folded into the texture's last use, names
  // no texture and samples the default's states from now on.
  while (head->next && head->next.get() != head) {
    GFX_TEXTURE_BINDING* b = head->next.get();
    texture_slot_local::MoveLastUse(b, t);
    Gfx_UnlinkBinding(b);
    b->texture = nullptr;
    if (Gfx_GetDeviceStateUsers() > 0) Gfx_CompleteSamplerStates(b, nullptr);
    texture_slot_local::Publish(b, nullptr);  // "_ENABLE" 0 and the rest as for none
  }
}

uint32_t Gfx_GetTextureUsersFence(const GFX_TEXTURE* t) {
  if (!t || !t->users[0]) return 0;
  GFX_TEXTURE_BINDING* head = texture_slot_local::UsersOf(const_cast<GFX_TEXTURE*>(t));
  uint32_t newest = 0;
  for (GFX_TEXTURE_BINDING* b = head->next.get(); b && b != head; b = b->next.get())
    if (GFX_SCENE_DEFINITION* d = texture_slot_local::OwnerOf(b->slot.get()))
      if (d->frame_stamp && (!newest || static_cast<int32_t>(d->frame_stamp - newest) > 0)) newest = d->frame_stamp;
  return newest;
}

void Gfx_SetSceneSamplerServices(const GFX_SCENE_SAMPLER_SERVICES* services) {
  texture_slot_local::Services() = services ? services : &texture_slot_local::kDefaultServices;
}
const GFX_SCENE_SAMPLER_SERVICES* Gfx_GetSceneSamplerServices() { return texture_slot_local::Services(); }

void Gfx_UnlinkBinding(GFX_TEXTURE_BINDING* b) {
  if (b->next && b->next.get() != b) {
    b->next->previous = b->previous;
    b->previous->next = b->next;
  }
  b->next = b;
  b->previous = b;
}

void Gfx_CompleteSamplerStates(GFX_TEXTURE_BINDING* b, GFX_TEXTURE* t) {
  GFX_TEXTURE_SLOT* s = b->slot.get();
  uint8_t* data = texture_slot_local::DataOf(b);
  if (!s || !data) return;
  texture_slot_local::Services()->apply_sampler_states(b, t);
}

void Gfx_ReapplySamplerStates(GFX_TEXTURE_BINDING* b) {
  if (Gfx_GetDeviceStateUsers() > 0) Gfx_CompleteSamplerStates(b, b->texture.get());
}

void Gfx_BindTexture(GFX_TEXTURE_BINDING* b, GFX_TEXTURE* t, int publish) {
  using namespace texture_slot_local;
  if (t && !Window_Contains(t, sizeof(*t))) return;
  // The users' and parked lists are shared by every thread's bindings.
  UTIL_SCOPED_LOCK lock(TextureLock());
  if (!(t && b->texture.get() == t)) {
    if (GFX_TEXTURE* old = b->texture.get()) MoveLastUse(b, old);
    Gfx_UnlinkBinding(b);
    b->texture = t;
    GFX_SCENE_MODULE_DATA* m = Gfx_GetSceneModuleData();
    if (t)
      LinkAfter(UsersOf(t), b);
    else if (m && m->start_count == 0)
      LinkAfter(&m->parked, b);
  }
  if (Gfx_GetDeviceStateUsers() > 0) Gfx_CompleteSamplerStates(b, t);
  if (publish) Publish(b, t);
}

void Gfx_ResetBinding(GFX_TEXTURE_BINDING* b, GFX_TEXTURE_SLOT* s) {
  UTIL_SCOPED_LOCK lock(texture_slot_local::TextureLock());
  Gfx_UnlinkBinding(b);
  b->slot = s;
  b->texture = nullptr;
  Gfx_BindTexture(b, nullptr, 1);
}

GFX_TEXTURE_SLOT* Gfx_FindTextureSlot(const GFX_SCENE_DEFINITION* d, uint32_t name_hash) {
  GFX_TEXTURE_SLOT* slots = d ? d->slots.get() : nullptr;
  for (int32_t i = 0; slots && i < d->slot_count; ++i)
    if (slots[i].name_hash == name_hash) return &slots[i];
  return nullptr;
}

int Gfx_FindSceneTextureSlot(GFX_SCENE_NODE* node, uint32_t name_hash, GFX_PARAMETER_HANDLE* out) {
  *out = GFX_PARAMETER_HANDLE{node ? Gfx_FindTextureSlot(node->definition.get(), name_hash) : nullptr, node};
  return out->entry != nullptr;
}

GFX_PARAMETER_HANDLE Gfx_FindSceneTextureSlotHandle(GFX_SCENE_NODE* node, GFX_PARAMETER_HANDLE* out, uint32_t name_hash) {
  Gfx_FindSceneTextureSlot(node, name_hash, out);
  return *out;
}

int Gfx_GetTextureSlotHandle(GFX_SCENE_NODE* node, int32_t index, GFX_PARAMETER_HANDLE* out) {
  GFX_SCENE_DEFINITION* d = node ? node->definition.get() : nullptr;
  *out = GFX_PARAMETER_HANDLE{d && d->slots && index >= 0 && index < d->slot_count ? d->slots.get() + index : nullptr, node};
  return out->entry != nullptr;
}

int Gfx_SetSlotTexture(GFX_TEXTURE_SLOT* s, uint8_t* data, GFX_TEXTURE* t) {
  if (!s || !data || (t && !Window_Contains(t, sizeof(*t)))) return 0;
  auto binding = [&](GFX_TEXTURE_SLOT* slot) { return reinterpret_cast<GFX_TEXTURE_BINDING*>(data + slot->binding_offset); };
  GFX_TEXTURE_BINDING* b = binding(s);
  if (!b->slot)
    for (GFX_TEXTURE_SLOT* c = s; c; c = c->next.get()) Gfx_ResetBinding(binding(c), c);
  if (b->texture.get() == t) return 1;
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  Gfx_BindTexture(b, t, 1);
  for (GFX_TEXTURE_SLOT* c = s->next.get(); c; c = c->next.get()) Gfx_BindTexture(binding(c), t, 0);
  return 1;
}

int Gfx_SetSceneTexture(GFX_SCENE_NODE* node, uint32_t slot_hash, GFX_TEXTURE* t) {
  GFX_PARAMETER_HANDLE h;
  if (!Gfx_FindSceneTextureSlot(node, slot_hash, &h) || !node->data) return 0;
  texture_slot_local::PUBLISH_SCOPE scope(node->definition.get());
  return Gfx_SetSlotTexture(static_cast<GFX_TEXTURE_SLOT*>(h.entry), node->data.get(), t);
}

void Gfx_ResolveSlotTexture(GFX_PARAMETER_HANDLE h, GFX_SCENE_RESOLVER resolver, void* context) {
  auto* s = static_cast<GFX_TEXTURE_SLOT*>(h.entry);
  if (!s || !h.node || !h.node->data) return;
  texture_slot_local::PUBLISH_SCOPE scope(h.node->definition.get());
  auto* b = reinterpret_cast<GFX_TEXTURE_BINDING*>(h.node->data.get() + s->binding_offset);
  if (resolver && b->texture_name && !b->texture) {
    auto* t = reinterpret_cast<GFX_TEXTURE*>(resolver(GFX_TEXTURE_TYPE, b->texture_name, 0, context));
    if (t) Gfx_SetSlotTexture(s, h.node->data.get(), t);
  }
  if (!b->texture_name || !b->texture) Gfx_BindTexture(b, nullptr, 1);
}

void Gfx_UnbindSlotTexture(GFX_TEXTURE_BINDING* b) {
  if (GFX_TEXTURE* t = b->texture.get()) texture_slot_local::MoveLastUse(b, t);
  b->texture = nullptr;
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  Gfx_UnlinkBinding(b);
  b->slot = nullptr;
}

uint32_t* Gfx_GetSamplerStates(GFX_TEXTURE_BINDING* b) {
  GFX_TEXTURE_SLOT* s = b->slot.get();
  uint8_t* data = texture_slot_local::DataOf(b);
  return s && data ? reinterpret_cast<uint32_t*>(data + s->sampler_offset) : nullptr;
}

uint32_t Gfx_GetSlotSamplerState(GFX_PARAMETER_HANDLE h, int32_t state) {
  auto* s = static_cast<GFX_TEXTURE_SLOT*>(h.entry);
  if (!s || !h.node || !h.node->data || state < 0 || state >= 14) return 0;
  return reinterpret_cast<uint32_t*>(h.node->data.get() + s->sampler_offset)[state];
}

int Gfx_SetSlotSamplerState(GFX_PARAMETER_HANDLE h, int32_t state, uint32_t value) {
  auto* s = static_cast<GFX_TEXTURE_SLOT*>(h.entry);
  if (!s || !h.node || !h.node->data || state < 0 || state >= 14 || !(s->settable & (1u << state))) return 0;
  uint8_t* data = h.node->data.get();
  int changes = 0;
  for (GFX_TEXTURE_SLOT* c = s; c; c = c->next.get()) {
    uint32_t* entry = reinterpret_cast<uint32_t*>(data + c->sampler_offset) + state;
    if (*entry == value) continue;
    *entry = value;
    ++changes;
    Gfx_ReapplySamplerStates(reinterpret_cast<GFX_TEXTURE_BINDING*>(data + c->binding_offset));
  }
  h.node->change_count += static_cast<uint32_t>(changes);
  return 1;
}

int Gfx_SetSlotMaxAnisotropy(GFX_PARAMETER_HANDLE h, uint32_t value) { return Gfx_SetSlotSamplerState(h, 10, value); }
int Gfx_SetSlotMinFilter(GFX_PARAMETER_HANDLE h, uint32_t value) { return Gfx_SetSlotSamplerState(h, 6, value); }

namespace texture_slot_local {
int SetByKey(GFX_SCENE_NODE* node, uint32_t slot_hash, int32_t state, uint32_t value) {
  GFX_PARAMETER_HANDLE h;
  return Gfx_FindSceneTextureSlot(node, slot_hash, &h) ? Gfx_SetSlotSamplerState(h, state, value) : 0;
}
}  // namespace texture_slot_local

int Gfx_SetSceneTextureMaxMip(GFX_SCENE_NODE* n, uint32_t k, uint32_t v) { return texture_slot_local::SetByKey(n, k, 9, v); }
int Gfx_SetSceneTextureState0(GFX_SCENE_NODE* n, uint32_t k, uint32_t v) { return texture_slot_local::SetByKey(n, k, 0, v); }
int Gfx_SetSceneTextureAnisotropy(GFX_SCENE_NODE* n, uint32_t k, uint32_t v) { return texture_slot_local::SetByKey(n, k, 10, v); }
int Gfx_SetSceneTextureMagFilter(GFX_SCENE_NODE* n, uint32_t k, uint32_t v) { return texture_slot_local::SetByKey(n, k, 5, v); }
int Gfx_SetSceneTextureMinFilter(GFX_SCENE_NODE* n, uint32_t k, uint32_t v) { return texture_slot_local::SetByKey(n, k, 6, v); }
int Gfx_SetSceneTextureMipFilter(GFX_SCENE_NODE* n, uint32_t k, uint32_t v) { return texture_slot_local::SetByKey(n, k, 7, v); }

int Gfx_SetSamplerStateOnAllSlots(GFX_SCENE_NODE* node, int32_t state, uint32_t value) {
  GFX_SCENE_DEFINITION* d = node ? node->definition.get() : nullptr;
  int any = 0;
  for (int32_t i = 0; d && d->slots && i < d->slot_count; ++i)
    any |= Gfx_SetSlotSamplerState(GFX_PARAMETER_HANDLE{d->slots.get() + i, node}, state, value);
  return any;
}

void Gfx_CopyTextureSlot(GFX_PARAMETER_HANDLE dst, GFX_PARAMETER_HANDLE src, int skip_source_marked,
                         int skip_destination_marked) {
  auto* ds = static_cast<GFX_TEXTURE_SLOT*>(dst.entry);
  auto* ss = static_cast<GFX_TEXTURE_SLOT*>(src.entry);
  if (!ds || !ss || !dst.node || !src.node || !dst.node->data || !src.node->data) return;
  texture_slot_local::PUBLISH_SCOPE scope(dst.node->definition.get());
  Gfx_SetSlotTexture(ds, dst.node->data.get(), nullptr);
  if (!skip_source_marked && !skip_destination_marked) {
    const uint32_t allowed = ds->settable & ss->settable;
    for (int32_t i = 0; i < 14; ++i)
      if (allowed & (1u << i)) Gfx_SetSlotSamplerState(dst, i, Gfx_GetSlotSamplerState(src, i));
  }
  auto* sb = reinterpret_cast<GFX_TEXTURE_BINDING*>(src.node->data.get() + ss->binding_offset);
  Gfx_SetSlotTexture(ds, dst.node->data.get(), sb->texture.get());
}

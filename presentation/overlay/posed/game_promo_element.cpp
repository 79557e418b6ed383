#include "presentation/overlay/posed/game_promo_element.h"

#include <algorithm>

#include "engine/hash/name_hash.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/posed/game_promo.h"
#include "presentation/overlay/posed/showcase_scenes.h"
#include "presentation/overlay/posed/showcase_sets.h"
#include "render/effects/fullscreen_effects.h"
#include "render/scene/materials/texture_slot.h"
#include "render/view/view.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"

namespace game_promo_element_local {

int32_t logos_held = 0;
void (*ended)() = nullptr;

SHARED_RESOURCE_CACHE* Cache() { return GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH); }

int32_t Handle(const OVERLAY_ELEMENT* e) {
  const OVERLAY_MANAGER* m = Overlay_GetManager();
  if (!e || e < m->elements || e >= m->elements + OVERLAY_ELEMENT_POOL) return 0;
  return static_cast<int32_t>(e - m->elements) + 1;
}

MENU_LAYOUT* Layout(int32_t element) {
  OVERLAY_ELEMENT* e = Promo_GetElement(element);
  return e && !e->ui_scene && e->state == OVERLAY_STATE_READY ? e->layout : nullptr;
}

// Both logos asked for as the package comes in, so that their reads start:
// a side without its logo draws the plain texture.
void LogosLoaded(int32_t, SHARED_RESOURCE_ENTRY*) {
  Overlay_FindGamePromoLogo(0);
  Overlay_FindGamePromoLogo(1);
}

// A logo item's node takes its side's large logo as it is drawn; until the
// logo's read has come in it keeps what it had.
const int32_t kSides[2] = {0, 1};
void BindLogo(const MENU_ELEMENT_CONTEXT* c) {
  GFX_TEXTURE* logo = c && c->parameter ? Overlay_BindGamePromoLogo(*static_cast<const int32_t*>(c->parameter)) : nullptr;
  if (logo && c->node) Gfx_SetSceneTexture(c->node, OVERLAY_BASE_SAMPLER, logo);
}

void MakeVisible(OVERLAY_ELEMENT* e) { e->flags |= OVERLAY_FLAG_VISIBLE; }

// Binding shows every node of a layout: the nodes the promo draws apart
// between its players, and the late node until its time, leave the
// overlay pass as the layout comes up.
void HideApartNodes(OVERLAY_ELEMENT* e) {
  if (!e || !e->layout) return;
  const PROMO_KIND& k = Overlay_GetPromoKind(e->name_hash == Overlay_GetPromoKind(1).scene ? 1 : 0);
  for (int32_t phase = 1; phase < 3; ++phase)
    for (uint32_t node : k.phase_nodes[phase])
      if (node) VelkoMenu_SetItemVisibleByHash(e->layout, node, 0);
  if (k.late_node) VelkoMenu_SetItemVisibleByHash(e->layout, k.late_node, 0);
}
void End(OVERLAY_ELEMENT*) {
  if (ended) ended();
}

// A canvas box (left, top, width, height, y up) as a viewport in pixels
// from the top left of the back buffer.
void ToViewport(const float box[4], const float canvas[4], GFX_VIEW_BOX* out) {
  const float left = std::min(canvas[0], canvas[2]), right = std::max(canvas[0], canvas[2]);
  const float bottom = std::min(canvas[1], canvas[3]), top = std::max(canvas[1], canvas[3]);
  const float w = static_cast<float>(Gfx_GetBackBufferWidth()), h = static_cast<float>(Gfx_GetBackBufferHeight());
  const float cw = right > left ? right - left : 1.0f, ch = top > bottom ? top - bottom : 1.0f;
  *out = GFX_VIEW_BOX{};
  out->first[0] = (box[0] - left) / cw * w;
  out->first[1] = (top - box[1]) / ch * h;
  out->second[0] = (box[0] + box[2] - left) / cw * w;
  out->second[1] = (top - box[1] + box[3]) / ch * h;
  out->second[2] = 1.0f;
}

}  // namespace game_promo_element_local

namespace GPEL = game_promo_element_local;

const VELKO_LAYOUT_BINDINGS* Promo_GetLogoBindings() {
  static const VELKO_NODE_BINDING nodes[2] = {
      {OVERLAY_PROMO_LOGO_ITEMS[0], Util_HashWideString(OVERLAY_PROMO_LOGO_SCENES[0], KZHASH_NO_LIMIT), &GPEL::BindLogo,
       &GPEL::kSides[0]},
      {OVERLAY_PROMO_LOGO_ITEMS[1], Util_HashWideString(OVERLAY_PROMO_LOGO_SCENES[1], KZHASH_NO_LIMIT), &GPEL::BindLogo,
       &GPEL::kSides[1]},
  };
  static const VELKO_LAYOUT_BINDINGS bindings = {nullptr, 0, nullptr, 0, nullptr, 0, nodes, 2};
  return &bindings;
}

OVERLAY_ELEMENT* Promo_GetElement(int32_t element) {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  if (element < 1 || element > OVERLAY_ELEMENT_POOL) return nullptr;
  OVERLAY_ELEMENT* e = &m->elements[element - 1];
  const PROMO_KIND& k0 = Overlay_GetPromoKind(0);
  const PROMO_KIND& k1 = Overlay_GetPromoKind(1);
  return e->name_hash && (e->name_hash == k0.scene || e->name_hash == k1.scene) ? e : nullptr;
}

int32_t Promo_ShowElement(int32_t kind) {
  using namespace GPEL;
  const PROMO_KIND& k = Overlay_GetPromoKind(kind);
  // The large logos are a streamed package: the two sides' logos are read
  // into its two slots as they are asked for.
  if (!logos_held)
    logos_held = GameMode_AcquireSharedResourceAsync(Cache(), OVERLAY_PROMO_LOGOS, u"logos_large.iff",
                                                     OVERLAY_PROMO_LOGO_SLOTS, nullptr, &LogosLoaded, 0,
                                                     "game_promo_element"_kzhash, __LINE__)
                     ? 1
                     : 0;
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), k.scene, OVERLAY_PROMO_LAYER);
  if (!e) return 0;
  // The card's logos: its layout bound with their rows (the show binds a
  // resident layout at once, a later one with the override).
  if (kind == 0) {
    e->setup_override = Promo_GetLogoBindings();
    if (e->layout) VelkoMenu_BindLayoutElements(e->layout, e->setup_override, 1, e->context_hash);
  }
  // Shown invisible until its start plays; the promo, not a hide of all
  // overlays or its own end, takes it down.
  e->flags &= ~(OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_HIDE_ALL | OVERLAY_FLAG_AUTO_HIDE);
  e->anchor = static_cast<int32_t>(k.anchor_kind);
  e->placement_pending = 1;
  e->scale = k.scale;
  e->ready_callback = &HideApartNodes;
  const PROMO_STATE& promo = Overlay_GetGamePromo();
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = promo.sides[side].team;
    Overlay_SetTextParameter(&e->parameters, OVERLAY_PROMO_TEAM_TEXTS[side], team ? team->name.get() : nullptr, 0);
    Overlay_SetTeamParameter(&e->parameters, OVERLAY_PROMO_TEAMS[side], team, 0);
    Overlay_SetStatParameter(&e->parameters, OVERLAY_PROMO_TEAM_STATS[side], team, team, 0, OVERLAY_PROMO_TEAM_STAT, 0,
                             0, OVERLAY_PROMO_TEAM_STAT_FORMAT);
  }
  Overlay_SetElementDimmed(e, 0);
  return Handle(e);
}

int32_t Promo_IsElementReady(int32_t element) { return GPEL::Layout(element) ? 1 : 0; }

void Promo_QueueCommands(int32_t element, int32_t kind, void (*ended)()) {
  OVERLAY_ELEMENT* e = Promo_GetElement(element);
  if (!e) return;
  GPEL::ended = ended;
  // A play with a delay holds until its layout's segment has played out,
  // so the end callback comes at the segment's end.
  constexpr float kToItsEnd = 1.0f / 60.0f;
  if (kind == 1) {
    Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, kToItsEnd, OVERLAY_PROMO_PLAY, 0, &GPEL::MakeVisible, &GPEL::End);
    return;
  }
  Overlay_QueueCommand(e, OVERLAY_COMMAND_WAIT, OVERLAY_PROMO_LEAD_SECONDS, 0, 0, nullptr, nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, kToItsEnd, OVERLAY_PROMO_START, 0, &GPEL::MakeVisible, nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, OVERLAY_PROMO_LOOP_SECONDS, OVERLAY_PROMO_LOOP, 0, nullptr, nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, kToItsEnd, OVERLAY_PROMO_END, 0, nullptr, &GPEL::End);
}

void Promo_SetNodeVisible(int32_t element, uint32_t node, int32_t visible) {
  MENU_LAYOUT* layout = GPEL::Layout(element);
  MENU_SCENE_ITEM* item = layout ? VelkoMenu_FindItem(layout, node) : nullptr;
  if (!item) return;
  const bool was = (item->flags & MENU_ITEM_VISIBLE) != 0;
  VelkoMenu_SetItemVisible(item, visible);
  if (visible && !was) VelkoMenu_SetItemTime(item, std::min(item->range_start, item->range_end));
}

void Promo_SetElementVisible(int32_t element, int32_t visible) {
  OVERLAY_ELEMENT* e = Promo_GetElement(element);
  if (!e) return;
  if (visible) e->flags |= OVERLAY_FLAG_VISIBLE;
  else e->flags &= ~OVERLAY_FLAG_VISIBLE;
}

void Promo_RemoveElement(int32_t element) {
  OVERLAY_ELEMENT* e = Promo_GetElement(element);
  GPEL::ended = nullptr;
  if (e) Overlay_RemoveElement(Overlay_GetManager(), e);
}

void Promo_ReleaseLogos() {
  if (!GPEL::logos_held) return;
  GameMode_ReleaseSharedResource(GPEL::Cache(), OVERLAY_PROMO_LOGOS, nullptr);
  GPEL::logos_held = 0;
}

int32_t Promo_AreLogosHeld() { return GPEL::logos_held; }

int32_t Promo_FindMarker(uint32_t scene, uint32_t marker, float position[3], int32_t* angle) {
  MENU_LAYOUT* layout = GPEL::Layout(Overlay_GetGamePromo().element);
  GFX_SCENE_INSTANCE* instance = layout ? VelkoMenu_GetItemScene(VelkoMenu_FindItem(layout, scene)) : nullptr;
  OVERLAY_SHOWCASE_SPOT spot{};
  if (!instance || !Overlay_FindShowcaseSpot(instance, marker, &spot)) return 0;
  if (position) {
    position[0] = spot.position.x;
    position[1] = spot.position.y;
    position[2] = spot.position.z;
  }
  if (angle) *angle = spot.heading;
  return 1;
}

int32_t Promo_GetNodeRectangle(int32_t element, uint32_t node, GFX_VIEW_BOX* rectangle) {
  OVERLAY_ELEMENT* e = Promo_GetElement(element);
  float box[4], canvas[4];
  if (!rectangle || !node || !Overlay_GetPlacedElementBox(e, node, box, canvas)) return 0;
  GPEL::ToViewport(box, canvas, rectangle);
  return 1;
}

int32_t Promo_GetElementRectangle(int32_t element, GFX_VIEW_BOX* rectangle) {
  OVERLAY_ELEMENT* e = Promo_GetElement(element);
  float box[4], canvas[4];
  if (!rectangle || !Overlay_GetPlacedElementBox(e, 0, box, canvas)) return 0;
  GPEL::ToViewport(box, canvas, rectangle);
  return 1;
}

void Promo_DrawElementNodes(int32_t element, const uint32_t nodes[2]) {
  OVERLAY_ELEMENT* e = Promo_GetElement(element);
  MENU_LAYOUT* layout = GPEL::Layout(element);
  if (!layout || !nodes || !nodes[0] || !(e->flags & OVERLAY_FLAG_VISIBLE)) return;
  constexpr int32_t kMost = 32;
  MENU_SCENE_ITEM* items[kMost];
  uint32_t kept[kMost];
  int32_t count = 0;
  for (MENU_SCENE_ITEM* item = VelkoMenu_FirstItem(layout); item && count < kMost;
       item = VelkoMenu_NextItem(layout, item)) {
    items[count] = item;
    kept[count++] = item->flags & MENU_ITEM_VISIBLE;
    const uint32_t name = item->head.name_hash;
    VelkoMenu_SetItemVisible(item, name == nodes[0] || (nodes[1] && name == nodes[1]));
  }
  Overlay_DrawElementLayout(e, nullptr);
  for (int32_t i = 0; i < count; ++i) items[i]->flags = (items[i]->flags & ~MENU_ITEM_VISIBLE) | kept[i];
}

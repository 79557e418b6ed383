/*
 * Looks up scene nodes and item scenes by hash, steps a layout's animation, and reads or sets the
 * projection and viewport of a view. The field of view is worked out from the projection scale,
 * widened by the view's aspect and written back as a new scale. A texture slot supplies the
 * viewport size and the texture shown on a scene node. A null scene or view gives null, zero or no
 * change.
 */
#include "ui/menu/draw/scene_view_helpers.h"

#include <cmath>

#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/menu_layer.h"

namespace scene_view_helpers_local {
constexpr float kWide = 1.7777778f;
}  // namespace scene_view_helpers_local

GFX_SCENE_NODE* VelkoMenu_FindSceneNode(GFX_SCENE_INSTANCE* scene, uint32_t key) {
  GFX_SCENE_NODE* nodes = scene ? scene->Nodes() : nullptr;
  // Nodes are searched in order, so the first of two nodes with the same hash is returned.
  for (int32_t i = 0; nodes && i < scene->node_count; ++i)
    if (nodes[i].name_hash == key) return &nodes[i];
  return nullptr;
}

GFX_SCENE_INSTANCE* VelkoMenu_GetItemSceneByHash(MENU_LAYOUT* layout, uint32_t hash) {
  // The lookup is limited to scene items, which is what makes the cast below valid.
  MENU_ITEM* item = VelkoMenu_FindItemOfKind(layout, hash, static_cast<int32_t>(MENU_ITEM_SCENE));
  return item ? VelkoMenu_GetItemScene(reinterpret_cast<MENU_SCENE_ITEM*>(item)) : nullptr;
}

void VelkoMenu_ClearItemPartMarks(MENU_LAYOUT* layout, const MENU_PART_MARK* pairs, int32_t count) {
  for (int32_t i = 0; pairs && i < count; ++i) {
    GFX_SCENE_INSTANCE* scene = VelkoMenu_GetItemScene(VelkoMenu_FindItem(layout, pairs[i].item_hash));
    auto* texts = scene ? Gfx_ScenePtr<GFX_SCENE_TEXT>(scene->texts) : nullptr;
    // The loop runs on after a match, because several texts of one scene can carry the same part
    // id.
    for (int32_t p = 0; texts && p < scene->text_count; ++p)
      if (texts[p].part_id == pairs[i].part_id) texts[p].flags &= ~GFX_SCENE_TEXT_CLICKABLE;
  }
}

void VelkoMenu_AnimateLayout(MENU_LAYOUT* layout, MENU_PROCESS* process, float dt) {
  if (!layout) return;
  VelkoMenu_RegisterAnimatedLayout(layout, process);
  VelkoMenu_AdvanceLayoutAnimation(layout, dt);
}

float VelkoMenu_GetViewAspect(const GFX_VIEW* view) {
  if (!view) return 0.0f;
  // The absolute values let a viewport whose corners are in reverse order give the same positive
  // aspect.
  const float w = std::fabs(view->viewport_box.second[0] - view->viewport_box.first[0]);
  const float h = std::fabs(view->viewport_box.second[1] - view->viewport_box.first[1]);
  return h > 0.0f ? w / h : 0.0f;
}

float VelkoMenu_GetViewFov(const GFX_VIEW* view) {
  const float scale = view ? view->projection.m[0][0] : 0.0f;
  // The scale is the cotangent of half the angle, so a scale of 1 gives 2 x atan(1), about 1.5708
  // radians.
  return scale > 0.0f ? 2.0f * std::atan(1.0f / scale) : 0.0f;
}

void VelkoMenu_ApplyWideFov(GFX_VIEW* view, const MENU_TEXTURE_SLOT* slot) {
  if (!view || !view->perspective || (slot && slot->display_sized)) return;
  const float fov = VelkoMenu_GetViewFov(view), aspect = VelkoMenu_GetViewAspect(view);
  // Written as negated comparisons so that a NaN is turned away along with zero and negative
  // values.
  if (!(fov > 0.0f) || !(aspect > 0.0f)) return;
  // The angle itself is scaled, not its tangent: 1.2 radians at aspect 1.3333 becomes 1.6, and at
  // 1.7777778 it stays 1.2.
  const float wide = fov * scene_view_helpers_local::kWide / aspect;
  // Half a turn or more has no scale; such a view keeps its own.
  if (!(wide < 3.1415926f)) return;
  view->SetXScale(view->aspect_follow, 1.0f / std::tan(wide / 2.0f));
}

int32_t VelkoMenu_GetSlotWidth(const MENU_TEXTURE_SLOT* slot) { return slot ? slot->width : 0; }
int32_t VelkoMenu_GetSlotHeight(const MENU_TEXTURE_SLOT* slot) { return slot ? slot->height : 0; }

void VelkoMenu_SetSlotViewport(GFX_VIEW* view, const MENU_TEXTURE_SLOT* slot) {
  if (!view || !slot) return;
  GFX_VIEW_BOX box = view->viewport_box;
  box.first[0] = 0.0f;
  box.first[1] = 0.0f;
  box.second[0] = static_cast<float>(slot->width);
  box.second[1] = static_cast<float>(slot->height);
  view->SetViewport(&box);
}

int32_t VelkoMenu_PointInQuadByIndex(const int32_t* indices, const float (*corners)[2], const float* point) {
  if (!indices || !corners || !point) return 0;
  int32_t sign = 0;
  for (int32_t e = 0; e < 4; ++e) {
    const float* a = corners[indices[e]];
    const float* b = corners[indices[(e + 1) % 4]];
    const float cross = (b[0] - a[0]) * (point[1] - a[1]) - (b[1] - a[1]) * (point[0] - a[0]);
    const int32_t s = cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
    // A point on an edge's line gives no side, so the other edges decide. In the unit square, (2,
    // 0) lies on the line of the bottom edge, but the next two edges give opposite signs and it is
    // outside.
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return 0;
  }
  // A quad shrunk to a point holds only that point.
  const float* first = corners[indices[0]];
  return sign != 0 || (point[0] == first[0] && point[1] == first[1]) ? 1 : 0;
}

void VelkoMenu_BindSlotTexture(const MENU_SLOT_TEXTURE_BINDING* binding) {
  if (!binding || !binding->node) return;
  const MENU_TEXTURE_SLOT* slot =
      binding->key != MENU_SCREEN_SLOT_KEY ? VelkoMenu_FindTextureSlot(binding->key) : nullptr;
  GFX_TEXTURE* colour = slot && !slot->screen ? slot->colour : nullptr;
  if (colour) Gfx_SetSceneTexture(binding->node, binding->parameter, colour);
  // A zero mask hides the node when there is no texture, so it does not go on showing one bound
  // earlier.
  binding->node->pass_mask = colour ? 0xFFFFFFFFu : 0u;
}

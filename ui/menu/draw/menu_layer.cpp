/*
 * Draws menu layouts by walking their item trees and dispatching each item to scene, callback,
 * blur, list or option-row drawing. Pass 0 fills layouts with a render-target key from the frame
 * callback, pass 1 draws those without one to the screen, and pass 2 redraws a 3-D root inside a
 * picture-in-picture target. Targets live in a fixed table of texture slots looked up by key; a
 * slot is prepared, begun, drawn into and ended, and begin saves the targets that end puts back.
 * Scene text parts also record hit rectangles during the walk, so these are reset before a layer
 * is drawn.
 */
#include "ui/menu/draw/menu_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/diag/assert.h"
#include "engine/diag/debug_text.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"
#include "render/command/writer_state.h"
#include "render/device/headless_device.h"
#include "render/effects/blur_glow_dof.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/screen_look.h"
#include "render/frame/device_setup.h"
#include "render/resource/data_format.h"
#include "render/resource/texture.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_text.h"
#include "render/scene/scene_records.h"
#include "render/scene/scene_node.h"
#include "render/view/view.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/scene_view_helpers.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/options/option_draw.h"
#include "ui/menu/screen/menu_scene.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_element_draw.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/gui_view.h"
#include "ui/text/hint_text.h"

namespace menu_layer_local {

// A key of 0 marks a free slot. Entries keep their address, so layouts and draw calls can hold
// pointers to them while the key is in use.
MENU_TEXTURE_SLOT slots[MENU_TEXTURE_SLOT_COUNT];
int32_t warned_no_slot = 0;

// Hit rectangles of the frame.
float hit_points[MENU_HIT_POINT_LIMIT][2];
// Counts points, not rectangles: each rectangle adds four.
int32_t hit_count = 0;

// The pointer image and the pointer view of the process frame.
void* pointer_texture = nullptr;
alignas(16) GFX_VIEW pointer_view;

// The key the picture-in-picture element set for pass 2.
uint32_t pip_key = 0;

constexpr uint32_t kColourFormat = 21;  // A8R8G8B8
constexpr uint32_t kDepthFormat = 75;   // D24S8
constexpr uint32_t kPointerTexture = 0xEC14CEB9u;
constexpr uint32_t kPointerContext = 0x18FD4C05u;
constexpr uint32_t kTextureType = 0x5C369069u;
constexpr uint32_t kUiColourParameter = 0xD45246A1u;

// Gives a zeroed texture header only; MakeTarget creates the surface behind it. Returns null when
// graphics memory runs out.
GFX_TEXTURE* NewTexture() {
  void* memory = Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), 16);
  if (!memory) return nullptr;
  std::memset(memory, 0, sizeof(GFX_TEXTURE));
  return static_cast<GFX_TEXTURE*>(memory);
}

// Releases the texture's resources before the header that describes them. The caller's pointer is
// set to null, so a second call on the same field does nothing.
void FreeTexture(GFX_TEXTURE*& texture) {
  if (!texture) return;
  Gfx_ReleaseTexture(texture);
  Gfx_FreeGraphicsMemory(texture);
  texture = nullptr;
}

GFX_TEXTURE* MakeTarget(uint32_t format, int32_t width, int32_t height, int32_t levels) {
  GFX_TEXTURE* t = NewTexture();
  if (!t) return nullptr;
  if (!Gfx_CreateRenderTarget(t, format, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 1,
                              static_cast<uint32_t>(levels), nullptr, nullptr, 0)) {
    // Creation failed, so there is just the header to give back.
    Gfx_FreeGraphicsMemory(t);
    return nullptr;
  }
  return t;
}

// Finds the largest power of two not above the value and compares it with its double. 720 lies 208
// above 512 and 304 below 1024, so it gives 512; 1080 gives 1024. A tie goes up: 768 gives 1024.
int32_t NearestPowerOfTwo(int32_t g) {
  if (g <= 1) return 1;
  int32_t below = 1;
  while (below <= g / 2) below *= 2;
  const int32_t above = below * 2;
  return g - below < above - g ? below : above;
}

// The canvas view of a slot, seen from (0, 0, 600): x -320..320, y 240..-240,
// widened to +-240 x aspect for an aspect of 1 or more, else letterboxed to
// three quarters of the height.
void CanvasView(GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, float aspect) {
  // The screen takes the shared UI view and ignores the aspect; just an off-screen slot computes
  // its own extents.
  if (!slot || slot->screen) {
    VelkoMenu_SetupUiView(view);
  } else {
    Gfx_InitScreenView(view, slot->colour);
    GFX_VIEW_BOX clip = view->clip_box;
    float hw = 320.0f, hh = 240.0f;
    // An aspect of 16:9 gives a half width of about 426.7 with the half height left at 240; an
    // aspect below 1 keeps the width at 320 and cuts the half height to 180.
    if (aspect >= 1.0f) hw = 240.0f * aspect;
    else hh = 240.0f * 0.75f;
    clip.first[0] = -hw;
    clip.first[1] = hh;
    clip.second[0] = hw;
    clip.second[1] = -hh;
    view->SetClipRect(&clip);
  }
  GFX_VIEW_BOX clip = view->clip_box;
  clip.first[2] = 0.0f;
  clip.second[2] = -1000.0f;
  view->SetClipRect(&clip);
  view->camera_to_world = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 600, 1}}};
  // The camera matrix was written directly, so the matrices and the frustum derived from it have
  // to be marked for rebuilding.
  view->dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
}

// A screen slot is passed on as null, so the view is set up without a colour target and the camera
// step skips its narrow-target correction.
void PerspectiveView(GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, const uint8_t* camera) {
  Gfx_InitPerspectiveView(view, slot && !slot->screen ? slot->colour : nullptr);
  VelkoMenu_SetCameraView(view, slot && !slot->screen ? slot : nullptr, nullptr, camera);
  GFX_VIEW_BOX clip = view->clip_box;
  clip.second[2] = -10000.0f;
  view->SetClipRect(&clip);
}

// The camera of the layout's camera item, the scene evaluated at its time.
const uint8_t* ResolveCamera(MENU_LAYOUT* layout, int32_t pass) {
  // Cleared first, because the drawing code takes a null camera as the sign to skip a 3-D layout's
  // scenes; a pointer from an earlier pass must not survive a failed lookup.
  layout->camera = nullptr;
  if (!layout->camera_hash) return nullptr;
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, layout->camera_hash);
  GFX_SCENE_INSTANCE* scene = VelkoMenu_GetItemScene(item);
  if (!scene || scene->camera_count <= 0 || !scene->cameras) return nullptr;
  // Evaluating the scene comes before reading the cameras, so an animated camera is taken at the
  // item's current time.
  scene->SetTime(0, item->time);
  const uint8_t* cameras = Gfx_ScenePtr<uint8_t>(scene->cameras);
  const uint8_t* camera = nullptr;
  // Pass 2 picks the camera whose hash equals the key of the picture-in-picture element. With no
  // match the result stays null, unlike the other passes, which fall back to camera 0 when the
  // index is out of range.
  if (pass == 2) {
    for (int32_t i = 0; i < scene->camera_count && !camera; ++i) {
      uint32_t hash;
      std::memcpy(&hash, cameras + i * GFX_SCENE_CAMERA_SIZE + 68, 4);
      if (hash == pip_key) camera = cameras + i * GFX_SCENE_CAMERA_SIZE;
    }
  } else {
    const int32_t index = layout->camera_index >= 0 && layout->camera_index < scene->camera_count ? layout->camera_index : 0;
    camera = cameras + index * GFX_SCENE_CAMERA_SIZE;
  }
  layout->camera = camera;
  return camera;
}

// The binding set's draw rows for the element (hash 0 rows: every element).
void CallDraws(MENU_LAYOUT* layout, MENU_ITEM* element, const float* offset, MENU_PROCESS* process, GFX_VIEW* view,
               MENU_TEXTURE_SLOT* slot, int32_t clear_first) {
  // A nested layout draws with the binding set its root was bound with.
  const VELKO_LAYOUT_BINDINGS* b = VelkoMenu_GetLayoutBindings(layout);
  if (!b && layout->root) b = VelkoMenu_GetLayoutBindings(layout->root.get());
  if (!b) return;
  // All matching rows run, in table order. With clear_first set, the clear happens before the
  // first of them at most, since it consumes the pending request.
  for (int32_t i = 0; i < b->draw_count; ++i) {
    const VELKO_DRAW_BINDING& row = b->draws[i];
    if (!row.callback || (row.element_hash && row.element_hash != element->name_hash)) continue;
    if (clear_first) VelkoMenu_ClearTextureSlot(slot);
    const MENU_DRAW_CALL call{row.argument, process, element, offset, layout, view, slot};
    row.callback(&call);
  }
}

// The binding set's item rows of the scene item, then its node rows, each
// on its node.
void CallNodes(MENU_LAYOUT* layout, MENU_SCENE_ITEM* item, MENU_PROCESS* process) {
  const VELKO_LAYOUT_BINDINGS* b = VelkoMenu_GetLayoutBindings(layout);
  if (!b && layout->root) b = VelkoMenu_GetLayoutBindings(layout->root.get());
  if (!b) return;
  GFX_SCENE_INSTANCE* scene = item->scene.get();
  // Item rows run even when the item has no scene, and their context then carries a null scene.
  // Node rows need one and come second, so they can override what an item row set.
  for (int32_t i = 0; i < b->item_count; ++i) {
    const VELKO_ITEM_BINDING& row = b->items[i];
    if (!row.callback || row.item_hash != item->head.name_hash) continue;
    const MENU_ELEMENT_CONTEXT context{row.parameter, process, nullptr, &item->head, scene, nullptr};
    row.callback(&context);
  }
  if (!scene) return;
  for (int32_t i = 0; i < b->node_count; ++i) {
    const VELKO_NODE_BINDING& row = b->nodes[i];
    if (!row.callback || row.item_hash != item->head.name_hash) continue;
    GFX_SCENE_NODE* node = VelkoMenu_FindSceneNode(scene, row.node_hash);
    if (!node) continue;
    const MENU_ELEMENT_CONTEXT context{row.parameter, process, node, &item->head, scene, nullptr};
    row.callback(&context);
  }
}

// Adds two four-component offsets, either of which may be null and then counts as zero.
void Offset(float* out, const float* a, const float* b) {
  for (int i = 0; i < 4; ++i) out[i] = (a ? a[i] : 0.0f) + (b ? b[i] : 0.0f);
}

// Moves the current view by the offset (x, y) for one element's draw.
void MovedView(GFX_VIEW* out, const GFX_VIEW* view, const float* offset) {
  *out = *view;
  // Moving the camera the opposite way shifts the picture: an offset of +10 in x puts the camera
  // 10 to the left, so the element appears 10 to the right.
  out->camera_to_world.m[3][0] -= offset[0];
  out->camera_to_world.m[3][1] -= offset[1];
  out->dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
}

// What one Draw call shares with its whole walk, nested layouts included. With draw at 0 the tree
// is still walked, and callback elements of modes other than 1 still act.
struct LAYER {
  MENU_LAYOUT* layout;
  MENU_LAYOUT* root;
  MENU_TEXTURE_SLOT* slot;
  MENU_PROCESS* process;
  int32_t pass;
  int32_t draw;
  GFX_VIEW* view;
};

void DrawElements(const LAYER& L, MENU_LAYOUT* layout, const float* offset, int32_t depth);

// The UI alpha on every node of the scene that takes the UI colour: white
// under the alpha x 255.
void TintWithUiAlpha(GFX_SCENE_INSTANCE* scene) {
  GFX_SCENE_NODE* nodes = scene->Nodes();
  const float alpha = std::clamp(GameText_GetUiAlpha(), 0.0f, 1.0f);
  // The fraction is cut off: an alpha of 0.5 gives 127 and so 0x7FFFFFFF.
  const uint32_t colour = static_cast<uint32_t>(alpha * 255.0f) << 24 | 0xFFFFFFu;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) Gfx_SetSceneParameter(&nodes[i], kUiColourParameter, colour);
}

// The first text row of the binding set for the item's part.
const VELKO_TEXT_BINDING* TextRow(const VELKO_LAYOUT_BINDINGS* b, uint32_t item_hash, uint32_t part_hash) {
  // The first match wins, and a row without an item hash matches every item, so a general row
  // placed early hides a more specific one after it.
  for (int32_t i = 0; b && i < b->text_count; ++i) {
    const VELKO_TEXT_BINDING& row = b->texts[i];
    if (row.callback && row.part_hash == part_hash && (!row.item_hash || row.item_hash == item_hash)) return &row;
  }
  return nullptr;
}

// A point of the view's space on the screen: -1..1 both ways, y up.
void ScreenPoint(GFX_VIEW* view, float x, float y, float* out) {
  const KZVECTOR4 point{x, y, 0.0f, 1.0f};
  KZVECTOR4 screen{};
  view->Project(&point, &screen);
  GFX_DEVICE_VIEWPORT vp{};
  view->GetDeviceViewport(&vp);
  const float w = vp.width > 0 ? static_cast<float>(vp.width) : 1.0f;
  const float h = vp.height > 0 ? static_cast<float>(vp.height) : 1.0f;
  // On a viewport 1280 by 720 at the origin, pixel (960, 180) becomes (0.5, 0.5). The y is flipped
  // because pixels count downwards. An empty viewport uses a size of 1 to avoid dividing by zero.
  out[0] = (screen.x - static_cast<float>(vp.x)) / w * 2.0f - 1.0f;
  out[1] = 1.0f - (screen.y - static_cast<float>(vp.y)) / h * 2.0f;
}

// The item's text parts after its scene: each shown part (flag byte not
// negative) written by its text row in the part's style and place; a
// clickable part (flag bit 0) becomes a hit rectangle while the process's
// pointer moved.
void DrawTextParts(const LAYER& L, MENU_LAYOUT* layout, MENU_SCENE_ITEM* item, GFX_VIEW* view) {
  GFX_SCENE_INSTANCE* scene = item->scene.get();
  auto* parts = Gfx_ScenePtr<GFX_SCENE_TEXT>(scene->texts);
  if (!parts) return;
  const VELKO_LAYOUT_BINDINGS* b = VelkoMenu_GetLayoutBindings(layout);
  if (!b && layout->root) b = VelkoMenu_GetLayoutBindings(layout->root.get());
  for (int32_t i = 0; i < scene->text_count; ++i) {
    GFX_SCENE_TEXT* part = &parts[i];
    if (Gfx_SceneTextFlagByte(part) < 0) continue;
    // A part without a row writes no text, yet it can still be clickable below.
    if (const VELKO_TEXT_BINDING* row = TextRow(b, item->head.name_hash, Gfx_GetSceneTextNameHash(part))) {
      GAMETEXT* text = GameText_GetMenuText();
      VelkoMenu_TextFromPart(text, part, nullptr);
      const MENU_ELEMENT_CONTEXT context{row->parameter, L.process, nullptr, &item->head, scene, text};
      row->callback(&context);
    }
    if (!(part->flags & GFX_SCENE_TEXT_CLICKABLE) || !L.process || !L.process->pointer_moved) continue;
    // The box through the part's transform (text runs down its y).
    const float box[4][2] = {{part->left, part->top}, {part->right, part->top}, {part->right, part->bottom},
                             {part->left, part->bottom}};
    float corners[4][2];
    for (int k = 0; k < 4; ++k) {
      const float x = box[k][0], y = box[k][1];
      // The box's y runs down while the transform's y runs up, hence the minus signs: under an
      // identity transform a top of 10 lands at y -10.
      const float px = x * part->transform[0][0] - y * part->transform[1][0] + part->transform[3][0];
      const float py = x * part->transform[0][1] - y * part->transform[1][1] + part->transform[3][1];
      ScreenPoint(view, px, py, corners[k]);
    }
    VelkoMenu_AddHitRectangle(L.process, layout, &item->head, part, corners);
  }
}

// The order matters: draw rows first, then tint and time, then item and node rows, then the scene
// parts and last the texts. The draw rows run even for a hidden item, so a callback is not stopped
// by the item's visible flag.
void DrawScene(const LAYER& L, MENU_LAYOUT* layout, MENU_SCENE_ITEM* item, const float* layer_offset) {
  if (!L.draw) return;
  float offset[4];
  Offset(offset, item->head.offset, layer_offset);
  // A pending clear comes before anything the element draws.
  VelkoMenu_ClearTextureSlot(L.slot);
  CallDraws(layout, &item->head, offset, L.process, L.view, L.slot, 0);
  GFX_SCENE_INSTANCE* scene = item->scene.get();
  if (scene && (item->flags & MENU_ITEM_VISIBLE)) {
    TintWithUiAlpha(scene);
    // An item in play mode 0 that has not completed a loop is not evaluated here, so its scene
    // keeps the pose it already has.
    if (VelkoMenu_GetItemPlayMode(item) != 0 || item->loop_count >= 1) scene->SetTime(0, item->time);
  }
  // The binding rows come after the tint, so a colour they set is kept,
  // and may show or hide the item for this frame.
  CallNodes(layout, item, L.process);
  // Tested again rather than reused from above, because the rows just called may have changed the
  // flag.
  if (!(item->flags & MENU_ITEM_VISIBLE)) return;
  if (L.pass == 2 && item->skip_pass2) return;
  if (!scene) return;
  // A 3-D layout without a resolved camera was given the flat canvas view, in which its scene
  // would come out wrong, so it is left out.
  if (layout->perspective && !layout->camera) return;
  alignas(16) GFX_VIEW moved;
  MovedView(&moved, L.view, offset);
  Gfx_SetView(&moved);
  scene->SubmitParts();
  DrawTextParts(L, layout, item, &moved);
  // Puts the shared view back, so the next element does not inherit this one's offset.
  Gfx_SetView(L.view);
}

void DrawCallback(const LAYER& L, MENU_LAYOUT* layout, MENU_CALLBACK_ITEM* item, const float* offset) {
  // The element callbacks draw only in a pass that draws the layout.
  if (item->mode == 1 && !L.draw) return;
  VelkoMenu_DrawCallbackElement(layout, item, offset, L.process, L.view, L.slot, L.root, L.pass);
}

void DrawElements(const LAYER& L, MENU_LAYOUT* layout, const float* offset, int32_t depth) {
  // The depth limit bounds the recursion when layouts contain one another, and a layout that is
  // switched off hides its whole subtree.
  if (!layout || depth > MENU_LAYOUT_DEPTH_LIMIT || layout->tag == MENU_LAYOUT_OFF) return;
  for (MENU_ITEM* item = VelkoMenu_FirstItemRecord(layout); item; item = item->next.get()) {
    switch (item->kind) {
      case MENU_ITEM_SCENE: DrawScene(L, layout, reinterpret_cast<MENU_SCENE_ITEM*>(item), offset); break;
      case MENU_ITEM_NESTED:
      case MENU_ITEM_INLINE: {
        MENU_LAYOUT* inner = VelkoMenu_GetItemLayout(item);
        if (!inner || inner->tag == MENU_LAYOUT_OFF) break;
        // The nested layout has to know its root before its items are walked, since their binding
        // lookup falls back to the root's set.
        inner->root = L.root;
        float at[4];
        // Offsets add up on the way down: an item at (10, 0) inside a layout drawn at (5, 5)
        // places its contents at (15, 5).
        Offset(at, item->offset, offset);
        DrawElements(L, inner, at, depth + 1);
        break;
      }
      case MENU_ITEM_CALLBACK: DrawCallback(L, layout, reinterpret_cast<MENU_CALLBACK_ITEM*>(item), offset); break;
      case MENU_ITEM_BLUR:
        if (L.draw) VelkoMenu_DrawBlurElement(reinterpret_cast<MENU_BLUR_ITEM*>(item), L.slot);
        break;
      case MENU_ITEM_RECTANGLE: {
        // A list placeholder: the instance's shown lists bound to its hash,
        // in a 3-D layout with its camera.
        const auto* placeholder = reinterpret_cast<const MENU_RECTANGLE_ITEM*>(item);
        // In pass 2 the placeholder's own skip flag leaves its lists out of the small picture.
        if (!L.draw || layout->perspective != 1 || !layout->camera || (L.pass == 2 && placeholder->skip_pass2)) break;
        for (int32_t i = 0; i < VelkoMenu_GetListCount(L.process); ++i) {
          MENU_LIST* list = VelkoMenu_GetList(L.process, i);
          if (list && list->definition && list->definition->layout_element == item->name_hash &&
              (list->flags & MENU_LIST_SHOWN))
            VelkoMenu_DrawList(list);
        }
        break;
      }
      case MENU_ITEM_OPTION_ROWS:
        if (L.draw && !(layout->perspective && !layout->camera)) {
          // Row drawing does not go through DrawScene, so a waiting clear must be carried out
          // here.
          VelkoMenu_ClearTextureSlot(L.slot);
          VelkoMenu_DrawOptionRowsElement(L.process, reinterpret_cast<MENU_OPTION_ROWS_ITEM*>(item), L.pass, offset,
                                          L.view);
        }
        break;
      default: break;
    }
  }
}

// Sets the slot's render flag by the layout's refresh mode. A frame is
// drawn in one pass, its first.
void MarkByRefresh(MENU_TEXTURE_SLOT* slot, int32_t mode) {
  // With first_pass fixed at 1, modes 0 and 2 set the flag, while 3 and unknown modes clear it.
  const int first_pass = 1;
  switch (mode) {
    case 0: slot->render = 1; break;
    case 2: slot->render = first_pass ? 1 : 0; break;
    case 3: slot->render = first_pass ? 0 : 1; break;
    default: slot->render = 0; break;
  }
}

// Finding a slot sets its render flag, so the refresh mode is applied last to have the final say.
// Returns null when the table is full, which is warned about once, or when the slot's colour
// target can't be made.
MENU_TEXTURE_SLOT* TargetSlot(MENU_LAYOUT* layout) {
  MENU_TEXTURE_SLOT* slot = VelkoMenu_GetTextureSlot(layout->target_key);
  if (!slot) {
    if (!warned_no_slot) KZ_WARNING("a layout's render-target key found no free slot: it is not drawn");
    warned_no_slot = 1;
    return nullptr;
  }
  if (!VelkoMenu_PrepareTextureSlot(slot, layout->aspect_width, layout->aspect_height, layout->target_levels,
                                    layout->target_format ? layout->target_format : kColourFormat,
                                    static_cast<int32_t>(layout->display_sized)))
    return nullptr;
  MarkByRefresh(slot, layout->refresh_mode);
  return slot;
}

// Draws one layout in one pass. The slot may be null, in which case the layout's own target or the
// screen is chosen; forced skips the pass rules.
void Draw(MENU_LAYOUT* layout, MENU_TEXTURE_SLOT* slot, const float* offset, int32_t keep_view, MENU_PROCESS* process,
          int32_t pass, int32_t forced) {
  int32_t draw = forced;
  if (!forced) {
    // Pass 0 takes layouts with a target key, pass 1 those without, and pass 2 just 3-D ones
    // without.
    if (pass == 0) draw = layout->target_key != 0;
    else if (pass == 1) draw = layout->target_key == 0;
    else draw = layout->target_key == 0 && layout->perspective == 1;
  }
  int32_t began = 0;
  if (layout->target_key && !slot) {
    slot = TargetSlot(layout);
    if (!slot) return;  // no slot: nothing of the layout is drawn
    // The slot is begun just when its refresh flag is set and this pass draws the layout, so in
    // other cases the current targets stay bound.
    if (slot->render && draw) {
      VelkoMenu_BeginTextureSlot(slot);
      began = 1;
    }
  }
  if (!slot) slot = VelkoMenu_GetScreenTextureSlot();
  // A target not due for refresh keeps its old picture: the items are still walked, but with
  // drawing off.
  if (slot && !slot->screen && !slot->render && !began && !forced) draw = 0;
  const uint8_t* camera = ResolveCamera(layout, pass);
  alignas(16) GFX_VIEW saved;
  // A copy is kept because this layout's view replaces the current one; it is both the source for
  // keep_view and what goes back at the end.
  const int32_t had_view = Gfx_CopyCurrentView(&saved);
  alignas(16) GFX_VIEW view;
  if (keep_view && had_view) {
    view = saved;
  } else if (layout->perspective && camera) {
    PerspectiveView(&view, slot, camera);
  } else {
    // The shape comes from the layout's declared aspect, and a missing height gives 4:3.
    const float aspect = layout->aspect_height > 0.0f ? layout->aspect_width / layout->aspect_height : 4.0f / 3.0f;
    CanvasView(&view, slot, aspect);
  }
  if (draw) Gfx_SetView(&view);
  LAYER L{layout, layout->root ? layout->root.get() : layout, slot, process, pass, draw, &view};
  DrawElements(L, layout, offset, 0);
  if (!keep_view) Gfx_SetView(had_view ? &saved : nullptr);
  // Ended last, after every element has drawn, because ending resolves the target and binds the
  // earlier ones again.
  if (began) VelkoMenu_EndTextureSlot(slot, static_cast<int32_t>(layout->resolve));
}

void RenderTargetCallback(void*) { VelkoMenu_RenderTargetLayouts(); }

// The whole canvas in one colour over what the frame drew so far.
void FillCanvas(uint32_t colour) {
  alignas(16) GFX_VIEW canvas;
  VelkoMenu_SetupUiView(&canvas);
  Gfx_SetView(&canvas);
  // Half sizes of 320 and 240 are the starting values, giving a rectangle of 640 by 480 unless the
  // call below sets others.
  float hw = 320.0f, hh = 240.0f;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  GameText_FillRect(colour, -hw, -hh, -1.0f, 2.0f * hw, 2.0f * hh);
  GameText_ClearView(&canvas);
}

int32_t warned_no_blur_target = 0;

}  // namespace menu_layer_local

namespace MLL = menu_layer_local;

void VelkoMenu_DrawLayout(MENU_LAYOUT* layout, MENU_TEXTURE_SLOT* slot, const float* offset, int32_t keep_view,
                          MENU_PROCESS* process, int32_t pass) {
  if (!layout || layout->tag == MENU_LAYOUT_OFF) return;
  if (VelkoMenu_IsWidescreen() && layout->alternative) {
    MENU_LAYOUT* wide = layout->alternative.get();
    // The alternative inherits the root, so it finds the binding set even if none was bound to
    // itself.
    wide->root = layout->root ? layout->root.get() : layout;
    VelkoMenu_DrawLayout(wide, slot, offset, keep_view, process, pass);
    return;
  }
  MLL::Draw(layout, slot, offset, keep_view, process, pass, 0);
}

void VelkoMenu_DrawLayer(MENU_LAYOUT* layout, MENU_PROCESS* process, const float* offset) {
  // Hit rectangles belong to one layer draw: the walk below adds them again, so those left from
  // the previous draw must go first.
  VelkoMenu_ResetHitRectangles();
  VelkoMenu_DrawLayout(layout, nullptr, offset, 0, process ? process : VelkoMenu_GetMainProcess(), 1);
}

void VelkoMenu_DrawLayerKeepView(MENU_LAYOUT* layout, MENU_PROCESS* process, const float* offset) {
  VelkoMenu_ResetHitRectangles();
  VelkoMenu_DrawLayout(layout, nullptr, offset, 1, process ? process : VelkoMenu_GetMainProcess(), 1);
}

// Draws the topmost menu of the process, with the main process standing in for null. A negative
// depth means no menu is open. The darkening fill goes first, so that the layer lands on top of
// it.
void VelkoMenu_DrawMenuLayer(MENU_PROCESS* process) {
  if (!process) process = VelkoMenu_GetMainProcess();
  if (!process || process->menu.depth < 0) return;
  MENU_INSTANCE* top = process->menu.instances[process->menu.depth];
  if (!top) return;
  const MENU_PROCESS_SERVICES* s = VelkoMenu_GetProcessServices();
  if (s && s->is_match_updating && s->is_match_updating() && (top->flags & MENU_INSTANCE_SCENE_VISIBLE))
    MLL::FillCanvas(MENU_DARKEN_COLOUR);
  VelkoMenu_DrawLayer(static_cast<MENU_LAYOUT*>(top->scene), process, nullptr);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  // The notice needs an idle loading service, so a layout still on its way in is not reported as
  // missing.
  if (!top->scene && menu && menu->layout_hash && menu->layout_hash != MENU_NO_LAYOUT &&
      Loading_GetService().IsIdle() && !VelkoMenu_FindMenuLayout(menu)) {
    char name[16];
    // Always eight digits: a hash of 0x1A2B reads 00001A2B, which fits the buffer with its
    // terminator.
    std::snprintf(name, sizeof name, "%08X", static_cast<unsigned>(menu->layout_hash));
    VelkoMenu_DrawNoSceneNotice(name);
  }
}

void VelkoMenu_DrawNoSceneNotice(const char* scene) {
  // The font's atlas is made the first time a notice needs it and kept.
  static const int32_t font = Util_AcquireDebugFont(nullptr);
  (void)font;
  // Nothing else of the screen draws: the notice stands on black, not on
  // whatever the last frames left in the buffer.
  MLL::FillCanvas(0xFF000000u);
  char text[96];
  // The prefix takes 18 characters and the name at most 64, so with the terminator 83 of the 96
  // bytes are used.
  std::snprintf(text, sizeof text, "scene not loaded: %.64s", scene ? scene : "?");
  Util_DrawDebugText(text, 0, 16.0f, 16.0f, 0.0f, 0xFFFFFFFFu, nullptr, nullptr, 0, 0);
}

void VelkoMenu_RenderTargetLayouts() {
  MENU_LAYOUT* layouts[MENU_ANIMATED_LAYOUT_LIMIT];
  MENU_PROCESS* processes[MENU_ANIMATED_LAYOUT_LIMIT];
  // Works on a copy of the list, so the loop does not depend on the list while callbacks run. The
  // list is emptied afterwards, and layouts have to register again for the next frame.
  const int32_t n = VelkoMenu_GetAnimatedLayouts(layouts, processes, MENU_ANIMATED_LAYOUT_LIMIT);
  for (int32_t i = 0; i < n; ++i) {
    // The process may have ended since the layout was listed, so the tag is checked and the main
    // process takes over if it is no longer live.
    MENU_PROCESS* process =
        processes[i] && processes[i]->tag == MENU_PROCESS_TAG_LIVE ? processes[i] : VelkoMenu_GetMainProcess();
    MENU_LAYOUT* layout = layouts[i];
    if (VelkoMenu_IsWidescreen() && layout->alternative) {
      VelkoMenu_DrawLayout(layout, nullptr, nullptr, 0, process, 0);
      continue;
    }
    if (!layout->target_key) {
      // Such a layout was listed because of a nested key. The pass rules would leave it undrawn in
      // pass 0, so it is forced.
      MLL::Draw(layout, VelkoMenu_GetScreenTextureSlot(), nullptr, 0, process, 0, 1);
      continue;
    }
    VelkoMenu_DrawLayout(layout, nullptr, nullptr, 0, process, 0);
  }
  VelkoMenu_ClearAnimatedLayouts();
}

void VelkoMenu_RegisterRenderTargetPass() {
  // A callback already in the list is not added again.
  Gfx_RegisterFrameCallback(&MLL::RenderTargetCallback, nullptr);
}

// Mode 0 asks for a clear, mode 1 runs the bound draw rows, and every other mode is a picture in
// picture.
void VelkoMenu_DrawCallbackElement(MENU_LAYOUT* layout, MENU_CALLBACK_ITEM* item, const float* offset,
                                   MENU_PROCESS* process, GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, MENU_LAYOUT* root,
                                   int32_t pass) {
  if (!layout || !item) return;
  if (item->mode == 0) {
    // Just records the request; the next element that draws carries it out, so a target with
    // nothing after it is not cleared.
    if (slot) slot->needs_clear = 1;
    return;
  }
  if (item->mode == 1) {
    MLL::CallDraws(layout, &item->head, offset, process, view, slot, 1);
    return;
  }
  // Picture in picture: the root drawn again into this target in pass 2.
  if (!slot || slot->screen || pass == 2) return;
  const MENU_INSTANCE* top = process && process->menu.depth >= 0 ? process->menu.instances[process->menu.depth] : nullptr;
  if (top && (top->flags & (MENU_INSTANCE_OVERLAY | MENU_INSTANCE_COVERED))) return;
  // Must be set before the draw, since ResolveCamera compares the camera hashes with it in pass 2.
  MLL::pip_key = item->head.name_hash;
  VelkoMenu_DrawLayout(root ? root : layout, slot, offset, 0, process, 2);
}

// With a null camera just the offset is applied. The view must already have its viewport, because
// the field-of-view step measures it.
void VelkoMenu_SetCameraView(GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, const float* offset, const uint8_t* camera) {
  if (!view) return;
  if (camera) {
    float zoom;
    std::memcpy(&zoom, camera + 80, 4);
    VelkoMenu_SetViewFromCamera(reinterpret_cast<const float(*)[4]>(camera), zoom, view);
    // The cameras are made for 16:9: a narrower target widens the field of
    // view to keep what they frame (display-sized slots keep the display's).
    if (slot && !slot->display_sized && view->perspective) {
      const float w = std::fabs(view->viewport_box.second[0] - view->viewport_box.first[0]);
      const float h = std::fabs(view->viewport_box.second[1] - view->viewport_box.first[1]);
      const float focal = VelkoMenu_GetViewFocal(view);
      if (w > 0.0f && h > 0.0f && focal > 0.0f) {
        // A 4:3 target gives a factor of about 1.333, so a focal value of 1, which is 90 degrees,
        // widens to 120 degrees and a focal value of about 0.577. At 16:9 the factor is 1 and
        // nothing changes.
        const double fov = 2.0 * std::atan(1.0 / focal) * (1.7777778 / (w / h));
        // Past a half turn no field of view is left to widen.
        if (fov < 3.14159) VelkoMenu_SetViewFocal(view, static_cast<float>(1.0 / std::tan(fov * 0.5)));
      }
    }
  }
  if (offset) {
    for (int i = 0; i < 3; ++i) view->camera_to_world.m[3][i] -= offset[i];
    view->dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
  }
}

void VelkoMenu_SetFlatView(GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, const float* offset) {
  if (!view) return;
  // Here the aspect comes from the slot's pixel size, not from a layout; 4:3 covers a missing slot
  // or one without a height.
  const float aspect = slot && slot->height > 0 ? static_cast<float>(slot->width) / static_cast<float>(slot->height)
                                                : 4.0f / 3.0f;
  MLL::CanvasView(view, slot, aspect);
  if (offset) {
    for (int i = 0; i < 3; ++i) view->camera_to_world.m[3][i] -= offset[i];
    view->dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
  }
}

void VelkoMenu_SetupCameraView(GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, const float* offset, const uint8_t* camera,
                               float near_plane, float far_plane) {
  if (!view) return;
  MENU_TEXTURE_SLOT* target = slot && !slot->screen ? slot : nullptr;
  Gfx_InitPerspectiveView(view, target ? target->colour : nullptr);
  if (target) VelkoMenu_SetSlotViewport(view, target);
  const float aspect = target && target->height > 0
                           ? static_cast<float>(target->width) / static_cast<float>(target->height)
                           : 4.0f / 3.0f;
  GFX_VIEW_BOX clip = view->clip_box;
  float hw = 320.0f, hh = 240.0f;
  if (aspect >= 1.0f) hw = 240.0f * aspect;
  else hh = 240.0f * 0.75f;
  clip.first[0] = -hw;
  clip.first[1] = hh;
  clip.second[0] = hw;
  clip.second[1] = -hh;
  // Both planes are given as positive distances and stored negated, since the view looks along
  // negative z: 1 and 5000 become -1 and -5000.
  clip.first[2] = -near_plane;
  clip.second[2] = -far_plane;
  view->SetClipRect(&clip);
  // Called last, because it reads the viewport and applies the camera and offset to the view
  // prepared above.
  VelkoMenu_SetCameraView(view, target, offset, camera);
}

void VelkoMenu_ReadBlurChannels(const MENU_BLUR_ITEM* item, float out[8]) {
  for (uint32_t i = 0; i < MENU_BLUR_CHANNELS; ++i) {
    out[i] = item ? item->constants[i] : 0.0f;
    // An attached node overrides the constant, so a channel can be animated; its first four bytes
    // are read as a float. A null item gives zeros throughout.
    if (item && item->nodes[i]) std::memcpy(&out[i], item->nodes[i].get(), 4);
  }
}

int32_t VelkoMenu_BlurPassSizes(float target_height, const float* channels, int32_t sizes[2]) {
  // The radius is given for a height of 720 and scales with the target, so the blur looks alike at
  // other sizes: 10 becomes 15 at 1080.
  const float r = target_height * channels[1] / 720.0f;
  int32_t n = 0;
  for (int32_t k = 0; k < 2; ++k) {
    const float half = std::max(r * channels[3 + k] * 0.5f, 0.0f);
    // Kernels past the engine's widest keep its widest.
    const float rounded = std::min(std::floor(half + 0.5f), static_cast<float>(BLUR_MAX_TAPS - 1));
    // The size is always odd, with one centre tap. A half width of 5 gives 11, and 7.5 rounds to 8
    // and gives 17. A half width under 0.5 gives 1, which would change nothing and is left out of
    // the count.
    const int32_t size = 2 * static_cast<int32_t>(rounded) + 1;
    if (size > 1) sizes[n++] = size;
  }
  return n;
}

// Blurs what the target holds into the slot's resolve texture, then draws that back over the
// target with the item's opacity. It therefore affects just what was drawn before it in the
// layout.
void VelkoMenu_DrawBlurElement(MENU_BLUR_ITEM* item, MENU_TEXTURE_SLOT* slot) {
  if (!item) return;
  VelkoMenu_ClearTextureSlot(slot);
  if (slot) slot->cleared = slot->needs_clear = 0;
  float c[MENU_BLUR_CHANNELS];
  VelkoMenu_ReadBlurChannels(item, c);
  const int32_t on_screen = !slot || slot->screen;
  const float width = on_screen ? static_cast<float>(Gfx_GetBackBufferWidth()) : static_cast<float>(slot->width);
  const float height = on_screen ? static_cast<float>(Gfx_GetBackBufferHeight()) : static_cast<float>(slot->height);
  int32_t sizes[2] = {};
  const int32_t passes = VelkoMenu_BlurPassSizes(height, c, sizes);
  // An opacity of 2/255 or less is treated as invisible, which spares the passes.
  if (passes == 0 || c[0] <= 2.0f / 255.0f) return;
  // The blurred image needs a texture of the target's size: a slot's
  // resolve texture. The screen has none.
  GFX_TEXTURE* blurred = on_screen ? nullptr : slot->resolve;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!blurred || !writer) {
    if (!blurred && !MLL::warned_no_blur_target) KZ_WARNING("a blur element on the screen has no target to blur into");
    MLL::warned_no_blur_target = 1;
    return;
  }
  // Depth of field is switched on by a node attached to channel 5, 6 or 7; constants alone do not
  // enable it.
  const int32_t depth_of_field = item->nodes[5] || item->nodes[6] || item->nodes[7];
  LENS_POINT lens{};
  if (depth_of_field) {
    const float focal = VelkoMenu_GetViewFocal(Gfx_GetCurrentView());
    const float near_term = c[7] * 10.0f - focal;
    // Either divisor at zero gives a scale of 0. With a focal value of 2, c[7] at 1.2, c[5] at 0.5
    // and a width of 1280, the scale is 0.2 x 4 x 1280 / 36, about 28.4.
    const float scale = near_term != 0.0f && c[5] != 0.0f ? focal / near_term * (focal / c[5]) * width / 36.0f : 0.0f;
    lens = {c[7], c[6], scale};
  }
  BLUR_PASS_LIST list{};
  list.count = passes;
  for (int32_t i = 0; i < passes; ++i) {
    BLUR_PASS& p = list.passes[i];
    p.taps = sizes[i];
    p.sharpness = c[2];
    p.pair[1] = 1.0f;
    p.mode = 2;  // neighbours merged into bilinear taps
    p.direction[0] = i == 0 ? 1.0f : 0.0f;
    p.direction[1] = i == 0 ? 0.0f : 1.0f;
    p.states[0] = 15;
  }
  const float alpha = std::min(std::max(c[0], 0.0f), 1.0f) * 255.0f;
  // Blending is left off just when the result covers the target completely: full opacity, no mode
  // bytes and no depth of field.
  const int32_t opaque = alpha >= 255.0f && !item->mode_bytes[0] && !item->mode_bytes[1] && !depth_of_field;
  // The opacity goes into the top byte, rounded: 0.5 gives 127.5, then 128, so 0x80FFFFFF.
  const COMPOSITE_OPTIONS composite{opaque ? 0 : 1, 0, 15, static_cast<uint32_t>(alpha + 0.5f) << 24 | 0x00FFFFFFu, 1};
  // Held around both the blur and the draw that uses its result, and released once at the end; the
  // early returns above come before it, so the count stays balanced.
  Gfx_AddFilterUser();
  Gfx_BlurChain(writer, &list, blurred, nullptr, nullptr, depth_of_field ? &lens : nullptr);
  Gfx_DrawTextureWithOptions(&composite, blurred, 0.0f, width, height);
  Gfx_ReleaseFilterUser();
}

// ------------------------------------------------------------------ slots

MENU_TEXTURE_SLOT* VelkoMenu_FindTextureSlot(uint32_t key) {
  // Key 0 is refused, since it would match the first free slot.
  if (!key) return nullptr;
  for (MENU_TEXTURE_SLOT& s : MLL::slots)
    if (s.key == key) return &s;
  return nullptr;
}

// Returns the slot with this key or claims the first free one, wiped of its former contents. The
// result is null for key 0 or a full table. Asking also marks the slot for rendering.
MENU_TEXTURE_SLOT* VelkoMenu_GetTextureSlot(uint32_t key) {
  if (!key) return nullptr;
  MENU_TEXTURE_SLOT* slot = VelkoMenu_FindTextureSlot(key);
  for (int32_t i = 0; !slot && i < MENU_TEXTURE_SLOT_COUNT; ++i)
    if (MLL::slots[i].key == 0) {
      slot = &MLL::slots[i];
      *slot = {};
      slot->key = key;
    }
  if (slot) slot->render = 1;
  return slot;
}

// Set up on first use. The result can still be null when the table has no room, so callers have to
// check it.
MENU_TEXTURE_SLOT* VelkoMenu_GetScreenTextureSlot() {
  MENU_TEXTURE_SLOT* slot = VelkoMenu_FindTextureSlot(MENU_SCREEN_SLOT_KEY);
  if (!slot) {
    VelkoMenu_InitScreenSlot();
    slot = VelkoMenu_FindTextureSlot(MENU_SCREEN_SLOT_KEY);
  }
  return slot;
}

void VelkoMenu_InitScreenSlot() {
  MLL::pointer_texture =
      Util_FindResource(KZRESOURCE_DATA_KIND, MLL::kPointerContext, MLL::kPointerTexture, MLL::kTextureType, 0, nullptr, 0);
  MENU_TEXTURE_SLOT* slot = VelkoMenu_GetTextureSlot(MENU_SCREEN_SLOT_KEY);
  if (!slot) return;
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  slot->width = back ? static_cast<int32_t>(back->width) : 0;
  slot->height = back ? static_cast<int32_t>(back->height) : 0;
  slot->display_sized = 1;
  slot->levels = 0;
  // Set before CanvasView runs, as that flag selects the UI view instead of one built on the
  // slot's colour texture, which the screen slot does not have.
  slot->screen = 1;
  MLL::CanvasView(&MLL::pointer_view, slot, 4.0f / 3.0f);
}

// The height goes to the nearest power of two, the width down to one. For 720 and 4:3 the height
// is 512 and the width 683, cut to 512. The added half keeps a product just under a power of two
// from falling to the next lower one.
void VelkoMenu_SlotSizeFor(int32_t display_height, float aspect, int32_t* width, int32_t* height) {
  const int32_t h = MLL::NearestPowerOfTwo(display_height);
  const float wide = static_cast<float>(h) * aspect + 0.5f;
  const int32_t limit = wide >= 1.0f ? static_cast<int32_t>(wide) : 1;
  int32_t w = 1;
  while (w <= limit / 2) w *= 2;
  if (width) *width = w;
  if (height) *height = h;
}

// Returns 1 when the slot can be drawn into. Textures are made just where a field is empty, so
// calling this every frame costs no new targets.
int VelkoMenu_PrepareTextureSlot(MENU_TEXTURE_SLOT* slot, float aspect_width, float aspect_height, int32_t levels,
                                 uint32_t format, int32_t display_sized) {
  if (!slot) return 0;
  const float aspect = aspect_height > 0.0f && aspect_width > 0.0f ? aspect_width / aspect_height : 1.0f;
  const GFX_DISPLAY_MODE* d = Gfx_GetDisplaySettings();
  const int32_t g = d && d->height > 0 ? d->height : 480;
  int32_t width, height;
  VelkoMenu_SlotSizeFor(g, aspect, &width, &height);
  slot->levels = levels < 0 ? 0 : levels > 2 ? 2 : levels;
  slot->width = width;
  slot->height = height;
  slot->display_sized = display_sized;
  if (slot->screen) return 1;
  if (!slot->colour) {
    // One more level than requested, as the base image counts too: a request of 2 makes 3.
    slot->colour = MLL::MakeTarget(format, width, height, slot->levels + 1);
    slot->colour_owned = slot->colour != nullptr;
    if (slot->colour) slot->resolve = MLL::MakeTarget(format, width, height, 1);
  }
  if (!slot->depth) {
    slot->depth = MLL::MakeTarget(MLL::kDepthFormat, width, height, 1);
    slot->depth_owned = slot->depth != nullptr;
  }
  // Without a colour target the whole slot is given up, key included, so the table entry becomes
  // free again. A missing depth target does not fail the call.
  if (!slot->colour) {
    VelkoMenu_ReleaseTextureSlot(slot);
    return 0;
  }
  return 1;
}

// Every begin needs an end on the same slot, for the slot holds one set of saved targets. The
// writer is remembered so that the end works on the same one.
void VelkoMenu_BeginTextureSlot(MENU_TEXTURE_SLOT* slot) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!slot || slot->screen || !writer) return;
  slot->writer = writer;
  slot->saved_colour = Gfx_GetTargetSlot(writer, 0, nullptr, nullptr, nullptr);
  slot->saved_depth = Gfx_GetTargetSlot(writer, GFX_TARGET_DEPTH_SLOT, nullptr, nullptr, nullptr);
  Gfx_SetColorAndDepthTargets(writer, slot->colour, slot->depth, 0, 0, 0);
  // Not yet cleared: a clear request before the first element is honoured.
  slot->cleared = 0;
  slot->needs_clear = 0;
}

void VelkoMenu_ClearTextureSlot(MENU_TEXTURE_SLOT* slot) {
  if (!slot) return;
  if (slot->needs_clear && !slot->cleared)
    if (GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter()) Gfx_ClearColor(writer, 1, 1.0f, 0, 0, 0xFF000000u, 1);
  // The request is dropped whether or not a clear took place, so elements drawn later do not wipe
  // what is already there.
  slot->needs_clear = 0;
  slot->cleared = 0;
}

void VelkoMenu_EndTextureSlot(MENU_TEXTURE_SLOT* slot, int32_t resolve) {
  if (!slot) return;
  if (GFX_COMMAND_WRITER* writer = slot->writer) {
    // Copied while the slot's target is still bound, because the copy reads from the bound target
    // rather than from a texture argument.
    if (resolve && slot->resolve) Gfx_CopyTargetToTexture(writer, 0, slot->resolve, 0, 0, 0, nullptr, nullptr, nullptr);
    // No saved colour target means the back buffer was in use, so that is bound again.
    if (slot->saved_colour) Gfx_SetColorAndDepthTargets(writer, slot->saved_colour, slot->saved_depth, 0, 0, 0);
    else Gfx_SetBackBufferTargets(writer);
    // The smaller levels are made once drawing has finished and the earlier targets are back, so
    // they are built from the completed picture.
    if (slot->levels > 0 && slot->colour)
      Gfx_RenderMipLevels(writer, slot->colour, nullptr, 0, 0, 1, static_cast<uint32_t>(slot->levels), 0, 0);
  }
  slot->writer = nullptr;
  slot->saved_colour = slot->saved_depth = nullptr;
  slot->render = 0;
}

// Copies the colour texture into the resolve texture by drawing a quad, outside the begin and end
// pair. Targets and the sRGB write state are saved and put back, so the caller's drawing goes on
// unchanged.
void VelkoMenu_ResolveTextureSlot(MENU_TEXTURE_SLOT* slot) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!slot || slot->screen || !slot->colour || !slot->resolve || !writer) return;
  GFX_TEXTURE* kept_colour = Gfx_GetTargetSlot(writer, 0, nullptr, nullptr, nullptr);
  GFX_TEXTURE* kept_depth = Gfx_GetTargetSlot(writer, GFX_TARGET_DEPTH_SLOT, nullptr, nullptr, nullptr);
  const uint32_t kept_srgb = Gfx_GetRenderStateValue(writer, GFX_RS_SLOT_SRGBWRITE);
  Gfx_SetColorAndDepthTargets(writer, slot->resolve, nullptr, 0, 0, 0);
  // The write state follows the format of the texture being written, not that of the target bound
  // before.
  Gfx_SetRenderState(writer, GFX_RS_SLOT_SRGBWRITE, (slot->resolve->layout.flags & GFX_FORMAT_SRGB) ? 1u : 0u, 0);
  // The placement is a share of the back buffer: its whole size is the
  // whole target.
  Gfx_DrawTextureQuad(0.0f, 0.0f, slot->colour, static_cast<float>(Gfx_GetBackBufferWidth()),
                      static_cast<float>(Gfx_GetBackBufferHeight()));
  Gfx_SetRenderState(writer, GFX_RS_SLOT_SRGBWRITE, kept_srgb, 0);
  if (kept_colour) Gfx_SetColorAndDepthTargets(writer, kept_colour, kept_depth, 0, 0, 0);
  else Gfx_SetBackBufferTargets(writer);
}

// Colour and depth are freed just when the slot made them; the resolve texture has no such flag
// and is freed in any case. The wipe at the end also clears the key and frees the entry.
void VelkoMenu_ReleaseTextureSlot(MENU_TEXTURE_SLOT* slot) {
  if (!slot) return;
  if (slot->colour_owned) MLL::FreeTexture(slot->colour);
  if (slot->depth_owned) MLL::FreeTexture(slot->depth);
  MLL::FreeTexture(slot->resolve);
  *slot = {};
}

void VelkoMenu_ReleaseDynamicTextures() {
  for (MENU_TEXTURE_SLOT& s : MLL::slots) {
    // The screen slot stays, because it stands for the back buffer and its setup is not repeated
    // while its key is found.
    if (!s.key || s.screen) continue;
    // A target the slot was handed, not made, is left to its owner.
    if (s.colour) {
      if (s.colour_owned) MLL::FreeTexture(s.colour);
      MLL::FreeTexture(s.resolve);
      s.colour = nullptr;
      s.colour_owned = 0;
    }
    if (s.depth) {
      if (s.depth_owned) MLL::FreeTexture(s.depth);
      s.depth = nullptr;
      s.depth_owned = 0;
    }
    // Clearing the key is enough to free the entry, since VelkoMenu_GetTextureSlot wipes the rest
    // when it is claimed again.
    s.key = 0;
    s.render = 0;
  }
}

void VelkoMenu_MarkTextureSlotUsed(MENU_TEXTURE_SLOT* slot) {
  if (slot) slot->render = 1;
}

GFX_TEXTURE* VelkoMenu_GetSlotTexture(MENU_TEXTURE_SLOT* slot) {
  if (!slot) return nullptr;
  return slot->colour;
}

// ------------------------------------------------------------ hit rectangles

void VelkoMenu_AddHitRectangle(MENU_PROCESS* process, MENU_LAYOUT* layout, MENU_ITEM* element, const void* part,
                               const float (*corners)[2]) {
  // A rectangle that does not fit whole is dropped, so the points stay in groups of four. Corners
  // are expected in order around the shape, in screen space from -1 to 1.
  if (!corners || MLL::hit_count + 4 > MENU_HIT_POINT_LIMIT) return;
  float lo = corners[0][0], hi = corners[0][0];
  for (int i = 0; i < 4; ++i) {
    lo = corners[i][0] < lo ? corners[i][0] : lo;
    hi = corners[i][0] > hi ? corners[i][0] : hi;
    MLL::hit_points[MLL::hit_count + i][0] = corners[i][0];
    MLL::hit_points[MLL::hit_count + i][1] = corners[i][1];
  }
  MLL::hit_count += 4;
  if (!process) return;
  for (MENU_POINTER_RECORD& p : process->pointers) {
    if (!p.moved) continue;
    // Pointers count from 0 to 1 with y downwards: (0.75, 0.25) becomes (0.5, 0.5), the space of
    // the corners.
    const float x = p.x * 2.0f - 1.0f, y = 1.0f - p.y * 2.0f;
    if (!VelkoMenu_PointInQuad(corners, x, y)) continue;
    // A later rectangle overwrites an earlier hit, so where parts overlap the one drawn last gets
    // the pointer.
    p.click = 1;
    p.words[0] = static_cast<int32_t>(Window_ToOffset(layout));
    p.hovered_element = element;
    p.word = 0;
    p.hovered_item = part;
    // The relative x across the part, as a float's bits.
    const float relative = hi > lo ? (x - lo) / (hi - lo) : 0.5f;
    std::memcpy(&p.words[1], &relative, 4);
  }
}

// Just the count is reset; old points stay in the array but are beyond the count and get
// overwritten.
void VelkoMenu_ResetHitRectangles() { MLL::hit_count = 0; }

void* VelkoMenu_GetPointerTexture() { return MLL::pointer_texture; }
const GFX_VIEW* VelkoMenu_GetPointerView() { return &MLL::pointer_view; }
int32_t VelkoMenu_GetHitPointCount() { return MLL::hit_count; }

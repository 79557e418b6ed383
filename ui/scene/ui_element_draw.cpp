/*
 * Advances and draws a tree of UI elements whose settings sit in per-element attribute databases.
 * VelkoMenu_UpdateElement moves scene times, countdowns and spreadsheets forward;
 * VelkoMenu_DrawElement checks visibility, picks a draw routine by kind, and groups recurse
 * through it with their own matrix as the parent. Both passes communicate through the databases,
 * so a scene time stored by the update is what poses the scene when it is drawn. Drawing relies on
 * two shared views that VelkoMenu_BeginElementDrawing must have filled first, and on the system's
 * camera stack, where a push made for an element is popped before that element's draw ends. The
 * remaining routines draw outlines, guides and bars, and test the pointer against projected text.
 */
#include "ui/scene/ui_element_draw.h"

#include <cmath>
#include <cstring>

#include "engine/localize/localize.h"
#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/model/model.h"
#include "render/scene/scene.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_current_element.h"
#include "ui/menu/ui_system.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_primitives.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/ui_text.h"

namespace ui_element_draw_local {

// Shared by the draw routines below, which use screen_view directly without checking that it has
// been set up. The two getters set both views up on first use; perspective_view is copied before a
// camera alters it, so one scene's camera does not leak into the next.
alignas(16) GFX_VIEW screen_view;
alignas(16) GFX_VIEW perspective_view;
// Goes to 1 on the first setup and is not reset here, so the getters build the views once, while a
// direct call to VelkoMenu_BeginElementDrawing rebuilds them.
int32_t views_made = 0;

constexpr uint32_t kWarnScene = 1, kWarnCamera = 2, kWarnMaterial = 3;
constexpr uint32_t kMaterialRequest = 0x656AC9CDu;
constexpr uint32_t kMaterialName = 0x1D710FCCu;
constexpr uint32_t kMaterialHash = 0xFDEA9717u;
constexpr uint32_t kMaterialKeep = 0xA4537ABAu;
constexpr uint32_t kSheetWidth = 0x4DDB6A2Bu, kSheetHeight = 0xF2E1E039u;
constexpr uint32_t kSheetHorizontalAlign = 0x664570E0u, kSheetVerticalAlign = 0x60861BE3u;

float Float(KZUIDATABASE* db, uint32_t key, float fallback) {
  // The fallback is loaded before the lookup, so it stands whenever the lookup writes nothing. Int
  // and Hash work the same way.
  float v = fallback;
  KZUIDATABASE::GetFloat(db, key, &v);
  return v;
}
int32_t Int(KZUIDATABASE* db, uint32_t key, int32_t fallback) {
  int32_t v = fallback;
  KZUIDATABASE::GetInt(db, key, &v);
  return v;
}
uint32_t Hash(KZUIDATABASE* db, uint32_t key, uint32_t fallback = 0) {
  uint32_t v = fallback;
  KZUIDATABASE::GetHash(db, key, &v);
  return v;
}
// Tests presence, not value: an attribute holding 0 still answers 1, which PlaceLocator depends on
// for its cached marker. A null database answers 0.
int32_t Has(KZUIDATABASE* db, uint32_t key) {
  UI_VALUE v;
  return db && db->Lookup(key, &v) ? 1 : 0;
}

int32_t Visible(KZUIDATABASE* db, int32_t fallback) { return Int(db, KZUI_ATTR_VISIBLE, fallback); }

// The node whose definition holds the material: the entry material
// requests are answered on.
GFX_SCENE_NODE* NodeOfMaterial(GFX_SCENE_INSTANCE* scene, const GFX_MATERIAL* material) {
  // A null material leaves nodes null, which ends the search before it starts, so a failed
  // material lookup can be passed straight in.
  GFX_SCENE_NODE* nodes = material ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
    const GFX_SCENE_DEFINITION* d = nodes[i].definition.get();
    const GFX_MATERIAL* first = d ? d->materials.get() : nullptr;
    // The materials of a definition lie in one array, so a pointer from first up to, but not
    // including, first + material_count belongs to that node.
    if (first && material >= first && material < first + d->material_count) return &nodes[i];
  }
  return nullptr;
}

GFX_SCENE_INSTANCE* FindScene(uint32_t name) {
  // Name 0 means that no scene was given and skips the resource lookup.
  return name ? static_cast<GFX_SCENE_INSTANCE*>(VelkoMenu_FindUiResource(KZUI_ELEMENT_DATA_KIND, name, KZUISCENE_TYPE))
              : nullptr;
}

// A 16-bit angle from degrees, halves away from zero.
int32_t Angle(float degrees) {
  // A full turn is 65536 units and the sign is reversed: 90 degrees gives -16384. The cast
  // truncates toward zero, so half a unit is added away from zero first. The result is not
  // wrapped, so 360 gives -65536 rather than 0.
  const double a = -static_cast<double>(degrees) * 65536.0 / 360.0;
  return static_cast<int32_t>(a < 0 ? a - 0.5 : a + 0.5);
}

// x by the anchor mode, with the element's half extent, margins and scale.
float Anchor(int32_t mode, float position, float half, float low, float high, float scale) {
  // Mode 1 puts position + low * scale on -half, mode 2 puts position + high * scale on half, and
  // mode 3 centres the span from low to high on 0. With half 320, low -10 and scale 2, mode 1
  // gives -320 + 20 = -300. Modes 1 to 3 ignore the position passed in.
  switch (mode) {
    case 1: return -half - low * scale;
    case 2: return half - high * scale;
    case 3: return -0.5f * (low + high) * scale;
    default: return position;
  }
}

void Multiply(KZMATRIX* out, const KZMATRIX& a, const KZMATRIX& b) { Util_MultiplyMatrices(out, &a, &b); }

constexpr KZMATRIX kIdentity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

void DrawChildren(UI_SYSTEM* s, KZUIELEMENT* e, const KZMATRIX* world) {
  // Children are drawn in sibling order, and each passes through VelkoMenu_DrawElement again, so
  // blinking, visibility and callbacks are decided per child.
  for (KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling()) VelkoMenu_DrawElement(s, c, world);
}

// The perspective view from z 600 toward the canvas, with the camera's
// frame and lens when there is one.
void PerspectiveView(UI_SYSTEM* s, GFX_VIEW* view, const uint8_t* camera) {
  *view = perspective_view;
  float lens = KZUI_DEFAULT_LENS;
  if (camera) {
    // The camera record starts with its camera-to-world matrix and holds the zoom as a float at
    // byte 80. Copying the bytes out avoids any demand on the record's alignment.
    std::memcpy(&view->camera_to_world, camera, sizeof(KZMATRIX));
    // The matrix was written directly, so whatever is derived from it has to be marked stale,
    // while its own stale bit is cleared so that the copied frame counts as current.
    view->dirty = static_cast<uint8_t>((view->dirty | GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION |
                                        GFX_VIEW_DIRTY_FRUSTUM) &
                                       ~GFX_VIEW_DIRTY_CAMERA_TO_WORLD);
    float zoom;
    std::memcpy(&zoom, camera + 80, 4);
    // The factor is about 1/15, so a zoom of 15 gives a lens of about 1.
    lens = zoom * 0.06666667f;
  }
  // The horizontal scale shrinks as the canvas widens: a half width of 320 gives 2 * lens, and
  // 426.67 gives about 1.5 * lens. A half width of zero or less is treated as 320, which also
  // keeps the division valid. The system must not be null here.
  const float hw = s->half_width > 0.0f ? s->half_width : 320.0f;
  view->SetXScale(1, 640.0f / hw * lens);
}

// A selector attribute as an index: an integer as it stands, a hash or
// text resolved once through find and rewritten as the integer; -1 when
// missing or not found.
template <typename FIND>
int32_t Selector(KZUIDATABASE* db, uint32_t key, FIND find) {
  UI_VALUE v;
  if (!db || !db->Lookup(key, &v)) return -1;
  // Values that are neither hash nor text are returned as integers without a range check, so the
  // caller has to test the index against its own array.
  if (v.tag != UI_TAG_HASH && v.tag != UI_TAG_STRING) return UI_VALUE::ToInt(&v, db);
  const int32_t index = find(UI_VALUE::ToHash(&v, db));
  // Only a successful search is stored. A name that is not found stays in place and is searched
  // for again on the next call, while a found one is replaced by its index and the name is gone
  // from the attribute.
  if (index >= 0) {
    const UI_VALUE i = UI_VALUE::Int(index);
    db->SetValue(key, &i);
  }
  return index;
}

// A locator moves its bone in the part's palette to the element's place
// plus its x and y: anchoring rebases x and y on the bone's offset from the
// element once, so the bone stays where the scene put it until they change.
void PlaceLocator(GFX_SCENE_INSTANCE* scene, const KZMATRIX* world, KZUIELEMENT* locator) {
  KZUIDATABASE* db = UiElement_Database(locator);
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  const int32_t part_index = Selector(db, KZUI_ATTR_LOCATOR_PART, [&](uint32_t hash) {
    for (int32_t i = 0; parts && i < scene->part_count; ++i)
      if (parts[i].name_hash == hash) return i;
    return -1;
  });
  // Covers both a failed search and an integer selector that lies outside this scene's parts.
  if (!parts || part_index < 0 || part_index >= scene->part_count) return;
  GFX_SCENE_PART& part = parts[part_index];
  const GFX_MODEL* model = part.model.get();
  KZMATRIX* palette = part.world_matrices.get();
  if (!model || !palette) return;
  const int32_t bone = Selector(db, KZUI_ATTR_LOCATOR_BONE, [&](uint32_t hash) {
    const GFX_MODEL_JOINT* joints = model->joints.get();
    for (uint32_t j = 0; joints && j < model->joint_count; ++j)
      if (joints[j].name_hash == hash) return static_cast<int32_t>(j);
    return -1;
  });
  // The sign is tested before the cast, since a negative bone would turn into a large unsigned
  // number.
  if (bone < 0 || static_cast<uint32_t>(bone) >= model->joint_count) return;
  KZMATRIX& m = palette[bone];
  float x = Float(db, KZUI_ATTR_X, 0.0f), y = Float(db, KZUI_ATTR_Y, 0.0f);
  if (!Has(db, KZUI_ATTR_LOCATOR_CACHED)) {
    // On the first pass the bone's offset from the element is taken out of x and y. With the
    // element at 100, the bone at 130 and x at 35, the offset is 30, x becomes 5 and the bone
    // lands on 135, which is the element's place plus the original x.
    const float ox = m.m[3][0] - world->m[3][0], oy = m.m[3][1] - world->m[3][1];
    const UI_VALUE vox = UI_VALUE::Float(ox), voy = UI_VALUE::Float(oy);
    db->SetValue(KZUI_ATTR_LOCATOR_ORIGIN_X, &vox);
    db->SetValue(KZUI_ATTR_LOCATOR_ORIGIN_Y, &voy);
    x -= ox;
    y -= oy;
    const UI_VALUE vx = UI_VALUE::Float(x), vy = UI_VALUE::Float(y), zero = UI_VALUE::Int(0);
    db->SetValue(KZUI_ATTR_X, &vx);
    db->SetValue(KZUI_ATTR_Y, &vy);
    // The marker counts by being present, so its value of 0 does not matter. Without it the offset
    // would be subtracted again on the next call and the bone would drift.
    db->SetValue(KZUI_ATTR_LOCATOR_CACHED, &zero);
  }
  // The move is added to the palette entry, so it needs a freshly posed bone; a second call on the
  // same pose would move the bone twice.
  m.m[3][0] += x;
  m.m[3][1] += y;
}

}  // namespace ui_element_draw_local

namespace UED = ui_element_draw_local;

// ------------------------------------------------------------------ update

void VelkoMenu_AdvanceSceneTime(UI_SYSTEM* s, KZUIELEMENT* e, float dt) {
  KZUIDATABASE* db = UiElement_Database(e);
  if (!db) return;
  const float speed = UED::Float(db, KZUI_ATTR_PLAY_SPEED, 0.0f);
  // A missing play speed reads as 0 and leaves the scene time as it is; a negative speed plays
  // backward.
  if (speed == 0.0f) return;
  const float t0 = UED::Float(db, KZUI_ATTR_SCENE_TIME, 0.0f);
  const float start = UED::Float(db, KZUI_ATTR_START_TIME, 0.0f);
  const float end = UED::Float(db, KZUI_ATTR_END_TIME, 0.0f);
  const int32_t loop = UED::Int(db, KZUI_ATTR_LOOP, 0);
  float t = t0 + speed * dt;
  uint32_t event = 0;
  if (speed > 0.0f && t >= end) {
    if (loop) {
      // Looping carries the overshoot over: with start 0 and end 10, a time of 10.5 continues at
      // 0.5. One length is taken off per call.
      t -= end - start;
    } else {
      t = end;
      // The event is raised only on the step that reaches the end. Later steps start at exactly
      // end, because the clamped value was stored, and stay silent. The backward case mirrors this
      // at start.
      if (t0 != end) event = KZUI_EVENT_SCENE_END;
    }
  } else if (speed < 0.0f && t <= start) {
    if (loop) {
      t += end - start;
    } else {
      t = start;
      if (t0 != start) event = KZUI_EVENT_SCENE_START;
    }
  }
  const UI_VALUE v = UI_VALUE::Float(t);
  db->SetValue(KZUI_ATTR_SCENE_TIME, &v);
  // Runs after the new time is stored, so a handler reads the clamped time, and a time it sets
  // itself is not overwritten here.
  if (event) VelkoMenu_RunElementEvent(e, s, event);
}

void VelkoMenu_UpdateSpreadsheetElement(UI_SYSTEM* s, KZUIELEMENT* e, float dt) {
  UI_SPREADSHEET_STATE* state = VelkoMenu_GetSheetState(e);
  if (!state) return;
  KZUIDATABASE* db = UiElement_Database(e);
  UI_SPREADSHEET_SETTINGS& h = state->head;
  const float x = UED::Float(db, KZUI_ATTR_X, h.x) + UED::Float(db, KZUI_ATTR_OFFSET_X, 0.0f);
  const float y = UED::Float(db, KZUI_ATTR_Y, h.y) + UED::Float(db, KZUI_ATTR_OFFSET_Y, 0.0f);
  const float z = UED::Float(db, KZUI_ATTR_Z, h.z) + UED::Float(db, KZUI_ATTR_OFFSET_Z, 0.0f);
  const float w = UED::Float(db, UED::kSheetWidth, h.width), ht = UED::Float(db, UED::kSheetHeight, h.height);
  const int32_t ha = UED::Int(db, UED::kSheetHorizontalAlign, h.horizontal_alignment);
  const int32_t va = UED::Int(db, UED::kSheetVerticalAlign, h.vertical_alignment);
  // Exact comparison is enough, because the settings hold the very values computed by an earlier
  // update. The area is set up again only after a difference, once the new fields are all in
  // place.
  if (x != h.x || y != h.y || z != h.z || w != h.width || ht != h.height || ha != h.horizontal_alignment ||
      va != h.vertical_alignment) {
    h.x = x;
    h.y = y;
    h.z = z;
    h.width = w;
    h.height = ht;
    h.horizontal_alignment = ha;
    h.vertical_alignment = va;
    VelkoMenu_SetSpreadsheetArea(state);
  }
  if (s && VelkoMenu_GetUiDebugPicking()) VelkoMenu_SetSpreadsheetPointer(state, s->pointer_button, s->pointer_x, s->pointer_y);
  // Comes last so that this step already works with the new area and pointer.
  VelkoMenu_UpdateSpreadsheet(state, dt);
}

void VelkoMenu_UpdateElement(UI_SYSTEM* s, KZUIELEMENT* e, float dt, int32_t running) {
  if (!e) return;
  // The callback comes before the countdown, so a countdown it sets is already reduced in this
  // same update. Custom elements receive it without needing the flag.
  if ((e->flag_byte & KZUIELEMENT_BYTE_PER_FRAME) || e->kind == KZUI_KIND_CUSTOM)
    UI_SYSTEM::DispatchElementCallback(s, KZUI_CALLBACK_UPDATE, e);
  KZUIDATABASE* db = UiElement_Database(e);
  float t;
  // While not running, a countdown keeps its remaining time. With 0.05 left and a step of 0.02 it
  // stores 0.03; with 0.01 left it finishes. A value that is already zero or negative is removed
  // without an event.
  if (running && db && KZUIDATABASE::GetFloat(db, KZUI_ATTR_COUNTDOWN, &t)) {
    if (!(t > 0.0f)) {
      db->Remove(KZUI_ATTR_COUNTDOWN);
    } else if (!(t - dt > 0.0f)) {
      // Removed before the event runs, so that a handler may start a new countdown without having
      // it deleted here.
      db->Remove(KZUI_ATTR_COUNTDOWN);
      VelkoMenu_RunElementEvent(e, s, KZUI_EVENT_COUNTDOWN_DONE);
    } else {
      const UI_VALUE v = UI_VALUE::Float(t - dt);
      db->SetValue(KZUI_ATTR_COUNTDOWN, &v);
    }
  }
  // Kinds that return here do not have their children updated; a group advances its own time and
  // then falls out to the child loop. Spreadsheets are updated even when running is 0.
  switch (e->kind) {
    case KZUI_KIND_SCENE:
      if (running) VelkoMenu_AdvanceSceneTime(s, e, dt);
      return;
    case KZUI_KIND_GROUP:
      if (running) VelkoMenu_AdvanceSceneTime(s, e, dt);
      break;
    case KZUI_KIND_SPREADSHEET:
      VelkoMenu_UpdateSpreadsheetElement(s, e, dt);
      return;
    case KZUI_KIND_TEXT:
    case KZUI_KIND_IMAGE:
    case KZUI_KIND_CUSTOM:
    case KZUI_KIND_PART_TEXT:
      return;
    default:
      break;
  }
  // The next sibling is read after the child's update, so a handler run for that child must leave
  // it valid and linked.
  for (KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling()) VelkoMenu_UpdateElement(s, c, dt, running);
}

// -------------------------------------------------------------------- draw

void VelkoMenu_BeginElementDrawing(UI_SYSTEM*) {
  // The system argument is not used, which is why the getters can pass null.
  VelkoMenu_SetupUiView(&UED::screen_view);
  VelkoMenu_ApplyViewAspect(&UED::perspective_view);
  const KZVECTOR4 eye{0, 0, 600, 1}, target{0, 0, 0, 1};
  UED::perspective_view.LookAt(&eye, &target);
  UED::views_made = 1;
}

GFX_VIEW* VelkoMenu_GetUiScreenView() {
  if (!UED::views_made) VelkoMenu_BeginElementDrawing(nullptr);
  return &UED::screen_view;
}

GFX_VIEW* VelkoMenu_GetUiPerspectiveView() {
  if (!UED::views_made) VelkoMenu_BeginElementDrawing(nullptr);
  return &UED::perspective_view;
}

void VelkoMenu_DrawElement(UI_SYSTEM* s, KZUIELEMENT* e, const KZMATRIX* parent) {
  if (!e) return;
  KZUIDATABASE* db = UiElement_Database(e);
  if ((e->flags & KZUIELEMENT_FLAG_BLINK) && s && s->blink_off) return;
  // An element without the visible attribute is hidden. This return skips its callbacks and
  // whatever its draw routine would have drawn below it.
  if (!UED::Visible(db, 0)) return;
  // The callback can still change attributes for this draw, since the routines below read them
  // afterward. Visibility has already been tested, so hiding the element here takes effect at its
  // next draw.
  if (e->flag_byte & KZUIELEMENT_BYTE_BEFORE_DRAW) UI_SYSTEM::DispatchElementCallback(s, KZUI_CALLBACK_BEFORE_DRAW, e);
  switch (e->kind) {
    case KZUI_KIND_SCENE: VelkoMenu_DrawSceneElement(s, e, parent); break;
    case KZUI_KIND_GROUP: VelkoMenu_DrawGroupElement(s, e, parent); break;
    case KZUI_KIND_TEXT: VelkoMenu_DrawTextElement(s, e, parent); break;
    case KZUI_KIND_IMAGE: VelkoMenu_DrawImageElement(s, e, parent); break;
    case KZUI_KIND_CUSTOM: UI_SYSTEM::DispatchElementCallback(s, KZUI_CALLBACK_DRAW_CUSTOM, e); break;
    case KZUI_KIND_SPREADSHEET: VelkoMenu_DrawSpreadsheetElement(s, e, parent); break;
    case KZUI_KIND_SHEET_PAGE: VelkoMenu_DrawPageOutline(s, e, parent); break;
    case KZUI_KIND_SHEET_COLUMN: VelkoMenu_DrawColumnOutline(s, e, parent); break;
    // Material and locator elements end up here and draw nothing themselves; the scene element
    // that owns them handles them.
    default: break;
  }
  if (e->flag_byte & KZUIELEMENT_BYTE_AFTER_DRAW) UI_SYSTEM::DispatchElementCallback(s, KZUI_CALLBACK_AFTER_DRAW, e);
}

KZMATRIX VelkoMenu_ComputeElementTransform(UI_SYSTEM* s, const KZMATRIX* parent, KZUIELEMENT* e) {
  KZUIDATABASE* db = UiElement_Database(e);
  // Without a system the half extents are 0, so edge anchoring is measured from the centre.
  const float hw = s ? s->half_width : 0.0f, hh = s ? s->half_height : 0.0f;
  const float sx = UED::Float(db, KZUI_ATTR_SCALE_X, 1.0f), sy = UED::Float(db, KZUI_ATTR_SCALE_Y, 1.0f);
  const float sz = UED::Float(db, KZUI_ATTR_SCALE_Z, 1.0f);
  const int32_t ax = UED::Int(db, KZUI_ATTR_ANCHOR_X, 0), ay = UED::Int(db, KZUI_ATTR_ANCHOR_Y, 0);
  const float left = UED::Float(db, KZUI_ATTR_LEFT, 0.0f), right = UED::Float(db, KZUI_ATTR_RIGHT, 0.0f);
  const float top = UED::Float(db, KZUI_ATTR_TOP, 0.0f), bottom = UED::Float(db, KZUI_ATTR_BOTTOM, 0.0f);
  const float x = UED::Anchor(ax, UED::Float(db, KZUI_ATTR_X, 0.0f), hw, left, right, sx);
  const float y = UED::Anchor(ay, UED::Float(db, KZUI_ATTR_Y, 0.0f), hh, top, bottom, sy);
  const float z = UED::Float(db, KZUI_ATTR_Z, 0.0f);
  // Starts as pure scale, is then rotated, and gets its translation last, so position and offset
  // are neither scaled nor rotated by the element itself: scale 2, x 10 and offset 5 move it by
  // 15, not 30.
  KZMATRIX m{{{sx, 0, 0, 0}, {0, sy, 0, 0}, {0, 0, sz, 0}, {0, 0, 0, 1}}};
  const float rx = UED::Float(db, KZUI_ATTR_ROTATE_X, 0.0f), ry = UED::Float(db, KZUI_ATTR_ROTATE_Y, 0.0f);
  const float rz = UED::Float(db, KZUI_ATTR_ROTATE_Z, 0.0f);
  if (rx != 0.0f || ry != 0.0f || rz != 0.0f) Util_RotateMatrixXYZ(&m, UED::Angle(rx), UED::Angle(ry), UED::Angle(rz));
  m.m[3][0] += UED::Float(db, KZUI_ATTR_OFFSET_X, 0.0f) + x;
  m.m[3][1] += UED::Float(db, KZUI_ATTR_OFFSET_Y, 0.0f) + y;
  m.m[3][2] += UED::Float(db, KZUI_ATTR_OFFSET_Z, 0.0f) + z;
  KZMATRIX world;
  // Translation sits in the last row, so the element's own matrix goes first and the parent's is
  // applied to the result.
  UED::Multiply(&world, m, parent ? *parent : UED::kIdentity);
  if ((e->flags & KZUIELEMENT_FLAG_OUTLINE) || (s && (UI_SYSTEM::GetFlags(s) & UI_FLAG_OUTLINES))) {
    const float x0 = UED::Anchor(ax == 0 ? 1 : ax, x, hw, left, right, sx);
    const float x1 = UED::Anchor(2, x, hw, left, right, sx);
    const float y0 = UED::Anchor(ay == 0 ? 1 : ay, y, hh, top, bottom, sy);
    const float y1 = UED::Anchor(2, y, hh, top, bottom, sy);
    // The outline replaces the current view, so a caller has to set the view it wants after
    // calling this function. The corners are in the parent's space, hence parent instead of world.
    Gfx_SetView(&UED::screen_view);
    VelkoMenu_DrawOutlineBox(parent, 0xFFFF80FFu, x0, y0, x1, y1);
  }
  return world;
}

const uint8_t* VelkoMenu_FindSceneCamera(GFX_SCENE_INSTANCE* scene, uint32_t name) {
  if (!scene || !scene->cameras || name == 0) return nullptr;
  const uint8_t* cameras = Gfx_ScenePtr<uint8_t>(scene->cameras);
  for (int32_t i = 0; i < scene->camera_count; ++i) {
    // Camera records have a fixed size and keep their name hash at byte 68. The first match is
    // returned as a pointer into the scene's own data, so it is good only as long as that data is.
    const uint8_t* c = cameras + static_cast<size_t>(i) * GFX_SCENE_CAMERA_SIZE;
    uint32_t hash;
    std::memcpy(&hash, c + 68, 4);
    if (hash == name) return c;
  }
  return nullptr;
}

namespace ui_element_draw_local {
void SetSceneTimeFrom(KZUIDATABASE* db, GFX_SCENE_INSTANCE* scene) {
  const float t = Float(db, KZUI_ATTR_SCENE_TIME, 0.0f);
  // Applies the element's time to the scene that lends the camera, and skips the work when it
  // already stands there.
  if (scene->time != t) scene->SetTime(0, t);
}
}  // namespace ui_element_draw_local

const uint8_t* VelkoMenu_SelectCamera(UI_SYSTEM* s, KZUIDATABASE* db, GFX_SCENE_INSTANCE* scene, int32_t* pushed) {
  // Cleared before anything can return, because the caller pops the stack according to this value.
  if (pushed) *pushed = 0;
  const uint32_t camera_scene = UED::Hash(db, KZUI_ATTR_CAMERA_SCENE);
  if (camera_scene != 0 && camera_scene != KZUI_CAMERA_NONE) {
    GFX_SCENE_INSTANCE* from = UED::FindScene(camera_scene);
    if (!from) {
      UI_SYSTEM::Warn(s, UED::kWarnScene, camera_scene);
    } else {
      const uint32_t name = UED::Hash(db, KZUI_ATTR_CAMERA_NAME);
      const uint8_t* camera = VelkoMenu_FindSceneCamera(from, name);
      if (!camera) UI_SYSTEM::Warn(s, UED::kWarnCamera, name);
      // A camera that was not found is still pushed as null. The null on top then hides any outer
      // camera, so the choice falls through to the scene's own camera, and the caller still has a
      // push to undo.
      if (UI_SYSTEM::PushCamera(s, const_cast<uint8_t*>(camera)) && pushed) *pushed = 1;
      UED::SetSceneTimeFrom(db, from);
      if (camera) return camera;
    }
  }
  // A camera set by an enclosing group wins over the scene's own. A null entry, which a group
  // pushes for KZUI_CAMERA_NONE, passes the choice on.
  if (s && s->camera_top >= 0 && s->cameras[s->camera_top]) return static_cast<const uint8_t*>(s->cameras[s->camera_top]);
  const uint32_t own = UED::Hash(db, KZUI_ATTR_OWN_CAMERA);
  if (scene && own) {
    const uint8_t* camera = VelkoMenu_FindSceneCamera(scene, own);
    if (!camera) UI_SYSTEM::Warn(s, UED::kWarnCamera, own);
    return camera;
  }
  return nullptr;
}

void VelkoMenu_DrawSceneElement(UI_SYSTEM* s, KZUIELEMENT* e, const KZMATRIX* parent) {
  KZUIDATABASE* db = UiElement_Database(e);
  const uint32_t name = UED::Hash(db, KZUI_ATTR_RESOURCE);
  GFX_SCENE_INSTANCE* scene = UED::FindScene(name);
  if (!scene) {
    UI_SYSTEM::Warn(s, UED::kWarnScene, name);
    return;
  }
  const int32_t clear = UED::Int(db, KZUI_ATTR_CLEAR_DEPTH, 0);
  const int32_t flat = UED::Int(db, KZUI_ATTR_FLAT, 0);
  const float time = UED::Float(db, KZUI_ATTR_SCENE_TIME, 0.0f);
  const KZMATRIX world = VelkoMenu_ComputeElementTransform(s, parent, e);
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  // Recorded before the parts are submitted, so the clear affects what was drawn earlier and not
  // this scene.
  if (clear && writer) Gfx_ClearColor(writer, 1, 1.0f, 0, 1, 0, 0);
  int32_t pushed = 0;
  const uint8_t* camera = VelkoMenu_SelectCamera(s, db, scene, &pushed);
  alignas(16) GFX_VIEW view;
  // A flat scene ignores the selected camera, although the selection above has still run, with its
  // push and its change of the lending scene's time.
  if (flat) view = UED::screen_view;
  else UED::PerspectiveView(s, &view, camera);
  Gfx_SetView(&view);

  // The parts follow the element when it moved.
  int32_t moved = 0;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  // The parts all receive the same matrix, so comparing the first one is enough to detect a move.
  // The locator flag forces the rewrite at each draw, which in turn forces a new pose for the
  // locators to start from.
  if (parts && scene->part_count > 0 &&
      ((e->flags & KZUIELEMENT_FLAG_LOCATORS) || std::memcmp(&parts[0].local, &world, sizeof world) != 0)) {
    for (int32_t i = 0; i < scene->part_count; ++i) parts[i].local = world;
    moved = 1;
  }
  // A set time poses the parts afresh, so the locators place their bones
  // again after it; paused, the time is forced and poses them too.
  int32_t timed = 0;
  if (s && (UI_SYSTEM::GetFlags(s) & UI_FLAG_PAUSED)) {
    scene->SetTime(1, time);
    timed = 1;
  } else if (moved || scene->time != time) {
    scene->SetTime(0, time);
    timed = 1;
  }

  if (e->flags & (KZUIELEMENT_FLAG_MATERIALS | KZUIELEMENT_FLAG_LOCATORS)) {
    for (KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling()) {
      if (c->kind == KZUI_KIND_LOCATOR) {
        // Skipped when no new pose was made, since PlaceLocator adds to the bone's current
        // position.
        if (timed) UED::PlaceLocator(scene, &world, c);
        continue;
      }
      if (c->kind != KZUI_KIND_MATERIAL) continue;
      KZUIDATABASE* cdb = UiElement_Database(c);
      int32_t request;
      if (!cdb || !KZUIDATABASE::GetInt(cdb, UED::kMaterialRequest, &request)) continue;
      // A request of 0 is answered once: it is removed here and still dispatched below. Any other
      // value stays and is dispatched at each draw.
      if (request == 0) cdb->Remove(UED::kMaterialRequest);
      const uint32_t material = UED::Hash(cdb, UED::kMaterialName);
      GFX_SCENE_NODE* found = UED::NodeOfMaterial(scene, Gfx_FindSceneInstanceMaterial(scene, material));
      if (!found) {
        UI_SYSTEM::Warn(s, UED::kWarnMaterial, material);
        continue;
      }
      // The handlers change the node's parameters while the frame is
      // recorded: unless kept, it is no longer drawn from its own data.
      int32_t keep = 0;
      if (!KZUIDATABASE::GetInt(cdb, UED::kMaterialKeep, &keep) || !keep) found->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
      UI_SYSTEM::DispatchMaterialRequest(s, found, UED::Hash(cdb, UED::kMaterialHash), e, c);
    }
  }
  // Submitted after the locators and material handlers, so that their changes are in place when
  // the parts are handed over.
  scene->SubmitParts();
  if (pushed) UI_SYSTEM::PopCamera(s);
}

void VelkoMenu_DrawGroupElement(UI_SYSTEM* s, KZUIELEMENT* e, const KZMATRIX* parent) {
  // A group without children returns before its transform is computed, so it shows no outline
  // either.
  if (!e->FirstChild()) return;
  KZUIDATABASE* db = UiElement_Database(e);
  const KZMATRIX world = VelkoMenu_ComputeElementTransform(s, parent, e);
  int32_t pushed = 0;
  const uint32_t camera_scene = UED::Hash(db, KZUI_ATTR_CAMERA_SCENE);
  // camera_top is the index of the last entry, so the next slot has to lie below the capacity.
  // When the stack is full the children are drawn with the camera already in force.
  if (camera_scene && s && s->camera_top + 1 < UI_CAMERA_CAPACITY) {
    if (camera_scene == KZUI_CAMERA_NONE) {
      pushed = UI_SYSTEM::PushCamera(s, nullptr);
    } else if (GFX_SCENE_INSTANCE* scene = UED::FindScene(camera_scene)) {
      const uint32_t name = UED::Hash(db, KZUI_ATTR_CAMERA_NAME);
      // A zero or default name pushes nothing and leaves an outer camera in effect, unlike
      // KZUI_CAMERA_NONE, which hides it.
      if (name != 0 && name != KZUI_CAMERA_DEFAULT) {
        if (const uint8_t* camera = VelkoMenu_FindSceneCamera(scene, name)) {
          pushed = UI_SYSTEM::PushCamera(s, const_cast<uint8_t*>(camera));
          UED::SetSceneTimeFrom(db, scene);
        } else {
          UI_SYSTEM::Warn(s, UED::kWarnScene, name);
        }
      }
    } else {
      UI_SYSTEM::Warn(s, UED::kWarnScene, camera_scene);
    }
  }
  UED::DrawChildren(s, e, &world);
  if (pushed) UI_SYSTEM::PopCamera(s);
}

void VelkoMenu_DrawTextElement(UI_SYSTEM* s, KZUIELEMENT* e, const KZMATRIX* parent) {
  KZUITEXT* text = VelkoMenu_GetUiTextObject();
  if (!text) return;
  KZUIDATABASE* db = UiElement_Database(e);
  const KZMATRIX world = VelkoMenu_ComputeElementTransform(s, parent, e);
  // The text object is shared between draws, so the state of the last text is cleared before this
  // one's is filled in.
  text->Reset();
  std::memcpy(text->transform, world.m, sizeof world.m);
  // The text box runs from top 0 to bottom = height, with y growing downward, so the y axis row is
  // negated. The position in the last row is left alone.
  for (float& v : text->transform[1]) v = -v;
  Gfx_SetView(&UED::screen_view);
  text->justification = KZTEXT_JUSTIFY_CENTRE;
  text->shadow_colour = 0xFF000000u;
  text->colour = static_cast<uint32_t>(UED::Int(db, KZUI_ATTR_COLOUR, static_cast<int32_t>(0xFFFFFFFFu)));
  text->font_key = UED::Hash(db, KZUI_ATTR_STYLE);
  const float width = UED::Float(db, KZUI_ATTR_TEXT_WIDTH, 300.0f);
  const float height = UED::Float(db, KZUI_ATTR_TEXT_HEIGHT, 100.0f);
  text->reserved2[0] = static_cast<uint32_t>(UED::Int(db, KZUI_ATTR_LAYOUT_WORD, 0));
  // The box hangs on the element's origin according to alignment: for a width of 300, 0 gives 0 to
  // 300, 1 gives -300 to 0, and other values give -150 to 150 with the centred justification set
  // above.
  const int32_t alignment = UED::Int(db, KZUI_ATTR_ALIGNMENT, 2);
  switch (alignment) {
    case 0:
      text->left = 0.0f;
      text->right = width;
      text->justification = KZTEXT_JUSTIFY_LEFT;
      break;
    case 1:
      text->left = -width;
      text->right = 0.0f;
      text->justification = KZTEXT_JUSTIFY_RIGHT;
      break;
    default:
      text->left = -0.5f * width;
      text->right = 0.5f * width;
      break;
  }
  text->top = 0.0f;
  text->bottom = height;
  text->SelectFont();
  // Returns before the owner, the current element and the sample string are set, so there is
  // nothing to undo. A return added further down would have to clear them.
  if (!text->font) return;
  // The text's owner is the current-element record the token handlers
  // read the drawn element's values through while the text expands.
  text->owner = e;
  text->owner_type = KZUIELEMENT_TYPE;
  VelkoMenu_SetCurrentElement(KZUIELEMENT_TYPE, e);
  const uint32_t id = UED::Hash(db, KZUI_ATTR_TEXT_ID, KZUI_SAMPLE_TEXT_ID);
  UI_SAMPLE_STRING_TABLE::Set(id, u"Sample");
  void* head = VelkoMenu_GetTextTokenList();
  // The entry points at the local head and the list at the local entry, so both are good only
  // during the print call.
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  text->PrintText(id, head ? &list : nullptr);
  UI_SAMPLE_STRING_TABLE::Clear();
  VelkoMenu_ClearCurrentElement();
  // The text object outlives this draw, so it must not keep a pointer to the element.
  text->owner = nullptr;
  text->owner_type = 0;
}

void VelkoMenu_DrawImageElement(UI_SYSTEM* s, KZUIELEMENT* e, const KZMATRIX* parent) {
  KZUIDATABASE* db = UiElement_Database(e);
  const KZMATRIX world = VelkoMenu_ComputeElementTransform(s, parent, e);
  const uint32_t name = UED::Hash(db, KZUI_ATTR_RESOURCE);
  // With no resource name the texture is null, and the quad is still drawn.
  auto* texture = name ? static_cast<GFX_TEXTURE*>(
                             Util_FindResource(KZUI_ELEMENT_DATA_KIND, 0, name, KZUI_TEXTURE_TYPE, 0, nullptr, 0))
                       : nullptr;
  Gfx_SetView(&UED::screen_view);
  const float w = UED::Float(db, KZUI_ATTR_IMAGE_WIDTH, 64.0f), h = UED::Float(db, KZUI_ATTR_IMAGE_HEIGHT, 64.0f);
  const float ua = UED::Float(db, KZUI_ATTR_UA, 0.0f), va = UED::Float(db, KZUI_ATTR_VA, 0.0f);
  const float ub = UED::Float(db, KZUI_ATTR_UB, 1.0f), vb = UED::Float(db, KZUI_ATTR_VB, 1.0f);
  // Centred on the element, with y upward: 64 by 64 spans -32 to 32 both ways. The corners go
  // round the edge as the fan needs, and va belongs to the upper side.
  const GFX_PLAIN_VERTEX v[4] = {{-w / 2, h / 2, 0, 0xFFFFFFFFu, ua, va},
                                 {w / 2, h / 2, 0, 0xFFFFFFFFu, ub, va},
                                 {w / 2, -h / 2, 0, 0xFFFFFFFFu, ub, vb},
                                 {-w / 2, -h / 2, 0, 0xFFFFFFFFu, ua, vb}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_FAN, v, 4, texture, world.m);
}

void VelkoMenu_DrawSpreadsheetElement(UI_SYSTEM*, KZUIELEMENT* e, const KZMATRIX*) {
  UI_SPREADSHEET_STATE* state = VelkoMenu_GetSheetState(e);
  if (!state) return;
  Gfx_SetView(&UED::screen_view);
  // The parent matrix is not used; the sheet is placed by the settings that
  // VelkoMenu_UpdateSpreadsheetElement keeps.
  VelkoMenu_DrawSpreadsheet(state);
}

void VelkoMenu_DrawColumnOutline(UI_SYSTEM*, KZUIELEMENT* e, const KZMATRIX* parent) {
  const float w = UED::Float(UiElement_Database(e), UED::kSheetWidth, 300.0f);
  Gfx_SetView(&UED::screen_view);
  VelkoMenu_DrawDoubleOutlineBox(parent, 0xFFC0FFFFu, -w / 2, -200.0f, w / 2, 200.0f);
}

void VelkoMenu_DrawPageOutline(UI_SYSTEM*, KZUIELEMENT* e, const KZMATRIX* parent) {
  float total = 0.0f;
  // The total is needed before the first column can be placed. Widths 300 and 200 give 500, so the
  // columns span -250 to 50 and 50 to 250. Both loops must use the same visibility test and
  // default width, or the columns would no longer fill the page.
  for (KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling())
    if (UED::Visible(UiElement_Database(c), 0)) total += UED::Float(UiElement_Database(c), UED::kSheetWidth, 300.0f);
  Gfx_SetView(&UED::screen_view);
  VelkoMenu_DrawDoubleOutlineBox(parent, 0xFFC0FFFFu, -total / 2, -200.0f, total / 2, 200.0f);
  float x = -total / 2;
  for (KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling()) {
    if (!UED::Visible(UiElement_Database(c), 0)) continue;
    const float w = UED::Float(UiElement_Database(c), UED::kSheetWidth, 300.0f);
    VelkoMenu_DrawDoubleOutlineBox(parent, 0xFFFFC0C0u, x, -200.0f, x + w, 200.0f);
    x += w;
  }
}

// ---------------------------------------------------------------- overlays

void VelkoMenu_DrawOutlineBox(const KZMATRIX* m, uint32_t colour, float x0, float y0, float x1, float y1) {
  const float (*matrix)[4] = m ? m->m : nullptr;
  // The first corner is repeated to close the line strip.
  const GFX_PLAIN_VERTEX strip[5] = {{x0, y0, 1, colour, 0, 0}, {x1, y0, 1, colour, 0, 0}, {x1, y1, 1, colour, 0, 0},
                                     {x0, y1, 1, colour, 0, 0}, {x0, y0, 1, colour, 0, 0}};
  UiDraw_Primitives(UI_PRIM_LINE_STRIP, strip, 5, nullptr, matrix);
  const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
  // A 4 by 4 mark at the centre of the box. A triangle strip takes its corners in zigzag order,
  // not round the edge.
  const GFX_PLAIN_VERTEX quad[4] = {{cx - 2, cy - 2, 1, colour, 0, 0}, {cx + 2, cy - 2, 1, colour, 0, 0},
                                    {cx - 2, cy + 2, 1, colour, 0, 0}, {cx + 2, cy + 2, 1, colour, 0, 0}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, quad, 4, nullptr, matrix);
}

void VelkoMenu_DrawDoubleOutlineBox(const KZMATRIX* m, uint32_t colour, float x0, float y0, float x1, float y1) {
  // The inner box is inset by one unit, which assumes x0 < x1 and y0 < y1. Both boxes share one
  // strip, so a short diagonal joins their first corners.
  const float a0 = x0 + 1, b0 = y0 + 1, a1 = x1 - 1, b1 = y1 - 1;
  const GFX_PLAIN_VERTEX strip[10] = {{x0, y0, 1, colour, 0, 0}, {x1, y0, 1, colour, 0, 0}, {x1, y1, 1, colour, 0, 0},
                                      {x0, y1, 1, colour, 0, 0}, {x0, y0, 1, colour, 0, 0}, {a0, b0, 1, colour, 0, 0},
                                      {a1, b0, 1, colour, 0, 0}, {a1, b1, 1, colour, 0, 0}, {a0, b1, 1, colour, 0, 0},
                                      {a0, b0, 1, colour, 0, 0}};
  UiDraw_Primitives(UI_PRIM_LINE_STRIP, strip, 10, nullptr, m ? m->m : nullptr);
}

void VelkoMenu_DrawSafeAreaGuides(UI_SYSTEM* s, const KZMATRIX* identity) {
  const float hh = s ? s->half_height : 240.0f;
  const uint32_t c = 0xFFFFFF00u;
  Gfx_SetView(&UED::screen_view);
  // Widths follow from the height alone, not from the canvas width: a half height of 240 gives 216
  // by 384 here. Below, 85 percent gives a half height of 204, with half widths of about 362.7 for
  // 16:9 and 272 for 4:3.
  const float h9 = 0.9f * hh, w9 = 16.0f / 9.0f * h9;
  const GFX_PLAIN_VERTEX outer[5] = {{-w9, -h9, 1, c, 0, 0}, {w9, -h9, 1, c, 0, 0}, {w9, h9, 1, c, 0, 0},
                                     {-w9, h9, 1, c, 0, 0}, {-w9, -h9, 1, c, 0, 0}};
  UiDraw_Primitives(UI_PRIM_LINE_STRIP, outer, 5, nullptr, identity ? identity->m : nullptr);
  const float h85 = 0.85f * hh, w85 = 16.0f / 9.0f * h85, n85 = 4.0f / 3.0f * h85;
  // The line that joins the wide box to the narrow one runs along their common edge at -h85, so it
  // adds no visible stroke.
  const GFX_PLAIN_VERTEX inner[10] = {{-w85, -h85, 1, c, 0, 0}, {w85, -h85, 1, c, 0, 0}, {w85, h85, 1, c, 0, 0},
                                      {-w85, h85, 1, c, 0, 0},  {-w85, -h85, 1, c, 0, 0}, {-n85, -h85, 1, c, 0, 0},
                                      {n85, -h85, 1, c, 0, 0},  {n85, h85, 1, c, 0, 0},   {-n85, h85, 1, c, 0, 0},
                                      {-n85, -h85, 1, c, 0, 0}};
  UiDraw_Primitives(UI_PRIM_LINE_STRIP, inner, 10, nullptr, identity ? identity->m : nullptr);
  const GFX_PLAIN_VERTEX v[2] = {{0, -40, 1, c, 0, 0}, {0, 40, 1, c, 0, 0}};
  const GFX_PLAIN_VERTEX h[2] = {{-40, 0, 1, c, 0, 0}, {40, 0, 1, c, 0, 0}};
  UiDraw_Primitives(UI_PRIM_LINE_STRIP, v, 2, nullptr, identity ? identity->m : nullptr);
  UiDraw_Primitives(UI_PRIM_LINE_STRIP, h, 2, nullptr, identity ? identity->m : nullptr);
}

void VelkoMenu_DrawSideBars(UI_SYSTEM* s, const KZMATRIX* identity) {
  const float hw = s ? s->half_width : 320.0f, hh = s ? s->half_height : 240.0f;
  // Bars fill the space between a 4:3 picture and the canvas sides. With half height 240 the edge
  // is 320, so a half width of 320 leaves bars of no width.
  const float edge = 4.0f / 3.0f * hh;
  const uint32_t c = 0xFF000000u;
  Gfx_SetView(&UED::screen_view);
  const GFX_PLAIN_VERTEX a[4] = {{-hw, -hh, 1, c, 0, 0}, {-edge, -hh, 1, c, 0, 0}, {-hw, hh, 1, c, 0, 0},
                                 {-edge, hh, 1, c, 0, 0}};
  const GFX_PLAIN_VERTEX b[4] = {{edge, -hh, 1, c, 0, 0}, {hw, -hh, 1, c, 0, 0}, {edge, hh, 1, c, 0, 0},
                                 {hw, hh, 1, c, 0, 0}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, a, 4, nullptr, identity ? identity->m : nullptr);
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, b, 4, nullptr, identity ? identity->m : nullptr);
}

int32_t VelkoMenu_PointInQuad(const float q[4][2], float x, float y) {
  int32_t positive = 0, negative = 0;
  for (int i = 0; i < 4; ++i) {
    const float* a = q[i];
    const float* b = q[(i + 1) % 4];
    // The sign tells on which side of the edge the point lies. For the unit square, (0.5, 0.5)
    // gives 0.5 on each edge, while (2, 0.5) gives 0.5 on the first and -1 on the second, so it is
    // outside.
    const float cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
    if (cross > 0.0f) ++positive;
    if (cross < 0.0f) ++negative;
  }
  // Accepts either winding, which projection may reverse. A point on an edge gives 0 there and
  // still counts as inside. The quad must be convex with its corners in order round the edge.
  return positive == 0 || negative == 0 ? 1 : 0;
}

int32_t VelkoMenu_PickTextBox(UI_SYSTEM* s, KZTEXT* text, KZUIELEMENT* element, GFX_SCENE_INSTANCE* scene) {
  // The test uses whichever view is current, so it has to be the one the text is shown in.
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (!s || !text || !view) return 0;
  const float corners[4][2] = {
      {text->left, text->top}, {text->right, text->top}, {text->right, text->bottom}, {text->left, text->bottom}};
  GFX_DEVICE_VIEWPORT vp;
  view->GetDeviceViewport(&vp);
  // Guards the divisions by the viewport size below.
  if (vp.width <= 0 || vp.height <= 0) return 0;
  float quad[4][2];
  float depth = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const float x = corners[i][0], y = corners[i][1];
    const float (*m)[4] = text->transform;
    // The corner lies in the text's own plane at z 0, so the third row of the matrix drops out.
    const KZVECTOR4 p{x * m[0][0] + y * m[1][0] + m[3][0], x * m[0][1] + y * m[1][1] + m[3][1],
                      x * m[0][2] + y * m[1][2] + m[3][2], 1.0f};
    KZVECTOR4 screen;
    view->Project(&p, &screen);
    // As fractions of the viewport, the pointer's own measure.
    quad[i][0] = (screen.x - static_cast<float>(vp.x)) / static_cast<float>(vp.width);
    quad[i][1] = (screen.y - static_cast<float>(vp.y)) / static_cast<float>(vp.height);
    // Sums to the average depth of the four corners.
    depth += 0.25f * screen.z;
  }
  if (!VelkoMenu_PointInQuad(quad, s->raw_pointer_x, s->raw_pointer_y)) return 0;
  // A hit replaces the earlier pick without comparing depths, so the last box hit is the one that
  // stays.
  s->pick_element = element;
  s->pick_scene = scene;
  s->pick_depth = depth;
  s->pick_flag = 1;
  return 1;
}

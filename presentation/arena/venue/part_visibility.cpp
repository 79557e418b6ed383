/*
 * Classifies scene parts by name, then sets or clears their hidden bit ahead of a draw.
 * Arena_ClassifySceneParts has to run first, because Arena_ApplyPartVisibility reads the class
 * word rather than the name. That function rewrites the hidden bit of each part, so
 * Arena_CullPartsByBounds, which can only hide, belongs after it. Crowd sections take another
 * path: Arena_CullSections builds the view's frustum into two file-level arrays, and
 * Arena_IsSectionVisible tests against them to choose the bits of the section part's first switch
 * word.
 */
#include "presentation/arena/venue/part_visibility.h"

#include <cmath>
#include <cstring>

#include "engine/resource/resource_parameters.h"
#include "league/game_mode/settings/general_options.h"
#include "presentation/arena/venue/arena_scene.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace part_visibility_local {

// Filled by Arena_CullSections and read by Arena_IsSectionVisible. Before the first cull the
// planes are zero, so each distance comes out 0 and a section with points reports as not visible.
float g_planes[6][4];
float g_corners[8][4];

size_t Length(const char16_t* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

bool Begins(const char16_t* name, const char16_t* text) {
  const size_t n = Length(text);
  for (size_t i = 0; i < n; ++i)
    if (name[i] != text[i]) return false;  // a shorter name stops at its terminator
  return true;
}

// The length test comes first because name + a - b would point before the string if the name were
// the shorter one.
bool Ends(const char16_t* name, const char16_t* text) {
  const size_t a = Length(name), b = Length(text);
  return a >= b && std::memcmp(name + a - b, text, b * sizeof(char16_t)) == 0;
}

GFX_SCENE_PART* Parts(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->parts ? Gfx_ScenePtr<GFX_SCENE_PART>(scene->parts) : nullptr;
}

void Hide(GFX_SCENE_PART& p) { p.flags |= GFX_PART_HIDDEN; }
void Show(GFX_SCENE_PART& p) { p.flags &= ~GFX_PART_HIDDEN; }

// The part's float parameter, false without one.
bool WindowBound(const GFX_SCENE_PART& p, uint32_t key, float* out) {
  auto* table = Gfx_ScenePtr<KZPARAMETER_TABLE>(p.parameter_table);
  KZPARAMETER_ROW* row = table ? Util_FindParameter(table, key) : nullptr;
  if (!row || row->kind == KZPARAMETER_KIND_POINTER) return false;
  std::memcpy(out, row->value, sizeof(float));
  return true;
}

int32_t Live() {
  const ARENA_SCENE_SERVICES& s = Arena_GetSceneServices();
  return s.Camera_IsMatchLive ? s.Camera_IsMatchLive() : 0;
}

// Plane k of the intersection of three planes; false when they are parallel.
bool Intersect(const float* a, const float* b, const float* c, float out[4]) {
  // Cramer's rule: the cross products weight the plane offsets, and d is the normals' triple
  // product, zero when there is no single common point. Planes (1,0,0,-1), (0,1,0,-2) and
  // (0,0,1,-3) give d = 1 and the point (1, 2, 3).
  const float bc[3] = {b[1] * c[2] - b[2] * c[1], b[2] * c[0] - b[0] * c[2], b[0] * c[1] - b[1] * c[0]};
  const float ca[3] = {c[1] * a[2] - c[2] * a[1], c[2] * a[0] - c[0] * a[2], c[0] * a[1] - c[1] * a[0]};
  const float ab[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const float d = a[0] * bc[0] + a[1] * bc[1] + a[2] * bc[2];
  if (d == 0.0f) return false;
  for (int k = 0; k < 3; ++k) out[k] = -(a[3] * bc[k] + b[3] * ca[k] + c[3] * ab[k]) / d;
  out[3] = 1.0f;
  return true;
}

}  // namespace part_visibility_local

namespace PVL = part_visibility_local;

uint32_t Arena_ClassifyPartName(const char16_t* name) {
  if (!name) return 0;
  // The tests are independent, so classes add up: "helicopter_shadow" gets 0x10000 | 0x8000 =
  // 0x18000 and must satisfy both the helicopter switch and the shadow pass.
  uint32_t bits = 0;
  if (PVL::Ends(name, u"reflection")) bits |= ARENA_PART_REFLECTION;
  if (PVL::Ends(name, u"shadow")) bits |= ARENA_PART_SHADOW;
  if (PVL::Begins(name, u"helicopter")) bits |= ARENA_PART_HELICOPTER;
  if (PVL::Begins(name, u"drink_cart")) bits |= ARENA_PART_CART;
  if (PVL::Begins(name, u"replay_monitor")) bits |= ARENA_PART_MONITOR;
  if (PVL::Begins(name, u"floodlight_off")) bits |= ARENA_PART_FLOODLIGHT_OFF;
  if (PVL::Begins(name, u"_stadium:floodlight_on")) bits |= ARENA_PART_FLOODLIGHT_ON | ARENA_PART_FLOODLIGHT_PASS;
  return bits;
}

void Arena_ClassifySceneParts(GFX_SCENE_INSTANCE* scene) {
  GFX_SCENE_PART* parts = PVL::Parts(scene);
  for (int32_t i = 0; parts && i < scene->part_count; ++i)
    parts[i].class_flags = (parts[i].class_flags & ~ARENA_PART_CLASS_BITS) | Arena_ClassifyPartName(parts[i].name.get());
}

void Arena_ApplyPartVisibility(GFX_SCENE_INSTANCE* scene, uint32_t pass_bits) {
  GFX_SCENE_PART* parts = PVL::Parts(scene);
  if (!parts) return;
  const ArenaSceneState& st = Arena_GetSceneState();
  const ARENA_SCENE_SERVICES& sv = Arena_GetSceneServices();
  if (!st.lights_and_glare && sv.Gfx_SelectSceneTechnique) {
    uint32_t technique = ARENA_TECHNIQUE_DEFAULT;
    if (pass_bits & ARENA_PASS_REFLECTION)
      technique = GameMode_GetStadiumDetailLevel() == 1 ? ARENA_TECHNIQUE_REFLECTION : ARENA_TECHNIQUE_REFLECTION_LOW;
    sv.Gfx_SelectSceneTechnique(scene, technique);
  }
  for (int32_t i = 0; i < scene->part_count; ++i) {
    GFX_SCENE_PART& p = parts[i];
    const uint32_t c = p.class_flags;
    // This test and the three after it outrank the pass: a part they hide stays hidden whatever
    // pass_bits holds.
    if (c & ARENA_PART_SWITCHED_OFF) {
      PVL::Hide(p);
      continue;
    }
    if ((c & ARENA_PART_HELICOPTER) && !st.helicopter_shown) {
      PVL::Hide(p);
      continue;
    }
    if ((c & ARENA_PART_FLOODLIGHT_ON) && !st.floodlights_on) {
      PVL::Hide(p);
      continue;
    }
    if ((c & ARENA_PART_FLOODLIGHT_OFF) && st.floodlights_on) {
      PVL::Hide(p);
      continue;
    }
    bool shown;
    // The first matching pass bit wins, so 0x3 is treated as a reflection pass. Glare has no
    // branch of its own: 0x4 alone follows the last rule, which rejects reflection, shadow and
    // floodlight-pass parts.
    if (pass_bits & ARENA_PASS_REFLECTION) {
      shown = (c & ARENA_PART_REFLECTION) != 0;
    } else if (pass_bits & ARENA_PASS_SHADOW) {
      shown = (c & ARENA_PART_SHADOW) != 0;
    } else if (pass_bits & ARENA_PASS_FLOODLIGHT) {
      shown = (c & ARENA_PART_FLOODLIGHT_PASS) != 0;
    } else {
      shown = !(c & (ARENA_PART_REFLECTION | ARENA_PART_SHADOW | ARENA_PART_FLOODLIGHT_PASS)) &&
              !(p.name_hash == ARENA_PART_MATCH_LIVE_ONLY && !PVL::Live());
    }
    if (shown)
      PVL::Show(p);
    else
      PVL::Hide(p);
  }
}

void Arena_CullPartsByBounds(GFX_SCENE_INSTANCE* scene) {
  GFX_SCENE_PART* parts = PVL::Parts(scene);
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (!parts || !view) return;
  view->UpdateOrientation();
  const float ex = view->camera_to_world.m[3][0], ez = view->camera_to_world.m[3][2];
  for (int32_t i = 0; i < scene->part_count; ++i) {
    GFX_SCENE_PART& p = parts[i];
    if ((p.flags & GFX_PART_HIDDEN) || !p.parameter_table) continue;
    float v;
    // Each && makes sure v is filled before it is compared, and a missing bound does not hide the
    // part. The comparisons are strict: with a largest X of 500, a camera at 500 keeps the part
    // and one at 501 hides it.
    if ((PVL::WindowBound(p, ARENA_WINDOW_LARGEST_X, &v) && ex > v) ||
        (PVL::WindowBound(p, ARENA_WINDOW_LARGEST_Z, &v) && ez > v) ||
        (PVL::WindowBound(p, ARENA_WINDOW_SMALLEST_X, &v) && ex < v) ||
        (PVL::WindowBound(p, ARENA_WINDOW_SMALLEST_Z, &v) && ez < v))
      PVL::Hide(p);
  }
}

GFX_SCENE_PART* Arena_FindScenePart(GFX_SCENE_INSTANCE* scene, uint32_t key) {
  GFX_SCENE_PART* parts = PVL::Parts(scene);
  for (int32_t i = 0; parts && i < scene->part_count; ++i)
    if (parts[i].name_hash == key) return &parts[i];
  return nullptr;
}

const ARENA_SECTION_LIST* Arena_GetSectionList(GFX_SCENE_INSTANCE* scene, GFX_SCENE_PART** out_part) {
  GFX_SCENE_PART* part = Arena_FindScenePart(scene, ARENA_SECTION_PART);
  if (out_part) *out_part = part;
  return part ? Gfx_ScenePtr<const ARENA_SECTION_LIST>(part->section_data) : nullptr;
}

void Arena_BuildSectionFrustum(float planes[6][4], float corners[8][4], GFX_VIEW* view) {
  view->UpdateViewProjection();
  const KZMATRIX& m = view->view_projection;
  // Row vectors: clip component j is p . column j. Inside is -w <= x, y <= w
  // and 0 <= z <= w; each plane is negated to face outward.
  float col[4][4];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) col[j][i] = m.m[i][j];
  for (int i = 0; i < 4; ++i) {
    // Inside the left plane means w + x >= 0. The minus sign makes that value negative inside and
    // positive outside, the convention Arena_HullOutsidePlanes relies on.
    planes[0][i] = -(col[3][i] + col[0][i]);  // left
    planes[1][i] = -(col[3][i] - col[0][i]);  // right
    planes[2][i] = -(col[3][i] + col[1][i]);  // bottom
    planes[3][i] = -(col[3][i] - col[1][i]);  // top
    planes[4][i] = -col[2][i];                // near
    planes[5][i] = -(col[3][i] - col[2][i]);  // far
  }
  for (int k = 0; k < 6; ++k) {
    const float l = std::sqrt(planes[k][0] * planes[k][0] + planes[k][1] * planes[k][1] + planes[k][2] * planes[k][2]);
    if (l > 0.0f)
      for (int i = 0; i < 4; ++i) planes[k][i] /= l;
  }
  // Corner k: the near or far plane (bit 2), left or right (bit 0), bottom or top (bit 1).
  for (int k = 0; k < 8; ++k) {
    // Corner 5 is binary 101, so it joins the right, bottom and far planes. If they share no
    // single point, the corner falls back to the origin.
    if (!PVL::Intersect(planes[(k & 1) ? 1 : 0], planes[(k & 2) ? 3 : 2], planes[(k & 4) ? 5 : 4], corners[k]))
      corners[k][0] = corners[k][1] = corners[k][2] = 0.0f, corners[k][3] = 1.0f;
  }
}

int32_t Arena_HullOutsidePlanes(const float* points, int32_t count, int32_t stride, const float* planes,
                                int32_t plane_count, int32_t plane_stride) {
  if (count <= 0) return -1;
  for (int32_t k = 0; k < plane_count; ++k) {
    const float* q = planes + static_cast<size_t>(k) * plane_stride;
    // A plane separates the hull when even the point deepest on its inner side is not inside.
    // Distances 2, 0.5 and 0 give a smallest of 0, so touching counts as outside, while one
    // distance of -0.1 rules the plane out.
    float smallest = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
      const float* p = points + static_cast<size_t>(i) * stride;
      const float d = q[0] * p[0] + q[1] * p[1] + q[2] * p[2] + q[3];
      if (i == 0 || d < smallest) smallest = d;
    }
    if (smallest >= 0.0f) return k;
  }
  return -1;
}

int32_t Arena_IsSectionVisible(const ARENA_SECTION* section) {
  if (!section) return 0;
  const int32_t points = section->point_count < 8 ? section->point_count : 8;
  const int32_t planes = section->plane_count < 6 ? section->plane_count : 6;
  // Separation is tried both ways: section points against frustum planes, then frustum corners
  // against section planes. Finding no separating plane does not prove overlap, so a section
  // slightly off screen may still be reported visible.
  if (Arena_HullOutsidePlanes(&section->points[0][0], points, 4, &PVL::g_planes[0][0], 6, 4) >= 0) return 0;
  if (Arena_HullOutsidePlanes(&PVL::g_corners[0][0], 8, 4, &section->planes[0][0], planes, 4) >= 0) return 0;
  return 1;
}

void Arena_CullSections(GFX_SCENE_INSTANCE* scene, GFX_VIEW* view) {
  GFX_SCENE_PART* part = nullptr;
  const ARENA_SECTION_LIST* list = Arena_GetSectionList(scene, &part);
  if (!list || !view || !part->switch_words) return;
  Arena_BuildSectionFrustum(PVL::g_planes, PVL::g_corners, view);
  const ArenaSceneState& st = Arena_GetSceneState();
  uint32_t& mask = part->switch_words.get()[0];
  // The list supplies only the count; the sections tested come from the scene state. Section 3
  // owns bit 3, mask 0x8, and a null section leaves its bit as it was.
  for (int32_t i = 0; i < list->count && i < ARENA_SECTIONS && i < st.section_count; ++i) {
    if (!st.sections[i]) continue;
    if (Arena_IsSectionVisible(st.sections[i]))
      mask |= 1u << i;
    else
      mask &= ~(1u << i);
  }
}

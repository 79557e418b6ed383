/*
 * Walks vendors along routes read from a path scene, draws them with the crowd's models and passes
 * their motion through a replay channel. One shared state holds the clips, paths and vendors;
 * Arena_StartVendors rebuilds it and must run before an update or draw has anything to work on.
 * Arena_UpdateVendors takes each vendor through approach, loop and leave clips on a segment, with
 * a turn clip between segments where needed, then writes the frame's record. Arena_PlaceVendor
 * derives the transform from state, anchor, offset and time alone, so live vendors and copies
 * rebuilt from a recorded frame share one drawing path.
 */
#include "presentation/arena/crowd/vendors.h"

#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/string.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/venue_services.h"
#include "presentation/flow/global_lighting.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/model/skin_palette.h"
#include "render/model/model.h"
#include "render/scene/draw_groups.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_records.h"
#include "render/view/view.h"

// The order matters: a vendor's state is an index into this table, and Arena_StepVendor reaches a
// set's loop and leave as state + 1 and state + 2. Entries 1, 4, 7, 10 and 17 also serve as the
// name hashes that route nodes are matched against.
const uint32_t Arena_VendorAnimNames[VENDOR_ANIMATIONS] = {
    0x33DC7842u, 0xBF3EE354u, 0xA0829B9Du, 0xE751F031u, 0x9B605097u, 0x963A0AFEu, 0xD1D6DCFDu,
    0xF8495A28u, 0x125C3054u, 0x02154CBEu, 0xFB296D47u, 0x07388833u, 0x21C07A81u, 0xF6978C51u,
    0xAE16B92Au, 0x2CCC24F6u, 0x7ACF98D6u, 0xA2F8D0FBu, 0xDA25427Bu};

namespace vendors_local {

// A skeleton of the crowd model scene and one mesh on it, both by name hash.
struct COMBINATION {
  uint32_t node;
  uint32_t mesh;
};
constexpr COMBINATION kBodies[5] = {
    {0x7AE44A07u, 0x18C1E39Bu}, {0x7AE44A07u, 0x31095769u}, {0x7AE44A07u, 0x9F61C6F8u},
    {0x4CF37E94u, 0x62983E8Du}, {0x4CF37E94u, 0xCCF0AF1Cu}};

// Everything Arena_StartVendors resets. The vendors point into paths, so both arrays live here at
// fixed addresses and the pointers hold until the next start.
struct STATE {
  int32_t active = 0;
  int32_t count = 0;
  const ANIM_CLIP* anims[VENDOR_ANIMATIONS] = {};
  // Starts at 1 so that nothing is stepped or drawn until Arena_LoadVendorAnimations has found
  // every clip.
  int32_t missing = 1;
  VENDOR_PATH paths[VENDOR_MAX] = {};
  int32_t path_count = 0;
  ARENA_VENDOR vendors[VENDOR_MAX] = {};
  // Borrowed from the caller of Arena_SetRecordedVendors, not copied: the payload must outlive the
  // draw that takes it.
  const uint8_t* recorded = nullptr;
  int32_t recorded_size = 0;
};
STATE g;
VENDOR_SERVICES services;

float NextFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetRandomGenerator().Next())); }

// Null for a state outside the table as well as for a clip that was not loaded; the helpers below
// answer zero travel and height for null.
const ANIM_CLIP* Anim(int32_t state) { return state >= 0 && state < VENDOR_ANIMATIONS ? g.anims[state] : nullptr; }
float Duration(int32_t state) {
  const ANIM_CLIP* a = Anim(state);
  return a ? a->duration : 0.0f;
}

// The middle clip of each set, which repeats. The state decides what a vendor's offset means: in
// these states it is the absolute target of the loop, in the others only its height is used, as a
// rise added to the anchor.
bool IsLoop(int32_t state) { return state == 1 || state == 4 || state == 7 || state == 10 || state == 17; }

// Root travel of the whole clip on the floor (height 0).
void Travel(const ANIM_CLIP* clip, float out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!clip) return;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
  out[0] = d.dx;
  out[2] = d.dz;
}
float Length3(const float v[4]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
float Height(const ANIM_CLIP* clip, float t) { return clip ? Anim_SampleRootHeight(clip, t) : 0.0f; }
float EndHeight(const ANIM_CLIP* clip) { return clip ? Height(clip, clip->duration) : 0.0f; }

int32_t Heading(float dx, float dz) {
  KZVECTOR4 v{};
  v.x = dx;
  v.z = dz;
  return TeamAI_VectorToAngle(v);
}

// v turned about the vertical axis by the 16-bit angle (as a row vector
// times the rotation).
void Rotate(int32_t angle, const float v[4], float out[4]) {
  KZMATRIX r{};
  for (int32_t k = 0; k < 4; ++k) r.m[k][k] = 1.0f;
  Util_RotateMatrixY(&r, angle);
  const float x = v[0], y = v[1], z = v[2];
  out[0] = x * r.m[0][0] + y * r.m[1][0] + z * r.m[2][0];
  out[1] = x * r.m[0][1] + y * r.m[1][1] + z * r.m[2][1];
  out[2] = x * r.m[0][2] + y * r.m[1][2] + z * r.m[2][2];
  out[3] = v[3];
}

// The segment terms of a vendor whose last point is i.
struct SEGMENT {
  int32_t i, n;
  float pi[4], pn[4];
  // dy is the signed rise from pi to pn; d is the floor distance, with height left out.
  float dy, d;
  int32_t h;
};
// A missing path or an index outside it gives the origin, so Segment needs no checks of its own.
void PointOf(const VENDOR_PATH* path, int32_t k, float out[4]) {
  if (path && k >= 0 && k < path->count) {
    std::memcpy(out, path->points[k], 4 * sizeof(float));
  } else {
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
  }
}
uint32_t FlagsOf(const VENDOR_PATH* path, int32_t k) {
  return path && k >= 0 && k < path->count ? path->flags[k] : 0u;
}
SEGMENT Segment(const VENDOR_PATH* path, int32_t i) {
  SEGMENT s{};
  const int32_t count = path ? path->count : 0;
  s.i = i;
  // The last point wraps to the first: with 4 points, i = 3 gives n = 0. A route of one point gets
  // itself as its next point, so dy and d are both 0.
  s.n = count < 2 ? 0 : (i + 1) % count;
  PointOf(path, s.i, s.pi);
  PointOf(path, s.n, s.pn);
  s.dy = s.pn[1] - s.pi[1];
  const float dx = s.pn[0] - s.pi[0], dz = s.pn[2] - s.pi[2];
  s.d = std::sqrt(dx * dx + dz * dz);
  s.h = Heading(dx, dz);
  return s;
}
// dy x part / D: the height change over part of a segment; a segment
// without floor length climbs nothing along it.
float Slope(const SEGMENT& s, float part) { return s.d > 0.0f ? s.dy * part / s.d : 0.0f; }

void Set4(float out[4], float x, float y, float z, float w) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
  out[3] = w;
}

}  // namespace vendors_local
namespace VL = vendors_local;

// Null puts back the empty entries, which the callers test before each call.
void Arena_SetVendorServices(const VENDOR_SERVICES* s) { VL::services = s ? *s : VENDOR_SERVICES{}; }
const VENDOR_SERVICES& Arena_GetVendorServices() { return VL::services; }

int32_t Arena_ParseDigits(const char16_t* text) {
  int32_t v = 0;
  for (; text && *text >= u'0' && *text <= u'9'; ++text) {
    // Checked before the multiplication, so the largest value reached is 100000000 * 10 + 9 =
    // 1000000009, which still fits in 32 bits.
    if (v > 100000000) break;  // far past any route or point number
    v = v * 10 + (*text - u'0');
  }
  return v;
}

// Splits at underscores by remembering where each part starts: "a_b_3_12" gives the prefix "a_b",
// route 3 and point 12. Any output may be null, and with fewer than four parts none is written.
int32_t Arena_ParseVendorNodeName(const char16_t* name, char16_t* prefix, int32_t prefix_size, int32_t* route,
                                  int32_t* point, int32_t* tag_match) {
  if (!name) return 0;
  const char16_t* starts[8];
  int32_t parts = 0;
  starts[parts++] = name;
  for (const char16_t* c = name; *c; ++c)
    if (*c == u'_' && parts < 8) starts[parts++] = c + 1;
  if (parts < 4) return 0;
  if (prefix && prefix_size > 0) {
    int32_t k = 0;
    // starts[2] - 1 is the second underscore, so the copy takes the first two words with the
    // underscore between them. A longer prefix is cut to leave room for the terminator.
    for (const char16_t* c = name; c < starts[2] - 1 && k < prefix_size - 1; ++c) prefix[k++] = *c;
    prefix[k] = 0;
    Util_LowerWideStringInPlace(prefix);
  }
  if (route) *route = Arena_ParseDigits(starts[2]);
  if (point) *point = Arena_ParseDigits(starts[3]);
  if (tag_match) {
    *tag_match = 0;
    if (parts >= 5) {
      char16_t tag[64];
      int32_t k = 0;
      for (const char16_t* c = starts[4]; *c && *c != u'_' && k < 63; ++c) tag[k++] = *c;
      tag[k] = 0;
      *tag_match = Util_WideStringsEqualNoCase(tag, u"vendorShape") ? 1 : 0;
    }
  }
  return 1;
}

// Route nodes carry the name of a loop clip as their prefix. Stairs and plain walking both give 0,
// because Arena_StartVendorSegment tells stairs from the height difference of the points and not
// from the name.
int32_t Arena_GetVendorPointKind(const char16_t* prefix) {
  const uint32_t h = Util_HashWideString(prefix, KZHASH_NO_LIMIT);
  if (h == Arena_VendorAnimNames[1]) return 2;
  if (h == Arena_VendorAnimNames[4]) return 1;
  if (h == Arena_VendorAnimNames[7] || h == Arena_VendorAnimNames[10] || h == Arena_VendorAnimNames[17]) return 0;
  return -1;
}

// Matches on the two numbers only, and the first match in item order wins. The prefix is left for
// the caller to judge.
const GFX_SCENE_PART* Arena_FindVendorNode(const GFX_SCENE_INSTANCE* scene, int32_t route, int32_t point) {
  if (!scene || !scene->items3) return nullptr;
  // The route nodes are the scene's named third-kind items, laid out as a
  // part: the local matrix first, the bound name at 64.
  static_assert(sizeof(GFX_SCENE_PART) == GFX_SCENE_ITEM3_SIZE, "item and part records");
  const auto* parts = Gfx_ScenePtr<const GFX_SCENE_PART>(scene->items3);
  for (int32_t k = 0; k < scene->item3_count; ++k) {
    int32_t r = 0, p = 0;
    if (!Arena_ParseVendorNodeName(parts[k].name.get(), nullptr, 0, &r, &p, nullptr)) continue;
    if (r == route && p == point) return &parts[k];
  }
  return nullptr;
}

// Packs the routes that have points: if only routes 1 and 3 exist they land in slots 0 and 1, so a
// vendor's index is not its route number. out needs room for VENDOR_MAX paths.
int32_t Arena_BuildVendorPaths(const GFX_SCENE_INSTANCE* scene, VENDOR_PATH* out) {
  if (!scene || !out) return 0;
  int32_t kept = 0;
  for (int32_t route = 1; route <= VENDOR_MAX && kept < VENDOR_MAX; ++route) {
    VENDOR_PATH& path = out[kept];
    // Also clears what an earlier call left here; a route that ends up empty does not advance
    // kept, so its slot is used again.
    path = VENDOR_PATH{};
    for (int32_t point = 1; path.count < VENDOR_PATH_POINTS; ++point) {
      const GFX_SCENE_PART* node = Arena_FindVendorNode(scene, route, point);
      // The first missing number ends the route: with points 1, 2 and 4 only 1 and 2 are used.
      if (!node) break;
      char16_t prefix[64];
      Arena_ParseVendorNodeName(node->name.get(), prefix, 64, nullptr, nullptr, nullptr);
      const int32_t kind = Arena_GetVendorPointKind(prefix);
      if (kind < 0) continue;  // the node is skipped, the route goes on
      // The fourth row of the local matrix is the node's translation.
      VL::Set4(path.points[path.count], node->local.m[3][0], node->local.m[3][1], node->local.m[3][2], 1.0f);
      path.flags[path.count] = static_cast<uint32_t>(kind);
      ++path.count;
    }
    if (path.count > 0) ++kept;
  }
  return kept;
}

int32_t Arena_LoadVendorAnimations() {
  auto& g = VL::g;
  g.missing = 0;
  for (int32_t i = 0; i < VENDOR_ANIMATIONS; ++i) {
    g.anims[i] = static_cast<const ANIM_CLIP*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, Arena_VendorAnimNames[i], VENDOR_ANIM_TYPE, 0, nullptr, 0));
    // Written so that a NaN duration fails too. A clip that stays in the table therefore has a
    // positive duration, which the division in DrawCallback relies on.
    if (!g.anims[i] || !(g.anims[i]->duration > 0.0f)) {
      g.anims[i] = nullptr;
      g.missing = 1;
    }
  }
  return g.missing ? 0 : 1;
}

const ANIM_CLIP* Arena_GetVendorAnimation(int32_t index) { return VL::Anim(index); }

// Loading comes before the vendors are set up because Arena_StartVendorSegment measures the clips'
// travel and heights, and the paths must be built before vendors can point at them.
void Arena_StartVendors() {
  auto& g = VL::g;
  g = VL::STATE{};
  g.active = 1;
  // Drawn for all VENDOR_MAX places whatever the route count, so the shared generator advances by
  // the same amount for every venue.
  float triples[VENDOR_MAX][3];
  for (auto& t : triples) {
    t[0] = static_cast<float>(static_cast<uint32_t>(Util_GetRandomGenerator().Next()) % 6u);
    t[1] = VL::NextFloat();
    t[2] = VL::NextFloat();
  }
  const GFX_MODEL* nodes[5] = {};
  int32_t meshes[5] = {-1, -1, -1, -1, -1};
  if (GFX_SCENE_INSTANCE* scene = Arena_GetCrowdModelScene()) {
    for (int32_t c = 0; c < 5; ++c) {
      nodes[c] = scene->FindSkeleton(VL::kBodies[c].node);
      meshes[c] = nodes[c] ? Gfx_FindSkeletonMesh(nodes[c], VL::kBodies[c].mesh) : -1;
      // A body without its mesh loses its node as well. Vendors given that body are then neither
      // stepped nor drawn, while the others carry on.
      if (meshes[c] < 0) nodes[c] = nullptr;
    }
  }
  Arena_LoadVendorAnimations();
  const auto* paths = static_cast<const GFX_SCENE_INSTANCE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, VENDOR_PATH_CONTEXT, VENDOR_PATH_SCENE, VENDOR_PATH_SCENE_TYPE, 0, nullptr, 0));
  g.path_count = Arena_BuildVendorPaths(paths, g.paths);
  for (int32_t i = 0; i < g.path_count; ++i) {
    ARENA_VENDOR& v = g.vendors[i];
    v = ARENA_VENDOR{};
    // The bodies are dealt out in turn: vendor 7 gets body 2.
    v.node = nodes[i % 5];
    v.mesh = meshes[i % 5];
    VL::Set4(v.appearance, triples[i][0], 1.0f, triples[i][1], triples[i][2]);
    v.path = &g.paths[i];
    v.point_index = 0;
    Arena_StartVendorSegment(&v);
  }
  g.count = g.path_count;
  if (VL::services.Replay_LinkClip) VL::services.Replay_LinkClip(VENDOR_CHANNEL);
}

// Count, paths and vendors are left in place, so the getters still answer after a stop; only
// updating and the live draw end here.
void Arena_StopVendors() {
  if (VL::services.Replay_UnlinkClip) VL::services.Replay_UnlinkClip(VENDOR_CHANNEL);
  VL::g.active = 0;
  VL::g.recorded = nullptr;
}

int32_t Arena_IsVendorsOn() { return VL::g.active; }
int32_t Arena_GetVendorCount() { return VL::g.count; }
ARENA_VENDOR* Arena_GetVendor(int32_t i) { return i >= 0 && i < VL::g.count ? &VL::g.vendors[i] : nullptr; }
const VENDOR_PATH* Arena_GetVendorPath(int32_t i) {
  return i >= 0 && i < VL::g.path_count ? &VL::g.paths[i] : nullptr;
}
int32_t Arena_GetVendorPathCount() { return VL::g.path_count; }

// Begins the segment from point_index with its approach clip. A height difference within
// VENDOR_STAIRS_RISE counts as flat, and there the point's flags choose the set; beyond it the
// flags are ignored and the sign of dy chooses up (9) or down (6).
void Arena_StartVendorSegment(ARENA_VENDOR* v) {
  if (!v) return;
  const VL::SEGMENT s = VL::Segment(v->path, v->point_index);
  std::memcpy(v->anchor, s.pi, sizeof v->anchor);
  VL::Set4(v->offset, 0.0f, 0.0f, 0.0f, 0.0f);
  v->time = 0.0f;
  if (std::fabs(s.dy) <= VENDOR_STAIRS_RISE) {
    const uint32_t f = VL::FlagsOf(v->path, s.i);
    v->state = (f & 1u) ? 3 : ((f & 2u) ? 0 : 16);
    return;
  }
  const int32_t start = s.dy > 0.0f ? 9 : 6, loop = start + 1;
  float t[4];
  VL::Travel(VL::Anim(start), t);
  v->state = start;
  // Two parts: the climb that belongs to the approach's share of the floor, and the gap between
  // its last root height and the loop's first. For a segment 400 long that rises 200, an approach
  // travelling 100 climbs 50 before the gap is added.
  v->offset[1] = VL::Slope(s, VL::Length3(t)) + VL::Height(VL::Anim(loop), 0.0f) - VL::EndHeight(VL::Anim(start));
}

// Sets up the loop to cover what approach and leave do not. With points 1000 apart on the floor,
// an approach travelling 100 and a leave travelling 150 straight ahead, the loop runs from 100 to
// 850.
void Arena_StartVendorMiddle(ARENA_VENDOR* v, int32_t approach, int32_t loop, int32_t leave) {
  if (!v) return;
  const VL::SEGMENT s = VL::Segment(v->path, v->point_index);
  float ta[4], tl[4], ra[4], rl[4];
  VL::Travel(VL::Anim(approach), ta);
  VL::Travel(VL::Anim(leave), tl);
  // Clip travel is in the clip's own frame; turning it by the segment heading makes it comparable
  // with the path points.
  VL::Rotate(s.h, ta, ra);
  VL::Rotate(s.h, tl, rl);
  VL::Set4(v->anchor, s.pi[0] + ra[0], s.pi[1] + VL::Slope(s, VL::Length3(ta)), s.pi[2] + ra[2], 1.0f);
  // The loop's target: where the leave must start; on a segment without
  // floor length the whole climb is left to it.
  VL::Set4(v->offset, s.pn[0] - rl[0], s.pi[1] + s.dy - VL::Slope(s, VL::Length3(tl)), s.pn[2] - rl[2], 1.0f);
  v->state = loop;
  v->time = 0.0f;
}

// Anchors the clip backwards from the next point, so that its own unstretched travel ends exactly
// there.
void Arena_StartVendorLeave(ARENA_VENDOR* v, int32_t leave, int32_t next) {
  if (!v) return;
  const VL::SEGMENT s = VL::Segment(v->path, v->point_index);
  float tl[4], rl[4];
  const ANIM_CLIP* l = VL::Anim(leave);
  VL::Travel(l, tl);
  VL::Rotate(s.h, tl, rl);
  // The step from this clip's last root height to the first one of the clip named by next.
  const float join = VL::Height(VL::Anim(next), 0.0f) - VL::EndHeight(l);
  v->state = leave;
  v->time = 0.0f;
  // On stairs the anchor lies lower or higher by the leave's share of the climb, and the offset
  // brings that share back over the clip together with the join. On the flat the join goes
  // straight into the anchor.
  if (leave == 8 || leave == 11) {
    const float e = VL::Slope(s, VL::Length3(tl));
    VL::Set4(v->anchor, s.pn[0] - rl[0], s.pn[1] - e, s.pn[2] - rl[2], 1.0f);
    VL::Set4(v->offset, 0.0f, e + join, 0.0f, 0.0f);
  } else {
    VL::Set4(v->anchor, s.pn[0] - rl[0], s.pn[1] + join, s.pn[2] - rl[2], 1.0f);
    VL::Set4(v->offset, 0.0f, 0.0f, 0.0f, 0.0f);
  }
}

// Moves on to the next point and compares the facing of the two segments to see whether a turn
// clip is needed. point_index changes before the clip plays, so during the turn Arena_PlaceVendor
// already uses the new segment's heading.
void Arena_TurnVendorAtWaypoint(ARENA_VENDOR* v) {
  if (!v) return;
  const VL::SEGMENT a = VL::Segment(v->path, v->point_index);
  const VL::SEGMENT b = VL::Segment(v->path, a.n);
  // The way the vendor's set faces: on a flat segment a stop flag turns it a quarter circle
  // (0x4000) from the heading. Bit 0 is tested first, as in Arena_StartVendorSegment.
  const auto turned = [&](const VL::SEGMENT& s) {
    int32_t h = s.h;
    if (std::fabs(s.dy) <= VENDOR_STAIRS_RISE) {
      const uint32_t f = VL::FlagsOf(v->path, s.i);
      if (f & 1u) h -= 0x4000;
      else if (f & 2u) h += 0x4000;
    }
    return h;
  };
  // Cutting to 16 bits gives the shorter way round: a difference of -0xE000 becomes 0x2000.
  const int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(turned(b) - turned(a)));
  std::memcpy(v->anchor, a.pn, sizeof v->anchor);
  v->point_index = a.n;
  // Within an eighth of a circle either way the vendor goes on without a turn clip. For example,
  // facings 0 and 0x4000 differ by 0x4000 and play clip 15, while a difference near 0x8000 plays
  // clip 12.
  if (diff >= -0x2000 && diff < 0x2000) {
    Arena_StartVendorSegment(v);
    return;
  }
  v->state = diff >= -0x6000 && diff < -0x2000 ? 14 : (diff >= 0x2000 && diff < 0x6000 ? 15 : 12);
  VL::Set4(v->offset, 0.0f, 0.0f, 0.0f, 0.0f);
  v->time = 0.0f;
}

void Arena_FitVendorLoop(const ANIM_CLIP* loop, const float anchor[4], const float target[4], float scale[4],
                         float offset[4], float end[4], float* length) {
  // The way to go is turned back by its own heading, so that it can be compared axis by axis with
  // the clip's travel.
  float delta[4] = {target[0] - anchor[0], target[1] - anchor[1], target[2] - anchor[2], 0.0f};
  const int32_t g = VL::Heading(delta[0], delta[2]);
  float local[4];
  VL::Rotate(-g, delta, local);
  float t[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float d = loop ? loop->duration : 0.0f;
  if (loop) {
    VL::Travel(loop, t);
    t[1] = VL::EndHeight(loop) - VL::Height(loop, 0.0f);
  }
  const float lt = VL::Length3(t);
  float c = 1.0f;
  // The nearest whole number of cycles, at least one: 1000 to cover with 300 a cycle gives
  // floor(3.83) = 3. A clip that travels less than 1 keeps one cycle, which also avoids dividing
  // by almost nothing.
  if (!(lt < 1.0f)) c = std::fmax(1.0f, std::floor(VL::Length3(delta) / lt + 0.5f));
  for (int32_t k = 0; k < 3; ++k) {
    if (std::fabs(t[k]) >= 0.01f) {
      // Continuing those numbers, the forward scale is 1000 / (3 * 300) = 1.11, so a cycle covers
      // 333.3 and three of them reach the target.
      scale[k] = local[k] / (c * t[k]);
      offset[k] = 0.0f;
    } else {
      // An axis the clip hardly moves on cannot be stretched, so its distance is added as an even
      // drift, one share per cycle.
      scale[k] = 1.0f;
      offset[k] = local[k] / c;
    }
    end[k] = scale[k] * t[k] + offset[k];
  }
  scale[3] = 1.0f;
  offset[3] = 0.0f;
  end[3] = 0.0f;
  if (length) *length = c * d;
}

// Combines whole cycles, the current cycle's root travel and the drift in the clip's frame, then
// turns the sum by the segment heading and adds the anchor. It reads the vendor and changes
// nothing in it.
void Arena_PlaceVendor(const ARENA_VENDOR* v, KZMATRIX* out) {
  if (!v || !out) return;
  const ANIM_CLIP* clip = VL::Anim(v->state);
  const float d = clip ? clip->duration : 0.0f;
  float k = 0.0f, tc = 0.0f;
  if (d > 0.0f) {
    k = std::floor(v->time / d);
    // Clamped because the subtraction can round slightly outside the clip.
    tc = std::fmin(std::fmax(v->time - k * d, 0.0f), d);
  }
  float scale[4] = {1.0f, 1.0f, 1.0f, 1.0f}, offset[4] = {0.0f, 0.0f, 0.0f, 0.0f}, end[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (VL::IsLoop(v->state)) {
    float length = 0.0f;
    Arena_FitVendorLoop(clip, v->anchor, v->offset, scale, offset, end, &length);
  } else {
    const float u = d > 0.0f ? v->time / d : 0.0f;
    // Eases the rise of a clip that does not loop: halfway through, the bracket is 0.75. The sum
    // below multiplies it by f as well, which makes 0.375 of the offset at that moment.
    offset[1] = (2.0f * u - u * u) * v->offset[1];
  }
  float root[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float h0 = 0.0f;
  if (clip) {
    ANIM_ROOT_DELTA delta{};
    Anim_SampleRootDelta(clip, 0.0f, tc, &delta);
    h0 = VL::Height(clip, 0.0f);
    VL::Set4(root, delta.dx, VL::Height(clip, tc) - h0, delta.dz, 0.0f);
  }
  const float f = d > 0.0f ? tc / d : 0.0f;
  float local[4];
  // k finished cycles count with their fitted travel, so the position runs on smoothly where the
  // clip starts again.
  for (int32_t c = 0; c < 3; ++c) local[c] = k * end[c] + scale[c] * root[c] + offset[c] * f;
  // The clip's starting root height is added outside the scaling, so stretching a climb does not
  // change how high the body stands above the path.
  local[1] += h0;
  local[3] = 0.0f;
  const VL::SEGMENT s = VL::Segment(v->path, v->point_index);
  float world[4];
  VL::Rotate(s.h, local, world);
  std::memset(out, 0, sizeof *out);
  for (int32_t c = 0; c < 4; ++c) out->m[c][c] = 1.0f;
  Util_RotateMatrixY(out, s.h);
  for (int32_t c = 0; c < 3; ++c) out->m[3][c] = v->anchor[c] + world[c];
  out->m[3][3] = 1.0f;
}

// Advances the time and, when the clip is over, sets up the next one. Each set-up puts the time
// back to 0, so the part of dt beyond the clip's end is not carried over.
void Arena_StepVendor(ARENA_VENDOR* v, float dt) {
  if (!v || !v->node) return;
  v->time += dt;
  const int32_t st = v->state;
  const ANIM_CLIP* clip = VL::Anim(st);
  const float d = clip ? clip->duration : 0.0f;
  const bool done = !clip || v->time > d;
  switch (st) {
    case 0:
    case 3:
    case 6:
    case 9:
    case 16:
      if (done) Arena_StartVendorMiddle(v, st, st + 1, st + 2);
      break;
    case 1:
    case 4:
    case 7:
    case 10:
    case 17: {
      float scale[4], offset[4], end[4], length = 0.0f;
      // Loops end by the fitted length of all their cycles, not by the clip's duration, and so do
      // not use done.
      Arena_FitVendorLoop(clip, v->anchor, v->offset, scale, offset, end, &length);
      if (v->time >= length) {
        // The animation after each leave: the next segment's first.
        const int32_t next = st == 1 ? 3 : (st == 4 ? 0 : 12);
        Arena_StartVendorLeave(v, st + 1, next);
      }
      break;
    }
    case 2:
    case 5:
    case 8:
    case 11:
    case 18:
      if (done) Arena_TurnVendorAtWaypoint(v);
      break;
    default:
      // States 12 to 15: after the turn, the segment that Arena_TurnVendorAtWaypoint moved to
      // begins.
      if (done) Arena_StartVendorSegment(v);
      break;
  }
}

void Arena_UpdateVendors(float dt) {
  auto& g = VL::g;
  if (!g.active || g.missing) return;
  for (int32_t i = 0; i < g.count; ++i) Arena_StepVendor(&g.vendors[i], dt);
  // The record is the count followed by VENDOR_RECORD_BYTES for each vendor, so 3 vendors take 4 +
  // 36 * 3 = 112 bytes. Without the service, or when it returns null, the vendors have still
  // moved.
  uint8_t* r = VL::services.Replay_AppendCaptureRecord
                   ? VL::services.Replay_AppendCaptureRecord(VENDOR_CHANNEL, 4 + VENDOR_RECORD_BYTES * g.count)
                   : nullptr;
  if (!r) return;
  const int32_t count = g.count;
  std::memcpy(r, &count, 4);
  for (int32_t i = 0; i < g.count; ++i) {
    const ARENA_VENDOR& v = g.vendors[i];
    uint8_t* e = r + 4 + VENDOR_RECORD_BYTES * i;
    // State at byte 0, these seven floats from 4 and the point index at 32;
    // Arena_TakeRecordedVendors reads the same layout, so change both together. Body, path and
    // appearance are not recorded and come from the live vendors.
    const float values[7] = {v.anchor[0], v.anchor[1], v.anchor[2], v.offset[0], v.offset[1], v.offset[2], v.time};
    std::memcpy(e, &v.state, 4);
    std::memcpy(e + 4, values, sizeof values);
    std::memcpy(e + 32, &v.point_index, 4);
  }
}

void Arena_SetRecordedVendors(const uint8_t* payload, int32_t size) {
  auto& g = VL::g;
  g.recorded = nullptr;
  if (!payload || size < 4) return;
  int32_t count;
  std::memcpy(&count, payload, 4);
  // The count is bounded before it is multiplied, and the size check lets the reader walk all
  // entries without testing again.
  if (count < 0 || count > VENDOR_MAX || size < 4 + VENDOR_RECORD_BYTES * count) return;
  g.recorded = payload;
  g.recorded_size = size;
}

int32_t Arena_TakeRecordedVendors(ARENA_VENDOR* out, int32_t capacity) {
  auto& g = VL::g;
  const uint8_t* r = g.recorded;
  g.recorded = nullptr;
  if (!r || !out) return 0;
  int32_t count;
  std::memcpy(&count, r, 4);
  // A frame may hold fewer vendors than are live: with 3 recorded and 5 live, five copies come out
  // and the last two keep their live state. Recorded vendors beyond the live count are ignored.
  const int32_t n = count < g.count ? count : g.count;
  int32_t made = 0;
  for (int32_t i = 0; i < g.count && made < capacity; ++i, ++made) {
    out[made] = g.vendors[i];
    if (i >= n) continue;
    const uint8_t* e = r + 4 + VENDOR_RECORD_BYTES * i;
    float values[7];
    int32_t state, point;
    std::memcpy(&state, e, 4);
    std::memcpy(values, e + 4, sizeof values);
    std::memcpy(&point, e + 32, 4);
    // A state or point the vendor cannot have leaves that vendor as it is.
    const VENDOR_PATH* path = out[made].path;
    if (state < 0 || state >= VENDOR_ANIMATIONS || !path || point < 0 || point >= path->count) continue;
    out[made].state = state;
    VL::Set4(out[made].anchor, values[0], values[1], values[2], 0.0f);
    VL::Set4(out[made].offset, values[3], values[4], values[5], 0.0f);
    out[made].time = values[6];
    out[made].point_index = point;
  }
  return made;
}

namespace vendors_local {

struct DRAW {
  int32_t count;
  const ARENA_VENDOR* records;
  int32_t drawn;
};

// The body's bounding sphere at the vendor's transform against the
// current view (every vendor counts as in view without one).
bool InView(const GFX_MODEL* node, const KZMATRIX& m) {
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (!view) return true;
  // The sphere's centre is in model space, so it goes through the transform as a row vector with
  // the translation added.
  const float* c = node->centre;
  KZVECTOR4 centre{};
  centre.x = c[0] * m.m[0][0] + c[1] * m.m[1][0] + c[2] * m.m[2][0] + m.m[3][0];
  centre.y = c[0] * m.m[0][1] + c[1] * m.m[1][1] + c[2] * m.m[2][1] + m.m[3][1];
  centre.z = c[0] * m.m[0][2] + c[1] * m.m[1][2] + c[2] * m.m[2][2] + m.m[3][2];
  centre.w = 1.0f;
  const float r = node->bounding_radius;
  view->UpdateFrustum();
  return view->frustum.TestSphere(&centre, &r) != 0;
}

// Draws every record that has a body, a clip and a place in view, and skips the others one at a
// time. The four registers from 32 are read first and put back at the end, since each vendor
// overwrites them.
void DrawCallback(GFX_COMMAND_WRITER* writer, GFX_PARAMETER_HANDLE, void* argument) {
  auto* d = static_cast<DRAW*>(argument);
  float kept[16];
  Gfx_GetVertexConstants(writer, 32, kept, 4);
  const float top = Arena_GetStandHeight();
  for (int32_t i = 0; i < d->count; ++i) {
    const ARENA_VENDOR& v = d->records[i];
    const ANIM_CLIP* clip = Anim(v.state);
    if (!v.node || v.mesh < 0 || !clip) continue;
    KZMATRIX transform;
    Arena_PlaceVendor(&v, &transform);
    if (!InView(v.node, transform)) continue;
    // The pose at the time within the current cycle.
    const float dur = clip->duration;
    const float t = (v.time / dur - std::floor(v.time / dur)) * dur;
    uint32_t n = Gfx_GetModelJointCount(v.node);
    // Keeps n within the matrix arrays below.
    if (n > static_cast<uint32_t>(CROWD_POSE_JOINTS)) n = CROWD_POSE_JOINTS;
    ANIM_JOINT joints[ANIM_POSE_JOINTS];
    // The mask has one bit per joint: n = 5 gives 0x1F. The shift needs n to stay below 32.
    Anim_SamplePose(clip, &Arena_GetCrowdDecodeMap(), t, (1u << n) - 1u, 0, joints);
    KZMATRIX local[CROWD_POSE_JOINTS], pose[CROWD_POSE_JOINTS];
    Anim_PoseToMatrices(local, joints, static_cast<int32_t>(n));
    if (!Gfx_BuildJointWorldMatrices(v.node, pose, local, &transform)) continue;
    GFX_DRAW_RANGE range;
    if (!Gfx_BuildMeshRange(v.node, v.mesh, v.mesh, &range)) continue;
    const float position[4] = {transform.m[3][0], transform.m[3][1], transform.m[3][2], 1.0f};
    const int32_t texel = Presentation_SampleFloorColour(position);
    // Takes bits 16 to 23 of the floor colour as the light: 0x800000 gives 128 / 255 = 0.50. A
    // negative sample gives 0.
    const float light = texel < 0 ? 0.0f : static_cast<float>((static_cast<uint32_t>(texel) >> 16) & 0xFFu) / 255.0f;
    float f = 0.0f;
    // Squared in the registers: a vendor at half the stand's height passes 0.25. The test on top
    // also avoids a division by 0.
    if (top > 0.0f && position[1] <= top) f = std::fmin(std::fmax(position[1] / top, 0.0f), 1.0f);
    const float registers[16] = {0, 0, 0, 0,
                                 v.appearance[0], v.appearance[1], v.appearance[2], v.appearance[3],
                                 0, 0, 0, light,
                                 0, 0, 0, f * f};
    Gfx_SetSkeletonGeometry(writer, v.node);
    writer->palette_first_register = GFX_MODEL_PALETTE_REGISTER;
    writer->palette_registers_per_entry = GFX_MODEL_PALETTE_REGISTERS_PER_ENTRY;
    writer->palette_table_size = GFX_MODEL_BONE_MAP_SLOTS;
    Gfx_SetWantedPalette(writer, Gfx_PrepareSkinPalette(v.node, pose, writer));
    Gfx_SetVertexConstants(writer, 32, registers, 4, 0);
    Gfx_DrawIndexedRange(writer, &range);
    ++d->drawn;
  }
  Gfx_SetVertexConstants(writer, 32, kept, 4, 0);
  // Clears the geometry and palette, so the last vendor's do not stay set on the writer for later
  // draws.
  Gfx_SetSkeletonGeometry(writer, nullptr);
  Gfx_SetWantedPalette(writer, nullptr);
}

}  // namespace vendors_local

// Used for live vendors and for recorded copies, so it checks the clips but not whether the
// vendors are active. The writer's mark word and effect group are changed only for this draw and
// put back afterwards.
int32_t Arena_DrawVendorRecords(int32_t count, const ARENA_VENDOR* records) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_SCENE_INSTANCE* scene = Arena_GetCrowdModelScene();
  if (!writer || !scene || !records || count <= 0 || VL::g.missing) return 0;
  Arena_BindVenueLightTextures();
  const int32_t mode = writer->mark_word, group = writer->effect_group;
  writer->mark_word = Arena_GetVenueLightingMode() ? 2 : 1;
  writer->effect_group = 4;
  Gfx_SetVertexConstants(writer, 27, Arena_GetLightVector(), 1, 0);
  // Lives on the stack and collects the number drawn while Gfx_RenderDrawGroup runs the callback.
  VL::DRAW d{count, records, 0};
  // The vendors' meshes sit in the model scene's first draw group.
  Gfx_RenderDrawGroup(scene, 0, &VL::DrawCallback, &d);
  writer->mark_word = mode;
  writer->effect_group = group;
  return d.drawn;
}

void Arena_DrawVendors() {
  auto& g = VL::g;
  if (!g.active || g.missing) return;
  const auto& r = Arena_GetCrowdRendererServices();
  // A missing settings entry counts as 0, so nothing is drawn.
  if (!r.Main_GetConfigValue || r.Main_GetConfigValue(14) == 0) return;
  Arena_DrawVendorRecords(g.count, g.vendors);
}

// Returns 1 for a kept frame even if no vendor ends up drawn. Taking the frame clears it, so a
// second call without a new frame returns 0.
int32_t Arena_DrawRecordedVendors() {
  if (!VL::g.recorded) return 0;
  ARENA_VENDOR copies[VENDOR_MAX];
  const int32_t n = Arena_TakeRecordedVendors(copies, VENDOR_MAX);
  if (n > 0) Arena_DrawVendorRecords(n, copies);
  return 1;
}

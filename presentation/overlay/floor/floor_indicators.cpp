/*
 * Draws court marks from one shared state holding three scene pieces, a frame matrix, a scale and
 * a pulse phase. Init must run before the draws, because it looks up the pieces and sets a usable
 * frame and scale; Update then moves animation time and phase forward. Spots and pass lines write
 * matrices into a loaded piece's parts and go out through Overlay_SubmitFloorPiece. Routes and the
 * three-point band instead open a primitive batch with Begin, fill its vertices through Vertex and
 * close it with the matching count.
 */
#include "presentation/overlay/floor/floor_indicators.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "render/command/module_data.h"
#include "render/model/model.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"

namespace floor_indicators_local {

constexpr uint32_t kStrip = 5;
constexpr uint32_t kFan = 6;

OVERLAY_FLOOR_STATE state = {};

void Identity(float m[4][4]) {
  std::memset(m, 0, 16 * sizeof(float));
  for (int32_t i = 0; i < 4; ++i) m[i][i] = 1.0f;
}

// One loaded piece is enough. Ribbons and the band use no piece themselves but are gated on this,
// so they stay undrawn until Init has found something.
int32_t Loaded() { return state.line || state.head || state.spot ? 1 : 0; }

// A point of the floor built here, through the floor frame.
GFX_PLAIN_VERTEX Vertex(float x, float y, float z, uint32_t colour, float u, float v) {
  // Row vector times matrix, with the translation in row 3. The fourth column is not read, so the
  // frame has to be affine; a projective one would lose its divide.
  const float(&m)[4][4] = state.frame;
  return GFX_PLAIN_VERTEX{x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0],
                          x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1],
                          x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2], colour, u, v};
}

// The built-in untextured shader, alpha blended, the batch tinted.
GFX_PLAIN_VERTEX* Begin(uint32_t type, uint32_t tint) {
  // A null return means no batch was opened, so callers must leave without writing vertices or
  // calling Gfx_EndPrimitives. After a non-null return they must fill exactly as many vertices as
  // they pass to the end call.
  if (!Gfx_GetCommandWriter()) return nullptr;
  GFX_MATERIAL_DESC d{};
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1 | GFX_DESC_UNTEXTURED;
  d.colour0 = tint;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 5;
  d.destination_blend = 6;
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&d, 0);
  if (!node) return nullptr;
  return reinterpret_cast<GFX_PLAIN_VERTEX*>(Gfx_BeginPrimitives(type, Gfx_GetPlainVertexLayout(), node, nullptr));
}

// Scales the three colour bytes by 0.6, dropping fractions, and keeps alpha: 0xFFFF8000 becomes
// 0xFF994C00, as 255 gives 153 and 128 gives 76.
uint32_t Darker(uint32_t colour) {
  uint32_t out = colour & 0xFF000000u;
  for (int32_t shift = 0; shift < 24; shift += 8)
    out |= static_cast<uint32_t>(static_cast<float>((colour >> shift) & 0xFFu) * 0.6f) << shift;
  return out;
}

// Unit direction of a tangent in the floor plane and its normal; a zero
// tangent gives zeros.
void FloorAxes(const float tangent[4], float d[2], float n[2]) {
  // Only x and z count, so a sloping tangent still yields a unit direction on the floor. A tangent
  // with x 3 and z 4 gives d = (0.6, 0.8) and n = (-0.8, 0.6). The length test keeps a zero
  // tangent from dividing by zero.
  const float len = std::sqrt(tangent[0] * tangent[0] + tangent[2] * tangent[2]);
  d[0] = len > 0.0f ? tangent[0] / len : 0.0f;
  d[1] = len > 0.0f ? tangent[2] / len : 0.0f;
  n[0] = -d[1];
  n[1] = d[0];
}

// The arrow head at e along d: a shaft 6.35 cm wide to 1.27 cm before e,
// the head's base 22.86 cm wide 3.81 cm beyond e, the tip 22.86 cm further.
void DrawArrow(const float e[4], const float d[2], const float n[2], uint32_t colour) {
  GFX_PLAIN_VERTEX* v = Begin(kStrip, 0xFFFFFFFFu);
  if (!v) return;
  const float s = state.scale;
  // Offsets along d and along n, in strip order: two shaft corners behind e, two at the shaft's
  // front, the two wide base corners, then the tip at 3.81 + 22.86 = 26.67. If d and n are zero,
  // the seven points collapse onto e and nothing shows.
  const struct {
    float along, side;
  } at[7] = {{-15.24f, 3.175f}, {-15.24f, -3.175f}, {-1.27f, 3.175f}, {-1.27f, -3.175f},
             {3.81f, 11.43f},   {3.81f, -11.43f},   {26.67f, 0.0f}};
  for (int32_t i = 0; i < 7; ++i) {
    const float a = at[i].along * s, b = at[i].side * s;
    v[i] = Vertex(e[0] + d[0] * a + n[0] * b, e[1], e[2] + d[1] * a + n[1] * b, colour, at[i].side >= 0 ? 0.0f : 1.0f,
                  0.5f);
  }
  Gfx_EndPrimitives(7);
}

// The screen bar's corners (x, z) and its strip's order.
constexpr float kBar[10][2] = {{-3.81f, -15.24f}, {3.81f, -15.24f}, {-3.81f, 5.08f},  {3.81f, 5.08f},
                               {-3.81f, 15.24f},  {3.81f, 15.24f},  {-15.24f, 5.08f}, {15.24f, 5.08f},
                               {-15.24f, 15.24f}, {15.24f, 15.24f}};
// One strip covers three rectangles: the stem from corners 0 to 5, the left wing from 6, 2, 8, 4
// and the right wing from 3, 7, 5, 9. Repeated indices make zero-area triangles that carry the
// strip from one rectangle to the next, so dropping a repeat would draw a stray triangle. The
// length must match the 19 vertices DrawScreenBar writes.
constexpr int32_t kBarOrder[19] = {0, 0, 1, 2, 3, 4, 5, 5, 6, 6, 2, 8, 4, 4, 3, 3, 7, 5, 9};

void DrawScreenBar(const float e[4], int32_t angle, uint32_t colour) {
  GFX_PLAIN_VERTEX* v = Begin(kStrip, 0xFFFFFFFFu);
  if (!v) return;
  float sine = 0.0f, cosine = 1.0f;
  Util_AngleSinCos(angle, &sine, &cosine);
  for (int32_t i = 0; i < 19; ++i) {
    const float x = kBar[kBarOrder[i]][0] * state.scale, z = kBar[kBarOrder[i]][1] * state.scale;
    // Turns the corner about the vertical axis before moving it to e. At angle 0 the wide part of
    // the bar lies on the +z side of e.
    v[i] = Vertex(e[0] + x * cosine + z * sine, e[1], e[2] - x * sine + z * cosine, colour,
                  kBar[kBarOrder[i]][0] < 0.0f ? 0.0f : 1.0f, 0.5f);
  }
  Gfx_EndPrimitives(19);
}

void DrawEndDisc(const float e[4], uint32_t colour) {
  GFX_PLAIN_VERTEX* v = Begin(kFan, 0xFFFFFFFFu);
  if (!v) return;
  const float r = 6.35f * state.scale;
  v[0] = Vertex(e[0], e[1], e[2], colour, 0.0f, 0.5f);
  // Thirteen rim points 30 degrees apart; k % 12 sends the last back to 0 degrees, so it coincides
  // with the first and closes the fan without a seam. With the centre that makes the 14 vertices
  // ended below.
  for (int32_t k = 0; k <= 12; ++k) {
    float sine = 0.0f, cosine = 1.0f;
    Util_AngleSinCos(Util_DegreesToAngle16(static_cast<float>((k % 12) * 30)), &sine, &cosine);
    v[1 + k] = Vertex(e[0] + r * cosine, e[1], e[2] + r * sine, colour, 1.0f, 0.5f);
  }
  Gfx_EndPrimitives(14);
}

// Every palette matrix of the part: the given rotation rows and position.
void PlacePart(GFX_SCENE_PART* part, const KZMATRIX& m) {
  GFX_MODEL* model = part ? part->model.get() : nullptr;
  KZMATRIX* matrices = part ? part->world_matrices.get() : nullptr;
  if (!model || !matrices) return;
  // A model with no joints still has one matrix to place, so a count of 0 is taken as 1.
  const uint32_t n = model->joint_count ? model->joint_count : 1;
  for (uint32_t j = 0; j < n; ++j) matrices[j] = m;
}

// Gives null for a missing part table or an index past the end, which PlacePart accepts, so
// callers can ask for a part the piece lacks. The piece must not be null and i must not be
// negative.
GFX_SCENE_PART* PartOf(GFX_SCENE_INSTANCE* piece, int32_t i) {
  auto* parts = Gfx_ScenePtr<GFX_SCENE_PART>(piece->parts);
  return parts && i < piece->part_count ? &parts[i] : nullptr;
}

// Computes m times the frame in that order, so the piece is first placed on the court and then
// carried by the frame, as Vertex does for built points.
KZMATRIX Framed(const KZMATRIX& m) {
  KZMATRIX out{};
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int32_t k = 0; k < 4; ++k) sum += m.m[r][k] * state.frame[k][c];
      out.m[r][c] = sum;
    }
  return out;
}

GFX_SCENE_INSTANCE* FindPiece(uint32_t name) {
  return static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
}

}  // namespace floor_indicators_local

namespace FLR = floor_indicators_local;

void Overlay_InitFloorIndicators() {
  // The pieces are looked up only here, so a scene loaded later goes unnoticed until the next
  // call. The reset also leaves frame and scale at zero, which would squash every mark to a point;
  // they are set again below.
  FLR::state = OVERLAY_FLOOR_STATE{};
  FLR::state.line = FLR::FindPiece(OVERLAY_FLOOR_LINE_PIECE);
  FLR::state.head = FLR::FindPiece(OVERLAY_FLOOR_HEAD_PIECE);
  FLR::state.spot = FLR::FindPiece(OVERLAY_FLOOR_SPOT_PIECE);
  for (GFX_SCENE_INSTANCE* piece : {FLR::state.line, FLR::state.head, FLR::state.spot}) {
    if (!piece) continue;
    GFX_SCENE_NODE* nodes = piece->Nodes();
    for (int32_t i = 0; nodes && i < piece->node_count; ++i) nodes[i].flags |= 4u;
    piece->flags |= 1u;
  }
  FLR::Identity(FLR::state.frame);
  FLR::state.scale = 1.0f;
  FLR::state.phase = 0.0f;
}

void Overlay_UpdateFloorIndicators(float dt) {
  for (GFX_SCENE_INSTANCE* piece : {FLR::state.line, FLR::state.head, FLR::state.spot})
    if (piece) piece->AdvanceTime(dt);
  float p = FLR::state.phase + dt;
  // Subtracting the floor wraps any step, long or negative: 0.9 + 0.3 = 1.2 becomes 0.2. A tiny
  // negative p can round up to exactly 1 here, and the next line turns that into 0 to keep phase
  // below 1.
  p -= std::floor(p);
  FLR::state.phase = p >= 1.0f ? 0.0f : p;
}

const OVERLAY_FLOOR_STATE* Overlay_GetFloorIndicators() { return &FLR::state; }

void Overlay_SubmitFloorPiece(GFX_SCENE_INSTANCE* piece, uint32_t colour, const uint32_t* materials, int32_t count) {
  if (!piece) return;
  GFX_SCENE_NODE* nodes = piece->Nodes();
  // Unpacks 0xAARRGGBB into red, green, blue, alpha from 0 to 1: 0x80FF0000 gives 1, 0, 0 and
  // about 0.5.
  const float rgba[4] = {static_cast<float>((colour >> 16) & 0xFFu) / 255.0f,
                         static_cast<float>((colour >> 8) & 0xFFu) / 255.0f,
                         static_cast<float>(colour & 0xFFu) / 255.0f, static_cast<float>(colour >> 24) / 255.0f};
  for (int32_t i = 0; nodes && i < piece->node_count; ++i) {
    GFX_SCENE_NODE& node = nodes[i];
    int32_t listed = materials ? 0 : 1;
    // A null list selects every node, whereas a non-null list with count 0 selects none.
    for (int32_t k = 0; materials && k < count; ++k) listed |= materials[k] == node.name_hash ? 1 : 0;
    if (!listed) {
      node.pass_mask = 0;  // undrawn by this submission
      continue;
    }
    node.flags &= ~1u;
    // The mask has to be restored because an earlier submission with another list may have set it
    // to 0 on this same node.
    node.pass_mask = 0xFFFFFFFFu;
    GFX_PARAMETER_HANDLE h;
    if (Gfx_FindSceneParameter(&node, OVERLAY_FLOOR_COLOUR_PARAMETER, &h)) Gfx_WriteSceneParameter(h, rgba, 4);
  }
  piece->SubmitParts();
}

void Overlay_DrawFloorSpot(const float position[4], uint32_t colour, float size) {
  GFX_SCENE_INSTANCE* spot = FLR::state.spot;
  if (!spot || !position) return;
  spot->EvaluateAt(spot->time);
  spot->ClearPalettes();
  KZMATRIX m{};
  // Size alone sets the scale here. The height in position is ignored, and the marker lies at a
  // fixed 3.0 before the frame is applied.
  m.m[0][0] = m.m[1][1] = m.m[2][2] = size;
  m.m[3][0] = position[0];
  m.m[3][1] = 3.0f;
  m.m[3][2] = position[2];
  m.m[3][3] = 1.0f;
  const KZMATRIX placed = FLR::Framed(m);
  for (int32_t i = 0; i < spot->part_count; ++i) FLR::PlacePart(FLR::PartOf(spot, i), placed);
  Overlay_SubmitFloorPiece(spot, colour, OVERLAY_FLOOR_SPOT_MATERIALS, 2);
}

void Overlay_DrawFloorPassLine(const float a[4], const float b[4], uint32_t colour) {
  GFX_SCENE_INSTANCE* line = FLR::state.line;
  GFX_SCENE_INSTANCE* head = FLR::state.head;
  if (!line || !head || !a || !b) return;
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  // Taking a quarter turn off the heading points the piece's local x axis from a to b. For a pass
  // along +x the heading is 0x4000, h is 0 and the piece is unrotated.
  const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) - 0x4000;
  float sine = 0.0f, cosine = 1.0f;
  Util_AngleSinCos(h, &sine, &cosine);
  const float s = FLR::state.scale;
  const float len = std::sqrt(dx * dx + dz * dz);
  // When a and b coincide the direction is zero, so the line's second part lands on b instead of
  // dividing by zero.
  const float ux = len > 0.0f ? dx / len : 0.0f, uz = len > 0.0f ? dz / len : 0.0f;
  const auto at = [&](float x, float z) {
    KZMATRIX m{};
    m.m[0][0] = cosine * s;
    m.m[0][2] = -sine * s;
    m.m[1][1] = s;
    m.m[2][0] = sine * s;
    m.m[2][2] = cosine * s;
    m.m[3][0] = x;
    m.m[3][1] = 2.9f;
    m.m[3][2] = z;
    m.m[3][3] = 1.0f;
    return FLR::Framed(m);
  };
  FLR::PlacePart(FLR::PartOf(head, 0), at(b[0], b[2]));
  FLR::PlacePart(FLR::PartOf(head, 1), at(a[0], a[2]));
  FLR::PlacePart(FLR::PartOf(line, 0), at(b[0], b[2]));
  FLR::PlacePart(FLR::PartOf(line, 1), at(b[0] + ux * 30.0f, b[2] + uz * 30.0f));
  Overlay_SubmitFloorPiece(head, colour, nullptr, 0);
  Overlay_SubmitFloorPiece(line, colour, nullptr, 0);
}

// Draws the ribbon and, on the last segment, its end mark. The request's path must be valid for
// its segment, since only the request pointer itself is checked.
void Overlay_DrawRouteSegment(const OVERLAY_ROUTE_SEGMENT* r) {
  if (!r || !FLR::Loaded()) return;
  float point[4] = {}, tangent[4] = {}, d[2] = {}, n[2] = {};
  if (GFX_PLAIN_VERTEX* v = FLR::Begin(FLR::kStrip, 0xFFFFFFFFu)) {
    const float w = OVERLAY_ROUTE_HALF_WIDTH * FLR::state.scale;
    for (int32_t k = 0; k < OVERLAY_ROUTE_SECTIONS; ++k) {
      // The steps run from 0 to 40 x 0.025 = 1, giving two vertices per section and 82 in all. The
      // last pass leaves d and n at the segment's end, where the arrow below needs them, so the
      // loop must finish on the end point.
      Ball_EvaluatePlayPath(r->path, r->segment, static_cast<float>(k) * 0.025f, point, tangent);
      FLR::FloorAxes(tangent, d, n);
      v[2 * k] = FLR::Vertex(point[0] + n[0] * w, point[1], point[2] + n[1] * w, r->colour, 0.0f, 0.0f);
      v[2 * k + 1] = FLR::Vertex(point[0] - n[0] * w, point[1], point[2] - n[1] * w, r->colour, 1.0f, 0.0f);
    }
    Gfx_EndPrimitives(2 * OVERLAY_ROUTE_SECTIONS);
  } else {
    // Without a batch the loop did not run, so the end direction is worked out here for the arrow.
    Ball_EvaluatePlayPath(r->path, r->segment, 1.0f, point, tangent);
    FLR::FloorAxes(tangent, d, n);
  }
  if (!r->is_last) return;
  const uint32_t end_colour = FLR::Darker(r->colour);
  if (r->style == 1) {
    FLR::DrawScreenBar(r->end, r->screen_angle, end_colour);
    FLR::DrawEndDisc(r->end, end_colour);
  } else {
    FLR::DrawArrow(r->end, d, n, end_colour);
  }
}

namespace floor_indicators_local {
void DrawPath(const PLAY_SLOT& slot, const PLAY_PATH_REQUEST& path, int32_t style, uint32_t colour) {
  if (path.count <= 0 || !path.points) return;
  OVERLAY_ROUTE_SEGMENT r{};
  float tangent[4];
  Ball_EvaluatePlayPath(&path, 0, 0.0f, r.start, tangent);
  // The end belongs to the whole path, not to one segment; the drawing reads it just for the
  // segment marked last. With count 3 the segments are 0, 1 and 2, and 2 carries the end mark.
  Ball_EvaluatePlayPath(&path, path.count - 1, 1.0f, r.end, tangent);
  r.path = &path;
  r.style = style;
  r.colour = colour;
  r.screen_angle = slot.screen_angle;
  for (int32_t i = 0; i < path.count; ++i) {
    r.segment = i;
    r.is_last = i == path.count - 1 ? 1 : 0;
    Overlay_DrawRouteSegment(&r);
  }
}
}  // namespace floor_indicators_local

void Overlay_DrawRoute(const PLAY_SLOT* slot, int32_t path_index, uint32_t colour) {
  if (!slot || path_index < 0 || path_index > 1) return;
  FLR::DrawPath(*slot, slot->path[path_index], 0, colour);
}

void Overlay_DrawStepRoutes(const PLAY_SLOT* slots, int32_t player_slot, int32_t style, uint32_t colour) {
  if (!slots || player_slot < 0 || player_slot >= PLAY_SLOTS) return;
  const PLAY_SLOT& slot = slots[player_slot];
  // path_mode serves as the number of paths and is clamped to the two a slot holds: -1 draws none,
  // 5 draws two.
  const int32_t paths = slot.path_mode < 0 ? 0 : slot.path_mode > 2 ? 2 : slot.path_mode;
  for (int32_t i = 0; i < paths; ++i) FLR::DrawPath(slot, slot.path[i], style, colour);
}

int32_t Overlay_ThreePointBandAlpha(float phase) {
  // Falls from 255 at phase 0 to 0 at 0.5 and climbs back towards 255 at 1; a phase of 0.25 or
  // 0.75 gives 127.5, cut to 127.
  const float a = std::fabs(1.0f - 2.0f * phase) * 255.0f;
  return a <= 0.0f ? 0 : a >= 255.0f ? 255 : static_cast<int32_t>(a);
}

void Overlay_DrawThreePointBand(int32_t side) {
  if (!FLR::Loaded()) return;
  const uint32_t a = static_cast<uint32_t>(Overlay_ThreePointBandAlpha(FLR::state.phase));
  GFX_PLAIN_VERTEX* v = FLR::Begin(FLR::kStrip, a << 24 | 0xFF0000u);
  if (!v) return;
  // The band's own frame: a half turn for the other basket, then the floor frame.
  const float turn = side < 0 ? -1.0f : 1.0f;
  int32_t n = 0;
  const auto put = [&](float x, float z, uint32_t colour) {
    // Negating both x and z is a half turn, not a mirror, so the strip keeps its winding at the
    // other basket.
    v[n++] = FLR::Vertex(x * turn, 1.0f, z * turn, colour, 0.0f, 0.0f);
  };
  // Points go in as inner then outer pairs, opaque inside and clear outside, so the band fades
  // away from the line. Swapping a pair would twist the strip.
  constexpr uint32_t kOpaque = 0xFFFFFFFFu, kClear = 0x00FFFFFFu;
  put(-670.56f, 1432.56f, kOpaque);
  put(-701.04f, 1432.56f, kClear);
  constexpr float kFrom = 338.45f, kTo = 201.55f;
  for (int32_t k = 0; k <= OVERLAY_BAND_STEPS; ++k) {
    // Sweeps 338.45 down to 201.55 degrees, symmetric about 270. The first inner point is near x
    // -673, z 1007, joining the straight piece from the corner; at 270 it is x 0, z 548.64. The
    // 129 pairs plus two at either end make 262 vertices, equal to OVERLAY_BAND_VERTICES.
    const float degrees = kFrom + (kTo - kFrom) * static_cast<float>(k) / OVERLAY_BAND_STEPS;
    float sine = 0.0f, cosine = 1.0f;
    Util_AngleSinCos(Util_DegreesToAngle16(degrees), &sine, &cosine);
    put(-OVERLAY_BAND_INNER_RADIUS * cosine, OVERLAY_BAND_CENTRE_Z + OVERLAY_BAND_INNER_RADIUS * sine, kOpaque);
    put(-OVERLAY_BAND_OUTER_RADIUS * cosine, OVERLAY_BAND_CENTRE_Z + OVERLAY_BAND_OUTER_RADIUS * sine, kClear);
  }
  put(670.56f, 1432.56f, kOpaque);
  put(701.04f, 1432.56f, kClear);
  Gfx_EndPrimitives(static_cast<uint32_t>(n));
}

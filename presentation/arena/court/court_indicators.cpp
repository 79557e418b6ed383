/*
 * Draws two kinds of floor marker for on-court players: a ring under an attacker linked to a
 * user-controlled player, and an arrow under a user-controlled defender who has a zone. The update
 * runs a small state machine per kind and slot, asking the pass and zone finders whether a link
 * exists; the draw then reads those entries and poses one ring model and one arrow model again for
 * each marker. Game facts come through a table of optional function pointers, and an unset one
 * yields a fallback value. Set-up must run before the update, because it takes the ring's start,
 * middle and end times that the states move between.
 */
#include "presentation/arena/court/court_indicators.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/color.h"
#include "gameplay/players/court/zone_ellipse.h"
#include "presentation/arena/models/arena_model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"

// The order matters: Chevrons switches these off from index 0 upward as the band rises.
const uint32_t ARENA_RING_CHEVRONS[3] = {0xabb70e85u, 0xdcb03e13u, 0x45b96fa9u};
const uint32_t ARENA_ARROW_CHEVRONS[3] = {0xdabe1481u, 0xadb92417u, 0x34b075adu};
// Indexed by game type state 0 to 17. The zeros at 0, 3, 11, 13 and 17 hide the markers. States 9,
// 12 and 14 hold 1 here but are turned away by explicit tests in Arena_AreCourtIndicatorsShown.
const uint8_t ARENA_INDICATOR_STATE_TABLE[18] = {0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0};

namespace court_indicators_local {
ARENA_INDICATOR_STATE g{};
ARENA_INDICATOR_SERVICES sv{};

// Calls an optional service, or gives the fallback when its pointer is null. R and A are deduced
// from both the pointer and the arguments, so the types must match exactly; this is why callers
// cast to const GAME_ACTOR* and give nullptr a type.
template <typename R, typename... A>
R Ask(R (*f)(A...), R none, A... a) {
  return f ? f(a...) : none;
}

// The service's height is replaced by y, so callers choose the level themselves. Without a feet
// service the point is the origin at that height.
void Feet(const GAME_ACTOR* p, float out[4], float y) {
  out[0] = out[1] = out[2] = 0.0f;
  if (sv.feet) sv.feet(p, out);
  out[1] = y;
  out[3] = 1.0f;
}

int32_t Angle(const float v[4]) { return sv.vector_to_angle ? sv.vector_to_angle(v) : 0; }

// The instance's parts at the angle, rows scaled, lifted over the floor.
void Place(GFX_SCENE_INSTANCE* model, const float p[4], int32_t angle, const float scale[3]) {
  if (!model->parts) return;
  // Play types 4 and 5 raise the marker by 5 units, the others by 2.
  const float lift = Ask(sv.play_type, 0) == 4 || Ask(sv.play_type, 0) == 5 ? 5.0f : 2.0f;
  KZMATRIX m;
  Util_MatrixFromAngleY(&m, angle);
  // Scaling whole rows, with the translation kept in row 3, stretches the model along its own axes
  // before it is turned. Only three scale values are read.
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t k = 0; k < 3; ++k) m.m[r][k] *= scale[r];
  m.m[3][0] = p[0], m.m[3][1] = p[1] + lift, m.m[3][2] = p[2], m.m[3][3] = 1.0f;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(model->Parts());
  for (int32_t i = 0; i < model->part_count; ++i) {
    parts[i].local = m;
    Gfx_ComputeScenePartMatrices(&parts[i]);
  }
}

// Clears the pass mask of the first band chevrons and sets it fully on the rest: band 0 leaves all
// three on, band 2 only the last, band 3 none. Both cases are written each time because the model
// is shared and still carries the previous marker's masks.
void Chevrons(GFX_SCENE_INSTANCE* model, const uint32_t names[3], int32_t band) {
  for (int32_t k = 0; k < 3; ++k)
    if (GFX_SCENE_NODE* node = Arena_FindSceneMaterial(model, names[k])) node->pass_mask = k < band ? 0u : 0xffffffffu;
}

void Submit(GFX_SCENE_INSTANCE* model) {
  if (!model->parts) return;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(model->Parts());
  for (int32_t i = 0; i < model->part_count; ++i) Arena_DrawScenePart(&parts[i]);
}

// Clears bit 0 of the flags on each node; a null model or one without nodes is left alone.
void SetUpModel(GFX_SCENE_INSTANCE* model) {
  GFX_SCENE_NODE* nodes = model && model->nodes ? model->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < model->node_count; ++i) nodes[i].flags &= ~1u;
}

int32_t Qualifies(const GAME_ACTOR* p) {
  return p && !Ask(sv.is_hidden, 0, p) && Ask(sv.is_offence, 0, p);
}
}  // namespace court_indicators_local

const ARENA_INDICATOR_STATE& Arena_GetIndicatorState() { return court_indicators_local::g; }
const ARENA_INDICATOR_SERVICES& Arena_GetIndicatorServices() { return court_indicators_local::sv; }
// The table is copied, so the caller's struct need not outlive the call. Null empties it, and
// queries then give their fallbacks.
void Arena_SetIndicatorServices(const ARENA_INDICATOR_SERVICES* s) {
  court_indicators_local::sv = s ? *s : ARENA_INDICATOR_SERVICES{};
}

void Arena_InitCourtIndicators() {
  Arena_SetUpCourtIndicators(Arena_FindScene(ARENA_RING_MODEL, ARENA_INDICATOR_CONTEXT),
                             Arena_FindScene(ARENA_ARROW_MODEL, ARENA_INDICATOR_CONTEXT));
}

// Wipes the earlier state first, so running markers are dropped. Either model may be null; without
// a ring the three times stay 0.
void Arena_SetUpCourtIndicators(GFX_SCENE_INSTANCE* ring, GFX_SCENE_INSTANCE* arrow) {
  using namespace court_indicators_local;
  g = ARENA_INDICATOR_STATE{};
  g.ring = ring;
  g.arrow = arrow;
  if (ring) {
    g.start = ring->start_time;
    g.end = ring->end_time;
  }
  // The ring plays start to middle when appearing, holds at the middle, and plays middle to end
  // when leaving. Times 0 and 2 give a middle of 1.
  g.middle = (g.start + g.end) * 0.5f;
  SetUpModel(ring);
  SetUpModel(arrow);
  for (auto& kind : g.entries)
    for (ARENA_INDICATOR_ENTRY& e : kind) e.time = g.start;
}

void Arena_ClearCourtIndicators() { court_indicators_local::g = ARENA_INDICATOR_STATE{}; }

// Slots 0 to 4 are side 0 and 5 to 9 side 1, with players numbered from 1: slot 7 asks for side 1,
// player 3. An out-of-range slot or a hidden player gives null.
GAME_ACTOR* Arena_GetIndicatorPlayer(int32_t slot) {
  using namespace court_indicators_local;
  if (slot < 0 || slot > 9 || !sv.player_by_slot) return nullptr;
  GAME_ACTOR* p = sv.player_by_slot(slot / 5, slot % 5 + 1);
  return p && !Ask(sv.is_hidden, 0, static_cast<const GAME_ACTOR*>(p)) ? p : nullptr;
}

// Needs an id other than -1 and an answer of exactly 1 from the slot service; if either service is
// unset the result is 0.
int32_t Arena_IsUserControlled(const GAME_ACTOR* p) {
  using namespace court_indicators_local;
  const int32_t id = Ask(sv.controller_id, -1, p);
  return id != -1 && Ask(sv.is_controller_slot_free, 0, id) == 1;
}

// On 0 neither output has been written, so callers must test the result first.
int32_t Arena_GetIndicatorPose(int32_t slot, float position[4], float scale[4]) {
  GAME_ACTOR* p = Arena_GetIndicatorPlayer(slot);
  if (!p) return 0;
  court_indicators_local::Feet(p, position, 0.0f);
  for (int32_t i = 0; i < 4; ++i) scale[i] = 1.0f;
  return 1;
}

// Larger distances give lower bands, hence more chevrons. A distance equal to a limit falls in the
// nearer band, and exactly 0 gives band 3, which shows none.
int32_t Arena_GetIndicatorBand(float d) {
  if (d > ARENA_INDICATOR_FAR) return 0;
  if (d > ARENA_INDICATOR_NEAR) return 1;
  if (d > 0.0f) return 2;
  return 3;
}

float Arena_PickIndicatorCurve(float x, float c) {
  // Piecewise linear, clamped at both ends.
  const auto ramp = [x](float x0, float x1) { return std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f); };
  return c > 0.0f ? ramp(0.1f, 0.5f) : ramp(0.2f, 0.8f);
}

// Walks p's team-mates and looks for one whose pass values name p as a receiver. Outputs are
// written only on a match, so the caller's old values survive a miss. The result is the
// controller's user, which the update tests only for non-zero.
int32_t Arena_FindPassTarget(GAME_ACTOR* p, uint32_t* colour, GAME_ACTOR** paired, float* x, float* c) {
  using namespace court_indicators_local;
  if (!p || !Ask(sv.is_offence, 0, static_cast<const GAME_ACTOR*>(p)) ||
      Ask(sv.CourtEval_IsPlayStopped, 0, static_cast<const GAME_ACTOR*>(p)))
    return 0;
  int32_t answer = 0;
  for (GAME_ACTOR* q = Ask(sv.first_team_mate, static_cast<GAME_ACTOR*>(nullptr), static_cast<const GAME_ACTOR*>(p)); q;
       q = Ask(sv.next_team_mate, static_cast<GAME_ACTOR*>(nullptr), static_cast<const GAME_ACTOR*>(q))) {
    float values[2] = {0.0f, 0.0f}, extras[2] = {0.0f, 0.0f};
    GAME_ACTOR* players[2] = {nullptr, nullptr};
    if (!sv.Rules_GetPassValues || !sv.Rules_GetPassValues(q, values, players, extras)) continue;
    const int32_t id = Ask(sv.controller_id, -1, static_cast<const GAME_ACTOR*>(q));
    for (int32_t i = 0; i < 2; ++i) {
      // Each team-mate offers up to two candidates. The negated comparison also rejects a NaN
      // value.
      if (!(values[i] > 0.0f) || players[i] != p || id == -1 || Ask(sv.is_controller_slot_free, 0, id) != 1) continue;
      // The search does not stop here, so a later match overwrites an earlier one.
      answer = Ask(sv.GameMode_GetControllerUser, 0, id);
      *colour = Ask(sv.Presentation_GetPlayerColour, 0u, static_cast<const GAME_ACTOR*>(q)) | 0xff000000u;
      *paired = q;
      *x = values[i];
      *c = extras[i];
    }
  }
  return answer;
}

int32_t Arena_GetZoneEllipse(float centre[4], float extents[4], const GAME_ACTOR* d) {
  using namespace court_indicators_local;
  if (!d || !Ask(sv.is_defence, 0, d) || !Ask(sv.CourtEval_IsPlayStopped, 0, d) || !sv.zone) return 0;
  int32_t size = 0;
  // The zone call writes straight into the caller's arrays, so they may have changed even when
  // this returns 0.
  if (!sv.zone(d, centre, extents, &size) || size >= 72) return 0;
  if (Ask(sv.zone_mirrored, 0, d)) {
    // The copy keeps the mirror's source apart from its destination. The extents are not mirrored.
    const float kept[4] = {centre[0], centre[1], centre[2], centre[3]};
    Player_MirrorPoint(centre, kept);
  }
  centre[3] = extents[3] = 1.0f;
  return 1;
}

// Finds the opponent whose zone ellipse holds p, then gives the marker up if a team-mate has a
// better claim. Outputs are written only at the very end, so each early return leaves them
// untouched.
int32_t Arena_FindZoneOpponent(GAME_ACTOR* p, uint32_t* colour, GAME_ACTOR** paired, float* x, float* c) {
  using namespace court_indicators_local;
  if (!p || !Ask(sv.is_offence, 0, static_cast<const GAME_ACTOR*>(p))) return 0;
  float at[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (sv.position) sv.position(p, at);
  const auto inside = [](const float q[4], const float centre[4], const float e[4]) {
    const float dx = q[0] - centre[0], dz = q[2] - centre[2];
    // The extents are half axes and the edge counts as inside: extents 100 and 50 with offsets 60
    // and 40 give 0.36 + 0.64 = 1. Testing them for above 0 first prevents a division by zero.
    return e[0] > 0.0f && e[2] > 0.0f && dx * dx / (e[0] * e[0]) + dz * dz / (e[2] * e[2]) <= 1.0f;
  };
  int32_t answer = 0;
  GAME_ACTOR* found = nullptr;
  float centre[4] = {}, extents[4] = {};
  for (GAME_ACTOR* q = Ask(sv.first_opponent, static_cast<GAME_ACTOR*>(nullptr), static_cast<const GAME_ACTOR*>(p));
       q && !answer; q = Ask(sv.next_team_mate, static_cast<GAME_ACTOR*>(nullptr), static_cast<const GAME_ACTOR*>(q))) {
    if (!Arena_GetZoneEllipse(centre, extents, q) || !inside(at, centre, extents)) continue;
    const int32_t id = Ask(sv.controller_id, -1, static_cast<const GAME_ACTOR*>(q));
    const int32_t own = Ask(sv.controller_id, -1, static_cast<const GAME_ACTOR*>(p));
    if (id == -1 || !(Ask(sv.is_controller_slot_free, 0, own) == 1 || Arena_IsUserControlled(q))) continue;
    // A non-zero answer ends the loop before the next ellipse is fetched, so centre and extents
    // still describe this opponent's zone for the team-mate test below.
    answer = Ask(sv.GameMode_GetControllerUser, 0, id);
    found = q;
  }
  if (!found) return answer;
  // A team-mate inside the same zone nearer to his assignment takes it.
  const float d = Ask(sv.distance_to_assignment, 0.0f, static_cast<const GAME_ACTOR*>(p));
  for (GAME_ACTOR* m = Ask(sv.first_team_mate, static_cast<GAME_ACTOR*>(nullptr), static_cast<const GAME_ACTOR*>(p)); m;
       m = Ask(sv.next_team_mate, static_cast<GAME_ACTOR*>(nullptr), static_cast<const GAME_ACTOR*>(m))) {
    if (m == p) continue;
    float q[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (sv.position) sv.position(m, q);
    // The comparison is strict, so on equal distances p keeps the marker: at 120, a team-mate at
    // 90 takes it, one at 120 does not.
    if (inside(q, centre, extents) && Ask(sv.distance_to_assignment, 0.0f, static_cast<const GAME_ACTOR*>(m)) < d)
      return 0;
  }
  *colour = Ask(sv.Presentation_GetPlayerColour, 0u, static_cast<const GAME_ACTOR*>(found)) | 0xff000000u;
  *paired = found;
  *x = 1.0f;
  *c = 0.0f;
  return answer;
}

void Arena_UpdateCourtIndicators(float dt) {
  using namespace court_indicators_local;
  // Ring time runs at four units per second, so a start-to-middle span of 2 takes half a second.
  const float step = 4.0f * dt;
  for (int32_t kind = 0; kind < 2; ++kind)
    for (int32_t slot = 0; slot < 10; ++slot) {
      ARENA_INDICATOR_ENTRY& e = g.entries[kind][slot];
      // A pause on the paired player's controller drops the marker at once, without the leaving
      // animation. The pair is kept, so the test repeats each frame until the pause ends.
      if (e.paired && Ask(sv.controller_paused, 0, static_cast<const GAME_ACTOR*>(e.paired))) {
        e.state = 0;
        e.time = g.start;
        continue;
      }
      GAME_ACTOR* p = sv.player_by_slot ? sv.player_by_slot(slot / 5, slot % 5 + 1) : nullptr;
      const int32_t qualifies = Qualifies(p);
      int32_t found = 0;
      // The finders write into the entry only on success, so a leaving ring keeps its last colour
      // and partner.
      if (qualifies)
        found = kind == 0 ? Arena_FindPassTarget(p, &e.colour, &e.paired, &e.x, &e.c)
                          : Arena_FindZoneOpponent(p, &e.colour, &e.paired, &e.x, &e.c);
      switch (e.state) {
        case 0:
          if (qualifies && found) e.state = 1, e.time = g.start;
          break;
        // Losing the link here does not cut the entrance short; it is noticed once state 2 is
        // reached.
        case 1:
          e.time += step;
          if (e.time > g.middle) e.state = 2, e.time = g.middle;
          break;
        case 2:
          if (!(qualifies && found)) e.state = 3, e.time = g.middle;
          break;
        // The exit also plays to its end, and a link found meanwhile must wait for state 0 to
        // start a new ring.
        case 3:
          e.time += step;
          if (e.time > g.end) e.state = 0, e.time = g.start;
          break;
        default:
          break;
      }
    }
}

int32_t Arena_AreCourtIndicatorsShown() {
  using namespace court_indicators_local;
  // With no service set the state is 0, which the table hides, so nothing is drawn until the
  // services are in place.
  const int32_t state = Ask(sv.game_type_state, 0);
  if (state == 14 || state == 9 || state == 18) return 0;
  if (Ask(sv.drill_actor_on_defence, 0)) return 0;
  if (Ask(sv.play_type, 0) == 3 && Ask(sv.multianim_state_word, 0)) return 0;
  // States outside 0 to 17 skip the table, which keeps the index in range; they are judged by the
  // other tests alone.
  if (state >= 0 && state < 18 && !ARENA_INDICATOR_STATE_TABLE[state]) return 0;
  if (Ask(sv.match_updating, 0) || Ask(sv.shared_word, 0) || state == 12 || Ask(sv.local_variant2, 0)) return 0;
  return 1;
}

void Arena_DrawIndicatorRing(GFX_SCENE_INSTANCE* model, const float p[4], int32_t angle, const float scale[4],
                             uint32_t colour, int32_t band, float time, float x, float c) {
  using namespace court_indicators_local;
  if (!model) return;
  // The time is set before Place, so the part matrices written by Place are the ones submitted.
  model->SetTime(0, time);
  Place(model, p, angle, scale);
  const float alpha = Arena_PickIndicatorCurve(x, c);
  // The alpha comes from the curve alone and the colour's top byte is ignored. For 0xff804020 the
  // channels are 128, 64 and 32 over 255.
  const uint32_t packed = Util_PackColorARGB(alpha, static_cast<float>(colour >> 16 & 0xff) / 255.0f,
                                             static_cast<float>(colour >> 8 & 0xff) / 255.0f,
                                             static_cast<float>(colour & 0xff) / 255.0f);
  GFX_SCENE_NODE* nodes = model->nodes ? model->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < model->node_count; ++i)
    Gfx_SetSceneParameter(&nodes[i], ARENA_INDICATOR_COLOUR_PARAMETER, packed);
  Chevrons(model, ARENA_RING_CHEVRONS, band);
  Submit(model);
  ++g.rings_drawn;
  g.last_band = band;
}

void Arena_DrawIndicatorArrow(GFX_SCENE_INSTANCE* model, const float p[4], int32_t angle, uint32_t colour,
                              int32_t band, float alpha_scale) {
  using namespace court_indicators_local;
  if (!model) return;
  const float one[3] = {1.0f, 1.0f, 1.0f};
  Place(model, p, angle, one);
  Chevrons(model, ARENA_ARROW_CHEVRONS, band);
  for (uint32_t name : ARENA_ARROW_CHEVRONS)
    if (GFX_SCENE_NODE* node = Arena_FindSceneMaterial(model, name)) {
      Gfx_SetSceneParameter(node, ARENA_INDICATOR_COLOUR_PARAMETER, colour);
      GFX_PARAMETER_HANDLE h{};
      // The top byte becomes a fraction and is scaled: 0x80 with a scale of 0.5 gives about 0.25.
      // It goes out as a separate float, and only to nodes that have the parameter.
      const float alpha = static_cast<float>(colour >> 24) / 255.0f * alpha_scale;
      if (Gfx_FindSceneParameter(node, ARENA_ARROW_ALPHA_PARAMETER, &h)) Gfx_WriteSceneParameter(h, &alpha, 1);
    }
  Submit(model);
  ++g.arrows_drawn;
  g.last_band = band;
}

void Arena_DrawCourtIndicators() {
  using namespace court_indicators_local;
  // Reset before the visibility test, so a frame with hidden markers reports zero draws.
  g.rings_drawn = g.arrows_drawn = 0;
  if (!Arena_AreCourtIndicatorsShown()) return;
  const float scale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (int32_t kind = 0; kind < 2; ++kind)
    for (int32_t slot = 0; slot < 10; ++slot) {
      const ARENA_INDICATOR_ENTRY& e = g.entries[kind][slot];
      float p[4], s[4];
      // An entry in any non-zero state is drawn, including a leaving one, provided its own player
      // is visible and its partner is user-controlled.
      if (!e.state || !Arena_GetIndicatorPose(slot, p, s) || !e.paired || !Arena_IsUserControlled(e.paired)) continue;
      float q[4];
      Feet(e.paired, q, 0.1f);
      const float dx = q[0] - p[0], dz = q[2] - p[2];
      const float to[4] = {dx, q[1] - p[1], dz, 0.0f};
      // Angles are 16-bit, so adding 0xC000 is three quarters of a turn and the mask wraps it:
      // 0x5000 becomes 0x1000.
      const int32_t angle = (Angle(to) + 0xC000) & 0xffff;
      Arena_DrawIndicatorRing(g.ring, p, angle, scale, e.colour, Arena_GetIndicatorBand(std::sqrt(dx * dx + dz * dz)),
                              e.time, e.x, e.c);
    }
  // Arrows have no stored entry or animation; they are worked out afresh from each defender's zone
  // at every draw.
  for (int32_t slot = 0; slot < 10; ++slot) {
    GAME_ACTOR* d = sv.player_by_slot ? sv.player_by_slot(slot / 5, slot % 5 + 1) : nullptr;
    float centre[4], extents[4];
    if (!d || !Arena_GetZoneEllipse(centre, extents, d)) continue;
    const int32_t id = Ask(sv.controller_id, -1, static_cast<const GAME_ACTOR*>(d));
    if (id == -1 || !Arena_IsUserControlled(d) || !Ask(sv.GameMode_GetControllerUser, 0, id)) continue;
    float f[4], at[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Feet(d, f, 0.1f);
    if (sv.position) sv.position(d, at);
    const float ax = at[0] - centre[0], az = at[2] - centre[2];
    const int32_t band = Arena_GetIndicatorBand(std::sqrt(ax * ax + az * az));
    // Band 3 would show no chevrons, and at the exact centre there is no direction to point in.
    if (band == 3) continue;
    const float from[4] = {f[0] - centre[0], f[1] - centre[1], f[2] - centre[2], 0.0f};
    // The direction runs from the zone's centre to the feet, turned a further quarter. The band
    // above is measured from the position service instead.
    Arena_DrawIndicatorArrow(g.arrow, f, (Angle(from) + 0x4000) & 0xffff,
                             Ask(sv.Presentation_GetPlayerColour, 0u, static_cast<const GAME_ACTOR*>(d)) | 0xff000000u, band, 1.0f);
  }
}

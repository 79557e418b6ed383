#include "tools/hud/hud_writer.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "engine/font/text.h"
#include "engine/hash/name_hash.h"
#include "presentation/hud/player_indicator.h"
#include "presentation/overlay/scene_parts.h"
#include "render/model/model.h"
#include "render/scene/debug_views.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout_handler.h"

const char* const HUD_WRITER_BADGE_NAMES[HUD_WRITER_BADGES] = {
    "badge_low_energy", "badge_rating", "badge_handler", "badge_stopper", "badge_shooter",
    "badge_blocker",    "badge_thief",  "badge_online",  "badge_cold",    "badge_hot"};
const uint32_t HUD_WRITER_BADGE_COLOURS[HUD_WRITER_BADGES] = {0xffe0a020u, 0xfff0e040u, 0xff40a0f0u, 0xff8040c0u,
                                                              0xffff8020u, 0xff2080ffu, 0xff20c060u, 0xff00e0e0u,
                                                              0xff4080ffu, 0xffff3010u};

namespace hud_writer_local {

constexpr uint32_t kTurboFill = Util_HashNameConst("indicator_turbo_fill");
constexpr uint32_t kFatigueFill = Util_HashNameConst("indicator_fatigue_fill");

uint32_t Hash(const std::u16string& name) { return Util_HashWideString(name.c_str(), KZHASH_NO_LIMIT); }

// A flat plate scene (one unit about its centre) whose first part and
// further parts carry these names.
int Scene(const std::u16string& name, const std::u16string& part, const std::vector<std::u16string>& more,
          const std::array<float, 4>& colour, std::vector<PLAYER_CONTENT_ITEM>* items) {
  model_writer::SCENE_FORM form;
  form.name = name;
  form.part = part;
  form.more_parts = more;
  form.colour = colour;
  model_writer::SCENE_BUILT built =
      model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(-0.5f, -0.5f, 0.5f, 0.5f), form);
  if (built.bytes.empty()) return 0;
  PLAYER_CONTENT_ITEM item;
  item.name_hash = Hash(name);
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.record = std::move(built.bytes);
  items->push_back(std::move(item));
  return 1;
}

std::vector<std::u16string> Numbered(const std::u16string& stem, int32_t first, int32_t last) {
  std::vector<std::u16string> names;
  for (int32_t i = first; i <= last; ++i) {
    std::u16string n = stem;
    for (char c : std::to_string(i)) n.push_back(static_cast<char16_t>(c));
    names.push_back(n);
  }
  return names;
}

// A flat piece drawn through the node of that index: in the floor plane
// (x, z) at a height a disc (r0 0), a band between two radii from angle a0
// to a1 (turns) or a rectangle; or upright (x, y, facing the view) a
// rectangle. A rectangle's texture coordinates run from (u0, v0) at its
// first corner to (u1, v1) at its second.
struct SHAPE {
  uint16_t node = 0;
  float y = 0.0f;
  float r0 = 0.0f, r1 = 0.0f, a0 = 0.0f, a1 = 1.0f;  // disc or band
  float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;   // rectangle when r1 is 0
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  int upright = 0;  // the rectangle's second coordinates are y, not z
};

// A model of these pieces. The markers are unlit: their normals are zero,
// so the skinned shader draws them in their colour alone. Both windings,
// so every piece shows from either side.
model_writer::MODEL MarkerModel(const std::vector<SHAPE>& shapes) {
  using namespace model_writer;
  MODEL m;
  m.name = u"hud_marker";
  m.radius = 80.0f;
  m.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}};
  m.groups = {{u"marker", 0, 0x1}};
  // Positions SHORT4 in 1/64 units (up to 512 either way), normals SHORT4N,
  // texture coordinates FLOAT2; blend indices UBYTE4 and weights UBYTE4N.
  const float q = 1.0f / 64.0f;
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_TEXCOORD, 0, 1, 0, 16, 1, 0},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  std::vector<uint8_t> positions, blends;
  uint32_t vertices = 0;
  const auto vertex = [&](float x, float y, float z, float u = 0.0f, float v = 0.0f) {
    for (float c : {x, y, z, q}) {
      const int16_t w = static_cast<int16_t>(std::lround(c / q));
      positions.insert(positions.end(), {static_cast<uint8_t>(w & 0xff), static_cast<uint8_t>((w >> 8) & 0xff)});
    }
    positions.insert(positions.end(), 8, 0);  // no normal: unlit
    for (float c : {u, v}) {
      uint8_t b[4];
      std::memcpy(b, &c, 4);
      positions.insert(positions.end(), b, b + 4);
    }
    blends.insert(blends.end(), {0, 0, 0, 0, 255, 0, 0, 0});
    return vertices++;
  };
  for (const SHAPE& sh : shapes) {
    DRAW d;
    d.first_index = static_cast<uint32_t>(m.indices.size());
    d.lowest_vertex = vertices;
    d.node = sh.node;
    d.bit = 0x1;
    // Quads, each two triangles of either winding (a multiple of four
    // triangles, as the bind stores lists).
    const auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t e) {
      m.indices.insert(m.indices.end(), {a, b, c, c, b, e, a, c, b, c, e, b});
    };
    if (sh.r1 > 0.0f) {
      constexpr int kSteps = 16;
      const float turn = 6.2831853f;
      for (int i = 0; i <= kSteps; ++i) {
        const float a = turn * (sh.a0 + (sh.a1 - sh.a0) * static_cast<float>(i) / kSteps);
        const uint32_t inner = vertex(sh.r0 * std::cos(a), sh.y, sh.r0 * std::sin(a));
        vertex(sh.r1 * std::cos(a), sh.y, sh.r1 * std::sin(a));
        if (i) quad(inner - 2, inner - 1, inner, inner + 1);
      }
    } else {
      const auto corner = [&](float x, float second, float u, float v) {
        return sh.upright ? vertex(x, second, sh.y, u, v) : vertex(x, sh.y, second, u, v);
      };
      const uint32_t a = corner(sh.x0, sh.z0, sh.u0, sh.v0);
      corner(sh.x1, sh.z0, sh.u1, sh.v0);
      corner(sh.x0, sh.z1, sh.u0, sh.v1);
      corner(sh.x1, sh.z1, sh.u1, sh.v1);
      quad(a, a + 1, a + 2, a + 3);
    }
    d.index_count = static_cast<uint32_t>(m.indices.size()) - d.first_index;
    d.primitive_count = d.index_count / 3;
    d.vertex_range = vertices - d.lowest_vertex;
    m.draws.push_back(d);
  }
  SET set;
  set.streams = {STREAM{0, 1, 24, 0, positions, 0}, STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  set.pieces = {PIECE{0, vertices, 0, 0, {}}};
  m.sets = {set};
  return m;
}

// A named node of a marker scene; a textured one samples the texture its
// part slot binds (from the start, the scene's own texture of that name
// when named), through its texture-coordinate transform.
struct MARKER_NODE {
  std::u16string name;
  int textured = 0;
  std::array<float, 4> uv{1, 1, 0, 0};
  uint32_t texture = 0;
};

// A marker scene: node i named nodes[i], each with its own colour
// parameter (the scene-part colour) starting as `colour`.
int MarkerScene(const char16_t* name, const std::vector<MARKER_NODE>& nodes, const std::vector<SHAPE>& shapes,
                const std::array<float, 4>& colour, std::vector<PLAYER_CONTENT_ITEM>* items,
                const std::vector<scene_writer::TEXTURE>& textures = {}) {
  model_writer::SCENE_FORM form;
  form.textures = textures;
  form.name = name;
  form.part = name;
  form.colour = colour;
  for (const MARKER_NODE& n : nodes) {
    model_writer::FORM_NODE node;
    node.name_hash = Hash(n.name);
    node.colour_parameter = OVERLAY_PART_COLOUR_PARAMETER;
    if (n.textured) {
      node.texture_slot = OVERLAY_PART_TEXTURE_PARAMETER;
      node.uv_parameter = OVERLAY_PART_UV_PARAMETER;
      node.offset_parameter = OVERLAY_PART_OFFSET_PARAMETER;
      node.uv = n.uv;
      node.texture_name = n.texture;
    }
    form.nodes.push_back(node);
  }
  model_writer::SCENE_BUILT built = model_writer::ModelWriter_BuildScene(MarkerModel(shapes), form);
  if (built.bytes.empty()) return 0;
  PLAYER_CONTENT_ITEM item;
  item.name_hash = Hash(name);
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.record = std::move(built.bytes);
  items->push_back(std::move(item));
  return 1;
}

scene_writer::TEXTURE BarTexture(uint32_t name, uint32_t colour) {
  const std::vector<uint32_t> texels = HudWriter_BarFill(colour);
  scene_writer::TEXTURE t;
  t.name_hash = name;
  t.width = HUD_WRITER_BAR_WIDTH;
  t.height = static_cast<uint32_t>(texels.size()) / HUD_WRITER_BAR_WIDTH;
  t.pixels.resize(4 * texels.size());
  std::memcpy(t.pixels.data(), texels.data(), t.pixels.size());
  return t;
}

std::vector<MARKER_NODE> Plain(const std::vector<std::u16string>& names) {
  std::vector<MARKER_NODE> nodes;
  for (const std::u16string& n : names) nodes.push_back(MARKER_NODE{n});
  return nodes;
}

SHAPE Disc(uint16_t node, float r, float y = 0.0f) { return SHAPE{node, y, 0.0f, r}; }
SHAPE Band(uint16_t node, float r0, float r1, float a0, float a1, float y = 0.0f) {
  return SHAPE{node, y, r0, r1, a0, a1};
}
SHAPE Rect(uint16_t node, float x0, float z0, float x1, float z1, float y) {
  SHAPE s;
  s.node = node;
  s.y = y;
  s.x0 = x0, s.z0 = z0, s.x1 = x1, s.z1 = z1;
  return s;
}

// A 16 x 16 icon: a disc of the colour with a darker rim.
std::vector<uint32_t> Badge(uint32_t colour) {
  std::vector<uint32_t> t(HUD_WRITER_ICON_SIZE * HUD_WRITER_ICON_SIZE, 0u);
  for (uint32_t y = 0; y < HUD_WRITER_ICON_SIZE; ++y)
    for (uint32_t x = 0; x < HUD_WRITER_ICON_SIZE; ++x) {
      const int dx = 2 * static_cast<int>(x) - 15, dy = 2 * static_cast<int>(y) - 15, d = dx * dx + dy * dy;
      if (d <= 196) t[y * HUD_WRITER_ICON_SIZE + x] = d > 144 ? (colour & 0xff7f7f7fu) : colour;
    }
  return t;
}

}  // namespace hud_writer_local

std::vector<uint32_t> HudWriter_ButtonSheet(int32_t style) {
  // Face colours of the eight buttons; the 360 pad's differ.
  static const uint32_t kFaces[8] = {0xff40c040u, 0xffe04040u, 0xff4060e0u, 0xffe0d040u,
                                     0xffc0c0c0u, 0xff808080u, 0xffe080e0u, 0xff40e0e0u};
  static const uint32_t kFaces360[8] = {0xff30d030u, 0xffd02020u, 0xff2040d0u, 0xffd0c020u,
                                        0xffa0a0a0u, 0xff606060u, 0xffd060d0u, 0xff20d0d0u};
  const uint32_t n = HUD_WRITER_SHEET_SIZE, cell = n / 4;
  std::vector<uint32_t> t(n * n, 0u);
  for (uint32_t y = 0; y < n; ++y)
    for (uint32_t x = 0; x < n; ++x) {
      const uint32_t c = (y / cell) * 4 + x / cell;
      const int dx = 2 * static_cast<int>(x % cell) - 15, dy = 2 * static_cast<int>(y % cell) - 15;
      const int d = dx * dx + dy * dy;
      if (c < 8) {
        // A face: a small disc of the button's colour.
        if (d <= 100) t[y * n + x] = (style == 3 ? kFaces360 : kFaces)[c];
      } else if (d <= 196) {
        t[y * n + x] = 0xffffffffu;  // a backing: a white disc the user's colour tints
      }
    }
  return t;
}

std::vector<uint32_t> HudWriter_FarPassIcon() {
  const uint32_t n = HUD_WRITER_SHEET_SIZE, cell = n / 4;
  std::vector<uint32_t> t(n * n, 0u);
  for (uint32_t y = 0; y < cell; ++y)
    for (uint32_t x = 0; x < cell; ++x) {
      const int dx = 2 * static_cast<int>(x) - 15, dy = 2 * static_cast<int>(y) - 15;
      if (dx * dx + dy * dy <= 196) t[y * n + x] = HUD_WRITER_FAR_PASS_COLOUR;
    }
  return t;
}

std::vector<uint32_t> HudWriter_Arrow() {
  const uint32_t n = HUD_WRITER_ICON_SIZE;
  std::vector<uint32_t> t(n * n, 0u);
  for (uint32_t y = 0; y < n; ++y) {
    const int half = static_cast<int>(y) / 2;  // the wedge widens downwards from its tip
    for (uint32_t x = 0; x < n; ++x)
      if (std::abs(2 * static_cast<int>(x) - 15) <= 2 * half + 1) t[y * n + x] = 0xffffffffu;
  }
  return t;
}

std::vector<uint32_t> HudWriter_BarFill(uint32_t colour) {
  std::vector<uint32_t> t(HUD_WRITER_BAR_WIDTH * 4);
  for (uint32_t i = 0; i < t.size(); ++i) t[i] = i % HUD_WRITER_BAR_WIDTH < HUD_WRITER_BAR_WIDTH / 2 ? HUD_WRITER_BAR_EMPTY : colour;
  return t;
}

int HudWriter_Items(std::vector<PLAYER_CONTENT_ITEM>* items) {
  using namespace hud_writer_local;
  if (!items) return 0;
  const std::array<float, 4> white{1, 1, 1, 1};
  items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst("offscreen"), HUD_WRITER_ICON_SIZE,
                                                        HUD_WRITER_ICON_SIZE, HudWriter_Arrow()));
  items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst("passicons"), HUD_WRITER_SHEET_SIZE,
                                                        HUD_WRITER_SHEET_SIZE, HudWriter_ButtonSheet(0)));
  items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst("passicons_360"), HUD_WRITER_SHEET_SIZE,
                                                        HUD_WRITER_SHEET_SIZE, HudWriter_ButtonSheet(3)));
  items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst("passicon_far"), HUD_WRITER_SHEET_SIZE,
                                                        HUD_WRITER_SHEET_SIZE, HudWriter_FarPassIcon()));
  for (int32_t k = 0; k < HUD_WRITER_BADGES; ++k)
    items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst(HUD_WRITER_BADGE_NAMES[k]),
                                                          HUD_WRITER_ICON_SIZE, HUD_WRITER_ICON_SIZE,
                                                          Badge(HUD_WRITER_BADGE_COLOURS[k])));
  int ok = 1;
  // The ring's mat under the player (radius 40) with the sprint backing and
  // the turbo and fatigue bars in front of it; the flash rings the mat. A
  // bar's coordinate runs 0..2 along it, its transform moves it by the
  // offset and quarters it, so offset f x 2 shows the filled half of its
  // texture over the last f of the bar.
  const std::array<float, 4> bar_uv{0.25f, 1.0f, 0.0f, 0.0f};
  SHAPE turbo = Rect(3, -28.0f, 46.0f, 28.0f, 52.0f, 0.2f), fatigue = Rect(4, -28.0f, 53.0f, 28.0f, 59.0f, 0.2f);
  for (SHAPE* bar : {&turbo, &fatigue}) bar->u1 = 2.0f;
  ok &= MarkerScene(u"indicator",
                    {{u"indicator_mat"}, {u"indicator_sprint_mat"}, {u"indicator_bars"},
                     {u"turbo_mat", 1, bar_uv, kTurboFill}, {u"turbo_fatigue_mat", 1, bar_uv, kFatigueFill}},
                    {Disc(0, 40.0f), Rect(1, -30.0f, 44.0f, 30.0f, 61.0f, 0.0f), turbo, fatigue}, white, items,
                    {BarTexture(kTurboFill, HUD_WRITER_TURBO_COLOUR), BarTexture(kFatigueFill, HUD_WRITER_FATIGUE_COLOUR)});
  ok &= MarkerScene(u"indicator_flash", Plain({u"indicator_flash_mat"}), {Band(0, 40.0f, 48.0f, 0.0f, 1.0f)}, white,
                    items);
  // Six arcs of a ring about the player, the first segment first, over a
  // dim base ring.
  std::vector<SHAPE> meter{Band(0, 50.0f, 58.0f, 0.0f, 1.0f)};
  for (uint16_t i = 0; i < 6; ++i)
    meter.push_back(Band(static_cast<uint16_t>(i + 1), 50.0f, 58.0f, (i + 0.05f) / 6.0f, (i + 0.95f) / 6.0f, 0.2f));
  std::vector<std::u16string> meter_names{u"meter_base"};
  for (const std::u16string& n : Numbered(u"meter_segment_", 1, 6)) meter_names.push_back(n);
  ok &= MarkerScene(u"indicator_meter", Plain(meter_names), meter, {1, 0.85f, 0.2f, 1}, items);
  ok &= MarkerScene(u"indicator_shot_feedback", Plain({u"shot_feedback_mat"}), {Band(0, 58.0f, 66.0f, 0.0f, 1.0f)},
                    {0.3f, 1, 0.4f, 1}, items);
  ok &= MarkerScene(u"indicator_pass", Plain({u"indicator_mat"}), {Band(0, 32.0f, 40.0f, 0.0f, 1.0f)}, white, items);
  ok &= Scene(u"offscreen", u"offscreen_mat", {}, white, items);
  // Upright plates in the pixels of the screen pass, each its own textured
  // node at the same place; drawn turned half about both axes, so their
  // coordinates run from the far corner (the texture stands upright in a
  // view whose y points down).
  const auto plates = [](const std::vector<std::u16string>& names, float half, float cell) {
    std::vector<SHAPE> shapes;
    for (size_t i = 0; i < names.size(); ++i) {
      SHAPE p = Rect(static_cast<uint16_t>(i), -half, -half, half, half, 0.0f);
      p.upright = 1;
      p.u0 = p.v0 = cell;
      p.u1 = p.v1 = 0.0f;
      shapes.push_back(p);
    }
    return shapes;
  };
  // The play call: one button cell of the sheet; the transform's offset
  // picks the cell.
  const std::vector<std::u16string> buttons = Numbered(u"btn_mat", 1, 8);
  std::vector<MARKER_NODE> button_nodes;
  for (const std::u16string& b : buttons) button_nodes.push_back({b, 1});
  ok &= MarkerScene(u"icon_position_playcall", button_nodes, plates(buttons, HUD_WRITER_PLAY_CALL_HALF, 0.25f), white,
                    items);
  // The badges: a whole icon a kind, then the frames (hidden at creation).
  const std::vector<std::u16string> badges = Numbered(u"badge_mat_", 1, HUD_WRITER_BADGES);
  std::vector<MARKER_NODE> badge_nodes;
  for (const std::u16string& b : badges) badge_nodes.push_back({b, 1});
  for (const std::u16string& f : Numbered(u"badge_frame_", 1, 12)) badge_nodes.push_back({f});
  ok &= MarkerScene(u"indicator_logo", badge_nodes, plates(badges, HUD_WRITER_BADGE_HALF, 1.0f), white, items);
  // The name plate: a layout whose element draws one scene of a centred
  // text part about its origin.
  scene_writer::TEXT name;
  name.name = u"NAME";
  name.box[0] = -HUD_WRITER_NAME_HALF_WIDTH;
  name.box[1] = HUD_WRITER_NAME_HALF_WIDTH;
  name.box[2] = -HUD_WRITER_NAME_HALF_HEIGHT;
  name.box[3] = HUD_WRITER_NAME_HALF_HEIGHT;
  name.justification = KZTEXT_JUSTIFY_CENTRE;
  scene_writer::SCENE text_scene;
  text_scene.name = u"indicator_name_text_scene";
  text_scene.end_time = PRESENTATION_NAME_SHOWN_TIME;
  text_scene.texts = {name};
  layout_writer::LAYOUT plate;
  plate.items.push_back(layout_writer::Scene(Hash(u"indicator_name_text"), text_scene.name, 1, 0.0f,
                                             PRESENTATION_NAME_SHOWN_TIME));
  for (auto [hash, type, bytes] :
       {std::tuple{Hash(u"indicator_name_text"), LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(plate)},
        std::tuple{Hash(text_scene.name), GFX_SCENE_RESOURCE_TYPE, scene_writer::SceneWriter_Build(text_scene)}}) {
    PLAYER_CONTENT_ITEM item;
    item.name_hash = hash;
    item.type_hash = type;
    item.record = std::move(bytes);
    items->push_back(std::move(item));
  }
  if (!ok) return 0;
  for (const PLAYER_CONTENT_ITEM& i : *items)
    if (i.record.empty()) return 0;
  return 1;
}

#include "tools/ui/layout_writer.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "frontend/menus/game_setup.h"
#include "frontend/menus/main_menu.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/screen/menu_nav_bar.h"

namespace layout_writer {

namespace {

struct OUT {
  std::vector<uint8_t> b;
  std::vector<std::pair<uint32_t, uint32_t>> links;  // field, target
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> arrays;
  std::vector<std::pair<uint32_t, std::u16string>> names;
};

template <typename T>
uint32_t Append(OUT* o, const T& record) {
  const uint32_t at = static_cast<uint32_t>(o->b.size());
  const auto* p = reinterpret_cast<const uint8_t*>(&record);
  o->b.insert(o->b.end(), p, p + sizeof record);
  return at;
}

void Align(std::vector<uint8_t>* b, size_t n) {
  while (b->size() % n) b->push_back(0);
}

MENU_ITEM Head(const ITEM& item) {
  MENU_ITEM h{};
  h.kind = item.kind;
  h.name_hash = item.name_hash;
  h.size = VelkoMenu_ItemRecordSize(item.kind);
  std::memcpy(h.offset, item.offset, sizeof h.offset);
  return h;
}

void Name(OUT* o, uint32_t field, const std::u16string& name) {
  if (!name.empty()) o->names.emplace_back(field, name);
}

template <typename T>
void Array(OUT* o, uint32_t field, const std::vector<T>& rows) {
  if (rows.empty()) return;
  std::vector<uint8_t> bytes(rows.size() * sizeof(T));
  std::memcpy(bytes.data(), rows.data(), bytes.size());
  o->arrays.emplace_back(field, std::move(bytes));
}

uint32_t Container(OUT* o, const LAYOUT& l);

uint32_t Item(OUT* o, const ITEM& item) {
  switch (item.kind) {
    case MENU_ITEM_SCENE: {
      MENU_SCENE_ITEM s{};
      s.head = Head(item);
      s.mark_a = item.mark_a;
      s.mark_b = item.mark_b;
      s.initial_time = item.initial_time;
      s.rate = item.rate;
      s.stored_start = item.stored_start;
      s.stored_end = item.stored_end;
      s.flags = item.flags;
      s.skip_pass2 = item.skip_pass2;
      s.callback_count = static_cast<uint32_t>(item.callbacks.size());
      s.part_count = static_cast<uint32_t>(item.parts.size());
      const uint32_t at = Append(o, s);
      Name(o, at + offsetof(MENU_SCENE_ITEM, scene_name), item.scene_name);
      std::vector<MENU_CALLBACK_ENTRY> entries;
      for (uint32_t h : item.callbacks) entries.push_back(MENU_CALLBACK_ENTRY{h, {}});
      Array(o, at + offsetof(MENU_SCENE_ITEM, callbacks), entries);
      std::vector<MENU_NODE_OFFSET> parts;
      for (const PART& p : item.parts) parts.push_back(MENU_NODE_OFFSET{p.node_hash, p.channel_hash, {}, 0, 0, p.offset_x, p.offset_y});
      Array(o, at + offsetof(MENU_SCENE_ITEM, parts), parts);
      return at;
    }
    case MENU_ITEM_RECTANGLE: {
      MENU_RECTANGLE_ITEM r{};
      r.head = Head(item);
      r.x = item.x;
      r.y = item.y;
      r.width = item.width;
      r.height = item.height;
      r.style = item.style;
      r.fade = item.fade;
      r.skip_pass2 = item.skip_pass2;
      return Append(o, r);
    }
    case MENU_ITEM_NESTED: {
      MENU_NESTED_ITEM n{};
      n.head = Head(item);
      const uint32_t at = Append(o, n);
      Name(o, at + offsetof(MENU_NESTED_ITEM, name), item.name);
      return at;
    }
    case MENU_ITEM_SEGMENT: {
      MENU_SEGMENT_ITEM s{};
      s.head = Head(item);
      s.start_frame = item.start_frame;
      s.end_frame = item.end_frame;
      s.mark_a_frame = item.mark_a_frame;
      s.mark_b_frame = item.mark_b_frame;
      s.rate = item.rate;
      s.play_mode = item.play_mode;
      return Append(o, s);
    }
    case MENU_ITEM_INLINE: {
      MENU_INLINE_ITEM i{};
      i.head = Head(item);
      const uint32_t at = Append(o, i);
      if (!item.inner.empty()) {
        const uint32_t inner = Container(o, item.inner[0]);
        o->links.emplace_back(at + offsetof(MENU_INLINE_ITEM, container), inner);
      }
      return at;
    }
    case MENU_ITEM_CALLBACK: {
      MENU_CALLBACK_ITEM c{};
      c.head = Head(item);
      c.mode = item.mode;
      return Append(o, c);
    }
    case MENU_ITEM_BLUR: {
      MENU_BLUR_ITEM b{};
      b.head = Head(item);
      b.scene_hash = item.scene_hash;
      std::memcpy(b.node_hashes, item.node_hashes, sizeof b.node_hashes);
      std::memcpy(b.constants, item.constants, sizeof b.constants);
      return Append(o, b);
    }
    default: {
      MENU_OPTION_ROWS_ITEM r{};
      r.head = Head(item);
      r.head.kind = MENU_ITEM_OPTION_ROWS;
      r.head.size = sizeof r;
      r.scene_hash = item.scene_hash;
      r.area_x = item.area_x;
      r.area_height = item.area_height;
      r.arrangement = item.arrangement;
      r.show_in_pass2 = item.mode;
      r.fade = item.fade;
      return Append(o, r);
    }
  }
}

uint32_t Container(OUT* o, const LAYOUT& l) {
  MENU_LAYOUT m{};
  m.tag = l.tag;
  m.name_hash = l.name_hash;
  m.perspective = l.perspective;
  m.camera_hash = l.camera_hash;
  m.camera_index = l.camera_index;
  m.target_key = l.target_key;
  m.aspect_width = l.aspect_width;
  m.aspect_height = l.aspect_height;
  m.target_levels = l.target_levels;
  m.resolve = l.resolve;
  m.target_format = l.target_format;
  m.display_sized = l.display_sized;
  m.refresh_mode = l.refresh_mode;
  m.fov_scale = l.fov_scale;
  m.effect_scale = l.effect_scale;
  m.alternative_hash = l.alternative_hash;
  const uint32_t at = Append(o, m);
  uint32_t link = at + offsetof(MENU_LAYOUT, first_item);
  for (const ITEM& item : l.items) {
    const uint32_t record = Item(o, item);
    o->links.emplace_back(link, record);
    link = record + offsetof(MENU_ITEM, next);
  }
  return at;
}

void Put32(std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }

uint32_t H(const std::u16string& name) { return Util_HashWideString(name.c_str(), KZHASH_NO_LIMIT); }
uint32_t H(const char* name) { return Util_HashString(name, KZHASH_NO_LIMIT); }

}  // namespace

ITEM Scene(uint32_t name_hash, const std::u16string& scene, uint32_t play_mode, float start, float end) {
  ITEM i;
  i.kind = MENU_ITEM_SCENE;
  i.name_hash = name_hash;
  i.scene_name = scene;
  i.flags = MENU_ITEM_VISIBLE | (play_mode << MENU_ITEM_MODE_SHIFT);
  i.stored_start = start;
  i.stored_end = end;
  i.mark_b = end;
  return i;
}

ITEM Segment(uint32_t name_hash, int32_t start, int32_t end, int32_t mark_a, int32_t mark_b, uint32_t play_mode,
             float rate) {
  ITEM i;
  i.kind = MENU_ITEM_SEGMENT;
  i.name_hash = name_hash;
  i.start_frame = start;
  i.end_frame = end;
  i.mark_a_frame = mark_a;
  i.mark_b_frame = mark_b;
  i.play_mode = play_mode;
  i.rate = rate;
  return i;
}

ITEM Nested(uint32_t name_hash, const std::u16string& name) {
  ITEM i;
  i.kind = MENU_ITEM_NESTED;
  i.name_hash = name_hash;
  i.name = name;
  return i;
}

ITEM Rectangle(uint32_t name_hash, float x, float y, int32_t width, int32_t height, int32_t style) {
  ITEM i;
  i.kind = MENU_ITEM_RECTANGLE;
  i.name_hash = name_hash;
  i.x = x;
  i.y = y;
  i.width = width;
  i.height = height;
  i.style = style;
  return i;
}

std::vector<uint8_t> LayoutWriter_Build(const LAYOUT& layout) {
  OUT o;
  Container(&o, layout);
  for (auto& [field, bytes] : o.arrays) {
    Align(&o.b, 4);
    o.links.emplace_back(field, static_cast<uint32_t>(o.b.size()));
    o.b.insert(o.b.end(), bytes.begin(), bytes.end());
  }
  for (auto& [field, name] : o.names) {
    Align(&o.b, 4);
    o.links.emplace_back(field, static_cast<uint32_t>(o.b.size()));
    for (char16_t c : name) {
      o.b.push_back(static_cast<uint8_t>(c & 0xFF));
      o.b.push_back(static_cast<uint8_t>(c >> 8));
    }
    o.b.push_back(0);
    o.b.push_back(0);
  }
  Align(&o.b, 4);
  for (const auto& [field, target] : o.links) Put32(&o.b, field, target - field + 1u);
  return o.b;
}

std::vector<NAMED_LAYOUT> LayoutWriter_FrontEndLayouts() {
  std::vector<NAMED_LAYOUT> out;
  {
    LAYOUT title;
    title.items.push_back(Scene(H("BACKDROP"), u"title_backdrop", 1, 0.0f, 2.0f));
    out.push_back({u"title", title});
  }
  {
    LAYOUT legend;
    legend.items.push_back(Scene(H("LEGEND"), u"mm_legend", 1, -1.0f, -1.0f));
    out.push_back({u"legend", legend});
  }
  {
    LAYOUT menu;
    ITEM backdrop = Scene(H("BACKDROP"), u"mm_backdrop", 2, 0.0f, 4.0f);
    menu.items.push_back(backdrop);
    const char* buttons[] = {"BUTTON1", "BUTTON2", "BUTTON3"};
    const char16_t* scenes[] = {u"mm_button1", u"mm_button2", u"mm_button3"};
    for (int i = 0; i < 3; ++i) {
      ITEM b = Scene(H(buttons[i]), scenes[i], 1, 0.0f, 1.0f);
      b.offset[1] = 60.0f * static_cast<float>(i) - 60.0f;
      menu.items.push_back(b);
    }
    // A highlight plays in, holds between its marks, and plays out.
    menu.items.push_back(Segment(H("HIGHLIGHT_ON"), 0, 30, 10, 20, 3));
    menu.items.push_back(Segment(H("HIGHLIGHT_OFF"), 30, 60, 0, 0, 1));
    menu.items.push_back(Rectangle(H("LIST"), -200.0f, -120.0f, 400, 240, 0));
    menu.items.push_back(Nested(H("LEGEND"), u"legend"));
    // The navigation template the menu shows, named by an item of its own.
    menu.items.push_back(Rectangle(H(u"template_navbar"), -300.0f, 200.0f, 600, 30, 0));
    out.push_back({u"mainmenu", menu});
  }
  {
    // The least main menu's cascade level: it names the icon bar, whose
    // icons are the menu's rows.
    LAYOUT cascade;
    cascade.items.push_back(Rectangle(MENU_NAV_BAR_LAYOUT, -300.0f, 200.0f, 600, 30, 0));
    out.push_back({FRONTEND_MAIN_MENU_LAYOUT_NAME, cascade});
  }
  {
    // The least game set-up: its title and hint, and for each side a panel
    // with the side's label, the team's name and record and its logo. Each
    // element is a box from its lower left corner on the canvas (y up),
    // placed from the screen units (y down) of the side's panel.
    LAYOUT setup;
    const auto box = [&](uint32_t name, float x, float top, float width, float height) {
      ITEM e = Scene(name, u"", 1, 0.0f, 0.0f);
      e.offset[0] = x;
      e.offset[1] = -(top + height);
      e.offset[2] = width;
      e.offset[3] = height;
      setup.items.push_back(e);
    };
    box(FRONTEND_SETUP_TITLE_ELEMENT, -320.0f, -200.0f, 640.0f, 16.0f);
    for (int32_t side : {FRONTEND_SETUP_AWAY, FRONTEND_SETUP_HOME}) {
      const FRONTEND_SETUP_PANEL p = FrontEnd_GetSetupPanel(side);
      const uint32_t* names = FRONTEND_SETUP_ELEMENTS[side];
      box(names[FRONTEND_SETUP_PANEL_PART], p.bar_x, p.bar_y, p.bar_width, p.bar_height);
      box(names[FRONTEND_SETUP_LABEL_PART], p.name_x, p.name_y - 24.0f, 200.0f, 16.0f);
      box(names[FRONTEND_SETUP_NAME_PART], p.name_x, p.name_y, 200.0f, 16.0f);
      box(names[FRONTEND_SETUP_RECORD_PART], p.name_x, p.name_y + FRONTEND_SETUP_RECORD_OFFSET, 200.0f, 16.0f);
      box(names[FRONTEND_SETUP_LOGO_PART], p.logo_x - 32.0f, p.logo_y - 32.0f, 64.0f, 64.0f);
    }
    // Below the roster sheet the set-up shows for the focused side.
    box(FRONTEND_SETUP_HINT_ELEMENT, -320.0f, 290.0f, 640.0f, 16.0f);
    out.push_back({FRONTEND_SETUP_LAYOUT_NAME, setup});
  }
  {
    // A settings screen: its option rows in an area 120 high at x 64, the
    // values beside the names, drawn with the shared row scene.
    LAYOUT options;
    ITEM rows;
    rows.kind = MENU_ITEM_OPTION_ROWS;
    rows.name_hash = H("OPTION_ROWS");
    rows.area_x = 64;
    rows.area_height = 120;
    options.items.push_back(rows);
    out.push_back({u"options", options});
  }
  return out;
}

// The text parts of the shared option-row scene, their names of the hashes
// the cells look them up by: the name text 20 high, the header text over
// the whole row, and the toggle's and the slider's value texts beside the
// name.
const char16_t* const LAYOUT_OPTION_ROW_NAME_TEXT = u"name_text_7.xUe";
const char16_t* const LAYOUT_OPTION_ROW_HEADER_TEXT = u"text_b2ay3gj";
const char16_t* const LAYOUT_OPTION_ROW_TOGGLE_TEXT = u"text_fd2sdu8";
const char16_t* const LAYOUT_OPTION_ROW_SLIDER_TEXT = u"text_em4seyy";
constexpr uint32_t LAYOUT_OPTION_ROW_SCENE = 0xDF278FDCu;

std::vector<uint8_t> LayoutWriter_BuildOptionRowScene() {
  // Each node a flat plate of its own, in row units from the row's top
  // left (y up, the row 22 high): the backgrounds over the whole row, the
  // header's rule under it, the arrows either side of the value, the
  // slider's frame, bar and fill, the colour root with one or two
  // swatches, and a crumb.
  const struct {
    uint32_t hash;
    const char16_t* name;
    float x0, y0, x1, y1;
  } kPlates[LAYOUT_OPTION_ROW_NODE_COUNT] = {
      {0x1FF661AFu, u"row_background", 0, -22, 400, 0}, {0xD47AFD84u, u"row_selected", 0, -22, 400, 0},
      {0x950D47C0u, u"header_bar", 0, -22, 400, -19},   {0x05E752EAu, u"arrow_decrement", 244, -17, 256, -5},
      {0xFFE86F89u, u"arrow_increment", 404, -17, 416, -5}, {0x90D0358Eu, u"slider_bar", 260, -14, 400, -8},
      {0x1045C01Fu, u"slider_frame", 258, -16, 402, -6}, {0x085D7A0Du, u"slider_fill", 260, -14, 400, -8},
      {0x7F1AFE43u, u"colour_root", 260, -20, 300, -2},  {0x44659B2Du, u"colour_one", 262, -18, 298, -4},
      {0x0504C6DAu, u"colour_first", 262, -18, 280, -4}, {0x9C0D9760u, u"colour_second", 280, -18, 298, -4},
      {0xB0A98FA6u, u"crumb_current", 260, -15, 268, -7}, {0x2B7EEC44u, u"crumb", 260, -14, 266, -8}};
  model_writer::SCENE_FORM form;
  form.name = u"option_row";
  form.name_hash = LAYOUT_OPTION_ROW_SCENE;
  form.part = kPlates[0].name;
  form.part_hash = kPlates[0].hash;
  for (size_t i = 1; i < LAYOUT_OPTION_ROW_NODE_COUNT; ++i) {
    const auto& p = kPlates[i];
    form.more_models.emplace_back(model_writer::ModelWriter_PlateModel(p.x0, p.y0, p.x1, p.y1), p.name);
    form.more_part_hashes.push_back(p.hash);
  }
  form.colour = {0.12f, 0.16f, 0.28f, 0.75f};
  // The nodes whose parameters the cells set: the material's UI colour
  // (every plate draws through it), the backgrounds' offsets, the slider
  // fill's scale (1, 1, 1 as loaded) and the swatches' colours.
  form.nodes = {{H("option_row_material"), {{0xD45246A1u, 4}}, 0},
                {0x1FF661AFu, {{0xFE4DF943u, 1}}, 0},
                {0xD47AFD84u, {{0xBDA5B685u, 1}}, 0},
                {0x085D7A0Du, {{0xB481B87Eu, 3}}, 0},
                {0x44659B2Du, {{0x9015351Fu, 4}}, 0},
                {0x0504C6DAu, {{0x9015351Fu, 4}}, 0},
                {0x9C0D9760u, {{0x9015351Fu, 4}}, 0}};
  form.node_values = {{1, 1, 1, 1}, {}, {}, {1, 1, 1}};
  const auto text = [](const char16_t* name, float left, float right) {
    scene_writer::TEXT t;
    t.name = name;
    t.box[0] = left;
    t.box[1] = right;
    t.box[2] = 0.0f;
    t.box[3] = 20.0f;
    t.colour = 0xFFFFFFFFu;
    return t;
  };
  form.texts = {text(LAYOUT_OPTION_ROW_NAME_TEXT, 0.0f, 240.0f), text(LAYOUT_OPTION_ROW_HEADER_TEXT, 0.0f, 400.0f),
                text(LAYOUT_OPTION_ROW_TOGGLE_TEXT, 260.0f, 400.0f), text(LAYOUT_OPTION_ROW_SLIDER_TEXT, 260.0f, 400.0f)};
  return model_writer::ModelWriter_BuildScene(
             model_writer::ModelWriter_PlateModel(kPlates[0].x0, kPlates[0].y0, kPlates[0].x1, kPlates[0].y1), form)
      .bytes;
}

namespace {
// A scene with nothing to draw and the time range its items play.
std::vector<uint8_t> TimedScene(const std::u16string& name, float end) {
  scene_writer::SCENE s;
  s.name = name;
  s.name_hash = H(name);
  s.start_time = 0.0f;
  s.end_time = end;
  return scene_writer::SceneWriter_Build(s);
}
}  // namespace

namespace {
// The bracket layouts: one scene item per game, "tourney_game1" the final,
// each playing its own box scene ("tourney_box1" ..), whose nodes carry the
// names the bracket's rows put teams, colours, logos, markers and
// highlights on; the two colour nodes have the tint parameter.
constexpr uint32_t kBracketGameItems[15] = {0x7B672F5Eu, 0xE26E7EE4u, 0x95694E72u, 0x0B0DDBD1u, 0x7C0AEB47u,
                                            0xE503BAFDu, 0x92048A6Bu, 0x02BB97FAu, 0x75BCA76Cu, 0x7873C4FDu,
                                            0x0F74F46Bu, 0x967DA5D1u, 0xE17A9547u, 0x7F1E00E4u, 0x08193072u};
// The nodes in the scene's order: presence, colour and logo of the two
// sides, the game and the two slot highlights, four hidden ones, the two
// markers.
constexpr uint32_t kBracketBoxNodes[15] = {0xA29C1424u, 0xE53C6EF4u, 0x78E73ACAu, 0x3F47401Au, 0x100ABB81u,
                                           0x57AAC151u, 0xCE5972EEu, 0xB094E592u, 0xF7349F42u, 0xC95C9B10u,
                                           0x1F9F9460u, 0x8EFCE1C0u, 0xA255F8AEu, 0xAD4E4E3Du, 0xEAEE34EDu};
// The four text sub-elements (the upper and lower team's, two more), by
// part id.
constexpr uint32_t kBracketBoxTexts[4] = {0x31E83A9Bu, 0xA8E16B21u, 0x3F33B2A9u, 0x93377DD7u};
constexpr uint32_t kBracketTint = 0x9015351Fu;
constexpr float kBoxHeight = 28.0f;

std::u16string BoxName(int32_t g) {
  const std::string n = "tourney_box" + std::to_string(g + 1);
  return std::u16string(n.begin(), n.end());
}

// A box 64 wide and 28 high from its item's place down and right (y up): a bar per
// team slot that shows while the slot has a team, the game highlight a
// bar at its left, each slot's highlight the half of that bar beside it,
// and a marker square at the right of each slot. Every plate draws under
// the node whose row shows or hides it.
std::vector<uint8_t> BracketBoxScene(int32_t g) {
  const struct {
    int32_t node;
    const char16_t* name;
    float x0, y0, x1, y1;
  } kPlates[] = {{0, u"team_upper", 4, -13, 56, -2},       {1, u"team_lower", 4, -26, 56, -15},
                 {6, u"game_lit", -7, -kBoxHeight, -2, 0}, {7, u"upper_lit", -7, -14, -2, 0},
                 {8, u"lower_lit", -7, -kBoxHeight, -2, -14}, {13, u"upper_mark", 58, -10, 62, -5},
                 {14, u"lower_mark", 58, -23, 62, -18}};
  model_writer::SCENE_FORM form;
  form.name = BoxName(g);
  form.name_hash = H(form.name);
  const auto plate = [](const auto& p) {
    model_writer::MODEL m = model_writer::ModelWriter_PlateModel(p.x0, p.y0, p.x1, p.y1);
    for (model_writer::DRAW& d : m.draws) d.node = static_cast<uint16_t>(p.node);
    return m;
  };
  form.part = kPlates[0].name;
  for (size_t i = 1; i < std::size(kPlates); ++i) form.more_models.emplace_back(plate(kPlates[i]), kPlates[i].name);
  form.colour = {0.85f, 0.85f, 0.85f, 1.0f};
  for (uint32_t name : kBracketBoxNodes) {
    model_writer::FORM_NODE n;
    n.name_hash = name;
    if (name == 0x78E73ACAu || name == 0x3F47401Au) {
      n.parameters = {{kBracketTint, 4}};
      n.kind = H("tourney_colour");
    }
    form.nodes.push_back(n);
  }
  for (uint32_t id : kBracketBoxTexts) {
    scene_writer::TEXT t;
    t.box[0] = 4.0f;
    t.box[1] = 56.0f;
    t.box[2] = id == kBracketBoxTexts[1] ? 15.0f : 2.0f;
    t.box[3] = t.box[2] + 11.0f;
    t.part_id = id;
    form.texts.push_back(t);
  }
  return model_writer::ModelWriter_BuildScene(plate(kPlates[0]), form).bytes;
}

// The boxes' places (top left, y up): the left half's rounds from the far
// left in, the final in the middle above the semi-finals, the right half's
// rounds out to the far right.
constexpr float kBoxPlaces[15][2] = {{-32, 100},  {-132, 30},  {68, 30},   {-216, 130}, {-216, -70},
                                     {152, 130},  {152, -70},  {-300, 180}, {-300, 80}, {-300, -20},
                                     {-300, -120}, {236, 180}, {236, 80},  {236, -20},  {236, -120}};

}  // namespace

std::vector<NAMED_LAYOUT> LayoutWriter_BracketLayouts() {
  static constexpr uint32_t kNames[3] = {0x6BAA0799u, 0x7216ADADu, 0x05D46DD6u};
  static constexpr int32_t kGames[3] = {15, 7, 3};
  std::vector<NAMED_LAYOUT> out;
  for (int32_t k = 0; k < 3; ++k) {
    NAMED_LAYOUT l;
    l.name = u"bracket" + std::u16string(1, static_cast<char16_t>(u'0' + k));
    l.layout.name_hash = kNames[k];
    for (int32_t g = 0; g < kGames[k]; ++g) {
      ITEM item = Scene(kBracketGameItems[g], BoxName(g), 1, 0.0f, 0.5f);
      item.flags &= ~static_cast<uint32_t>(MENU_ITEM_VISIBLE);  // shown once its game is present
      item.offset[0] = kBoxPlaces[g][0];
      item.offset[1] = kBoxPlaces[g][1];
      l.layout.items.push_back(item);
    }
    out.push_back(std::move(l));
  }
  return out;
}

int LayoutWriter_AddFrontEnd(PACKAGE_DESCRIPTION* d) {
  const uint32_t layout_block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK layouts, scenes;
  const auto item = [&](uint32_t name, uint32_t type, uint32_t block, uint32_t offset) {
    PACKAGE_WRITER_ITEM i;
    i.name_hash = name;
    i.type_hash = type;
    i.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
    i.offsets[block] = offset;
    d->items.push_back(i);
  };
  for (const NAMED_LAYOUT& l : LayoutWriter_FrontEndLayouts()) {
    Align(&layouts.data, 16);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(l.layout);
    item(H(l.name), LAYOUT_RESOURCE_TYPE, layout_block, static_cast<uint32_t>(layouts.data.size()));
    layouts.data.insert(layouts.data.end(), bytes.begin(), bytes.end());
  }
  for (const NAMED_LAYOUT& l : LayoutWriter_BracketLayouts()) {
    Align(&layouts.data, 16);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(l.layout);
    item(l.layout.name_hash, LAYOUT_RESOURCE_TYPE, layout_block, static_cast<uint32_t>(layouts.data.size()));
    layouts.data.insert(layouts.data.end(), bytes.begin(), bytes.end());
  }
  for (int32_t g = 0; g < 15; ++g) {
    const std::vector<uint8_t> bytes = BracketBoxScene(g);
    if (bytes.empty()) return 0;
    Align(&scenes.data, 16);
    item(H(BoxName(g)), GFX_SCENE_RESOURCE_TYPE, layout_block + 1, static_cast<uint32_t>(scenes.data.size()));
    scenes.data.insert(scenes.data.end(), bytes.begin(), bytes.end());
  }
  const struct {
    const char16_t* name;
    float end;
  } kScenes[] = {{u"title_backdrop", 2.0f}, {u"mm_backdrop", 4.0f}, {u"mm_button1", 1.0f},
                 {u"mm_button2", 1.0f},     {u"mm_button3", 1.0f},  {u"mm_legend", 0.5f}};
  for (const auto& s : kScenes) {
    const std::vector<uint8_t> bytes = TimedScene(s.name, s.end);
    if (bytes.empty()) return 0;
    Align(&scenes.data, 16);
    item(H(s.name), GFX_SCENE_RESOURCE_TYPE, layout_block + 1, static_cast<uint32_t>(scenes.data.size()));
    scenes.data.insert(scenes.data.end(), bytes.begin(), bytes.end());
  }
  {
    const std::vector<uint8_t> bytes = LayoutWriter_BuildOptionRowScene();
    if (bytes.empty()) return 0;
    Align(&scenes.data, 16);
    item(LAYOUT_OPTION_ROW_SCENE, GFX_SCENE_RESOURCE_TYPE, layout_block + 1, static_cast<uint32_t>(scenes.data.size()));
    scenes.data.insert(scenes.data.end(), bytes.begin(), bytes.end());
  }
  d->blocks.push_back(layouts);
  d->blocks.push_back(scenes);
  return 1;
}

namespace {
// Adds named layouts and timed scenes to a description in two blocks of
// their own.
int AddLayoutsAndScenes(PACKAGE_DESCRIPTION* d, const std::vector<NAMED_LAYOUT>& named,
                        const std::vector<std::pair<std::u16string, float>>& scene_list) {
  const uint32_t layout_block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK layouts, scenes;
  const auto item = [&](uint32_t name, uint32_t type, uint32_t block, uint32_t offset) {
    PACKAGE_WRITER_ITEM i;
    i.name_hash = name;
    i.type_hash = type;
    i.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
    i.offsets[block] = offset;
    d->items.push_back(i);
  };
  for (const NAMED_LAYOUT& l : named) {
    Align(&layouts.data, 16);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(l.layout);
    const uint32_t hash = l.layout.name_hash ? l.layout.name_hash : H(l.name);
    item(hash, LAYOUT_RESOURCE_TYPE, layout_block, static_cast<uint32_t>(layouts.data.size()));
    layouts.data.insert(layouts.data.end(), bytes.begin(), bytes.end());
  }
  for (const auto& [name, end] : scene_list) {
    const std::vector<uint8_t> bytes = TimedScene(name, end);
    if (bytes.empty()) return 0;
    Align(&scenes.data, 16);
    item(H(name), GFX_SCENE_RESOURCE_TYPE, layout_block + 1, static_cast<uint32_t>(scenes.data.size()));
    scenes.data.insert(scenes.data.end(), bytes.begin(), bytes.end());
  }
  d->blocks.push_back(layouts);
  d->blocks.push_back(scenes);
  return 1;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
}  // namespace

int LayoutWriter_AddLayouts(PACKAGE_DESCRIPTION* d, const std::vector<NAMED_LAYOUT>& named,
                            const std::vector<std::pair<std::u16string, float>>& scenes) {
  return AddLayoutsAndScenes(d, named, scenes);
}

std::vector<NAMED_LAYOUT> LayoutWriter_NavigationLayouts() {
  std::vector<NAMED_LAYOUT> out;
  {
    // The nav bar: four icons of four items, the two arrows and the icons'
    // segments (in, in for the second items, focus held in its loop, idle).
    LAYOUT bar;
    for (int icon = 0; icon < 4; ++icon)
      for (int k = 0; k < 4; ++k) {
        const std::string item_name = "NAV_ICON" + std::to_string(icon) + "_" + std::to_string(k);
        ITEM i = Scene(H(item_name.c_str()), u"nav_icon", 1, 0.0f, 1.0f);
        i.offset[0] = 60.0f * static_cast<float>(icon) - 90.0f;
        bar.items.push_back(i);
      }
    bar.items.push_back(Scene(H("NAV_LEFT"), u"nav_arrow", 1, 0.0f, 0.5f));
    bar.items.push_back(Scene(H("NAV_RIGHT"), u"nav_arrow", 1, 0.0f, 0.5f));
    bar.items.push_back(Segment(0x4AA48F50u, 0, 20, 0, 0, 1));
    bar.items.push_back(Segment(0x03D9A4E7u, 10, 30, 0, 0, 1));
    bar.items.push_back(Segment(0xC542CEC4u, 30, 60, 40, 50, 3));
    bar.items.push_back(Segment(0x27713479u, 0, 0, 0, 0, 1));
    out.push_back({u"template_navbar", bar});
  }
  {
    // The icon bar of the cascade levels: nine icons stacked down the
    // canvas where the front end's main menu has its rows (each a box
    // from its lower left corner).
    LAYOUT icons;
    icons.name_hash = MENU_NAV_BAR_LAYOUT;
    for (int32_t i = 0; i < 9; ++i) {
      const FRONTEND_ROW_BOX row = FrontEnd_GetMainMenuRowBox(i);
      ITEM icon = Scene(MENU_BAR_ICONS[i], u"nav_icon", 1, 0.0f, 0.0f);
      icon.offset[0] = row.x;
      icon.offset[1] = -(row.y + row.height);
      icon.offset[2] = row.width;
      icon.offset[3] = row.height;
      icons.items.push_back(icon);
    }
    out.push_back({u"template_iconbar", icons});
  }
  {
    // The quick-nav bar and its five position templates.
    LAYOUT quick;
    quick.name_hash = 0x210FFA23u;
    for (int p = 1; p <= 5; ++p) {
      const std::string name = p == 1 ? "template_quicknav" : "template_quicknav" + std::to_string(p);
      LAYOUT t;
      t.items.push_back(Scene(H("QUICKNAV"), u"quicknav_bar", 1, 0.0f, 0.5f));
      out.push_back({Wide(name), t});
      quick.items.push_back(Nested(H(name.c_str()), Wide(name)));
    }
    out.push_back({u"quicknav", quick});
  }
  {
    // The first backdrop: two layers, a frame and the extra item, with
    // the segment the extra item plays too.
    LAYOUT backdrop;
    backdrop.name_hash = 0x7E59CA50u;
    backdrop.items.push_back(Scene(H("BACKDROP_LAYER0"), u"nav_backdrop", 1, 0.0f, 2.0f));
    backdrop.items.push_back(Scene(H("BACKDROP_LAYER1"), u"nav_backdrop", 1, 0.0f, 2.0f));
    backdrop.items.push_back(Scene(H("BACKDROP_FRAME0"), u"nav_backdrop", 1, 0.0f, 2.0f));
    backdrop.items.push_back(Scene(0x25FAA2E5u, u"nav_backdrop", 1, 0.0f, 2.0f));
    backdrop.items.push_back(Segment(0x9E50744Au, 60, 120, 0, 0, 1));
    out.push_back({u"backdrop", backdrop});
  }
  return out;
}

int LayoutWriter_BuildNavigation(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  if (!AddLayoutsAndScenes(&d, LayoutWriter_NavigationLayouts(),
                           {{u"nav_icon", 1.0f}, {u"nav_arrow", 0.5f}, {u"quicknav_bar", 0.5f}, {u"nav_backdrop", 2.0f}}))
    return 0;
  return PackageWriter_Build(d, out);
}

std::vector<std::vector<uint8_t>> LayoutWriter_FuzzSeeds() {
  std::vector<std::vector<uint8_t>> seeds;
  for (const NAMED_LAYOUT& l : LayoutWriter_FrontEndLayouts()) seeds.push_back(LayoutWriter_Build(l.layout));
  for (const NAMED_LAYOUT& l : LayoutWriter_NavigationLayouts()) seeds.push_back(LayoutWriter_Build(l.layout));
  // One of every kind, an inline container and node-offset parts.
  LAYOUT all;
  ITEM scene = Scene(H("S"), u"s", 3, 0.0f, 1.0f);
  scene.parts.push_back(PART{H("N"), H("C"), 4.0f, 5.0f});
  scene.callbacks = {H("CB")};
  all.items.push_back(scene);
  all.items.push_back(Rectangle(H("R"), 0, 0, 10, 10, 1));
  all.items.push_back(Nested(H("NEST"), u"nest"));
  all.items.push_back(Segment(H("SEG"), 1, 2, 1, 2, 3));
  ITEM inline_item;
  inline_item.kind = MENU_ITEM_INLINE;
  LAYOUT inner;
  inner.items.push_back(Scene(H("S2"), u"s2", 1, -1.0f, -1.0f));
  inline_item.inner.push_back(inner);
  all.items.push_back(inline_item);
  ITEM callback;
  callback.kind = MENU_ITEM_CALLBACK;
  callback.mode = 1;
  all.items.push_back(callback);
  ITEM blur;
  blur.kind = MENU_ITEM_BLUR;
  blur.scene_hash = H(u"s");
  all.items.push_back(blur);
  ITEM rows;
  rows.kind = MENU_ITEM_OPTION_ROWS;
  all.items.push_back(rows);
  seeds.push_back(LayoutWriter_Build(all));
  return seeds;
}

}  // namespace layout_writer

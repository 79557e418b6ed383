#include "tools/overlay/clipboard_writer.h"

#include <cstdio>
#include <string>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/clipboard/clipboard_scene.h"
#include "presentation/overlay/clipboard/clipboard_text.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/play_call_overlay.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/overlay_materials.h"
#include "render/resource/texture_handler.h"
#include "render/scene/debug_views.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

namespace clipboard_writer {

namespace {

using ui_writer::ARG;
using ui_writer::COMMAND;
using ui_writer::ELEMENT;
using ui_writer::Float;
using ui_writer::Hash;
using ui_writer::Int;

constexpr uint32_t kSide = 0x83B3B48Bu;
constexpr uint32_t kHome = 0x4743E164u, kSingle = 0x3A5FE09Fu;
constexpr uint32_t kAway = "AWAY"_kzhash;
constexpr uint32_t kGroupEvent = CLIPBOARD_GROUP_EVENT;
// A material child's request, the material it names and the request's own
// hash, as the scene element's draw reads them.
constexpr uint32_t kMaterialRequest = 0x656AC9CDu;
constexpr uint32_t kMaterialName = 0x1D710FCCu;
constexpr uint32_t kMaterialHash = 0xFDEA9717u;

// The layout groups in the binding table's order: the element the game
// shows by display and user sides, its side value and where its board sits.
struct GROUP_PLACE {
  uint32_t name;
  uint32_t side;
  float x, y;
};
constexpr GROUP_PLACE kGroups[5] = {{0xB01F7670u, kAway, 160.0f, 110.0f},
                                    {0x00564221u, kHome, -160.0f, 110.0f},
                                    {0x830F8A8Cu, kSingle, 0.0f, 110.0f},
                                    {0xFB98DB9Cu, kAway, 150.0f, 110.0f},
                                    {0x2C11759Du, kHome, -150.0f, 110.0f}};

// The groups stand in front of the canvas view's near plane, which lies
// just ahead of its eye at depth 0.
constexpr float kCanvasDepth = -2.0f;

// The panel parts the game shows by the side's engaged panel.
constexpr uint32_t kHeatCheck = 0xE22D8AA3u, kMatchups = 0xCEEEF252u, kCoachSettings = 0x953B7F3Du;
constexpr uint32_t kSettingsOrOptions = 0x03E7B9A3u, kSubstitutions = 0xD26E6319u, kInbounding = 0x85ED7EE4u;
constexpr uint32_t kBoard = 0x051909A0u;

// The plate kinds: one scene each, {name, x0, y0, x1, y1, colour}.
struct PLATE {
  const char16_t* name;
  float x0, y0, x1, y1;
  float colour[4];
};
enum PLATE_KIND {
  kMarkerPlate,
  kBadgePlate,
  kSegmentPlate,
  kPortraitPlate,
  kIconPlate,
  kTeamPlate,
  kHighlightPlate,
  kBarPlate,
  kPlateKinds
};
constexpr PLATE kPlates[kPlateKinds] = {
    {u"cct_marker", 0, -8, 8, 0, {0.85f, 0.15f, 0.1f, 1.0f}},
    {u"cct_badge", 0, -10, 16, 0, {0.2f, 0.45f, 0.85f, 1.0f}},
    {u"cct_segment", 0, -6, 8, 0, {0.25f, 0.75f, 0.3f, 1.0f}},
    {u"cct_portrait", 0, -24, 24, 0, {1.0f, 1.0f, 1.0f, 1.0f}},
    {u"cct_icon", 0, -10, 10, 0, {1.0f, 1.0f, 1.0f, 1.0f}},
    {u"cct_team", 0, -30, 30, 0, {0.3f, 0.3f, 0.35f, 1.0f}},
    {u"cct_highlight", 0, -20, 260, 0, {1.0f, 0.9f, 0.2f, 0.6f}},
    {u"cct_bar", 0, -12, 150, 0, {0.15f, 0.35f, 0.75f, 1.0f}},
};

uint32_t WideHash(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

COMMAND Set(uint32_t key, ARG value) { return COMMAND{UICMD_SET_VALUE, {Hash(key), std::move(value)}}; }

// An element with one list of commands for each event of the start state.
ELEMENT Element(uint32_t name, uint32_t kind, std::vector<ui_writer::LIST> lists) {
  ELEMENT e;
  e.name = name;
  e.kind = kind;
  if (!lists.empty()) e.groups = {{UI_STATE_START, std::move(lists)}};
  return e;
}

// A plate of its kind at (x, y) of its parent, shown once added; a name
// gives it a material child of that name for the game's callback.
// The portraits' own material, whose node has the picture's texture slot,
// and the player icons', whose node has the tint the game writes.
const uint32_t kPortraitMaterial = model_writer::ModelWriter_Hash(u"cct_portrait_picture");
const uint32_t kIconMaterial = model_writer::ModelWriter_Hash(u"cct_icon_tint");

ELEMENT Plate(PLATE_KIND kind, float x, float y, uint32_t bound_name = 0) {
  const uint32_t scene = WideHash(kPlates[kind].name);
  ELEMENT e = Element(scene, KZUI_KIND_SCENE,
                      {{UI_EVENT_SHOWN,
                        {Set(KZUI_ATTR_VISIBLE, Int(1)), Set(KZUI_ATTR_RESOURCE, Hash(scene)),
                         Set(KZUI_ATTR_FLAT, Int(1)), Set(KZUI_ATTR_X, Float(x)), Set(KZUI_ATTR_Y, Float(y))}}});
  if (bound_name) {
    e.flags = KZUIELEMENT_FLAG_MATERIALS;
    e.children.push_back(Element(bound_name, KZUI_KIND_MATERIAL,
                                 {{UI_EVENT_SHOWN,
                                   {Set(kMaterialRequest, Int(1)),
                                    Set(kMaterialName, Hash(kind == kPortraitPlate ? kPortraitMaterial
                                                            : kind == kIconPlate
                                                                ? kIconMaterial
                                                                : model_writer::ModelWriter_Hash(u"skinned"))),
                                    Set(kMaterialHash, Hash(bound_name))}}}));
  }
  return e;
}

// The backings are images: a texture of one colour stretched over the
// rectangle from (x, y) down and right.
constexpr const char* kBoardTexture = "cct_board_texture";
constexpr const char* kPanelTexture = "cct_panel_texture";
constexpr uint32_t kPanelColour = 0xFFF2F2EBu;
ELEMENT Image(const char* texture, float x, float y, float w, float h) {
  return Element(Util_HashNameConst(texture), KZUI_KIND_IMAGE,
                 {{UI_EVENT_SHOWN,
                   {Set(KZUI_ATTR_VISIBLE, Int(1)), Set(KZUI_ATTR_RESOURCE, Hash(Util_HashNameConst(texture))),
                    Set(KZUI_ATTR_X, Float(x + w / 2)), Set(KZUI_ATTR_Y, Float(y - h / 2)),
                    Set(KZUI_ATTR_IMAGE_WIDTH, Float(w)), Set(KZUI_ATTR_IMAGE_HEIGHT, Float(h))}}});
}

// The scene element that clears the depth the match's picture left, so
// that the clipboard draws over the court: an empty timed scene.
constexpr const char16_t* kDepthScene = u"cct_depth";
ELEMENT ClearDepth() {
  const uint32_t scene = WideHash(kDepthScene);
  return Element(scene, KZUI_KIND_SCENE,
                 {{UI_EVENT_SHOWN,
                   {Set(KZUI_ATTR_VISIBLE, Int(1)), Set(KZUI_ATTR_RESOURCE, Hash(scene)), Set(KZUI_ATTR_FLAT, Int(1)),
                    Set(KZUI_ATTR_CLEAR_DEPTH, Int(1))}}});
}
std::vector<uint8_t> DepthScene() {
  scene_writer::SCENE scene;
  scene.name = kDepthScene;
  scene.end_time = 1.0f;
  return scene_writer::SceneWriter_Build(scene);
}

// A part of a panel group: a group element shown by the game, with a
// backing unless it is the board's own part.
ELEMENT Part(uint32_t name, int backed) {
  ELEMENT e = Element(name, KZUI_KIND_GROUP, {});
  if (backed) e.children.push_back(Image(kPanelTexture, 10.0f, -40.0f, 280.0f, 170.0f));
  return e;
}

// The texts of a panel group: each a text element whose string is one
// clipboard token, with the row and column values the token reads; where
// a value is -1 the element has none.
enum TEXT_PART { kOnBoard, kOnHeatCheck, kOnMatchups, kOnSettings, kOnSubstitutions, kOnInbounding };
struct TEXT_PLACE {
  std::string token;
  TEXT_PART part;
  float x, y, width;
  int32_t alignment, line, index, stat, column;
};
constexpr uint32_t kTextColour = 0xFF202020u;
constexpr uint32_t kLine = 0xABDDD2ADu, kIndex = 0x41B24805u, kStat = 0x387E2838u, kColumn = 0x3E729AE6u;
constexpr uint32_t kFont = 0x4D0E3361u;

std::vector<TEXT_PLACE> GroupTexts() {
  std::vector<TEXT_PLACE> t = {
      {"TIMEOUT:CLOCK", kOnBoard, 20.0f, -8.0f, 90.0f, 0, -1, -1, -1, -1},
      {"TIMEOUT:TABS", kOnBoard, 150.0f, -8.0f, 140.0f, 2, -1, 2, -1, -1},
  };
  for (int32_t r = 0; r < 5; ++r) {
    const float y = -44.0f - 30.0f * static_cast<float>(r);
    t.push_back({"TIMEOUT:SUBSTITUTIONS:PLAYER:FOULS:NAME:LAST", kOnSubstitutions, 102.0f, y, 46.0f, 0, r, -1, -1, -1});
    t.push_back({"TIMEOUT:SUBSTITUTIONS:PLAYER:FOULS:STAT:FOULS", kOnSubstitutions, 205.0f, y, 30.0f, 0, r, -1, -1, -1});
    t.push_back({"TIMEOUT:MATCHUPS:PLAYER:NAME:LAST", kOnMatchups, 30.0f, y, 110.0f, 0, r, -1, -1, -1});
    t.push_back({"TIMEOUT:MATCHUPS:OPPONENT:NAME:LAST", kOnMatchups, 160.0f, y, 110.0f, 0, r, -1, -1, -1});
    t.push_back({"TIMEOUT:HEAT_CHECK:PLAYER", kOnHeatCheck, 20.0f, y - 20.0f, 120.0f, 0, r, -1, -1, -1});
    for (int32_t c = 1; c <= 3; ++c)
      t.push_back({"TIMEOUT:HEAT_CHECK:PLAYER_STAT", kOnHeatCheck, 110.0f + 45.0f * static_cast<float>(c), y - 20.0f,
                   40.0f, 0, r, -1, c, -1});
    for (int32_t c = 0; c < 3; ++c)
      t.push_back({"TIMEOUT:INBOUNDING", kOnInbounding, 20.0f + 90.0f * static_cast<float>(c), y, 85.0f, 0, r, -1, -1, c});
  }
  for (int32_t c = 1; c <= 3; ++c)
    t.push_back({"TIMEOUT:HEAT_CHECK:STAT_HEADER", kOnHeatCheck, 110.0f + 45.0f * static_cast<float>(c), -44.0f, 40.0f,
                 0, -1, -1, c, -1});
  for (int32_t r = 0; r < 6; ++r) {
    const float y = -42.0f - 24.0f * static_cast<float>(r);
    t.push_back({"TIMEOUT:COACH_SETTINGS:NAME", kOnSettings, 30.0f, y, 88.0f, 0, r, -1, -1, -1});
    t.push_back({"TIMEOUT:COACH_OPTIONS:NAME", kOnSettings, 30.0f, y, 88.0f, 0, r, -1, -1, -1});
    t.push_back({"TIMEOUT:COACH_OPTIONS:TEXT", kOnSettings, 200.0f, y, 80.0f, 0, r, -1, -1, -1});
  }
  // Under the rows: the lineup presets while the board shows the lineup,
  // the automatic substitutions' prompts while it shows the bench.
  t.push_back({"TIMEOUT:SUBSTITUTIONS:LINEUPS:L1", kOnSubstitutions, 20.0f, -196.0f, 60.0f, 0, -1, -1, -1, -1});
  t.push_back({"TIMEOUT:SUBSTITUTIONS:LINEUPS:TEXT", kOnSubstitutions, 85.0f, -196.0f, 120.0f, 0, -1, -1, -1, -1});
  t.push_back({"TIMEOUT:SUBSTITUTIONS:LINEUPS:R1", kOnSubstitutions, 210.0f, -196.0f, 60.0f, 0, -1, -1, -1, -1});
  t.push_back({std::string("TIMEOUT:SUBSTITUTIONS:AUTO_SUBS:") + CLIPBOARD_WORD_AUTO_SUBS_ON_NAME, kOnSubstitutions,
               20.0f, -196.0f, 120.0f, 0, -1, -1, -1, -1});
  t.push_back({std::string("TIMEOUT:SUBSTITUTIONS:AUTO_SUBS:") + CLIPBOARD_WORD_SHORT_LIST_NAME, kOnSubstitutions,
               150.0f, -196.0f, 120.0f, 0, -1, -1, -1, -1});
  return t;
}

// A quick menu's texts: its title, each entry's prompt with its text (a
// player for the substitution and player-choice kinds) and the page line.
// Menus of four entries (camera, defensive sets) name the short list.
std::vector<TEXT_PLACE> QuickMenuTexts(int32_t side, bool four) {
  const std::string head = std::string(CLIPBOARD_WORD_QUICK_MENU_NAME) + (side == 0 ? ":HOME:" : ":AWAY:") +
                           (four ? CLIPBOARD_WORD_SHORT_LIST_NAME : "ALL") + ":";
  std::vector<TEXT_PLACE> t = {{head + "TITLE", kOnBoard, 10.0f, -8.0f, 260.0f, 0, -1, -1, -1, -1}};
  for (int32_t e = 0; e < (four ? 4 : 5); ++e) {
    const float y = -34.0f - 24.0f * static_cast<float>(e);
    t.push_back({head + "BUTTON", kOnBoard, 10.0f, y, 60.0f, 0, -1, e, -1, -1});
    t.push_back({head + "TEXT", kOnBoard, 75.0f, y, 195.0f, 0, -1, e, -1, -1});
    if (!four) t.push_back({head + "PLAYER:NAME:LAST", kOnBoard, 75.0f, y, 195.0f, 0, -1, e, -1, -1});
  }
  t.push_back({head + "PAGEBUTTON", kOnBoard, 10.0f, -156.0f, 60.0f, 0, -1, -1, -1, -1});
  t.push_back({head + "PAGETEXT", kOnBoard, 75.0f, -156.0f, 195.0f, 0, -1, -1, -1, -1});
  return t;
}

// A text's string names the token it prints; the string's id is the hash
// of "CCT:" and the token.
uint32_t TextId(const std::string& token) { return Util_HashString(("CCT:" + token).c_str(), KZHASH_NO_LIMIT); }

ELEMENT Text(const TEXT_PLACE& p) {
  std::vector<COMMAND> shown = {Set(KZUI_ATTR_VISIBLE, Int(1)),
                                Set(KZUI_ATTR_TEXT_ID, Hash(TextId(p.token))),
                                Set(KZUI_ATTR_STYLE, Hash(kFont)),
                                Set(KZUI_ATTR_COLOUR, Int(static_cast<int32_t>(kTextColour))),
                                Set(KZUI_ATTR_X, Float(p.x)),
                                Set(KZUI_ATTR_Y, Float(p.y)),
                                Set(KZUI_ATTR_TEXT_WIDTH, Float(p.width)),
                                Set(KZUI_ATTR_TEXT_HEIGHT, Float(20.0f)),
                                Set(KZUI_ATTR_ALIGNMENT, Int(p.alignment))};
  const std::pair<uint32_t, int32_t> values[] = {{kLine, p.line}, {kIndex, p.index}, {kStat, p.stat}, {kColumn, p.column}};
  for (const auto& [key, v] : values)
    if (v >= 0) shown.push_back(Set(key, Int(v)));
  // Named after its token and place, so that names stay apart.
  const std::string name = std::string("CCT_TEXT:") + p.token + ":" + std::to_string(static_cast<int>(p.x)) + ":" +
                           std::to_string(static_cast<int>(p.y));
  return Element(Util_HashString(name.c_str(), KZHASH_NO_LIMIT), KZUI_KIND_TEXT, {{UI_EVENT_SHOWN, std::move(shown)}});
}

// The binding table's rows of layout group g, by the name each carries.
uint32_t Row(int32_t row) {
  const char* name = Overlay_GetClipboardBindingName(row);
  return name ? Util_HashNameConst(name) : 0;
}

ELEMENT PanelGroup(int32_t g, int32_t* row) {
  const GROUP_PLACE& place = kGroups[g];
  ELEMENT group = Element(place.name, KZUI_KIND_GROUP,
                          {{UI_EVENT_SHOWN,
                            {Set(kSide, Hash(place.side)), Set(KZUI_ATTR_X, Float(place.x - kBoardWidth / 2)),
                             Set(KZUI_ATTR_Y, Float(place.y)), Set(KZUI_ATTR_Z, Float(kCanvasDepth))}},
                           {CLIPBOARD_EVENT_REFRESH, {COMMAND{UICMD_GAME_EVENT, {Hash(kGroupEvent)}}}}});
  ELEMENT board = Part(kBoard, 0);
  board.children.push_back(Image(kBoardTexture, 0.0f, 0.0f, kBoardWidth, kBoardHeight));
  ELEMENT heat = Part(kHeatCheck, 1), matchups = Part(kMatchups, 1), settings = Part(kCoachSettings, 1);
  ELEMENT settings_or_options = Part(kSettingsOrOptions, 0), subs = Part(kSubstitutions, 1);
  ELEMENT inbounding = Part(kInbounding, 1);
  const auto next = [row] { return Row((*row)++); };
  // The table's order within a group.
  subs.children.push_back(Plate(kMarkerPlate, 270.0f, -10.0f, next()));  // board view
  for (int32_t p = 0; p < 5; ++p) subs.children.push_back(Plate(kBadgePlate, 240.0f, -50.0f - 30.0f * p, next()));
  for (int32_t p = 0; p < 5; ++p) subs.children.push_back(Plate(kMarkerPlate, 260.0f, -52.0f - 30.0f * p, next()));
  for (int32_t p = 0; p < 5; ++p)
    for (int32_t l = 0; l < 5; ++l)
      subs.children.push_back(Plate(kSegmentPlate, 150.0f + 10.0f * l, -52.0f - 30.0f * p, next()));
  for (int32_t r = 0; r < 5; ++r) subs.children.push_back(Plate(kPortraitPlate, 20.0f, -44.0f - 30.0f * r, next()));
  for (int32_t r = 0; r < 5; ++r) subs.children.push_back(Plate(kIconPlate, 80.0f, -50.0f - 30.0f * r, next()));
  board.children.push_back(Plate(kTeamPlate, kBoardWidth - 70.0f, -5.0f, next()));
  matchups.children.push_back(Plate(kHighlightPlate, 10.0f, -40.0f, next()));
  for (int32_t r = 0; r < 5; ++r) matchups.children.push_back(Plate(kMarkerPlate, 14.0f, -50.0f - 30.0f * r, next()));
  settings_or_options.children.push_back(Plate(kHighlightPlate, 10.0f, -40.0f, next()));
  if (g == 0) settings_or_options.children.push_back(Plate(kHighlightPlate, 10.0f, -40.0f, next()));
  for (int32_t r = 0; r < 6; ++r)
    settings_or_options.children.push_back(Plate(kMarkerPlate, 20.0f, -48.0f - 24.0f * r, next()));
  for (int32_t r = 0; r < 6; ++r)
    settings_or_options.children.push_back(Plate(kBarPlate, 120.0f, -46.0f - 24.0f * r, next()));
  inbounding.children.push_back(Plate(kHighlightPlate, 10.0f, -40.0f, next()));
  ELEMENT* by_part[] = {&board, &heat, &matchups, &settings_or_options, &subs, &inbounding};
  for (const TEXT_PLACE& t : GroupTexts()) by_part[t.part]->children.push_back(Text(t));
  // Drawn in order: the board under the panels, the settings' parts over
  // their backing.
  group.children = {board, heat, matchups, settings, settings_or_options, subs, inbounding};
  return group;
}

// The portrait's plate with texture coordinates: the picture spans it,
// (0, 0) at its top left.
model_writer::MODEL PortraitModel(const PLATE& p) {
  return model_writer::ModelWriter_TexturedPlateModel(p.x0, p.y0, p.x1, p.y1);
}

// A plate scene: one flat square of the kind's colour under its material.
std::vector<uint8_t> PlateScene(const PLATE& p) {
  model_writer::SCENE_FORM form;
  form.name = p.name;
  form.name_hash = WideHash(p.name);
  form.part = p.name;
  form.colour = {p.colour[0], p.colour[1], p.colour[2], p.colour[3]};
  form.end_time = CLIPBOARD_BAR_END;
  // The lineup's portraits show the picture the game binds.
  if (&p == &kPlates[kPortraitPlate]) {
    model_writer::FORM_NODE node;
    node.name_hash = form.name_hash;
    node.colour_parameter = "PortraitColour"_kzhash;
    node.texture_slot = "BaseSampler"_kzhash;
    node.kind = kPortraitMaterial;
    node.material = kPortraitMaterial;
    form.nodes = {node};
    return model_writer::ModelWriter_BuildScene(PortraitModel(p), form).bytes;
  }
  if (&p == &kPlates[kIconPlate]) {
    model_writer::FORM_NODE node;
    node.name_hash = form.name_hash;
    node.colour_parameter = OVERLAY_TINT_PARAMETER;
    node.kind = kIconMaterial;
    node.material = kIconMaterial;
    form.nodes = {node};
  }
  return model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(p.x0, p.y0, p.x1, p.y1), form).bytes;
}

void AddBlockItem(PACKAGE_DESCRIPTION* d, uint32_t name, uint32_t type, std::vector<uint8_t> bytes) {
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  b.data = std::move(bytes);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name;
  item.type_hash = type;
  item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
  item.offsets[block] = 0;
  d->items.push_back(item);
  d->blocks.push_back(std::move(b));
}

// Texture items after the other blocks: their records in one block, their
// pixels in another.
void AddTextures(PACKAGE_DESCRIPTION* d, const std::vector<std::pair<const char*, uint32_t>>& textures) {
  const uint32_t r = static_cast<uint32_t>(d->blocks.size()), p = r + 1;
  PACKAGE_WRITER_BLOCK records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  for (const auto& [name, colour] : textures) {
    const PLAYER_CONTENT_ITEM t = PlayerContentWriter_TextureItem(Util_HashNameConst(name), 4, colour);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = t.name_hash;
    item.type_hash = t.type_hash;
    item.offsets.assign(p + 1, KZPACKAGE_NO_OFFSET);
    records.data.resize((records.data.size() + 15) & ~size_t{15});
    item.offsets[r] = static_cast<uint32_t>(records.data.size());
    records.data.insert(records.data.end(), t.record.begin(), t.record.end());
    pixels.data.resize((pixels.data.size() + 15) & ~size_t{15});
    item.offsets[p] = static_cast<uint32_t>(pixels.data.size());
    pixels.data.insert(pixels.data.end(), t.pixels.begin(), t.pixels.end());
    d->items.push_back(item);
  }
  d->blocks.push_back(std::move(records));
  d->blocks.push_back(std::move(pixels));
}

int BuildPackage(const std::vector<ELEMENT>& trees, const std::vector<PLATE_KIND>& plates,
                 const std::vector<std::pair<const char*, uint32_t>>& textures, std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  for (const ELEMENT& tree : trees) AddBlockItem(&d, tree.name, KZUIELEMENT_TYPE, ui_writer::UiWriter_BuildTree(tree));
  AddBlockItem(&d, WideHash(kDepthScene), GFX_SCENE_RESOURCE_TYPE, DepthScene());
  for (PLATE_KIND k : plates) {
    std::vector<uint8_t> scene = PlateScene(kPlates[k]);
    if (scene.empty()) return 0;
    AddBlockItem(&d, WideHash(kPlates[k].name), GFX_SCENE_RESOURCE_TYPE, std::move(scene));
  }
  AddTextures(&d, textures);
  return PackageWriter_Build(d, out);
}

// A menu's plate group, shown and hidden by the menu's own events, with
// its texts.
ELEMENT MenuGroup(uint32_t name, float x, float y, const std::vector<TEXT_PLACE>& texts) {
  ELEMENT e = Element(name, KZUI_KIND_GROUP,
                      {{UI_EVENT_SHOWN, {Set(KZUI_ATTR_X, Float(x)), Set(KZUI_ATTR_Y, Float(y)),
                                         Set(KZUI_ATTR_Z, Float(kCanvasDepth))}},
                       {CLIPBOARD_EVENT_SHOW, {Set(KZUI_ATTR_VISIBLE, Int(1))}},
                       {CLIPBOARD_EVENT_HIDE, {Set(KZUI_ATTR_VISIBLE, Int(0))}}});
  e.children.push_back(Image(kPanelTexture, 0.0f, 0.0f, 280.0f, 170.0f));
  for (const TEXT_PLACE& t : texts) e.children.push_back(Text(t));
  return e;
}

}  // namespace

ELEMENT ClipboardWriter_ClipboardTree() {
  ELEMENT root = Element(CLIPBOARD_SCENE, KZUI_KIND_GROUP,
                         {{CLIPBOARD_EVENT_SHOW, {Set(KZUI_ATTR_VISIBLE, Int(1))}},
                          {CLIPBOARD_EVENT_REFRESH, {COMMAND{UICMD_SEND_EVENT_TO_CHILDREN, {Hash(CLIPBOARD_EVENT_REFRESH)}}}},
                          {CLIPBOARD_EVENT_HIDE, {Set(KZUI_ATTR_VISIBLE, Int(0))}}});
  root.children.push_back(ClearDepth());
  int32_t row = 0;
  for (int32_t g = 0; g < 5; ++g) root.children.push_back(PanelGroup(g, &row));
  return root;
}

ELEMENT ClipboardWriter_QuickMenuTree(uint32_t scene) {
  ELEMENT root = Element(scene, KZUI_KIND_GROUP,
                         {{CLIPBOARD_EVENT_SHOW, {Set(KZUI_ATTR_VISIBLE, Int(1))}},
                          {CLIPBOARD_EVENT_HIDE, {Set(KZUI_ATTR_VISIBLE, Int(0))}}});
  // Per side: the camera and defensive-set menus share one element, the
  // other lists another, play type 6 has one for every kind; the
  // substitution menu has its own with the energy segments of its five
  // positions (rows after the layout groups), which only the main scene's
  // bindings light.
  constexpr uint32_t kShort[2] = {0x1C769DD6u, 0x3403F5F1u}, kList[2] = {0x857FCC6Cu, 0xAD0AA44Bu};
  constexpr uint32_t kLegends[2] = {0xB4DA2D66u, 0xC3DD1DF0u};
  constexpr uint32_t kSubstitution[2] = {0xF62CA37Cu, 0x4665972Du};
  root.children.push_back(ClearDepth());
  int32_t row = 5 * CLIPBOARD_LAYOUT_ROWS + 1;
  for (int32_t s = 0; s < 2; ++s) {
    const float x = s == 0 ? -300.0f : 20.0f;
    root.children.push_back(MenuGroup(kShort[s], x, -60.0f, QuickMenuTexts(s, true)));
    root.children.push_back(MenuGroup(kList[s], x, -60.0f, QuickMenuTexts(s, false)));
    root.children.push_back(MenuGroup(kLegends[s], x, -60.0f, QuickMenuTexts(s, false)));
    // Under the list's own texts: the five positions' energy.
    ELEMENT subs = MenuGroup(kSubstitution[s], x, -60.0f, {});
    for (int32_t p = 0; p < 5 && scene == QUICK_MENU_SCENE; ++p)
      for (int32_t l = 0; l < 5; ++l)
        subs.children.push_back(Plate(kSegmentPlate, 150.0f + 10.0f * l, -20.0f - 30.0f * p, Row(row++)));
    root.children.push_back(subs);
  }
  return root;
}

int ClipboardWriter_BuildClipboardPackage(std::vector<uint8_t>* out) {
  std::vector<PLATE_KIND> plates;
  for (int32_t k = 0; k < kPlateKinds; ++k) plates.push_back(static_cast<PLATE_KIND>(k));
  return BuildPackage({ClipboardWriter_ClipboardTree()}, plates, {{kBoardTexture, kBoardColour}, {kPanelTexture, kPanelColour}},
                      out);
}

int ClipboardWriter_BuildQuickMenuPackage(std::vector<uint8_t>* out) {
  return BuildPackage({ClipboardWriter_QuickMenuTree(QUICK_MENU_SCENE), ClipboardWriter_QuickMenuTree(QUICK_MENU_SCENE_MODE4)},
                      {kSegmentPlate}, {{kPanelTexture, kPanelColour}}, out);
}

void ClipboardWriter_AddPlayCallItems(PACKAGE_DESCRIPTION* d) {
  if (!d) return;
  // The card: its three scenes one over another in the box, each a column
  // of the text parts its binding rows name.
  struct SUB {
    uint32_t item;
    const char16_t* name;
    const char16_t* scene;
    float top;
  };
  const SUB subs[3] = {{PLAY_CALL_ELEMENT, u"play_call", u"play_call_scene", kPlayCallTop},
                       {PLAY_CALL_OFFENSE, u"play_call_offense", u"play_call_offense_scene", kPlayCallTop - 200.0f},
                       {PLAY_CALL_DEFENSE, u"play_call_defense", u"play_call_defense_scene", kPlayCallTop - 300.0f}};
  const VELKO_LAYOUT_BINDINGS* b = Overlay_GetPlayCallBindings();
  layout_writer::LAYOUT l;
  l.items.push_back(layout_writer::Rectangle(WideHash(u"BOX"), kPlayCallLeft, kPlayCallTop, kPlayCallWidth, 380, 0));
  for (const SUB& sub : subs) {
    l.items.push_back(layout_writer::Scene(WideHash(sub.name), sub.scene, 1, 0.0f, 1.0f));
    std::vector<scene_writer::TEXT> texts;
    for (int32_t row = 0; b && row < b->text_count; ++row) {
      if (b->texts[row].item_hash != sub.item) continue;
      scene_writer::TEXT t;
      for (const char* c = Overlay_GetPlayCallTextName(row); c && *c; ++c) t.name += static_cast<char16_t>(*c);
      // Text runs down its y: a top of -y is y units up.
      const float line = 18.0f * static_cast<float>(texts.size());
      t.box[0] = kPlayCallLeft + 4.0f;
      t.box[1] = kPlayCallLeft + static_cast<float>(kPlayCallWidth) - 4.0f;
      t.box[2] = -sub.top + 4.0f + line;
      t.box[3] = t.box[2] + 16.0f;
      texts.push_back(t);
    }
    scene_writer::SCENE scene;
    scene.name = sub.scene;
    scene.end_time = 1.0f;
    scene.texts = std::move(texts);
    AddBlockItem(d, WideHash(sub.scene), GFX_SCENE_RESOURCE_TYPE, scene_writer::SceneWriter_Build(scene));
  }
  AddBlockItem(d, PLAY_CALL_ELEMENT, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
}

std::vector<std::pair<uint32_t, std::u16string>> ClipboardWriter_Texts() {
  std::vector<std::pair<uint32_t, std::u16string>> out;
  std::vector<TEXT_PLACE> all = GroupTexts();
  for (int32_t side = 0; side < 2; ++side)
    for (const bool four : {true, false}) {
      const std::vector<TEXT_PLACE> menu = QuickMenuTexts(side, four);
      all.insert(all.end(), menu.begin(), menu.end());
    }
  for (const TEXT_PLACE& t : all) {
    const uint32_t id = TextId(t.token);
    bool seen = false;
    for (const auto& o : out) seen = seen || o.first == id;
    if (seen) continue;
    std::u16string text = u"{0:COACHS_CLIPBOARD:";
    for (const char c : t.token) text += static_cast<char16_t>(c);
    out.push_back({id, text + u"}"});
  }
  return out;
}

std::vector<std::pair<uint32_t, std::u16string>> ClipboardWriter_DirectoryEntries() {
  return {{CLIPBOARD_SCENE, kClipboardPackageFile},
          {QUICK_MENU_SCENE, kQuickMenuPackageFile},
          {QUICK_MENU_SCENE_MODE4, kQuickMenuPackageFile}};
}

int ClipboardWriter_PictureItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  // Five badges: a coloured ring around a lighter centre, one colour each.
  constexpr uint32_t kNames[5] = {0xE31F0FE3u, 0x3787F7CCu, 0xDFEA1EBCu, 0x6A094684u, 0xD6A4435Du};
  constexpr uint32_t kColours[5] = {0xFF2E7D32u, 0xFF1565C0u, 0xFFF9A825u, 0xFFEF6C00u, 0xFFC62828u};
  constexpr uint32_t kSize = 16;
  for (int32_t i = 0; i < 5; ++i) {
    std::vector<uint32_t> texels(kSize * kSize);
    for (uint32_t y = 0; y < kSize; ++y)
      for (uint32_t x = 0; x < kSize; ++x) {
        const int32_t dx = static_cast<int32_t>(2 * x + 1) - static_cast<int32_t>(kSize);
        const int32_t dy = static_cast<int32_t>(2 * y + 1) - static_cast<int32_t>(kSize);
        const int32_t d2 = dx * dx + dy * dy;
        texels[y * kSize + x] = d2 > 225 ? 0u : d2 > 100 ? kColours[i] : 0xFFF5F5F5u;
      }
    PLAYER_CONTENT_ITEM item = PlayerContentWriter_PixelTextureItem(kNames[i], kSize, kSize, texels);
    if (item.record.empty()) return 0;
    items->push_back(std::move(item));
  }
  return 1;
}

}  // namespace clipboard_writer

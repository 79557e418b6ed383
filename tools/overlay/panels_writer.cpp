/*
 * Turns a table of panel boxes into layout and scene items for the overlay package, and builds
 * separate packages for the clock glow, drills, goals screen and rating bar. For each table row
 * PanelsWriter_AddItems writes a layout with show and hide segments and a scene whose text boxes
 * come from Parts. The package builders make their scenes or element tree, return 0 if one is
 * empty, and pass the filled description to PackageWriter_Build. Names tie the pieces together: a
 * hash used in a tree or layout must equal the one its item is stored under.
 */
#include "tools/overlay/panels_writer.h"

#include <array>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/career_cut_ins.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/panel_setups.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/panels/spotlight.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "render/scene/scene_handlers.h"
#include "render/resource/texture_handler.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/players/player_content_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

namespace panels_writer {

namespace {

// kShow has two uses: it names a segment in each panel's layout, and it is an event on which the
// goals tree swaps its two parts. kHide only names a segment.
constexpr uint32_t kShow = 0x923C763Fu, kHide = 0x04AB6415u;

uint32_t Wide(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

// Puts the item in a new block of its own. Offsets are indexed by block number, so the list is
// filled with KZPACKAGE_NO_OFFSET up to the new block, where 0 marks the start of the bytes: the
// second item of an empty package gets {none, 0}.
void AddItem(PACKAGE_DESCRIPTION* d, uint32_t name, uint32_t type, std::vector<uint8_t> bytes) {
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

// The scene's text parts: side by side across the box, or stacked rows.
std::vector<scene_writer::TEXT> Parts(const PANEL_LAYOUT& p) {
  std::vector<scene_writer::TEXT> texts;
  const float n = static_cast<float>(p.parts.size());
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  for (size_t i = 0; i < p.parts.size(); ++i) {
    const float k = static_cast<float>(i);
    scene_writer::TEXT t;
    t.name = p.parts[i];
    // A margin of 4 units is kept on each side and the rest is shared evenly. The counter panel
    // (left 180, width 120, two parts) gives each part (120 - 8) / 2 = 56 units: 184 to 240 and
    // 240 to 296. Stacked parts take the full width instead.
    t.box[0] = p.left + 4.0f + (p.stacked ? 0.0f : (w - 8.0f) / n * k);
    t.box[1] = p.stacked ? p.left + w - 4.0f : t.box[0] + (w - 8.0f) / n;
    // The table's top runs up and the text boxes run down, hence the sign change. For the stacked
    // knockout card (top 160, height 150, five rows) each row is 142 / 5 = 28.4 high, so the first
    // spans -156 to -127.6. Unstacked parts take the full height.
    t.box[2] = -p.top + 4.0f + (p.stacked ? (h - 8.0f) / n * k : 0.0f);
    t.box[3] = p.stacked ? t.box[2] + (h - 8.0f) / n : -p.top + h - 4.0f;
    texts.push_back(t);
  }
  return texts;
}

// The substitution panel's tracks: one item of the track scene per node
// and their animations as segments after "Show" and "Hide", one after
// another on the scene's time.
constexpr const char16_t* kTrackScene = u"panel_sub_track";
void AddTracks(layout_writer::LAYOUT* l) {
  for (uint32_t node : SUBSTITUTION_TRACK_NODES)
    l->items.push_back(layout_writer::Scene(node, kTrackScene, 1, 0.0f, kTrackSceneSeconds));
  // PanelsWriter_AddItems gives Show and Hide the frames from 0 to 2 * kShowFrames, so the tracks
  // start there and animation k begins at 2 * kShowFrames + k * kTrackFrames. If those segments
  // change length, this start must follow.
  int32_t start = 2 * kShowFrames;
  for (uint32_t animation : SUBSTITUTION_TRACK_ANIMATIONS) {
    l->items.push_back(layout_writer::Segment(animation, start, start + kTrackFrames, 0, 0, 1));
    start += kTrackFrames;
  }
}

}  // namespace

// The table is built on the first call and shared by reference after that, so callers see the same
// constant rows.
const std::vector<PANEL_LAYOUT>& PanelsWriter_Layouts() {
  // A row holds the element hash, scene name, left, top (y up), width, height, text parts and a
  // flag that is 1 for stacked rows. Scene names must differ, as each is hashed into an item name
  // of the same package.
  static const std::vector<PANEL_LAYOUT> layouts = {
      {OVERLAY_COUNTER_ELEMENT, u"panel_counter", 180.0f, -230.0f, 120, 40, {u"SHARE", u"COUNT"}, 0},
      {OVERLAY_NOTICE_HOME, u"panel_notice_home", -300.0f, 250.0f, 220, 36, {u"TITLE"}, 0},
      {OVERLAY_NOTICE_AWAY, u"panel_notice_away", 80.0f, 250.0f, 220, 36, {u"TITLE"}, 0},
      {PLAY_CALL_CARD_ELEMENT, u"panel_play_call", -110.0f, 250.0f, 220, 36, {u"TITLE"}, 0},
      {HINT_ELEMENT, u"panel_camera_hint", -120.0f, -180.0f, 240, 36, {u"TITLE"}, 0},
      {JOIN_PROMPT_ELEMENT, u"panel_join_prompt", -150.0f, 40.0f, 300, 60, {u"TITLE", u"BUTTON"}, 0},
      {SPOTLIGHT_CARD, u"panel_spotlight_card", -90.0f, 60.0f, 180, 120, {u"NAME", u"NAME2", u"RATINGS"}, 1},
      {CLOCK_GLOW_ELEMENT, u"panel_clock_glow", -60.0f, 290.0f, 120, 30, {u"TITLE"}, 0},
      {DRILLS_SCORE_CARD, u"panel_drill_score", -300.0f, -220.0f, 200, 40, {u"TITLE", u"SCORE"}, 0},
      {DRILLS_TIP_ELEMENT, u"panel_drill_tip", -200.0f, -150.0f, 400, 40, {u"TITLE"}, 0},
      {KNOCKOUT_CARD, u"panel_knockout", 160.0f, 160.0f, 140, 150,
       {u"ROW_0", u"ROW_1", u"ROW_2", u"ROW_3", u"ROW_4"}, 1},
      {SUBSTITUTION_PANEL_ELEMENT, u"panel_substitutions", -200.0f, 140.0f, 400, 210,
       {u"HEADER", u"TITLE", u"ROW_0", u"ROW_1", u"ROW_2", u"ROW_3", u"ROW_4"}, 1},
      {CAREER_UPDATE_ELEMENT, u"panel_career_update", -200.0f, 120.0f, 400, 40, {u"TITLE"}, 0},
      {CAREER_STAT_ELEMENT, u"panel_career_stat", -200.0f, 120.0f, 400, 40, {u"TITLE"}, 0},
      {TUTORIAL_TEXT_PANEL, u"panel_camp_text", -200.0f, -200.0f, 400, 40, {u"TEXT"}, 0},
  };
  return layouts;
}

// Adds two items per panel, then the track scene and the glow scene: the 15 table rows make 32
// items, each in its own block. A null d is ignored.
void PanelsWriter_AddItems(PACKAGE_DESCRIPTION* d) {
  if (!d) return;
  for (const PANEL_LAYOUT& p : PanelsWriter_Layouts()) {
    layout_writer::LAYOUT l;
    // The box the placement anchors: the layout's first item.
    l.items.push_back(layout_writer::Rectangle(Wide(u"BOX"), p.left, p.top, p.width, p.height, 0));
    l.items.push_back(layout_writer::Scene(Wide(u"PANEL"), p.scene, 1, 0.0f, kSceneSeconds));
    l.items.push_back(layout_writer::Segment(kShow, 0, kShowFrames, 0, 0, 1));
    l.items.push_back(layout_writer::Segment(kHide, kShowFrames, 2 * kShowFrames, 0, 0, 1));
    // Only this layout places the track scene, which is added once after the loop however many
    // nodes use it.
    if (p.element == SUBSTITUTION_PANEL_ELEMENT) AddTracks(&l);
    AddItem(d, p.element, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
    scene_writer::SCENE scene;
    scene.name = p.scene;
    scene.end_time = kSceneSeconds;
    scene.texts = Parts(p);
    AddItem(d, Wide(p.scene), GFX_SCENE_RESOURCE_TYPE, scene_writer::SceneWriter_Build(scene));
  }
  scene_writer::SCENE track;
  track.name = kTrackScene;
  track.end_time = kTrackSceneSeconds;
  AddItem(d, Wide(kTrackScene), GFX_SCENE_RESOURCE_TYPE, scene_writer::SceneWriter_Build(track));
  AddItem(d, CLOCK_GLOW_SCENE, GFX_SCENE_RESOURCE_TYPE, PanelsWriter_GlowScene());
}

// The plate is a square of side 2 * kGlowHalfWidth centred on the origin. No colour is set on the
// form; the node names a colour parameter instead. PanelsWriter_AddItems and
// PanelsWriter_BuildGlowPackage both store these bytes under CLOCK_GLOW_SCENE.
std::vector<uint8_t> PanelsWriter_GlowScene() {
  model_writer::SCENE_FORM glow;
  glow.name = u"clock_glow";
  glow.name_hash = CLOCK_GLOW_SCENE;
  glow.part = u"clock_glow";
  glow.end_time = kSceneSeconds;
  model_writer::FORM_NODE node;
  node.name_hash = CLOCK_GLOW_SCENE + 1u;
  node.kind = node.name_hash;
  node.colour_parameter = CLOCK_GLOW_COLOUR_PARAMETER;
  glow.nodes = {node};
  return model_writer::ModelWriter_BuildScene(
             model_writer::ModelWriter_PlateModel(-kGlowHalfWidth, -kGlowHalfWidth, kGlowHalfWidth, kGlowHalfWidth), glow)
      .bytes;
}

int PanelsWriter_BuildGlowPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  std::vector<uint8_t> scene = PanelsWriter_GlowScene();
  if (scene.empty()) return 0;
  AddItem(&d, CLOCK_GLOW_SCENE, GFX_SCENE_RESOURCE_TYPE, std::move(scene));
  return PackageWriter_Build(d, out);
}

std::vector<std::pair<uint32_t, std::u16string>> PanelsWriter_Texts() {
  // For the tutorial's texts the key is what Overlay_GetPresentationText returns, not the
  // TUTORIAL_TEXT_ constant itself.
  std::vector<std::pair<uint32_t, std::u16string>> out = {{SUBSTITUTION_HEADER_TEXT, u"Substitutions"},
                                                           {SUBSTITUTION_TITLE_TEXT, u"In / Out"},
                                                           {PLAY_CALL_DEFAULT_TITLE, u"Play call"},
                                                           {DRILLS_CHALLENGE_TITLE, u"Drill challenge"},
                                                           {DRILLS_CHALLENGE_PHASE_TITLE, u"Beat the target"},
                                                           {DRILLS_SCORE_TITLE, u"Drill score"},
                                                           {DRILLS_TIP_TEXT, u"Follow the markers on the floor"},
                                                           {JOIN_PROMPT_TITLE_TEXT, u"Join the game"},
                                                           {JOIN_PROMPT_BUTTON_TEXT, u"Press confirm"},
                                                           {CAREER_TITLE_TEXTS[0], u"Career update"},
                                                           {CAREER_TITLE_TEXTS[1], u"Career milestone"},
                                                           {Overlay_GetPresentationText(TUTORIAL_TEXT_DEMONSTRATION),
                                                            u"Watch the coach first"},
                                                           {Overlay_GetPresentationText(TUTORIAL_TEXT_RESULT_A), u"Lesson result"},
                                                           {Overlay_GetPresentationText(TUTORIAL_TEXT_RESULT_B), u"Press confirm to go on"},
                                                           {Overlay_GetPresentationText(TUTORIAL_TEXT_FEEDBACK), u"Keep at it"}};
  // positions[i] goes with SUBSTITUTION_POSITION_LABELS[i], so the order must match, and a larger
  // row count needs a name for each new row.
  const char16_t* const positions[SUBSTITUTION_ROWS_PER_PAGE] = {u"PG", u"SG", u"SF", u"PF", u"C"};
  for (int32_t i = 0; i < SUBSTITUTION_ROWS_PER_PAGE; ++i) out.push_back({SUBSTITUTION_POSITION_LABELS[i], positions[i]});
  return out;
}

// Adds the two models through AddItem, one block each, then packs the card and three medal
// textures into two shared blocks. An empty scene or texture record ends the build with 0 before
// out is passed on.
int PanelsWriter_BuildDrillsPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  // The introduction is a banner across the court's middle, the ring a
  // small square where the shot fell.
  const struct {
    uint32_t name;
    const char16_t* part;
    float x0, y0, x1, y1, seconds;
    std::array<float, 4> colour;
  } models[] = {{DRILLS_INTRO_MODEL, u"drill_intro", -100.0f, -20.0f, 100.0f, 20.0f, kIntroSeconds, {1, 1, 1, 1}},
                {DRILLS_RING_MODEL, u"drill_ring", -30.0f, -30.0f, 30.0f, 30.0f, kRingSeconds, {1, 1, 1, 1}}};
  for (const auto& m : models) {
    model_writer::SCENE_FORM form;
    form.name = m.part;
    form.name_hash = m.name;
    form.part = m.part;
    form.colour = m.colour;
    form.end_time = m.seconds;
    std::vector<uint8_t> bytes =
        model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(m.x0, m.y0, m.x1, m.y1), form).bytes;
    if (bytes.empty()) return 0;
    AddItem(&d, m.name, GFX_SCENE_RESOURCE_TYPE, std::move(bytes));
  }
  // The textures' records in one block, their pixels in another.
  std::vector<std::pair<uint32_t, uint32_t>> textures = {{DRILLS_CARD_TEXTURE, kDrillCardColour}};
  for (int32_t level = 0; level < 3; ++level)
    textures.emplace_back(Util_HashNameConst(kMedalTextures[level]), kMedalColours[level]);
  // Both block numbers are fixed here, ahead of the blocks themselves. After the two models r is 2
  // and px is 3, so no other block may be added until records and pixels are pushed, in that
  // order.
  const uint32_t r = static_cast<uint32_t>(d.blocks.size()), px = r + 1;
  PACKAGE_WRITER_BLOCK records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  for (const auto& [name, colour] : textures) {
    const PLAYER_CONTENT_ITEM t = PlayerContentWriter_TextureItem(name, 4, colour);
    if (t.record.empty()) return 0;
    PACKAGE_WRITER_ITEM item;
    item.name_hash = t.name_hash;
    item.type_hash = t.type_hash;
    // Each texture has an offset into both shared blocks, so its list reads {none, none, record,
    // pixels}.
    item.offsets.assign(px + 1, KZPACKAGE_NO_OFFSET);
    // Rounds the size up to a multiple of 16 before the offset is read: 20 becomes 32, and 32
    // stays 32. resize fills the gap with zeros, and the pixels below are padded the same way.
    records.data.resize((records.data.size() + 15) & ~size_t{15});
    item.offsets[r] = static_cast<uint32_t>(records.data.size());
    records.data.insert(records.data.end(), t.record.begin(), t.record.end());
    pixels.data.resize((pixels.data.size() + 15) & ~size_t{15});
    item.offsets[px] = static_cast<uint32_t>(pixels.data.size());
    pixels.data.insert(pixels.data.end(), t.pixels.begin(), t.pixels.end());
    d.items.push_back(item);
  }
  d.blocks.push_back(std::move(records));
  d.blocks.push_back(std::move(pixels));
  return PackageWriter_Build(d, out);
}

// Two child groups take turns under one root. On kShow the intro appears and the list hides; on
// DYNAMIC_GOALS_LIST_ANIMATION it is the other way round. The root sends the game the advance and
// replay events when it is shown and at each DYNAMIC_GOALS_NEXT.
ui_writer::ELEMENT PanelsWriter_GoalsTree() {
  using ui_writer::COMMAND;
  using ui_writer::ELEMENT;
  using ui_writer::Hash;
  using ui_writer::Int;
  const auto set_visible = [](int32_t v) {
    return COMMAND{UICMD_SET_VALUE, {Hash(KZUI_ATTR_VISIBLE), Int(v)}};
  };
  // The overlays' listener hands its "OVERLAY" events on by their first
  // argument.
  const auto to_game = [](uint32_t value) {
    return COMMAND{UICMD_GAME_EVENT, {Hash(OVERLAY_GAME_EVENT), Hash(DYNAMIC_GOALS_UI_EVENT), Hash(value)}};
  };
  const std::vector<COMMAND> step = {to_game(DYNAMIC_GOALS_ADVANCE), to_game(DYNAMIC_GOALS_REPLAY)};
  ELEMENT root;
  root.name = DYNAMIC_GOALS_SCREEN;
  root.kind = KZUI_KIND_GROUP;
  // Three commands in order: make the root visible, advance, replay. DYNAMIC_GOALS_NEXT runs just
  // the last two.
  std::vector<COMMAND> shown = {set_visible(1)};
  shown.insert(shown.end(), step.begin(), step.end());
  root.groups = {{UI_STATE_START, {{UI_EVENT_SHOWN, shown}, {DYNAMIC_GOALS_NEXT, step}}}};
  const auto part = [&](const char* name, uint32_t shows_on, uint32_t hides_on) {
    ELEMENT e;
    e.name = Util_HashNameConst(name);
    e.kind = KZUI_KIND_GROUP;
    // A part answers the shown event by hiding itself, so it stays out of sight until its own
    // event arrives.
    e.groups = {{UI_STATE_START, {{UI_EVENT_SHOWN, {set_visible(0)}}, {shows_on, {set_visible(1)}}, {hides_on, {set_visible(0)}}}}};
    return e;
  };
  root.children.push_back(part(kGoalsIntro, kShow, DYNAMIC_GOALS_LIST_ANIMATION));
  root.children.push_back(part(kGoalsList, DYNAMIC_GOALS_LIST_ANIMATION, kShow));
  return root;
}

int PanelsWriter_BuildGoalsPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  std::vector<uint8_t> tree = ui_writer::UiWriter_BuildTree(PanelsWriter_GoalsTree());
  if (tree.empty()) return 0;
  AddItem(&d, DYNAMIC_GOALS_SCREEN, KZUIELEMENT_TYPE, std::move(tree));
  return PackageWriter_Build(d, out);
}

namespace {

constexpr uint32_t kLineReady = 0xF30F27BBu;  // the small-message line may start
constexpr const char16_t* kFillPlate = u"rating_bar_fill";
constexpr const char16_t* kBackPlate = u"rating_bar_back";
constexpr float kRatingDepth = -2.0f;  // in front of the canvas, as the other UI scenes

ui_writer::COMMAND SetValue(uint32_t key, ui_writer::ARG value) {
  return ui_writer::COMMAND{UICMD_SET_VALUE, {ui_writer::Hash(key), std::move(value)}};
}

std::vector<uint8_t> RatingPlate(const char16_t* name, uint32_t colour) {
  model_writer::SCENE_FORM form;
  form.name = name;
  form.name_hash = Wide(name);
  form.part = name;
  // Cuts one byte out of the packed colour and scales it to 0..1. The form takes bits 16 to 23
  // first, then 8 to 15, 0 to 7 and last 24 to 31, so 0x80FF4000 gives about {1, 0.25, 0, 0.5}.
  const auto channel = [colour](int32_t shift) { return static_cast<float>((colour >> shift) & 0xFFu) / 255.0f; };
  form.colour = {channel(16), channel(8), channel(0), channel(24)};
  form.end_time = kRatingBarEnd;
  // A unit square: each node stretches it over its own box.
  return model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(0.0f, -1.0f, 1.0f, 0.0f), form).bytes;
}

}  // namespace

ui_writer::ELEMENT PanelsWriter_RatingTree() {
  using ui_writer::ELEMENT;
  using ui_writer::Float;
  using ui_writer::Hash;
  using ui_writer::Int;
  ELEMENT root;
  root.name = RATING_ELEMENT;
  root.kind = KZUI_KIND_GROUP;
  root.groups = {{UI_STATE_START,
                  {{UI_EVENT_SHOWN,
                    {SetValue(KZUI_ATTR_VISIBLE, Int(1)), SetValue(0x6252FDFFu, Hash(kLineReady)),
                     SetValue(KZUI_ATTR_Z, Float(kRatingDepth))}}}}};
  for (int32_t i = 0; i < RATING_BAR_NODES; ++i) {
    // Nodes 0 and 1 take the fill plate and later ones the back plate. An odd node is the edge,
    // which starts at kRatingBarLeft + kRatingBarWidth, just where the even node's bar ends.
    const bool edge = i % 2 == 1;
    const char16_t* plate = i < 2 ? kFillPlate : kBackPlate;
    ELEMENT node;
    node.name = RATING_BAR_NODE[i];
    node.kind = KZUI_KIND_SCENE;
    // Nodes start hidden, with scene time and play speed at 0. The plate spans x 0 to 1 and y -1
    // to 0, so scaling by width and height stretches it right and down from the X and Y set here.
    node.groups = {{UI_STATE_START,
                    {{UI_EVENT_SHOWN,
                      {SetValue(KZUI_ATTR_VISIBLE, Int(0)), SetValue(KZUI_ATTR_RESOURCE, Hash(Wide(plate))),
                       SetValue(KZUI_ATTR_FLAT, Int(1)),
                       SetValue(KZUI_ATTR_X, Float(kRatingBarLeft + (edge ? kRatingBarWidth : 0.0f))),
                       SetValue(KZUI_ATTR_Y, Float(kRatingBarTop)),
                       SetValue(KZUI_ATTR_SCALE_X, Float(edge ? kRatingEdgeWidth : kRatingBarWidth)),
                       SetValue(KZUI_ATTR_SCALE_Y, Float(kRatingBarHeight)), SetValue(KZUI_ATTR_START_TIME, Float(0.0f)),
                       SetValue(KZUI_ATTR_END_TIME, Float(kRatingBarEnd)), SetValue(KZUI_ATTR_SCENE_TIME, Float(0.0f)),
                       SetValue(KZUI_ATTR_PLAY_SPEED, Float(0.0f))}}}}};
    root.children.push_back(node);
  }
  return root;
}

int PanelsWriter_BuildRatingPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  std::vector<uint8_t> tree = ui_writer::UiWriter_BuildTree(PanelsWriter_RatingTree());
  if (tree.empty()) return 0;
  AddItem(&d, RATING_ELEMENT, KZUIELEMENT_TYPE, std::move(tree));
  // Both pairs must have one type for this braced list to compile, so the two colour constants
  // have to share a type. The names are the ones the tree's nodes hash for their resource.
  for (const auto& [name, colour] : {std::pair{kFillPlate, kRatingFillColour}, std::pair{kBackPlate, kRatingBackColour}}) {
    std::vector<uint8_t> plate = RatingPlate(name, colour);
    if (plate.empty()) return 0;
    AddItem(&d, Wide(name), GFX_SCENE_RESOURCE_TYPE, std::move(plate));
  }
  return PackageWriter_Build(d, out);
}

// RATING_ELEMENT is also the name of the tree's item in PanelsWriter_BuildRatingPackage, so the
// entry leads from the element to its package file. OverlayWriter_BuildVelkoPackage appends it to
// the clipboard's entries.
std::vector<std::pair<uint32_t, std::u16string>> PanelsWriter_DirectoryEntries() {
  return {{RATING_ELEMENT, kRatingPackageFile}};
}

}  // namespace panels_writer

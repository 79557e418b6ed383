/*
 * Builds two layouts and the plate scenes they show, and appends them to a package description the
 * caller owns. A layout node refers to its scene by string and the scene is stored under the hash
 * of that string, so the two spellings must agree. Layout, node and segment names come from the
 * promo's own kind table and constants, which ties these assets to the code that uses them.
 * Segments count frames while nodes and scenes are timed in seconds, so both lengths are derived
 * from the same frame constants.
 */
#include "tools/overlay/promo_writer.h"

#include <array>
#include <string>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "presentation/overlay/posed/game_promo.h"
#include "presentation/overlay/posed/game_promo_element.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"

namespace promo_writer {

namespace {

uint32_t Wide(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

// Appends one block and one item that starts at its first byte. The block index is read before the
// push, so it is the new block's own.
void AddItem(PACKAGE_DESCRIPTION* d, uint32_t name, uint32_t type, std::vector<uint8_t> bytes) {
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  b.data = std::move(bytes);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name;
  item.type_hash = type;
  // The offset list has an entry for each block up to this one, and the earlier ones say the item
  // has no data there. The third item of an empty description gets two KZPACKAGE_NO_OFFSET
  // entries, then 0.
  item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
  item.offsets[block] = 0;
  d->items.push_back(item);
  d->blocks.push_back(std::move(b));
}

// A plate scene of that name, timed over the layout's segments; markers as
// locators facing back toward the viewer.
void AddPlate(PACKAGE_DESCRIPTION* d, const char16_t* name, const float plate[4], std::array<float, 4> colour,
              float seconds, const std::vector<std::pair<const char*, float>>& markers = {}) {
  model_writer::SCENE_FORM form;
  form.name = name;
  form.part = name;
  form.colour = colour;
  form.end_time = seconds;
  for (const auto& [marker, x] : markers) {
    scene_writer::ITEM spot;
    // Widens the marker name character by character, which is right for plain ASCII names only;
    // the hash below is taken from the narrow form.
    spot.name = std::u16string(marker, marker + std::char_traits<char>::length(marker));
    spot.name_hash = Util_HashNameConst(marker);
    spot.position[0] = x;
    // Reversing the first and third axes together is a half turn about the second; reversing just
    // one would mirror the locator.
    spot.first_axis[0] = -1.0f;
    spot.third_axis[2] = -1.0f;
    form.items3.push_back(spot);
  }
  AddItem(d, Wide(name), GFX_SCENE_RESOURCE_TYPE,
          model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(plate[0], plate[1], plate[2], plate[3]),
                                               form)
              .bytes);
}

// A logo plate: a textured node whose sampler the side's binding fills.
void AddLogoPlate(PACKAGE_DESCRIPTION* d, const char16_t* name, const float plate[4], float seconds) {
  model_writer::SCENE_FORM form;
  form.name = name;
  form.name_hash = Wide(name);
  form.part = name;
  form.end_time = seconds;
  model_writer::FORM_NODE node;
  // The scene, its single node and the package item all carry the same hash.
  node.name_hash = form.name_hash;
  node.colour_parameter = "PromoLogoColour"_kzhash;
  node.texture_slot = "BaseSampler"_kzhash;
  node.kind = node.material = "PromoLogo"_kzhash;
  form.nodes = {node};
  AddItem(d, form.name_hash, GFX_SCENE_RESOURCE_TYPE,
          model_writer::ModelWriter_BuildScene(
              model_writer::ModelWriter_TexturedPlateModel(plate[0], plate[1], plate[2], plate[3]), form)
              .bytes);
}

// Callers pass the length they also give the node's scene, so the two end together.
layout_writer::ITEM Node(uint32_t node, const char16_t* scene, float seconds) {
  return layout_writer::Scene(node, scene, 1, 0.0f, seconds);
}

// A box is left, top, width and height, whereas the plates' four numbers are two opposite corners;
// the arrays look alike but cannot be swapped. Fractions of the width and height are cut off.
layout_writer::ITEM Box(const float box[4], uint32_t name) {
  return layout_writer::Rectangle(name, box[0], box[1], static_cast<int32_t>(box[2]), static_cast<int32_t>(box[3]), 0);
}

}  // namespace

void PromoWriter_AddItems(PACKAGE_DESCRIPTION* d) {
  if (!d) return;
  // Kind 0: the card's foot from the start, the late banner when its time
  // comes; the loop plays once, the promo holding it for its least time.
  const PROMO_KIND& card = Overlay_GetPromoKind(0);
  // 30 + 60 + 30 frames make 2 seconds; every node of the card lasts through all three segments.
  const float card_seconds = static_cast<float>(kStartFrames + kLoopFrames + kEndFrames) / 60.0f;
  layout_writer::LAYOUT l0;
  l0.items.push_back(Box(kCardBox, Wide(u"BOX")));
  l0.items.push_back(Node(card.phase_nodes[0][0], u"promo_card_foot", card_seconds));
  l0.items.push_back(Node(card.late_node, u"promo_card_head", card_seconds));
  for (int32_t side = 0; side < 2; ++side)
    l0.items.push_back(Node(OVERLAY_PROMO_LOGO_ITEMS[side], OVERLAY_PROMO_LOGO_SCENES[side], card_seconds));
  // The segments lie end to end, each starting on the frame where the one before ends: 0 to 30, 30
  // to 90 and 90 to 120.
  l0.items.push_back(layout_writer::Segment(OVERLAY_PROMO_START, 0, kStartFrames, 0, 0, 1));
  l0.items.push_back(layout_writer::Segment(OVERLAY_PROMO_LOOP, kStartFrames, kStartFrames + kLoopFrames, 0, 0, 1));
  l0.items.push_back(layout_writer::Segment(OVERLAY_PROMO_END, kStartFrames + kLoopFrames,
                                            kStartFrames + kLoopFrames + kEndFrames, 0, 0, 1));
  AddItem(d, card.scene, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l0));
  AddPlate(d, u"promo_card_foot", kCardFoot, {0.85f, 0.45f, 0.1f, 1.0f}, card_seconds);
  AddPlate(d, u"promo_card_head", kCardHead, {0.1f, 0.35f, 0.8f, 1.0f}, card_seconds);
  for (int32_t side = 0; side < 2; ++side) AddLogoPlate(d, OVERLAY_PROMO_LOGO_SCENES[side], kCardLogos[side], card_seconds);

  // Kind 1: the markers' backdrop, the viewport, and a plate in front of
  // each player.
  const PROMO_KIND& marked = Overlay_GetPromoKind(1);
  // 420 frames make 7 seconds, the whole of the one play segment.
  const float play_seconds = static_cast<float>(kPlayFrames) / 60.0f;
  // These are corners that must lie inside kMarkerBox, which spans -400 to 400 across and 280 down
  // to -260. The two front plates share the width with a gap of 40 units between them.
  const float back[4] = {-380.0f, -240.0f, 380.0f, 200.0f};
  const float first[4] = {-380.0f, -250.0f, -20.0f, -200.0f};
  const float second[4] = {20.0f, -250.0f, 380.0f, -200.0f};
  layout_writer::LAYOUT l1;
  l1.items.push_back(Box(kMarkerBox, Wide(u"BOX")));
  l1.items.push_back(Node(marked.marker_scene, u"promo_markers", play_seconds));
  l1.items.push_back(Box(kViewport, marked.viewport_node));
  l1.items.push_back(Node(marked.phase_nodes[1][1], u"promo_front_first", play_seconds));
  l1.items.push_back(Node(marked.phase_nodes[2][0], u"promo_front_second", play_seconds));
  l1.items.push_back(layout_writer::Segment(OVERLAY_PROMO_PLAY, 0, kPlayFrames, 0, 0, 1));
  AddItem(d, marked.scene, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l1));
  AddPlate(d, u"promo_markers", back, {0.2f, 0.2f, 0.3f, 1.0f}, play_seconds,
           {{"playermarkerShape0", kMarkerSpacing}, {"playermarkerShape1", -kMarkerSpacing}});
  AddPlate(d, u"promo_front_first", first, {0.8f, 0.2f, 0.2f, 1.0f}, play_seconds);
  AddPlate(d, u"promo_front_second", second, {0.2f, 0.7f, 0.3f, 1.0f}, play_seconds);
}

}  // namespace promo_writer

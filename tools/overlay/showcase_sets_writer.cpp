#include "tools/overlay/showcase_sets_writer.h"

#include <string>

#include "presentation/overlay/posed/showcase_scenes.h"
#include "presentation/overlay/posed/showcase_sets.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"

namespace showcase_sets_writer {

namespace {

// The spots stand on the floor across the camera's view (it looks along
// +z from 100 units up), the first one in the middle, each facing it.
constexpr float kSpotDistance = 400.0f;
constexpr float kSpotSpacing = 90.0f;

}  // namespace

std::vector<uint8_t> ShowcaseSetsWriter_BuildSet(int32_t kind) {
  const OVERLAY_SHOWCASE_ROW& row = Overlay_GetShowcaseRow(kind);
  if (row.ui_scene || kind < 0 || kind >= OVERLAY_SHOWCASE_KINDS) return {};
  model_writer::SCENE_FORM form;
  form.name = u"showcase_set" + std::u16string(1, static_cast<char16_t>(u'0' + kind));
  form.name_hash = row.set_hash;
  // The first pass's backdrop is the scene's own part, the second pass's
  // foreground a further part of the same model.
  form.part = u"set_back";
  form.part_hash = row.first_pass[0];
  if (row.second_pass[0]) {
    form.more_parts = {u"set_front"};
    form.more_part_hashes = {row.second_pass[0]};
  }
  form.colour = {0.35f, 0.3f, 0.45f, 1.0f};
  form.end_time = row.end_time;
  for (int32_t a = 0; a < row.anchor_count; ++a) {
    scene_writer::ITEM spot;
    spot.name = u"spot" + std::u16string(1, static_cast<char16_t>(u'0' + a));
    spot.name_hash = row.anchors[a].model_hash;
    const int32_t side = (a + 1) / 2 * (a % 2 ? -1 : 1);
    spot.position[0] = kSpotSpacing * static_cast<float>(side);
    spot.position[2] = kSpotDistance + 30.0f * static_cast<float>(a > 2);
    spot.first_axis[0] = -1.0f;  // facing back toward the camera (-z)
    spot.third_axis[2] = -1.0f;
    spot.value84 = row.reference_height;  // the height its player is shown at
    form.items3.push_back(spot);
  }
  return model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_DefaultModel(), form).bytes;
}

int ShowcaseSetsWriter_BuildPackage(std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (int32_t kind = 0; kind < OVERLAY_SHOWCASE_KINDS; ++kind) {
    const std::vector<uint8_t> bytes = ShowcaseSetsWriter_BuildSet(kind);
    if (bytes.empty()) continue;
    PACKAGE_WRITER_ITEM item;
    item.name_hash = Overlay_GetShowcaseRow(kind).set_hash;
    item.type_hash = GFX_SCENE_RESOURCE_TYPE;
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
    d.items.push_back(item);
  }
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}

}  // namespace showcase_sets_writer

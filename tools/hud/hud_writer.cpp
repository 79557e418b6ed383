#include "tools/hud/hud_writer.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/hash/name_hash.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"

namespace hud_writer_local {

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

int HudWriter_Items(std::vector<PLAYER_CONTENT_ITEM>* items) {
  using namespace hud_writer_local;
  if (!items) return 0;
  const std::array<float, 4> white{1, 1, 1, 1};
  int ok = 1;
  ok &= Scene(u"indicator", u"indicator_mat",
              {u"indicator_sprint_mat", u"indicator_bars", u"turbo_mat", u"turbo_fatigue_mat"}, white, items);
  ok &= Scene(u"indicator_flash", u"indicator_flash_mat", {}, {1, 1, 1, 0.8f}, items);
  ok &= Scene(u"indicator_meter", u"meter_base", Numbered(u"meter_segment_", 1, 6), {1, 0.85f, 0.2f, 1}, items);
  ok &= Scene(u"indicator_shot_feedback", u"shot_feedback_mat", {}, {0.3f, 1, 0.4f, 1}, items);
  ok &= Scene(u"indicator_pass", u"indicator_mat", {}, white, items);
  ok &= Scene(u"offscreen", u"offscreen_mat", {}, white, items);
  ok &= Scene(u"icon_position_playcall", u"btn_mat1", Numbered(u"btn_mat", 2, 8), white, items);
  std::vector<std::u16string> badge_parts = Numbered(u"badge_mat_", 2, 10);
  for (const std::u16string& f : Numbered(u"badge_frame_", 1, 12)) badge_parts.push_back(f);
  ok &= Scene(u"indicator_logo", u"badge_mat_1", badge_parts, white, items);
  if (!ok) return 0;
  items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst("offscreen"), HUD_WRITER_ICON_SIZE,
                                                        HUD_WRITER_ICON_SIZE, HudWriter_Arrow()));
  items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst("passicons"), HUD_WRITER_SHEET_SIZE,
                                                        HUD_WRITER_SHEET_SIZE, HudWriter_ButtonSheet(0)));
  items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst("passicons_360"), HUD_WRITER_SHEET_SIZE,
                                                        HUD_WRITER_SHEET_SIZE, HudWriter_ButtonSheet(3)));
  static const char* const kBadges[10] = {"badge_low_energy", "badge_rating", "badge_handler", "badge_stopper",
                                          "badge_shooter",    "badge_blocker", "badge_thief",  "badge_online",
                                          "badge_cold",       "badge_hot"};
  static const uint32_t kColours[10] = {0xffe0a020u, 0xfff0e040u, 0xff40a0f0u, 0xff8040c0u, 0xffff8020u,
                                        0xff2080ffu, 0xff20c060u, 0xff00e0e0u, 0xff4080ffu, 0xffff3010u};
  for (int32_t k = 0; k < 10; ++k)
    items->push_back(PlayerContentWriter_PixelTextureItem(Util_HashNameConst(kBadges[k]), HUD_WRITER_ICON_SIZE,
                                                          HUD_WRITER_ICON_SIZE, hud_writer_local::Badge(kColours[k])));
  for (const PLAYER_CONTENT_ITEM& i : *items)
    if (i.record.empty()) return 0;
  return 1;
}

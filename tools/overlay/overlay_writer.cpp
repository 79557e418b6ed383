#include "tools/overlay/overlay_writer.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_setups.h"
#include "engine/resource/resource_context.h"
#include "render/scene/scene_handlers.h"
#include "tools/overlay/clipboard_writer.h"
#include "tools/overlay/menu_scenes_writer.h"
#include "tools/overlay/panels_writer.h"
#include "tools/overlay/promo_writer.h"
#include "tools/package/package_writer.h"
#include "tools/replay/export_overlay_content.h"
#include "tools/replay/instant_replay_content.h"
#include "tools/scene/scene_writer.h"
#include "ui/layout/layout_handler.h"

namespace overlay_writer {

namespace {

uint32_t Wide(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

constexpr const char16_t* kLowerThirdScene = u"overlay_lower_third";
constexpr const char16_t* kReplayName = u"OverlayReplayIndicator";
constexpr const char16_t* kReplayScene = u"overlay_replay_indicator";
constexpr const char16_t* kScorebugName = u"NewScorebug";
constexpr const char16_t* kScorebugScene = u"newscorebug_bar";

scene_writer::TEXT Text(const char16_t* name, float top, float bottom) {
  scene_writer::TEXT t;
  t.name = name;
  t.box[0] = kLowerThirdLeft + 4.0f;
  t.box[1] = kLowerThirdLeft + kLowerThirdWidth - 4.0f;
  t.box[2] = top;
  t.box[3] = bottom;
  return t;
}

// A scene of texts only, timed from 0 to its end.
std::vector<uint8_t> TextScene(const char16_t* name, float end, std::vector<scene_writer::TEXT> texts) {
  scene_writer::SCENE scene;
  scene.name = name;
  scene.end_time = end;
  scene.texts = std::move(texts);
  return scene_writer::SceneWriter_Build(scene);
}

// Adds an item in a block of its own.
void AddItem(PACKAGE_DESCRIPTION* d, uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  b.data = bytes;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name;
  item.type_hash = type;
  item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
  item.offsets[block] = 0;
  d->items.push_back(item);
  d->blocks.push_back(b);
}

layout_writer::LAYOUT LowerThird() {
  layout_writer::LAYOUT l;
  // The box the placement anchors: the layout's first item.
  l.items.push_back(layout_writer::Rectangle(Wide(u"BOX"), kLowerThirdLeft, kLowerThirdTop, kLowerThirdWidth,
                                             kLowerThirdHeight, 0));
  l.items.push_back(layout_writer::Scene(Wide(u"LOWER_THIRD"), kLowerThirdScene, 1, 0.0f, 1.0f));
  return l;
}

}  // namespace

std::vector<layout_writer::NAMED_LAYOUT> OverlayWriter_ResidentLayouts() {
  return {{u"OverlayLowerThird", LowerThird()}};
}

std::vector<uint8_t> OverlayWriter_BuildDirectory(const std::vector<std::pair<uint32_t, std::u16string>>& entries) {
  std::vector<uint8_t> out(4 + entries.size() * sizeof(OVERLAY_DIRECTORY_ENTRY), 0);
  const uint32_t count = static_cast<uint32_t>(entries.size());
  std::memcpy(out.data(), &count, sizeof count);
  for (size_t i = 0; i < entries.size(); ++i) {
    OVERLAY_DIRECTORY_ENTRY e{};
    e.name_hash = entries[i].first;
    for (size_t c = 0; c < entries[i].second.size() && c + 1 < OVERLAY_DIRECTORY_PATH; ++c)
      e.path[c] = entries[i].second[c];
    std::memcpy(out.data() + 4 + i * sizeof e, &e, sizeof e);
  }
  return out;
}

int OverlayWriter_BuildLoadedPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  for (const layout_writer::NAMED_LAYOUT& l : OverlayWriter_ResidentLayouts())
    AddItem(&d, Wide(l.name.c_str()), LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l.layout));
  // Title on the upper half of the box, the line under it (text runs down
  // its y: a top of -40 is 40 units up).
  AddItem(&d, Wide(kLowerThirdScene), GFX_SCENE_RESOURCE_TYPE,
          TextScene(kLowerThirdScene, 1.0f,
                    {Text(u"TITLE", -kLowerThirdTop, -kLowerThirdTop + 30.0f),
                     Text(u"LINE", -kLowerThirdTop + 40.0f, -kLowerThirdTop + 70.0f)}));
  // The instant-replay viewer's timeline is resident; its elements come
  // in their own package.
  namespace irc = instant_replay_content;
  AddItem(&d, irc::kTimelineLayout, LAYOUT_RESOURCE_TYPE,
          layout_writer::LayoutWriter_Build(irc::InstantReplayContent_TimelineLayout()));
  // The highlight exporter's overlay is resident: it is found as the export
  // starts.
  export_overlay_content::ExportOverlayContent_AddItems(&d);
  panels_writer::PanelsWriter_AddItems(&d);
  promo_writer::PromoWriter_AddItems(&d);
  clipboard_writer::ClipboardWriter_AddPlayCallItems(&d);
  std::vector<std::pair<uint32_t, std::u16string>> directory = {{Wide(kReplayName), u"overlay_replay.iff"}};
  for (const auto& entry : irc::InstantReplayContent_DirectoryEntries()) directory.push_back(entry);
  AddItem(&d, OVERLAY_DIRECTORY_ITEM, OVERLAY_RESOURCE_TYPE, OverlayWriter_BuildDirectory(directory));
  return PackageWriter_Build(d, out);
}

int OverlayWriter_BuildVelkoPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  std::vector<std::pair<uint32_t, std::u16string>> directory = clipboard_writer::ClipboardWriter_DirectoryEntries();
  for (const auto& entry : panels_writer::PanelsWriter_DirectoryEntries()) directory.push_back(entry);
  AddItem(&d, OVERLAY_DIRECTORY_ITEM, OVERLAY_RESOURCE_TYPE, OverlayWriter_BuildDirectory(directory));
  return PackageWriter_Build(d, out);
}

int OverlayWriter_BuildStaticPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  if (!menu_scenes_writer::MenuScenesWriter_AddCameraMenu(&d)) return 0;
  return PackageWriter_Build(d, out);
}

int OverlayWriter_BuildScorebugPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  // The bar across the top: each team's name and score, then the clock and
  // the period, in one timed scene of text parts.
  const float x = kScorebugLeft, y = kScorebugTop, w = kScorebugWidth;
  auto part = [&](const char16_t* name, float left, float right) {
    scene_writer::TEXT t;
    t.name = name;
    t.box[0] = x + left;
    t.box[1] = x + right;
    t.box[2] = -y + 4.0f;
    t.box[3] = -y + kScorebugHeight - 4.0f;
    return t;
  };
  layout_writer::LAYOUT l;
  l.items.push_back(layout_writer::Rectangle(Wide(u"BOX"), x, y, kScorebugWidth, kScorebugHeight, 0));
  l.items.push_back(layout_writer::Scene(Wide(u"BAR"), kScorebugScene, 1, 0.0f, 1.0f));
  AddItem(&d, Wide(kScorebugName), LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
  AddItem(&d, Wide(kScorebugScene), GFX_SCENE_RESOURCE_TYPE,
          TextScene(kScorebugScene, 1.0f,
                    {part(u"AWAY_NAME", 4.0f, w * 0.3f), part(u"AWAY_SCORE", w * 0.3f, w * 0.4f),
                     part(u"HOME_NAME", w * 0.4f, w * 0.7f), part(u"HOME_SCORE", w * 0.7f, w * 0.8f),
                     part(u"CLOCK", w * 0.8f, w * 0.92f), part(u"PERIOD", w * 0.92f, w - 4.0f)}));
  // The timeout panel's model, shown under the bar.
  AddItem(&d, Wide(u"timeout"), GFX_SCENE_RESOURCE_TYPE,
          TextScene(u"timeout", 1.0f, {part(u"TIMEOUT_TEAM", 4.0f, w - 4.0f)}));
  return PackageWriter_Build(d, out);
}

namespace {

// A layout of that name hash: a box at (x, y) of w x h units and one timed
// scene of text parts side by side across it.
void AddTextBar(PACKAGE_DESCRIPTION* d, uint32_t layout_name, const char16_t* scene_name,
                const std::vector<const char16_t*>& parts, float x, float y, int32_t w, int32_t h) {
  const float step = (static_cast<float>(w) - 8.0f) / static_cast<float>(parts.size());
  std::vector<scene_writer::TEXT> texts;
  for (size_t i = 0; i < parts.size(); ++i) {
    scene_writer::TEXT t;
    t.name = parts[i];
    t.box[0] = x + 4.0f + step * static_cast<float>(i);
    t.box[1] = t.box[0] + step;
    t.box[2] = -y + 4.0f;
    t.box[3] = -y + static_cast<float>(h) - 4.0f;
    texts.push_back(t);
  }
  layout_writer::LAYOUT l;
  l.items.push_back(layout_writer::Rectangle(Wide(u"BOX"), x, y, w, h, 0));
  l.items.push_back(layout_writer::Scene(Wide(u"BAR"), scene_name, 1, 0.0f, 1.0f));
  AddItem(d, layout_name, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
  AddItem(d, Wide(scene_name), GFX_SCENE_RESOURCE_TYPE, TextScene(scene_name, 1.0f, std::move(texts)));
}

}  // namespace

int OverlayWriter_BuildContestScorebugPackage(uint32_t layout_name, const char16_t* scene_name,
                                              const std::vector<const char16_t*>& parts, std::vector<uint8_t>* out,
                                              float top) {
  if (!out || parts.empty()) return 0;
  PACKAGE_DESCRIPTION d;
  // A bar like the main game's, split evenly between its parts.
  AddTextBar(&d, layout_name, scene_name, parts, kScorebugLeft, top, kScorebugWidth, kScorebugHeight);
  return PackageWriter_Build(d, out);
}

int OverlayWriter_BuildHorseScorebugPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  AddTextBar(&d, kHorseScorebugLayout, u"horse_scorebug_bar",
             {u"SHOOTER_0", u"LETTERS_0", u"SHOOTER_1", u"LETTERS_1", u"SHOOTER_2", u"LETTERS_2", u"SHOOTER_3",
              u"LETTERS_3"},
             kScorebugLeft, kScorebugTop, kScorebugWidth, kScorebugHeight);
  // The letter popup and the card of a shooter who is out, in the middle
  // of the picture.
  AddTextBar(&d, kHorseLetterPopupLayout, u"horse_letter_popup", {u"LETTER"}, -60.0f, 60.0f, 120, 60);
  AddTextBar(&d, kHorseOutCardLayout, u"horse_out_card", {u"SHOOTER", u"OUT"}, -150.0f, 40.0f, 300, 40);
  return PackageWriter_Build(d, out);
}

int OverlayWriter_BuildTwentyOneScorebugPackage(std::vector<uint8_t>* out) {
  return OverlayWriter_BuildContestScorebugPackage(
      kTwentyOneScorebugLayout, u"twenty_one_scorebug_bar",
      {u"PLAYER_0", u"SCORE_0", u"PLAYER_1", u"SCORE_1", u"PLAYER_2", u"SCORE_2", u"PLAYER_3", u"SCORE_3", u"PLAYER_4",
       u"SCORE_4"},
      out);
}

int OverlayWriter_BuildStreetScorebugPackage(std::vector<uint8_t>* out) {
  // The scorebug fills its parts by their name hashes; these names carry
  // them (the first and second name and score are the home and away
  // side's, the third and fourth a contest's further entrants).
  return OverlayWriter_BuildContestScorebugPackage(
      Wide(u"street_scorebug_bottombar"), u"street_scorebug_bar",
      {u"NAME_1_AEFEKTD", u"SCORE_1_CW9JU9V", u"NAME_2_B0ITNLZ", u"SCORE_2_FE1SFPJ", u"NAME_3_BRY3NWZ",
       u"SCORE_3_ANJX9GO", u"NAME_4_FD8EK7W", u"SCORE_4_BDZ858W", u"CLOCK_AB8QX1R"},
      out, kStreetScorebugTop);
}

int OverlayWriter_BuildReplayPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  layout_writer::LAYOUT l;
  l.items.push_back(layout_writer::Rectangle(Wide(u"BOX"), -60.0f, 20.0f, 120, 40, 0));
  l.items.push_back(layout_writer::Scene(Wide(u"REPLAY"), kReplayScene, 1, 0.0f, 2.0f));
  AddItem(&d, Wide(kReplayName), LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
  AddItem(&d, Wide(kReplayScene), GFX_SCENE_RESOURCE_TYPE,
          TextScene(kReplayScene, 2.0f, {Text(u"TITLE", -20.0f, 10.0f)}));
  return PackageWriter_Build(d, out);
}

}  // namespace overlay_writer

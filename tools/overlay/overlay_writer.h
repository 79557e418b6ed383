// Writer of the overlay packages: "overlay_loaded.iff" (the resident
// overlay layouts, their scenes, the highlight exporter's overlay, the
// broadcast panels' layouts (tools/overlay/panels_writer.h), the game
// promo's two elements (tools/overlay/promo_writer.h) and the
// general overlay directory),
// "overlay_velko.iff" (the UI-scene overlay directory: the coach's
// clipboard and its quick menus, tools/overlay/clipboard_writer.h) and "overlay_replay.iff" (the replay indicator, an
// element package the directory names). The lower third is a box of
// 400 x 80 canvas units whose top-left corner is (-200, 40), with two text
// parts, "TITLE" and "LINE", that the overlays' set-up row fills with
// "OVERLAY" tokens. "newscorebug.iff" is the main-game scorebug's package:
// the "NewScorebug" layout (a bar of 600 x 40 units whose top-left corner
// is (-300, 300), with the teams' names and scores, the clock and the
// period as text parts) and the "timeout" panel's scene.
// "legendshorsescoreboard.iff" and "legendsgameoftwentyone.iff" are the
// HORSE and 21 scorebugs' packages: a bar of the main game's size named by
// the scorebug's scene hash, with a name and a letters or score part per
// player; HORSE's also holds its letter popup and its out card.
// "street_scorebug_bottombar.iff" is the pick-up games' bar along the
// bottom: four names, four scores and a clock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/ui/layout_writer.h"

namespace overlay_writer {

constexpr float kLowerThirdLeft = -200.0f, kLowerThirdTop = 40.0f;
constexpr int32_t kLowerThirdWidth = 400, kLowerThirdHeight = 80;
constexpr float kScorebugLeft = -300.0f, kScorebugTop = 300.0f;
constexpr int32_t kScorebugWidth = 600, kScorebugHeight = 40;

// The resident layouts and the timed scenes they name (with their texts).
std::vector<layout_writer::NAMED_LAYOUT> OverlayWriter_ResidentLayouts();
// The directory item: a count and 260-byte entries {name hash, path}.
std::vector<uint8_t> OverlayWriter_BuildDirectory(const std::vector<std::pair<uint32_t, std::u16string>>& entries);
// The three packages; 0 when one cannot be built.
int OverlayWriter_BuildLoadedPackage(std::vector<uint8_t>* out);
int OverlayWriter_BuildVelkoPackage(std::vector<uint8_t>* out);
int OverlayWriter_BuildReplayPackage(std::vector<uint8_t>* out);
int OverlayWriter_BuildScorebugPackage(std::vector<uint8_t>* out);
// The match's static overlay package ("overlay_static.iff", the street
// venue's "overlay_street_static.iff"): the in-game menus' scenes
// (tools/overlay/menu_scenes_writer.h). Both venues open the same menus.
int OverlayWriter_BuildStaticPackage(std::vector<uint8_t>* out);
constexpr uint32_t kHorseScorebugLayout = 0x0e14b9c8u;
constexpr uint32_t kTwentyOneScorebugLayout = 0x1f7d334fu;
constexpr uint32_t kHorseLetterPopupLayout = 0x78f239f0u;
constexpr uint32_t kHorseOutCardLayout = 0x5b17edf7u;
// A contest bar: the layout of that name hash over one timed scene of text
// parts side by side, its top edge at top (the main game's by default).
int OverlayWriter_BuildContestScorebugPackage(uint32_t layout_name, const char16_t* scene_name,
                                              const std::vector<const char16_t*>& parts, std::vector<uint8_t>* out,
                                              float top = kScorebugTop);
int OverlayWriter_BuildHorseScorebugPackage(std::vector<uint8_t>* out);
int OverlayWriter_BuildTwentyOneScorebugPackage(std::vector<uint8_t>* out);
constexpr float kStreetScorebugTop = -260.0f;
int OverlayWriter_BuildStreetScorebugPackage(std::vector<uint8_t>* out);

}  // namespace overlay_writer

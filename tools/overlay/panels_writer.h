// Writer of the broadcast panels' layouts, resident in "overlay_loaded.iff"
// beside the lower third: the per-kind counter, the team notice cards, the
// play-call card, the camera hint, the join prompt, the spotlight card, the
// clock glow's card and its glow scene (a plate recoloured by the glow's
// lighting), the drills' score card, tip and knockout card and the
// substitution panel. Each is a box of made-up size where its element is
// anchored, its "Show" and "Hide" segments (the panels' common entry and
// exit) and one timed scene of text parts side by side across the box
// (the substitution panel's header, title and five rows one under the
// other); the substitution panel adds an item per track, named by its
// node, and its tracks' animations as segments. "drillschallenge.iff"
// holds the drills-challenge HUD's assets: the challenge card's texture,
// three medal textures (bronze, silver,
// gold), the introduction model and the feedback ring, made-up flat
// plates. The same bytes on every run.
// "DynamicGoals.iff" holds the dynamic-goals screen: its root asks the
// game (an "OVERLAY" game event) to advance its flow and replay its step's
// animation when shown and on each "GOALS_NEXT" press; its introduction part shows on "Show", its
// goal list on the list's animation (each hides the other).
// "ratingindicator.iff" holds the rating indicator's UI scene (named in the
// UI-scene directory): its root, ready for the small-message line, and the
// bar's four nodes, each a flat plate with a clock of its own over the
// bar's times (the fill pair light, the back pair dark).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/drills/challenge_kinds.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "tools/ui/ui_writer.h"

struct PACKAGE_DESCRIPTION;

namespace panels_writer {

struct PANEL_LAYOUT {
  uint32_t element;       // the panel's element name hash
  const char16_t* scene;  // its text scene
  float left, top;        // canvas units, y up
  int32_t width, height;
  std::vector<const char16_t*> parts;
  int32_t stacked;  // parts one under the other
};

// Show and Hide, in frames of the scene.
constexpr int32_t kShowFrames = 15;
constexpr float kSceneSeconds = 0.5f;
// The substitution panel's track animations, each this long, and its
// track scene's length (the bars' times lie inside it).
constexpr int32_t kTrackFrames = 15;
constexpr float kTrackSceneSeconds = 3.5f;

// The clock glow's plate, centred on each basket (world units), facing +z,
// its one node recoloured by the glow's lighting; the scene alone and in a
// package of its own.
constexpr float kGlowHalfWidth = 60.0f;
std::vector<uint8_t> PanelsWriter_GlowScene();
int PanelsWriter_BuildGlowPackage(std::vector<uint8_t>* out);

const std::vector<PANEL_LAYOUT>& PanelsWriter_Layouts();
// The layouts and their scenes, each item in a block of its own.
void PanelsWriter_AddItems(PACKAGE_DESCRIPTION* d);
// The texts the panels' text parts print: the substitution panel's header,
// title and position labels, the play-call card's default title, the
// drills' challenge card titles, score card title and tip, the join
// prompt's title and button.
std::vector<std::pair<uint32_t, std::u16string>> PanelsWriter_Texts();

constexpr const char16_t* kDrillsPackageFile = u"drillschallenge.iff";
// The medal textures' names of levels 1..3, the drill module's.
constexpr const char* const* kMedalTextures = CHALLENGE_MEDAL_TEXTURES;
constexpr uint32_t kMedalColours[3] = {0xFFB0703Cu, 0xFFC8C8D0u, 0xFFE8C040u};
constexpr uint32_t kDrillCardColour = 0xFF1E3A78u;
// The introduction's and the ring's animation lengths in seconds.
constexpr float kIntroSeconds = 2.0f, kRingSeconds = 1.0f;
// 0 when it cannot be built.
int PanelsWriter_BuildDrillsPackage(std::vector<uint8_t>* out);

constexpr const char16_t* kGoalsPackageFile = DYNAMIC_GOALS_PACKAGE;
constexpr const char* kGoalsIntro = "GOALS_INTRO";
constexpr const char* kGoalsList = "GOALS_LIST";
ui_writer::ELEMENT PanelsWriter_GoalsTree();
int PanelsWriter_BuildGoalsPackage(std::vector<uint8_t>* out);

constexpr const char16_t* kRatingPackageFile = u"ratingindicator.iff";
// The bar nodes' plates: where each pair's bar and edge lie below the
// root (canvas units, y up) and the pairs' colours.
constexpr float kRatingBarWidth = 160.0f, kRatingBarHeight = 14.0f, kRatingEdgeWidth = 6.0f;
constexpr float kRatingBarLeft = -170.0f, kRatingBarTop = -10.0f;
constexpr uint32_t kRatingFillColour = 0xFF30C040u, kRatingBackColour = 0xFFC03020u;
// The nodes' clocks run over the bar's times, full at the end.
constexpr float kRatingBarEnd = 2.5f;
ui_writer::ELEMENT PanelsWriter_RatingTree();
int PanelsWriter_BuildRatingPackage(std::vector<uint8_t>* out);
// The panels' UI scenes in the UI-scene directory.
std::vector<std::pair<uint32_t, std::u16string>> PanelsWriter_DirectoryEntries();

}  // namespace panels_writer

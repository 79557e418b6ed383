// Writer of the game promo's two elements, resident in "overlay_loaded.iff"
// beside the broadcast panels. Kind 0's layout (the in-match promo): its
// box, a card across its foot (the node shown from the start), a late
// banner across its head (the promo shows it at its time) and its start,
// loop and end segments, and the two teams' logo plates. Kind 1's: its box, the marker scene (a backdrop
// with the two player markers as locators), the players' viewport as a
// rectangle, the two nodes drawn over the first and the second player (the
// promo draws them apart) and its one "play" segment. Every other node is
// a flat plate of a colour of its own; the same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

struct PACKAGE_DESCRIPTION;

namespace promo_writer {

// Kind 0's box (canvas units, y up: left, top, width, height) and its two
// plates (x0, y0, x1, y1, inside the box).
constexpr float kCardBox[4] = {-500.0f, 280.0f, 1000.0f, 540.0f};
constexpr float kCardFoot[4] = {-480.0f, -250.0f, 480.0f, -170.0f};
constexpr float kCardHead[4] = {-480.0f, 200.0f, 480.0f, 260.0f};
// The two teams' logo plates above the foot's ends, home then away: each
// shows the texture its side's binding sets.
constexpr float kCardLogos[2][4] = {{-480.0f, -160.0f, -330.0f, -10.0f}, {330.0f, -160.0f, 480.0f, -10.0f}};
constexpr float kMarkerBox[4] = {-400.0f, 280.0f, 800.0f, 540.0f};
constexpr float kViewport[4] = {-300.0f, 240.0f, 600.0f, 460.0f};
// The markers stand this far either side of the middle.
constexpr float kMarkerSpacing = 80.0f;
// The segments in frames (60 a second).
constexpr int32_t kStartFrames = 30, kLoopFrames = 60, kEndFrames = 30, kPlayFrames = 420;

// Both layouts and their scenes, each item in a block of its own.
void PromoWriter_AddItems(PACKAGE_DESCRIPTION* d);

}  // namespace promo_writer

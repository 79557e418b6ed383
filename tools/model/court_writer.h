// The watched game's stand-in court, until an arena is drawn: the floor's
// boards, the painted lanes and centre circle (drawn in the home team's
// colour), the lines of both halves with their three-point arcs, each
// basket's backboard, rim and net, and the ball. One scene each in the
// default model package, flat pieces on one joint in the floor's units
// (x across the court, z along it, y up), coloured by their part's pixel
// colour constant.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/model/model_writer.h"

namespace model_writer {

// Where the stand-ins are and how big, in the game's court units.
constexpr float COURT_HALF_WIDTH = 762.0f;
constexpr float COURT_HALF_LENGTH = 1432.56f;
constexpr float COURT_LINE_WIDTH = 5.08f;
constexpr float COURT_CIRCLE_RADIUS = 182.88f;  // centre and free-throw circles, outer edge
constexpr float COURT_LANE_HALF_WIDTH = 243.84f;
constexpr float COURT_FREE_THROW_Z = 853.44f;      // the free-throw line from the centre line
constexpr float COURT_BASKET_Z = 1274.445f;        // the rim's centre from the centre line
constexpr float COURT_THREE_RADIUS = 723.9f;       // the arc about the basket, outer edge
constexpr float COURT_THREE_CORNER_X = 670.56f;    // the corner lines' outer edge
constexpr float COURT_BACKBOARD_Z = 1310.64f;
constexpr float COURT_RIM_HEIGHT = 289.56f;
constexpr float COURT_RIM_RADIUS = 22.86f;
constexpr float COURT_BALL_RADIUS = 12.0f;

// The stand-in scenes in drawing order; the basket's three hold both ends.
enum COURT_PIECE : int32_t {
  COURT_FLOOR,
  COURT_PAINT,
  COURT_LINES,
  COURT_BACKBOARD,
  COURT_RIM,
  COURT_NET,
  COURT_BALL,
  COURT_PIECE_COUNT
};
struct COURT_SCENE {
  const char16_t* name;  // the scene's and the package item's name
  std::array<float, 4> colour;
};
extern const COURT_SCENE COURT_SCENES[COURT_PIECE_COUNT];

MODEL ModelWriter_CourtModel(COURT_PIECE piece);
// Points on the middle of the court's painted lines (the centre circle,
// both three-point arcs), for tests that look for them in a picture.
std::vector<std::array<float, 3>> ModelWriter_CourtLinePoints();

}  // namespace model_writer

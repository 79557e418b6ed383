// The made-up stadium every made-up arena names: one package ("s729.iff",
// and "s729_lo.iff" for the low stadium detail) in the arena's context
// holding the bowl (the main venue scene: four sloped stands tinted by the
// venue-colour material, their floor reflection, a part of every other
// class the draw passes sort by name, the four video boards' panels over
// their board materials, the scoreboard's 67-channel digit part, the crowd
// sections' part, the centre locator, the camera's eleven marker points
// and both benches' seats), the fly-camera scene (six cameras about a target), the light
// show's scenes (three projectors above the court, two coloured lights and
// three focus points each), the court-side figure set (the alternate venue
// scene) and the match's global lighting with its floor-colour map and
// generic prop.
//
// The bowl also holds the 14 LED panels' materials and their DXT1
// pixelmaps (two pictures one above the other, dark until an ad is copied
// in). The advertising-board package ("dadboard729.iff") holds two ads
// that every league shows, each as wide as four panels with a colour a
// panel's slice.
//
// The low-detail package leaves out the floor reflection: that detail
// level draws no reflection pass.
//
// The crowd sections' part holds 14 sections, a box on the stands' back
// rims each (four along each sideline, three behind each end), as its section data
// and as one draw each on its own switch bit; the culling takes the first
// 13, so the last always shows.
//
// Of the rows gameplay seats people by, the benches' and (in the third
// scene) the camera operators' are written: the coaches and the other
// court-side staff keep their default spots.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"

// The venue-colour material's starting colour: a warm white.
constexpr std::array<float, 4> STADIUM_WRITER_VENUE_COLOUR{1.0f, 0.96f, 0.9f, 1.0f};
// The stands' colour (the material's colour 0).
constexpr std::array<float, 4> STADIUM_WRITER_STAND_COLOUR{0.36f, 0.4f, 0.48f, 1.0f};
constexpr float STADIUM_WRITER_MARKER_HEIGHT = 700.0f;  // of the camera's marker points
constexpr float STADIUM_WRITER_MARKER_RADIUS = 2200.0f;
constexpr int32_t STADIUM_WRITER_FLY_CAMERAS = 6;

// The main venue scene's parts by name, in the scene's order.
std::vector<const char16_t*> StadiumWriter_PartNames(int low_detail);
// Seat n (0..13) of a side's bench (0 home, 1 away): along the near
// sideline past the court, the home side toward -z, both facing the court
// (the seat's flag word holds the heading).
constexpr float STADIUM_WRITER_BENCH_X = 1100.0f;
constexpr float STADIUM_WRITER_BENCH_FIRST_Z = 150.0f;
constexpr float STADIUM_WRITER_BENCH_SPACING = 60.0f;
constexpr int32_t STADIUM_WRITER_SEAT_HEADING = -16384;
std::array<float, 3> StadiumWriter_BenchSeat(int32_t side, int32_t n);
// Crowd section k's box (smallest and largest corner).
constexpr int32_t STADIUM_WRITER_SECTIONS = 14;
std::array<std::array<float, 3>, 2> StadiumWriter_SectionBox(int32_t k);
// The camera's marker point n (0..10) as the main scene places it.
std::array<float, 3> StadiumWriter_MarkerPoint(int32_t n);
PLAYER_CONTENT_ITEM StadiumWriter_MainScene(int low_detail);
PLAYER_CONTENT_ITEM StadiumWriter_FlyCameraScene();
// The third venue scene, searched for locators only: the court-side camera
// operators' 20 spots, ten a side along the floor past each end line, each
// facing the court (its flag word the heading: 0 toward +z).
constexpr int32_t STADIUM_WRITER_OPERATORS = 20;
constexpr float STADIUM_WRITER_OPERATOR_Z = 1600.0f, STADIUM_WRITER_OPERATOR_SPACING = 100.0f;
std::array<float, 3> StadiumWriter_CameraOperatorSpot(int32_t n);
constexpr uint32_t StadiumWriter_CameraOperatorHeading(int32_t n) { return n < STADIUM_WRITER_OPERATORS / 2 ? 0u : 32768u; }
PLAYER_CONTENT_ITEM StadiumWriter_ThirdScene();
constexpr float STADIUM_WRITER_SHOW_LENGTH = 10.0f;  // seconds, every show scene
// One scene a distinct show scene of the light show's table.
std::vector<PLAYER_CONTENT_ITEM> StadiumWriter_ShowScenes();
// The whole package; 1 with its bytes.
int StadiumWriter_BuildPackage(int low_detail, std::vector<uint8_t>* out);

// The LED panels' pixelmaps (DXT1, in pixels): an ad of this height and a
// width that is a multiple of the panel's goes into either half.
constexpr uint32_t STADIUM_WRITER_PANEL_WIDTH = 64;
constexpr uint32_t STADIUM_WRITER_AD_HEIGHT = 16;  // a pixelmap holds two
// DXT1 blocks of one colour (0x00RRGGBB, stored 5:6:5), every index 0.
std::vector<uint8_t> StadiumWriter_SolidDxt1(uint32_t width, uint32_t height, uint32_t rgb);
// A colour as a DXT1 block stores it (5:6:5).
uint16_t StadiumWriter_Dxt1Colour(uint32_t rgb);

// The crowd's three camera-flash frames (the match's shared game data
// holds them): size x size texels of a white burst, each frame dimmer and
// smaller than the one before.
constexpr uint32_t STADIUM_WRITER_FLASH_SIZE = 16;
int StadiumWriter_FlashItems(std::vector<PLAYER_CONTENT_ITEM>* items);

// The advertising-board package: the ads of the panels' ad table it holds
// (those with no league condition), each STADIUM_WRITER_AD_SLICES panels
// wide, slice k of ad a in StadiumWriter_AdColour(a, k).
constexpr int32_t STADIUM_WRITER_ADS[2] = {2, 3};
constexpr uint32_t STADIUM_WRITER_AD_SLICES = 4;
uint32_t StadiumWriter_AdColour(int32_t ad, uint32_t slice);
// The package's own path: a streamed package is opened again by it.
constexpr const char16_t* STADIUM_WRITER_AD_PACKAGE = u"dadboard729.iff";
int StadiumWriter_BuildAdPackage(std::vector<uint8_t>* out);

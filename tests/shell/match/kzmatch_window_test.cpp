// A game watched in a window on an Xvfb server through Mesa's OpenGL:
// drawing does not change play (the box score is the headless run's), and
// the pictures asked for are the drawn frames at tip-off, each whole
// minute of game clock and the final buzzer. The pictures' writer alone:
// what it writes reads back pixel for pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/xvfb_server.h"
#include "tools/app/kzmatch_shots.h"
#include "tools/arena/arena_writer.h"
#include "tools/model/court_writer.h"

namespace kzmatch_window_test {

using kzmatch_child::CHILD;

struct IMAGE {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// An 8-bit RGB PNG, or an empty image.
IMAGE ReadPng(const std::string& path) {
  IMAGE image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return image;
  image.width = static_cast<int32_t>(png.width);
  image.height = static_cast<int32_t>(png.height);
  image.rgb = std::move(rgb);
  return image;
}

struct RGB {
  int r = 0, g = 0, b = 0;
};

RGB At(const IMAGE& image, int32_t x, int32_t y) {
  const size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
  return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

bool Near(const RGB& a, const std::array<float, 4>& colour, int tolerance) {
  const int c[3] = {static_cast<int>(colour[0] * 255.0f + 0.5f), static_cast<int>(colour[1] * 255.0f + 0.5f),
                    static_cast<int>(colour[2] * 255.0f + 0.5f)};
  return std::abs(a.r - c[0]) <= tolerance && std::abs(a.g - c[1]) <= tolerance && std::abs(a.b - c[2]) <= tolerance;
}

// A colour the court alone never draws: not the background, none of the
// court scenes' colours, and not the paint (in the home team's colour, a
// saturated one; the made-up players are light greys).
bool IsPlayerColour(const RGB& c) {
  if (c.r + c.g + c.b < 30) return false;
  for (const model_writer::COURT_SCENE& scene : model_writer::COURT_SCENES)
    if (Near(c, scene.colour, 3)) return false;
  return std::abs(c.r - c.g) <= 4 && std::abs(c.g - c.b) <= 24;
}

// The ball and mop boys' blue, however lit: blue well above red and green
// (the court's and the players' colours are not).
constexpr std::array<float, 4> kCourtBoy = arena_writer::ARENA_WRITER_COURT_BOY_COLOUR;
static_assert(kCourtBoy[2] > kCourtBoy[0] + 0.3f && kCourtBoy[2] > kCourtBoy[1] + 0.3f, "a blue");
bool IsCourtBoyColour(const RGB& c) { return c.b > c.r + 60 && c.b > c.g + 40; }

bool IsLineColour(const RGB& c) { return Near(c, model_writer::COURT_SCENES[model_writer::COURT_LINES].colour, 3); }

// What the picture was drawn from (the checks' hook beside it): the match
// view's view-projection rows and the game's player and ball positions.
struct SCENE {
  float view[4][4] = {};
  std::vector<std::array<float, 3>> players;
  bool ok = false;
};

SCENE ReadScene(const std::string& path) {
  SCENE scene;
  std::ifstream in(path);
  std::string word;
  if (!(in >> word) || word != "view") return scene;
  for (auto& row : scene.view)
    for (float& v : row) in >> v;
  std::array<float, 3> p{};
  while (in >> word >> p[0] >> p[1] >> p[2])
    if (word == "player") scene.players.push_back(p);
  scene.ok = !in.bad();
  return scene;
}

// The point in pixels through the view (row vectors), false behind the eye.
bool ProjectPixels(const SCENE& scene, const std::array<float, 3>& p, const IMAGE& image, float* x, float* y) {
  float c[4];
  for (int k = 0; k < 4; ++k)
    c[k] = p[0] * scene.view[0][k] + p[1] * scene.view[1][k] + p[2] * scene.view[2][k] + scene.view[3][k];
  if (!(c[3] > 1.0f)) return false;
  *x = (c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(image.width);
  *y = (1.0f - c[1] / c[3]) * 0.5f * static_cast<float>(image.height);
  return true;
}

// The point's pixel, false behind the eye or outside the picture.
bool Project(const SCENE& scene, const std::array<float, 3>& p, const IMAGE& image, int32_t* x, int32_t* y) {
  float fx = 0.0f, fy = 0.0f;
  if (!ProjectPixels(scene, p, image, &fx, &fy)) return false;
  *x = static_cast<int32_t>(fx);
  *y = static_cast<int32_t>(fy);
  return *x >= 0 && *y >= 0 && *x < image.width && *y < image.height;
}

// How wide, in pixels, the painted line through a point of the centre
// circle or of a three-point arc is drawn: its width across the line, seen
// from the eye (lines seen edge-on shrink below a pixel).
float LineWidthInPixels(const SCENE& scene, const std::array<float, 3>& p, const IMAGE& image) {
  const float centre_z = std::fabs(p[2]) < model_writer::COURT_FREE_THROW_Z * 0.5f
                             ? 0.0f
                             : std::copysign(model_writer::COURT_BASKET_Z, p[2]);
  const float dx = p[0], dz = p[2] - centre_z, length = std::hypot(dx, dz);
  const float h = model_writer::COURT_LINE_WIDTH * 0.5f / length;
  float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
  if (!ProjectPixels(scene, {p[0] - dx * h, p[1], p[2] - dz * h}, image, &ax, &ay) ||
      !ProjectPixels(scene, {p[0] + dx * h, p[1], p[2] + dz * h}, image, &bx, &by))
    return 0.0f;
  return std::hypot(bx - ax, by - ay);
}

// Any pixel of the 3 x 3 around (x, y) passes.
template <typename F>
bool Around(const IMAGE& image, int32_t x, int32_t y, F test) {
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) {
      const int32_t px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < image.width && py < image.height && test(At(image, px, py))) return true;
    }
  return false;
}

TEST(KZMATCH_SHOTS, APictureReadsBackAsItWasWrittenAndNamesFollowPeriodAndClock) {
  const std::string folder = kzmatch_child::TempFolder();
  std::string error;
  ASSERT_EQ(KzMatchShots_CheckFolder(folder + "/made", &error), 1) << error;
  std::vector<uint32_t> pixels(7 * 5);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010305u);
  ASSERT_EQ(KzMatch_WritePng(folder + "/made/a.png", 7, 5, pixels.data(), &error), 1) << error;
  const IMAGE image = ReadPng(folder + "/made/a.png");
  ASSERT_EQ(image.width, 7);
  ASSERT_EQ(image.height, 5);
  for (size_t i = 0; i < pixels.size(); ++i) {
    EXPECT_EQ(image.rgb[i * 3 + 0], static_cast<uint8_t>(pixels[i] >> 16)) << i;
    EXPECT_EQ(image.rgb[i * 3 + 1], static_cast<uint8_t>(pixels[i] >> 8)) << i;
    EXPECT_EQ(image.rgb[i * 3 + 2], static_cast<uint8_t>(pixels[i])) << i;
  }
  EXPECT_EQ(KzMatch_WritePng(folder + "/missing/a.png", 7, 5, pixels.data(), &error), 0);
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
  EXPECT_EQ(KzMatchShots_CheckFolder("/proc/kzmatch_pictures", &error), 0);

  const struct {
    int32_t period;
    float clock;
    const char* name;
  } names[] = {{1, 720.0f, "q1-12-00.png"}, {1, 659.98f, "q1-11-00.png"}, {4, 0.0f, "q4-00-00.png"},
               {5, 300.0f, "ot1-05-00.png"}, {2, 61.5f, "q2-01-02.png"}, {3, -1.0f, "q3-00-00.png"}};
  for (const auto& n : names) EXPECT_EQ(KzMatchShots_Name(n.period, n.clock), n.name);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

TEST(KZMATCH_WINDOW, AWatchedGameEndsAsTheHeadlessOneWithItsPicturesTaken) {
  xvfb_server::XVFB_SERVER server;
  if (!server.Start()) GTEST_SKIP() << "no Xvfb server";
  const std::vector<std::string> game{"--period-minutes", "1", "--seed", "3", "--quiet"};
  CHILD headless;
  headless.Start(game);
  ASSERT_EQ(headless.Wait(), 0) << headless.Output() << headless.Errors();

  // Two watched games side by side: the seed decides what the camera does
  // (its hand-held sway included), so both see the tip-off alike.
  const std::string pictures = kzmatch_child::TempFolder(), again_pictures = kzmatch_child::TempFolder();
  const auto watched = [&game](const std::string& folder) {
    std::vector<std::string> arguments = game;
    arguments.insert(arguments.end(), {"--window", "--fast", "--size", "320x200", "--shots", folder});
    return arguments;
  };
  // The GL driver keeps its own memory to the end. The hook writes what
  // each picture was drawn from beside it.
  const std::vector<std::pair<std::string, std::string>> environment{{"SDL_VIDEODRIVER", "x11"},
                                                                     {"DISPLAY", server.display},
                                                                     {"ASAN_OPTIONS", "detect_leaks=0"},
                                                                     {"KZMATCH_SHOT_SCENES", "1"}};
  CHILD window, again;
  window.Start(watched(pictures), environment);
  again.Start(watched(again_pictures), environment);
  const int code = window.Wait();
  const int again_code = again.Wait();
  if (code == 2 && window.Errors().find("no display") != std::string::npos)
    GTEST_SKIP() << "no OpenGL window: " << window.Errors();
  ASSERT_EQ(code, 0) << window.Errors();
  ASSERT_EQ(again_code, 0) << again.Errors();
  EXPECT_EQ(window.Output(), headless.Output());
  EXPECT_EQ(again.Output(), headless.Output());
  // Every frame the device replayed read whole commands (breaks that wait
  // for a commentary line hold the match while the frames go on).
  for (const CHILD* run : {&window, &again})
    EXPECT_EQ(run->Errors().find("command replay"), std::string::npos) << run->Errors();
  {
    const SCENE first = ReadScene(pictures + "/q1-01-00.scene"), second = ReadScene(again_pictures + "/q1-01-00.scene");
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(std::memcmp(first.view, second.view, sizeof first.view), 0) << "the two runs' cameras at the tip";
  }

  // Tip-off at the first period's whole minute, then each period's end;
  // a game tied after the fourth ends at the overtime's buzzer.
  const bool overtime = [&] {
    std::istringstream lines(headless.Output());
    std::string line;
    int32_t regulation[2] = {}, rows = 0;
    bool table = false;
    while (rows < 2 && std::getline(lines, line)) {
      if (!table) {
        table = line.find("OT     T") != std::string::npos;
        continue;
      }
      std::istringstream words(line);
      std::vector<int32_t> values;
      for (std::string word; words >> word;)
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) values.push_back(std::stoi(word));
      if (values.size() < 6) continue;
      for (size_t q = values.size() - 6; q < values.size() - 2; ++q) regulation[rows] += values[q];
      ++rows;
    }
    return rows == 2 && regulation[0] == regulation[1];
  }();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  std::vector<std::string> shown;
  for (const std::string& name : names)
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png") shown.push_back(name);
  names = shown;
  std::vector<std::string> expected{"q1-00-00.png", "q1-01-00.png", "q2-00-00.png", "q3-00-00.png", "q4-00-00.png"};
  if (overtime) expected.insert(expected.begin(), "ot1-00-00.png");
  EXPECT_EQ(names, expected) << headless.Output();
  for (const std::string& name : names) {
    const IMAGE image = ReadPng(pictures + "/" + name);
    EXPECT_EQ(image.width, 320) << name;
    EXPECT_EQ(image.height, 200) << name;
  }

  // At tip-off the ten players stand where the game puts them: each one's
  // position (the pelvis, a little raised into the body) lies inside the
  // picture on a player-coloured pixel. The gameplay camera frames the jump
  // ball's spot, the players lined up around it.
  const IMAGE tip = ReadPng(pictures + "/q1-01-00.png");
  const SCENE scene = ReadScene(pictures + "/q1-01-00.scene");
  ASSERT_TRUE(scene.ok);
  ASSERT_EQ(scene.players.size(), 10u);
  ASSERT_EQ(tip.width, 320);
  for (const auto& p : scene.players) {
    int32_t x = 0, y = 0;
    if (!Project(scene, {p[0], p[1] + 15.0f, p[2]}, tip, &x, &y)) {
      ADD_FAILURE() << "outside the picture: the player at " << p[0] << " " << p[2];
      continue;
    }
    EXPECT_TRUE(Around(tip, x, y, IsPlayerColour)) << "no player at " << x << ", " << y << " for " << p[0] << " "
                                                   << p[2];
  }
  // Nobody else stands among them: the venue gives the ball and mop boys
  // no spot, so they are nowhere in the picture.
  int32_t boys = 0;
  for (int32_t y = 0; y < tip.height; ++y)
    for (int32_t x = 0; x < tip.width; ++x) boys += IsCourtBoyColour(At(tip, x, y));
  EXPECT_EQ(boys, 0) << "court-side boys' pixels at the tip";
  // The court's lines lie where its geometry projects: of the centre
  // circle's and the arcs' points inside the picture, at least three in
  // four are on line-coloured pixels (a player may stand on one, and a
  // line seen nearly edge-on can fall between the pixels' centres). A line
  // drawn narrower than half a pixel leaves no pixel of its own: such
  // points are not counted.
  int32_t inside = 0, on_line = 0;
  for (const auto& point : model_writer::ModelWriter_CourtLinePoints()) {
    int32_t x = 0, y = 0;
    if (!Project(scene, point, tip, &x, &y) || LineWidthInPixels(scene, point, tip) < 0.5f) continue;
    ++inside;
    if (Around(tip, x, y, IsLineColour)) ++on_line;
  }
  EXPECT_GE(inside, 8);
  EXPECT_GE(on_line * 4, inside * 3);
  // Play moves on: a later picture differs in at least 2% of its pixels.
  const IMAGE later = ReadPng(pictures + "/q1-00-00.png");
  ASSERT_EQ(later.rgb.size(), tip.rgb.size());
  size_t changed = 0;
  for (size_t i = 0; i < tip.rgb.size(); i += 3)
    if (!std::equal(tip.rgb.begin() + i, tip.rgb.begin() + i + 3, later.rgb.begin() + i)) ++changed;
  EXPECT_GE(changed * 50, tip.rgb.size() / 3) << changed << " pixels changed";
  headless.Remove();
  window.Remove();
  again.Remove();
  std::error_code ec;
  std::filesystem::remove_all(pictures, ec);
  std::filesystem::remove_all(again_pictures, ec);
}

// A watched game without its stand-in court, or with a damaged one: one
// line naming "models.iff" and exit 1, before any play. The data set is
// the built one, linked (or copied) file by file, with models.iff missing
// or replaced.
TEST(KZMATCH_WINDOW, AMissingOrDamagedModelPackageEndsWithOneLineBeforePlay) {
  xvfb_server::XVFB_SERVER server;
  if (!server.Start()) GTEST_SKIP() << "no Xvfb server";
  const std::string built = std::string(KZ_BINARY_DIR) + "/bin";
  const struct {
    const char* what;
    const char* bytes;  // null: missing
  } cases[] = {{"missing", nullptr}, {"damaged", "FORM\0\0\0\x10not a package at all"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string data = kzmatch_child::TempFolder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
      if (entry.path().filename() == "models.iff") continue;
      const std::string to = data + "/" + entry.path().filename().string();
      std::filesystem::create_hard_link(entry.path(), to, ec);
      if (ec) std::filesystem::copy_file(entry.path(), to, ec);
      ASSERT_FALSE(ec) << to << ": " << ec.message();
    }
    if (c.bytes) {
      std::ofstream out(data + "/models.iff", std::ios::binary);
      out.write(c.bytes, 28);
    }
    CHILD window;
    window.Start({"--data", data, "--window", "--fast", "--size", "320x200", "--period-minutes", "1", "--quiet"},
                 {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", server.display}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    const int code = window.Wait();
    if (code == 2 && window.Errors().find("no display") != std::string::npos)
      GTEST_SKIP() << "no OpenGL window: " << window.Errors();
    EXPECT_EQ(code, 1) << window.Errors();
    const std::string said = window.Errors();
    EXPECT_EQ(said.rfind("kzmatch: models.iff: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(window.Output().find("Final: "), std::string::npos) << "no game is played";
    window.Remove();
    std::filesystem::remove_all(data, ec);
  }
}

#if defined(KZ_HAVE_X11)
// Closing the window stops the game where it is: exit 1, the box score so
// far, the user folders left as they were.
TEST(KZMATCH_WINDOW, ClosingTheWindowStopsTheGameWithTheBoxScoreSoFar) {
  xvfb_server::XVFB_SERVER server;
  if (!server.Start()) GTEST_SKIP() << "no Xvfb server";
  Display* display = XOpenDisplay(server.display.c_str());
  ASSERT_NE(display, nullptr);
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  CHILD window;
  window.Start({"--window", "--size", "320x200", "--quiet"},
               {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", server.display}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  Window found = 0;
  for (int i = 0; i < 6000 && !found; ++i) {
    // The window's class is the program's name.
    found = xvfb_server::FindWindowByClass(display, DefaultRootWindow(display), "kzmatch");
    if (!found) usleep(10000);
  }
  if (!found) {
    XCloseDisplay(display);
    window.Wait();
    FAIL() << "no window: " << window.Errors();
  }
  // A few seconds of play, paced to the clock, then the close.
  sleep(3);
  xvfb_server::SendWindowClose(display, found);
  const int code = window.Wait();
  XCloseDisplay(display);
  ASSERT_EQ(code, 1) << window.Errors() << window.Output();
  const std::string said = window.Output();
  EXPECT_EQ(said.rfind("kzmatch: stopped before the end\n", 0), 0u) << said;
  EXPECT_NE(said.find("Final: "), std::string::npos) << said;
  EXPECT_NE(said.find("possessions"), std::string::npos) << said;
  window.Remove();
}
#endif

}  // namespace kzmatch_window_test

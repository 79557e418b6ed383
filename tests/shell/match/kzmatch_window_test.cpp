// A game watched in a window on an Xvfb server through Mesa's OpenGL:
// drawing does not change play (the box score is the headless run's), and
// the pictures asked for are the drawn frames at tip-off, each whole
// minute of game clock and the final buzzer. The pictures' writer alone:
// what it writes reads back pixel for pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/xvfb_server.h"
#include "tools/app/kzmatch_shots.h"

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

  const std::string pictures = kzmatch_child::TempFolder();
  std::vector<std::string> watched = game;
  watched.insert(watched.end(), {"--window", "--fast", "--size", "320x200", "--shots", pictures});
  CHILD window;
  // The GL driver keeps its own memory to the end.
  window.Start(watched, {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", server.display}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  const int code = window.Wait();
  if (code == 2 && window.Errors().find("no display") != std::string::npos)
    GTEST_SKIP() << "no OpenGL window: " << window.Errors();
  ASSERT_EQ(code, 0) << window.Errors();
  EXPECT_EQ(window.Output(), headless.Output());

  // Tip-off at the first period's whole minute, then each period's end;
  // the final buzzer is the fourth's.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"q1-00-00.png", "q1-01-00.png", "q2-00-00.png", "q3-00-00.png",
                                             "q4-00-00.png"}));
  for (const std::string& name : names) {
    const IMAGE image = ReadPng(pictures + "/" + name);
    EXPECT_EQ(image.width, 320) << name;
    EXPECT_EQ(image.height, 200) << name;
  }
  headless.Remove();
  window.Remove();
  std::error_code ec;
  std::filesystem::remove_all(pictures, ec);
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

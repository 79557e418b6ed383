/*
 * These tests drive the credits roll through its states: started, title fade-in, title fade-out,
 * scrolling and finished. The fixture packs a list of lines into an in-memory package, loads it
 * through the resource handler and starts the roll; the tests then pass time to the update and
 * read back the roll's state and the texts that the draw call recorded. The roll, the font heights
 * and the recorded texts are global, so SetUp must set them and TearDown must undo them around
 * each fixture test. The last test skips the package and hands raw bytes to the list parser.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frontend/credits/credits_roll.h"
#include "tests/support/package_test_fixture.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/text/game_text_draw.h"

namespace credits_roll_test {

using namespace package_test;

constexpr uint32_t FONT_A = 0x023b3de1u, FONT_B = 0x6cef106du, FONT_C = 0x3dd873f2u;

// The memory layout matters: List copies these structs as raw bytes, so each must stay three
// packed 4-byte fields, 12 bytes in all.
struct LINE {
  int32_t kind;
  uint32_t first;
  uint32_t second;
};

// Builds the list as a 4-byte count followed by the lines. Two lines give 4 + 12 * 2 = 28 bytes;
// an empty list is just the count, and its copy is skipped because an empty vector may have a null
// data pointer.
std::vector<uint8_t> List(const std::vector<LINE>& lines) {
  std::vector<uint8_t> out(4 + 12 * lines.size());
  uint32_t n = static_cast<uint32_t>(lines.size());
  std::memcpy(out.data(), &n, 4);
  if (n) std::memcpy(out.data() + 4, lines.data(), 12 * lines.size());
  return out;
}

struct CreditsTest : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  KZRESOURCE_GLOBAL& registry = Util_GetResourceRegistry();
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;

  void SetUp() override {
    registry.Init();
    FrontEnd_RegisterCreditsHandler();
    VelkoMenu_SetFontLineHeight(FONT_A, 20.0f);
    VelkoMenu_SetFontLineHeight(FONT_B, 18.0f);
    VelkoMenu_SetFontLineHeight(FONT_C, 16.0f);
    GameText_ClearDrawnTexts();
  }
  // The roll stops before the package holding its list is unloaded, and the handler stays linked
  // until that unload is over.
  void TearDown() override {
    FrontEnd_StopCreditsRoll();
    Util_UnloadContextByHash(Hash("credits.iff"));
    FrontEnd_GetCreditsHandler()->Unlink();
    VelkoMenu_ForgetFonts();
  }
  // Loads "credits.iff" with the list and starts the roll.
  void Start(const std::vector<LINE>& lines) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = List(lines);
    d.blocks = {b};
    d.items = {Item(Hash("credits"), CREDITS_RESOURCE_TYPE, {0})};
    std::vector<uint8_t> file;
    // A failed assertion here returns from Start alone, not from the calling test, which then goes
    // on without a started roll.
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("credits.iff", file);
    ASSERT_EQ(Util_LoadContext(&context, Hash("credits.iff"), Path("credits.iff").c_str(), 0, &heap.list, nullptr,
                               work.data(), static_cast<uint32_t>(work.size()), 0, kTag, __LINE__),
              1);
    FrontEnd_StartCreditsRoll();
  }
  static const CREDITS_ROLL& Roll() { return FrontEnd_GetCreditsRoll(); }
  // Returns a copy, so a result stays usable after the recorded texts are cleared.
  static std::vector<GAMETEXT_DRAWN> Drawn() {
    int32_t n = 0;
    const GAMETEXT_DRAWN* d = GameText_GetDrawnTexts(&n);
    return std::vector<GAMETEXT_DRAWN>(d, d + n);
  }
};

TEST_F(CreditsTest, WithoutAListTheRollEndsAtOnce) {
  FrontEnd_StartCreditsRoll();
  EXPECT_EQ(Roll().state, CREDITS_FINISHED);
  EXPECT_TRUE(FrontEnd_IsCreditsRollDone());
  FrontEnd_DrawCreditsRoll();
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(CreditsTest, ZeroTimeChangesNothingAndAFourSecondFirstFrameEndsInFadeOut) {
  Start({{1, 10, 0}, {3, 11, 0}});
  ASSERT_EQ(Roll().state, CREDITS_STARTED);
  EXPECT_EQ(Roll().speed, 1.0f);
  // Plants values that differ from the expected 0 and 1.1, so the checks below can pass only if
  // the update itself resets them.
  VelkoMenu_SetFrameValues(1, 2.0f);
  FrontEnd_UpdateCreditsRoll(0.0f);
  EXPECT_EQ(VelkoMenu_GetFrameFlag(), 0);  // reset even so
  EXPECT_EQ(VelkoMenu_GetFrameScale(), 1.1f);
  EXPECT_EQ(Roll().state, CREDITS_STARTED);
  EXPECT_EQ(Roll().timer, 0.0f);

  FrontEnd_UpdateCreditsRoll(4.0f);  // through fade-in and shown
  EXPECT_EQ(Roll().state, CREDITS_TITLE_FADE_OUT);
  EXPECT_EQ(Roll().timer, 0.0f);
  EXPECT_TRUE(FrontEnd_IsCreditsTitlePhase());

  // Half of the fade-out has passed after 1.5 seconds. The snapshot then proves that a zero-length
  // frame leaves the whole roll alone in mid-fade too, not just before the start.
  FrontEnd_UpdateCreditsRoll(1.5f);
  EXPECT_FLOAT_EQ(Roll().opacity, 0.5f);
  CREDITS_ROLL before = Roll();
  FrontEnd_UpdateCreditsRoll(0.0f);
  EXPECT_EQ(std::memcmp(&before, &Roll(), sizeof before), 0);
}

TEST_F(CreditsTest, FadeInOpacityAndTitleDrawing) {
  Start({{1, 10, 0}, {1, 11, 0}, {2, 12, 13}});
  FrontEnd_UpdateCreditsRoll(1.5f);
  EXPECT_EQ(Roll().state, CREDITS_TITLE_FADE_IN);
  EXPECT_FLOAT_EQ(Roll().opacity, 0.5f);
  FrontEnd_DrawCreditsRoll();
  std::vector<GAMETEXT_DRAWN> d = Drawn();
  ASSERT_EQ(d.size(), 2u);  // the two-column line ends the title
  EXPECT_EQ(d[0].text_id, 10u);
  // The top byte is the opacity: 0.5 * 255 = 127.5, cut down to 127, which is 0x7f.
  EXPECT_EQ(d[0].request.colour, 0x7fffc800u);
  EXPECT_EQ(d[0].request.x, 320.0f);
  EXPECT_EQ(d[0].request.y, 180.0f);
  EXPECT_EQ(d[0].request.alignment, MENU_TEXT_ALIGN_CENTRE);
  EXPECT_EQ(d[0].request.font, FONT_A);
  EXPECT_EQ(d[0].width_limit, 8192.0f);
  EXPECT_EQ(d[1].text_id, 11u);
  // One FONT_A line height below the first heading: 180 + 20.
  EXPECT_EQ(d[1].request.y, 200.0f);
}

// The title is the leading run of kind 1 lines. Here that run is the whole list, so first_line
// lands on 3, the line count, and the next frame finds nothing to scroll.
TEST_F(CreditsTest, OnlyHeadingsEndOnceTheTitleHasFaded) {
  Start({{1, 10, 0}, {1, 11, 0}, {1, 12, 0}});
  FrontEnd_UpdateCreditsRoll(4.0f);
  FrontEnd_UpdateCreditsRoll(3.5f);
  EXPECT_EQ(Roll().state, CREDITS_SCROLLING);
  EXPECT_EQ(Roll().first_line, 3);
  FrontEnd_UpdateCreditsRoll(0.1f);
  EXPECT_EQ(Roll().state, CREDITS_FINISHED);
  EXPECT_EQ(Roll().timer, 0.0f);
  EXPECT_TRUE(FrontEnd_IsCreditsRollDone());
}

TEST_F(CreditsTest, ARepeatedFirstColumnIsDrawnOnceBesideTheFirstLine) {
  Start({{1, 1, 0}, {2, 100, 201}, {2, 100, 202}, {4, 101, 203}, {3, 300, 0}, {5, 0, 0}});
  FrontEnd_UpdateCreditsRoll(4.0f);
  FrontEnd_UpdateCreditsRoll(3.5f);
  ASSERT_EQ(Roll().first_line, 1);
  FrontEnd_UpdateCreditsRoll(2.0f);  // 120 pixels up
  EXPECT_EQ(Roll().offset, -120.0f);
  FrontEnd_DrawCreditsRoll();
  struct WANT {
    uint32_t id;
    float x, y;
    int32_t align;
    uint32_t font, colour;
  };
  // The columns stand 12 pixels either side of the centre at 320. Each step down is the height of
  // the line's last font less one: 18 - 1 = 17 from 250 to 267 and on to 284, then 16 - 1 = 15 to
  // 299.
  const WANT want[] = {
      {100, 308, 250, MENU_TEXT_ALIGN_RIGHT, FONT_A, 0xffc8c8c8u},
      {201, 332, 250, MENU_TEXT_ALIGN_LEFT, FONT_B, 0xff808080u},
      {202, 332, 267, MENU_TEXT_ALIGN_LEFT, FONT_B, 0xff808080u},
      {101, 308, 284, MENU_TEXT_ALIGN_RIGHT, FONT_A, 0xffc8c8c8u},
      {203, 332, 284, MENU_TEXT_ALIGN_LEFT, FONT_C, 0xff808080u},
      {300, 320, 299, MENU_TEXT_ALIGN_CENTRE, FONT_C, 0xffc8c8c8u},
  };
  std::vector<GAMETEXT_DRAWN> d = Drawn();
  ASSERT_EQ(d.size(), sizeof want / sizeof want[0]);
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_EQ(d[i].text_id, want[i].id) << i;
    EXPECT_EQ(d[i].request.x, want[i].x) << i;
    EXPECT_EQ(d[i].request.y, want[i].y) << i;
    EXPECT_EQ(d[i].request.alignment, want[i].align) << i;
    EXPECT_EQ(d[i].request.font, want[i].font) << i;
    EXPECT_EQ(d[i].request.colour, want[i].colour) << i;
  }
  // The next frame draws the same run the same way.
  GameText_ClearDrawnTexts();
  FrontEnd_DrawCreditsRoll();
  EXPECT_EQ(Drawn().size(), d.size());
}

TEST_F(CreditsTest, AnUndrawnRollStillEndsAndLinesLeaveOneAFrame) {
  Start({{1, 1, 0}, {3, 2, 0}, {3, 3, 0}, {2, 4, 5}});
  FrontEnd_UpdateCreditsRoll(4.0f);
  FrontEnd_UpdateCreditsRoll(3.5f);
  FrontEnd_SetCreditsSpeed(2.0f);
  int32_t frames = 0, last_first = Roll().first_line;
  // The limit of 1000 frames turns a roll that never ends into a failure instead of a hang.
  while (!FrontEnd_IsCreditsRollDone() && frames < 1000) {
    FrontEnd_UpdateCreditsRoll(0.5f);
    // At speed 1 half a second already moves 30 pixels, more than a FONT_C line, yet first_line
    // may advance by no more than one in a frame.
    EXPECT_LE(Roll().first_line - last_first, 1);
    last_first = Roll().first_line;
    ++frames;
  }
  EXPECT_TRUE(FrontEnd_IsCreditsRollDone());
  EXPECT_LT(frames, 1000);
  EXPECT_EQ(Roll().first_line, 4);
  FrontEnd_DrawCreditsRoll();
  EXPECT_TRUE(Drawn().empty());  // nothing is drawn once finished
}

TEST(CreditsLineList, TheCountMustFitTheData) {
  std::vector<uint8_t> two = List({{2, 1, 2}, {3, 4, 0}});
  EXPECT_EQ(FrontEnd_SetCreditsLineList(two.data(), static_cast<uint32_t>(two.size())), 1);
  EXPECT_EQ(FrontEnd_GetCreditsRoll().line_count, 2);
  // One byte short of the 28 needed. The refusal also drops the list accepted before it, so the
  // count falls back to 0.
  EXPECT_EQ(FrontEnd_SetCreditsLineList(two.data(), static_cast<uint32_t>(two.size()) - 1), 0);
  EXPECT_EQ(FrontEnd_GetCreditsRoll().line_count, 0);
  // Read as signed, this count is -1, and 4 + 12 * -1 = -8 would seem to fit any buffer.
  uint32_t huge = 0xffffffffu;
  std::memcpy(two.data(), &huge, 4);
  EXPECT_EQ(FrontEnd_SetCreditsLineList(two.data(), static_cast<uint32_t>(two.size())), 0);
  EXPECT_EQ(FrontEnd_SetCreditsLineList(two.data(), 3), 0);
  EXPECT_EQ(FrontEnd_SetCreditsLineList(nullptr, 0), 0);
  // A count of zero with no lines after it is a valid list, unlike data too short to hold the
  // count.
  std::vector<uint8_t> none = List({});
  EXPECT_EQ(FrontEnd_SetCreditsLineList(none.data(), 4), 1);
}

}  // namespace credits_roll_test

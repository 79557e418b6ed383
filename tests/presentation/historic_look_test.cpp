// The historic game's film look: the setters' order against a recorded
// trace, every row's values as the screen look holds them after the row is
// applied (clamped by each field, colours clamped above 1 when packed), and
// when the update touches the look and its fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/flow/historic_look.h"
#include "render/effects/screen_look.h"

namespace historic_look_test {

std::vector<std::string>* trace = nullptr;
int32_t busy = 0;

void Put(const char* name, float value) { trace->push_back(std::string(name) + " " + std::to_string(value)); }
void PutColour(const char* name, uint32_t argb) {
  char text[32];
  std::snprintf(text, sizeof text, "%s %08X", name, argb);
  trace->push_back(text);
}

HISTORIC_LOOK_SERVICES Recorder() {
  HISTORIC_LOOK_SERVICES s{};
  s.Gfx_SetLookBlend = [](int32_t v) { Put("blend", static_cast<float>(v)); };
  s.Gfx_SetLookColourA = [](uint32_t c) { PutColour("colourA", c); };
  s.Gfx_SetLookColourB = [](uint32_t c) { PutColour("colourB", c); };
  s.Gfx_SetLookAmountA = [](float v) { Put("amountA", v); };
  s.Gfx_SetLookAmountB = [](float v) { Put("amountB", v); };
  s.Gfx_SetLookRangeA = [](float v) { Put("rangeA", v); };
  s.Gfx_SetLookRangeB = [](float v) { Put("rangeB", v); };
  s.Gfx_SetLookScaleA = [](float v) { Put("scaleA", v); };
  s.Gfx_SetLookOffset = [](float v) { Put("offset", v); };
  s.Gfx_SetLookScaleB = [](float v) { Put("scaleB", v); };
  s.Gfx_SetLookScaleC = [](float v) { Put("scaleC", v); };
  s.Gfx_SetLookFade = [](float v) { Put("fade", v); };
  s.Replay_IsReelMakerBusy = [] { return busy; };
  return s;
}

class HISTORIC_LOOK : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_play_type_ = GameMode_GetPlayType();
    kept_index_ = GameMode_GetHistoricGameIndex();
    trace = &trace_;
    busy = 0;
    Gfx_ResetLookState();
  }
  void TearDown() override {
    Presentation_SetHistoricLookServices(nullptr);
    GameMode_SetPlayType(kept_play_type_);
    GameMode_SetHistoricGameIndex(kept_index_);
    Gfx_ResetLookState();
    trace = nullptr;
  }
  std::vector<std::string> trace_;
  int32_t kept_play_type_ = 0;
  int32_t kept_index_ = 0;
};

// Row 4's colour A (1, 1.2, 1.5) packs clamped to white.
TEST_F(HISTORIC_LOOK, TheSettersRunInTheirOrder) {
  const HISTORIC_LOOK_SERVICES recorder = Recorder();
  Presentation_SetHistoricLookServices(&recorder);
  Presentation_ApplyHistoricLook(4);
  const std::vector<std::string> want = {
      "blend 6.000000",   "colourA FFFFFFFF", "colourB FF0A1A12", "amountA 0.100000", "amountB 0.300000",
      "rangeA 1.000000",  "rangeB 0.019000",  "scaleA 1.000000",  "offset 0.950000",  "scaleB 2.000000",
      "scaleC 2.000000",
  };
  EXPECT_EQ(trace_, want);
  // A row outside the table applies nothing.
  trace_.clear();
  Presentation_ApplyHistoricLook(15);
  Presentation_ApplyHistoricLook(-1);
  EXPECT_TRUE(trace_.empty());
}

// Each row applied to the screen look: the grainy mode, its two tints
// and its eight values as the look now holds them. Disabled rows are all
// zero, so the grain size takes its lower bound 1.
TEST_F(HISTORIC_LOOK, EveryRowAsTheLookHoldsIt) {
  const struct {
    uint32_t a, b;
    float v[8];
  } rows[HISTORIC_LOOK_ROWS] = {
      {0xFFA87340u, 0xFF000505u, {0.1f, 0.6f, 1, 0.0125f, 1.5f, 1.02f, 3, 3}},
      {0xFFFACC40u, 0xFF0D0000u, {0.1f, 0.3f, 1, 0.0125f, 1.5f, 0.9f, 3, 3}},
      {0xFFE6B373u, 0xFF0D0000u, {0.1f, 0.4f, 1.1f, 0.2f, 1.2f, 0.925f, 3, 3}},
      {0xFFE6B373u, 0xFF0D0000u, {0.1f, 0.4f, 1.1f, 0.2f, 1.2f, 0.925f, 3, 3}},
      {0xFFFFFFFFu, 0xFF0A1A12u, {0.1f, 0.3f, 1, 0.019f, 1, 0.95f, 2, 2}},
      {0xFF998066u, 0xFF333333u, {0.3f, 0.65f, 1.4f, 0.35f, 1.1f, 1.3f, 1.4f, 2.85f}},
      {0xFF000000u, 0xFF000000u, {0, 0, 1, 0, 0, 0, 0, 0}},
      {0xFF807040u, 0xFF1A1A1Au, {0.3f, 0.4f, 1.4f, 0.3f, 1.35f, 1.1f, 1.4f, 2.85f}},
      {0xFFFFFFFFu, 0xFF0A1A12u, {0.1f, 0.3f, 1, 0.019f, 1, 0.95f, 2, 2}},
      {0xFF000000u, 0xFF000000u, {0, 0, 1, 0, 0, 0, 0, 0}},
      {0xFF008080u, 0xFF806640u, {1, 0.1f, 1.6f, 0.4f, 0.9f, 0.9f, 1.4f, 2.85f}},
      {0xFF000000u, 0xFF000000u, {0, 0, 1, 0, 0, 0, 0, 0}},
      {0xFF000000u, 0xFF000000u, {0, 0, 1, 0, 0, 0, 0, 0}},
      {0xFF998066u, 0xFF333333u, {0.3f, 0.65f, 1.4f, 0.35f, 1.1f, 1.3f, 1.4f, 2.85f}},
      {0xFF000000u, 0xFF000000u, {0, 0, 1, 0, 0, 0, 0, 0}},
  };
  const int32_t fields[8] = {LOOK_GRAINY_DESAT,      LOOK_GRAINY_TONE_AMOUNT,        LOOK_GRAINY_SIZE,
                             LOOK_GRAINY_INTENSITY,  LOOK_GRAINY_BRIGHTNESS,         LOOK_GRAINY_CONTRAST,
                             LOOK_GRAINY_VIGNETTE_THRESHOLD, LOOK_GRAINY_VIGNETTE_SETTING};
  const int32_t enabled[HISTORIC_LOOK_ROWS] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0};
  for (int32_t row = 0; row < HISTORIC_LOOK_ROWS; ++row) {
    SCOPED_TRACE(row);
    Gfx_ResetLookState();
    EXPECT_EQ(HISTORIC_LOOK_TABLE[row].enabled, enabled[row]);
    Presentation_ApplyHistoricLook(row);
    EXPECT_EQ(Gfx_GetLookMode(), HISTORIC_LOOK_BLEND);
    EXPECT_EQ(Gfx_GetCurrentLookColor(LOOK_GRAINY_BASE_COLOR), rows[row].a);
    EXPECT_EQ(Gfx_GetCurrentLookColor(LOOK_GRAINY_STAIN_COLOR), rows[row].b);
    for (int32_t k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(Gfx_GetCurrentLookValue(fields[k]), rows[row].v[k]) << k;
  }
}

// Only play type 8 with an enabled row: the look is on and the update
// applies it; a fade below 1 goes first unless the reel editor is busy,
// a fade of 1 never.
TEST_F(HISTORIC_LOOK, TheUpdateActsOnlyForAnEnabledRowOfAHistoricGame) {
  const HISTORIC_LOOK_SERVICES recorder = Recorder();
  Presentation_SetHistoricLookServices(&recorder);
  const struct {
    int32_t play_type, row, busy;
    int32_t on;
    size_t calls;
    const char* first;
  } cases[] = {
      {0, 0, 0, 0, 0, ""},                 // not a historic game
      {8, 6, 0, 0, 0, ""},                 // a disabled row
      {8, 0, 0, 1, 11, "blend 6.000000"},  // fade 1
      {8, 5, 0, 1, 12, "fade 0.500000"},
      {8, 13, 1, 1, 11, "blend 6.000000"},  // the reel editor busy
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.play_type << " row " << c.row);
    trace_.clear();
    busy = c.busy;
    GameMode_SetPlayType(c.play_type);
    ASSERT_TRUE(GameMode_SetHistoricGameIndex(c.row));
    EXPECT_EQ(Presentation_IsHistoricLookOn(), c.on);
    Presentation_UpdateHistoricLook();
    ASSERT_EQ(trace_.size(), c.calls);
    if (c.calls) EXPECT_EQ(trace_.front(), c.first);
  }
}

// With the screen look's own setters a fade starts a blend of that many
// seconds whose target is the row; a second update while it runs starts
// none.
TEST_F(HISTORIC_LOOK, AFadeBelowOneBlendsTheLookTowardTheRow) {
  GameMode_SetPlayType(HISTORIC_PLAY_TYPE);
  ASSERT_TRUE(GameMode_SetHistoricGameIndex(7));
  Presentation_UpdateHistoricLook();
  const LOOK_STATE& s = Gfx_GetLookState();
  EXPECT_EQ(s.blend_running, 1);
  EXPECT_FLOAT_EQ(s.duration, 0.5f);
  EXPECT_FLOAT_EQ(Gfx_GetLookValue(&s.keys[1], LOOK_GRAINY_CONTRAST), 1.1f);
  Gfx_UpdateLook(0.25f);
  Presentation_UpdateHistoricLook();
  EXPECT_FLOAT_EQ(Gfx_GetLookState().duration, 0.5f);
  EXPECT_EQ(Gfx_GetLookState().current_key, 1);
}

}  // namespace historic_look_test

// The crowd's camera flashes: spawn rate by intensity within the 128 slots,
// their 0.0675 s life, the "Cf" state written each frame and a replay that
// draws exactly the recorded flashes, and the flash query's edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "presentation/arena/venue/camera_flashes.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/replay/game_capture.h"

namespace camera_flashes_test {

struct DRAWN {
  std::vector<ARENA_FLASH_VERTEX> vertices;
};
int32_t g_seat = 0;
DRAWN& Drawn() {
  static DRAWN d;
  return d;
}

class CameraFlashes : public ::testing::Test {
 protected:
  void SetUp() override {
    Overlay_GetPresentationRandom().Seed(5);
    g_seat = 0;
    ARENA_FLASH_SERVICES s;
    // Seats along a line, facing alternately 0 and a quarter turn.
    s.Arena_GetRandomSpectatorSeat = [](float out[4], int32_t* angle) {
      const int32_t n = ++g_seat;
      out[0] = 100.0f * static_cast<float>(n % 20);
      out[1] = 500.0f;
      out[2] = -2000.0f;
      out[3] = 1.0f;
      *angle = n % 2 ? 0 : 0x4000;
      return 1;
    };
    s.Gfx_DrawFlashQuads = [](GFX_TEXTURE*, const ARENA_FLASH_VERTEX* v, int32_t n) {
      Drawn().vertices.insert(Drawn().vertices.end(), v, v + n);
    };
    Arena_SetFlashServices(&s);
    Drawn().vertices.clear();
    Arena_StartCameraFlashes();
  }
  void TearDown() override {
    Arena_StopCameraFlashes();
    Arena_SetFlashServices(nullptr);
    Replay_SetReserveBuffer(nullptr, 0);
  }
  static int32_t Alive() {
    int32_t n = 0;
    for (const ARENA_FLASH& p : Arena_GetFlashState().particles) n += p.state & 1;
    return n;
  }
};

TEST_F(CameraFlashes, IntensityZeroSpawnsNoneAndFullIntensityAboutFifteenHundredASecondWithinTheSlots) {
  for (int i = 0; i < 60; ++i) Arena_UpdateCameraFlashes(1.0f / 60.0f);
  EXPECT_EQ(Alive(), 0);
  Arena_SetFlashIntensity(3.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(Arena_GetFlashState().intensity, 1.0f);
  int32_t born = 0, most = 0;
  for (int i = 0; i < 60; ++i) {
    int32_t ageing = 0;
    // Particles that survive this frame's ageing are those below the life.
    for (const ARENA_FLASH& p : Arena_GetFlashState().particles)
      if ((p.state & 1) && (p.state >> 1) + (1.0f / 60.0f) * ARENA_FLASH_AGE_RATE < 32768.0f) ++ageing;
    Arena_UpdateCameraFlashes(1.0f / 60.0f);
    born += Alive() - ageing;
    most = std::max(most, Alive());
  }
  EXPECT_NEAR(born, 1500, 60);
  EXPECT_LE(most, ARENA_FLASHES);
  // A particle lives 0.0675 s: past that with no spawns, none is left.
  Arena_SetFlashIntensity(0.0f);
  Arena_UpdateCameraFlashes(0.0676f);
  EXPECT_EQ(Alive(), 0);
}

TEST_F(CameraFlashes, AReplayDrawsExactlyTheFlashesRecordedForItsFrame) {
  Arena_SetFlashIntensity(0.6f);
  alignas(4) uint8_t buffer[4 + 8 * ARENA_FLASHES];
  std::vector<std::vector<uint8_t>> frames;
  for (int i = 0; i < 20; ++i) {
    Replay_SetReserveBuffer(buffer, sizeof buffer);
    Arena_UpdateCameraFlashes(1.0f / 60.0f);
    const int32_t used = Replay_GetReservedBytes();
    int32_t n;
    std::memcpy(&n, buffer, 4);
    ASSERT_EQ(used, 4 + 8 * n);
    ASSERT_EQ(n, Alive());
    frames.emplace_back(buffer, buffer + used);
  }
  // Live drawing: four vertices a live particle.
  Drawn().vertices.clear();
  Arena_DrawCameraFlashes(nullptr, 0);
  EXPECT_EQ(static_cast<int32_t>(Drawn().vertices.size()), 4 * Alive());
  // Frame 10 played back while the live particles moved on.
  for (int i = 0; i < 5; ++i) Arena_UpdateCameraFlashes(1.0f / 60.0f);
  const std::vector<uint8_t>& f = frames[10];
  Drawn().vertices.clear();
  Arena_DrawCameraFlashes(f.data(), static_cast<int32_t>(f.size()));
  int32_t n;
  std::memcpy(&n, f.data(), 4);
  ASSERT_GT(n, 0);
  ASSERT_EQ(static_cast<int32_t>(Drawn().vertices.size()), 4 * n);
  std::vector<ARENA_FLASH> recorded(static_cast<size_t>(n));
  std::memcpy(recorded.data(), f.data() + 4, 8 * static_cast<size_t>(n));
  // The draw goes by sprite frame; every recorded particle shows once with its state and place.
  int32_t matched = 0;
  for (const ARENA_FLASH& p : recorded)
    for (size_t v = 0; v < Drawn().vertices.size(); v += 4)
      if (Drawn().vertices[v].state == p.state && Drawn().vertices[v].position[0] == p.position[0] &&
          Drawn().vertices[v].position[2] == p.position[2] && Drawn().vertices[v].corner == 0.0f) {
        ++matched;
        break;
      }
  EXPECT_EQ(matched, n);
  // A record shorter than its count draws nothing.
  Drawn().vertices.clear();
  Arena_DrawCameraFlashes(f.data(), static_cast<int32_t>(f.size()) - 1);
  EXPECT_TRUE(Drawn().vertices.empty());
}

TEST_F(CameraFlashes, TheFlashQueryAnswersLiveParticlesOnlyWithTheirOffsetPlaceAndAge) {
  float p[4];
  float age = -1.0f;
  EXPECT_EQ(Arena_GetCameraFlash(0, p, &age), 0);
  Arena_SetFlashIntensity(1.0f);
  Arena_UpdateCameraFlashes(1.0f / 60.0f);
  ASSERT_GT(Alive(), 1);
  EXPECT_EQ(Arena_GetCameraFlash(ARENA_FLASHES, p, &age), 0);
  EXPECT_EQ(Arena_GetCameraFlash(-1, p, &age), 0);
  ASSERT_EQ(Arena_GetCameraFlash(0, p, &age), 1);
  // The first seat (n = 1, facing 0): the offset (0, 150, 75) unturned.
  EXPECT_FLOAT_EQ(p[0], 100.0f);
  EXPECT_FLOAT_EQ(p[1], 650.0f);
  EXPECT_FLOAT_EQ(p[2], -1925.0f);
  EXPECT_FLOAT_EQ(p[3], 1.0f);
  EXPECT_FLOAT_EQ(age, 0.0f);
  // The second (facing a quarter turn): the offset's z turned onto x.
  ASSERT_EQ(Arena_GetCameraFlash(1, p, &age), 1);
  EXPECT_FLOAT_EQ(p[0], 200.0f + 75.0f);
  EXPECT_FLOAT_EQ(p[2], -2000.0f);
  Arena_SetFlashIntensity(0.0f);
  Arena_UpdateCameraFlashes(0.03f);
  ASSERT_EQ(Arena_GetCameraFlash(0, p, &age), 1);
  EXPECT_NEAR(age, 0.03f * ARENA_FLASH_AGE_RATE / 32767.0f / 2.0f * 2.0f, 0.01f);
}

}  // namespace camera_flashes_test

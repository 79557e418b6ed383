// The crowd's camera flashes and the celebration's confetti. Flashes: spawn rate by intensity within the 128 slots,
// their 0.0675 s life, the "Cf" state written each frame and a replay that
// draws exactly the recorded flashes, and the flash query's edge cases.
// Confetti: 48,000 pieces by their formulas on the lent block's own heap,
// the leading team's colours (a tie takes the second team's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/memory/main_heap.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "engine/memory/window.h"
#include "presentation/arena/venue/camera_flashes.h"
#include "presentation/arena/venue/confetti.h"
#include "presentation/overlay/media/particle_system.h"
#include "render/model/model.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/vertex_elements.h"
#include "tools/model/model_writer.h"
#include "presentation/overlay/presentation_random.h"
#include "tests/support/recorded_frame.h"

namespace camera_flashes_test {

// Gathers the vertices of successive draw calls until a test clears it, so a test clears it just
// before the draw it means to measure.
struct DRAWN {
  std::vector<ARENA_FLASH_VERTEX> vertices;
};
// Seats handed out so far. It is raised before use, so the first seat of a test is n = 1, and
// SetUp resets it to keep seat places the same in each test.
int32_t g_seat = 0;
// The service callbacks capture nothing, so what they collect has to live in a static rather than
// in the fixture.
DRAWN& Drawn() {
  static DRAWN d;
  return d;
}

class CameraFlashes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeded again for each test, so the random sequence does not depend on which tests ran
    // before.
    Overlay_GetPresentationRandom().Seed(5);
    g_seat = 0;
    ARENA_FLASH_SERVICES s;
    // Seats along a line, facing alternately 0 and a quarter turn.
    s.Arena_GetRandomSpectatorSeat = [](float out[4], int32_t* angle) {
      // Odd seats face 0 and even ones 0x4000, a quarter of the 0x10000 circle. Seat 1 lies at x =
      // 100, seat 2 at 200, seat 20 back at 0, so places repeat every 20 seats.
      const int32_t n = ++g_seat;
      out[0] = 100.0f * static_cast<float>(n % 20);
      out[1] = 500.0f;
      out[2] = -2000.0f;
      out[3] = 1.0f;
      *angle = n % 2 ? 0 : 0x4000;
      return 1;
    };
    s.Gfx_DrawFlashQuads = [](GFX_TEXTURE*, const ARENA_FLASH_VERTEX* v, int32_t n) {
      // Appends rather than replaces, because one draw may hand over its quads in several calls,
      // one for each sprite frame.
      Drawn().vertices.insert(Drawn().vertices.end(), v, v + n);
    };
    Arena_SetFlashServices(&s);
    Drawn().vertices.clear();
    Arena_StartCameraFlashes();
  }
  void TearDown() override {
    Arena_StopCameraFlashes();
    Arena_SetFlashServices(nullptr);
  }
  // Bit 0 of a particle's state marks it live and the bits above hold its age, so adding up the
  // low bits counts the live ones.
  static int32_t Alive() {
    int32_t n = 0;
    for (const ARENA_FLASH& p : Arena_GetFlashState().particles) n += p.state & 1;
    return n;
  }
};

TEST_F(CameraFlashes, IntensityZeroSpawnsNoneAndFullIntensityAboutFifteenHundredASecondWithinTheSlots) {
  // No intensity has been set yet, so this second of updates also checks that the flashes start at
  // zero.
  for (int i = 0; i < 60; ++i) Arena_UpdateCameraFlashes(1.0f / 60.0f);
  EXPECT_EQ(Alive(), 0);
  Arena_SetFlashIntensity(3.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(Arena_GetFlashState().intensity, 1.0f);
  int32_t born = 0, most = 0;
  for (int i = 0; i < 60; ++i) {
    // Births cannot be read directly. They are the live count after the update less the particles
    // that were live before it and outlast its ageing step.
    int32_t ageing = 0;
    // Particles that survive this frame's ageing are those below the life.
    for (const ARENA_FLASH& p : Arena_GetFlashState().particles)
      if ((p.state & 1) && (p.state >> 1) + (1.0f / 60.0f) * ARENA_FLASH_AGE_RATE < 32768.0f) ++ageing;
    Arena_UpdateCameraFlashes(1.0f / 60.0f);
    born += Alive() - ageing;
    most = std::max(most, Alive());
  }
  // 1500 a second is 25 a frame. A flash lasts through four steps of 1/60 s (0.0667 s) but not a
  // fifth, so about 5 x 25 = 125 are live at once, just within the 128 slots.
  EXPECT_NEAR(born, 1500, 60);
  EXPECT_LE(most, ARENA_FLASHES);
  // A particle lives 0.0675 s: past that with no spawns, none is left.
  Arena_SetFlashIntensity(0.0f);
  Arena_UpdateCameraFlashes(0.0676f);
  EXPECT_EQ(Alive(), 0);
}

TEST_F(CameraFlashes, AReplayDrawsExactlyTheFlashesRecordedForItsFrame) {
  Arena_SetFlashIntensity(0.6f);
  std::vector<std::vector<uint8_t>> frames;
  {
    recorded_frame::RECORDED_FRAMES recorder;
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(recorder.Begin(), 1);
      Arena_UpdateCameraFlashes(1.0f / 60.0f);
      ASSERT_EQ(recorder.End(), 1);
      const recorded_frame::RECORD r = recorded_frame::RECORDED_FRAMES::Find(Replay_ChannelId('C', 'f'));
      // The count takes the first four bytes, so the length is checked before they are read.
      ASSERT_GE(r.length, 4u);
      int32_t n;
      std::memcpy(&n, r.payload, 4);
      // A record is a 4-byte count followed by 8 bytes a flash: three flashes make 28 bytes.
      ASSERT_EQ(r.length, static_cast<uint32_t>(4 + 8 * n));
      // The count matches the particles live after the update, so the record includes this frame's
      // births and leaves out its deaths.
      ASSERT_EQ(n, Alive());
      // Copied out, since the frames are played back after the recorder has gone out of scope.
      frames.emplace_back(r.payload, r.payload + r.length);
    }
  }
  // Live drawing: four vertices a live particle.
  Drawn().vertices.clear();
  // A null record draws the live particles; the later calls pass a record's bytes instead.
  Arena_DrawCameraFlashes(nullptr, 0);
  EXPECT_EQ(static_cast<int32_t>(Drawn().vertices.size()), 4 * Alive());
  // Frame 10 played back while the live particles moved on.
  for (int i = 0; i < 5; ++i) Arena_UpdateCameraFlashes(1.0f / 60.0f);
  // Fourteen updates have passed since this frame, nine recorded and five after. That is 0.23 s
  // against a life of 0.0675 s, so none of its flashes is still live and a match can come only
  // from the record.
  const std::vector<uint8_t>& f = frames[10];
  Drawn().vertices.clear();
  Arena_DrawCameraFlashes(f.data(), static_cast<int32_t>(f.size()));
  int32_t n;
  std::memcpy(&n, f.data(), 4);
  // Without a flash in the record the matching below would pass with nothing compared.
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
        // Only the first vertex of a quad, corner 0, is compared. The break counts a recorded
        // flash once, even where several quads share its state and place.
        ++matched;
        break;
      }
  EXPECT_EQ(matched, n);
  // A record shorter than its count draws nothing.
  Drawn().vertices.clear();
  // One byte short is enough: the whole record is refused, not just its last flash.
  Arena_DrawCameraFlashes(f.data(), static_cast<int32_t>(f.size()) - 1);
  EXPECT_TRUE(Drawn().vertices.empty());
}

TEST_F(CameraFlashes, TheFlashQueryAnswersLiveParticlesOnlyWithTheirOffsetPlaceAndAge) {
  float p[4];
  float age = -1.0f;
  // Nothing has spawned yet, so even a slot within range answers 0.
  EXPECT_EQ(Arena_GetCameraFlash(0, p, &age), 0);
  Arena_SetFlashIntensity(1.0f);
  Arena_UpdateCameraFlashes(1.0f / 60.0f);
  // Slots 0 and 1 are both queried below, so at least two flashes must be live.
  ASSERT_GT(Alive(), 1);
  EXPECT_EQ(Arena_GetCameraFlash(ARENA_FLASHES, p, &age), 0);
  EXPECT_EQ(Arena_GetCameraFlash(-1, p, &age), 0);
  ASSERT_EQ(Arena_GetCameraFlash(0, p, &age), 1);
  // The first seat (n = 1, facing 0): the offset (0, 150, 75) unturned.
  EXPECT_FLOAT_EQ(p[0], 100.0f);
  // The seat's height 500 plus 150; below, its z of -2000 plus 75 gives -1925.
  EXPECT_FLOAT_EQ(p[1], 650.0f);
  EXPECT_FLOAT_EQ(p[2], -1925.0f);
  EXPECT_FLOAT_EQ(p[3], 1.0f);
  // A flash is not aged by the update that spawns it.
  EXPECT_FLOAT_EQ(age, 0.0f);
  // The second (facing a quarter turn): the offset's z turned onto x.
  ASSERT_EQ(Arena_GetCameraFlash(1, p, &age), 1);
  EXPECT_FLOAT_EQ(p[0], 200.0f + 75.0f);
  EXPECT_FLOAT_EQ(p[2], -2000.0f);
  // With spawning off, slot 0 still holds the first flash after 0.03 s, as that is less than its
  // life.
  Arena_SetFlashIntensity(0.0f);
  Arena_UpdateCameraFlashes(0.03f);
  ASSERT_EQ(Arena_GetCameraFlash(0, p, &age), 1);
  // The age is a fraction of the life: 0.03 / 0.0675 is about 0.44.
  EXPECT_NEAR(age, 0.03f * ARENA_FLASH_AGE_RATE / 32767.0f / 2.0f * 2.0f, 0.01f);
}

// ---------------------------------------------------------------- confetti

// A model of only the confetti's particle layout.
class CONFETTI_MODEL {
 public:
  CONFETTI_MODEL() {
    struct ROW {
      uint32_t usage, stream, offset;
      int32_t type;
    };
    // Stream 0 holds only the random element. Stream 1 interleaves the others at offsets 0, 8 and
    // 16, within the 24-byte stride by which the test below reads its records.
    const ROW rows[] = {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20},
                        {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20},
                        {0x5A3C1E01u, 1, 8, 20},
                        {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}};
    // Allocated when the fixture is constructed, so it is already part of the main heap's byte
    // count when a test takes its baseline.
    elements = static_cast<GFX_DATA_FORMAT*>(Main_GetMainHeap()->Alloc(4 * sizeof(GFX_DATA_FORMAT), 16, 0, 0, __LINE__));
    for (int i = 0; i < 4; ++i) {
      Gfx_BuildVertexElement(&elements[i], 0, rows[i].usage, 0, rows[i].type, 0, 0, 0);
      // The offset field is cleared first, because OR alone would mix the row's offset with the
      // one already built in.
      elements[i].flags = (elements[i].flags & ~GFX_FORMAT_OFFSET_MASK) | rows[i].offset << GFX_FORMAT_OFFSET_SHIFT |
                          rows[i].stream << GFX_FORMAT_STREAM_SHIFT;
    }
    Gfx_BuildVertexLayout(&model.vertex_layout, elements, 4, 0);
  }
  ~CONFETTI_MODEL() { Main_GetMainHeap()->Free(elements, 0, __LINE__); }
  GFX_MODEL model{};
  GFX_DATA_FORMAT* elements = nullptr;
};

// The teams and box scores are shared game state, so SetUp keeps the pointers it replaces and
// TearDown puts them back for the tests that follow.
class Confetti : public ::testing::Test {
 protected:
  static constexpr uint32_t kBlock = 8u << 20;
  void SetUp() override {
    block_ = Window_AllocPages(kBlock, 1);
    ASSERT_NE(block_, nullptr);
    // The match's two teams and their score lines.
    kept_teams_[0] = GameMode_GetHomeTeam(), kept_teams_[1] = GameMode_GetAwayTeam();
    // The two sides differ in each component the tests compare, so a colour taken from the wrong
    // team shows.
    const uint8_t colours[2][2][3] = {{{0x10, 0x20, 0x30}, {0x40, 0x50, 0x60}}, {{0xFF, 0, 0}, {0, 0, 0xFF}}};
    for (int side = 0; side < 2; ++side) {
      teams_[side] = TEAMDATA{};
      std::memcpy(teams_[side].primary_colour, colours[side][0], 3);
      std::memcpy(teams_[side].secondary_colour, colours[side][1], 3);
      kept_boxes_[side] = Player_GetTeamGameRecord(side)->box_score;
      boxes_[side] = BoxScoreBlock{};
      Player_GetTeamGameRecord(side)->box_score = &boxes_[side];
    }
    GameMode_SetHomeTeam(&teams_[0]);
    GameMode_SetAwayTeam(&teams_[1]);
    Arena_SetUpConfetti(&model_.model, nullptr, nullptr);
  }
  void TearDown() override {
    // Shut down before the block is freed, since the confetti's heap lies in it.
    Arena_ShutdownConfetti();
    for (int side = 0; side < 2; ++side) Player_GetTeamGameRecord(side)->box_score = kept_boxes_[side];
    GameMode_SetHomeTeam(kept_teams_[0]);
    GameMode_SetAwayTeam(kept_teams_[1]);
    Window_FreePages(block_, kBlock);
  }
  // Adds to the box scores rather than setting them, so a caller wanting an exact score clears
  // them first.
  void Score(int32_t home, int32_t away) {
    Player_AddBoxPoints(&boxes_[0], home, 1);
    Player_AddBoxPoints(&boxes_[1], away, 1);
  }
  CONFETTI_MODEL model_;
  TEAMDATA teams_[2];
  TEAMDATA* kept_teams_[2] = {};
  BoxScoreBlock boxes_[2];
  BoxScoreBlock* kept_boxes_[2] = {};
  void* block_ = nullptr;
};

TEST_F(Confetti, FortyEightThousandPiecesStartOnTheLentBlockByTheirFormulasAndTheMainHeapIsUntouched) {
  EXPECT_EQ(ARENA_CONFETTI_SCENE, model_writer::ModelWriter_Hash(u"confetti"));
  const uint32_t before = Main_GetMainHeap()->GetAllocatedBytes();
  Arena_StartConfetti(block_, kBlock);
  ASSERT_EQ(Arena_IsConfettiRunning(), 1);
  EXPECT_EQ(Main_GetMainHeap()->GetAllocatedBytes(), before);
  const ARENA_CONFETTI_STATE& s = Arena_GetConfettiState();
  ASSERT_NE(s.emitter, nullptr);
  EXPECT_EQ(s.emitter->count, ARENA_CONFETTI_PIECES);
  EXPECT_EQ(s.emitter->write_index, 0);  // the ring went round once
  // Piece i's start: x = (i mod 256) x 2.9765625 - 381, y = 1828.8, z = (i / 256) x 5.000625 - 640.08,
  // quantised into the bounds.
  for (int32_t i : {0, 255, 256, 47999}) {
    // The chosen pieces are both ends of the first row, the start of the second and the last
    // piece. Piece 47999 is column 127 of row 187, so x = -2.9765625 and z is about 295.04.
    PARTICLESYSTEM_RECORD r;
    std::memcpy(&r, s.emitter->GetStream(1)->data + static_cast<size_t>(i) * 24, sizeof r);
    const float x = static_cast<float>(i % 256) * 2.9765625f - 381.0f;
    const float z = static_cast<float>(i / 256) * 5.000625f - 640.08f;
    // Compared exactly after quantising, so the expected value goes through the emitter's own
    // scale and bias.
    EXPECT_EQ(r.position[0], Particle_Quantise(x * s.emitter->scale[0] + s.emitter->bias[0])) << i;
    EXPECT_EQ(r.position[1], Particle_Quantise(1828.8f * s.emitter->scale[1] + s.emitter->bias[1])) << i;
    EXPECT_EQ(r.position[2], Particle_Quantise(z * s.emitter->scale[2] + s.emitter->bias[2])) << i;
    EXPECT_GE(r.payload[0], 0.0f);
    EXPECT_LT(r.payload[0], 110.0f);
  }
  Arena_AdvanceConfetti(0.5f);
  Arena_AdvanceConfetti(0.25f);
  Arena_UpdateConfetti();
  // The two advances add up, 0.5 + 0.25, although only one update follows them.
  EXPECT_FLOAT_EQ(s.emitter_time, 0.75f);
  Arena_StopConfetti();
  EXPECT_EQ(Arena_IsConfettiRunning(), 0);
  // Stopping lets go of the block but leaves it to its lender; the fixture frees it in TearDown.
  EXPECT_EQ(s.block, nullptr);
  Arena_AdvanceConfetti(1.0f);
  EXPECT_FLOAT_EQ(s.elapsed, 0.75f);  // stopped: no longer advanced
}

TEST_F(Confetti, ATiedGameTakesTheSecondTeamsColoursAndTheLeaderOtherwise) {
  const float* linear = Gfx_SrgbToLinearTable();
  struct ROW {
    int32_t home, away, side;
  };
  for (const ROW& r : {ROW{50, 50, 1}, ROW{60, 50, 0}, ROW{40, 50, 1}}) {
    // Cleared for each row because points add up: otherwise the second row would score 110 to 100
    // instead of 60 to 50.
    boxes_[0] = boxes_[1] = BoxScoreBlock{};
    Score(r.home, r.away);
    // Confirms that the rules read the fixture's box scores, on which the choice of team depends.
    ASSERT_EQ(Rules_GetSideScore(0), r.home);
    Arena_StartConfetti(block_, kBlock);
    ASSERT_EQ(Arena_IsConfettiRunning(), 1);
    const uint8_t* first = teams_[r.side].primary_colour;
    // The team's bytes are sRGB and index the table directly, while the confetti keeps linear
    // values.
    EXPECT_FLOAT_EQ(Arena_GetConfettiState().colours[0][0], linear[first[0]]) << r.home << "-" << r.away;
    EXPECT_FLOAT_EQ(Arena_GetConfettiState().colours[0][2], linear[first[2]]);
    EXPECT_FLOAT_EQ(Arena_GetConfettiState().colours[1][2], linear[teams_[r.side].secondary_colour[2]]);
    // The fourth component is a constant 1, not a value from the team's three bytes.
    EXPECT_FLOAT_EQ(Arena_GetConfettiState().colours[1][3], 1.0f);
    // Stopped in each round so that the next start picks its colours afresh and the last check
    // begins with the confetti off.
    Arena_StopConfetti();
  }
  // No block: the confetti stays off.
  Arena_StartConfetti(nullptr, kBlock);
  EXPECT_EQ(Arena_IsConfettiRunning(), 0);
}

}  // namespace camera_flashes_test

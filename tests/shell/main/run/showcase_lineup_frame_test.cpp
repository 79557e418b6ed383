// The 3-D lineups in the program's own frames, drawn through OpenGL in a
// window on an Xvfb server of the test's own (skipped with a message
// without a server or a context), over the shipped data set: the pregame's
// lineup calls load the showcase sets, the set is found, default players
// stand on its spots playing their poses, drawn by the showcase alone
// (their actors' own draws of those frames are not taken), and the fade
// ends the lineup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/players/clips/pose_pass.h"
#include "presentation/overlay/posed/showcase_draw.h"
#include "render/playermodel/player_model.h"

#include "league/records/teams/team_data.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "presentation/overlay/posed/showcase_scenes.h"
#include "presentation/overlay/posed/showcase_sets.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/program_window.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"

namespace showcase_lineup_frame_test {

// The largest channel difference of two RGBA pixels.
int32_t Distance(uint32_t a, uint32_t b) {
  int32_t most = 0;
  for (int32_t shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int32_t>((a >> shift) & 0xffu) - static_cast<int32_t>((b >> shift) & 0xffu)));
  return most;
}

int32_t NodeMode(const MATCH_PLAYER* record) {
  const auto* node = record ? static_cast<const PLAYERMODEL_NODE*>(record->draw_node) : nullptr;
  return node ? node->mode : -1;
}

class SHOWCASE_LINEUP_FRAME : public program_window::PROGRAM_WINDOW {
 protected:
  // With the owner's hand-over of this frame in: the match draw's own
  // requests leave the shown players undrawn and only theirs; the frames
  // drawn with the hand-over have the player's pixels, the one between
  // without it has not (read back in the first lineup only: the next one
  // runs behind the black the first's fade left). Three frames are run.
  void ShowsItsPlayersAlone(int32_t players, int32_t* frames, bool read_back) {
    const OVERLAY_SHOWCASE_RUN& run = Overlay_GetShowcaseRun();
    for (int32_t slot = 0; slot < players; ++slot)
      EXPECT_EQ(run.models[slot].model, reinterpret_cast<const MATCH_PLAYER*>(run.players[slot]))
          << "slot " << slot << " drawn with the match's record";
    // A whole side's slots are handed over in their own segments: the
    // first one's now.
    const SHOWCASE_DRAW_LIST& list = Overlay_GetShowcaseDrawList();
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.slots[0].model, &run.models[0]);
    Player_UpdateWorldPoses();
    EXPECT_EQ(NodeMode(list.slots[0].record), 0) << "the shown player's own draw not taken";
    if (players > 1) {
      EXPECT_GT(NodeMode(run.models[1].model), 0) << "a player not shown now asks for his own draw";
    }
    EXPECT_GT(NodeMode(Main_GetGamePlayer(1, 0)), 0) << "a player of the other side asks for his own draw";
    if (!read_back) return;
    const std::vector<uint32_t> with_a = ReadFrame();
    Overlay_ClearShowcaseDrawList();
    const std::vector<uint32_t> without = ReadFrame();
    Overlay_SubmitShowcaseModels();
    const std::vector<uint32_t> with_b = ReadFrame();
    *frames += 3;
    ASSERT_EQ(with_a.size(), without.size());
    ASSERT_EQ(with_b.size(), without.size());
    int32_t pixels = 0;
    // The match behind may move between the frames: a pixel counts when it
    // is near alike in both drawn frames and far from the one between.
    for (size_t i = 0; i < without.size(); ++i)
      pixels += Distance(with_a[i], with_b[i]) < 24 && Distance(with_a[i], without[i]) > 64 &&
                Distance(with_b[i], without[i]) > 64;
    EXPECT_GT(pixels, 200) << "the shown player's pixels";
  }
};

TEST_F(SHOWCASE_LINEUP_FRAME, ALineupFindsItsShippedSetPosesItsPlayersOnItsSpotsAndEndsWithTheFade) {
  ToTitle();
  VelkoMenu_SetEventController(process, 0);
  ASSERT_EQ(VelkoMenu_PushMenuByName(process, FEATURED_GAME_MENU), 1);
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "the match loaded";
  // The floor models draw once the match's shared player scenes are in.
  for (int32_t f = 0; f < 600 && !Util_FindContext(&Util_GetResourceRegistry().contexts, 0x3df16510u); ++f) Frame();
  ASSERT_NE(Util_FindContext(&Util_GetResourceRegistry().contexts, 0x3df16510u), nullptr);
  // The match's start makes its players' models before those scenes are
  // linked, which leaves their floor models without a body (culled, never
  // drawn): they are made again here, over the scenes.
  Match_Call("PlayerModel_DestroyMatchModels");
  Match_Call("PlayerModel_CreateMatchModels");
  Frames(10);

  const PREGAME_SERVICES& pregame = Presentation_GetPregameServices();
  ASSERT_NE(pregame.Overlay_LoadLineupPackage, nullptr);
  ASSERT_NE(pregame.Overlay_IsLineupDone, nullptr);
  const PLAYERDATA* five[5] = {};
  ASSERT_EQ(Presentation_GetLineupFive(Main_GetHomeGameTeam(), nullptr, five), 5);
  const void* handed[5] = {five[0], five[1], five[2], five[3], five[4]};
  // The single player's lineup fades at its end; the whole side's (early
  // fade) at its last but one cue, 3 s in, so the fade covers the last.
  const struct {
    int32_t kind, players;
    float done_at;
  } kCases[] = {{3, 1, 3.0f}, {1, 5, 3.0f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    pregame.Overlay_LoadLineupPackage(c.kind);
    pregame.Overlay_StartLineup(c.kind, handed);
    const OVERLAY_SHOWCASE_RUN& run = Overlay_GetShowcaseRun();
    EXPECT_EQ(run.active, 1);
    // The owner asks once a frame, as the lineup state does.
    int32_t frames = 0, started_at = -1, advanced = 0, done = 0;
    float last_times[OVERLAY_SHOWCASE_SLOTS] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    while (frames < 900 && !done) {
      Frame();
      done = pregame.Overlay_IsLineupDone();
      EXPECT_EQ(pregame.Overlay_IsLineupAborted(), 0);
      if (run.started && started_at < 0) started_at = frames;
      // A whole side's slots take turns, each playing in its segment.
      bool moved = false;
      for (int32_t slot = 0; slot < c.players; ++slot) {
        moved |= run.models[slot].primary.time != last_times[slot];
        last_times[slot] = run.models[slot].primary.time;
      }
      advanced += run.started && moved;
      ++frames;
      if (started_at >= 0 && frames == started_at + 30 && !done) ShowsItsPlayersAlone(c.players, &frames, &c == kCases);
    }
    ASSERT_GE(started_at, 0) << "the set was found in the shipped package";
    EXPECT_NE(Overlay_FindShowcaseSet(Overlay_GetShowcaseRow(c.kind).set_hash, 0), nullptr);
    EXPECT_EQ(done, 1) << "the fade ran";
    EXPECT_NEAR(static_cast<float>(frames - started_at) / 60.0f, c.done_at, 0.1f);
    EXPECT_GT(advanced, (frames - started_at) / 2) << "the clips ran";
    std::set<std::pair<float, float>> spots;
    for (int32_t slot = 0; slot < c.players; ++slot) {
      const OVERLAY_SHOWCASE_MODEL& m = run.models[slot];
      EXPECT_EQ(m.player, five[slot]);
      EXPECT_EQ(m.valid, 1) << "slot " << slot << " posed from the default clip set";
      EXPECT_EQ(m.heading, 32768) << "facing the camera";
      EXPECT_GE(m.position.z, 400.0f) << "on a spot of the set";
      spots.insert({m.position.x, m.position.z});
    }
    EXPECT_EQ(spots.size(), static_cast<size_t>(c.players)) << "each on his own spot";
    if (c.players == 1) EXPECT_EQ(run.models[0].position.x, 0.0f) << "the centre spot";
    EXPECT_GT(Overlay_GetShowcaseSetTime(run.set), 0.0f) << "the set's time ran";
    EXPECT_NEAR(pregame.Overlay_GetLineupTime(), static_cast<float>(frames) / 60.0f, 0.1f);
    pregame.Overlay_UnloadLineupPackage();
    EXPECT_EQ(Overlay_IsShowcaseActive(), 0);
  }
}

}  // namespace showcase_lineup_frame_test

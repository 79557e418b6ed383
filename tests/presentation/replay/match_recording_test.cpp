// A match records itself: 300 match frames of the fixture's live play go
// into the recorder's live document through the players' channels; the
// playable window grows, the players' keyframes come every 1/15 s with
// unchanged markers between, and seeking back 2 s and applying poses the
// players where they stood then.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/memory/main_heap.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "tests/support/replay_fixture.h"

namespace match_recording_test {

struct POSED {
  uint32_t id;
  float position[3];
};
std::vector<POSED> g_posed;

class MATCH_RECORDING : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    PLAYER_REPLAY_SERVICES s{};
    s.record = Replay_GetRecordServices();
    s.pose_player = [](const PLAYERDATA*, const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE*) {
      g_posed.push_back({r->identifier, {r->position[0], r->position[1], r->position[2]}});
    };
    Player_SetReplayServices(&s);
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) ASSERT_EQ(Replay_LinkChannel(&Player_GetReplayChannels()[i], 0), 1);
    Replay_ClearRecorder();
    Replay_ClearCaptureHolds();
  }
  void TearDown() override {
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) Replay_UnlinkChannel(&Player_GetReplayChannels()[i]);
    Replay_DestroyRecorder();
    REPLAY_TEST::TearDown();
  }
};

uint32_t ChannelKind(const REPLAY_STREAM* s, const REPLAY_FRAME* frame, uint16_t id) {
  // The frame's records follow its frame record (a WRAP sends to the ring start).
  const uint8_t* r = reinterpret_cast<const uint8_t*>(frame) + 16;
  for (;;) {
    uint32_t h;
    std::memcpy(&h, r, 4);
    if (Replay_RecordKind(h) == REPLAY_RECORD_WRAP) {
      r = static_cast<const uint8_t*>(Window_FromOffset(s->ring_start));
      continue;
    }
    if (Replay_RecordKind(h) == REPLAY_RECORD_FRAME || Replay_RecordKind(h) == REPLAY_RECORD_END) return 99;
    if (Replay_RecordChannelId(h) == id) return Replay_RecordKind(h);
    r += Replay_RecordWords(h) * 4;
  }
}

TEST_F(MATCH_RECORDING, ThreeHundredFramesRecordAndASeekBackTwoSecondsPosesThePlayersAsTheyStood) {
  StartReplayMatch();
  // Live play: the home side attacks, its point guard holding the ball.
  Util_GetGameRandomGenerator().Seed(7);
  GameType_SetState(GAME_STATE_LIVE);
  Rules_StartGameClock();
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    Place(a, -400.0f + 90.0f * static_cast<float>(i), d * (600.0f + 25.0f * static_cast<float>(i % 5)));
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
  Replay_ReleaseCapture(0);  // no hold: recording starts
  ASSERT_EQ(Replay_IsCapturing(), 1);
  REPLAY_STREAM* s = Replay_GetLiveStream();
  ASSERT_NE(s, nullptr);

  constexpr float kDt = 1.0f / 60.0f;
  std::vector<std::map<uint32_t, std::vector<float>>> stood;
  float window = 0.0f;
  int32_t grew = 0;
  for (uint32_t n = 0; n < 300; ++n) {
    ASSERT_EQ(Replay_BeginRecordedFrame(n, kDt), 1);
    // Every player walks his own way across the court (3 cm a frame).
    int32_t j = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++j)
      Place(a, a->physics->position[0] + (j % 2 ? 3.0f : -3.0f), a->physics->position[2] + 0.5f * static_cast<float>(j % 3));
    Player_StepGameFrame(kDt);
    std::map<uint32_t, std::vector<float>> places;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (Actor_GetCourtSlot(a) >= 1 && a->physics)
        places[Player_GetReplayActorId(a)] = {a->physics->position[0], a->physics->position[1],
                                              a->physics->position[2]};
    stood.push_back(places);
    ASSERT_EQ(Replay_EndRecordedFrame(), 1);
    const float now = Replay_GetWindowLength(s);
    ASSERT_GE(now, window) << n;
    grew += now > window;
    window = now;
  }
  EXPECT_GT(grew, 50);
  EXPECT_NEAR(window, 296 * kDt, 5 * kDt);  // the whole game: the ring never filled

  // The players' keyframes: each time the frame times have counted the
  // 1/15 s timer down (every fifth frame of 1/60 s in single precision),
  // unchanged markers between.
  int32_t gap = 0;
  for (float t = REPLAY_CAPTURE_INTERVAL; t > 0.0f; t -= kDt) ++gap;
  EXPECT_GE(gap * kDt, 1.0f / 15.0f - 1e-6f);
  EXPECT_LE(gap * kDt, 1.0f / 15.0f + kDt + 1e-6f);
  std::vector<uint32_t> keyed;
  for (REPLAY_FRAME* f = Replay_GetWindowFirst(s); f; f = Replay_GetNextFrame(s, f)) {
    const uint32_t kind = ChannelKind(s, f, REPLAY_TAG_ACTORS);
    ASSERT_TRUE(kind == REPLAY_RECORD_KEYFRAME || kind == REPLAY_RECORD_UNCHANGED) << f->value;
    if (kind == REPLAY_RECORD_KEYFRAME) keyed.push_back(f->value);
    EXPECT_EQ(ChannelKind(s, f, REPLAY_TAG_BALLS), REPLAY_RECORD_KEYFRAME);
  }
  ASSERT_GE(keyed.size(), 290u / gap);
  for (size_t i = 1; i < keyed.size(); ++i) EXPECT_EQ(keyed[i] - keyed[i - 1], static_cast<uint32_t>(gap)) << keyed[i];

  // Two seconds back from the window's end, at a keyframe.
  uint32_t target = keyed.back();
  for (uint32_t k : keyed)
    if (k + 120 <= keyed.back()) target = k;
  const float at = Replay_GetFrameTime(s, target);
  ASSERT_GE(at, 0.0f);
  EXPECT_NEAR(Replay_GetWindowLength(s) - at, 2.0f, 0.1f);
  ASSERT_EQ(Replay_Seek(s, at + 1e-5f), 1);
  ASSERT_EQ(Replay_GetPlayFrame(s)->value, target);
  g_posed.clear();
  Replay_ApplyPosition(s);
  ASSERT_EQ(g_posed.size(), stood[target].size());
  for (const POSED& p : g_posed) {
    ASSERT_EQ(stood[target].count(p.id), 1u);
    const std::vector<float>& then = stood[target][p.id];
    // Stored in whole centimetres.
    for (int32_t k : {0, 2}) EXPECT_NEAR(p.position[k], then[k], 1.0f) << p.id;
  }
  // They stood elsewhere at the end: the seek took them back.
  float moved = 0.0f;
  for (const POSED& p : g_posed) moved += std::fabs(p.position[0] - stood.back()[p.id][0]);
  EXPECT_GT(moved, 10.0f);
}

}  // namespace match_recording_test

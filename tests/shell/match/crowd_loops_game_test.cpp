// The crowd heard in the program's own game on the built data set: the
// match loads the crowd package; the test, standing in for the arena's
// crowd code, starts the set of eight loops on the package's crowd beds
// with their level mapped from the crowd momentum, and posts the made
// baskets and changes of possession to the momentum as the director-event
// history will. A home basket that raises the momentum makes the loops
// louder in the output of SDL's disk audio driver (the spans they were heard
// in read by the file's offsets, so other sounds of the game between them
// do not count); while capture records, the "3C" channel takes 32 bytes a
// frame.
#include <gtest/gtest.h>

#include "tests/support/disk_audio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/crowd/crowd_loop.h"
#include "audio/crowd/crowd_loop_set.h"
#include "audio/crowd/crowd_momentum.h"
#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handlers.h"
#include "audio/system/audio_services.h"
#include "audio/voice/voice_engine.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "platform/audio/audio_device.h"
#include "presentation/arena/audio/crowd_cues.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "tools/audio/sound_set_writer.h"

namespace crowd_loops_game_test {

constexpr int32_t kHeardFrames = 45;
constexpr float kRise = 5.0f;

struct CROWD_STAND_IN {
  static inline CROWD_STAND_IN* self = nullptr;
  const test_support::DISK_AUDIO* disk = nullptr;
  AUDIO_SERVICES services{};
  const AUDIO_SERVICES* program_services = nullptr;
  std::unique_ptr<CROWD_LOOP_STEREOSTREAM> owned[AUDIO_CROWD_LOOP_COUNT];
  CROWD_LOOP* loops[AUDIO_CROWD_LOOP_COUNT] = {};
  int32_t phase = -1;  // 0 heard before, 1 waiting for a rise, 2 heard after, 3 done
  int32_t frames = 0;
  int32_t package_found = 0, ready = 0;
  int32_t offence = -1, last[2] = {0, 0};
  int32_t home_basket_pending = 0;
  float momentum_before = 0.0f, momentum_after = 0.0f;
  // The disk file's offsets at the start and end of the spans heard before
  // and after the basket.
  long spans[2][2] = {};
  // Capture: recording during phase 0; what was reserved, per frame.
  int32_t capturing = 0, linked = 0, unlinked = 0;
  std::vector<int32_t> reserved_per_frame;
  int32_t reserved_this_frame = 0;
  float area[8] = {};
  decltype(GAMETYPE_SOUND_SERVICES::play) original_play = nullptr;

  static void* Reserve(void* clip, int32_t size) {
    if (!self->capturing || clip != Audio_GetCrowdLoopCaptureChannel() || size != 32) return nullptr;
    ++self->reserved_this_frame;
    return self->area;
  }

  long FileSize() const {
    struct stat st {};
    return stat(disk->File().c_str(), &st) == 0 ? long(st.st_size) : 0;
  }

  void Post(const AUDIO_MOMENTUM_EVENT& e) { Audio_OnMomentumEvent(&e); }
  void FeedMomentum() {
    const RULES_STATE* rules = Rules_GetState();
    const int32_t side = rules && rules->offence == Player_GetTeamGameRecord(0) ? 0 : 1;
    for (int32_t s = 0; s < 2; ++s) {
      const int32_t score = Rules_GetSideScore(s);
      if (score > last[s]) {
        AUDIO_MOMENTUM_EVENT e{};
        e.id = AUDIO_MOMENTUM_EVENT_SHOT_OUTCOME;
        e.side = s;
        e.made[0] = 1;
        e.points = int8_t(score - last[s]);
        e.home_score = s == 0 ? score : last[0];
        e.away_score = s == 1 ? score : last[1];
        Post(e);
        if (s == 0) home_basket_pending = 1;
      }
      last[s] = score;
    }
    if (side != offence) {
      AUDIO_MOMENTUM_EVENT e{};
      e.id = AUDIO_MOMENTUM_EVENT_CHANGE_OF_POSSESSION;
      e.side = side;
      Post(e);  // recomputes the momentum
      offence = side;
    }
  }

  void Start() {
    // The arena's own crowd sound is stopped: the test's loops stand in for
    // it on the loop set. The crowd cues' two channels close too: the eight
    // streamed stand-ins need their stream blocks.
    Arena_StopCrowdAudio();
    Arena_GetCrowdCues()->ShutdownChannels();
    const uint32_t beds = SoundSetWriter_NameHash("crowd-beds");
    package_found = Util_FindResourceItem(0, beds, AUDIO_STREAMBANK_RESOURCE_TYPE, nullptr) != nullptr;
    program_services = &Audio_GetServices();
    services = *program_services;
    services.Replay_LinkClip = [](void*) { ++self->linked; };
    services.Replay_UnlinkClip = [](void*) { ++self->unlinked; };
    services.Replay_ReserveCaptureData = &Reserve;
    Audio_SetServices(&services);
    // The arena maps the momentum it starts with to the middle of its
    // range; ten points more reach the top.
    momentum_before = Audio_GetMomentum();
    Audio_SetCrowdExcitementSource([] { return Audio_GetMomentum(); });
    ready = 1;
    for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i) {
      owned[i] = std::make_unique<CROWD_LOOP_STEREOSTREAM>(Audio_GetCrowdLoopsBus(), beds, uint32_t(i % 4));
      owned[i]->SetLevelRange(0.1f, 1.0f);
      owned[i]->SetLevel(CROWD_LOOP_LEVEL_MAPPED, momentum_before - 10.0f, momentum_before + 10.0f, 0.0f);
      ready &= owned[i]->part.ready;
      loops[i] = owned[i].get();
    }
    Audio_StartCrowdLoops(loops);
    phase = 0;
    spans[0][0] = FileSize();
  }

  void Stop() {
    Audio_StopCrowdLoops();
    for (auto& l : owned) l.reset();
    Audio_SetCrowdExcitementSource(nullptr);
    Audio_SetServices(program_services);
    phase = 3;
    Rules_SetGameOver(1);
    Rules_EndGame(0);
    GameType_SetState(12);
  }

  // Every other sound of the game is kept out, so that the mix holds only
  // the crowd.
  static int32_t Mute(uint32_t, const GAME_ACTOR*, const GAME_BALL*, float, GAMETYPE_SOUND_END, void*) { return 0; }

  static void OnFrame(int64_t, void* context) {
    CROWD_STAND_IN* s = static_cast<CROWD_STAND_IN*>(context);
    GAMETYPE_SOUND_SERVICES& sounds = GameType_GetSoundServices();
    if (sounds.play != &Mute) {
      s->original_play = sounds.play;
      sounds.play = &Mute;
    }
    if (s->phase == 3) return;
    if (s->phase < 0) {
      if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
      s->Start();
    }
    s->FeedMomentum();
    s->reserved_this_frame = 0;
    Audio_UpdateCrowdLoops(1.0f / 60);
    if (s->phase == 0) s->reserved_per_frame.push_back(s->reserved_this_frame);
    if (s->phase == 0 || s->phase == 2) {
      usleep(17000);  // real time, so that the device mixes it
      if (++s->frames < kHeardFrames) return;
      s->frames = 0;
      s->spans[s->phase == 0 ? 0 : 1][1] = s->FileSize();
      if (s->phase == 2) {
        s->Stop();
        return;
      }
      s->phase = 1;
      s->capturing = 0;
      Audio_PauseCrowdLoops();  // quiet while the game runs on unheard
      return;
    }
    // Waiting: a home basket, then the change of possession that follows
    // it recomputes the momentum. A game without such a basket ends as it
    // ends, and the next seed is tried.
    if (s->home_basket_pending && s->offence == 1) {
      s->home_basket_pending = 0;
      if (Audio_GetMomentum() >= s->momentum_before + kRise) {
        s->momentum_after = Audio_GetMomentum();
        Audio_ResumeCrowdLoops();
        s->phase = 2;
        s->spans[1][0] = s->FileSize();
      }
    }
  }
};

// Mean power of the 0.1 s windows of the stereo float samples that lie
// between two byte offsets of the file, and how many there were.
double SpanPower(const std::vector<float>& mix, const long span[2], int32_t* windows) {
  constexpr size_t kWindow = 4800 * 2;
  const size_t end = std::min(mix.size(), size_t(span[1]) / sizeof(float));
  double power = 0.0;
  *windows = 0;
  for (size_t at = size_t(span[0]) / sizeof(float) & ~size_t(1); at + kWindow <= end; at += kWindow, ++*windows) {
    double e = 0.0;
    for (size_t i = at; i < at + kWindow; ++i) e += double(mix[i]) * mix[i];
    power += e / double(kWindow);
  }
  return *windows ? power / *windows : 0.0;
}

class CROWD_LOOPS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(CROWD_LOOPS_GAME, AHomeBasketRaisesTheMomentumAndTheLoopsGetLouderOnTheDiskOutput) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";

  CROWD_STAND_IN crowd;
  CROWD_STAND_IN::self = &crowd;
  crowd.disk = &disk;
  for (uint32_t seed = 1; seed <= 8 && crowd.phase != 3; ++seed) {
    crowd.phase = -1;
    crowd.frames = 0;
    crowd.offence = -1;
    crowd.last[0] = crowd.last[1] = 0;
    crowd.reserved_per_frame.clear();
    crowd.capturing = 1;
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = seed;
    options.frame = &CROWD_STAND_IN::OnFrame;
    options.context = &crowd;
    KZMATCH_RESULT result;
    ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
    if (crowd.phase != 3 && crowd.phase >= 0) {
      Audio_StopCrowdLoops();
      for (auto& l : crowd.owned) l.reset();
      Audio_SetCrowdExcitementSource(nullptr);
      Audio_SetServices(crowd.program_services);
    }
  }
  GameType_GetSoundServices().play = crowd.original_play;
  const std::vector<float> mix = disk.Close();  // the device closed: the file is complete

  EXPECT_EQ(crowd.package_found, 1) << "the match loaded the crowd package";
  EXPECT_EQ(crowd.ready, 1) << "every loop opened its crowd bed";
  EXPECT_GE(crowd.linked, 1);
  ASSERT_EQ(crowd.phase, 3) << "a home basket raised the momentum by " << kRise;
  EXPECT_GE(crowd.momentum_after, crowd.momentum_before + kRise);
  ASSERT_EQ(crowd.reserved_per_frame.size(), size_t(kHeardFrames));
  for (int32_t n : crowd.reserved_per_frame) EXPECT_EQ(n, 1) << "one 32-byte record a frame";
  int32_t windows[2] = {};
  const double before = SpanPower(mix, crowd.spans[0], &windows[0]);
  const double after = SpanPower(mix, crowd.spans[1], &windows[1]);
  std::printf("[ crowd ] momentum %.1f -> %.1f, the loops' power %.4f -> %.4f (%.2f of before)\n", crowd.momentum_before,
              crowd.momentum_after, before, after, before > 0.0 ? after / before : 0.0);
  ASSERT_GE(windows[0], 5) << "the loops were heard before";
  ASSERT_GE(windows[1], 5) << "and after";
  EXPECT_GT(before, 1e-4) << "the loops are heard at the level the momentum maps to";
  EXPECT_GT(after, before * 1.2) << "louder with the momentum";
}

}  // namespace crowd_loops_game_test

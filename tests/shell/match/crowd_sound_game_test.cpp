// The arena's crowd heard in the program's own game on the built data set:
// nothing stands in for the crowd. The match starts the arena's eight loops
// from the shipped sound set and its frame steps the game's intensity,
// which mixes them; SDL's disk audio driver writes the output, which is
// read back. Every other sound of the game is kept out, so the mix holds
// only the crowd. The first second of live play is heard in nearly every
// 100 ms window, and the second after a home basket is louder than the
// second before it: the made shot swells the crowd.
#include <gtest/gtest.h>

#include "tests/support/disk_audio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/crowd/crowd_loop.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "audio/speech/speech_lookup.h"
#include "presentation/arena/audio/crowd_cues.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "presentation/arena/audio/public_address.h"
#include "presentation/arena/audio/speech_schedule.h"
#include "presentation/replay/director_events.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace crowd_sound_game_test {

constexpr int32_t kHeardFrames = 60;  // a second of play heard, in real time

struct LISTENER {
  static inline LISTENER* self = nullptr;
  const test_support::DISK_AUDIO* disk = nullptr;
  // 0 hearing the first second of play, 1 waiting for a home basket with
  // the last second kept, 2 hearing the second after it, 3 done.
  int32_t phase = -1;
  int32_t frames = 0;
  int32_t home_score = 0;
  int32_t started = 0;  // loops the arena started
  // The last second's frames: the disk file's size, the loops' output to
  // the crowd bus and the crowd's excitement (a ring while waiting).
  struct FRAME {
    long size = 0;
    float output = 0.0f, excitement = 0.0f;
  };
  FRAME ring[kHeardFrames] = {};
  int32_t kept = 0;
  // Means of the loops' output and the excitement over the second before
  // the basket and the second after it.
  float output[2] = {}, excitement[2] = {};
  // The disk file's offsets: the first second of play, the second before
  // the basket, the second after it.
  long spans[3][2] = {};
  decltype(GAMETYPE_SOUND_SERVICES::play) original_play = nullptr;

  long FileSize() const {
    struct stat st {};
    return stat(disk->File().c_str(), &st) == 0 ? long(st.st_size) : 0;
  }
  static int32_t Mute(uint32_t, const GAME_ACTOR*, const GAME_BALL*, float, GAMETYPE_SOUND_END, void*) { return 0; }

  static void OnFrame(int64_t, void* context) {
    LISTENER* s = static_cast<LISTENER*>(context);
    GAMETYPE_SOUND_SERVICES& sounds = GameType_GetSoundServices();
    if (sounds.play != &Mute) {
      s->original_play = sounds.play;
      sounds.play = &Mute;
    }
    if (s->phase == 3) return;
    const int32_t score = Rules_GetSideScore(0);
    const int32_t home_basket = score > s->home_score;
    s->home_score = score;
    if (s->phase < 0) {
      if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
      s->started = 0;
      for (const CROWD_LOOP* l : Arena_GetCrowdSoundState().loops) s->started += l && l->playing;
      s->phase = 0;
      s->spans[0][0] = s->FileSize();
    }
    const FRAME now{s->FileSize(), Arena_GetCrowdLoopOutput(), Arena_GetCrowdExcitement()};
    if (s->phase == 1 && home_basket && s->kept >= kHeardFrames) {
      // The ring's oldest frame starts the second before.
      const FRAME& oldest = s->ring[s->kept % kHeardFrames];
      s->spans[1][0] = oldest.size;
      s->spans[1][1] = now.size;
      for (const FRAME& f : s->ring) {
        s->output[0] += f.output / kHeardFrames;
        s->excitement[0] += f.excitement / kHeardFrames;
      }
      s->phase = 2;
      s->frames = 0;
      s->spans[2][0] = now.size;
    }
    if (s->phase == 1) s->ring[s->kept++ % kHeardFrames] = now;
    if (s->phase == 2) {
      s->output[1] += now.output / kHeardFrames;
      s->excitement[1] += now.excitement / kHeardFrames;
    }
    usleep(17000);  // real time, so that the device mixes it
    if (s->phase == 1 || ++s->frames < kHeardFrames) return;
    s->spans[s->phase == 0 ? 0 : 2][1] = s->FileSize();
    s->frames = 0;
    s->phase = s->phase == 0 ? 1 : 3;
  }
};

// Of the 100 ms windows of the stereo float samples between two byte
// offsets: the share heard, and the mean power.
struct SPAN_MEASURE {
  float heard = 0.0f;
  double power = 0.0;
  int32_t windows = 0;
};
SPAN_MEASURE Measure(const std::vector<float>& mix, long from, long to) {
  constexpr size_t kWindow = 4800 * 2;
  SPAN_MEASURE m;
  int32_t heard = 0;
  const size_t end = std::min(mix.size(), size_t(to) / sizeof(float));
  for (size_t at = size_t(from) / sizeof(float) & ~size_t(1); at + kWindow <= end; at += kWindow) {
    double e = 0;
    for (size_t i = at; i < at + kWindow; ++i) e += double(mix[i]) * mix[i];
    e /= double(kWindow);
    ++m.windows;
    heard += std::sqrt(e) > 1e-3;
    m.power += e;
  }
  if (m.windows) {
    m.heard = float(heard) / float(m.windows);
    m.power /= m.windows;
  }
  return m;
}

class CROWD_SOUND_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(CROWD_SOUND_GAME, TheArenasLoopsAreHeardThroughPlayAndSwellAfterAHomeBasket) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  LISTENER listener;
  listener.disk = &disk;
  LISTENER::self = &listener;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 1;
  options.frame = &LISTENER::OnFrame;
  options.context = &listener;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  GameType_GetSoundServices().play = listener.original_play;
  const std::vector<float> mix = disk.Close();

  EXPECT_EQ(listener.started, ARENA_CROWD_LOOPS) << "every loop of the arena's crowd plays";
  ASSERT_EQ(listener.phase, 3) << "the home side scored in the game";
  const SPAN_MEASURE play = Measure(mix, listener.spans[0][0], listener.spans[0][1]);
  const SPAN_MEASURE before = Measure(mix, listener.spans[1][0], listener.spans[1][1]);
  const SPAN_MEASURE after = Measure(mix, listener.spans[2][0], listener.spans[2][1]);
  std::printf("[ crowd ] heard %.3f of %d windows of play; around a home basket: power %.3g -> %.3g (%.3f of before), "
              "loops %.3f -> %.3f, excitement %.3f -> %.3f\n",
              play.heard, play.windows, before.power, after.power, before.power > 0.0 ? after.power / before.power : 0.0,
              listener.output[0], listener.output[1], listener.excitement[0], listener.excitement[1]);
  ASSERT_GE(play.windows, 5);
  ASSERT_GE(before.windows, 5);
  ASSERT_GE(after.windows, 5);
  EXPECT_GE(play.heard, 0.9f) << "the crowd is heard through play";
  EXPECT_GE(after.heard, 0.9f);
  // The idle murmur at least, about a third of full scale, and more after
  // the basket: the crowd's excitement swells and the loops follow it.
  EXPECT_GT(listener.output[0], 0.2f);
  EXPECT_GT(listener.excitement[1], listener.excitement[0]);
  EXPECT_GT(listener.output[1], listener.output[0]);
  EXPECT_GT(after.power, before.power) << "the crowd bus is louder in the second after the basket";
}

// A sound asked in the program's game with the crowd silenced: the match
// builds the arena's speech lookups from the shipped schedule in
// "patchableaudio.iff"; what its native asks is heard on the disk output
// where nothing was before. The probe reads the built lookup at live play,
// the ask runs after the quiet span.
struct ANNOUNCER {
  const test_support::DISK_AUDIO* disk = nullptr;
  int32_t (*probe)() = nullptr;
  int32_t (*ask)() = nullptr;
  int32_t phase = -1;  // 0 quiet, 1 after the line, 2 done
  int32_t frames = 0;
  int32_t has_line = 0, queued = 0, built = 0, schedule = 0;
  long spans[2][2] = {};
  decltype(GAMETYPE_SOUND_SERVICES::play) original_play = nullptr;

  long FileSize() const {
    struct stat st {};
    return stat(disk->File().c_str(), &st) == 0 ? long(st.st_size) : 0;
  }
  static void OnFrame(int64_t, void* context) {
    ANNOUNCER* s = static_cast<ANNOUNCER*>(context);
    GAMETYPE_SOUND_SERVICES& sounds = GameType_GetSoundServices();
    if (sounds.play != &LISTENER::Mute) {
      s->original_play = sounds.play;
      sounds.play = &LISTENER::Mute;
    }
    if (s->phase == 2) return;
    if (s->phase < 0) {
      if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
      Arena_StopCrowdAudio();
      s->schedule = Arena_GetSpeechScheduleCount();
      s->built = Arena_GetBuiltSpeechLookupCount();
      s->has_line = s->probe();
      s->phase = 0;
    }
    usleep(17000);
    // The quiet span starts once the crowd's last output has left the
    // device's buffer.
    if (s->phase == 0 && s->frames == 15) s->spans[0][0] = s->FileSize();
    if (++s->frames < (s->phase == 0 ? 45 : 30)) return;
    s->frames = 0;
    s->spans[s->phase][1] = s->FileSize();
    if (s->phase == 0) {
      s->queued = s->ask();
      s->spans[1][0] = s->FileSize();
    }
    ++s->phase;
  }

  // Plays a game with it; the mix read back.
  std::vector<float> Play(test_support::DISK_AUDIO* audio) {
    disk = audio;
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = 1;
    options.frame = &ANNOUNCER::OnFrame;
    options.context = this;
    KZMATCH_RESULT result;
    EXPECT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
    GameType_GetSoundServices().play = original_play;
    return audio->Close();
  }
};

class PA_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

// The public-address announcer: a jersey line queued by its native is
// heard, and the request is logged with its line.
TEST_F(PA_GAME, TheScheduleBuildsThePaLookupAndAJerseyLineQueuedByItsNativeIsHeard) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  ANNOUNCER announcer;
  announcer.probe = [] {
    SPEECH_TAKE_RECORD takes{};
    return Arena_GetSpeechLookup(ARENA_PA_LOOKUP)->GetTakes(9023, 0, &takes) && takes.count > 0 ? 1 : 0;
  };
  announcer.ask = [] {
    Arena_ClearPALog();
    return Arena_ScriptPlayPALine(9023, 1);
  };
  const std::vector<float> mix = announcer.Play(&disk);

  EXPECT_GE(announcer.schedule, 1) << "the match read the shipped schedule";
  EXPECT_GE(announcer.built, 1);
  EXPECT_EQ(announcer.has_line, 1) << "the PA lookup holds the jersey line 9023";
  ASSERT_EQ(announcer.queued, 1);
  ASSERT_GE(Arena_GetPALog().count, 1);
  EXPECT_EQ(Arena_GetPALog().requests[0].line, 9023);
  const SPAN_MEASURE quiet = Measure(mix, announcer.spans[0][0], announcer.spans[0][1]);
  const SPAN_MEASURE line = Measure(mix, announcer.spans[1][0], announcer.spans[1][1]);
  std::printf("[ pa ] schedule %d rows, %d lookups; heard %.3f before the line, %.3f after (power %.3g)\n",
              announcer.schedule, announcer.built, quiet.heard, line.heard, line.power);
  EXPECT_EQ(quiet.heard, 0.0f) << "nothing else is heard";
  EXPECT_GT(line.heard, 0.3f) << "the announcer is";
}

// A crowd cue: the schedule binds the crowd package's cue table into the
// crowd cue lookup; the small cheer started by its native opens a channel
// and is heard.
class CROWD_CUE_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(CROWD_CUE_GAME, TheScheduleBindsTheCueTableAndACheerStartedByItsNativeIsHeard) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  ANNOUNCER cue;
  constexpr int32_t kSmallCheer = 14;  // "E_CAC_CGS"
  cue.probe = [] {
    return Arena_GetSpeechLookup(EVENT_RESPONSE_CROWD_LOOKUP)->GetKeyValue(Arena_HashCrowdCueName(kSmallCheer));
  };
  cue.ask = [] {
    Arena_ScriptStartCrowdCue(kSmallCheer, 0, 0, 0, 80, 80, 0, 0, 1, 0, 0.0f);
    const CEventResponseCrowd* c = Arena_GetCrowdCues();
    return c->ChannelValue(0) != -1 || c->ChannelValue(1) != -1 ? 1 : 0;
  };
  const std::vector<float> mix = cue.Play(&disk);

  EXPECT_GE(cue.schedule, 2);
  EXPECT_GE(cue.built, 2);
  EXPECT_EQ(cue.has_line, 20) << "the cue's priority in its table";
  ASSERT_EQ(cue.queued, 1) << "a channel plays the cue";
  const SPAN_MEASURE quiet = Measure(mix, cue.spans[0][0], cue.spans[0][1]);
  const SPAN_MEASURE heard = Measure(mix, cue.spans[1][0], cue.spans[1][1]);
  std::printf("[ cue ] heard %.3f before the cue, %.3f after (power %.3g)\n", quiet.heard, heard.heard, heard.power);
  EXPECT_EQ(quiet.heard, 0.0f) << "nothing else is heard";
  EXPECT_GT(heard.heard, 0.3f) << "the cheer is";
}

// The audio rules answer the play with the crowd's natives: the crowd
// cheers at each basket (its cheer reaction restarts in the frame the made
// shot is posted, or the next) and sighs at a miss. The game ends once three
// baskets and a sigh have been seen.
class CROWD_RULES_GAME : public program_game::PROGRAM_GAME {};

struct CROWD_RULES {
  int32_t baskets = 0, cheers_at_baskets = 0, sighs = 0, ended = 0;
  const DIRECTOR_EVENT* seen = nullptr;
  int64_t basket_frame = -10;
  float cheer = 0.0f, sigh = 0.0f;
  static void OnFrame(int64_t frame, void* context) {
    CROWD_RULES* w = static_cast<CROWD_RULES*>(context);
    if (w->ended) return;
    // The made shots posted since the last frame (free throws score apart).
    const DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
    for (const DIRECTOR_EVENT* e = newest; e && e != w->seen; e = Replay_GetOlderEvent(e))
      if (Replay_GetEventId(e) == DIRECTOR_EVENT_MADE_SHOT) {
        ++w->baskets;
        w->basket_frame = frame;
      }
    w->seen = newest;
    const float cheer = Arena_GetTimeSinceCrowdReaction(1), sigh = Arena_GetTimeSinceCrowdReaction(3);
    if (cheer < w->cheer && frame - w->basket_frame <= 1) ++w->cheers_at_baskets;
    if (sigh < w->sigh) ++w->sighs;
    w->cheer = cheer;
    w->sigh = sigh;
    if (w->baskets < 3 || !w->sighs) return;
    w->ended = 1;
    Rules_SetGameOver(1);
    Rules_EndGame(0);
    GameType_SetState(12);
  }
};

TEST_F(CROWD_RULES_GAME, TheAudioRulesCheerEachBasketAndSighAtAMiss) {
  CROWD_RULES rules;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &CROWD_RULES::OnFrame;
  options.context = &rules;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  ASSERT_TRUE(rules.ended) << "three baskets and a miss in the game";
  std::printf("[ crowd rules ] %d baskets, %d cheered at once; %d sighs\n", rules.baskets, rules.cheers_at_baskets,
              rules.sighs);
  EXPECT_EQ(rules.cheers_at_baskets, rules.baskets);
  EXPECT_GE(rules.sighs, 1);
}

}  // namespace crowd_sound_game_test

// Commentary in the program's own game on the built data set: the match
// preparation loads the spoken package "commentary.iff", the match start
// attaches its lookups and starts commentary, and a generic line asked as
// a rule native asks it plays on the commentary player's stream from the match's
// own frames; the same line queued meanwhile follows it with the stream
// turned down to half, and SDL's disk driver holds each at its stream's
// level through the CommentaryVoice bus. The crowd and the ambience are
// stopped at tip-off, so that the lines are all the file holds after the
// ask. The package's prebuilt cache is bound and answers its line from
// memory.
#include <gtest/gtest.h>

#include "tests/support/disk_audio.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "audio/speech/commentary_player.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/commentary_speech.h"
#include "audio/speech/speech_cache.h"
#include "audio/speech/speech_lookup.h"
#include "audio/voice/voice_engine.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "platform/audio/audio_device.h"
#include "presentation/arena/audio/arena_audio.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "presentation/arena/audio/venue_ambience.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace commentary_game_test {

struct COMMENTARY_WATCH {
  decltype(GAMETYPE_SOUND_SERVICES::play) original = nullptr;
  std::string file;
  int32_t enabled = 0, asked = 0, ended = 0, frames_after = 0, live_frames = 0;
  // Where the device's output had come to at the ask, in samples.
  size_t asked_at = 0;
  int32_t answers[2] = {0, 0};
  int32_t line_id = -1;
  float level[2] = {0, 0};
  int32_t second_started = 0;
  int32_t caches = 0, cached_kind = -1;

  // Only commentary is let into the mix.
  static int32_t Silent(uint32_t, const GAME_ACTOR*, const GAME_BALL*, float, GAMETYPE_SOUND_END, void*) { return 0; }
  static void OnFrame(int64_t, void* context) {
    COMMENTARY_WATCH* w = static_cast<COMMENTARY_WATCH*>(context);
    if (w->ended) return;
    GAMETYPE_SOUND_SERVICES& sv = GameType_GetSoundServices();
    if (sv.play != &Silent) {
      w->original = sv.play;
      sv.play = &Silent;
    }
    w->enabled |= Audio_IsCommentaryEnabled();
    COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
    if (!w->asked) {
      if (!Audio_IsCommentaryEnabled() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
      if (w->live_frames++ == 0) {
        Arena_StopCrowdAudio();
        Arena_StopAmbience();
      }
      // Real time until the device has played out what it mixed before.
      if (w->live_frames < 30 || Audio_IsCommentaryBusy()) {
        usleep(17000);
        return;
      }
      std::error_code ec;
      const auto bytes = std::filesystem::file_size(w->file, ec);
      w->asked_at = ec ? 0 : size_t(bytes / sizeof(float));
      // As the rule native asks: line, take 1, no alternative, variant 0,
      // no director subject.
      // The package's prebuilt cache is bound and answers its line first.
      w->caches = Audio_GetSpeechCacheCount();
      SPEECH_LINE_REF cached{};
      if (Audio_GetSpeechLookup(0)->GetLine(7001, 0, 1, &cached)) w->cached_kind = cached.kind;
      w->answers[0] = Audio_PlayGenericLine(7003, 1, -1, 0, -1);
      w->answers[1] = Audio_PlayGenericLine(7003, 1, -1, 0, -1);
      w->asked = 1;
      if (p && SEQUENCE_STREAM::IsBusy(&p->stream)) {
        w->line_id = p->stream.sequence.segments[0].line_id;
      }
    }
    // Real time from the first line on, so that the device mixes it.
    usleep(17000);
    if (p && Audio_IsCommentaryBusy()) {
      const int32_t second = p->queue_count == 0 && w->level[0] > 0.0f;
      w->second_started |= second;
      // The bus tuning writes the CommentaryVoice bus every frame; the
      // stream's own level is the caller's.
      SEQUENCE_STREAM::SetVolume(&p->stream, second ? 0.5f : 1.0f);
      if (SEQUENCE_STREAM::IsBusy(&p->stream)) w->level[second] = p->stream.effective;
      return;
    }
    if (++w->frames_after >= 20) {
      w->ended = 1;
      if (p) SEQUENCE_STREAM::SetVolume(&p->stream, 1.0f);
      Rules_SetGameOver(1);
      Rules_EndGame(0);
      GameType_SetState(12);
    }
  }
};

class COMMENTARY_GAME : public program_game::PROGRAM_GAME {};

// The program's report of each commentary request, heard on its way.
std::vector<std::string> reported;
void (*program_report)(const char*) = nullptr;
void Report(const char* text) {
  reported.push_back(text);
  if (program_report) program_report(text);
}

TEST_F(COMMENTARY_GAME, AGenericLineAskedInTheProgramsGameIsHeardOnTheDiskDriverAndTheNextFollows) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";

  COMMENTARY_WATCH watch;
  watch.file = disk.File();
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &COMMENTARY_WATCH::OnFrame;
  options.context = &watch;
  program_report = Audio_GetCommentaryReport();
  Audio_SetCommentaryReport(&Report);
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  Audio_SetCommentaryReport(program_report);
  if (watch.original) GameType_GetSoundServices().play = watch.original;
  // Each request is one line of the program's report, named by its line,
  // take and variant.
  EXPECT_EQ(reported, (std::vector<std::string>(2, "commentary request 07003-001 variant 0")));
  EXPECT_FALSE(Audio_IsCommentaryEnabled()) << "the match end stops commentary";
  // The match end leaves phase 2; the front end entered after it asks for
  // the patchable audio again (phase 1).
  EXPECT_NE(Arena_GetArenaAudioPhase(), 2);
  const std::vector<float> mix = disk.Close();  // the device closed: the file is complete

  ASSERT_TRUE(watch.enabled) << "the match start started commentary";
  ASSERT_TRUE(watch.asked);
  EXPECT_EQ(watch.answers[0], 1);
  EXPECT_EQ(watch.answers[1], 1) << "queued behind the first";
  EXPECT_EQ(watch.line_id, 7003);
  EXPECT_EQ(watch.caches, 1);
  EXPECT_EQ(watch.cached_kind, SPEECH_LINE_RESIDENT);
  ASSERT_TRUE(watch.second_started) << "the second line followed";
  ASSERT_GT(watch.level[0], 0.0f);
  ASSERT_GT(watch.level[1], 0.0f);
  ASSERT_LT(watch.level[1], watch.level[0]) << "the second line is turned down";
  // After the ask the file holds the two recordings back to back: split at
  // the middle of the sounding span, each half's peak is its line's level.
  size_t first = mix.size(), last = 0;
  for (size_t i = watch.asked_at & ~size_t(1); i + 1 < mix.size(); i += 2)
    if (std::fabs(mix[i]) > 1e-4f || std::fabs(mix[i + 1]) > 1e-4f) {
      first = std::min(first, i);
      last = i;
    }
  ASSERT_LT(first, last) << "the lines reached the file";
  EXPECT_GT((last - first) / 2, size_t(48000 / 2)) << "two spoken lines, each longer than a quarter second";
  const size_t middle = (first + last) / 2;
  double peaks[2] = {0, 0};
  for (size_t i = first; i <= last; ++i) peaks[i >= middle] = std::max(peaks[i >= middle], double(std::fabs(mix[i])));
  ASSERT_GT(peaks[0], 0.0);
  EXPECT_NEAR(peaks[1] / peaks[0], Audio_MapLevel(watch.level[1]) / Audio_MapLevel(watch.level[0]), 0.08);
}

}  // namespace commentary_game_test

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
#include <utility>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "audio/speech/commentary_player.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/commentary_speech.h"
#include "audio/speech/speech_cache.h"
#include "audio/speech/speech_lookup.h"
#include "audio/voice/voice_engine.h"
#include "camera/director/director.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_fingerprint.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "platform/audio/audio_device.h"
#include "presentation/arena/audio/arena_audio.h"
#include "presentation/arena/audio/commentary_listener.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "presentation/arena/audio/venue_ambience.h"
#include "script/runtime/rule_database.h"
#include "script/runtime/rule_slots.h"
#include "shell/match/match_frame.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace commentary_game_test {

constexpr uint32_t kCommentaryRules = 0x434f4d31u;  // "directorcommentary.kzr"'s identity
void DisableCommentaryRules() {
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i)
    if (const RULE_DATABASE* db = Script_GetDatabaseInSlot(i); db && db->identity == kCommentaryRules)
      Script_DisableDatabaseSlot(i);
}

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
    // Only the lines the check asks: the commentary's rules call the game's
    // lines through their natives too.
    DisableCommentaryRules();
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
  // The rules' own calls of made and missed shots and the PA's scorer
  // callout stay out of this mix.
  const COMMENTARY_LISTENER_SERVICES listener = Arena_GetCommentaryListenerServices();
  COMMENTARY_LISTENER_SERVICES quiet = listener;
  quiet.raise_game_event = nullptr;
  quiet.play_player_callout = nullptr;
  Arena_SetCommentaryListenerServices(&quiet);
  KZMATCH_RESULT result;
  const int32_t played = KzMatch_PlayGame(options, &result);
  Arena_SetCommentaryListenerServices(&listener);
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) Script_EnableDatabaseSlot(i);
  ASSERT_EQ(played, 1) << result.reason;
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

// The commentary rules' own calls in a default game: the listener raises the
// made and missed shots and the history the steals, blocks and quarter
// ends; the rules answer with the calls (7003 in its two paired voices 3
// and 4, 7005, 7006, 7007, the quarter's two parts 8 and 9), which the
// program reports and the disk driver holds while the commentary stream
// speaks. Only commentary is let into the mix (the crowd and ambience
// stopped at tip-off); frames run in real time once play is live, and the
// game ends once a basket's call and two more have played.
struct RULE_CALLS {
  std::string file;
  int32_t live = 0, ended = 0, frames_after = 0;
  // The disk file's size at each live frame and whether the device played
  // a line of the stream.
  std::vector<std::pair<int64_t, int32_t>> frames;
  std::vector<std::string> reports;

  bool Has(const char* line) const {
    for (const std::string& r : reports)
      if (r.find(line) != std::string::npos) return true;
    return false;
  }
  // Whether the device is playing a line of the commentary stream: the
  // stream walks by the frames' clock, and the device plays behind it.
  static int32_t DeviceSpeaks() {
    const COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
    if (!p) return 0;
    for (const AUDIO_STREAM_ITEM* i = p->stream.audio.items.head; i; i = i->next)
      if (i->kind != AUDIO_ITEM_PAUSE && Audio_GetStreamItemStatus(&p->stream.audio, i->id) == AUDIO_ITEM_PLAYING)
        return 1;
    return 0;
  }
  static int64_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(n);
  }
  static void OnFrame(int64_t, void* context) {
    RULE_CALLS* w = static_cast<RULE_CALLS*>(context);
    GameType_GetSoundServices().play = &COMMENTARY_WATCH::Silent;
    if (w->ended) return;
    if (!w->live && GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
      // The arena's crowd and its ambience bed stay out of the mix too.
      w->live = 1;
      Arena_StopCrowdAudio();
      Arena_StopAmbience();
    }
    if (!w->live) return;
    usleep(17000);
    const int32_t busy = Audio_IsCommentaryBusy();
    w->frames.push_back({FileSize(w->file), DeviceSpeaks()});
    if (!w->Has("07003-") || w->reports.size() < 3 || busy || ++w->frames_after < 30) return;
    w->ended = 1;
    Rules_SetGameOver(1);
    Rules_EndGame(0);
    GameType_SetState(12);
  }
};
RULE_CALLS* rule_calls = nullptr;
void ReportRuleCall(const char* text) {
  if (rule_calls) rule_calls->reports.push_back(text);
  if (program_report) program_report(text);
}

TEST_F(COMMENTARY_GAME, TheRulesCallTheGamesLinesOnItsOwnEventsAndEachIsHeard) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  RULE_CALLS calls;
  calls.file = disk.File();
  rule_calls = &calls;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &RULE_CALLS::OnFrame;
  options.context = &calls;
  auto* const original = GameType_GetSoundServices().play;
  program_report = Audio_GetCommentaryReport();
  Audio_SetCommentaryReport(&ReportRuleCall);
  KZMATCH_RESULT result;
  const int32_t played = KzMatch_PlayGame(options, &result);
  Audio_SetCommentaryReport(program_report);
  GameType_GetSoundServices().play = original;
  rule_calls = nullptr;
  ASSERT_EQ(played, 1) << result.reason;
  const std::vector<float> mix = disk.Close();

  // Every request is one of the rules' calls, by line and variant.
  ASSERT_GE(calls.reports.size(), size_t(3));
  EXPECT_TRUE(calls.Has("07003-")) << "a basket's call";
  const std::vector<std::string> allowed = {"07003-00%d variant 3", "07003-00%d variant 4", "07005-00%d variant 0",
                                            "07006-00%d variant 0", "07007-00%d variant 0", "07008-00%d variant 8",
                                            "07008-00%d variant 9"};
  for (const std::string& r : calls.reports) {
    bool known = false;
    for (const std::string& a : allowed)
      for (int32_t take = 1; take <= 2; ++take) {
        char text[64];
        std::snprintf(text, sizeof text, ("commentary request " + a).c_str(), take);
        known |= r == text;
      }
    EXPECT_TRUE(known) << r;
  }
  // What the stream spoke reached the driver: the 100 ms windows while it
  // spoke are heard, and louder than those of the silences between calls.
  double spoke = 0, quiet = 0;
  int32_t spoke_windows = 0, heard = 0, quiet_windows = 0;
  constexpr int64_t kWindow = 4800 * 2 * sizeof(float);
  for (size_t i = 0; i + 6 < calls.frames.size(); i += 6) {
    const int64_t from = calls.frames[i].first, to = from + kWindow;
    int32_t all = 1, none = 1;
    for (size_t k = i; k < i + 6; ++k) {
      all &= calls.frames[k].second;
      none &= !calls.frames[k].second;
    }
    if (!all && !none) continue;
    double sum = 0;
    size_t n = 0;
    for (int64_t b = from; b + int64_t(sizeof(float)) <= to && b / int64_t(sizeof(float)) < int64_t(mix.size());
         b += sizeof(float), ++n)
      sum += double(mix[size_t(b / sizeof(float))]) * mix[size_t(b / sizeof(float))];
    if (!n) continue;
    const double rms = std::sqrt(sum / double(n));
    if (all) {
      spoke += rms;
      ++spoke_windows;
      heard += rms > 1e-3;
    } else {
      quiet += rms;
      ++quiet_windows;
    }
  }
  ASSERT_GT(spoke_windows, 0);
  ASSERT_GT(quiet_windows, 0);
  for (const std::string& r : calls.reports) std::printf("[ calls ] %s\n", r.c_str());
  std::printf("[ calls ] %d of %d windows heard while the stream spoke, %.5f against %.5f between\n", heard,
              spoke_windows, spoke / spoke_windows, quiet / quiet_windows);
  EXPECT_GT(heard, spoke_windows * 9 / 10);
  EXPECT_GT(spoke / spoke_windows, 4.0 * quiet / quiet_windows);
}

// How fast the device plays changes no frame of a seeded game: the same game
// played twice over the mixer in pull mode, once with the device stalled
// (nothing mixed, so no streamed line ever finishes playing) and once mixing
// four frames' worth of sound a frame, gives the same gameplay fingerprint
// at every frame, and the same of what the presentation reads of the voice
// (whether the commentary is busy, its queue) and of the director's choice
// (the top shot and its cuts), while the commentary's calls speak through
// both.
struct DEVICE_PACE {
  uint32_t frames_a_frame = 0;
  std::vector<uint64_t> prints, shown;
  std::vector<float> out;
  int32_t speaking_frames = 0;
  static void OnFrame(int64_t, void* context) {
    DEVICE_PACE* d = static_cast<DEVICE_PACE*>(context);
    if (d->frames_a_frame) {
      d->out.resize(size_t(d->frames_a_frame) * 2);
      PlatformAudio_Render(Audio_GetEngine(), d->out.data(), d->frames_a_frame);
    }
    d->speaking_frames += Audio_IsCommentarySpeaking();
    d->prints.push_back(Player_GetGameFingerprint());
    const COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
    const CAMERA_SHOT* shot = Camera_GetTopShot();
    d->shown.push_back(uint64_t(Audio_IsCommentaryBusy()) | uint64_t(p ? p->queue_count : 0) << 1 |
                       uint64_t(uint32_t(shot ? shot->key : -1)) << 8 | uint64_t(shot ? shot->cut_count : 0) << 40);
  }
  static size_t FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (a[i] != b[i]) return i;
    return a.size() == b.size() ? a.size() : std::min(a.size(), b.size());
  }
};

TEST_F(COMMENTARY_GAME, ASeededGamePlaysTheSameFramesWhetherTheDeviceStallsOrRunsAhead) {
  DEVICE_PACE paces[2];
  paces[1].frames_a_frame = 4 * 800;
  std::vector<std::string> calls[2];
  program_report = Audio_GetCommentaryReport();
  for (int32_t k = 0; k < 2; ++k) {
    Audio_ShutdownVoiceSystem();
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_InitVoiceSystem();
    ASSERT_NE(Audio_GetEngine(), nullptr);
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = 3;
    options.frame = &DEVICE_PACE::OnFrame;
    options.context = &paces[k];
    reported.clear();
    Audio_SetCommentaryReport(&Report);
    KZMATCH_RESULT result;
    const int32_t played = KzMatch_PlayGame(options, &result);
    Audio_SetCommentaryReport(program_report);
    calls[k] = reported;
    ASSERT_EQ(played, 1) << result.reason;
  }
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_NONE, 0);
  Audio_InitVoiceSystem();

  EXPECT_GT(calls[0].size(), size_t(3)) << "the rules called the game";
  EXPECT_EQ(calls[0], calls[1]) << "the same calls, with the same takes";
  EXPECT_GT(paces[0].speaking_frames, 0);
  EXPECT_EQ(paces[0].speaking_frames, paces[1].speaking_frames);
  ASSERT_EQ(paces[0].prints.size(), paces[1].prints.size()) << "the games lasted as long";
  EXPECT_EQ(DEVICE_PACE::FirstDifference(paces[0].prints, paces[1].prints), paces[0].prints.size())
      << "the first frame whose play differs";
  EXPECT_EQ(DEVICE_PACE::FirstDifference(paces[0].shown, paces[1].shown), paces[0].shown.size())
      << "the first frame whose voice or shot differs";
}


// The commentary's holds pause the match whole: the same seeded game played
// with its commentary rules and with them disabled gives the same gameplay
// fingerprint at every frame the match played, and the same box score, while
// breaks paused for the lines it spoke.
struct PLAYED_FRAMES {
  int32_t quiet = 0;
  int64_t paused = 0;
  std::vector<uint64_t> prints;
  static void OnFrame(int64_t, void* context) {
    PLAYED_FRAMES* p = static_cast<PLAYED_FRAMES*>(context);
    if (p->quiet) DisableCommentaryRules();
    if (Main_WasMatchPausedForSpeech()) {
      ++p->paused;
      return;
    }
    p->prints.push_back(Player_GetGameFingerprint());
  }
};

// The seeds play on until one's game has a break that waits for a line;
// that seed's game is then played again without its commentary rules.
TEST_F(COMMENTARY_GAME, ASeededGamePlaysTheSameWithItsCommentaryOrWithoutWhileItsBreaksPauseForTheLines) {
  PLAYED_FRAMES played[2];
  KZMATCH_RESULT results[2];
  std::vector<std::string> calls[2];
  program_report = Audio_GetCommentaryReport();
  // The mixer in pull mode, never pulled: the lines speak by the frames.
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_PULL, 2);
  Audio_InitVoiceSystem();
  const auto play = [&](uint32_t seed, int32_t k) {
    played[k] = PLAYED_FRAMES{};
    played[k].quiet = k;
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = seed;
    options.frame = &PLAYED_FRAMES::OnFrame;
    options.context = &played[k];
    reported.clear();
    Audio_SetCommentaryReport(&Report);
    const int32_t ended = KzMatch_PlayGame(options, &results[k]);
    Audio_SetCommentaryReport(program_report);
    for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) Script_EnableDatabaseSlot(i);
    calls[k] = reported;
    return ended;
  };
  std::string tried;
  uint32_t seed = 0;
  for (const uint32_t s : {4u, 3u, 5u, 6u}) {
    const int32_t ended = play(s, 0);
    ASSERT_EQ(ended, 1) << "seed " << s << ": " << results[0].reason;
    if (played[0].paused > 0) {
      seed = s;
      break;
    }
    tried += " " + std::to_string(s);
  }
  if (seed) {
    const int32_t ended = play(seed, 1);
    ASSERT_EQ(ended, 1) << results[1].reason;
  }
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_NONE, 0);
  Audio_InitVoiceSystem();
  ASSERT_NE(seed, 0u) << "a break waited for a line in none of the seeds' games:" << tried;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  EXPECT_GT(calls[0].size(), size_t(3)) << "the rules called the game";
  EXPECT_TRUE(calls[1].empty()) << "without its rules the commentary says nothing";
  EXPECT_GT(played[0].paused, 0) << "a break waited for a line";
  EXPECT_EQ(played[1].paused, 0);
  ASSERT_EQ(played[0].prints.size(), played[1].prints.size()) << "the games played as many frames";
  EXPECT_EQ(DEVICE_PACE::FirstDifference(played[0].prints, played[1].prints), played[0].prints.size())
      << "the first played frame whose play differs";
  EXPECT_EQ(KzMatch_FormatResult(results[0]), KzMatch_FormatResult(results[1]));
}

}  // namespace commentary_game_test

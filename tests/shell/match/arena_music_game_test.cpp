// The arena music and the players' vocals in the program's own game on the
// built data set: start-up attaches the shared package's arena music to the
// music lookup, the match starts the music object, and the tip-off event
// asked as the rules' native asks it plays its line on channel 0 through
// ArenaMusicB, heard on SDL's disk driver for about its length (the user's
// soundtrack setting at 0, so that the arena music is not muted for it); the match's
// vocal set cycles to its next member after a player's vocal; the scope's
// end gives the audio mode back.
#include <gtest/gtest.h>

#include "tests/support/disk_audio.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/macro/audio_macro.h"
#include "audio/mix/mix_buses.h"
#include "audio/music/event_response_music.h"
#include "audio/music/presentation_audio.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_services.h"
#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/exit_request.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "tools/audio/music_package_writer.h"

namespace arena_music_game_test {

struct MUSIC_WATCH {
  decltype(GAMETYPE_SOUND_SERVICES::play) original = nullptr;
  int64_t frames = 0;
  int32_t started = 0, asked = 0, busy_frames = 0, arena_bus_frames = 0, last_event = -1;
  int32_t vocal_asked = 0, vocal_instance = 0, first_variant = -1, next_variant = -1, enabled = 0;
  int64_t vocal_frame = 0;
  float level = 0.0f;

  static int32_t Silent(uint32_t, const GAME_ACTOR*, const GAME_BALL*, float, GAMETYPE_SOUND_END, void*) { return 0; }
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<MUSIC_WATCH*>(context);
    GAMETYPE_SOUND_SERVICES& sv = GameType_GetSoundServices();
    if (sv.play != &Silent) {
      w->original = sv.play;
      sv.play = &Silent;
    }
    ++w->frames;
    EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
    w->started |= m.started;
    if (w->frames == 20 && m.started) {
      Audio_ScriptPlayMusic(MUSIC_EVENT_TIPOFF, 1, 0.0f, 0, 0.0f, 0, 1.0f, 0);
      w->asked = 1;
      w->last_event = m.last_event;
    }
    if (w->asked && SEQUENCE_STREAM::IsBusy(&m.streams[0])) {
      ++w->busy_frames;
      w->arena_bus_frames += m.stream_channels[0].chain == Audio_GetArenaMusicBBus();
      w->level = std::max(w->level, m.streams[0].effective);
    }
    // Real time while the line plays, so that the device mixes it.
    if ((w->frames >= 20 && w->frames < 120) || w->vocal_asked) usleep(17000);
    const AUDIO_ANIMATION_AUDIO& a = Audio_GetAnimationAudio();
    w->enabled |= a.enabled;
    if (w->frames >= 150 && !w->vocal_asked && a.enabled && a.state == AUDIO_ANIMATION_READY) {
      w->first_variant = a.variant;
      Audio_PlayActorVocal(Actor_GetFirstPlayer(), 0);
      w->vocal_asked = 1;
      w->vocal_frame = w->frames;
      const AUDIO_MACRO* macro = Audio_FindMacro(Util_HashWideStringUpper(u"wooo_p01", KZHASH_NO_LIMIT));
      for (int32_t i = 0; macro && i < AUDIO_MACRO_INSTANCE_COUNT; ++i)
        w->vocal_instance |= Audio_GetMacroInstances()[i].macro == macro;
    }
    if (w->vocal_asked && w->next_variant < 0 && a.variant != w->first_variant && a.state == AUDIO_ANIMATION_READY)
      w->next_variant = a.variant;
    if (w->frames == 400) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

class ARENA_MUSIC_GAME : public program_game::PROGRAM_GAME {};

TEST_F(ARENA_MUSIC_GAME, TheTipOffLinePlaysOnChannelZeroThroughArenaMusicBAndTheVocalSetCycles) {
  ASSERT_NE(Audio_GetSpeechLookup(MUSIC_LOOKUP)->GetStreamName(), nullptr) << "start-up attached the arena music";
  const int32_t mode = GameMode_GetAudioMode();
  // The soundtrack volume at 0, as a user sets it: the arena's music is
  // heard in its place (the shell hands the mix no volume settings yet).
  // The shell's own table comes back however the test ends: the local
  // copy must not stay installed past its scope.
  struct RESTORE {
    const AUDIO_SERVICES* original = &Audio_GetServices();
    ~RESTORE() { Audio_SetServices(original); }
  } restore;
  AUDIO_SERVICES services = Audio_GetServices();
  services.GameMode_GetAudioVolume = [](int32_t index) { return index == 5 ? 0.0f : 1.0f; };
  Audio_SetServices(&services);
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  MUSIC_WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &MUSIC_WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // ended early by the exit
  if (watch.original) GameType_GetSoundServices().play = watch.original;
  const std::vector<float> mix = disk.Close();
  Audio_SetServices(restore.original);

  ASSERT_TRUE(watch.started) << "the match started the arena music";
  ASSERT_TRUE(watch.asked);
  EXPECT_EQ(watch.last_event, MUSIC_EVENT_TIPOFF);
  EXPECT_GT(watch.busy_frames, 30);
  EXPECT_EQ(watch.arena_bus_frames, watch.busy_frames) << "through ArenaMusicB";
  EXPECT_GT(watch.level, 0.05f) << "at the bus's level";
  EXPECT_EQ(Audio_GetEventMusic().started, 0) << "the match end shut it down";
  EXPECT_EQ(GameMode_GetAudioMode(), mode) << "the scope's end gave the mode back";
  ASSERT_TRUE(watch.enabled) << "the match loaded the vocal set";
  ASSERT_TRUE(watch.vocal_asked);
  EXPECT_TRUE(watch.vocal_instance) << "the vocal's macro started";
  EXPECT_EQ(watch.next_variant, (watch.first_variant + 1) % AUDIO_ANIMATION_AUDIO_VARIANTS) << "the next member";

  // The first sounding span of the file is the line: about its length.
  size_t first = mix.size(), last = 0;
  for (size_t i = 0; i + 1 < mix.size(); i += 2) {
    const bool sound = std::fabs(mix[i]) > 1e-4f || std::fabs(mix[i + 1]) > 1e-4f;
    if (!sound) continue;
    if (first == mix.size()) first = i;
    if (last && i - last > 2 * 48000 / 5) break;
    last = i;
  }
  ASSERT_LT(first, last) << "the line reached the file";
  const double seconds = double(last - first) / 2.0 / 48000.0;
  EXPECT_NEAR(seconds, MUSIC_PACKAGE_ARENA_SECONDS, 0.3);
}

}  // namespace arena_music_game_test

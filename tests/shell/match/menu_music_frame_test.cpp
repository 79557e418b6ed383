// The soundtrack in the program's own front-end frames on the built data
// set: the player finds the music bank in "global.iff"; with the first song
// in the settings' playlist, music context 1 plays it on SDL's disk audio
// driver at the MenuMusic bus's mapped level. A game of the program opens
// the match audio scope at its start and closes it at its end. The arena
// music, started by the start-up, is shut down when the front end is left
// and reset when it is entered.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/music/event_response_music.h"
#include "audio/music/music_player.h"
#include "audio/music/presentation_audio.h"
#include "audio/resident/resident_sounds.h"
#include "audio/speech/match_audio_scope.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/voice.h"
#include "audio/streams/sequence_stream.h"
#include "audio/voice/voice_engine.h"
#include "frontend/packages/frontend_packages.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/soundtrack_playlist.h"
#include "league/game_mode/state/exit_request.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "tests/shell/match/program_game.h"
#include "tools/audio/music_package_writer.h"
#include "ui/menu/menu_process.h"

namespace menu_music_frame_test {

class MENU_MUSIC : public program_game::PROGRAM_GAME {};

TEST_F(MENU_MUSIC, ContextOnePlaysTheFirstPlaylistSongAtTheMenuMusicLevel) {
  ASSERT_NE(Audio_GetMusicStreamPool()->head, nullptr);
  ASSERT_EQ(Audio_GetMusicStreamPool()->head->open, 1) << "start-up opened the stream on the music bank";
  char folder[] = "/tmp/kz_menu_music_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/mix.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
  Audio_InitVoiceSystem();
  ASSERT_NE(Audio_GetEngine(), nullptr) << "the disk driver opens";

  // As the jukebox leaves it: the first song alone, in order.
  GameMode_SetPlaylistRow(0, 0, 0, Audio_GetSongId(0, 0), 1);
  GameMode_SetPlaylistMode(0);
  GameMode_SetPlaybackEnded(0);
  Audio_RebuildPlaylist(0);
  ASSERT_EQ(Audio_GetPlaylistCount(), 1);
  Audio_SetMusicContext(1);
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  int32_t playing_frames = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Main_UpdateFrame(process);
    playing_frames += Audio_GetMusicPlayerState() == AUDIO_MUSIC_PLAYING;
    usleep(16667);
  }
  const float gain = Audio_MapLevel(Audio_GetBusLevel(Audio_GetMenuMusicBus(), 1.0f));
  MIX_BUS* bus = Audio_GetMusicChannelStream() ? Audio_GetMusicChannelStream()->chain : nullptr;
  Audio_SetMusicContext(0);
  Audio_ShutdownMusicPlayer();
  Audio_ShutdownVoiceSystem();  // closes the device: the file is complete
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_NONE, 0);
  Audio_InitVoiceSystem();
  std::vector<float> mix;
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    float buffer[4096];
    for (size_t n; (n = std::fread(buffer, sizeof(float), 4096, f)) > 0;) mix.insert(mix.end(), buffer, buffer + n);
    std::fclose(f);
  }
  std::remove(file.c_str());
  rmdir(folder);
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  EXPECT_GT(playing_frames, 30);
  EXPECT_EQ(bus, Audio_GetMenuMusicBus());
  ASSERT_GT(gain, 0.05f);
  // The first piece's level against the mixed left channel's over the
  // first second of sound.
  std::vector<uint32_t> offsets;
  const std::vector<uint8_t> bank = MusicPackageWriter_BankFile(&offsets);
  double source = 0;
  const uint32_t samples = MUSIC_PACKAGE_RATE;
  for (uint32_t i = 0; i < samples; ++i) {
    int16_t v;
    std::memcpy(&v, bank.data() + offsets[0] + i * 2, 2);
    source += double(v) * v / (32768.0 * 32768.0);
  }
  size_t first = 0;
  while (first < mix.size() && mix[first] == 0.0f) ++first;
  first -= first % 2;
  ASSERT_GT(mix.size(), first + 2 * 48000) << "a second of music was mixed";
  double heard = 0;
  for (size_t k = 0; k < 48000; ++k) heard += double(mix[first + 2 * k]) * mix[first + 2 * k];
  const double ratio = std::sqrt(heard / 48000) / (std::sqrt(source / samples) * gain);
  EXPECT_NEAR(ratio, 1.0, 0.1) << "heard at the MenuMusic bus's mapped level " << gain;
}

struct SCOPE_WATCH {
  int64_t frames = 0;
  int32_t open_frames = 0;
  uint32_t groups = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<SCOPE_WATCH*>(context);
    ++w->frames;
    w->open_frames += Audio_GetAnimationAudio().enabled;  // the shipped vocal set found
    w->groups = Audio_GetResidentBankGroups();
    // Two seconds in, the match ends as a quit from its pause menu would.
    if (w->frames == 120) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

TEST_F(MENU_MUSIC, AGameOpensTheMatchAudioScopeAndItsEndRestoresTheAudio) {
  const int32_t mode = GameMode_GetAudioMode();
  SCOPE_WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &SCOPE_WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // "ended before the game did": the exit was asked early
  ASSERT_GE(watch.frames, 120);
  EXPECT_GE(watch.open_frames, 120) << "open for every frame of the match";
  EXPECT_TRUE(watch.groups == 4u || watch.groups == 8u) << "the venue's bank group, not " << watch.groups;
  EXPECT_EQ(Audio_GetAnimationAudio().enabled, 0) << "closed at the match's end";
  EXPECT_EQ(Audio_GetAnimationAudio().state, AUDIO_ANIMATION_READY);
  EXPECT_EQ(Audio_GetResidentBankGroups(), 2u);
  EXPECT_EQ(GameMode_GetAudioMode(), mode);
  EXPECT_EQ(Audio_IsPaused(), 0);
}

TEST_F(MENU_MUSIC, TheFrontEndsExitShutsTheArenaMusicDownAndItsEntryResetsIt) {
  EVENTRESPONSE_MUSIC& music = Audio_GetEventMusic();
  ASSERT_EQ(music.started, 1) << "the start-up initialised it on the shared package's arena music";
  ASSERT_EQ(Main_IsInFrontEnd(), 1);
  Main_LeaveFrontEnd();
  EXPECT_EQ(music.started, 0);
  // As a game leaves it: the tip-off playing, a request waiting.
  music.Start(-1);
  music.Respond(MUSIC_EVENT_TIPOFF, 1);
  music.pending_response = MUSIC_EVENT_HOME_UP_COURT;
  ASSERT_EQ(music.last_event, MUSIC_EVENT_TIPOFF);
  Main_EnterFrontEnd(1);
  EXPECT_EQ(music.started, 1);
  EXPECT_EQ(music.last_event, -1);
  EXPECT_EQ(music.current_response[0], -1);
  EXPECT_EQ(music.pending_response, -1);
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  for (int frame = 0; frame < 5; ++frame) Main_UpdateFrame(process);
  EXPECT_EQ(music.last_event, -1) << "nothing waited to play";
}

}  // namespace menu_music_frame_test

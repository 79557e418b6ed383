// The match audio scope: the play-type table, the audio mode changed for
// the scope and put back, the venue's bank group, the animation audio set
// absent, and the soundtrack selected for the scope and let go after it.
#include "audio/speech/match_audio_scope.h"

#include <gtest/gtest.h>

#include "audio/mix/mix_buses.h"
#include "audio/music/music_player.h"
#include "audio/music/presentation_audio.h"
#include "audio/resident/resident_sounds.h"
#include "audio/sound/voice.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/soundtrack_playlist.h"
#include "league/roster/history/arena_records.h"
#include "tests/audio/crowd/stream_world.h"

namespace match_audio_scope_test {

// Runs Audio_StartMatchAudio and Audio_EndMatchAudio in pairs and checks what the start changes
// and what the end puts back. The play type, venue and audio mode are shared settings, so the
// tests set them before the start, and TearDown clears them for whatever runs next. SetUp leaves
// the audio mode at 2, the value the tests expect to see saved and returned. The table test needs
// no audio system and runs without the fixture.
class MatchAudioScope : public stream_world::StreamWorld {
 protected:
  void SetUp() override {
    StreamWorld::SetUp();
    Audio_InitMixBuses();
    Audio_InitMusicPlayer();
    GameMode_ResetPlaylist();
    GameMode_SetAudioCapture(0);
    GameMode_SetAudioMode(2);
  }
  void TearDown() override {
    GameMode_SetVenue(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetAudioMode(0);
    Audio_ShutdownMusicPlayer();
    GameMode_ResetPlaylist();
    StreamWorld::TearDown();
  }
};

TEST(MatchAudioScopeTable, PlayTypesGiveTheirValues) {
  // Indexed by play type: 3, 4 and 5 give 1, 6 gives 2, the rest 0.
  const int32_t want[] = {0, 0, 0, 1, 1, 1, 2, 0, 0, 0};
  for (int32_t t = 0; t < 10; ++t) EXPECT_EQ(Audio_GetPlayTypeAudioValue(t), want[t]) << "play type " << t;
  // -1 and 10 lie just outside the ten entries and must give 0, not read past either end.
  EXPECT_EQ(Audio_GetPlayTypeAudioValue(-1), 0);
  EXPECT_EQ(Audio_GetPlayTypeAudioValue(10), 0);
}

TEST_F(MatchAudioScope, PlayTypeSixSwitchesTheModeToSixAndBack) {
  GameMode_SetPlayType(6);
  Audio_StartMatchAudio(0);
  EXPECT_EQ(GameMode_GetAudioMode(), 6);
  EXPECT_EQ(Audio_GetMatchAudioScope().mode, 2) << "saved";
  Audio_EndMatchAudio();
  EXPECT_EQ(GameMode_GetAudioMode(), 2);
}

TEST_F(MatchAudioScope, PlayTypeFourLowersTheModeAndSelectsTheSoundtrack) {
  GameMode_SetPlayType(4);
  Audio_SetMusicContext(3);  // the arena's context: nothing selected
  Audio_StartMatchAudio(0);
  EXPECT_EQ(GameMode_GetAudioMode(), 4);
  EXPECT_EQ(Audio_GetMatchAudioScope().mute, 1);
  EXPECT_EQ(Audio_GetMatchAudioScope().restore, 1);
  EXPECT_EQ(GameMode_IsPlaybackEnded(), 1) << "the soundtrack started on an empty playlist";
  Audio_EndMatchAudio();
  EXPECT_EQ(GameMode_GetAudioMode(), 2);
  EXPECT_EQ(Audio_GetMatchAudioScope().mute, 0);
  EXPECT_EQ(Audio_GetMusicChannelStream(), nullptr) << "the soundtrack let go of its stream";

  // A custom mix (mode 5) is left alone.
  GameMode_SetAudioMode(5);
  // The play type is still 4, so only the starting mode differs from the first pass, where 2
  // became 4.
  Audio_StartMatchAudio(0);
  EXPECT_EQ(GameMode_GetAudioMode(), 5);
  Audio_EndMatchAudio();
  EXPECT_EQ(GameMode_GetAudioMode(), 5);
}

TEST_F(MatchAudioScope, TheVenueKindPicksTheBankGroup) {
  const struct {
    int32_t kind;
    uint32_t groups;
  } rows[] = {{4, 8u}, {1, 4u}, {3, 8u}, {5, 8u}, {0, 4u}, {6, 4u}};
  for (const auto& r : rows) {
    STADIUMDATA venue{};
    // The kind is read from bit 22 of word48 upwards, so kind 4 is stored as 0x1000000.
    venue.word48 = uint32_t(r.kind) << 22;
    // The venue is local to this pass, so the scope is started and ended before it goes away.
    GameMode_SetVenue(&venue);
    Audio_StartMatchAudio(0);
    EXPECT_EQ(Audio_GetResidentBankGroups(), r.groups) << "venue kind " << r.kind;
    Audio_EndMatchAudio();
    // The groups return to 2 whatever the kind was, so no pass inherits the group of the one
    // before.
    EXPECT_EQ(Audio_GetResidentBankGroups(), 2u);
  }
  GameMode_SetVenue(nullptr);
  Audio_StartMatchAudio(0);
  // Having no venue gives the same group as kinds 0, 1 and 6.
  EXPECT_EQ(Audio_GetResidentBankGroups(), 4u) << "no venue";
  Audio_EndMatchAudio();
}

TEST_F(MatchAudioScope, WithoutAnAnimationSetTheVariantStaysZeroAndThePauseEnds) {
  Audio_Pause();
  // Paused twice, so that a start which took back just one pause would still leave the audio
  // paused.
  Audio_Pause();
  ASSERT_EQ(Audio_IsPaused(), 1);
  Audio_StartMatchAudio(0);
  EXPECT_EQ(Audio_IsPaused(), 0) << "the audio core is unpaused";
  // Held by reference: the checks after the end read the live state through the same name.
  const AUDIO_ANIMATION_AUDIO& s = Audio_GetAnimationAudio();
  EXPECT_EQ(s.enabled, 0);
  EXPECT_EQ(s.variant, 0);
  EXPECT_EQ(s.state, AUDIO_ANIMATION_SWITCH);
  Audio_Pause();
  Audio_EndMatchAudio();
  EXPECT_EQ(s.state, AUDIO_ANIMATION_READY);
  EXPECT_EQ(Audio_IsPaused(), 0) << "the end resumes everything";
  EXPECT_EQ(Audio_GetPauseCount(), 0);
}

}  // namespace match_audio_scope_test

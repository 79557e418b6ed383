// Presentation audio: the crowd effects' names and package files, the
// vocal names by voice, vocals and member loads inert without the
// animation audio set, the public-address member asked for by the home
// team's id with its fallback, and the in-match soundtrack switch.
#include "audio/music/presentation_audio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/mix/mix_buses.h"
#include "audio/music/music_player.h"
#include "audio/speech/match_audio_scope.h"
#include "audio/system/audio_services.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/context_set.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/soundtrack_playlist.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace presentation_audio_test {

// Keeps the low byte of each character, which is enough for the plain ASCII names here. Null gives
// an empty string, so the tests compare with nullptr directly where null is the expected answer.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out.push_back(char(*text));
  return out;
}

// The kind selects the prefix and the effect's name supplies the rest: without its first four
// characters "cwd-small-ahh-front" becomes "small-ahh-front". Kind 0 gives a placeholder text,
// while a kind or index out of range gives null, so callers have to handle both.
TEST(PresentationAudioNames, EffectFilesDropTheFirstFourCharactersByKind) {
  struct CASE {
    int32_t index, kind;
    const char* file;
  };
  const CASE cases[] = {
      {22, 2, "cwdressfx_dunkcontest_rmp-fast.iff"}, {0, 1, "cwdressfx_inside_ahh-front.iff"},
      {11, 3, "cwdressfx_draft_freethrow-rear.iff"}, {23, 1, "cwdressfx_inside_rmp-shoot.iff"},
      {0, 0, "Nonexistent File"},                     {29, 0, "Nonexistent File"},
  };
  for (const CASE& c : cases) EXPECT_EQ(Narrow(Audio_GetCrowdEffectFileName(c.index, c.kind)), c.file) << c.index;
  EXPECT_EQ(Audio_GetCrowdEffectFileName(5, 4), nullptr);
  EXPECT_EQ(Audio_GetCrowdEffectFileName(30, 1), nullptr);
  EXPECT_EQ(Narrow(Audio_GetCrowdEffectName(13)), "cwd-small-ahh-front");
  EXPECT_EQ(Narrow(Audio_GetCrowdEffectName(29)), "yell4");
  EXPECT_EQ(Audio_GetCrowdEffectName(-1), nullptr);
  // Voices 0 and 1 take "_p01", 2 and 3 "_p00".
  const char* expected[4] = {"wooo_p01", "wooo_p01", "wooo_p00", "wooo_p00"};
  for (int32_t voice = 0; voice < 4; ++voice) {
    char16_t name[AUDIO_BANK_NAME_CHARACTERS];
    Audio_FormatVocalName(0, voice, name);
    EXPECT_EQ(Narrow(name), expected[voice]);
  }
  char16_t name[AUDIO_BANK_NAME_CHARACTERS];
  // The suffix depends on the voice alone: vocal 5 with voice 3 takes "_p00", just as vocal 0
  // does.
  Audio_FormatVocalName(5, 3, name);
  EXPECT_EQ(Narrow(name), "yell4_p00");
}

// What the services report about the match. The members are static because the lambdas in SetUp
// capture nothing; a test changes an answer by assigning to one. Only the address of team is used,
// as Team_GetId ignores its argument.
struct WORLD {
  static inline int32_t active = 1, updating = 0, team_id = 5;
  static inline uint16_t team = 0;
};

class PresentationAudio : public ::testing::Test {
 protected:
  // The registry is emptied before anything can register in it, and the buses exist before the
  // player that is routed to them. Level 0 with the switch off gives each test the same starting
  // point.
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    Audio_InitMixBuses();
    Audio_InitMusicPlayer();
    WORLD::active = 1;
    WORLD::updating = 0;
    services = {};
    services.Main_GetActiveMatch = [] { return WORLD::active; };
    services.Main_IsMatchUpdating = [] { return WORLD::updating; };
    services.Match_GetHomeTeam = []() -> const void* { return &WORLD::team; };
    services.Team_GetId = [](const void*) { return WORLD::team_id; };
    // Passed by address and owned by the fixture, so TearDown has to clear it before the fixture
    // is destroyed.
    Audio_SetServices(&services);
    GameMode_SetAudioLevel(AUDIO_SOUNDTRACK_LEVEL_OFFSET, 0.0f);
    Audio_SetMatchSoundtrackOn(0);
  }
  void TearDown() override {
    // Waits first, so that no load is still running while the player and the services it may use
    // are taken away.
    Loading_GetService().WaitForAll();
    Audio_SelectMusicSource(0);
    Audio_ShutdownMusicPlayer();
    Audio_SetMatchSoundtrackOn(0);
    Audio_ClearAnimationAudio();
    Audio_SetServices(nullptr);
  }
  AUDIO_SERVICES services;
};

TEST_F(PresentationAudio, WithoutTheAnimationSetVocalsAreInertAndLoadsAnswerZero) {
  Audio_FindAnimationAudioSet();
  EXPECT_EQ(Audio_GetAnimationAudio().enabled, 0);
  EXPECT_EQ(Audio_GetAnimationAudio().variant, 0);
  Audio_SetAnimationAudioState(AUDIO_ANIMATION_SWITCH);
  // Refused although the state asks for a switch: it is the missing set that decides, not the
  // state.
  EXPECT_EQ(Audio_LoadAnimationAudio(3), 0);
  // Only an address is needed, because the call gives up before an actor's contents would matter.
  int actor = 0;
  Audio_SetAnimationAudioState(AUDIO_ANIMATION_READY);
  Audio_PlayActorVocal(&actor, 0);
  EXPECT_EQ(Audio_GetAnimationAudio().state, AUDIO_ANIMATION_READY) << "no vocal started, no switch asked";
  // The update's switch finds it disabled: nothing loads.
  Audio_SetAnimationAudioState(AUDIO_ANIMATION_SWITCH);
  Audio_UpdatePresentation(1.0f / 60.0f);
  EXPECT_EQ(Audio_GetAnimationAudio().state, AUDIO_ANIMATION_SWITCH);
}

// A public-address set of the given members (each a small plain package).
void AddSet(package_test::PACKAGE_FILES& files, const std::string& file, const std::vector<const char16_t*>& members) {
  PACKAGE_DESCRIPTION set;
  set.magic = KZPACKAGE_SET_MAGIC;
  PACKAGE_WRITER_BLOCK arena;
  arena.size_override = 64;
  set.blocks.push_back(arena);
  set.member_header_size = 4096;
  for (const char16_t* m : members) {
    const std::string name = Narrow(m) + ".iff";
    set.members.push_back({Util_HashWideString(m, KZHASH_NO_LIMIT), package_test::Path(name)});
    PACKAGE_DESCRIPTION member;
    PACKAGE_WRITER_BLOCK block;
    block.data = package_test::Bytes(64, 3);
    member.blocks.push_back(block);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PackageWriter_Build(member, &bytes));
    files.Add(name, bytes);
  }
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(PackageWriter_Build(set, &bytes));
  files.Add(file, bytes);
}

TEST_F(PresentationAudio, TheHomeTeamsMemberIsAskedForFirstAndAMissingOneLoadsTheFallback) {
  package_test::PACKAGE_FILES files;
  AddSet(files, "pa_with_05.iff", {u"pa_audio_05", u"pa_audio_999"});
  AddSet(files, "pa_only_999.iff", {u"pa_audio_999"});
  // Declared outside the loop so that it outlives both sets loaded with it.
  KZRESOURCEHANDLER_SENTINEL handlers;
  struct CASE {
    const char* file;
    const char16_t* expected;
  };
  for (const CASE c : {CASE{"pa_with_05.iff", u"pa_audio_05"}, CASE{"pa_only_999.iff", u"pa_audio_999"}}) {
    KZCONTEXTSET set;
    LOADING_THREAD& loading = Loading_GetService();
    ASSERT_TRUE(loading.LoadContextSet(&set, AUDIO_PUBLIC_ADDRESS_SET, package_test::Path(c.file).c_str(), nullptr,
                                       &handlers, nullptr, nullptr, 0, 0, 0, __LINE__));
    // Loading runs in the background; the set is linked only once the queue has drained.
    loading.WaitForAll();
    ASSERT_TRUE(set.IsLinked()) << c.file;
    WORLD::team_id = 5;
    Audio_LoadPublicAddressBank();
    // Id 5 is written with two digits, giving "pa_audio_05". The second set lacks that member, so
    // 999 is expected instead. The chosen member is known as soon as the load has been requested.
    EXPECT_EQ(Audio_GetPublicAddressMember(), Util_HashWideString(c.expected, KZHASH_NO_LIMIT)) << c.file;
    // The load must be finished before its context is unloaded, and the member goes before the set
    // it came from. The set is local to this pass of the loop, so it has to be unloaded before the
    // pass ends.
    loading.WaitForAll();
    loading.UnloadContext(Audio_GetPublicAddressContext(), nullptr, 0);
    loading.UnloadContext(&set, nullptr, 0);
  }
}

TEST_F(PresentationAudio, TheSoundtrackSwitchesOnceEachWayAndNeverInsideTheMatchUpdate) {
  // With an empty playlist a start of the player marks the playback ended:
  // that mark shows each selection of the soundtrack.
  GameMode_SetPlaybackEnded(0);
  GameMode_SetAudioLevel(AUDIO_SOUNDTRACK_LEVEL_OFFSET, 0.6f);
  // The level already asks for the soundtrack, but the switch is put off until an update outside
  // the match frame. Switching off is put off in the same way further down.
  WORLD::updating = 1;
  Audio_UpdatePresentation(1.0f / 60.0f);
  EXPECT_EQ(Audio_IsMatchSoundtrackOn(), 0) << "not while the match frame runs";
  EXPECT_EQ(GameMode_IsPlaybackEnded(), 0);
  WORLD::updating = 0;
  Audio_UpdatePresentation(1.0f / 60.0f);
  EXPECT_EQ(Audio_IsMatchSoundtrackOn(), 1);
  EXPECT_EQ(GameMode_IsPlaybackEnded(), 1) << "the soundtrack was selected";
  // Cleared so that a second selection would show. The level is still above 0, and the update must
  // notice that the soundtrack is on already.
  GameMode_SetPlaybackEnded(0);
  Audio_UpdatePresentation(1.0f / 60.0f);
  EXPECT_EQ(GameMode_IsPlaybackEnded(), 0) << "once";
  GameMode_SetAudioLevel(AUDIO_SOUNDTRACK_LEVEL_OFFSET, 0.0f);
  WORLD::updating = 1;
  Audio_UpdatePresentation(1.0f / 60.0f);
  EXPECT_EQ(Audio_IsMatchSoundtrackOn(), 1);
  WORLD::updating = 0;
  Audio_UpdatePresentation(1.0f / 60.0f);
  EXPECT_EQ(Audio_IsMatchSoundtrackOn(), 0) << "lowered to 0: switched off";
  // Outside a match nothing switches.
  WORLD::active = 0;
  GameMode_SetAudioLevel(AUDIO_SOUNDTRACK_LEVEL_OFFSET, 0.6f);
  Audio_UpdatePresentation(1.0f / 60.0f);
  EXPECT_EQ(Audio_IsMatchSoundtrackOn(), 0);
  // Still 0 from the reset above, so no selection took place, although the raised level would have
  // caused one during a match.
  EXPECT_EQ(GameMode_IsPlaybackEnded(), 0);
}

}  // namespace presentation_audio_test

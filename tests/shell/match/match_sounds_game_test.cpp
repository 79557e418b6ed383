// Sounds by name in the program's own game on the built data set: the
// match loads the made-up sound set with the crowd's bank, a dunk's first
// sound event starts its macro, and the macro's voice is mixed into the
// output of SDL's disk audio driver; then a 3-D sound 5 m to the right of
// the match's listener is louder on the right channel.
#include <gtest/gtest.h>

#include "tests/support/disk_audio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/macro/audio_macro.h"
#include "audio/sound/positioned_sounds.h"
#include "audio/speech/commentary_player.h"
#include "audio/voice/voice_engine.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "platform/audio/audio_device.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "presentation/arena/audio/public_address.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace match_sounds_game_test {

struct DUNK_SOUND {
  static inline DUNK_SOUND* self = nullptr;
  decltype(GAMETYPE_SOUND_SERVICES::play) original = nullptr;
  GAME_ACTOR* dunker = nullptr;
  uint32_t hash = 0;           // the first sound event of a dunk that started
  const AUDIO_MACRO* macro = nullptr;
  const MACRO_INSTANCE* instance = nullptr;
  AUDIO_VOICE* voice = nullptr;  // its first layer's voice
  int32_t frames_after = 0;
  int32_t ended = 0;
  const MACRO_INSTANCE* right = nullptr;  // the 3-D sound, once the dunk's is over
  float listener_front[4] = {};
  // How far the disk file had come (in samples) when each sound started:
  // the game's other sounds (its start, its pregame) are in the file too.
  const std::string* file = nullptr;
  size_t dunk_at = 0, right_at = 0;
  size_t Written() const {
    struct stat st {};
    return file && ::stat(file->c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) / sizeof(float) : 0;
  }

  static int32_t Category(const GAME_ACTOR* a) {
    return a->anim_state && a->anim_state->desc ? static_cast<int32_t>(a->anim_state->desc->id >> 24) : -1;
  }
  static int32_t Play(uint32_t hash, const GAME_ACTOR* actor, const GAME_BALL* ball, float volume,
                      GAMETYPE_SOUND_END end, void* argument) {
    // Every other sound is kept out, so that the mix holds only this one.
    if (self->hash || !self->dunker) return 0;
    const int32_t started = self->original ? self->original(hash, actor, ball, volume, end, argument) : 0;
    if (started) {
      self->dunk_at = self->Written();
      self->hash = hash;
      self->macro = Audio_FindMacro(hash);
      for (int32_t i = 0; i < AUDIO_MACRO_INSTANCE_COUNT; ++i)
        if (Audio_GetMacroInstances()[i].macro && Audio_GetMacroInstances()[i].macro == self->macro)
          self->instance = &Audio_GetMacroInstances()[i];
    }
    return started;
  }
  static void OnFrame(int64_t, void* context) {
    DUNK_SOUND* s = static_cast<DUNK_SOUND*>(context);
    if (s->ended) return;
    GAMETYPE_SOUND_SERVICES& sv = GameType_GetSoundServices();
    if (sv.play != &Play) {
      s->original = sv.play;
      sv.play = &Play;
    }
    // The arena's crowd, the commentary's calls and the PA's callouts are
    // kept out too.
    Arena_StopCrowdAudio();
    Audio_StopCommentary();
    Arena_StopPAChannels();
    if (!s->hash) {
      s->dunker = nullptr;
      const GAME_BALL* b = Ball_GetCurrentBall();
      for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
        const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(p);
        const int32_t c = Category(p);
        if (r && r->own_clip && (c == 0x16 || c == 0x17) && (Anim_ClipFlagWord(r->own_clip) & 0x6000u) == 0x4000u &&
            (b->holder == p || b->shooter == p))
          s->dunker = p;
      }
      return;
    }
    // Real time from the sound on, so that the device mixes it.
    if (!s->voice && s->instance && s->instance->macro == s->macro) s->voice = s->instance->layers[0].voice_a;
    usleep(17000);
    if (++s->frames_after == 40) {
      // The dunk choice sound, whose layer is 3-D, 5 m right of the
      // listener (its right: front x up, up +y).
      float at[4], front[4];
      Audio_GetListenerPosition(at);
      Audio_GetListenerFront(front);
      std::copy(front, front + 4, s->listener_front);
      const float right[4] = {at[0] - 500.0f * front[2], at[1], at[2] + 500.0f * front[0], 1.0f};
      const float still[4] = {0, 0, 0, 0};
      s->right_at = s->Written();
      s->right = Audio_PlaySound(0x6a8bee9cu, right, still, 0.0f, nullptr, nullptr, nullptr, nullptr);
    }
    if (s->frames_after >= 80 && GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
      s->ended = 1;
      Rules_SetGameOver(1);
      Rules_EndGame(0);
      GameType_SetState(12);
    }
  }
};

class MATCH_SOUNDS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(MATCH_SOUNDS_GAME, ADunksFirstSoundEventStartsItsMacroAndItsSamplesReachTheDiskDriver) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";

  DUNK_SOUND watch;
  DUNK_SOUND::self = &watch;
  watch.file = &disk.File();
  // Whole games: a dunk comes about once a game, short periods can go
  // without one. Seed 3's game dunks in its first period, seed 2's never.
  for (uint32_t seed = 3; seed <= 13 && !watch.hash; ++seed) {
    KZMATCH_OPTIONS options;
    options.period_minutes = 12;
    options.seed = seed;
    options.frame = &DUNK_SOUND::OnFrame;
    options.context = &watch;
    KZMATCH_RESULT result;
    ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  }
  GameType_GetSoundServices().play = watch.original;
  const std::vector<float> mix = disk.Close();  // the device closed: the file is complete

  ASSERT_NE(watch.hash, 0u) << "a dunk played a sound";
  ASSERT_NE(watch.macro, nullptr) << std::hex << watch.hash << ": the sound set names it";
  ASSERT_NE(watch.instance, nullptr);
  ASSERT_NE(watch.voice, nullptr) << "its layer started";
  ASSERT_NE(watch.right, nullptr) << "the 3-D sound started";
  // The match's listener faces along the court's floor.
  EXPECT_NEAR(watch.listener_front[1], 0.0f, 1e-3f);
  // Nothing else was let play from the dunk on: the file holds its sound,
  // about as long as its samples (0.4 s at the 48 kHz of the device), then
  // silence, then the 3-D sound.
  ASSERT_GT(watch.right_at, watch.dunk_at);
  size_t first = 0, last = 0, second = 0;
  for (size_t i = watch.dunk_at; i < mix.size(); ++i)
    if (mix[i] != 0.0f) {
      if (!first) first = i;
      if (first && !second && last && i - last > 2 * 48000 / 20 && i >= watch.right_at) second = i;
      if (!second && (!last || i - last <= 2 * 48000 / 20)) last = i;
    }
  double energy = 0;
  for (size_t i = first; i <= last && i < mix.size(); ++i) energy += double(mix[i]) * mix[i];
  EXPECT_GT(energy, 0.0) << "the disk file holds the sound";
  EXPECT_GT((last - first) / 2, size_t(48000 / 10));
  EXPECT_LT((last - first) / 2, size_t(48000));
  ASSERT_GT(second, last) << "the 3-D sound was mixed after a silence";
  second -= second % 2;
  double left = 0, right = 0;
  for (size_t i = second; i + 1 < mix.size() && i < second + 2 * 48000 / 5; i += 2) {
    left += double(mix[i]) * mix[i];
    right += double(mix[i + 1]) * mix[i + 1];
  }
  EXPECT_GT(right, 0.0);
  EXPECT_GT(right, 2.0 * left) << "5 m to the listener's right";
}

}  // namespace match_sounds_game_test

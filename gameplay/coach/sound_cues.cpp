#include "gameplay/coach/sound_cues.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "league/game_mode/settings/game_settings.h"

namespace sound_cues_local {
constexpr uint32_t kBankKind = 451795487u;
GAMETYPE_SOUND_SERVICES Defaults() {
  GAMETYPE_SOUND_SERVICES s{};
  s.find_bank_resource = [](uint32_t hash) { return Util_FindResourceItem(0, hash, kBankKind, nullptr) ? hash : 0u; };
  return s;
}
GAMETYPE_SOUND_SERVICES services = Defaults();
int32_t event_voices = 0;

struct CODE_SOUND {
  int32_t code;
  uint32_t hash;
};
// Codes 68..117 carry no sound; 118 and 124/125 have their own handling.
constexpr CODE_SOUND kCodeSounds[] = {
    {65, 0xa150dedbu},  {66, 0x14a1d626u},  {67, 0x38d83a94u},  {118, 0x529d6769u}, {119, 0xb09f6b0au},
    {120, 0xabcddc29u}, {121, 0x0662f29au}, {122, 0x22f94644u}, {123, 0x8154115du}, {124, 0x8b42ee46u},
    {125, 0x3557a8a5u}, {126, 0xfc67b1f2u}, {127, 0xee931812u}, {128, 0x6730744du}, {129, 0xd9af4ee8u},
    {130, 0xc2781909u}, {131, 0x91d7926au}, {132, 0xdaf38b8du}, {133, 0x6c78db79u}, {134, 0xb931fbb0u},
    {135, 0x13bfb0aeu},
};
constexpr uint32_t kStep = 0x529d6769u;
constexpr uint32_t kStepStreet = 0xbc7f7eb3u;
constexpr uint32_t kBody = 0xb931fbb0u;
constexpr uint32_t kHeldBounce = 0xa4a4b2a1u;
constexpr uint32_t kLooseBounce = 0x1a3b8804u;

void Play(uint32_t hash, const GAME_ACTOR* actor, const GAME_BALL* ball, float volume = 1.0f) {
  if (services.play) services.play(hash, actor, ball, volume, nullptr, nullptr);
}
void OnLimitedEnd(int32_t, void*) {
  if (event_voices > 0) --event_voices;
}
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
}  // namespace sound_cues_local

namespace SC = sound_cues_local;

const float* GameType_GetSoundPosition(const GAME_ACTOR* actor, const GAME_BALL* ball) {
  return actor ? Actor_GetPositionOrOrigin(actor) : ball ? ball->position : nullptr;
}

GAMETYPE_SOUND_SERVICES& GameType_GetSoundServices() { return SC::services; }
void GameType_ResetSoundServices() { SC::services = SC::Defaults(); }

uint32_t GameType_GetAnimSoundCode(int32_t code) {
  for (const SC::CODE_SOUND& c : SC::kCodeSounds)
    if (c.code == code) return c.hash;
  return 0;
}
int32_t GameType_GetEventVoiceCount() { return SC::event_voices; }
void GameType_ResetEventVoices() { SC::event_voices = 0; }

void GameType_PlayLimitedSound(GAME_ACTOR* actor, uint32_t hash) {
  if (SC::event_voices > GAMETYPE_EVENT_VOICES - 1 || !SC::services.play) return;
  if (SC::services.play(hash, actor, nullptr, 1.0f, &SC::OnLimitedEnd, nullptr)) ++SC::event_voices;
}

void GameType_PlayVoiceCue(GAME_ACTOR* actor) {
  // One extra cue at most: each next one is tried only when the last missed.
  for (uint32_t hash : {0xdd5ef20fu, 0x7602c036u, 0xd3bcedc4u})
    if (Util_RandomChance(0.3f)) {
      SC::Play(hash, actor, nullptr);
      return;
    }
}

void GameType_PlayAnimEventSound(GAME_ACTOR* actor, int32_t code) {
  if (!actor || actor->id >= 10) return;
  const uint32_t hash = GameType_GetAnimSoundCode(code);
  if (!hash) return;
  switch (code) {
    case 118:
      SC::Play(GameMode_GetPlayType() == 6 ? SC::kStepStreet : SC::kStep, actor, nullptr);
      GameType_PlayVoiceCue(actor);
      return;
    case 124:
    case 125:
      GameType_PlayLimitedSound(actor, hash);
      return;
    case 132:
      if (!SC::services.camera_subject || SC::services.camera_subject() != actor) return;
      break;
    default:
      break;
  }
  SC::Play(hash, actor, nullptr);
}

void GameType_PlayStepSound(GAME_ACTOR* actor) { SC::Play(SC::kStep, actor, nullptr); }
void GameType_PlayStepPairSound(GAME_ACTOR* actor) {
  SC::Play(SC::kStep, actor, nullptr);
  SC::Play(0x448a9c71u, actor, nullptr);
}
void GameType_PlayBodySound(GAME_ACTOR* actor) { SC::Play(SC::kBody, actor, nullptr); }
void GameType_PlayBodySound2(GAME_ACTOR* actor) { SC::Play(0x1566f99du, actor, nullptr); }
void GameType_PlayCueUnlessEvent121(GAME_ACTOR* actor) {
  if (!SC::services.anim_has_event || !SC::services.anim_has_event(actor, 121)) SC::Play(0x0662f29au, actor, nullptr);
}
void GameType_PlayCueUnlessEvent122(GAME_ACTOR* actor) {
  if (!SC::services.anim_has_event || !SC::services.anim_has_event(actor, 122)) SC::Play(0x22f94644u, actor, nullptr);
}

float GameType_GetLooseBounceVolume(int32_t n) {
  if (n <= 2) return 1.0f - 0.1f * static_cast<float>(n);
  return 1.0f / std::ldexp(1.0f, (n < 20 ? n : 20) - 2);
}

void GameType_PlayBallBounce(GAME_BALL* ball) {
  if (!ball || (ball->flags & 0x1000u)) return;
  if (ball->holder) {
    const uint32_t flags = SC::services.controller_flags ? SC::services.controller_flags(ball->holder) : 0u;
    SC::Play(flags & 0x800200u ? SC::kHeldBounce : SC::kLooseBounce, nullptr, ball, 0.7f + 0.3f * SC::Draw());
    return;
  }
  const int32_t n = ball->floor_bounces;
  SC::Play(n > 1 ? SC::kLooseBounce : SC::kHeldBounce, nullptr, ball, GameType_GetLooseBounceVolume(n));
}

void GameType_PlayContactSound(GAME_BALL*, GAME_ACTOR* actor) {
  if (!actor) return;
  if (SC::services.contact_profile && SC::services.contact_profile(actor)) return;
  if (!SC::services.anim_category || SC::services.anim_category(actor) != 0x0d) return;
  const int32_t c = SC::services.anim_event_char ? SC::services.anim_event_char(actor, 144) : 0;
  if (c == ';' || c == '=') {
    SC::Play(0x59fcd713u, actor, nullptr);
  } else if (c == '<') {
    SC::Play(0x1d77ac2cu, actor, nullptr);
    SC::Play(SC::kBody, actor, nullptr);
  }
}

void GameType_PlayFarCue(GAME_ACTOR* actor, const GAME_ACTOR*, const float point[3]) {
  if (!actor || !point) return;
  const float* p = Actor_GetPositionOrOrigin(actor);
  const float dx = p[0] - point[0], dz = p[2] - point[2];
  if (std::sqrt(dx * dx + dz * dz) >= 609.6f) SC::Play(0x5a958a6au, actor, nullptr);
}

void GameType_PlayBallCue(GAME_BALL* ball) { SC::Play(0xabcddc29u, nullptr, ball); }
void GameType_PlayTurnoverCue(GAME_BALL* ball) { SC::Play(0x5eab3e0cu, nullptr, ball); }
void GameType_PlayWhistle() { SC::Play(0x32aedae3u, nullptr, nullptr); }
void GameType_PlayDunkContestSting() { SC::Play(0x6a8bee9cu, nullptr, nullptr); }
void GameType_PlayShotClockBuzzer() {
  if (SC::services.buzzer_due && SC::services.buzzer_due()) SC::Play(0x8368deabu, nullptr, nullptr);
}
void GameType_PlayPeriodCue(int32_t value) {
  if (value >= 1 && value <= 4 && GameMode_GetPlayType() != 3) SC::Play(0x3bd31aabu, nullptr, nullptr);
}
void GameType_PlayPeriodCue2(int32_t value) {
  if (value >= 1 && value <= 4) SC::Play(0x3bd31aabu, nullptr, nullptr);
}
void GameType_PlayAICue() { SC::Play(0x18ecbb86u, nullptr, nullptr); }

uint32_t GameType_FindSoundBank(const char16_t* name) {
  if (!name || !SC::services.find_bank_resource) return 0;
  char16_t text[128];
  size_t n = 0;
  while (name[n] && n < 120) {
    text[n] = name[n];
    ++n;
  }
  for (char16_t c : {u'_', u'0', u'1'}) text[n++] = c;
  text[n] = 0;
  return SC::services.find_bank_resource(Util_HashWideString(text, KZHASH_NO_LIMIT));
}

void GameType_PlayNamedSound(const char16_t* name) {
  if (!name) return;
  SC::Play(Util_HashWideStringUpper(name, KZHASH_NO_LIMIT), nullptr, nullptr);
}

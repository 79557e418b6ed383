/*
 * Runs the match's side audio: actor vocals from a rotating bank, the home team's public address
 * bank, crowd effect names and the match soundtrack switch. A vocal that ends or cannot start
 * moves the animation state from READY to SWITCH; Audio_UpdatePresentation then waits for the old
 * sounds to stop, picks the next variant and loads it, and the load callback returns the state to
 * READY. Audio_UpdatePresentation has to keep running during a match, or the bank stays in SWITCH
 * and no further vocals start.
 */
#include "audio/music/presentation_audio.h"

#include <cstring>

#include "audio/music/event_response_music.h"
#include "audio/music/music_player.h"
#include "audio/sound/positioned_sounds.h"
#include "audio/sound/voice.h"
#include "audio/speech/commentary_player.h"
#include "audio/speech/match_audio_scope.h"
#include "audio/speech/scenes/mentor_speech.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_services.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/format.h"
#include "league/game_mode/settings/general_options.h"

namespace presentation_audio_local {

// The order matters: callers address the names by index, and the vocals must start at kVocalBase,
// so vocal 0 is "wooo" and vocal 5 is "yell4".
constexpr const char16_t* kNames[AUDIO_CROWD_EFFECT_NAMES] = {
    u"cwd-ahh-front",      u"cwd-boo-front",       u"cwd-cheer-sml-front", u"cwd-cheer-med-front",
    u"cwd-cheer-lrg-front", u"cwd-freethrow-front", u"cwd-ahh-rear",        u"cwd-boo-rear",
    u"cwd-cheer-sml-rear", u"cwd-cheer-med-rear",  u"cwd-cheer-lrg-rear",  u"cwd-freethrow-rear",
    u"cwd-cheer-explode",  u"cwd-small-ahh-front", u"cwd-rmp-sml",         u"cwd-rmp-med",
    u"cwd-rmp-lrg",        u"cwd-rmp-brk-med",     u"cwd-rmp-brk-lrg",     u"cwd-rmp-cnc-med",
    u"cwd-rmp-cnc-lrg",    u"cwd-rmp-hsc-lrg",     u"cwd-rmp-fast",        u"cwd-rmp-shoot",
    u"wooo",               u"nooo",                u"yeah",                u"yell1",
    u"yell2",              u"yell4",
};
constexpr int32_t kVocalBase = 24;
constexpr uint32_t kFileHash = "presentation_audio"_kzhash;

KZSTATICCONTEXT& AnimationContext() {
  static KZSTATICCONTEXT context;
  return context;
}
KZSTATICCONTEXT& PublicAddressContext() {
  static KZSTATICCONTEXT context;
  return context;
}
AUDIO_ANIMATION_AUDIO animation = {nullptr, 0, AUDIO_ANIMATION_READY, 0, nullptr};
KZCONTEXTSET* public_address = nullptr;
uint32_t public_address_member = 0;
int32_t soundtrack_on = 0;

// The cast yields null both when no context has this hash and when the one found is not a set, so
// callers test a single result.
KZCONTEXTSET* FindSet(uint32_t hash) {
  return dynamic_cast<KZCONTEXTSET*>(Util_FindContext(&Util_GetResourceRegistry().contexts, hash));
}

int OnMemberLoaded(int, uintptr_t) {
  Audio_OnAnimationAudioLoaded();
  return 1;
}

void OnVocalEnd(void*) { Audio_OnActorVocalEnd(); }

// The soundtrack setting's switch while a match runs outside its update.
void SwitchSoundtrack() {
  // The level doubles as the on/off setting: above 0 is on. If the player is busy when it rises,
  // soundtrack_on stays 0 and the next call tries again.
  const float v5 = GameMode_GetAudioLevel(AUDIO_SOUNDTRACK_LEVEL_OFFSET);
  if (!soundtrack_on && v5 > 0.0f && !Audio_IsMusicPlayerBusy()) {
    Audio_StopAllEventMusic();
    soundtrack_on = 1;
    // The stop comes first because selecting the soundtrack alone would leave a paused player
    // paused.
    Audio_SelectMusicSource(0);
    Audio_SelectMusicSource(AUDIO_MUSIC_SOUNDTRACK_SOURCE);
  } else if (soundtrack_on && v5 <= 0.0f) {
    soundtrack_on = 0;
    // Moves the playlist on before the stop, so switching on again starts from the new position.
    Audio_NextSong();
    Audio_SelectMusicSource(0);
  }
}

}  // namespace presentation_audio_local

namespace PAL = presentation_audio_local;

const AUDIO_ANIMATION_AUDIO& Audio_GetAnimationAudio() { return PAL::animation; }

// Loads nothing itself. READY lets a first vocal be tried, and if that vocal cannot start, it
// requests the switch that brings in a member. The mask keeps the drawn variant in 0..7.
void Audio_FindAnimationAudioSet() {
  AUDIO_ANIMATION_AUDIO& a = PAL::animation;
  a.context = &PAL::AnimationContext();
  a.set = PAL::FindSet(AUDIO_ANIMATION_AUDIO_SET);
  a.enabled = a.set ? 1 : 0;
  a.state = AUDIO_ANIMATION_READY;
  // The match generator is drawn only when the set exists.
  if (a.set) a.variant = int32_t(Audio_SpeechRandom(1) & 7u);
}

void Audio_SetAnimationAudioState(int32_t state) { PAL::animation.state = state; }

void Audio_ClearAnimationAudio() {
  PAL::animation.state = AUDIO_ANIMATION_READY;
  PAL::animation.enabled = 0;
}

void Audio_UpdatePresentation(float dt) {
  AUDIO_ANIMATION_AUDIO& a = PAL::animation;
  const AUDIO_SERVICES& s = Audio_GetServices();
  Audio_UpdateMentorSpeech(dt);
  // Mentor speech above runs without a match; the rest needs an active one. The service pointers
  // may be null and are tested before each call.
  if (!s.Main_GetActiveMatch || !s.Main_GetActiveMatch()) return;
  Audio_UpdateCommentaryPlayers(dt);
  // The next member once the vocal's sounds are released.
  if (a.state == AUDIO_ANIMATION_SWITCH && a.enabled && Audio_StopSounds(&PAL::AnimationContext()) == 1) {
    a.variant = (a.variant + 1) % AUDIO_ANIMATION_AUDIO_VARIANTS;
    Audio_LoadAnimationAudio(a.variant);
  }
  if (s.Main_IsMatchUpdating && s.Main_IsMatchUpdating()) return;
  PAL::SwitchSoundtrack();
  Audio_WatchMatchAudioMode();
}

// Answers 0 when disabled and 1 without loading when no switch is wanted, so a call has an effect
// only in AUDIO_ANIMATION_SWITCH. Variant 4 asks for the member "animaudio004".
int32_t Audio_LoadAnimationAudio(int32_t variant) {
  AUDIO_ANIMATION_AUDIO& a = PAL::animation;
  if (!a.enabled) return 0;
  if (a.state != AUDIO_ANIMATION_SWITCH) return 1;
  // Set before the request, so a callback that arrives during the call is not overwritten with
  // LOADING.
  a.state = AUDIO_ANIMATION_LOADING;
  char16_t name[AUDIO_BANK_NAME_CHARACTERS];
  Util_Format(name, AUDIO_BANK_NAME_CHARACTERS, u"animaudio%03d", variant);
  const uint32_t key = Util_HashWideString(name, KZHASH_NO_LIMIT);
  const int32_t answer = Loading_GetService().SelectContextSetMember(a.set, key, &PAL::AnimationContext(),
                                                                     &PAL::OnMemberLoaded, 0, 0, PAL::kFileHash, __LINE__);
  // A refused load never calls back: vocals go on from what is loaded (one
  // that cannot start asks for a switch again).
  if (!answer) a.state = AUDIO_ANIMATION_READY;
  return answer;
}

void Audio_OnAnimationAudioLoaded() { PAL::animation.state = AUDIO_ANIMATION_READY; }
void Audio_OnActorVocalEnd() { PAL::animation.state = AUDIO_ANIMATION_SWITCH; }

// The low two bits of voice choose the suffix: 5 & 3 = 1 gives "_p01", 6 & 3 = 2 gives "_p00".
// vocal_index is not checked here, so callers keep it within 0..AUDIO_VOCALS - 1.
void Audio_FormatVocalName(int32_t vocal_index, int32_t voice, char16_t* out) {
  const char16_t* base = PAL::kNames[PAL::kVocalBase + vocal_index];
  if ((voice & 3) < 2)
    Util_Format(out, AUDIO_BANK_NAME_CHARACTERS, u"%s_p01", base);
  else
    Util_Format(out, AUDIO_BANK_NAME_CHARACTERS, u"%s_p00", base);
}

void Audio_StartActorVocal(int32_t vocal_index, const void* actor) {
  const AUDIO_ANIMATION_AUDIO& a = PAL::animation;
  // The state stays READY while a vocal plays, so further vocals may start until one of them ends.
  if (!actor || !a.enabled || a.state != AUDIO_ANIMATION_READY) return;
  if (vocal_index < 0 || vocal_index >= AUDIO_VOCALS) return;
  const AUDIO_SERVICES& s = Audio_GetServices();
  // Without the service the voice is 0, which selects the "_p01" name.
  const int32_t voice = s.Actor_GetVoiceValue ? s.Actor_GetVoiceValue(actor) : 0;
  char16_t name[AUDIO_BANK_NAME_CHARACTERS];
  Audio_FormatVocalName(vocal_index, voice, name);
  // Sound names go through the upper-case hash, while the bank member names in this file use the
  // plain one; the two are not interchangeable.
  const uint32_t hash = Util_HashWideStringUpper(name, KZHASH_NO_LIMIT);
  // Its end, or a start that fails, asks for the next member.
  if (!Audio_PlaySound(hash, nullptr, nullptr, 0.0f, &Audio_GetActorSoundPosition, actor, &PAL::OnVocalEnd, nullptr))
    Audio_OnActorVocalEnd();
}

void Audio_PlayActorVocal(const void* actor, int32_t vocal_index) { Audio_StartActorVocal(vocal_index, actor); }

// Returns early without a set or a home team, leaving the member key from an earlier call in
// place.
void Audio_LoadPublicAddressBank() {
  PAL::public_address = PAL::FindSet(AUDIO_PUBLIC_ADDRESS_SET);
  if (!PAL::public_address) return;
  const AUDIO_SERVICES& s = Audio_GetServices();
  const void* home = s.Match_GetHomeTeam ? s.Match_GetHomeTeam() : nullptr;
  if (!home) return;
  const int32_t team = s.Team_GetId ? int16_t(s.Team_GetId(home)) : 0;
  char16_t name[AUDIO_BANK_NAME_CHARACTERS];
  Util_Format(name, AUDIO_BANK_NAME_CHARACTERS, u"pa_audio_%02d", team);
  uint32_t key = Util_HashWideString(name, KZHASH_NO_LIMIT);
  // Team 7 asks for "pa_audio_07"; a team without a member of its own gets the shared 999 bank.
  if (!PAL::public_address->HasMember(key)) key = Util_HashWideString(u"pa_audio_999", KZHASH_NO_LIMIT);
  // Stored before the load is requested, so a known key does not mean that the bank is loaded.
  PAL::public_address_member = key;
  Loading_GetService().SelectContextSetMember(PAL::public_address, key, &PAL::PublicAddressContext(), nullptr, 0, 0,
                                              PAL::kFileHash, __LINE__);
}

uint32_t Audio_GetPublicAddressMember() { return PAL::public_address_member; }
KZSTATICCONTEXT* Audio_GetPublicAddressContext() { return &PAL::PublicAddressContext(); }

const char16_t* Audio_GetCrowdEffectName(int32_t index) {
  return index >= 0 && index < AUDIO_CROWD_EFFECT_NAMES ? PAL::kNames[index] : nullptr;
}

const char16_t* Audio_GetCrowdEffectFileName(int32_t index, int32_t kind) {
  // Kind 0 answers before the index is looked at, so it gives this text even for an index out of
  // range.
  if (kind == 0) return Util_FormatScratch(u"Nonexistent File");
  if (kind < 1 || kind > 3 || index < 0 || index >= AUDIO_CROWD_EFFECT_NAMES) return nullptr;
  // Less its first four characters ("cwd-" for the effects).
  const char16_t* name = PAL::kNames[index];
  const size_t length = std::char_traits<char16_t>::length(name);
  // Index 0 with kind 1 turns "cwd-ahh-front" into "cwdressfx_inside_ahh-front.iff". A name of
  // four characters or fewer leaves the pointer on its terminator, not past it.
  const char16_t* rest = length > 4 ? name + 4 : name + length;
  if (kind == 1) return Util_FormatScratch(u"cwdressfx_inside_%s.iff", rest);
  if (kind == 2) return Util_FormatScratch(u"cwdressfx_dunkcontest_%s.iff", rest);
  return Util_FormatScratch(u"cwdressfx_draft_%s.iff", rest);
}

int32_t Audio_IsMatchSoundtrackOn() { return PAL::soundtrack_on; }
// Records the flag as 0 or 1 and starts or stops nothing itself; SwitchSoundtrack compares it with
// the level later.
void Audio_SetMatchSoundtrackOn(int32_t on) { PAL::soundtrack_on = on ? 1 : 0; }

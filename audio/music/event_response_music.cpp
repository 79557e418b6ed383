/*
 * Turns music event numbers into names, hashed keys and cue groups, and plays the matching lines
 * of a speech lookup. PlayRequest is the main entry: it fades what is playing, then offers the
 * event to custom arena audio, then to a secondary stream from the music pool, and last to channel
 * 0. Transition instead loads two events on both channels, which Update releases together. End
 * hooks and fade callbacks carry no object, so they reach the one instance through
 * Audio_GetEventMusic. StopAllMusic is the common way back to idle.
 */
#include "engine/resource/resource_lookup.h"
#include "audio/music/event_response_music.h"

#include <algorithm>
#include <cstring>

#include "audio/mix/mix_buses.h"
#include "audio/music/music_player.h"
#include "audio/settings/custom_audio.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "audio/system/response_resources.h"
#include "audio/system/startup_objects.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/hash/name_hash.h"
#include "engine/text/format.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace event_response_music_local {

constexpr int32_t kNameCharacters = 48;
// The length of the prefix that Name puts before each name. Keys are hashed from the text after
// it, so the two must change together.
constexpr int32_t kPrefix = 6;  // "E_MAC_"

struct FIXED_NAME {
  int32_t event;
  const char16_t* name;
};
// The numbers listed here are skipped when the per-team roles are dealt out. Adding or removing an
// entry therefore shifts the name, key and group of the role events that follow it.
constexpr FIXED_NAME kFixed[] = {
    {0, u"CHT"},
    {1, u"Long"},
    {2, u"HomeUpCourt"},
    {3, u"AwayUpCourt"},
    {4, u"Highlight"},
    {5, u"PlayerOfTheGame"},
    {6, u"Halftime"},
    {7, u"Halftime_ALTU"},
    {8, u"Replay"},
    {9, u"Tipoff"},
    {10, u"Bumper"},
    {11, u"CHANT_DefenseSmall"},
    {12, u"TeamChant"},
    {13, u"Intro"},
    {14, u"Timeout_Music"},
    {15, u"Timeout_Music_Energy"},
    {16, u"Music_Comeback"},
    {17, u"Music_Guaranteed_win"},
    {252, u"Music_Only"},
    {256, u"Replay_Sting"},
    {257, u"Replay_Secondary"},
    {294, u"Tipoff_Playoffs"},
    {295, u"Tipoff_Finals"},
    {302, u"Music_Screen"},
    {303, u"Music_Screen_Sync"},
    {389, u"Timeout_Music_Playoffs"},
    {403, u"PlayerOfTheGame_Finals"},
    {404, u"SGP_Music"},
    {405, u"AGP_Music"},
    {408, u"GEN_Blowout_Off_Music"},
    {409, u"GEN_Blowout_Def_Music"},
    {411, u"Tipoff_Rivalry"},
    {756, u"Tipoff_Opener"},
    {760, u"Tipoff_AllStar"},
    {822, u"GPVin_EarlyTimeEra_Timeout"},
    {823, u"GPVin_MidTimeEra_Timeout"},
    {824, u"GPVin_LateTimeEra_Timeout"},
    {825, u"GPVin_EarlyTimeEra_Intro"},
    {826, u"GPVin_MidTimeEra_Intro"},
    {827, u"GPVin_LateTimeEra_Intro"},
    {828, u"GPVin_EarlyTimeEra_Jumpball"},
    {829, u"GPVin_MidTimeEra_Jumpball"},
    {830, u"GPVin_LateTimeEra_Jumpball"},
    {839, u"GPVin_EarlyTimeEra_Bumper"},
    {840, u"GPVin_MidTimeEra_Bumper"},
    {841, u"GPVin_LateTimeEra_Bumper"},
    {842, u"Timeout_Music_Finals"},
    {843, u"Bumper_Finals_Outro"},
    {844, u"DLC1"},
    {845, u"DLC1Slot2"},
    {846, u"DLC1Slot3"},
    {847, u"DLC1Slot4"},
    {848, u"DLC1Slot5"},
    {849, u"DLC1Slot6"},
    {850, u"DLC1Slot7"},
    {851, u"DLC1Slot8"},
    {852, u"DLC1ExtraSlot"},
};
// Both ends are included: 512 is Tipoff_T01 and 540 is Tipoff_T29.
constexpr int32_t kTipoffRange[2] = {512, 540};

// The per-team roles of the remaining events, in the order they take the
// free numbers; the last role takes the rest.
enum ROLE : int32_t { OFFENCE, DEFENCE, DEFENCE_CHANT, TEAM_CHANT, BLOWOUT_OFFENCE, BLOWOUT_DEFENCE, TIMEOUT, ROLES };
// The count of the last role is never compared, because the walk in Tables stops advancing there;
// its 0 does not mean that it is empty.
constexpr int32_t kRoleCounts[ROLES] = {90, 84, 152, 105, 32, 33, 0};
constexpr const char16_t* kRoleNames[ROLES] = {u"Offense_Organ", u"Defense_Organ", u"Defense_Chant", u"Team_Chant",
                                               u"Blowout_Off_Music", u"Blowout_Def_Music", u"Timeout_Music"};

// The members of one cue group, given as up to four sources: a single event, an inclusive range, a
// list and the events of a role. Tables and Audio_GetMusicCueGroupEvents both walk them in that
// order.
struct GROUP {
  int32_t primary;  // -1 none
  int32_t range_first, range_last;  // -1 none
  const int32_t* list;
  int32_t list_count;
  int32_t role;  // the per-team role listed, or -1
};
// The lengths of these two lists are written by hand in Group as 8 and 5, and must follow a change
// here.
constexpr int32_t kTipoffList[] = {411, 294, 295, 756, 760, 828, 829, 830};
constexpr int32_t kTimeoutList[] = {389, 822, 823, 824, 842};

// The width of 160 in role_events has to cover the largest counted role, which is 152. A groups
// entry of 0 means that the event belongs to no cue group.
struct TABLES {
  char16_t names[MUSIC_EVENT_COUNT][kNameCharacters];
  uint32_t keys[MUSIC_EVENT_COUNT];
  int8_t groups[MUSIC_EVENT_COUNT];
  int16_t role_events[ROLES][160];
  int32_t role_count[ROLES];
};

void Name(TABLES& t, int32_t e, const char16_t* own) {
  Util_Format(t.names[e], kNameCharacters, u"E_MAC_%s", own);
}

// A group number outside 1..12 gives an empty group, with -1 for each source and no list.
GROUP Group(const TABLES& t, int32_t g) {
  static const int32_t* kRoleList[ROLES] = {};
  switch (g) {
    case 1: return {9, kTipoffRange[0], kTipoffRange[1], kTipoffList, 8, -1};
    case 2: return {1, 14, 15, kTimeoutList, 5, -1};
    case 3: return {2, -1, -1, nullptr, 0, OFFENCE};
    case 4: return {3, -1, -1, nullptr, 0, DEFENCE};
    case 5: return {11, -1, -1, nullptr, 0, DEFENCE_CHANT};
    case 6: return {12, -1, -1, nullptr, 0, TEAM_CHANT};
    case 7: return {8, 256, 256, nullptr, 0, -1};
    case 8: return {17, -1, -1, nullptr, 0, -1};
    case 9: return {-1, -1, -1, nullptr, 0, BLOWOUT_OFFENCE};
    case 10: return {-1, -1, -1, nullptr, 0, BLOWOUT_DEFENCE};
    case 11: return {252, -1, -1, nullptr, 0, -1};
    case 12: return {6, -1, -1, nullptr, 0, -1};
    case 13: return {5, 403, 403, nullptr, 0, -1};
    default: (void)t; (void)kRoleList; return {-1, -1, -1, nullptr, 0, -1};
  }
}

// Built once on first use and then kept for the life of the program. The fixed names must be
// entered first, since the role walk fills only the numbers they leave free.
const TABLES& Tables() {
  static TABLES* tables = [] {
    auto* t = new TABLES{};
    bool fixed[MUSIC_EVENT_COUNT] = {};
    for (const FIXED_NAME& f : kFixed) {
      Name(*t, f.event, f.name);
      fixed[f.event] = true;
    }
    for (int32_t e = kTipoffRange[0]; e <= kTipoffRange[1]; ++e) {
      char16_t own[kNameCharacters];
      Util_Format(own, kNameCharacters, u"Tipoff_T%02d", e - kTipoffRange[0] + 1);
      Name(*t, e, own);
      fixed[e] = true;
    }
    // Events 0 to 17 are fixed, so the walk begins at 18. Event 18 becomes T01_Offense_Organ1, 48
    // becomes T01_Offense_Organ2 and 107 becomes T30_Offense_Organ3. That completes the 90 of the
    // first role, and 108 starts the next as T01_Defense_Organ1.
    int32_t role = 0, in_role = 0;
    for (int32_t e = 0; e < MUSIC_EVENT_COUNT; ++e) {
      if (fixed[e]) continue;
      // The bound on role keeps the last one open-ended, so it takes whatever numbers remain.
      while (role < ROLES - 1 && in_role == kRoleCounts[role]) {
        ++role;
        in_role = 0;
      }
      char16_t own[kNameCharacters];
      Util_Format(own, kNameCharacters, u"T%02d_%s%d", in_role % 30 + 1, kRoleNames[role], in_role / 30 + 1);
      Name(*t, e, own);
      // Events past the 160th of a role still get a name and a key, but are not listed. Only the
      // open-ended last role can get that far, and no cue group refers to it.
      if (in_role < 160) t->role_events[role][in_role] = int16_t(e);
      t->role_count[role] = std::min(in_role + 1, 160);
      ++in_role;
    }
    // The key of E_MAC_CHT, for instance, is the hash of CHT alone. The names must be complete
    // before this loop runs.
    for (int32_t e = 0; e < MUSIC_EVENT_COUNT; ++e) t->keys[e] = Util_HashWideString(t->names[e] + kPrefix, KZHASH_NO_LIMIT);
    // Groups in rising order: the highest holding an event wins.
    for (int32_t g = 1; g <= MUSIC_CUE_GROUPS; ++g) {
      // Group reads only the constants; the role members come from role_events, so this loop has
      // to follow the role walk.
      const GROUP d = Group(*t, g);
      if (d.primary >= 0) t->groups[d.primary] = int8_t(g);
      if (d.range_first >= 0)
        for (int32_t e = d.range_first; e <= d.range_last; ++e) t->groups[e] = int8_t(g);
      for (int32_t i = 0; i < d.list_count; ++i) t->groups[d.list[i]] = int8_t(g);
      if (d.role >= 0)
        for (int32_t i = 0; i < t->role_count[d.role]; ++i) t->groups[t->role_events[d.role][i]] = int8_t(g);
    }
    return t;
  }();
  return *tables;
}

// These events play on the pool stream instead of channel 0, and only these can be started with a
// hook.
constexpr int32_t kSecondary[] = {4, 5, 6, 8, 10, 13, 256, 257, 302, 303, 403, 404, 405};

bool Valid(int32_t event) { return event >= 0 && event < MUSIC_EVENT_COUNT; }

const AUDIO_SERVICES& Services() { return Audio_GetServices(); }
bool ShowcasePlay() { return GameMode_GetPlayType() == MUSIC_PLAY_TYPE_SHOWCASE; }
// The game event is raised in showcase play only; in other play types the end of the music passes
// silently.
void RaiseEnded() {
  if (ShowcasePlay() && Services().ScriptBind_RaiseGameEvent) Services().ScriptBind_RaiseGameEvent(MUSIC_ENDED_GAME_EVENT);
}
bool CustomActive() { return Audio_IsCustomSoundPlaying() != 0; }
bool CustomPlaying() { return Audio_IsCustomSoundPlaying() != 0; }

// There is one slot, so a second request that also has to wait for a fade replaces the first.
MUSIC_REQUEST deferred = {};
int32_t stopping_channels = 0;  // the StopChannels guard

// A linear ramp from start to target, advanced by Update. With seconds at 0 no ramp is running and
// level stays where it is.
struct MUSIC_LEVEL {
  float level = 1.0f, start = 1.0f, target = 1.0f, seconds = 0.0f, time = 0.0f;
  float range[4] = {};
  int32_t follower_active = 0, follower_callback = -1, follower_flag = 0;
};
MUSIC_LEVEL music_level;

// Maps a script pan of -1..1 onto 0..1: -1 gives 0, 0 gives 0.5 and 1 gives 1. Values beyond the
// ends are clamped.
float Pan(float p) { return std::clamp((p + 1.0f) * 0.5f, 0.0f, 1.0f); }

SPEECH_BANK arena_bank{};
// Once bound, the table refers to arena_bank, so both live at file scope and stay in place while
// the table is attached.
EVENT_RESPONSE_TABLE arena_table;
int32_t arena_attached = 0;

// An item's data in any loaded context; with `bound` only when its handler
// bound it (refused data stays stored with its references unfixed).
uint8_t* Item(const char* name, uint32_t type, uint32_t* size, bool bound) {
  // The early returns leave the size untouched, so callers start it at 0.
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, Util_HashString(name, KZHASH_NO_LIMIT), type, &context);
  if (!item || !context || !context->header) return nullptr;
  if (bound && !Util_IsResourceItemBound(context, item)) return nullptr;
  return Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, size);
}

// Shared by the primary, secondary and transition paths. Each of them resets and refills it before
// handing it to a stream, so nothing may rely on its contents afterwards.
AUDIOSTREAM_SEQUENCE& Scratch() {
  static AUDIOSTREAM_SEQUENCE s;
  return s;
}

}  // namespace event_response_music_local

namespace ERM = event_response_music_local;

// An event outside the table gives a null name here, and a key or group of 0 from the two
// functions below.
const char16_t* Audio_GetMusicEventName(int32_t event) {
  return ERM::Valid(event) ? ERM::Tables().names[event] : nullptr;
}
uint32_t Audio_GetMusicEventKey(int32_t event) { return ERM::Valid(event) ? ERM::Tables().keys[event] : 0; }
int32_t Audio_GetMusicCueGroup(int32_t event) { return ERM::Valid(event) ? ERM::Tables().groups[event] : 0; }

// The return value is the full number of members even when fewer fit, so a call with null events
// just counts. Group 1 has 1 + 29 + 8 = 38 members; with a capacity of 10, ten are written and 38
// is returned.
int32_t Audio_GetMusicCueGroupEvents(int32_t group, int32_t* events, int32_t capacity) {
  if (group < 1 || group > MUSIC_CUE_GROUPS) return 0;
  const ERM::TABLES& t = ERM::Tables();
  const ERM::GROUP d = ERM::Group(t, group);
  int32_t n = 0;
  auto put = [&](int32_t e) {
    if (n < capacity && events) events[n] = e;
    ++n;
  };
  if (d.primary >= 0) put(d.primary);
  if (d.range_first >= 0)
    for (int32_t e = d.range_first; e <= d.range_last; ++e) put(e);
  for (int32_t i = 0; i < d.list_count; ++i) put(d.list[i]);
  if (d.role >= 0)
    for (int32_t i = 0; i < t.role_count[d.role]; ++i) put(t.role_events[d.role][i]);
  return n;
}

// ------------------------------------------------------------ the object

EVENTRESPONSE_MUSIC::EVENTRESPONSE_MUSIC()
    : lookup_slot(MUSIC_LOOKUP),
      transition_requested(0),
      transition_armed(0),
      transition_playing(0),
      channel_silent{0, 0},
      first_event(MUSIC_EVENT_NONE),
      second_event(MUSIC_EVENT_NONE),
      transition_levels{},
      use_explicit_levels(0),
      active_levels{},
      staged_levels{},
      deferred_done{0, 0},
      bus_indices{-1, -1, -1, -1, -1},
      secondary(nullptr),
      hook_armed(0),
      hook(nullptr),
      hook_argument(0) {}

EVENTRESPONSE_MUSIC::~EVENTRESPONSE_MUSIC() = default;

// Looked up by slot on each call rather than kept, so a change of lookup_slot takes effect at
// once.
SPEECH_LOOKUP* EVENTRESPONSE_MUSIC::Lookup() const { return Audio_GetSpeechLookup(lookup_slot); }

// Clears the state left by an earlier run before anything is opened. A negative lookup selects the
// standard music slot.
void EVENTRESPONSE_MUSIC::Start(int32_t lookup) {
  transition_requested = transition_armed = transition_playing = 0;
  channel_silent[0] = channel_silent[1] = 0;
  std::fill(std::begin(transition_levels), std::end(transition_levels), 0.0f);
  std::fill(std::begin(active_levels), std::end(active_levels), 0.0f);
  std::fill(std::begin(staged_levels), std::end(staged_levels), 0.0f);
  use_explicit_levels = 0;
  ERM::deferred = {};
  deferred_done[0] = deferred_done[1] = 0;
  std::fill(std::begin(bus_indices), std::end(bus_indices), -1);
  lookup_slot = lookup < 0 ? MUSIC_LOOKUP : lookup;
  // Without a stream source there is no format to open the channels with, so the object is left
  // unstarted.
  if (!Lookup()->GetStreamName()) return;
  ForgetSecondary();
  Init();
  // Any result other than 1 counts as failure, and what Init set up is undone through Shutdown.
  if (Reset() != 1) {
    Shutdown();
    return;
  }
  Halt();
}

void EVENTRESPONSE_MUSIC::Shutdown() {
  // Has to come before the base class shuts down, because StopAllMusic does nothing once started
  // is cleared.
  StopAllMusic();
  if (!started) return;
  transition_requested = transition_armed = transition_playing = 0;
  use_explicit_levels = 0;
  ERM::deferred = {};
  deferred_done[0] = deferred_done[1] = 0;
  CEventResponseBase::Shutdown();
  for (int32_t c = EVENT_RESPONSE_CHANNELS - 1; c >= 0; --c) {
    // The fade goes first, so that none is left to act on a closed stream.
    Audio_RemoveStreamFade(&streams[c]);
    SEQUENCE_STREAM::Close(&streams[c]);
    streams[c].sequence.Reset();
  }
  if (ERM::CustomActive()) Audio_StopCustomAudio();
}

void EVENTRESPONSE_MUSIC::Halt() { HaltPrimaryStream(); }
int32_t EVENTRESPONSE_MUSIC::Reset() { return ClearResponses(); }

void EVENTRESPONSE_MUSIC::Respond(int32_t event, int32_t forced) {
  // The fields are event, forced, loop, pan, fade seconds, has_volume, volume and hold. With no
  // fade the request is never deferred.
  PlayRequest({event, forced, 0, 1.0f, 0.0f, 0, 1.0f, 0});
}

// Closes whatever the streams held before opening them again in the format of the current lookup.
// Without a source they stay closed, but the channels are still attached to them.
void EVENTRESPONSE_MUSIC::InitChannels() {
  std::fill(std::begin(bus_indices), std::end(bus_indices), -1);
  const AUDIO_STREAM_SOURCE* source = Lookup()->GetStreamName();
  for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) {
    Audio_RemoveStreamFade(&streams[c]);
    SEQUENCE_STREAM::Close(&streams[c]);
    streams[c].sequence.Reset();
    if (source) SEQUENCE_STREAM::Init(&streams[c], -1, &source->stream_format, 1, u"EventResponseMusic");
    STREAM_CHANNEL::InitDirect(&stream_channels[c], &streams[c]);
    // Every index is -1: nothing is routed.
    for (int32_t b = 0; b < 5; ++b) STREAM_CHANNEL::SetBusSend(&stream_channels[c], bus_indices[b], 0.0f);
  }
}

// Looks at the first channel only; a piece on the secondary stream is reported by
// IsSecondaryPlaying.
int32_t EVENTRESPONSE_MUSIC::IsMusicPlaying() { return started && SEQUENCE_STREAM::IsBusy(&streams[0]) ? 1 : 0; }

// ---- requests

void EVENTRESPONSE_MUSIC::PlayRequest(const MUSIC_REQUEST& request) {
  // The order of the steps sets the priority: a needed fade defers the whole request, event 0 only
  // stops, and custom audio comes before recorded music. While last_event is 0 or the intro, just
  // a forced request gets through.
  if (!started) return;
  if (((last_event == 0 || last_event == MUSIC_EVENT_INTRO) && !request.forced) || request.event < 0 ||
      request.event >= MUSIC_EVENT_COUNT)
    return;
  FadeSecondary(request.fade_seconds);
  if (ERM::CustomActive() && !ERM::CustomPlaying())
    Audio_RampCustomAudio(nullptr, nullptr, request.fade_seconds, 0.0f);
  const bool busy[2] = {SEQUENCE_STREAM::IsBusy(&streams[0]) != 0, SEQUENCE_STREAM::IsBusy(&streams[1]) != 0};
  // The music that plays has to fade before the new piece can start, so the request is put aside
  // and sent again by OnDeferredFadeDone.
  if (request.fade_seconds > 0.0f && (busy[0] || busy[1])) {
    ERM::deferred = request;
    // With its fade removed, the repeated request passes this branch and starts directly instead
    // of being put off again.
    ERM::deferred.fade_seconds = 0.0f;
    for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) {
      // An idle channel gets no fade callback, so it counts as done from the start. Otherwise the
      // wait for both channels would never finish.
      deferred_done[c] = busy[c] ? 0 : 1;
      if (busy[c])
        Audio_FadeStream(&streams[c], &OnDeferredFadeDone, 0.0f, request.fade_seconds,
                         reinterpret_cast<void*>(intptr_t(c)));
    }
    return;
  }
  const int32_t variant = GetEventVariant(request.event);
  // Event 0 is a request for silence. It returns early when neither channel 0 nor a custom sound
  // is playing.
  if (request.event == 0) {
    if (current_response[0] == -1 && !ERM::CustomPlaying()) return;
    Stop(MUSIC_STOP_REQUEST_FADE, -1);
    pending_response = 0;
    return;
  }
  // A nonzero result means that a custom sound took the event, so the recorded piece must not
  // start as well.
  if (const int32_t taken = PlayCustomAudio(request.event)) {
    (void)taken;
    return;
  }
  if (IsSecondaryEvent(request.event)) {
    PlaySecondary(request.event, {variant, request.volume, request.loop, request.hold});
    return;
  }
  // A volume of 0.4 without has_volume plays at 1.0, but in showcase play at 0.4, because there
  // the flag is not consulted. The result stays within 0..1 either way.
  float volume = request.has_volume ? std::max(request.volume, 0.0f) : 1.0f;
  if (ERM::ShowcasePlay()) volume = std::clamp(request.volume, 0.0f, 1.0f);
  volume = std::min(volume, 1.0f);
  PlayEvent(request.event, variant, volume, request.pan, request.loop, request.has_volume);
}

// Returns 1 only once the piece plays on channel 0. A negative variant lets the lookup pick one.
// The pan argument is unnamed and has no effect, since the channel is always centred.
int32_t EVENTRESPONSE_MUSIC::PlayEvent(int32_t event, int32_t variant, float volume, float, int32_t loop,
                                       int32_t has_volume) {
  if (!started || ERM::CustomPlaying() || !ERM::Valid(event)) return 0;
  SPEECH_LOOKUP* lookup = Lookup();
  const uint32_t key = Audio_GetMusicEventKey(event);
  if (variant < 0 && !lookup->PickIndex(key, &variant, 1, INT32_MIN, INT32_MAX)) return 0;
  // StopChannels reads current_response to decide whether channel 0 has something to release, with
  // -1 meaning idle.
  current_response[0] = lookup->GetKeyValue(key);
  current_variant = variant;
  last_event = event;
  const uint32_t r = Audio_SpeechRandom(1);
  SPEECH_LINE_REF line{};
  // The remainder brings the random number into 0..100; 250, for example, gives 48.
  if (!lookup->GetIndexedLine(key, variant, 0, int32_t(r % 101u), &line)) return 0;
  STREAM_CHANNEL* sc = &stream_channels[0];
  // Acquire reports success with 0, unlike the calls around it.
  if (STREAM_CHANNEL::Acquire(sc, 0) != 0) return 0;
  STREAM_CHANNEL::Stop(sc);
  AUDIOSTREAM_SEQUENCE& s = ERM::Scratch();
  s.Reset();
  s.AppendLine(line, uintptr_t(loop ? 1 : 0));
  s.SetEndHook(&OnMusicEnded, 0);
  if (!STREAM_CHANNEL::Play(sc, &s)) return 0;
  STREAM_CHANNEL::SetPan(sc, 0.5f);  // centred
  STREAM_CHANNEL::SetFrontRear(sc, 1.0f);
  // The has_volume flag chooses the bus as well as the level.
  STREAM_CHANNEL::SetMixBus(sc, has_volume ? Audio_GetCrowd1Bus() : Audio_GetArenaMusicBBus());
  STREAM_CHANNEL::SetVolume(sc, volume);
  return 1;
}

// With interrupted at 1 the state is left alone, since whoever cut the piece short takes care of
// it. On a natural end the object returns to idle before the game event is raised, so a handler
// finds it free.
int32_t EVENTRESPONSE_MUSIC::OnMusicEnded(int32_t interrupted, uint32_t) {
  if (interrupted == 1) return 1;
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  m.StopAllMusic();
  ERM::RaiseEnded();
  return 1;
}

void EVENTRESPONSE_MUSIC::OnDeferredFadeDone(void* data, SEQUENCE_STREAM*) {
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  // The fade data is the channel index itself stored in the pointer, not an address; 1 - c is then
  // the other channel.
  const int32_t c = int32_t(reinterpret_cast<intptr_t>(data));
  m.deferred_done[c] = 1;
  if (!m.deferred_done[1 - c]) return;
  // Both streams must be idle before the request is repeated, and StopAllMusic also sets the
  // previous event and response back to -1.
  m.StopAllMusic();
  const MUSIC_REQUEST request = ERM::deferred;
  m.PlayRequest(request);
}

// ---- the secondary stream

int32_t EVENTRESPONSE_MUSIC::IsSecondaryEvent(int32_t event) {
  return std::find(std::begin(ERM::kSecondary), std::end(ERM::kSecondary), event) != std::end(ERM::kSecondary);
}

int32_t EVENTRESPONSE_MUSIC::IsSecondaryPlaying() { return secondary ? SEQUENCE_STREAM::IsBusy(secondary) : 0; }

// The line is chosen before the old piece is stopped, so an event without a line leaves that piece
// alone. The secondary pointer is set only after the new stream has accepted the sequence.
void EVENTRESPONSE_MUSIC::PlaySecondary(int32_t event, const MUSIC_SECONDARY_ARGS& args) {
  if (!started) return;
  SPEECH_LOOKUP* lookup = Lookup();
  const uint32_t key = Audio_GetMusicEventKey(event);
  int32_t variant = args.variant;
  if (variant < 0 && !lookup->PickIndex(key, &variant, 1, INT32_MIN, INT32_MAX)) return;
  const uint32_t r = Audio_SpeechRandom(1);
  SPEECH_LINE_REF line{};
  if (!lookup->GetIndexedLine(key, variant, 0, int32_t(r % 101u), &line)) return;
  if (secondary) {
    SEQUENCE_STREAM::Stop(secondary);
    ForgetSecondary();
  }
  SEQUENCE_STREAM* stream = Audio_GetMusicStreamPool()->head;
  // The pool stream may still carry the fade that FadeSecondary began for the previous piece, and
  // its callback would stop the new one.
  if (stream) Audio_StopStreamFade(stream);
  // The stream belongs to the shared music pool, so the piece gives way when the stream or the
  // music player is in use.
  if (!stream || SEQUENCE_STREAM::IsBusy(stream) || Audio_IsMusicPlayerBusy()) return;
  current_variant = variant;
  last_event = event;
  AUDIOSTREAM_SEQUENCE& s = ERM::Scratch();
  s.Reset();
  s.AppendLine(line, uintptr_t(args.loop ? 1 : 0));
  s.SetEndHook(&OnSecondaryEnded, 0);
  // With hold the stream is loaded but stays silent until ReleaseHeld, which lets a script choose
  // the moment.
  if (!(args.hold ? SEQUENCE_STREAM::Load(stream, &s) : SEQUENCE_STREAM::Start(stream, &s))) return;
  secondary = stream;
  SEQUENCE_STREAM::SetMixBus(stream, Audio_GetArenaMusicABus());
  SEQUENCE_STREAM::SetVolume(stream, args.volume);
  RouteSecondary(event, stream);
}

int32_t EVENTRESPONSE_MUSIC::OnSecondaryEnded(int32_t interrupted, uint32_t) {
  if (interrupted == 1) return 1;
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  if (m.secondary) {
    SEQUENCE_STREAM::Stop(m.secondary);
    m.ForgetSecondary();
  }
  return 1;
}

// Takes effect only while a secondary piece is known; the pointer is kept until the fade callback
// has stopped the stream.
void EVENTRESPONSE_MUSIC::FadeSecondary(float seconds) {
  if (secondary) Audio_FadeStream(secondary, &OnSecondaryFadeDone, 0.0f, seconds, nullptr);
}

void EVENTRESPONSE_MUSIC::OnSecondaryFadeDone(void*, SEQUENCE_STREAM* stream) {
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  if (stream) SEQUENCE_STREAM::Stop(stream);
  // Compared because a different stream may have become the secondary one before this fade
  // finished.
  if (m.secondary == stream) m.ForgetSecondary();
}

// Drops the pointer only. The stream stays in the pool, and stopping it is up to the caller.
void EVENTRESPONSE_MUSIC::ForgetSecondary() { secondary = nullptr; }

// Runs after PlaySecondary has set the default bus, so events other than these two keep that bus.
void EVENTRESPONSE_MUSIC::RouteSecondary(int32_t event, SEQUENCE_STREAM* stream) {
  if (event == MUSIC_EVENT_REPLAY) SEQUENCE_STREAM::SetMixBus(stream, Audio_GetArenaMusicBBus());
  if (event == MUSIC_EVENT_SECONDARY_ROUTED) SEQUENCE_STREAM::SetMixBus(stream, Audio_GetSecondaryMusicBus());
}

// The hook runs once, in the first update that finds the secondary piece released from its hold
// and busy.
void EVENTRESPONSE_MUSIC::UpdateStartHook() {
  if (!started || !hook_armed || !secondary || !hook) return;
  if (secondary->held || !SEQUENCE_STREAM::IsBusy(secondary)) return;
  const MUSIC_START_HOOK h = hook;
  const uint32_t argument = hook_argument;
  // Cleared before the call, so the hook can arm a new one without it being wiped afterwards.
  hook = nullptr;
  hook_argument = 0;
  hook_armed = 0;
  h(argument);
}

void EVENTRESPONSE_MUSIC::UpdateSecondary() { UpdateStartHook(); }

// Loads the event held and arms the hook for its release. The return is 1 only when the hook is
// armed.
int32_t EVENTRESPONSE_MUSIC::StartWithHook(int32_t event, MUSIC_START_HOOK start_hook, uint32_t argument) {
  if (!started || !IsSecondaryEvent(event)) return 0;
  PlayRequest({event, 1, 0, 0.5f, 0.0f, 0, 1.0f, 1});
  // PlayRequest returns nothing, and custom audio or a busy pool can take the event's place, so
  // the outcome is checked here.
  if (!secondary || !SEQUENCE_STREAM::IsBusy(secondary) || !secondary->held || current_variant < 0) return 0;
  SPEECH_LINE_REF line{};
  if (!Lookup()->GetIndexedLine(Audio_GetMusicEventKey(event), current_variant, 0, 0, &line)) return 0;
  hook = start_hook;
  hook_argument = argument;
  hook_armed = 1;
  return 1;
}

// ---- custom arena audio and the chant

int32_t EVENTRESPONSE_MUSIC::PlayCustomAudio(int32_t event) {
  // A result of 0 tells the caller to go on with recorded music. That is the case when
  // presentation is blocked, the event has no cue group, or there is no usable venue.
  const AUDIO_SERVICES& sv = ERM::Services();
  if (sv.Overlay_IsPresentationBlocked && sv.Overlay_IsPresentationBlocked()) return 0;
  const int32_t g = Audio_GetMusicCueGroup(event);
  if (g <= 0) return 0;
  // Groups 3 to 6 hold the up-court and chant events; these do not cut off a custom sound that is
  // already playing.
  if (ERM::CustomPlaying() && g >= 3 && g <= 6) return 0;
  const STADIUMDATA* venue = GameMode_GetVenue();
  if (!venue) return 0;
  const int32_t id = RosterData_GetStadiumVenueId(venue);
  if (id < 0) return 0;
  return Audio_PlayCustomTeamSound(id, g, -1);
}

int32_t EVENTRESPONSE_MUSIC::GetEventVariant(int32_t event) {
  // Only the team chant is tied to a variant, the home team's number. Any other event gives -1,
  // which leaves the choice to the lookup.
  if (event != MUSIC_EVENT_TEAM_CHANT) return -1;
  const AUDIO_SERVICES& sv = ERM::Services();
  const void* home = sv.Match_GetHomeTeam ? sv.Match_GetHomeTeam() : nullptr;
  // The narrowing makes a byte of 255 into -1, so that value also means a free choice.
  return home && sv.Team_GetChantNumber ? int32_t(int8_t(sv.Team_GetChantNumber(home))) : -1;
}

// ---- transitions

void EVENTRESPONSE_MUSIC::Transition(int32_t first, int32_t second, int32_t explicit_levels, int32_t forced,
                                     float fade_seconds, float volume0, float pan0, float front0, float volume1) {
  // An unforced transition is refused while another plays or while last_event is 0. Both events
  // must be valid before any state changes.
  if (!started || ((last_event == 0 || transition_playing) && !forced) || !ERM::Valid(first) || !ERM::Valid(second))
    return;
  current_response[0] = Lookup()->GetKeyValue(Audio_GetMusicEventKey(first));
  // The order is volume of the first, volume of the second, then pan and front of the first. The
  // second event has no pan or front here and gets fixed values when it starts.
  transition_levels[0] = std::clamp(volume0, 0.0f, 1.0f);
  transition_levels[1] = std::clamp(volume1, 0.0f, 1.0f);
  transition_levels[2] = std::clamp(pan0, 0.0f, 1.0f);
  transition_levels[3] = std::clamp(front0, 0.0f, 1.0f);
  use_explicit_levels = explicit_levels ? 1 : 0;
  // The levels are copied so that a script staging the next set does not alter the transition in
  // progress.
  if (explicit_levels) std::copy(std::begin(staged_levels), std::end(staged_levels), active_levels);
  second_event = second;
  first_event = first;
  // Set before the fades begin, because their callback starts the channels only while this flag is
  // up.
  transition_requested = 1;
  if (ERM::CustomActive() && !ERM::CustomPlaying()) {
    channel_silent[0] = 0;
    channel_silent[1] = 1;
    Audio_RampCustomAudio(&OnCustomTransitionRampDone, nullptr, fade_seconds, 0.0f);
  } else {
    for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) {
      const bool busy = SEQUENCE_STREAM::IsBusy(&streams[c]) != 0;
      channel_silent[c] = busy ? 0 : 1;
      if (busy)
        Audio_FadeStream(&streams[c], &OnTransitionFadeDone, 0.0f, fade_seconds, reinterpret_cast<void*>(intptr_t(c)));
    }
  }
  // If both channels were already idle no callback will come, so the start happens here.
  if (channel_silent[0] && channel_silent[1]) StartTransitionChannels();
}

void EVENTRESPONSE_MUSIC::OnTransitionFadeDone(void* data, SEQUENCE_STREAM*) {
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  m.channel_silent[int32_t(reinterpret_cast<intptr_t>(data))] = 1;
  // The last channel to fall silent starts the pair. A stop in the meantime clears
  // transition_requested and so cancels the start.
  if (m.channel_silent[0] && m.channel_silent[1] && m.transition_requested) m.StartTransitionChannels();
}

void EVENTRESPONSE_MUSIC::OnCustomTransitionRampDone(void*) { OnTransitionFadeDone(nullptr, nullptr); }

// Moves the transition from requested to armed. Both channels are only loaded here; Update lets
// them sound once both are ready.
void EVENTRESPONSE_MUSIC::StartTransitionChannels() {
  if (!started || !transition_requested) return;
  transition_requested = 0;
  transition_armed = 1;
  SPEECH_LOOKUP* lookup = Lookup();
  for (int32_t c = 1; c >= 0; --c) {
    const int32_t event = c == 1 ? second_event : first_event;
    // From here on the flag means that the new piece on this channel has ended, which
    // OnTransitionEnded records.
    channel_silent[c] = 0;
    STREAM_CHANNEL* sc = &stream_channels[c];
    if (STREAM_CHANNEL::Acquire(sc, 0) != 0) continue;
    // Explicit levels rule out custom audio, because those levels are meant for the channel.
    if (!use_explicit_levels && PlayCustomAudio(event)) continue;
    const uint32_t key = Audio_GetMusicEventKey(event);
    int32_t variant = -1;
    if (!lookup->PickIndex(key, &variant, 1, INT32_MIN, INT32_MAX)) break;
    const uint32_t r = Audio_SpeechRandom(1);
    SPEECH_LINE_REF line{};
    if (!lookup->GetIndexedLine(key, variant, -1, int32_t(r % 101u), &line)) continue;
    SEQUENCE_STREAM::Stop(&streams[c]);
    AUDIOSTREAM_SEQUENCE& s = ERM::Scratch();
    s.Reset();
    s.AppendLine(line, 0);
    // The channel number travels as the hook argument, so that OnTransitionEnded knows which half
    // has finished.
    s.SetEndHook(&OnTransitionEnded, uint32_t(c));
    if (!STREAM_CHANNEL::Load(sc, &s)) continue;
    float volume, pan, front;
    if (use_explicit_levels) {
      // Three values per channel: channel 0 reads entries 0 to 2 and channel 1 reads 3 to 5, each
      // as volume, pan and front.
      volume = active_levels[c * 3];
      pan = active_levels[c * 3 + 1];
      front = active_levels[c * 3 + 2];
    } else if (c == 0) {
      volume = transition_levels[0];
      pan = transition_levels[2];
      front = transition_levels[3];
    } else {
      volume = transition_levels[1];
      pan = 0.5f;
      front = 1.0f;
    }
    STREAM_CHANNEL::SetVolume(sc, std::clamp(volume, 0.0f, 1.0f));
    STREAM_CHANNEL::SetPan(sc, pan);
    STREAM_CHANNEL::SetFrontRear(sc, front);
    STREAM_CHANNEL::SetMixBus(sc, c == 1 && !use_explicit_levels ? Audio_GetArenaMusicBBus() : Audio_GetCrowd1Bus());
  }
}

// An interruption on either channel stops both. On a natural end the first channel to finish just
// waits, and the second returns the object to idle and raises the ended event.
int32_t EVENTRESPONSE_MUSIC::OnTransitionEnded(int32_t interrupted, uint32_t channel) {
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  if (interrupted == 1) {
    m.StopAllMusic();
    return 1;
  }
  m.channel_silent[channel & 1] = 1;
  if (m.channel_silent[0] && m.channel_silent[1]) {
    m.transition_playing = 0;
    m.StopAllMusic();
    ERM::RaiseEnded();
  }
  return 1;
}

// ---- stopping

void EVENTRESPONSE_MUSIC::Stop(float seconds, int32_t) {
  // Fades out rather than cutting off; OnStopFadeDone does the actual stopping when a fade
  // completes.
  if (!started) return;
  FadeSecondary(seconds);
  float fade = seconds;
  if (ERM::CustomActive()) {
    // A custom sound gets four times the requested length, up to 12 seconds: 2 seconds become 8,
    // and 4 become 12. If that ramp is accepted, the channels fade over the same time.
    const float ramp = ERM::CustomPlaying() ? std::clamp(4.0f * seconds, 0.0f, 12.0f) : seconds;
    if (Audio_RampCustomAudio(nullptr, nullptr, ramp, 0.0f)) fade = ramp;
  }
  // With nothing on channel 0, or a stop already under way, no new fade is started, so repeated
  // calls do not prolong the first.
  if (current_response[0] == -1 || stopping[0]) return;
  stopping[0] = 1;
  Audio_FadeStream(&streams[0], &OnStopFadeDone, 0.0f, fade, nullptr);
  if (SEQUENCE_STREAM::IsBusy(&streams[1])) {
    stopping[1] = 1;
    Audio_FadeStream(&streams[1], &OnStopFadeDone, 0.0f, fade, nullptr);
  }
}

// The first fade to finish stops both channels; they were given the same length.
void EVENTRESPONSE_MUSIC::OnStopFadeDone(void*, SEQUENCE_STREAM*) { Audio_GetEventMusic().StopAllMusic(); }

void EVENTRESPONSE_MUSIC::StopChannels() {
  // Stopping a stream can run an end hook that calls StopAllMusic again. The guard makes that
  // inner call return instead of stopping everything twice.
  if (ERM::stopping_channels) return;
  ERM::stopping_channels = 1;
  // A custom sound that is ramping down is left to finish its ramp.
  if (ERM::CustomActive() && !Audio_IsCustomAudioRamping()) Audio_StopCustomAudio();
  queue_open = 0;
  stopping[0] = stopping[1] = 0;
  // Channel 1 is used by transitions alone, so it is released only when one was under way.
  if (transition_requested || transition_armed || transition_playing) {
    transition_requested = transition_armed = transition_playing = 0;
    STREAM_CHANNEL::Release(&stream_channels[1]);
    SEQUENCE_STREAM::Stop(&streams[1]);
  }
  if (current_response[0] != -1) {
    STREAM_CHANNEL::Release(&stream_channels[0]);
    SEQUENCE_STREAM::Stop(&streams[0]);
    current_response[0] = -1;
    current_variant = -1;
    // Set to -1 and not 0, because with 0 PlayRequest and Transition would turn away unforced
    // requests.
    last_event = -1;
  }
  ERM::stopping_channels = 0;
}

void EVENTRESPONSE_MUSIC::StopAllMusic() {
  if (!started) return;
  StopChannels();
  if (secondary) {
    SEQUENCE_STREAM::Stop(secondary);
    ForgetSecondary();
  }
  // Disarming is enough: UpdateStartHook ignores the stored hook until it is armed again.
  hook_armed = 0;
}

// ---- the frame

void EVENTRESPONSE_MUSIC::Update(float dt) {
  if (!started) return;
  CEventResponseBase::Update(dt);
  UpdateSecondary();
  UpdateStartHook();
  // Waiting until both streams are ready keeps the two pieces together; releasing the first one
  // early would set them apart.
  if (transition_armed && SEQUENCE_STREAM::IsReady(&streams[0]) && SEQUENCE_STREAM::IsReady(&streams[1])) {
    // Both in one frame.
    SEQUENCE_STREAM::ReleaseHeld(&streams[1]);
    SEQUENCE_STREAM::ReleaseHeld(&streams[0]);
    transition_armed = 0;
    transition_playing = 1;
  }
  ERM::MUSIC_LEVEL& l = ERM::music_level;
  if (l.seconds > 0.0f && l.time < l.seconds) {
    // Time is capped at the full length, so the ramp ends on its target. From 1.0 to 0.5 over 2
    // seconds, the level after 1 second is 0.75.
    l.time = std::min(l.time + dt, l.seconds);
    l.level = l.start + (l.target - l.start) * l.time / l.seconds;
  }
}

EVENTRESPONSE_MUSIC& Audio_GetEventMusic() {
  static EVENTRESPONSE_MUSIC music;
  return music;
}

void Audio_StopAllEventMusic() { Audio_GetEventMusic().StopAllMusic(); }

// Detaches first, so a repeated call does not link the same table twice. Returns 0 with nothing
// attached when the bank or the table is missing or the bank cannot be read.
int Audio_AttachArenaMusic() {
  Audio_DetachArenaMusic();
  uint32_t bank_size = 0, table_size = 0;
  const uint8_t* bank = ERM::Item("arena-music", 0x61DF2234u, &bank_size, false);
  uint8_t* table = ERM::Item("arena-music-responses", EVENTRESPONSE_RESOURCE_TYPE, &table_size, true);
  if (!bank || !table || !Audio_ReadSpeechBank(bank, bank_size, &ERM::arena_bank)) return 0;
  // The table is bound to its bank before it joins the lookup, so a search never meets it unbound.
  ERM::arena_table.Bind(table, &ERM::arena_bank);
  Audio_GetOwnSpeechLookup(MUSIC_LOOKUP)->AddChild(&ERM::arena_table);
  ERM::arena_attached = 1;
  return 1;
}

void Audio_DetachArenaMusic() {
  if (!ERM::arena_attached) return;
  SPEECH_AGGREGATE_LOOKUP* slot = Audio_GetOwnSpeechLookup(MUSIC_LOOKUP);
  // Walks the links themselves rather than the nodes, so removing the first child needs no special
  // case. Unlinking comes before Unbind for the same reason that binding comes before AddChild.
  for (SPEECH_LOOKUP** at = &slot->children; *at; at = &(*at)->next)
    if (*at == &ERM::arena_table) {
      *at = ERM::arena_table.next;
      ERM::arena_table.next = nullptr;
      break;
    }
  ERM::arena_table.Unbind();
  ERM::arena_attached = 0;
}

// ------------------------------------------------------------ natives

void Audio_ScriptPlayMusic(int32_t event, int32_t forced, float fade_seconds, int32_t loop, float pan,
                           int32_t has_volume, float volume, int32_t hold) {
  if (event < 0 || event >= MUSIC_EVENT_COUNT) return;
  // Only the pan is converted from the script's range; the volume is limited later, in
  // PlayRequest.
  Audio_GetEventMusic().PlayRequest({event, forced, loop, ERM::Pan(pan), fade_seconds, has_volume, volume, hold});
}

void Audio_ScriptTransitionMusic(int32_t first, int32_t second, int32_t forced, float fade_seconds, float volume0,
                                 float pan0, float front0, float volume1) {
  Audio_GetEventMusic().Transition(first, second, 0, forced, fade_seconds, volume0, ERM::Pan(pan0), front0, volume1);
}

// Gives the second event its own pan and front as well. The levels are staged first because
// Transition copies them only if it accepts the request.
void Audio_ScriptTransitionMusicWithLevels(int32_t first, int32_t second, int32_t forced, float fade_seconds,
                                           float volume0, float pan0, float front0, float volume1, float pan1,
                                           float front1) {
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  const float staged[6] = {volume0, ERM::Pan(pan0), front0, volume1, ERM::Pan(pan1), front1};
  std::copy(std::begin(staged), std::end(staged), m.staged_levels);
  m.Transition(first, second, 1, forced, fade_seconds, volume0, ERM::Pan(pan0), front0, volume1);
}

void Audio_ScriptStopMusic(float seconds) { Audio_GetEventMusic().Stop(seconds, -1); }
int32_t Audio_ScriptIsMusicPlaying() { return Audio_GetEventMusic().IsMusicPlaying(); }

// Lets a piece loaded with hold begin to sound; an armed start hook then runs in a following
// update.
void Audio_ScriptStartHeldSecondary() {
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  if (m.secondary) SEQUENCE_STREAM::ReleaseHeld(m.secondary);
}

int32_t Audio_ScriptPlayMusicWithHook(int32_t event, MUSIC_START_HOOK hook, uint32_t argument) {
  return Audio_GetEventMusic().StartWithHook(event, hook, argument);
}

// A secondary event is only loaded here and stays silent until Audio_StartPromoMusic, while any
// other event starts at once.
void Audio_StartMusicEvent(int32_t event) {
  if (event < 0 || event >= MUSIC_EVENT_COUNT) return;
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  if (m.IsSecondaryEvent(event))
    m.PlayRequest({event, 1, 0, 0.5f, 0.0f, 0, 1.0f, 1});
  else
    m.Respond(event, 1);
}

void Audio_StartPromoMusic() { Audio_ScriptStartHeldSecondary(); }

void Audio_SetMusicEventLevel(float level) { Audio_ScriptSetMusicLevel(level, 0.0f); }

// A length of 0 or less sets the level immediately and clears the ramp, so Update leaves it alone.
// Otherwise the ramp begins at the current level, so a new target in mid-ramp causes no jump.
void Audio_ScriptSetMusicLevel(float level, float seconds) {
  ERM::MUSIC_LEVEL& l = ERM::music_level;
  l.target = std::clamp(level, 0.0f, 1.0f);
  if (seconds <= 0.0f) {
    l.level = l.start = l.target;
    l.seconds = l.time = 0.0f;
    return;
  }
  l.start = l.level;
  l.seconds = seconds;
  l.time = 0.0f;
}

void Audio_ScriptSetMusicFollowerRange(float a, float b, float c, float d) {
  ERM::music_level.range[0] = a;
  ERM::music_level.range[1] = b;
  ERM::music_level.range[2] = c;
  ERM::music_level.range[3] = d;
}

void Audio_ScriptStartMusicFollower(int32_t callback_index, int32_t flag) {
  ERM::music_level.follower_callback = callback_index;
  ERM::music_level.follower_flag = flag;
  ERM::music_level.follower_active = 1;
}

// The range and the flag are kept; only the active mark and the callback index are reset.
void Audio_ScriptStopMusicFollower() {
  ERM::music_level.follower_active = 0;
  ERM::music_level.follower_callback = -1;
}

float Audio_GetScriptMusicLevel() { return ERM::music_level.level; }

// Touching the instance builds it at a known point instead of at the first request.
void Audio_BuildEventResponseMusic() { (void)Audio_GetEventMusic(); }

// An object that was never started has nothing open, so Shutdown is skipped.
void Audio_TearDownEventResponseMusic() {
  EVENTRESPONSE_MUSIC& m = Audio_GetEventMusic();
  if (m.started) m.Shutdown();
}

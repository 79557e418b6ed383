/*
 * Speaks lines over two channels, the announcer's and the crowd chants', each a stream, a pool and
 * a line queue. A request resolves its subject to a line, take number and variant through the
 * speech lookups and the service callbacks, then logs and queues it inside a batch, so that nested
 * requests are committed together. The channels must be started before requests are accepted and
 * updated regularly for their queues to advance. The announcer's busy flag, volume scale and hold
 * are shared by the script calls and the queue update.
 */
#include "presentation/arena/audio/public_address.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/mix/mix_buses.h"
#include "audio/speech/speech_line_queue.h"
#include "audio/speech/speech_lookup.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_core.h"
#include "engine/math/random.h"
#include "presentation/arena/audio/speech_schedule.h"

// Must stay in ascending order, because Arena_IsPASpecialLine searches it by bisection; an id
// added out of place could make it or its neighbours go unfound.
const int32_t ARENA_PA_SPECIAL_LINE_IDS[ARENA_PA_SPECIAL_LINES] = {
    37000, 37001, 37002, 37003, 37004, 37005, 37006, 37007, 37008, 37009, 37010, 37011,
    37012, 39001, 39004, 39006, 39008, 39010, 39014, 39019, 39024, 39027, 39029, 39108,
    39109, 39110, 39331, 40008, 40009, 40019, 41001, 41002, 41003, 41004, 41005, 41006,
    41008, 41009, 41010, 41011, 41014, 41015, 41017, 41018, 41019, 41020, 41021, 41027,
    41029, 41031, 43001, 43002, 43003, 43004, 43005, 43006, 43008, 43009, 43010, 43011,
    43014, 43015, 43017, 43018, 43019, 43020, 43021, 43023, 43025, 43027, 43029, 43031,
    43101, 43108, 43109, 43110, 43114, 43119, 43123, 43131, 43218, 44001, 44002, 44031,
    44125, 44140, 44141, 44142, 44150, 44151, 44156, 44170, 44200, 44208, 44209, 44210,
    44220, 44221, 44222, 44223, 44224, 44225, 44226, 44228, 44229, 44230, 44231, 44232,
    44233, 44234, 44235, 44236, 44237, 44238, 44239, 44240, 44241, 44242, 44245, 44468,
    44470, 44471, 44472, 44473, 44474, 44480, 44481, 44486, 44493, 44578, 44580, 44581,
    44582, 44583, 44584, 44585, 44586, 44587, 44588, 44596, 44597,
};

namespace public_address_local {
ARENA_PA_SERVICES services;
ARENA_PA_LOG log{};

// A channel: its stream, the pool the queue borrows it from, the queue.
struct CHANNEL {
  SEQUENCE_STREAM stream;
  STREAM_POOL pool{};
  SPEECH_LINE_QUEUE queue;
  int32_t active = 0;
};
CHANNEL pa;
CHANNEL chant;
// Raised by Arena_ScriptStartPAQueue, before a line need be queued, and dropped when an update
// finds the queue idle, when speech is stopped or through Arena_ClearPABusy.
int32_t busy = 0;
int32_t hold = 0;
float volume_scale = 1.0f;
float queue_value = 0.5f;
// A record of how the last chant was placed, for readers of Arena_GetPAChantPlacement; the stream
// channel is given its volume, front-rear and pan values separately.
ARENA_PA_CHANT_PLACEMENT placement{};

int32_t PlayType() { return services.play_type ? services.play_type() : 0; }
int32_t ReelBusy() { return services.reel_maker_busy ? services.reel_maker_busy() : 0; }
// Without a random service each draw is 0, so choices become fixed: the first held chant number,
// the last eligible court player.
uint32_t Random() { return services.random ? services.random() : 0u; }
SPEECH_LOOKUP* PaLookup() { return Arena_GetSpeechLookup(ARENA_PA_LOOKUP); }
SPEECH_LOOKUP* Names() { return Arena_GetSpeechLookup(ARENA_PA_NAMES_LOOKUP); }

void Log(int32_t channel, int32_t lookup, int32_t line, int32_t number, int32_t variant) {
  // The log is a ring of 64 while count keeps growing: the 65th request, made with count at 64,
  // overwrites entry 0. Readers must take count modulo 64 to find the newest entry.
  log.requests[log.count % 64] = {channel, lookup, line, number, variant};
  ++log.count;
  char text[64];
  std::snprintf(text, sizeof text, "%s request %05d-%03d variant %d", channel ? "PA chant" : "PA", line, number,
                variant);
  Audio_Trace("%s", text);
  if (services.report_request) services.report_request(text);
}

// A line of a lookup with any number: 1 with the first one found.
int32_t AnyNumber(SPEECH_LOOKUP* lookup, int32_t line, int32_t variant, int32_t* number) {
  SPEECH_TAKE_RECORD r{};
  if (!lookup || !lookup->GetTakes(line, variant, &r) || r.count == 0) return 0;
  // The lowest number held (takes without a list run 1..count).
  *number = r.list ? r.Take(0) : 1;
  return 1;
}
int32_t Has(SPEECH_LOOKUP* lookup, int32_t line, int32_t variant, int32_t number) {
  if (!lookup) return 0;
  // A negative number means any take will do, so this only asks whether the line has takes in that
  // variant; 0 and above must match exactly.
  if (number < 0) {
    int32_t n = 0;
    return AnyNumber(lookup, line, variant, &n);
  }
  return lookup->GetLine(line, variant, number, nullptr) ? 1 : 0;
}

void Queue(CHANNEL& c, int32_t channel, SPEECH_LOOKUP* lookup, int32_t lookup_slot, int32_t line, int32_t number,
           int32_t variant) {
  Log(channel, lookup_slot, line, number, variant);
  // The queue takes variant before number, the reverse of this function's own parameters; both are
  // integers, so a swap would compile unnoticed.
  SPEECH_LINE_QUEUE::QueueLine(&c.queue, lookup, line, variant, number, nullptr, nullptr);
}

// Leaves active untouched when the stream fails to open, so callers must have cleared it first:
// Arena_StartPAChannel does so directly, the chant start through StopChannel. The pool is emptied
// before the stream is added, so that no entry from an earlier start remains.
void StartChannel(CHANNEL& c, const AUDIO_STREAM_FORMAT* data, const char16_t* name, MIX_BUS* bus, int32_t pa_traces) {
  if (c.stream.open) SEQUENCE_STREAM::Close(&c.stream);
  c.pool = STREAM_POOL{};
  if (!SEQUENCE_STREAM::Init(&c.stream, -1, data, 0, name)) return;
  STREAM_POOL::Add(&c.pool, &c.stream);
  SPEECH_LINE_QUEUE::Init(&c.queue, &c.pool, nullptr, nullptr, nullptr, pa_traces ? &Arena_ClearPABusy : nullptr, bus);
  c.queue.public_address = pa_traces;
  c.active = 1;
}

// Does nothing on an inactive channel, so it can be called repeatedly. The queue is stopped while
// its stream is still open, and only then is the stream closed and taken from its pool.
void StopChannel(CHANNEL& c) {
  if (!c.active) return;
  c.active = 0;
  SPEECH_LINE_QUEUE::Stop(&c.queue, 0.0f);
  if (c.stream.open) SEQUENCE_STREAM::Close(&c.stream);
  STREAM_POOL::Disown(&c.stream);
}

// Returns 1 only to the caller that really opened the batch, and CloseSequence commits only for
// that caller. Arena_ScriptCallFullName gets 1 when no batch is open, while the two name calls
// inside it get 0, so both names are committed once, together.
int32_t OpenSequence(CHANNEL& c) {
  if (SPEECH_LINE_QUEUE::IsBatchOpen(&c.queue)) return 0;
  SPEECH_LINE_QUEUE::BeginBatch(&c.queue);
  return 1;
}
void CloseSequence(CHANNEL& c, int32_t opened) {
  if (opened) SPEECH_LINE_QUEUE::CommitBatch(&c.queue);
}


// The variant of a player's name: kind 1 12, kind 2 14, else by its bits.
int32_t NameVariant(const void* player, int32_t variant_kind) {
  if (variant_kind == 1) return 12;
  if (variant_kind == 2) return 14;
  const int32_t bits = services.player_variant_bits ? services.player_variant_bits(player) : 0;
  // Kinds other than 1 and 2 come here: bits of 0 choose 14, anything else 12. Without the service
  // the bits count as 0, giving 14.
  return bits == 0 ? 14 : 12;
}
}  // namespace public_address_local
namespace PAL = public_address_local;

// Copies the table, so the caller need not keep its own alive; the callbacks must stay valid. Null
// restores the defaults.
void Arena_SetPAServices(const ARENA_PA_SERVICES* services) {
  PAL::services = services ? *services : ARENA_PA_SERVICES{};
}
const ARENA_PA_SERVICES& Arena_GetPAServices() { return PAL::services; }
const ARENA_PA_LOG& Arena_GetPALog() { return PAL::log; }
void Arena_ClearPALog() { PAL::log = ARENA_PA_LOG{}; }

int32_t Arena_IsPASpecialLine(int32_t line) {
  return std::binary_search(ARENA_PA_SPECIAL_LINE_IDS, ARENA_PA_SPECIAL_LINE_IDS + ARENA_PA_SPECIAL_LINES, line) ? 1
                                                                                                                 : 0;
}

// ------------------------------------------------------------ channels

void Arena_StartPAChannel(const AUDIO_STREAM_FORMAT* data) {
  // Cleared before the checks, so a refused start (no data, the reel maker busy, play types 3 to
  // 6) leaves the channel inactive rather than in its former state.
  PAL::pa.active = 0;
  const int32_t p = PAL::PlayType();
  if (!data || PAL::ReelBusy() || (p >= 3 && p <= 6)) return;
  PAL::volume_scale = 1.0f;
  PAL::busy = 0;
  PAL::StartChannel(PAL::pa, data, u"SpeechPA", Audio_GetAnnouncerBus(), 1);
  // Has to follow StartChannel, because the balance is ignored while the channel is inactive,
  // which is also the case after a failed start.
  Arena_SetPABalance(0.5f);
  PAL::hold = 0;
}

// Unlike the announcer's start, a refusal here returns before anything changes, so a running chant
// channel carries on. Play type 3 is refused unless the reel maker is busy.
void Arena_StartPAChantChannel(const AUDIO_STREAM_FORMAT* data) {
  if (!data || (PAL::PlayType() == 3 && !PAL::ReelBusy())) return;
  PAL::StopChannel(PAL::chant);
  PAL::StartChannel(PAL::chant, data, u"SpeechPAChant", Audio_GetCrowdBus(), 0);
  PAL::placement = ARENA_PA_CHANT_PLACEMENT{{1.0f, 1.0f, 1.0f}, 1.0f, 0.5f, 0.5f};
}

void Arena_StopPAChannels() {
  PAL::StopChannel(PAL::chant);
  PAL::StopChannel(PAL::pa);
  PAL::busy = 0;
  PAL::hold = 0;
  PAL::volume_scale = 1.0f;
}

// The gain is written before the queue runs, so a volume scale set since the last update applies
// to this one. Busy is tested afterwards: a flag raised by Arena_ScriptStartPAQueue with no line
// following is dropped here once the queue reports idle.
void Arena_UpdatePAQueue(float dt) {
  if (!PAL::pa.active) return;
  Arena_UpdatePAFade();
  SPEECH_LINE_QUEUE::Update(&PAL::pa.queue, dt);
  if (!SPEECH_LINE_QUEUE::IsBusy(&PAL::pa.queue)) PAL::busy = 0;
}

void Arena_UpdatePAChantQueue(float dt) {
  if (!PAL::chant.active || (PAL::PlayType() == 3 && !PAL::ReelBusy())) return;
  SPEECH_LINE_QUEUE::Update(&PAL::chant.queue, dt);
}

int32_t Arena_IsPAActive() { return PAL::pa.active; }

// Silences what is queued but keeps the channel active, so new lines can be requested at once.
void Arena_StopPaSpeech() {
  if (!PAL::pa.active) return;
  SPEECH_LINE_QUEUE::Stop(&PAL::pa.queue, 0.0f);
  PAL::busy = 0;
}

int32_t Arena_IsPaSpeechPending() {
  return PAL::pa.active && (PAL::busy || SPEECH_LINE_QUEUE::IsBusy(&PAL::pa.queue)) ? 1 : 0;
}
int32_t Arena_IsPAChantActive() { return PAL::chant.active; }
void Arena_ClearPABusy() { PAL::busy = 0; }
float Arena_GetPAVolumeScale() { return PAL::volume_scale; }
const ARENA_PA_CHANT_PLACEMENT& Arena_GetPAChantPlacement() { return PAL::placement; }

// ------------------------------------------------------------ lines

int32_t Arena_GetLineTeamVariant(int32_t line) {
  const auto own = [] { return PAL::services.event_side_is_home ? PAL::services.event_side_is_home() : 0; };
  const auto foul = [] { return PAL::services.foul_side_is_home ? PAL::services.foul_side_is_home() : 1; };
  switch (line) {
    case 3013: case 3014: case 3024: case 3066: case 3067: return own() ? 1 : 0;
    case 3028: case 3029: case 3061: case 3065: return own() ? 0 : 1;
    case 3035: case 3036: case 3037: case 3039: case 3040: case 3047: case 44125: return foul() ? 0 : 1;
    default: break;
  }
  if (line >= 3015 && line <= 3023) return own() ? 0 : 1;
  if ((line >= 44130 && line <= 44143) || (line >= 44110 && line <= 44121)) return foul() ? 0 : 1;
  return 0;
}

// Special lines are left to the compose service and are not found without it. For others the
// lowest take held is written to number, which stays unchanged when there is none.
int32_t Arena_FindPALine(int32_t line, int32_t variant, int32_t* number) {
  if (Arena_IsPASpecialLine(line))
    return PAL::services.compose_special_line ? PAL::services.compose_special_line(line, variant, number) : 0;
  return PAL::AnyNumber(PAL::PaLookup(), line, variant, number);
}

// Tries the variant asked for, then the other one (0 becomes 1, anything else 0), then variant 0
// with the fallback number. Only the announcer's own lookup gets these fallbacks. Variant and
// number are rewritten only when a fallback succeeds, so the caller must queue the values it gets
// back.
int32_t Arena_QueryPALineWithFallback(SPEECH_LOOKUP* lookup, int32_t line, int32_t* variant, int32_t* number) {
  if (!lookup) return 0;
  if (lookup != PAL::PaLookup()) return PAL::Has(lookup, line, *variant, *number);
  if (PAL::Has(lookup, line, *variant, *number)) return 1;
  const int32_t other = *variant ? 0 : 1;
  if (PAL::Has(lookup, line, other, *number)) {
    *variant = other;
    return 1;
  }
  if (PAL::Has(lookup, line, 0, ARENA_PA_FALLBACK_NUMBER)) {
    *variant = 0;
    *number = ARENA_PA_FALLBACK_NUMBER;
    return 1;
  }
  return 0;
}

// Merges categories 0 and 1 into kind 0, which callers resolve through the player services; kind 2
// is resolved as a team. Unknown categories and a missing service give -1.
int32_t Arena_GetSubjectKind(int32_t subject) {
  const int32_t c = PAL::services.subject_category ? PAL::services.subject_category(subject) : -1;
  if (c == 0 || c == 1) return 0;
  if (c == 2) return 2;
  if (c == 3) return 3;
  return -1;
}

// Takes the 13 bits from bit 8 up, a range of 0 to 8191: 0xFFE12345 shifts to 0xFFE123 and masks
// to 0x123, which is 291.
int32_t Arena_GetPlayerPAName(uint32_t word) { return int32_t((word >> 8) & 0x1FFFu); }

// Uses the recorded name only if the names lookup holds its take 0 in this variant; otherwise
// falls back to the jersey line. Jersey 23 gives ARENA_PA_JERSEY_LINES + 23, and the modulo keeps
// the offset below 100.
int32_t Arena_GetPlayerPAId(const void* player, int32_t first, int32_t variant) {
  const int32_t id = PAL::services.player_pa_name ? PAL::services.player_pa_name(player, first) : -1;
  if (id >= 0 && PAL::Has(PAL::Names(), id, variant, 0)) return id;
  const int32_t jersey = PAL::services.player_jersey ? PAL::services.player_jersey(player) : 0;
  return ARENA_PA_JERSEY_LINES + jersey % 100;
}

namespace public_address_local {
void QueuePlayerName(int32_t first, const void* player, int32_t variant_kind) {
  // For a swapped name, asking for the first name fetches the last and the reverse, so callers go
  // on asking in spoken order.
  if (services.player_name_swapped && services.player_name_swapped(player)) first = !first;
  const int32_t variant = NameVariant(player, variant_kind);
  const int32_t id = Arena_GetPlayerPAId(player, first, variant);
  Queue(pa, 0, Names(), ARENA_PA_NAMES_LOOKUP, id, 0, variant);
}
}  // namespace public_address_local

int32_t Arena_CallPlayerName(int32_t first, const void* player, int32_t variant_kind) {
  if (!PAL::pa.active || Arena_IsSpeechBlocked() || !player) return 0;
  const int32_t opened = PAL::OpenSequence(PAL::pa);
  PAL::QueuePlayerName(first, player, variant_kind);
  PAL::CloseSequence(PAL::pa, opened);
  Arena_UpdatePAFade();
  return 1;
}

void Audio_PlayPlayerCallout(uint16_t player_id) {
  if (PAL::services.presentation_blocked && PAL::services.presentation_blocked()) return;
  if (const void* player = PAL::services.player_by_id ? PAL::services.player_by_id(player_id) : nullptr)
    Arena_CallPlayerName(0, player, 0);
}

// Returns 1 only if something was queued: a kind 0 subject without a player, and kinds other than
// 0 and 2, give 0. The gain is refreshed either way.
int32_t Arena_CallSubjectName(int32_t first, int32_t subject, int32_t variant_kind) {
  if (!PAL::pa.active || Arena_IsSpeechBlocked()) return 0;
  const int32_t opened = PAL::OpenSequence(PAL::pa);
  const int32_t kind = Arena_GetSubjectKind(subject);
  int32_t queued = 0;
  if (kind == 0) {
    const void* player = PAL::services.subject_player ? PAL::services.subject_player(subject) : nullptr;
    if (player) {
      PAL::QueuePlayerName(first, player, variant_kind);
      queued = 1;
    }
  } else if (kind == 2) {
    const int32_t id = PAL::services.subject_team_pa_id ? PAL::services.subject_team_pa_id(subject) : -1;
    PAL::Queue(PAL::pa, 0, PAL::Names(), ARENA_PA_NAMES_LOOKUP, id, -1, -1);
    queued = 1;
  }
  PAL::CloseSequence(PAL::pa, opened);
  Arena_UpdatePAFade();
  return queued;
}

int32_t Arena_ScriptPlayPALine(int32_t line, int32_t kind) {
  if (!PAL::pa.active || Arena_IsSpeechBlocked()) return 0;
  // Kind 1 forces variant 0 and kind 2 forces variant 1; any other kind lets the line decide.
  const int32_t variant = kind == 1 ? 0 : kind == 2 ? 1 : Arena_GetLineTeamVariant(line);
  int32_t number = -1;
  // Looked up before a batch is opened, so a line that isn't found leaves the queue and any open
  // sequence as they were.
  if (!Arena_FindPALine(line, variant, &number)) return 0;
  const int32_t opened = PAL::OpenSequence(PAL::pa);
  // Reset only for a line standing alone; inside a sequence already open, a value set by
  // Arena_ScriptSetPAQueueValue is kept.
  if (opened) PAL::queue_value = 0.5f;
  PAL::Queue(PAL::pa, 0, PAL::PaLookup(), ARENA_PA_LOOKUP, line, number, variant);
  PAL::CloseSequence(PAL::pa, opened);
  STREAM_CHANNEL::SetMixBus(&PAL::pa.queue.channel, Audio_GetAnnouncerBus());
  Arena_UpdatePAFade();
  PAL::hold = 0;
  return 1;
}

int32_t Arena_ScriptCallFirstName(int32_t subject, int32_t variant_kind) {
  return Arena_CallSubjectName(1, subject, variant_kind);
}
int32_t Arena_ScriptCallLastName(int32_t subject, int32_t variant_kind) {
  return Arena_CallSubjectName(0, subject, variant_kind);
}

int32_t Arena_ScriptCallFullName(int32_t subject, int32_t variant_kind) {
  if (!PAL::pa.active || Arena_IsSpeechBlocked() || Arena_GetSubjectKind(subject) != 0) return 0;
  const void* player = PAL::services.subject_player ? PAL::services.subject_player(subject) : nullptr;
  if (!player) return 0;
  const int32_t variant = PAL::NameVariant(player, variant_kind);
  const auto name = [&](int32_t first) {
    const int32_t id = PAL::services.player_pa_name ? PAL::services.player_pa_name(player, first) : -1;
    // Tests the recorded name itself, without the jersey fallback, so that a player lacking either
    // name isn't announced as a name joined to a jersey line.
    return id >= 0 && PAL::Has(PAL::Names(), id, variant, 0);
  };
  // Both names: first then last in one sequence (the swap decides which
  // is said first); else the last name alone, which is then the jersey line.
  if (name(1) && name(0)) {
    const int32_t opened = PAL::OpenSequence(PAL::pa);
    Arena_CallSubjectName(1, subject, variant_kind);
    Arena_CallSubjectName(0, subject, variant_kind);
    PAL::CloseSequence(PAL::pa, opened);
    return 1;
  }
  return Arena_CallSubjectName(0, subject, variant_kind);
}

int32_t Arena_ScriptPlayPAChant(int32_t line, int32_t subject, float volume, float x, float z, int32_t random,
                                int32_t mode) {
  if (!PAL::chant.active) return 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  x = std::clamp(x, -1.0f, 1.0f);
  z = std::clamp(z, -1.0f, 1.0f);
  if (random) {
    // The low 16 bits of the draw become an angle around the full circle. Dividing by the larger
    // of |cos| and |sin| moves the point out to the edge of the square from -1 to 1: a draw of
    // 8192 is 45 degrees and gives (1, 1), 4096 is 22.5 degrees and gives about (1, 0.41). The
    // divisor never falls below about 0.7. The x and z passed in are discarded.
    const float a = float(PAL::Random() & 0xFFFFu) * (6.28318531f / 65536.0f);
    const float c = std::cos(a), s = std::sin(a);
    const float m = std::max(std::fabs(c), std::fabs(s));
    x = c / m;
    z = s / m;
  }
  if (PAL::PlayType() == 3 || Arena_IsSpeechBlocked()) return 0;
  // Stays -1 without a subject, which lets any take of the line pass the test below.
  int32_t n = -1;
  if (subject) {
    const int32_t kind = Arena_GetSubjectKind(subject);
    // Reports success although nothing is queued and the placement is unchanged.
    if (kind == 3) return 1;
    if (kind == 0) {
      const void* player = PAL::services.subject_player ? PAL::services.subject_player(subject) : nullptr;
      if (!player) return 0;
      n = PAL::services.player_pa_number ? PAL::services.player_pa_number(player) : -1;
    } else if (kind == 2) {
      n = PAL::services.subject_team_pa_id ? PAL::services.subject_team_pa_id(subject) : -1;
    } else {
      return 0;
    }
  }
  SPEECH_LOOKUP* lookup = PAL::PaLookup();
  if (!PAL::Has(lookup, line, 0, n)) {
    if (mode != 1 || !PAL::Has(lookup, line, 0, ARENA_PA_FALLBACK_NUMBER)) return 0;
    n = ARENA_PA_FALLBACK_NUMBER;
  }
  // Mode 1 picks among alternative takes numbered in steps of 10000: for n = 23 it tests 23, 10023
  // and so on to 90023, and draws one of those held. The fallback number and an open choice (-1)
  // have no such series and are skipped.
  if (mode == 1 && n != ARENA_PA_FALLBACK_NUMBER && n >= 0) {
    int32_t held[10];
    int32_t count = 0;
    for (int32_t k = 0; k < 10; ++k)
      if (PAL::Has(lookup, line, 0, n + 10000 * k)) held[count++] = n + 10000 * k;
    if (count > 0) n = held[PAL::Random() % uint32_t(count)];
  }
  const int32_t opened = PAL::OpenSequence(PAL::chant);
  PAL::Queue(PAL::chant, 1, lookup, ARENA_PA_LOOKUP, line, n, 0);
  PAL::CloseSequence(PAL::chant, opened);
  float t = 0.5f;
  if (mode) {
    PAL::placement.sends[0] = 1.0f;
    PAL::placement.sends[1] = PAL::placement.sends[2] = 0.0f;
    STREAM_CHANNEL::SetMixBus(&PAL::chant.queue.channel, Audio_GetCrowd1Bus());
  } else {
    // Maps z from -1..1 to 0..1 and splits the level between two sends that add up to 1: z = 0.5
    // gives t = 0.75, so 0.75 and 0.25. A nonzero mode ignores z, keeps t at 0.5 and uses the
    // first send alone.
    t = 0.5f * z + 0.5f;
    PAL::placement.sends[0] = 0.0f;
    PAL::placement.sends[1] = t;
    PAL::placement.sends[2] = 1.0f - t;
    STREAM_CHANNEL::SetMixBus(&PAL::chant.queue.channel, Audio_GetCrowdBus());
  }
  PAL::placement.volume = volume;
  PAL::placement.balance = t;
  // Maps x in the same way for both modes: -1 gives 0, 0 gives the centre 0.5 and 1 gives 1.
  PAL::placement.side = 0.5f * x + 0.5f;
  STREAM_CHANNEL::SetVolume(&PAL::chant.queue.channel, volume);
  STREAM_CHANNEL::SetFrontRear(&PAL::chant.queue.channel, t);
  STREAM_CHANNEL::SetPan(&PAL::chant.queue.channel, PAL::placement.side);
  return 1;
}

int32_t Arena_ScriptStartPAQueue() {
  if (!PAL::pa.active || PAL::hold) return 0;
  PAL::busy = 1;
  return 1;
}

// While hold is set this also clears busy, so asking changes state and the flag doesn't come back
// when the hold ends.
int32_t Arena_ScriptIsPABusy() {
  if (PAL::hold) {
    PAL::busy = 0;
    return 0;
  }
  return PAL::busy;
}

void Arena_ScriptSetPAVolumeScale(float x) {
  if (PAL::pa.active) PAL::volume_scale = x;
}
// Leaves the batch open on purpose: requests made until Arena_ScriptEndPASequence join it, and
// none of them commits it. Calling it again within a sequence has no effect.
void Arena_ScriptBeginPASequence() {
  if (PAL::pa.active) PAL::OpenSequence(PAL::pa);
}
void Arena_ScriptEndPASequence() {
  if (PAL::pa.active && SPEECH_LINE_QUEUE::IsBatchOpen(&PAL::pa.queue)) SPEECH_LINE_QUEUE::CommitBatch(&PAL::pa.queue);
}
void Arena_ScriptSetPAQueueValue(float x) {
  if (PAL::pa.active) PAL::queue_value = x;
}

int32_t Arena_IsPAChantPlaying() {
  return PAL::chant.active && SPEECH_LINE_QUEUE::IsBusy(&PAL::chant.queue) ? 1 : 0;
}

// Play type 6 never allows chants, types 3 to 5 only while the reel maker is busy, and other types
// whenever the channel is active.
int32_t Arena_IsPAChantAvailable() {
  const int32_t p = PAL::PlayType();
  return PAL::chant.active && p != 6 && (PAL::ReelBusy() || (p != 3 && p != 4 && p != 5)) ? 1 : 0;
}

int32_t Arena_IsPASceneAllowed() {
  const int32_t state = PAL::services.game_state ? PAL::services.game_state() : 0;
  if (state != 10) return 0;
  const uint32_t flags = PAL::services.presentation_flags ? PAL::services.presentation_flags() : 0u;
  const int32_t option = PAL::services.play_type_option ? PAL::services.play_type_option() : 0;
  // Either of the two flag bits in mask 6 blocks the scene, except in play type 3 with option 1.
  if ((flags & 6u) && !(PAL::PlayType() == 3 && option == 1)) return 0;
  return 1;
}

// Only copies the scale into the queue's gain; requests call it as well as the update, so a line
// queued between updates has the current scale.
void Arena_UpdatePAFade() { PAL::pa.queue.gain = PAL::volume_scale; }

void Arena_SetPABalance(float balance) {
  if (PAL::pa.active) STREAM_CHANNEL::SetFrontRear(&PAL::pa.queue.channel, std::clamp(balance, 0.0f, 1.0f));
}

int32_t Arena_FindPALineInLookup(SPEECH_LOOKUP* lookup, int32_t line, int32_t variant, int32_t number) {
  return PAL::Has(lookup, line, variant, number);
}

// Selects one of three lookups, 0 to 2 standing for speech slots 4 to 6, and accepts any take
// number.
int32_t Arena_HasVariantLine(int32_t which, int32_t line, int32_t variant) {
  if (which < 0 || which > 2) return 0;
  return PAL::Has(Arena_GetSpeechLookup(4 + which), line, variant, -1);
}

int32_t Arena_GetTeamPAId(int32_t subject) {
  return PAL::services.subject_team_pa_id ? PAL::services.subject_team_pa_id(subject) : -1;
}

// Gives a kind 0 subject's number from player_pa_number, not the name id that Arena_GetPlayerPAId
// resolves; -1 means no player, no service or another kind.
int32_t Arena_GetSubjectPAId(int32_t subject) {
  const int32_t kind = Arena_GetSubjectKind(subject);
  if (kind == 2) return Arena_GetTeamPAId(subject);
  if (kind != 0) return -1;
  const void* player = PAL::services.subject_player ? PAL::services.subject_player(subject) : nullptr;
  return player && PAL::services.player_pa_number ? PAL::services.player_pa_number(player) : -1;
}

int32_t Arena_GetPlayerSpeechNumber(const void* player) {
  return player && PAL::services.player_speech_number ? PAL::services.player_speech_number(player) : -1;
}

const void* Arena_PickOtherCourtPlayer(const void* side, const void* player) {
  if (!side || !PAL::services.court_player) return nullptr;
  const void* choice = nullptr;
  uint32_t k = 0;
  for (int32_t slot = 1; slot <= 5; ++slot) {
    const void* p = PAL::services.court_player(side, slot);
    if (!p || p == player) continue;
    // Draws evenly in one pass without a list: the k-th candidate replaces the choice with a
    // chance of 1 in k. The first is always taken, the second wins half the time and the third a
    // third, so with three candidates each ends at one third. Empty slots and the excluded player
    // don't advance k.
    if (PAL::Random() % ++k == 0) choice = p;
  }
  return choice;
}

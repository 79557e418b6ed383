/*
 * Plays one looping ambience entry for the venue, plus a resident sound at some street venues.
 * Arena_StartAmbience asks the installed services for the play type, mode and venue word, lets
 * Arena_ChooseAmbience turn the word into a bank and entry, and hands these to PlayEntry, which
 * builds the sequence and starts the stream. Start, update and stop share the file-level state.
 * The services have to be set before a start, which otherwise returns early.
 */
#include "presentation/arena/audio/venue_ambience.h"

#include "audio/music/ambience.h"
#include "audio/resident/resident_sounds.h"
#include "audio/sound/sound_handle.h"
#include "audio/streams/sequence_stream.h"
#include "audio/streams/stream_bank.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"

namespace venue_ambience_local {
VENUE_AMBIENCE_SERVICES services;
int32_t active = 0;
int32_t has_index = 0;
int32_t stream_started = 0;
VENUE_AMBIENCE_CHOICE choice{};
AUDIOSTREAM_SEQUENCE sequence;
SEQUENCE_STREAM stream;
AUDIO_STREAM_BANK bank{};
SOUND_HANDLE extra{};

// Gives null when the hash is not found or its context has no header, and then leaves size
// unwritten, so callers preset it to 0 and test the pointer first.
const uint8_t* BankBytes(uint32_t hash, uint32_t* size) {
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, hash, 0x61DF2234u, &context);
  if (!item || !context || !context->header) return nullptr;
  return Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, size);
}

int32_t EntryCount(uint32_t hash) { return services.bank_entry_count ? services.bank_entry_count(hash) : -1; }

// The bank's entry as a looping segment; 1 when the stream started.
int32_t PlayEntry(uint32_t hash, int32_t entry) {
  uint32_t size = 0;
  const uint8_t* bytes = BankBytes(hash, &size);
  if (!bytes || !Audio_ReadStreamBank(bytes, size, &bank)) return 0;
  bank.source.file = bank.file;
  uint32_t start = 0, end = 0;
  if (!Audio_GetStreamBankRange(&bank, uint32_t(entry), &start, &end) || end <= start) return 0;
  const AUDIO_STREAM_FORMAT& format = bank.source.stream_format;
  const float per_second = float(format.sample_rate) * float(format.channels) * 2.0f;
  // The range points into the file-level bank, which has to outlive this call. A sample counts as
  // 2 bytes: 48000 Hz in stereo is 192000 bytes per second, so 1920000 bytes last 10 seconds.
  const AUDIO_STREAM_RANGE range{&bank.source, start, end, per_second > 0.0f ? float(end - start) / per_second : 0.0f};
  if (!sequence.AppendStream(range, 0, 0, 1)) return 0;
  if (!stream.open && !SEQUENCE_STREAM::Init(&stream, -1, &format, 0, u"StreetAmbience")) return 0;
  SEQUENCE_STREAM::SetMixBus(&stream, Audio_GetAmbienceBus(AUDIO_AMBIENCE_EFFECTS1));
  return SEQUENCE_STREAM::Start(&stream, &sequence) ? 1 : 0;
}
}  // namespace venue_ambience_local
namespace VAL = venue_ambience_local;

int32_t Arena_GetLoadedAmbienceBankEntryCount(uint32_t bank) {
  uint32_t size = 0;
  const uint8_t* bytes = VAL::BankBytes(bank, &size);
  // A local bank keeps this query from overwriting the file-level one that the sequence's range
  // points to.
  AUDIO_STREAM_BANK b{};
  return bytes && Audio_ReadStreamBank(bytes, size, &b) ? int32_t(b.entry_count) : -1;
}

void Arena_SetVenueAmbienceServices(const VENUE_AMBIENCE_SERVICES* services) {
  VAL::services = services ? *services : VENUE_AMBIENCE_SERVICES{};
}
const VENUE_AMBIENCE_SERVICES& Arena_GetVenueAmbienceServices() { return VAL::services; }

// Word 0x1800 gives 3, and six bits of 0x20 give 32 - 64 = -32. Arena_ChooseAmbience treats a
// negative result as no index.
int32_t Arena_GetVenueAmbienceIndex(uint32_t word) {
  const uint32_t bits = (word >> 11) & 0x3Fu;
  if (bits == 0x3Fu) return -1;
  return int32_t(bits & 0x20u ? int32_t(bits) - 64 : int32_t(bits));
}

int32_t Arena_IsStreetVenueWord(uint32_t word) {
  const uint32_t kind = (word >> 22) & 7u;
  return kind >= 3 && kind <= 5;
}

VENUE_AMBIENCE_CHOICE Arena_ChooseAmbience(uint32_t word) {
  const uint32_t fallback = Arena_IsStreetVenueWord(word) ? ARENA_STREET_AMBIENCE_BANK : ARENA_DEFAULT_AMBIENCE_BANK;
  const int32_t index = Arena_GetVenueAmbienceIndex(word);
  VENUE_AMBIENCE_CHOICE c{0, 0};
  if (index >= 0) {
    const int32_t count = VAL::EntryCount(ARENA_VENUE_AMBIENCE_BANK);
    if (count >= 0 && index < count) return {ARENA_VENUE_AMBIENCE_BANK, index};
  }
  if (VAL::EntryCount(fallback) >= 0) c.bank = fallback;
  return c;
}

void Arena_StartAmbience() {
  // Cleared first, so that a start refused below leaves update and stop without effect.
  VAL::active = 0;
  const int32_t play = VAL::services.play_type ? VAL::services.play_type() : 0;
  const int32_t mode = VAL::services.league_mode ? VAL::services.league_mode() : 0;
  if ((play != 4 && play != 5) || mode == 3) return;
  // 1. The sequence object built again: its segments released, the base
  // stream object destroyed and constructed.
  VAL::sequence.Destroy();
  VAL::sequence.Construct();
  // PlayEntry opens the stream only when it is closed, so closing it here lets it take the new
  // bank's format.
  if (VAL::stream.open) SEQUENCE_STREAM::Close(&VAL::stream);
  uint32_t word = 0;
  const int32_t venue = VAL::services.venue_word && VAL::services.venue_word(&word);
  // All six index bits set and kind 0 mean no index and the default, non-street bank.
  if (!venue) word = 0x3Fu << 11;
  VAL::has_index = Arena_GetVenueAmbienceIndex(word) >= 0;
  VAL::choice = Arena_ChooseAmbience(word);
  VAL::stream_started = VAL::choice.bank ? VAL::PlayEntry(VAL::choice.bank, VAL::choice.entry) : 0;
  if (venue && Arena_IsStreetVenueWord(word) && VAL::services.local_option_e_one &&
      VAL::services.local_option_e_one() == 1) {
    VAL::extra = SOUND_HANDLE{};
    Audio_PlayResident(ARENA_AMBIENCE_EXTRA_SOUND, &VAL::extra, 1.0f, nullptr, nullptr, -1);
  }
  // Set even when no stream started, because the extra sound still needs update and stop.
  VAL::active = 1;
}

void Arena_UpdateAmbience() {
  if (!VAL::active || !VAL::extra.playing) return;
  Audio_SetHandleVolume(&VAL::extra, 1.0f);
}

void Arena_StopAmbience() {
  if (!VAL::active) return;
  if (VAL::choice.bank && VAL::stream.open) SEQUENCE_STREAM::Stop(&VAL::stream);
  if (VAL::extra.playing && VAL::extra.voice) Audio_StopVoiceHandle(VAL::extra.voice);
  VAL::stream_started = 0;
  VAL::active = 0;
}

int32_t Arena_IsAmbienceActive() { return VAL::active; }
VENUE_AMBIENCE_CHOICE Arena_GetAmbienceChoice() { return VAL::choice; }
int32_t Arena_IsAmbienceStreamPlaying() { return VAL::stream_started; }
AUDIOSTREAM_SEQUENCE* Arena_GetAmbienceSequence() { return &VAL::sequence; }

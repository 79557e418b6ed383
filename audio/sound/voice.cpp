#include "audio/sound/voice.h"

#include <algorithm>
#include <cstring>

#include "audio/sound/ring_list.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "audio/system/startup_objects.h"
#include "engine/core/system.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/time/timer.h"

namespace sound_slots_local {

// The arrays are built by their constructors (g++ leaves constinit arrays of
// these self-linked records unbuilt in zeroed memory).
AUDIO_SOUND slots[AUDIO_SOUND_SLOT_COUNT];
constinit AUDIO_SOUND free_list;
constinit AUDIO_SOUND active_list;
constinit AUDIO_SOUND retiring_list;
SOUND_VOICE entries[AUDIO_SOUND_VOICE_COUNT];
constinit SOUND_VOICE_LINK free_entries;
float audio_clock = 0.0f;
int32_t pause_count = 0;

void Unlink(AUDIO_SOUND* s) { Audio_RingUnlink(s); }
void Append(AUDIO_SOUND* head, AUDIO_SOUND* s) { Audio_RingInsertBefore(head, s); }
void Unlink(SOUND_VOICE_LINK* e) { Audio_RingUnlink(e); }
void Append(SOUND_VOICE_LINK* head, SOUND_VOICE_LINK* e) { Audio_RingInsertBefore(head, e); }
void ResetHead(AUDIO_SOUND* head) {
  head->prev = head->next = head;
  Audio_ResetSoundSlot(head);
}

SOUND_VOICE* Entry(SOUND_VOICE_LINK* link) { return static_cast<SOUND_VOICE*>(link); }

// Walks a list whose members may leave it during the call.
template <class F>
void ForSlots(AUDIO_SOUND* head, F f) {
  for (AUDIO_SOUND *s = head->next, *n = s->next; s != head; s = n, n = s->next) f(s);
}
template <class F>
void ForEntries(AUDIO_SOUND* slot, F f) {
  for (SOUND_VOICE_LINK *e = slot->voices.next, *n = e->next; e != &slot->voices; e = n, n = e->next) f(Entry(e));
}

bool OwnerHoldsItems(const AUDIO_SOUND* s) { return s->owner && s->owner->GetItemCount() != 0; }
uint16_t UseCount(const AUDIO_SOUND* s) {
  return s->data && s->data->count && s->data->samples ? s->data->samples.get()[0].use_count : 0;
}

// Adds the running span to the accumulated time and stops the clock.
void Accumulate(SOUND_VOICE* e, uint64_t now) {
  if (e->start_tick) e->play_time += Audio_TickSpanToSeconds(now, e->start_tick);
  e->start_tick = 0;
}

SOUND_VOICE* FindEntry(const AUDIO_VOICE* voice) {
  SOUND_VOICE* found = nullptr;
  ForSlots(&active_list, [&](AUDIO_SOUND* s) {
    if (!found) ForEntries(s, [&](SOUND_VOICE* e) {
        if (!found && e->voice == voice) found = e;
      });
  });
  return found;
}

bool Matches(const AUDIO_SOUND* s, const KZRESOURCECONTEXT* context) {
  return !context || s->owner == context || !s->owner;
}

int ReelMenuHoldsAudio() {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  return sv.Replay_IsReelMenuOpen && sv.Replay_IsReelMenuOpen();
}

}  // namespace sound_slots_local
namespace SS = sound_slots_local;

void Audio_ResetSoundSlot(AUDIO_SOUND* slot) {
  slot->owner = nullptr;
  slot->item = nullptr;
  slot->data = nullptr;
  std::memset(slot->name, 0, sizeof slot->name);
  slot->ready_callback = nullptr;
  slot->ready_data = nullptr;
  slot->voices.prev = slot->voices.next = &slot->voices;
}

AUDIO_SOUND* Audio_AcquireSoundSlot(KZRESOURCECONTEXT* context, RESOURCE_ITEM* item, AUDIO_SOUND_DATA* data) {
  if (!context || !item || SS::free_list.next == &SS::free_list) return nullptr;
  AUDIO_SOUND* s = SS::free_list.next;
  SS::Unlink(s);
  Audio_ResetSoundSlot(s);
  SS::Append(&SS::active_list, s);
  s->owner = context;
  s->item = item;
  s->data = data;
  return s;
}

void Audio_ReleaseSoundSlot(AUDIO_SOUND* slot) {
  SS::Unlink(slot);
  Audio_ResetSoundSlot(slot);
  SS::Append(&SS::free_list, slot);
}

void Audio_OnSoundDataReady(void* data, uint32_t kind, KZRESOURCECONTEXT* context, RESOURCE_ITEM* item,
                            uintptr_t user) {
  auto* s = reinterpret_cast<AUDIO_SOUND*>(user);
  if (!s) return;
  s->owner = context;
  s->item = item;
  s->data = static_cast<AUDIO_SOUND_DATA*>(data);
  if (s->ready_callback) s->ready_callback(s, kind, context, item, s->ready_data);
}

AUDIO_SOUND* Audio_LoadSound(KZRESOURCECONTEXT* context, RESOURCE_ITEM* item, uint32_t option,
                             AUDIO_SOUND_READY_CALLBACK callback, void* user_data) {
  AUDIO_SOUND* s = Audio_AcquireSoundSlot(context, item, nullptr);
  if (!s) return nullptr;
  s->ready_callback = callback;
  s->ready_data = user_data;
  context->GetData(item, AUDIO_SOUND_DATA_KIND, option, &Audio_OnSoundDataReady, reinterpret_cast<uintptr_t>(s));
  return s;
}

AUDIO_SOUND* Audio_LoadSoundByHash(uint32_t context_hash, uint32_t name_hash, uint32_t option,
                                   AUDIO_SOUND_READY_CALLBACK callback, void* user_data) {
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(context_hash, name_hash, AUDIO_SOUND_RESOURCE_TYPE, &holder);
  if (!item || !holder) return nullptr;
  return Audio_LoadSound(holder, item, option, callback, user_data);
}

SOUND_VOICE* Audio_StartSoundVoice(AUDIO_SOUND* slot, int32_t priority, int32_t bus, int32_t loop_mode) {
  if (!slot || !slot->data || SS::free_entries.Empty()) return nullptr;
  const AUDIO_SAMPLE_SET set = Audio_GetSampleSet(slot->data);
  AUDIO_VOICE* voice = Audio_CreateVoiceList(&set, priority, bus, loop_mode);
  if (!voice) return nullptr;
  SOUND_VOICE* e = SS::Entry(SS::free_entries.next);
  SS::Unlink(e);
  SS::Append(&slot->voices, e);
  e->voice = voice;
  e->slot = slot;
  e->end_callback = nullptr;
  e->end_data = nullptr;
  e->play_time = 0.0f;
  e->start_tick = 0;
  e->looping = loop_mode == 1;
  Audio_SetVoiceCallback(voice, &Audio_OnSoundVoiceEnd, uint32_t(e - SS::entries));
  return e;
}

void Audio_PlaySoundVoice(SOUND_VOICE* entry) {
  if (!entry || !entry->voice) return;
  Audio_PlayVoices(entry->voice);
  entry->play_time = 0.0f;
  entry->start_tick = Util_ReadTimer();
}

void Audio_StopSoundVoice(SOUND_VOICE* entry) {
  if (!entry || !entry->voice) return;
  // The release's end callback frees the entry: keep its clock first.
  SS::Accumulate(entry, Util_ReadTimer());
  Audio_ReleaseVoiceList(entry->voice);
}

void Audio_ProtectSoundVoice(SOUND_VOICE* entry) {
  if (entry && entry->voice) Audio_ProtectVoices(entry->voice);
}
void Audio_UnprotectSoundVoice(SOUND_VOICE* entry) {
  if (entry && entry->voice) Audio_UnprotectVoices(entry->voice);
}
void Audio_SetSoundVoiceVolume(SOUND_VOICE* entry, float volume) {
  if (entry && entry->voice) Audio_SetVoiceVolume(entry->voice, volume);
}
void Audio_SetSoundVoiceEndCallback(SOUND_VOICE* entry, SOUND_VOICE_END_CALLBACK callback, void* user_data) {
  if (!entry) return;
  entry->end_callback = callback;
  entry->end_data = user_data;
  if (entry->voice) Audio_SetVoiceCallback(entry->voice, &Audio_OnSoundVoiceEnd, uint32_t(entry - SS::entries));
}

void Audio_OnSoundVoiceEnd(AUDIO_VOICE* voice, int32_t code, uint32_t entry_index) {
  if (entry_index >= uint32_t(AUDIO_SOUND_VOICE_COUNT)) return;
  SOUND_VOICE* e = &SS::entries[entry_index];
  if (!e->voice) return;
  if (e->end_callback) e->end_callback(voice, code, e->end_data);
  AUDIO_SOUND* slot = e->slot;
  SS::Unlink(e);
  e->voice = nullptr;
  e->slot = nullptr;
  e->looping = 0;
  e->end_callback = nullptr;
  e->end_data = nullptr;
  SS::Append(&SS::free_entries, e);
  if (!slot || !slot->owner || !slot->voices.Empty()) return;
  SS::Unlink(slot);
  if (slot->owner->GetItemCount() != 0 && slot->data && SS::UseCount(slot) != 0) {
    SS::Append(&SS::retiring_list, slot);
  } else {
    Audio_ResetSoundSlot(slot);
    SS::Append(&SS::free_list, slot);
  }
}

void Audio_StopVoiceHandle(AUDIO_VOICE* voice) {
  if (SOUND_VOICE* e = SS::FindEntry(voice))
    Audio_StopSoundVoice(e);
  else
    Audio_ReleaseVoiceList(voice);
}
void Audio_PauseVoiceHandle(AUDIO_VOICE* voice) {
  SOUND_VOICE* e = SS::FindEntry(voice);
  if (!e) return Audio_PauseVoices(voice);
  Audio_PauseVoices(voice);
  SS::Accumulate(e, Util_ReadTimer());
}
void Audio_ResumeVoiceHandle(AUDIO_VOICE* voice) {
  SOUND_VOICE* e = SS::FindEntry(voice);
  Audio_ResumeVoices(voice);
  if (e && !e->start_tick) e->start_tick = Util_ReadTimer();
}

float Audio_GetSoundVoiceTime(const SOUND_VOICE* entry) {
  if (!entry) return 0.0f;
  float t = entry->play_time;
  if (entry->start_tick) t += Audio_TickSpanToSeconds(Util_ReadTimer(), entry->start_tick);
  return t;
}

int Audio_StopSounds(KZRESOURCECONTEXT* context) {
  bool playing = false;
  SS::ForSlots(&SS::active_list, [&](AUDIO_SOUND* s) {
    if (!SS::Matches(s, context)) return;
    if (s->voices.Empty()) return Audio_ReleaseSoundSlot(s);
    playing = true;
    SS::ForEntries(s, [](SOUND_VOICE* e) { Audio_StopSoundVoice(e); });
  });
  if (playing) return 0;
  uint32_t queued = 0;
  SS::ForSlots(&SS::retiring_list, [&](AUDIO_SOUND* s) {
    if (!SS::OwnerHoldsItems(s) || !s->data || !SS::Matches(s, context)) return;
    if (uint16_t n = SS::UseCount(s))
      queued += n;
    else
      Audio_ReleaseSoundSlot(s);
  });
  return queued == 0 ? 1 : 0;
}

void Audio_PauseAllSounds() {
  const uint64_t now = Util_ReadTimer();
  SS::ForSlots(&SS::active_list, [&](AUDIO_SOUND* s) {
    SS::ForEntries(s, [&](SOUND_VOICE* e) {
      Audio_PauseVoices(e->voice);
      SS::Accumulate(e, now);
    });
  });
  Audio_PauseAllVoices();
}

void Audio_ResumeAllSounds() {
  const uint64_t now = Util_ReadTimer();
  SS::ForSlots(&SS::active_list, [&](AUDIO_SOUND* s) {
    SS::ForEntries(s, [&](SOUND_VOICE* e) {
      Audio_ResumeVoices(e->voice);
      if (!e->start_tick) e->start_tick = now;
    });
  });
  Audio_ResumeAllVoices();
}

// At the pause count's edges (and only while the highlight-reel menu does
// not hold audio) the sequence streams, the music and every sound pause or
// resume together; the commentary hold joins when the commentary exists.
void Audio_Pause() {
  if (++SS::pause_count != 1 || SS::ReelMenuHoldsAudio()) return;
  Audio_PauseSequenceStreams();
  if (const auto pause = Audio_GetServices().Audio_PauseMusic) pause();
  Audio_PauseAllSounds();
}
void Audio_Resume() {
  if (SS::pause_count <= 0) return;
  if (--SS::pause_count != 0 || SS::ReelMenuHoldsAudio()) return;
  Audio_ResumeSequenceStreams();
  if (const auto resume = Audio_GetServices().Audio_ResumeMusicForContext) resume();
  Audio_ResumeAllSounds();
}
void Audio_ForceResume() {
  if (SS::pause_count != 0) {
    Audio_ResumeSequenceStreams();
    if (const auto resume = Audio_GetServices().Audio_ResumeMusicForContext) resume();
    Audio_ResumeAllSounds();
  }
  SS::pause_count = 0;
}
int Audio_IsPaused() { return SS::pause_count > 0 ? 1 : 0; }
int32_t Audio_GetPauseCount() { return SS::pause_count; }
int Audio_HasRearSpeakers() { return Util_GetSystem()->platform_words[1] > 1 ? 1 : 0; }

void Audio_WaitForSoundsReleased() {
  SS::audio_clock = 0.0f;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (sv.VelkoMenu_OpenPopup)
    sv.VelkoMenu_OpenPopup(AUDIO_RELEASE_POPUP_TEXT, AUDIO_RELEASE_POPUP_KIND, &Audio_PollSoundsReleased);
}

int Audio_PollSoundsReleased() {
  SS::ForSlots(&SS::retiring_list, [](AUDIO_SOUND* s) {
    if (SS::OwnerHoldsItems(s) && s->data && SS::audio_clock > AUDIO_RELEASE_GRACE_SECONDS && s->data->count &&
        s->data->samples)
      s->data->samples.get()[0].use_count = 0;
  });
  return Audio_StopSounds(nullptr);
}

void Audio_UpdateSounds(float dt) {
  SS::audio_clock += dt;
  const uint64_t now = Util_ReadTimer();
  SS::ForSlots(&SS::active_list, [&](AUDIO_SOUND* s) {
    if (!SS::OwnerHoldsItems(s) || !s->data) return;
    const AUDIO_SAMPLE_SET set = Audio_GetSampleSet(s->data);
    const float length = Audio_GetSampleSetDuration(&set);
    const float limit = std::max(length + 5.0f, length * 1.1f);
    SS::ForEntries(s, [&](SOUND_VOICE* e) {
      if (!e->voice || e->looping) return;
      float elapsed = e->play_time;
      if (e->start_tick) elapsed += Audio_TickSpanToSeconds(now, e->start_tick);
      if (elapsed <= limit) return;
      // Restart every running clock so one long frame stops only this one.
      const uint64_t again = Util_ReadTimer();
      SS::ForSlots(&SS::active_list, [&](AUDIO_SOUND* t) {
        SS::ForEntries(t, [&](SOUND_VOICE* r) {
          if (r->start_tick) r->start_tick = again;
        });
      });
      Audio_StopSoundVoice(e);
    });
  });
  SS::ForSlots(&SS::retiring_list, [](AUDIO_SOUND* s) {
    if (SS::OwnerHoldsItems(s) && s->data && SS::UseCount(s) != 0) return;
    Audio_ReleaseSoundSlot(s);
  });
}

float Audio_GetAudioClock() { return SS::audio_clock; }

void Audio_ClearSoundClock() {
  SS::pause_count = 0;
  SS::audio_clock = 0.0f;
}

void Audio_ResetSlotLists() {
  SS::ResetHead(&SS::free_list);
  SS::ResetHead(&SS::active_list);
  SS::ResetHead(&SS::retiring_list);
  SS::free_entries.prev = SS::free_entries.next = &SS::free_entries;
}

void Audio_FillFreeLists() {
  for (AUDIO_SOUND& s : SS::slots) {
    s.prev = s.next = &s;
    Audio_ResetSoundSlot(&s);
    SS::Append(&SS::free_list, &s);
  }
  for (SOUND_VOICE& e : SS::entries) {
    e.prev = e.next = &e;
    e.voice = nullptr;
    e.slot = nullptr;
    e.looping = 0;
    e.play_time = 0.0f;
    e.start_tick = 0;
    e.end_callback = nullptr;
    e.end_data = nullptr;
    SS::Append(&SS::free_entries, &e);
  }
}

AUDIO_SOUND* Audio_GetSoundSlots() { return SS::slots; }
SOUND_VOICE* Audio_GetSoundVoices() { return SS::entries; }
AUDIO_SOUND* Audio_GetFreeSlotList() { return &SS::free_list; }
AUDIO_SOUND* Audio_GetActiveSlotList() { return &SS::active_list; }
AUDIO_SOUND* Audio_GetRetiringSlotList() { return &SS::retiring_list; }
SOUND_VOICE_LINK* Audio_GetFreeSoundVoiceList() { return &SS::free_entries; }

void Audio_TearDownSoundSlots() {
  // A sound system still running keeps its lists (its own shutdown lets go).
  if (SS::active_list.next != &SS::active_list) return;
  for (int32_t i = AUDIO_SOUND_SLOT_COUNT - 1; i >= 0; --i) {
    AUDIO_SOUND& s = SS::slots[i];
    SS::Unlink(&s);
    s.prev = s.next = &s;
    Audio_ResetSoundSlot(&s);
  }
}

/*
 * Speaks the draft scene's announcer lines by dealing phrases in turn over several streams and
 * letting them go one at a time. The queue calls find a take and append it to the filling
 * channel's sequence; the start call loads the sequences held, and the update releases a phrase,
 * times it, raises its events and moves on when it has finished. A reset has to come before each
 * start, since it empties the sequences and sets the ready flag. The soundtrack hold and the crowd
 * loops live outside the player, so they work when no phrase set loads and the player is gone.
 */
#include "audio/speech/scenes/draft_speech.h"

#include <algorithm>
#include <climits>

#include "audio/music/music_player.h"
#include "audio/music/presentation_audio.h"
#include "audio/speech/match_audio_scope.h"
#include "audio/speech/speech_names.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/time/timer.h"
#include "league/game_mode/settings/general_options.h"

namespace draft_speech_local {

// Null when no phrase set loaded; the queue calls then return 0.
DRAFT_SPEECH_PLAYER* player = nullptr;

// The scene's hold on the soundtrack, kept beside the player: the scene
// fades it whether or not the announcer has a voice.
struct SOUNDTRACK {
  // Borrowed from the music pool: it is faded, paused and resumed here but not released.
  SEQUENCE_STREAM* stream = nullptr;
  float volume = 1.0f;
  int32_t fade_pending = 0;
  int32_t paused = 0;
  float music_level = 1.0f;
  int32_t held = 0;
};
SOUNDTRACK soundtrack;

// The crowd loops of the draft room.
KZSTATICCONTEXT idle_loop, inside_loop;
KZASYNCCONTEXT banks[DRAFT_CROWD_BANKS];
// Zero marks a bank that was not requested, which the unload skips.
uint32_t bank_hashes[DRAFT_CROWD_BANKS] = {};
char16_t bank_files[DRAFT_CROWD_BANKS][AUDIO_BANK_NAME_CHARACTERS] = {};
constexpr uint32_t kIdleLoopHash = "cwdresloop_idle_draft_01.iff"_kzhash;
constexpr uint32_t kInsideLoopHash = "cwdresloop_inside.iff"_kzhash;
constexpr uint32_t kTag = "draft_speech"_kzhash;
int32_t loops_loaded = 0;

const AUDIO_SERVICES& S() { return Audio_GetServices(); }

// Fields are two bits wide, so the channel numbers and steps stored in them must stay within 0..3.
uint32_t Field(uint32_t flags, int32_t shift) { return (flags >> shift) & 3u; }
// Replaces one field and keeps the rest: with shift 4 and value 2, bits 0x30 are cleared and 0x20
// is set.
void SetField(DRAFT_SPEECH_PLAYER& p, int32_t shift, uint32_t value) {
  p.flags = (p.flags & ~(3u << shift)) | ((value & 3u) << shift);
}
int32_t Generator(const DRAFT_SPEECH_PLAYER& p) { return (p.flags & DRAFT_GENERATOR) ? 1 : 0; }

// Each channel's next phrase to speak.
int32_t next_segment[DRAFT_CHANNELS] = {};

// Adds a phrase to the filling channel and moves on to the next one, so successive phrases land on
// successive channels. The move happens only on success: a full sequence or a failed append leaves
// the same channel to be filled.
int32_t Append(DRAFT_SPEECH_PLAYER& p, int32_t kind, int32_t line, int32_t number, int32_t flag, int32_t take,
               const SPEECH_LINE_REF& ref) {
  const uint32_t c = Field(p.flags, DRAFT_FILLING_SHIFT);
  AUDIOSTREAM_SEQUENCE& seq = p.prepared[c];
  if (seq.count >= AUDIOSTREAM_SEQUENCE_SEGMENTS) return 0;
  // Stored under the index the segment is about to take, because the update reads the name hash
  // and the segment by the same index.
  p.name_hashes[c][seq.count] = Audio_FormatSpeechLineName(kind, line, number, flag, take);
  if (!seq.AppendLine(ref, kind <= 1 ? line : number, take, 0)) return 0;
  SetField(p, DRAFT_FILLING_SHIFT, (c + 1) % DRAFT_CHANNELS);
  return 1;
}

// Finds the take that fits the subject for lines covered by a selector row; the first matching row
// decides. The result -1 means no row covers the line, and the lookup then picks a take itself.
int32_t SelectorTake(int32_t line, const void* subject) {
  for (const DRAFT_TAKE_ROW& r : DRAFT_TAKE_ROWS) {
    if (line < r.first_line || line > r.last_line) continue;
    const AUDIO_SERVICES& sv = S();
    const void* who = subject ? subject : (sv.Career_GetDraftPlayer ? sv.Career_GetDraftPlayer() : nullptr);
    switch (r.selector) {
      case DRAFT_TAKE_AGE:
        return Audio_GetDraftAgeTake(who && sv.Player_GetAge ? sv.Player_GetAge(who) : 0);
      case DRAFT_TAKE_PICK:
        return Audio_GetDraftPickTake(sv.Career_GetDraftRound ? sv.Career_GetDraftRound() : 1,
                                      sv.Career_GetDraftPick ? sv.Career_GetDraftPick() : 0);
      default:
        return Audio_GetDraftProspectTake(who && sv.Career_GetProspectValue ? sv.Career_GetProspectValue(who) : 999);
    }
  }
  return -1;
}

// The phrase of kind 0 or 1: fetched (and appended when `append`).
int32_t Phrase(int32_t kind, int32_t line, int32_t flag, int32_t take, bool append) {
  DRAFT_SPEECH_PLAYER* p = player;
  if (!p || kind < 0 || kind > 1) return 0;
  SPEECH_LOOKUP& lookup = p->sets.kinds[kind];
  // The lookup knows two variants only, while the flag itself goes unchanged into the line name.
  const int32_t variant = flag ? 1 : 0;
  if (take == -1 && !lookup.PickTake(line, variant, &take, Generator(*p), INT_MIN, INT_MAX)) return 0;
  SPEECH_LINE_REF ref{};
  // Without append this only tests that the line exists, though a take of -1 has still been drawn
  // above.
  if (!lookup.GetLine(line, variant, take, append ? &ref : nullptr)) return 0;
  return append ? Append(*p, kind, line, 0, flag, take, ref) : 1;
}

// The counterpart of Phrase for kinds 2 (players) and 3 (teams), looked up by category and speech
// id. The flag does not affect the lookup; it goes only into the line name.
int32_t NamePhrase(int32_t kind, int32_t line, int32_t speech_id, int32_t flag, int32_t take, bool append) {
  DRAFT_SPEECH_PLAYER* p = player;
  if (!p || (kind != 2 && kind != 3)) return 0;
  SPEECH_LOOKUP& lookup = p->sets.kinds[kind];
  const int32_t category = kind == 2 ? SCENE_PLAYER_CATEGORY : SCENE_TEAM_CATEGORY;
  if (take == -1 && !lookup.PickCategoryTake(category, line, speech_id, &take, Generator(*p))) return 0;
  SPEECH_LINE_REF ref{};
  if (!lookup.GetCategoryLine(category, line, speech_id, take, append ? &ref : nullptr)) return 0;
  return append ? Append(*p, kind, line, speech_id, flag, take, ref) : 1;
}

// The next streamed phrase from channel c on, round-robin; false when
// none is left.
bool NextPhrase(DRAFT_SPEECH_PLAYER& p, int32_t c, float dt) {
  for (int32_t n = 0; n < DRAFT_CHANNELS; ++n) {
    const int32_t ch = (c + n) % DRAFT_CHANNELS;
    const SEQUENCE_STREAM& s = *p.streams[ch];
    // A reference, so the gaps stepped over below stay skipped on the next search.
    int32_t& i = next_segment[ch];
    while (i < s.sequence.count && s.sequence.segments[i].kind != AUDIOSTREAM_SEGMENT_STREAM) ++i;
    if (!SEQUENCE_STREAM::IsBusy(&s) || i >= s.sequence.count) continue;
    SetField(p, DRAFT_PLAYING_SHIFT, uint32_t(ch));
    const float seconds = AUDIOSTREAM_SEQUENCE::SegmentSeconds(s.sequence.segments[i]);
    // The time after which the phrase's events may be raised, a little over two seconds before its
    // end. A 5 second phrase with dt 0.05 gives 5 - 2.2 = 2.8; a 1.5 second phrase gives 0.
    p.threshold = std::max(seconds - (4.0f * dt + 2.0f), 0.0f);
    // Step 1 is a phrase chosen but still held, 3 one that was released, and 0 nothing left to
    // speak.
    SetField(p, DRAFT_STEP_SHIFT, 1);
    return true;
  }
  SetField(p, DRAFT_STEP_SHIFT, 0);
  return false;
}

// Raises the events attached to the phrase being spoken, matched by its play ticket.
void RaiseSpeaking(DRAFT_SPEECH_PLAYER& p, int32_t c) {
  const SEQUENCE_STREAM& s = *p.streams[c];
  for (int32_t i = 0; i < s.sequence.count; ++i) {
    if (s.sequence.segments[i].play_ticket != p.speaking || p.events[c][i] < 0) continue;
    if (S().ScriptBind_RaiseGameEvent) S().ScriptBind_RaiseGameEvent(p.events[c][i]);
    // The update calls this on each pass beyond the threshold, so the event is emptied to be
    // raised once.
    p.events[c][i] = -1;
  }
}

// Runs when the opening fade ends. The paused flag records the one pause made here, so that the
// end of the scene resumes the stream once.
void OpeningFadeDone(void*, SEQUENCE_STREAM* stream) {
  if (!soundtrack.paused) {
    SEQUENCE_STREAM::Pause(stream);
    soundtrack.paused = 1;
  }
  GameMode_SetMusicLevel(0.0f);
  soundtrack.fade_pending = 0;
}

void StopStreams(DRAFT_SPEECH_PLAYER& p) {
  for (SEQUENCE_STREAM* s : p.streams) {
    SEQUENCE_STREAM::Stop(s);
    while (SEQUENCE_STREAM::IsPaused(s)) SEQUENCE_STREAM::Resume(s);
  }
}

void Destroy() {
  DRAFT_SPEECH_PLAYER* p = player;
  if (!p) return;
  // Cleared first, so the queue and state calls see no player while it is taken apart.
  player = nullptr;
  if (p->flags & DRAFT_SETS_MASK) StopStreams(*p);
  for (SEQUENCE_STREAM* s : p->streams) {
    SEQUENCE_STREAM::Close(s);
    Audio_ReleaseStream(s);
  }
  // The streams were initialised with a format that lies inside the sets, so the sets go after the
  // streams.
  Audio_ReleasePhraseSets(&p->sets);
  delete p;
}

}  // namespace draft_speech_local

namespace DRAFTL = draft_speech_local;

// Age 21 gives take 211; ages outside 19..23 share take 1.
int32_t Audio_GetDraftAgeTake(int32_t age) { return age >= 19 && age <= 23 ? age * 10 + 1 : 1; }
// Second-round picks count on from 30: round 2, pick 5 gives 35 and take 351.
int32_t Audio_GetDraftPickTake(int32_t round, int32_t pick) { return (pick + (round == 2 ? 30 : 0)) * 10 + 1; }
// Value 12 gives take 121; 999 stands for itself and is not scaled.
int32_t Audio_GetDraftProspectTake(int32_t value) { return value == 999 ? 999 : int32_t(uint16_t(value)) * 10 + 1; }

void Audio_StartDraftSpeech() {
  DRAFTL::Destroy();
  auto* p = new DRAFT_SPEECH_PLAYER{};
  DRAFTL::player = p;
  p->channel_count = DRAFT_CHANNELS;
  p->pending_event = -1;
  for (auto& row : p->events)
    for (int32_t& e : row) e = -1;
  for (SEQUENCE_STREAM*& s : p->streams) s = new SEQUENCE_STREAM;
  const int32_t loaded = Audio_LoadPhraseSets(&p->sets);
  // The count is capped at 15 so that it stays in the low four bits and does not reach the other
  // flags.
  p->flags |= uint32_t(std::min(loaded, 15));
  if (loaded > 0 && p->sets.first_source)
    for (SEQUENCE_STREAM* s : p->streams)
      SEQUENCE_STREAM::Init(s, -1, &p->sets.first_source->stream_format, DRAFTL::Generator(*p), u"DraftAudio");
  p->flags &= ~uint32_t(DRAFT_READY);
  if (!(p->flags & DRAFT_SETS_MASK)) DRAFTL::Destroy();
  // The scene's audio runs with or without the announcer.
  DRAFTL::SOUNDTRACK& t = DRAFTL::soundtrack;
  STREAM_POOL* pool = Audio_GetMusicStreamPool();
  t.stream = pool ? pool->head : nullptr;
  t.paused = 0;
  t.fade_pending = 0;
  if (t.stream) {
    // The volume is remembered before the fade starts, as the scene's end fades back to it.
    t.volume = t.stream->volume;
    // Set before the fade is started, so that the fade's callback has the last word on it.
    t.fade_pending = 1;
    Audio_FadeStream(t.stream, &DRAFTL::OpeningFadeDone, 0.0f, 1.0f, nullptr);
  }
  t.music_level = GameMode_GetMusicLevel();
  t.held = 1;
  Audio_StartMatchAudio(0);
  if (DRAFTL::S().Arena_StartCrowdReactions) DRAFTL::S().Arena_StartCrowdReactions();
}

void Audio_EndDraftSpeech() {
  DRAFTL::SOUNDTRACK& t = DRAFTL::soundtrack;
  // Guards against an end without a start, and a second end: the saved levels are put back once.
  if (t.held) {
    if (DRAFTL::S().Arena_StopCrowdReactions) DRAFTL::S().Arena_StopCrowdReactions();
    Audio_EndMatchAudio();
    if (SEQUENCE_STREAM* st = t.stream) {
      // An end during the opening fade ends it (which pauses the stream);
      // either way the stream plays again before it fades back.
      if (t.fade_pending) Audio_StopStreamFade(st);
      if (t.paused) SEQUENCE_STREAM::Resume(st);
      Audio_FadeStream(st, nullptr, t.volume, 1.0f, nullptr);
    }
    // Restored after the match audio scope has ended, so the saved level is the last one set.
    GameMode_SetMusicLevel(t.music_level);
    t = DRAFTL::SOUNDTRACK{};
  }
  DRAFTL::Destroy();
}

const DRAFT_SPEECH_PLAYER* Audio_GetDraftSpeechPlayer() { return DRAFTL::player; }

// Empties the channels for a new set of lines and permits one start. Call it before queueing,
// since it discards what is already prepared.
void Audio_ResetDraftSpeech() {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  if (!p) return;
  DRAFTL::StopStreams(*p);
  for (int32_t c = 0; c < DRAFT_CHANNELS; ++c) {
    p->prepared[c].Reset();
    for (int32_t& e : p->events[c]) e = -1;
  }
  p->pending_event = -1;
  DRAFTL::SetField(*p, DRAFT_FILLING_SHIFT, 0);
  p->flags |= DRAFT_READY;
}

int32_t Audio_QueueDraftPhrase(int32_t kind, int32_t line, int32_t flag, int32_t take) {
  return DRAFTL::Phrase(kind, line, flag, take, true);
}

int32_t Audio_QueueDraftNamePhrase(int32_t kind, int32_t line, int32_t speech_id, int32_t flag, int32_t take) {
  return DRAFTL::NamePhrase(kind, line, speech_id, flag, take, true);
}

int32_t Audio_HasDraftPhrase(int32_t kind, int32_t line, int32_t flag, int32_t take) {
  // For kinds 2 and 3 the third argument is taken as the speech id, not as a flag.
  return kind <= 1 ? DRAFTL::Phrase(kind, line, flag, take, false)
                   : DRAFTL::NamePhrase(kind, line, flag, 0, take, false);
}

int32_t Audio_QueueDraftLine(int32_t line, int32_t flag, int32_t take) {
  // An explicit take bypasses the selector; if the selector has no row either, -1 goes on and the
  // lookup picks.
  if (take == -1) take = DRAFTL::SelectorTake(line, nullptr);
  return Audio_QueueDraftPhrase(0, line, flag, take);
}

int32_t Audio_QueueDraftTeamLine(int32_t line, const void* team, int32_t flag, int32_t take) {
  const AUDIO_SERVICES& sv = DRAFTL::S();
  if (!team || !sv.Arena_GetTeamSpeechNumber) return 0;
  if (take == -1) take = DRAFTL::SelectorTake(line, nullptr);
  return Audio_QueueDraftNamePhrase(3, line, int32_t(uint16_t(sv.Arena_GetTeamSpeechNumber(team))), flag, take);
}

int32_t Audio_QueueDraftPlayerLine(int32_t line, int32_t speech_id, int32_t flag, int32_t take) {
  if (take == -1) take = DRAFTL::SelectorTake(line, nullptr);
  return Audio_QueueDraftNamePhrase(2, line, speech_id, flag, take);
}

// Tries the recorded full name first, then first and last name as separate phrases, then the
// position line. The caller's take applies to the full name only.
int32_t Audio_AnnounceDraftPlayer(const void* player, int32_t flag, int32_t take) {
  if (!DRAFTL::player || !player) return 0;
  const AUDIO_SERVICES& sv = DRAFTL::S();
  // Without the service the id is -1, which skips both name attempts and goes straight to the
  // position.
  const int32_t id = sv.Player_GetSpeechId ? int32_t(uint16_t(sv.Player_GetSpeechId(player))) : -1;
  if (id >= 0 && Audio_QueueDraftNamePhrase(2, DRAFT_FULL_NAME_LINE + (flag ? 100 : 0), id, flag, take)) return 1;
  // First and last name, both or neither.
  if (id >= 0 && DRAFTL::Phrase(1, DRAFT_FIRST_NAME_LINE, 0, id, false) &&
      DRAFTL::Phrase(1, DRAFT_LAST_NAME_LINE, 0, id, false))
    return Audio_QueueDraftPhrase(1, DRAFT_FIRST_NAME_LINE, 0, id) &&
           Audio_QueueDraftPhrase(1, DRAFT_LAST_NAME_LINE, 0, id);
  const int32_t position = sv.Player_GetPosition ? sv.Player_GetPosition(player) : -1;
  if (position < 0 || position > 4) return 0;
  const int32_t line = DRAFT_POSITION_LINE + position + (flag ? 100 : 0);
  return Audio_QueueDraftPhrase(0, line, 0, DRAFTL::SelectorTake(line, player));
}

// The gap uses up one channel's turn like a phrase does. NextPhrase steps over it when looking for
// something to speak.
void Audio_QueueDraftPause(float seconds) {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  if (!p) return;
  const uint32_t c = DRAFTL::Field(p->flags, DRAFT_FILLING_SHIFT);
  p->prepared[c].AppendGap(seconds);
  DRAFTL::SetField(*p, DRAFT_FILLING_SHIFT, (c + 1) % DRAFT_CHANNELS);
}

void Audio_SetDraftPhraseEvent(int32_t event) {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  if (!p) return;
  // Goes one channel back to the last one filled, so this belongs right after a successful queue
  // call; after a failed one the event would land on the earlier phrase.
  const uint32_t c = (DRAFTL::Field(p->flags, DRAFT_FILLING_SHIFT) + DRAFT_CHANNELS - 1) % DRAFT_CHANNELS;
  if (p->prepared[c].count > 0) p->events[c][p->prepared[c].count - 1] = event;
}

// Not tied to a phrase: it is raised once, at the first update that finds all channels silent.
void Audio_SetDraftPendingEvent(int32_t event) {
  if (DRAFTL::player) DRAFTL::player->pending_event = event;
}

void Audio_StartDraftLines(void* argument, DRAFT_CALLBACK progress) {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  // The ready flag is used up below, so a second start needs another reset.
  if (!p || !(p->flags & DRAFT_READY)) return;
  p->progress = progress;
  p->progress_argument = argument;
  DRAFTL::SetField(*p, DRAFT_FILLING_SHIFT, (DRAFTL::Field(p->flags, DRAFT_FILLING_SHIFT) + 1) % DRAFT_CHANNELS);
  // Held: the player lets each phrase go in its turn.
  for (int32_t c = 0; c < DRAFT_CHANNELS; ++c) {
    DRAFTL::next_segment[c] = 0;
    if (p->prepared[c].count > 0) SEQUENCE_STREAM::Load(p->streams[c], &p->prepared[c]);
  }
  p->flags &= ~uint32_t(DRAFT_READY | DRAFT_SWITCH);
  p->stamp = 0;
  // Uses the frame time of the last update, since no dt is passed in.
  DRAFTL::NextPhrase(*p, 0, p->frame_seconds);
}

// Plays the prepared sequences again from their beginning, and only while something is being
// spoken. Events already raised stay empty and are not repeated, and the end callback is replaced.
void Audio_RestartDraftPlayback(DRAFT_CALLBACK end, void* argument) {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  if (!p || !Audio_IsDraftSpeaking()) return;
  p->end = end;
  p->end_argument = argument;
  for (int32_t c = 0; c < DRAFT_CHANNELS; ++c) {
    SEQUENCE_STREAM::Stop(p->streams[c]);
    DRAFTL::next_segment[c] = 0;
    if (p->prepared[c].count > 0) SEQUENCE_STREAM::Load(p->streams[c], &p->prepared[c]);
  }
  p->stamp = 0;
  DRAFTL::NextPhrase(*p, 0, p->frame_seconds);
}

// The end callback and the pending event are kept; the next update that finds the channels idle
// delivers them.
void Audio_StopDraftSpeech() {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  if (!p) return;
  DRAFTL::StopStreams(*p);
  p->flags &= ~uint32_t(0x7u << 8);
}

// Reports the channel whose turn it is, not the others; 0 without a player.
int32_t Audio_GetDraftSpeechState() {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  return p ? Audio_GetSceneStreamState(p->streams[DRAFTL::Field(p->flags, DRAFT_PLAYING_SHIFT)]) : 0;
}

int32_t Audio_IsDraftSpeaking() {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  if (!p) return 0;
  for (SEQUENCE_STREAM* s : p->streams)
    if (SEQUENCE_STREAM::IsBusy(s)) return 1;
  return 0;
}

// Without a player the level is 1, so nothing is lowered.
float Audio_GetDraftDuckLevel() { return DRAFTL::player ? Audio_GetSceneDuckLevel(DRAFTL::player->duck) : 1.0f; }
int32_t Audio_GetDraftSwitch() { return DRAFTL::player && (DRAFTL::player->flags & DRAFT_SWITCH) ? 1 : 0; }
void Audio_SetDraftSwitch(int32_t value) {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  if (p) p->flags = value ? (p->flags | DRAFT_SWITCH) : (p->flags & ~uint32_t(DRAFT_SWITCH));
}

void Audio_UpdateDraftSpeech(float dt) {
  DRAFT_SPEECH_PLAYER* p = DRAFTL::player;
  if (!p) return;
  // Kept for the start and restart calls, which compute a threshold between updates.
  p->frame_seconds = dt;
  p->duck.time += dt;
  // A held stream whose items have all played has nothing left.
  for (SEQUENCE_STREAM* s : p->streams)
    if (SEQUENCE_STREAM::IsBusy(s) && !s->audio.items.head) s->active = 0;
  if (!Audio_IsDraftSpeaking()) {
    if (p->end) {
      DRAFT_CALLBACK call = p->end;
      // Cleared before the call, so the callback runs once and can set up another run with an end
      // callback of its own.
      p->end = nullptr;
      call(p->end_argument);
    }
    if (p->pending_event >= 0) {
      const int32_t event = p->pending_event;
      p->pending_event = -1;
      if (DRAFTL::S().ScriptBind_RaiseGameEvent) DRAFTL::S().ScriptBind_RaiseGameEvent(event);
    }
    // The flag lets the ramp start once per change, not on each silent update.
    if (p->duck.ducked) {
      Audio_StartSceneDuckRamp(&p->duck, 1.0f);
      p->duck.ducked = 0;
    }
    return;
  }
  const int32_t c = int32_t(DRAFTL::Field(p->flags, DRAFT_PLAYING_SHIFT));
  SEQUENCE_STREAM& s = *p->streams[c];
  const int32_t step = int32_t(DRAFTL::Field(p->flags, DRAFT_STEP_SHIFT));
  const int32_t i = DRAFTL::next_segment[c];
  if (step == 1 && i < s.sequence.count) {
    // The phrase's turn: its lip-sync to the actor, its mark lifted.
    if (DRAFTL::S().Career_QueueLipSync) DRAFTL::S().Career_QueueLipSync(p->name_hashes[c][i]);
    // The hold item keeps this segment from playing; removing it lets the phrase go while later
    // ones stay held.
    Audio_RemoveStreamItem(&s.audio, s.holds[i]);
    // The ticket identifies the phrase for the status query and for its events from here on.
    p->speaking = s.sequence.segments[i].play_ticket;
    DRAFTL::SetField(*p, DRAFT_STEP_SHIFT, 3);
    p->stamp = 0;
  }
  const int32_t status = Audio_GetStreamItemStatus(&s.audio, p->speaking);
  // The clock starts when the phrase is first seen playing or buffered, so time spent waiting for
  // data does not count towards the threshold. A stamp of 0 means it has not started.
  if (DRAFTL::Field(p->flags, DRAFT_STEP_SHIFT) == 3 && p->stamp == 0 &&
      (status == AUDIO_ITEM_PLAYING || status == AUDIO_ITEM_BUFFERED))
    p->stamp = Util_ReadTimer();
  // Called once per start. The update that calls it skips the timing branch, which carries on in
  // the next one.
  if (Audio_GetDraftSpeechState() == 2 && p->progress) {
    DRAFT_CALLBACK call = p->progress;
    p->progress = nullptr;
    call(p->progress_argument);
  } else if (DRAFTL::Field(p->flags, DRAFT_STEP_SHIFT) == 3 && p->stamp != 0) {
    p->elapsed = Audio_TickSpanToSeconds(Util_ReadTimer(), p->stamp);
    // With a threshold of 2.8 the events come from 2.8 seconds on, before the phrase is over;
    // moving to the next phrase also needs the finished status.
    if (p->elapsed >= p->threshold) {
      DRAFTL::RaiseSpeaking(*p, c);
      // Channels play side by side: the next phrase waits for this one's
      // samples to be played.
      if (status == AUDIO_ITEM_FINISHED) {
        ++DRAFTL::next_segment[c];
        p->stamp = 0;
        // The search starts at the following channel to keep the order in which phrases were
        // queued. When nothing is left the streams are made inactive, which lets the next update
        // see silence and run the end callback.
        if (!DRAFTL::NextPhrase(*p, (c + 1) % DRAFT_CHANNELS, dt))
          for (SEQUENCE_STREAM* st : p->streams) st->active = 0;
      }
    }
  }
  // Starts the ramp down on the first update with speech; the silent branch above reverses it.
  if (!p->duck.ducked) {
    Audio_StartSceneDuckRamp(&p->duck, 0.0f);
    p->duck.ducked = 1;
  }
}

void Audio_LoadDraftCrowdLoops() {
  // Makes repeated calls harmless: the contexts are requested once until the unload clears the
  // flag.
  if (DRAFTL::loops_loaded) return;
  LOADING_THREAD& service = Loading_GetService();
  service.LoadStaticContext(&DRAFTL::idle_loop, DRAFTL::kIdleLoopHash, u"cwdresloop_idle_draft_01.iff", nullptr,
                            nullptr, nullptr, nullptr, 0, 0, DRAFTL::kTag, __LINE__);
  service.LoadStaticContext(&DRAFTL::inside_loop, DRAFTL::kInsideLoopHash, u"cwdresloop_inside.iff", nullptr, nullptr,
                            nullptr, nullptr, 0, 0, DRAFTL::kTag, __LINE__);
  for (int32_t i = 0; i < DRAFT_CROWD_BANKS; ++i) {
    // Zeroed first, so a bank without a name or file is left out of the unload as well.
    DRAFTL::bank_hashes[i] = 0;
    const char16_t* name = Audio_GetCrowdEffectName(i);
    const char16_t* file = Audio_GetCrowdEffectFileName(i, 3);
    if (!name || !file) continue;
    int32_t n = 0;
    // Stops one character short of the buffer to leave room for the terminator; a longer name is
    // cut.
    for (; file[n] && n + 1 < AUDIO_BANK_NAME_CHARACTERS; ++n) DRAFTL::bank_files[i][n] = file[n];
    DRAFTL::bank_files[i][n] = 0;
    // The hash comes from the effect's name, not its file name, and the unload finds the bank by
    // this same value.
    DRAFTL::bank_hashes[i] = Util_HashWideString(name, KZHASH_NO_LIMIT);
    service.LoadAsyncContext(&DRAFTL::banks[i], DRAFTL::bank_hashes[i], DRAFTL::bank_files[i], 2, nullptr, nullptr,
                             nullptr, nullptr, nullptr, 0, 0, DRAFTL::kTag, __LINE__);
  }
  DRAFTL::loops_loaded = 1;
}

void Audio_UnloadDraftCrowdLoops() {
  if (!DRAFTL::loops_loaded) return;
  LOADING_THREAD& service = Loading_GetService();
  // Unloads in the reverse of the loading order, with the two loops last.
  for (int32_t i = DRAFT_CROWD_BANKS - 1; i >= 0; --i)
    if (DRAFTL::bank_hashes[i]) service.UnloadContextByHash(DRAFTL::bank_hashes[i], nullptr, 0);
  service.UnloadContextByHash(DRAFTL::kInsideLoopHash, nullptr, 0);
  service.UnloadContextByHash(DRAFTL::kIdleLoopHash, nullptr, 0);
  DRAFTL::loops_loaded = 0;
}

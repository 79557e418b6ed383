/*
 * Keeps the arena's crowd sounding: looping beds whose levels follow the excitement, and short
 * one-shots for reactions. Starting clears the shared state, creates the loops and sets the active
 * flag that the mixing and request functions test first. A reaction or script call is turned into
 * a kind and a strength, filtered against what is playing, given a pool record at the tail of a
 * list, and started as a main and a sweetener voice. The voice end callback frees the record when
 * both are gone, so code that stops a voice must expect the list to change under it.
 */
#include "presentation/arena/audio/crowd_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/crowd/crowd_loop.h"
#include "audio/streams/stream_bank.h"
#include "audio/system/audio_core.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/math/random.h"

// The position is the kind number, which the escalation rows and the conflict ranges also use, so
// rows cannot be reordered alone. A bank of 0 means no sound of that sort. Main banks 51 to 56
// have their sweetener exactly 6 higher, and Arena_PrepareCrowdBank relies on that.
const CROWD_KIND_ROW ARENA_CROWD_KIND_TABLE[ARENA_CROWD_KINDS] = {
    {"CROWD_CHEER_NONE", 0, 0, CROWD_CONFLICT_SAME},
    {"CROWD_CHEER_SMALL", 53, 59, CROWD_CONFLICT_CHEERS},
    {"CROWD_CHEER_MEDIUM", 54, 60, CROWD_CONFLICT_CHEERS},
    {"CROWD_CHEER_LARGE", 55, 61, CROWD_CONFLICT_CHEERS},
    {"CROWD_CHEER_LONG", 55, 61, CROWD_CONFLICT_CHEERS},
    {"CROWD_CHEER_EXPLODE", 63, 0, CROWD_CONFLICT_SAME},
    {"CROWD_AWWW", 51, 57, CROWD_CONFLICT_SAME},
    {"CROWD_AWWW_SMALL", 64, 0, CROWD_CONFLICT_SAME},
    {"CROWD_BOO", 52, 58, CROWD_CONFLICT_BOOS},
    {"CROWD_BAD_CALL", 52, 58, CROWD_CONFLICT_BOOS},
    {"CROWD_FTSURGE", 56, 62, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_SMALL", 65, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_MEDIUM", 66, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_LARGE", 67, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_FASTBREAK_MEDIUM", 68, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_FASTBREAK_LARGE", 69, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_CNC_MEDIUM", 70, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_CNC_LARGE", 71, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_HSC_LARGE", 72, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_FAST", 73, 0, CROWD_CONFLICT_SAME},
    {"CROWD_RAMPUP_SHOT", 74, 0, CROWD_CONFLICT_SAME},
};

// The mix and the controls address loops by position, 5 for the boo bed and 7 for the idle bed for
// example. Each created loop keeps a pointer to its row's volume scale, so the table must outlive
// the loops.
const CROWD_LOOP_ROW ARENA_CROWD_LOOP_TABLE[ARENA_CROWD_LOOPS] = {
    {u"crowd-cheer-loop", 1, 0.868f, 0},    {u"crowd-scream-loop", 1, 0.843f, 0},
    {u"crowd-clap-loop", 1, 1.0f, 0},       {u"crowd-stomp-loop", 1, 1.0f, 0},
    {u"crowd-lferumble-loop", 0, 1.0f, 0},  {u"crowd-boo-loop", 1, 1.0f, 0},
    {u"crowd-tstick-loop", 0, 0.6f, 0},     {u"crowd-idle-loop", 1, 0.6f, 0},
};

// Of the five period rows the first four serve periods 1 to 4 and the last serves any other period
// value.
const CROWD_TUNING ARENA_CROWD_TUNING = {
    15.0f, 40.0f, 0.6f, 0.8f,
    {{0.80f, 0.60f, 1.0f, 1.0f},
     {0.65f, 0.85f, 1.0f, 1.0f},
     {0.60f, 0.80f, 1.0f, 1.0f},
     {0.80f, 1.00f, 1.0f, 1.0f},
     {0.85f, 1.00f, 1.0f, 1.0f}},
    1.0f, 0.5f, 1.0f, 1.0f,
};

namespace crowd_sound_local {
ARENA_CROWD_SOUND_SERVICES services;
ARENA_CROWD_SOUND_STATE state;
// The active list is threaded through these records by their next pointers, so a record must be
// unlinked before it is cleared.
CROWD_ONE_SHOT pool[ARENA_CROWD_ONE_SHOTS];
// Kept from one match to the next: not part of the cleared block.
float duck = 1.0f;

// Each row lists kinds from mild to strong and momentum moves a kind along it. The -1 entries are
// padding, kept out of reach by the lengths below.
const int32_t kEscalation[5][3] = {{1, 2, 3}, {7, 6, -1}, {11, 12, 13}, {14, 15, -1}, {16, 17, -1}};
const int32_t kEscalationLength[5] = {3, 2, 3, 2, 2};

const ARENA_CROWD_SOUND_SERVICES& S() { return services; }
// These readers give 0 when their service is missing, so the rest of the code can call them
// without a test.
float Excitement() { return S().excitement ? S().excitement() : 0.0f; }
float Momentum() { return S().momentum ? S().momentum() : 0.0f; }
int32_t Period() { return S().period ? S().period() : 0; }
float CrowdLevel() { return S().crowd_level ? S().crowd_level() : 0.0f; }
int32_t HomeOnOffence() { return S().home_on_offence ? S().home_on_offence() : 0; }
float GameTime() { return S().gameplay_time ? S().gameplay_time() : 0.0f; }
int32_t InMatch() { return S().in_match ? S().in_match() : 0; }
int32_t PlayType() { return S().play_type ? S().play_type() : 0; }
float RandomUnit() { return S().random ? Util_RandomBitsToFloat(S().random()) : 0.0f; }

const char* KindName(int32_t kind) {
  return kind >= 0 && kind < ARENA_CROWD_KINDS ? ARENA_CROWD_KIND_TABLE[kind].name : "CROWD_UNKNOWN";
}
int32_t MainBank(int32_t kind) { return kind >= 0 && kind < ARENA_CROWD_KINDS ? ARENA_CROWD_KIND_TABLE[kind].main_bank : 0; }
int32_t SweetenerBank(int32_t kind) {
  return kind >= 0 && kind < ARENA_CROWD_KINDS ? ARENA_CROWD_KIND_TABLE[kind].sweetener_bank : 0;
}

// ramp(e; x0, x1; y0, y1), clamped between y0 and y1.
float Ramp(float e, float x0, float x1, float y0, float y1) {
  // x0 and x1 must differ, as their gap is the divisor. The bounds are sorted because y0 may be
  // the larger, as for the idle bed that falls from 1.0 to 0.75.
  const float v = y0 + (y1 - y0) * (e - x0) / (x1 - x0);
  return std::clamp(v, std::min(y0, y1), std::max(y0, y1));
}

int32_t MomentumStep(float m) {
  const CROWD_TUNING& t = ARENA_CROWD_TUNING;
  // The wider limit is tested first, otherwise a large momentum would stop at one step. A value
  // exactly on a limit takes the smaller step.
  if (m > t.momentum_two_steps) return 2;
  if (m > t.momentum_one_step) return 1;
  if (m < -t.momentum_two_steps) return -2;
  if (m < -t.momentum_one_step) return -1;
  return 0;
}

// The class of the new kind decides, not that of the playing one. A small cheer conflicts with
// kinds 1 to 4, while kind 5 conflicts just with itself.
int32_t Conflicts(int32_t record_kind, int32_t kind) {
  const int32_t cls = kind >= 0 && kind < ARENA_CROWD_KINDS ? ARENA_CROWD_KIND_TABLE[kind].conflict : CROWD_CONFLICT_SAME;
  if (cls == CROWD_CONFLICT_CHEERS) return record_kind >= 1 && record_kind <= 4;
  if (cls == CROWD_CONFLICT_BOOS) return record_kind == 8 || record_kind == 9;
  return record_kind == kind;
}

int32_t IsFree(const CROWD_ONE_SHOT& r) { return !r.main_voice && !r.sweetener_voice; }

// Takes a record out of the active list and clears it (free again).
void FreeRecord(CROWD_ONE_SHOT* record) {
  // The previous record is tracked so that the tail can move back when the last one goes. Clearing
  // wipes next too, so a caller walking the list must read it beforehand. A record that is not
  // listed is simply cleared.
  CROWD_ONE_SHOT* prev = nullptr;
  for (CROWD_ONE_SHOT* r = state.head; r; prev = r, r = r->next) {
    if (r != record) continue;
    (prev ? prev->next : state.head) = r->next;
    if (state.tail == r) state.tail = prev;
    break;
  }
  *record = CROWD_ONE_SHOT{};
}

// Compares addresses alone, so it can be asked about a record that a callback may have freed.
int32_t InList(const CROWD_ONE_SHOT* record) {
  for (const CROWD_ONE_SHOT* r = state.head; r; r = r->next)
    if (r == record) return 1;
  return 0;
}

void StopVoice(CROWD_VOICE v) {
  if (v && S().stop_voice) S().stop_voice(v);
}

// Stops no voice and deletes no loop; callers have to do that first or the pointers are lost.
void ClearAll() {
  state = ARENA_CROWD_SOUND_STATE{};
  for (CROWD_ONE_SHOT& r : pool) r = CROWD_ONE_SHOT{};
}
}  // namespace crowd_sound_local
namespace CSL = crowd_sound_local;

void Arena_SetCrowdSoundServices(const ARENA_CROWD_SOUND_SERVICES* services) {
  CSL::services = services ? *services : ARENA_CROWD_SOUND_SERVICES{};
}
const ARENA_CROWD_SOUND_SERVICES& Arena_GetCrowdSoundServices() { return CSL::services; }
const ARENA_CROWD_SOUND_STATE& Arena_GetCrowdSoundState() { return CSL::state; }
const CROWD_ONE_SHOT* Arena_GetCrowdOneShotPool() { return CSL::pool; }
float Arena_GetCrowdDuckLevel() { return CSL::duck; }

// ------------------------------------------------------------ lifecycle

void Arena_CreateCrowdLoops() {
  ARENA_CROWD_SOUND_STATE& s = CSL::state;
  const int32_t surround = Audio_IsSurroundOutput();
  for (int32_t i = 0; i < ARENA_CROWD_LOOPS; ++i) {
    const CROWD_LOOP_ROW& row = ARENA_CROWD_LOOP_TABLE[i];
    s.loops[i] = CSL::S().create_loop ? CSL::S().create_loop(i, row.name, surround && row.surround_allowed) : nullptr;
    if (s.loops[i]) s.loops[i]->external_scale = &row.volume_scale;
  }
  if (CROWD_LOOP* idle = s.loops[7]) idle->SetLevel(CROWD_LOOP_LEVEL_FIXED, 0.10f, 0.0f, 2.0f);
}

void Arena_DestroyCrowdLoops() {
  for (CROWD_LOOP*& l : CSL::state.loops) {
    // The state owns what create_loop returned. A slot whose creation failed is null, which delete
    // accepts, and nulling each slot makes a second call harmless.
    delete l;
    l = nullptr;
  }
  CSL::state.active = 0;
}

void Arena_StartCrowdAudio() {
  // A start over a running match's crowd ends it first: its loops and
  // one-shots would otherwise be lost with the cleared state.
  if (CSL::state.active) Arena_StopCrowdAudio();
  CSL::ClearAll();
  // With the crowd off, active stays 0, so updates and requests do nothing, and
  // Arena_StopCrowdAudio takes that 0 as its cue to unlink the capture.
  if (Arena_IsCrowdAudioOff()) {
    if (CSL::S().link_capture) CSL::S().link_capture(ARENA_CROWD_CAPTURE_TAG);
    return;
  }
  Arena_CreateCrowdLoops();
  CSL::state.active = 1;
  if (CSL::S().set_loop_master) CSL::S().set_loop_master(1.0f);
  if (CSL::S().register_loops) CSL::S().register_loops(CSL::state.loops);
}

void Arena_StopCrowdAudio() {
  ARENA_CROWD_SOUND_STATE& s = CSL::state;
  if (!s.active) {
    if (CSL::S().unlink_capture) CSL::S().unlink_capture(ARENA_CROWD_CAPTURE_TAG);
  } else {
    // The loops were registered through the state's own array, so they are released before they
    // are deleted.
    if (CSL::S().release_loops) CSL::S().release_loops();
    Arena_DestroyCrowdLoops();
  }
  // The end callbacks free the records; the head is read again after each
  // pair of stops. A record whose voices end no callback is freed here.
  while (CROWD_ONE_SHOT* r = s.head) {
    CSL::StopVoice(r->main_voice);
    if (s.head == r) CSL::StopVoice(r->sweetener_voice);
    if (s.head == r) CSL::FreeRecord(r);
  }
  CSL::ClearAll();
}

void Arena_UpdateCrowdAudio(float dt) {
  ARENA_CROWD_SOUND_STATE& s = CSL::state;
  if (!s.active) return;
  // While the draft room is set up the loops keep their last levels and controls; the timers, the
  // loops' own update and the one-shots still run.
  if (!(CSL::S().draft_room_set_up && CSL::S().draft_room_set_up())) {
    Arena_MixCrowdLoops(dt);
    Arena_SetCrowdLoopControls();
  }
  for (float& t : s.reaction_timers) t += dt;
  // Runs after the mix so that the loops work with the levels written in this update.
  if (CSL::S().update_loops) CSL::S().update_loops(dt);
  Arena_UpdateCrowdOneShots(dt);
}

// ------------------------------------------------------------ queries

int32_t Arena_IsCrowdAudioOff() {
  const ARENA_CROWD_SOUND_SERVICES& v = CSL::S();
  if (v.reel_maker_busy && v.reel_maker_busy()) return 1;
  if (CSL::PlayType() == 3) return 1;
  return v.override_enabled && v.override_enabled() ? 1 : 0;
}

int32_t Arena_GetCrowdAudioVenueKind() {
  // The order decides: the draft room wins over the play type, and play types 4 to 6 give 2 even
  // when the crowd audio is off.
  if (CSL::S().draft_room_set_up && CSL::S().draft_room_set_up()) return 3;
  const int32_t p = CSL::PlayType();
  if (p == 4 || p == 5 || p == 6) return 2;
  return Arena_IsCrowdAudioOff() ? 0 : 1;
}

int32_t Arena_GetCrowdIdleLoopPackage(char* buffer, int32_t length) {
  if (!buffer || length <= 0) return 0;
  const char* name =
      Arena_GetCrowdAudioVenueKind() == 2 ? "cwdresloop_idle_outside_01.iff" : "cwdresloop_idle_normal_01.iff";
  // snprintf returns the length it needed, so a name that was cut short is reported as failure
  // although the buffer holds its beginning.
  const int n = std::snprintf(buffer, size_t(length), "%s", name);
  return n >= 0 && n < length;
}

float Arena_GetCheerLoopVolume() {
  const ARENA_CROWD_SOUND_STATE& s = CSL::state;
  if (!s.active || !s.loops[0]) return 0.0f;
  return s.loops[0]->parameters[CROWD_LOOP_VOLUME].applied;
}

float Arena_GetCrowdLoopOutput() {
  const ARENA_CROWD_SOUND_STATE& s = CSL::state;
  float sum = 0.0f;
  // The sum is not clamped, so several playing loops can take it above 1.
  for (const CROWD_LOOP* l : s.loops)
    if (s.active && l && l->playing) sum += l->parameters[CROWD_LOOP_VOLUME].applied;
  return sum;
}

// Callers must handle null: it is returned when inactive, during a surge window, and when the
// cheer loop could not be created.
CROWD_LOOP* Arena_GetCheerLoopOutsideSurge() {
  const ARENA_CROWD_SOUND_STATE& s = CSL::state;
  if (!s.active) return nullptr;
  if (CSL::S().surge_window_open && CSL::S().surge_window_open()) return nullptr;
  return s.loops[0];
}

int32_t Arena_IsCheerRecent() {
  const ARENA_CROWD_SOUND_STATE& s = CSL::state;
  // Small and medium cheers count as recent for 3 seconds, large and long ones for 6.
  const float since = CSL::GameTime() - s.last_reaction_time;
  const int32_t k = s.last_reaction_kind;
  if ((k == 1 || k == 2) && since < 3.0f) return 1;
  return (k == 3 || k == 4) && since < 6.0f ? 1 : 0;
}
int32_t Arena_IsBooRecent() {
  const ARENA_CROWD_SOUND_STATE& s = CSL::state;
  return (s.last_reaction_kind == 8 || s.last_reaction_kind == 9) && CSL::GameTime() - s.last_reaction_time < 4.0f;
}
int32_t Arena_IsAwwwRecent() {
  const ARENA_CROWD_SOUND_STATE& s = CSL::state;
  return s.last_reaction_kind == 6 && CSL::GameTime() - s.last_reaction_time < 3.0f;
}

// An index out of range gives 0, the same answer as a reaction that has just happened.
float Arena_GetTimeSinceCrowdReaction(int32_t index) {
  return index >= 0 && index < ARENA_CROWD_REACTION_TIMERS ? CSL::state.reaction_timers[index] : 0.0f;
}
float Arena_GetCrowdExcitement() { return CSL::Excitement(); }
// Maps -100 to 100 onto 0 to 1: a momentum of 40 gives 0.7.
float Arena_GetMomentumBlend() { return (CSL::Momentum() + 100.0f) * 0.005f; }

int32_t Arena_PickCrowdIdleStreamPair(int32_t c, int32_t playoffs, uint32_t roll, int32_t pair[2]) {
  // Streams are used two by two, so an empty or odd count is refused.
  if (c <= 0 || (c & 1)) return 0;
  // Outside the playoffs the pairs come from entries 0 to 3, in the playoffs from entry 4 up. With
  // 10 entries in the playoffs the span is 3, and a roll of 7 gives k = 1 and the pair 6 and 7.
  // With just 4 entries the span is 0 and nothing is picked.
  const int32_t lo = playoffs ? 4 : 0, hi = playoffs ? c - 1 : 3;
  const int32_t span = hi / 2 - lo / 2 + 1;
  if (span <= 0) return 0;
  const int32_t k = int32_t(roll % uint32_t(span));
  pair[0] = 2 * k + 2 * (lo / 2);
  pair[1] = pair[0] + 1;
  return 1;
}

int32_t Arena_PickCrowdIdleStreams(uint32_t name_hash, int32_t pair[2]) {
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, name_hash, 0x61DF2234u, &context);
  // On each failure pair is left unwritten, so the caller must test the result before reading it.
  if (!item || !context || !context->header) return 0;
  uint32_t size = 0;
  const uint8_t* bytes = Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, &size);
  AUDIO_STREAM_BANK bank{};
  if (!bytes || !Audio_ReadStreamBank(bytes, size, &bank)) return 0;
  const int32_t playoffs = CSL::S().is_playoffs && CSL::S().is_playoffs();
  const uint32_t roll = CSL::S().random ? CSL::S().random() : 0u;
  return Arena_PickCrowdIdleStreamPair(int32_t(bank.entry_count), playoffs, roll, pair);
}

// ------------------------------------------------------------ mixing

void Arena_MixCrowdLoops(float dt) {
  const float e = CSL::Excitement();
  // duck_time is the time in seconds for the duck to travel the whole way between 1 and 0, at any
  // frame rate.
  const CROWD_TUNING& t = ARENA_CROWD_TUNING;
  // 1. The duck follows the chant stream.
  if (CSL::S().pa_chant_playing && CSL::S().pa_chant_playing())
    CSL::duck = std::max(0.0f, CSL::duck - dt / t.duck_time);
  else
    CSL::duck = std::min(1.0f, CSL::duck + dt / t.duck_time);
  // 2. The period scales.
  const int32_t period = CSL::Period();
  const CROWD_PERIOD_SCALE& ps = t.periods[period >= 1 && period <= 4 ? period - 1 : 4];
  const float progress = CSL::S().period_progress ? CSL::S().period_progress() : 0.0f;
  // P scales the cheer, scream and boo beds and B the idle bed outside a surge. Both move linearly
  // through the period: a scale going from 0.8 to 0.6 stands at 0.7 halfway.
  const float P = ps.p_start + (ps.p_end - ps.p_start) * progress;
  const float B = ps.b_start + (ps.b_end - ps.b_start) * progress;
  // 3. The case.
  const int32_t home = CSL::HomeOnOffence();
  const int32_t surge = CSL::S().surge_window_open && CSL::S().surge_window_open() && !home;
  // Loops that no branch sets, such as 2, 3 and 4, keep the target 0.
  float l[ARENA_CROWD_LOOPS] = {};
  if (surge) {
    l[0] = CSL::Ramp(e, 0.6f, 1.0f, 0.0f, 1.0f);
    l[1] = CSL::Ramp(e, 0.0f, 0.7f, 0.0f, 0.8f);
    l[6] = CSL::Ramp(e, 0.6f, 1.0f, 0.0f, 1.0f);
    l[7] = CSL::Ramp(e, 0.0f, 1.0f, 1.0f, 0.75f);
  } else {
    if (home) {
      // The cheer bed starts later and peaks lower while the home side attacks. With P at 1 and an
      // excitement of 0.65 it gets 0.4 here against 0.7 in the other branch, which after squaring
      // is 0.16 against 0.49.
      l[0] = std::clamp(P * (0.8f * (e - 0.4f) / 0.5f), 0.0f, 0.8f);
      l[1] = CSL::Ramp(e, 0.0f, 0.6f, 0.0f, 0.65f * P);
    } else {
      l[0] = std::clamp(P * ((e - 0.3f) / 0.5f), 0.0f, 1.0f);
      l[1] = CSL::Ramp(e, 0.0f, 0.6f, 0.0f, 0.8f * P);
    }
    l[5] = CSL::Ramp(e, 0.7f, 1.0f, 0.0f, 0.7f * P);
    // The idle bed sinks as the others rise: with B at 1 it goes from 0.75 at no excitement to 0.6
    // at full.
    l[7] = std::clamp(B * (0.75f - 0.15f * e), 0.6f, 0.75f);
  }
  // 5. Clamp, square, clamp.
  for (float& v : l) {
    // Squaring pushes low levels down further than high ones: 0.5 becomes 0.25, while 0.9 becomes
    // 0.81.
    v = std::clamp(v, 0.0f, 1.0f);
    v = std::clamp(v * v, 0.0f, 1.0f);
  }
  // 6. The duck; boo only in the states that allow it, against the home side.
  const float g = std::clamp(t.duck_floor + (1.0f - t.duck_floor) * CSL::duck, t.duck_floor, 1.0f);
  const int32_t state = CSL::S().game_state ? CSL::S().game_state() : 0;
  if ((state == 8 || state == 10 || state == 14) && !home) {
    l[5] *= g;
  } else {
    l[5] = 0.0f;
  }
  // The cheer, scream and boo beds are ducked; the idle bed and loop 6 keep their level under a
  // chant. A floor of 0.5 with the duck at 0.5 gives a factor of 0.75.
  l[0] *= g;
  l[1] *= g;
  for (int32_t i = 0; i < ARENA_CROWD_LOOPS; ++i) Arena_SlewCrowdLoopLevel(i, l[i]);
}

// Limits the change per call, not per second: a rise of at most 0.02, a fall to no less than 96
// percent of the current level. From 0.50, a target of 1 gives 0.52 and a target of 0 gives 0.48.
// A target within those limits is taken as it is.
void Arena_SlewCrowdLoopLevel(int32_t index, float target) {
  ARENA_CROWD_SOUND_STATE& s = CSL::state;
  if (!s.active || index < 0 || index >= ARENA_CROWD_LOOPS || !s.loops[index]) return;
  const float c = s.levels[index];
  float next = target;
  if (target > c + 0.02f)
    next = c + 0.02f;
  else if (c * 0.96f > target)
    next = c * 0.96f;
  s.levels[index] = next;
  // The mix's level is the loop's own fixed level; the loop scales it by
  // its row's volume scale.
  s.loops[index]->level_a = next;
}

void Arena_SetCrowdLoopControl(int32_t index, float value) {
  ARENA_CROWD_SOUND_STATE& s = CSL::state;
  if (!s.active || index < 0 || index >= ARENA_CROWD_LOOPS || !s.loops[index]) return;
  s.controls[index] = value;
}

void Arena_SetCrowdLoopControls() {
  const float e = CSL::Excitement();
  // Runs from -300 at no excitement through 0 at 0.75 to 100 at full.
  Arena_SetCrowdLoopControl(7, std::clamp(-300.0f + 400.0f * e, -300.0f, 100.0f));
  // The two ranges match the spans over which the mix raises the cheer bed, so they should change
  // together.
  Arena_SetCrowdLoopControl(0, CSL::HomeOnOffence() ? CSL::Ramp(e, 0.4f, 0.9f, 0.0f, 100.0f)
                                                    : CSL::Ramp(e, 0.3f, 0.8f, 0.0f, 100.0f));
  Arena_SetCrowdLoopControl(1, CSL::Ramp(e, 0.0f, 0.6f, -400.0f, 100.0f));
  Arena_SetCrowdLoopControl(3, CSL::Ramp(e, 0.75f, 1.0f, 0.0f, 1.0f));
  Arena_SetCrowdLoopControl(5, CSL::Ramp(e, 0.7f, 1.0f, 0.0f, 1.0f));
  Arena_SetCrowdLoopControl(6, CSL::Ramp(e, 0.6f, 1.0f, 0.0f, 1.0f));
}

// ------------------------------------------------------------ requests

void Arena_OnCrowdReaction(int32_t reaction, float strength) {
  // Only the five reactions touch a timer or anything else.
  if (reaction < 1 || reaction > 5) return;
  ARENA_CROWD_SOUND_STATE& s = CSL::state;
  // The timer and the strength are recorded even while the crowd is inactive; the rest needs it
  // active.
  s.reaction_timers[reaction] = 0.0f;
  s.last_strength = strength;
  if (!s.active) return;
  // Falls from 1.3 in period 1 to 1.0 in period 4, so the same strength earns a bigger cheer later
  // on. A threshold of 0.6 stands at 0.78 in period 1 and at 0.6 in period 4.
  const float f = 1.4f - 0.1f * float(CSL::Period());
  s.last_reaction_time = CSL::GameTime();
  s.last_reaction_kind = 0;
  int32_t kind = 0;
  switch (reaction) {
    case 1:
      kind = strength < ARENA_CROWD_TUNING.cheer_medium * f ? 1 : strength < ARENA_CROWD_TUNING.cheer_large * f ? 2 : 3;
      break;
    case 2: kind = 4; break;
    case 3: kind = 6; break;
    case 4: kind = 8; break;
    default: kind = 9; break;
  }
  // Boos and bad calls are dropped when bank 52 or its sweetener cannot be made ready. The other
  // kinds go on and prepare their banks as they play.
  if ((kind == 8 || kind == 9) && !Arena_PrepareCrowdBank(52)) return;
  // Two fifths come from the crowd level and three fifths from the strength: a level of 0.5 and a
  // strength of 1, with a scale of 1, give 0.8.
  const float level = 0.4f * CSL::CrowdLevel() + 0.6f * strength * ARENA_CROWD_TUNING.strength_scale_stereo;
  Arena_RequestCrowdOneShot(kind, level, 0, 0.0f);
}

int32_t Arena_GetOneShotMomentumShift(int32_t kind) {
  for (int32_t row = 0; row < 5; ++row)
    for (int32_t p = 0; p < CSL::kEscalationLength[row]; ++p) {
      if (CSL::kEscalation[row][p] != kind) continue;
      // The step moves the position in the row, not the kind number. Kind 2 with two steps up
      // stops at the row's end, kind 3, for a shift of 1; kind 7 with one step up becomes kind 6,
      // a shift of -1. Kinds in no row, such as 4 and 5, get 0.
      const int32_t q = std::clamp(p + CSL::MomentumStep(CSL::Momentum()), 0, CSL::kEscalationLength[row] - 1);
      return CSL::kEscalation[row][q] - kind;
    }
  return 0;
}

void Arena_PlayCrowdOneShotRanged(int32_t kind, int32_t use_momentum, float minimum, float maximum,
                                  int32_t shift_by_momentum, int32_t fade_others, float fade_time) {
  ARENA_CROWD_SOUND_STATE& s = CSL::state;
  if (!s.active) return;
  Audio_Trace("PlayOneShot %s", CSL::KindName(kind));
  float strength;
  if (CSL::InMatch()) {
    const float t = use_momentum ? Arena_GetMomentumBlend() : CSL::RandomUnit();
    strength = minimum + (maximum - minimum) * t;
    // Shifted before it is stored, so the recency queries see the kind that is requested. It is
    // stored even if the request is then refused.
    if (shift_by_momentum) kind += Arena_GetOneShotMomentumShift(kind);
    s.last_reaction_time = CSL::GameTime();
    s.last_reaction_kind = kind;
  } else {
    // Outside a match the strength is random whatever use_momentum says, and the kind is not
    // shifted.
    s.last_reaction_time = 0.0f;
    s.last_reaction_kind = kind;
    strength = minimum + (maximum - minimum) * CSL::RandomUnit();
  }
  Arena_RequestCrowdOneShot(kind, std::clamp(strength, 0.0f, 1.0f), fade_others, fade_time);
}

int32_t Arena_RequestCrowdOneShot(int32_t kind, float s, int32_t fade_others, float fade_time) {
  ARENA_CROWD_SOUND_STATE& st = CSL::state;
  if (!st.active) return 0;
  // A nearly empty arena stays silent in a match; outside one the crowd level is not looked at.
  if (CSL::InMatch() && CSL::CrowdLevel() < 0.1f) return 0;
  Audio_Trace("RequestOneShot: %s, %f", CSL::KindName(kind), double(s));
  int32_t same = 0;
  for (const CROWD_ONE_SHOT* r = st.head; r; r = r->next) {
    // In its first half second a conflicting one-shot keeps out clearly weaker ones: one at 0.9
    // counts as 0.72, so 0.7 is refused and 0.75 goes through.
    if (r->elapsed < 0.5f && CSL::Conflicts(r->kind, kind) && r->strength * 0.8f > s) return 0;
    // At most two one-shots of a kind are listed at once.
    if (r->kind == kind && ++same >= 2) return 0;
  }
  // Done before the new record is allocated, so the new one-shot is not faded with the rest.
  // Records already fading keep their course, and one younger than half a second gets twice the
  // time.
  if (fade_others)
    for (CROWD_ONE_SHOT* r = st.head; r; r = r->next) {
      if (!r->started || r->fading) continue;
      r->fading = 1;
      r->fade_position = 0.0f;
      r->fade_duration = r->elapsed < 0.5f ? fade_time * 2.0f : fade_time;
    }
  CROWD_ONE_SHOT* record = Arena_AllocCrowdOneShot(kind, std::clamp(s, 0.0f, 1.0f));
  return record ? Arena_PlayCrowdOneShot(record) : 0;
}

CROWD_ONE_SHOT* Arena_AllocCrowdOneShot(int32_t kind, float strength) {
  ARENA_CROWD_SOUND_STATE& st = CSL::state;
  // New records join at the tail, which keeps the list oldest first. A full pool gives null and
  // the request is dropped.
  for (CROWD_ONE_SHOT& r : CSL::pool) {
    // A record in the list waits for its voices even while they are null.
    if (!CSL::IsFree(r) || CSL::InList(&r)) continue;
    r = CROWD_ONE_SHOT{};
    r.kind = kind;
    r.strength = strength;
    (st.tail ? st.tail->next : st.head) = &r;
    st.tail = &r;
    return &r;
  }
  return nullptr;
}

int32_t Arena_PlayCrowdOneShot(CROWD_ONE_SHOT* r) {
  const int32_t a = Arena_PlayCrowdBankSound(CSL::MainBank(r->kind), r->strength, &r->main_voice, &r->main_choice,
                                             &r->main_variant);
  const int32_t b = Arena_PlayCrowdBankSound(CSL::SweetenerBank(r->kind), r->strength, &r->sweetener_voice,
                                             &r->sweetener_choice, &r->sweetener_variant);
  // One voice is enough, since many kinds have no sweetener bank. When both fail the record is
  // freed, so the caller must not use it after a 0.
  if (!a && !b) {
    CSL::FreeRecord(r);
    return 0;
  }
  Audio_Trace("PlayOneShot %s succeeded", CSL::KindName(r->kind));
  r->started = 1;
  return 1;
}

int32_t Arena_PlayCrowdBankSound(int32_t bank, float strength, CROWD_VOICE* voice, int32_t* choice,
                                 int32_t* variant) {
  const ARENA_CROWD_SOUND_SERVICES& v = CSL::S();
  if (bank == 0 || !v.prepare_bank || !v.play_voice) return 0;
  int32_t ok = v.prepare_bank(bank, 0, choice, variant);
  // The second attempt is made only when the bank is not loaded; a refusal by a loaded bank is
  // final.
  if (!ok && !(v.bank_loaded && v.bank_loaded(bank))) ok = v.prepare_bank(bank, 1, choice, variant);
  if (!ok) return 0;
  // A voice still in the slot is stopped before its pointer is overwritten, otherwise nothing
  // could reach it again.
  CSL::StopVoice(*voice);
  *voice = nullptr;
  CROWD_VOICE started = v.play_voice(bank, *choice, *variant);
  if (!started) {
    *choice = 0;
    *variant = 0;
    return 0;
  }
  *voice = started;
  // The level and the end callback are set before the start, so the voice begins at its proper
  // level and its end cannot be missed.
  Arena_SetCrowdVoiceLevel(bank, strength, started);
  if (v.set_voice_end) v.set_voice_end(started, &Arena_OnCrowdOneShotEnded);
  if (v.start_voice) v.start_voice(started);
  return 1;
}

void Arena_SetCrowdVoiceLevel(int32_t bank, float volume, CROWD_VOICE voice) {
  const ARENA_CROWD_SOUND_SERVICES& v = CSL::S();
  if (!voice || !v.set_voice_level) return;
  const int32_t multi = v.output_channels ? v.output_channels() : 1;
  int32_t placement = 0;
  // Main banks 51 to 56 are placed at 1 and their sweeteners, 57 to 62, at -1; other banks stay at
  // 0. When output_channels returns 0, every bank goes to 1.
  if ((bank >= 51 && bank <= 56) || !multi)
    placement = 1;
  else if (bank >= 57 && bank <= 62)
    placement = -1;
  const int32_t channels = v.voice_channels ? v.voice_channels(voice) : 1;
  // A two-channel voice pans its channels to -1 and +1: its pan word is 1.
  v.set_voice_level(voice, bank, volume, placement, channels == 2 ? 1.0f : 0.0f);
}

void Arena_OnCrowdOneShotEnded(CROWD_VOICE voice) {
  ARENA_CROWD_SOUND_STATE& st = CSL::state;
  if (!voice) return;
  CROWD_ONE_SHOT* r = st.head;
  int32_t sweetener = 0;
  for (; r; r = r->next) {
    if (r->main_voice == voice) break;
    if (r->sweetener_voice == voice) {
      sweetener = 1;
      break;
    }
  }
  // A voice that no listed record holds is ignored, as when its record was freed already.
  if (!r) return;
  if (CSL::S().mark_voice_idle) CSL::S().mark_voice_idle(voice);
  (sweetener ? r->sweetener_voice : r->main_voice) = nullptr;
  const int32_t bank = sweetener ? CSL::SweetenerBank(r->kind) : CSL::MainBank(r->kind);
  // The record stays listed until its second voice has ended too; the steps below run once for
  // each record.
  if (r->main_voice || r->sweetener_voice) return;
  // Copied first, because freeing the record clears its kind.
  const int32_t kind = r->kind;
  CSL::FreeRecord(r);
  for (CROWD_ONE_SHOT* o = st.head; o; o = o->next) {
    if (o->kind != kind || !CSL::S().prepared_sound_hook) continue;
    if (o->main_voice) CSL::S().prepared_sound_hook(CSL::MainBank(kind), o->main_variant);
    if (o->sweetener_voice) CSL::S().prepared_sound_hook(CSL::SweetenerBank(kind), o->main_variant);
  }
  if (CSL::S().run_bank_callback) CSL::S().run_bank_callback(bank);
}

void Arena_UpdateCrowdOneShots(float dt) {
  ARENA_CROWD_SOUND_STATE& st = CSL::state;
  if (!st.active) return;
  for (CROWD_ONE_SHOT* r = st.head; r;) {
    // Read before anything else, since freeing the record clears its link.
    CROWD_ONE_SHOT* next = r->next;
    r->elapsed += dt;
    if (r->fading) {
      // The position is the share of the fade done: 0.1 seconds of a 0.5 second fade add 0.2. A
      // duration of 0 ends the fade in this update.
      r->fade_position += r->fade_duration > 0.0f ? dt / r->fade_duration : 1.0f;
      if (r->fade_position >= 1.0f) {
        Audio_Trace("UpdateOneShots: %s Fade is done", CSL::KindName(r->kind));
        // A stop may end the voice at once; its callback then frees the
        // record and moves the list on, so the walk keeps the next record.
        CSL::StopVoice(r->main_voice);
        if (CSL::InList(r)) CSL::StopVoice(r->sweetener_voice);
        if (CSL::InList(r)) CSL::FreeRecord(r);
      } else {
        // Falls in a straight line from the record's own strength: 0.8 a quarter of the way
        // through gives 0.6.
        const float level = std::max(0.0f, (1.0f - r->fade_position) * r->strength);
        Arena_SetCrowdVoiceLevel(CSL::MainBank(r->kind), level, r->main_voice);
        Arena_SetCrowdVoiceLevel(CSL::MainBank(r->kind), level, r->sweetener_voice);
      }
    }
    // The next record may itself have been freed by a callback: walk on
    // from it only while it is still listed.
    r = next && CSL::InList(next) ? next : nullptr;
  }
}

int32_t Arena_PrepareCrowdBank(int32_t bank) {
  if (bank < 0 || bank > 98) return 0;
  const ARENA_CROWD_SOUND_SERVICES& v = CSL::S();
  // A main bank is prepared with its sweetener, so 52 also brings in 58; other banks stand alone
  // and the 0 is skipped.
  const int32_t banks[2] = {bank, bank >= 51 && bank <= 56 ? bank + 6 : 0};
  for (int32_t b : banks) {
    if (b == 0) continue;
    if (v.bank_loaded && v.bank_loaded(b)) continue;
    int32_t choice = 0, variant = 0;
    // The choice and variant are thrown away, because playing prepares the bank again and picks
    // its own. A failure on the second bank returns 0 although the first may be ready.
    if (!v.prepare_bank || !v.prepare_bank(b, 0, &choice, &variant)) return 0;
    if (v.touch_bank) v.touch_bank(b);
  }
  return 1;
}

void Arena_PlayFreeThrowSurge() {
  ARENA_CROWD_SOUND_STATE& st = CSL::state;
  if (!st.active) return;
  // Bank 56 brings its sweetener 62 with it and a failure of either ends the surge here, so the
  // result of the next call is not needed.
  if (!Arena_PrepareCrowdBank(56)) return;
  Arena_PrepareCrowdBank(62);
  float s = 0.7f * CSL::Excitement();
  if (CSL::InMatch() && CSL::CrowdLevel() < 0.1f) return;
  Audio_Trace("RequestOneShot: %s, %f", "CROWD_FTSURGE", double(s));
  int32_t same = 0;
  for (const CROWD_ONE_SHOT* r = st.head; r; r = r->next) {
    // The same limits as in Arena_RequestCrowdOneShot, applied to this one kind: a change there
    // has to be repeated here.
    if (r->kind != CROWD_FTSURGE) continue;
    if (r->elapsed < 0.5f && r->strength * 0.8f > s) return;
    if (++same >= 2) return;
  }
  s = std::clamp(s, 0.0f, 1.0f);
  if (CROWD_ONE_SHOT* r = Arena_AllocCrowdOneShot(CROWD_FTSURGE, s)) Arena_PlayCrowdOneShot(r);
}

// ------------------------------------------------------------ natives

namespace crowd_sound_local {
void ScriptReaction(int32_t reaction, const char* trace, int32_t n) {
  const float curved = S().excitement_curved ? S().excitement_curved() : 0.0f;
  // Half the curved excitement plus n percent: 0.6 with n = 20 gives 0.5. A negative n weakens the
  // reaction, down to 0.
  const float s = std::clamp(0.5f * curved + 0.01f * float(n), 0.0f, 1.0f);
  Arena_OnCrowdReaction(reaction, s);
  // The trace text must take an int and then a double. It is written even when the reaction
  // started no sound.
  Audio_Trace(trace, n, double(s));
}
}  // namespace crowd_sound_local

// The first argument is the reaction number Arena_OnCrowdReaction switches on, and also the index
// of the timer it restarts.
void Arena_ScriptCheer(int32_t n) { CSL::ScriptReaction(1, "cheer (%d -> %.2f)", n); }
void Arena_ScriptLongCheer(int32_t n) { CSL::ScriptReaction(2, "long cheer (%d -> %.2f)", n); }
void Arena_ScriptAwww(int32_t n) { CSL::ScriptReaction(3, "awww (%d -> %.2f)", n); }
void Arena_ScriptBoo(int32_t n) { CSL::ScriptReaction(4, "boo (%d -> %.2f)", n); }
void Arena_ScriptBadCall(int32_t n) { CSL::ScriptReaction(5, "bad call (%d -> %.2f)", n); }
void Arena_ScriptAudioFade(float start, float target, float time) {
  if (CSL::S().fade_global) CSL::S().fade_global(start, target, time);
}

const char* Arena_GetCrowdSoundTrace() { return Audio_GetLastTrace(); }

#include "gameplay/courteval/presentation/shot_meter.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace shot_meter_local {
constexpr float kIdealFill = 0.8f;
constexpr float kLateSpan = 0.25f;
constexpr uint32_t kRandomCues[2] = {0x38d83a94u, 0xb931fbb0u};
constexpr uint32_t kLandingSoft = 0x36f9e1b7u, kLandingHard = 0x8866db12u;
constexpr uint32_t kBoardSoft = 0xae60c06au, kBoardHard = 0x10fffacfu;
constexpr uint32_t kFootCues[3] = {0xdd5ef20fu, 0x7602c036u, 0xd3bcedc4u};
constexpr uint32_t kFootQuietStart = 0x40u;  // motion byte flag
constexpr TUNING_CURVE2 kInside = {0.0f, 1.0f, 0.35f, 0.1f};
constexpr TUNING_CURVE2 kOutside = {0.0f, 1.0f, 0.0f, -0.25f};
constexpr TUNING_CURVE2 kMeasure = {0.05f, 0.4f, 1.0f, 1.0f};

COURTEVAL_METER_SEAMS seams = {};
COURTEVAL_SHOT_METER meter = {0, nullptr, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0, 0};
// Made-up rows naming clips of the default set (their real rows name
// reaction clips no package ships yet); the other items name none.
constexpr int32_t Clip(uint32_t hash) { return static_cast<int32_t>(hash); }
COURTEVAL_REACTION_ITEM tables[COURTEVAL_REACTION_TABLES][50] = {
    {{{Clip(ANIM_CLIP_IDLE)}}, {{Clip(ANIM_CLIP_TURN_L90)}}, {{Clip(ANIM_CLIP_TURN_R90)}}},
    {{{Clip(ANIM_CLIP_BENCH_STAND)}}, {{Clip(ANIM_CLIP_IDLE)}}},
    {{{Clip(ANIM_CLIP_BENCH_SIT)}}},
};
constexpr int32_t kTableCounts[COURTEVAL_REACTION_TABLES] = {50, 26, 5};
// Made-up rows: the default set's greeting under keys (0, 0); the rows no
// package ships name no animation under keys no caller gives.
constexpr COURTEVAL_PAIR_CELEBRATION kNoPair = {ANIM_NO_ANIMATION_HASH, -1, -1};
COURTEVAL_PAIR_CELEBRATION pairs[COURTEVAL_PAIR_CELEBRATIONS] = {
    {ANIM_GROUP_GREET, 0, 0}, kNoPair, kNoPair, kNoPair, kNoPair, kNoPair, kNoPair, kNoPair, kNoPair, kNoPair};
// Both parts weigh alike in the alignment; the celebration runs where the
// two stand, so no interruption point or path is tested.
constexpr MULTI_ANIM_CANDIDATE kPairCandidate = {
    {}, {{1, 0u, 1.0f, 1.0f}, {2, 0u, 1.0f, 1.0f}}, MULTI_ANIM_SKIP_INTERRUPT | MULTI_ANIM_SKIP_PATH_TEST,
    1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0u};
float random_cue_time = 0.0f;
float foot_times[2] = {0.0f, 0.0f};
float extents[2] = {871.728f, 1645.92f};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
void Cue(uint32_t cue, float value, const GAME_ACTOR* actor) {
  if (seams.Audio_PlayCue) seams.Audio_PlayCue(cue, value, actor);
}
float Speed(const GAME_BALL* b) {
  return b ? std::sqrt(b->velocity[0] * b->velocity[0] + b->velocity[1] * b->velocity[1] +
                       b->velocity[2] * b->velocity[2])
           : 0.0f;
}
float PlanarLength(float x, float z) { return std::sqrt(x * x + z * z); }
// The next node is read before the call, so a function may take its own
// node off the list.
void ForEachNode(void* (*first)(), void* (*next)(void*), void (*call)(void*, int32_t), int32_t function) {
  if (!first || !call) return;
  for (void* n = first(); n;) {
    void* after = next ? next(n) : nullptr;
    call(n, function);
    n = after;
  }
}
const COURTEVAL_ENTRANT* Entrants(int32_t* count) {
  *count = 0;
  const COURTEVAL_ENTRANT* e = seams.CourtEval_GetEntrants ? seams.CourtEval_GetEntrants(count) : nullptr;
  if (!e || *count < 0) *count = 0;
  return e;
}
}  // namespace shot_meter_local

namespace SML = shot_meter_local;

void CourtEval_SetMeterSeams(const COURTEVAL_METER_SEAMS* seams) {
  SML::seams = seams ? *seams : COURTEVAL_METER_SEAMS{};
}
const COURTEVAL_METER_SEAMS* CourtEval_GetMeterSeams() { return &SML::seams; }

COURTEVAL_SHOT_METER* CourtEval_GetShotMeter() { return &SML::meter; }

void CourtEval_ResetShotMeter() {
  SML::meter = COURTEVAL_SHOT_METER{};
  SML::meter.release_time = -1.0f;
  for (auto& table : SML::tables)
    for (COURTEVAL_REACTION_ITEM& item : table) item.words[5] = 0;
  SML::random_cue_time = 0.0f;
  SML::foot_times[0] = SML::foot_times[1] = 0.0f;
}

float CourtEval_GetMeterFill() {
  const COURTEVAL_SHOT_METER& m = SML::meter;
  if (!m.actor) return 0.0f;
  const float t = m.release_time >= 0.0f ? m.release_time : GameTimer_GetRootSeconds();
  float fill;
  if (t <= m.ideal_time) {
    // An ideal time on the start leaves no rise to measure: the meter is full to the mark.
    fill = m.ideal_time > m.start_time ? SML::kIdealFill * (t - m.start_time) / (m.ideal_time - m.start_time)
                                       : SML::kIdealFill;
  } else {
    fill = SML::kIdealFill + 0.2f * (t - m.ideal_time) / SML::kLateSpan;
  }
  return SML::Clamp(fill, 0.0f, 1.0f);
}

float CourtEval_IsMeterMiss(int32_t* out_miss) {
  const COURTEVAL_SHOT_METER& m = SML::meter;
  const bool wide = SML::Human(m.actor) && m.assisted && SML::seams.Arena_HasPlayerRow &&
                    SML::seams.Arena_HasPlayerRow(m.actor);
  const float w = (wide ? 0.09f : 0.04f) * m.duration;
  const float d = std::fabs(CourtEval_GetMeterFill() - SML::kIdealFill);
  const float g = w > 0.0f ? d / w : (d > 0.0f ? 2.0f : 0.0f);
  if (out_miss) *out_miss = g > 1.0f ? 1 : 0;
  return g;
}

void CourtEval_ShowMeter() {
  COURTEVAL_SHOT_METER& m = SML::meter;
  m.enabled = SML::seams.GameMode_IsMeterOptionOn && SML::seams.GameMode_IsMeterOptionOn() &&
                      !(SML::seams.Online_GetMatchKind && SML::seams.Online_GetMatchKind() == 6) && SML::Human(m.actor)
                  ? 1
                  : 0;
  if (!SML::seams.Overlay_SetMeterElement) return;
  SML::seams.Overlay_SetMeterElement(m.enabled, m.display_countdown <= 0.0f ? 0.0f : CourtEval_GetMeterFill());
}

void CourtEval_StepMeter(float dt) {
  COURTEVAL_SHOT_METER& m = SML::meter;
  m.display_countdown -= dt;
  if (m.release_time >= 0.0f || !m.actor) return;
  const float fill = CourtEval_GetMeterFill();
  if (fill < 1.0f) {
    if (!SML::Human(m.actor) || !SML::seams.Arena_HasPlayerRow || !SML::seams.Arena_HasPlayerRow(m.actor)) return;
    const bool release = m.assisted ? SML::seams.Shell_AssistedRelease && SML::seams.Shell_AssistedRelease(m.actor)
                                    : SML::seams.Presentation_GetSlotEntryFloatAt &&
                                          SML::seams.Presentation_GetSlotEntryFloatAt(m.actor->controller->user_slot, 1) < 0.8f;
    if (release && SML::seams.Ball_ReleaseShot) SML::seams.Ball_ReleaseShot(m.actor);
  } else if (m.enabled) {
    m.release_time = GameTimer_GetRootSeconds();
    m.display_countdown = 0.8f;
  }
}

void CourtEval_ClearMeterFor(const GAME_ACTOR* actor) {
  if (SML::meter.enabled && actor && actor == SML::meter.actor) SML::meter.pending = 0;
}

float CourtEval_AdjustChanceByMeter(float x) {
  const COURTEVAL_SHOT_METER& m = SML::meter;
  if (!m.actor) return x;
  const float c = 0.01f * (SML::seams.Player_GetShotMeasure ? SML::seams.Player_GetShotMeasure(m.actor) : 0.0f);
  if (!SML::Human(m.actor)) return c;
  int32_t miss = 0;
  const float g = CourtEval_IsMeterMiss(&miss);
  const float k = TeamAI_EvalCurve2(miss ? &SML::kOutside : &SML::kInside, g);
  const float e = SML::Clamp(0.2f * m.bonus_count / 5.0f, 0.0f, 0.2f);
  return SML::Clamp(TeamAI_EvalCurve2(&SML::kMeasure, c) * e + k + c, 0.0f, 1.0f);
}

COURTEVAL_REACTION_ITEM* CourtEval_GetReactionTable(int32_t kind, int32_t* count) {
  if (kind < 0 || kind >= COURTEVAL_REACTION_TABLES) {
    if (count) *count = 0;
    return nullptr;
  }
  if (count) *count = SML::kTableCounts[kind];
  return SML::tables[kind];
}

int32_t CourtEval_PickReactionItem(int32_t mask, int32_t value, COURTEVAL_REACTION_ITEM* items, int32_t count,
                                   COURTEVAL_REACTION_ITEM** out) {
  if (out) *out = nullptr;
  if (!items) return 0;
  for (int32_t pass = 0; pass < 2; ++pass) {
    COURTEVAL_REACTION_ITEM* chosen = nullptr;
    int32_t matches = 0;
    for (int32_t i = 0; i < count; ++i) {
      COURTEVAL_REACTION_ITEM& item = items[i];
      if ((item.words[1] & mask) != value || item.words[5] > 0) continue;
      // The j-th match takes the place with chance 1/j.
      ++matches;
      if (Util_GetGameRandomGenerator().Next() % static_cast<uint64_t>(matches) == 0) chosen = &item;
    }
    if (chosen) {
      ++chosen->words[5];
      if (out) *out = chosen;
      return 1;
    }
    for (int32_t i = 0; i < count; ++i)
      if ((items[i].words[1] & mask) == value) items[i].words[5] = 0;
  }
  return 0;
}

int32_t CourtEval_PlayReaction(GAME_ACTOR* actor, int32_t kind) {
  if (!actor) return 0;
  if (ActorReactionRecord* r = Actor_GetReactionRecord(actor)) r->flags |= 0x80u;
  int32_t count = 0;
  COURTEVAL_REACTION_ITEM* table = CourtEval_GetReactionTable(kind, &count);
  COURTEVAL_REACTION_ITEM* item = nullptr;
  if (!CourtEval_PickReactionItem(0, 0, table, count, &item)) return 0;
  if (item->words[0] && SML::seams.Anim_PlayReaction) SML::seams.Anim_PlayReaction(actor, item->words[0]);
  if (kind == 2)
    TeamAI_ReactToGameEvent(actor);
  else
    TeamAI_ReactToGameEventB(actor);
  return 1;
}

void CourtEval_PlayBallSound(const GAME_BALL* ball) {
  if (ball) SML::Cue(COURTEVAL_CUE_BALL, SML::Speed(ball), nullptr);
}

void CourtEval_PlayRandomCues(const GAME_ACTOR* actor, float dt) {
  SML::random_cue_time += dt;
  if (SML::random_cue_time < 0.6f) return;
  SML::random_cue_time = 0.0f;
  for (uint32_t cue : SML::kRandomCues)
    if ((Util_GetGameRandomGenerator().Next() & 1u) == 0) SML::Cue(cue, 0.0f, actor);
}

void CourtEval_PlayLandingSound(const GAME_BALL* ball) {
  if (!ball) return;
  const float v = SML::Speed(ball);
  SML::Cue(v <= 180.0f ? SML::kLandingSoft : SML::kLandingHard, v, nullptr);
}

void CourtEval_PlayBackboardSound(const GAME_BALL* ball) {
  if (!ball) return;
  const float v = SML::Speed(ball);
  SML::Cue(v <= 800.0f ? SML::kBoardSoft : SML::kBoardHard, v, nullptr);
}

void CourtEval_PlayRandomCue(const GAME_ACTOR* actor, float a, float b, float c) {
  if (Util_RandomChance(a))
    SML::Cue(SML::kFootCues[0], 0.0f, actor);
  else if (Util_RandomChance(b))
    SML::Cue(SML::kFootCues[1], 0.0f, actor);
  else if (Util_RandomChance(c))
    SML::Cue(SML::kFootCues[2], 0.0f, actor);
}

void CourtEval_StepFootSounds(float dt) {
  SML::foot_times[0] += dt;
  SML::foot_times[1] += dt;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || dt <= 0.0f) return;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const ANIM_STATE* s = p->anim_state;
    if (!p->physics || !p->team || (s && (s->flag_word1 & ANIM_FLAG_WORD1_TIMED))) continue;
    // The physics record's two motion vectors in whole cm/s: its frame
    // velocity, and this step's motion (position less previous position).
    const ACTOR_PHYSICS* ph = p->physics;
    const int32_t a = static_cast<int32_t>(SML::PlanarLength(ph->velocity[0], ph->velocity[2]));
    const int32_t b = static_cast<int32_t>(
        SML::PlanarLength(ph->position[0] - ph->previous_position[0], ph->position[2] - ph->previous_position[2]) / dt);
    // The motion byte (the locomotion sub-mode's flag byte) with 0x40 set
    // keeps the second cue quiet.
    const bool quiet = s && (s->locomotion_mode_flags & SML::kFootQuietStart);
    if (b < 50 && a - b >= 150)
      CourtEval_PlayRandomCue(p, 0.3f, 0.0f, 0.0f);
    else if (a < 50 && !quiet && b - a >= 150)
      CourtEval_PlayRandomCue(p, 0.0f, 0.3f, 0.0f);
  }
}

void CourtEval_SetCourtExtents() {
  float x = 0.0f, z = 0.0f;
  if (SML::seams.Arena_GetCourtExtents && SML::seams.Arena_GetCourtExtents(&x, &z)) {
    SML::extents[0] = x;
    SML::extents[1] = z;
    return;
  }
  const int32_t play_type = GameMode_GetPlayType();
  SML::extents[0] = play_type == 4 || play_type == 5 ? 856.48804f : 871.728f;
  SML::extents[1] = 1645.92f;
}

void CourtEval_GetCourtExtents(float* x, float* z) {
  if (x) *x = SML::extents[0];
  if (z) *z = SML::extents[1];
}

void CourtEval_ReleaseEntrantDevice(const PLAYERDATA* player) {
  int32_t count = 0;
  const COURTEVAL_ENTRANT* entries = SML::Entrants(&count);
  if (!player || !entries) return;
  const COURTEVAL_ENTRANT* own = nullptr;
  for (int32_t i = 0; i < count; ++i)
    if (entries[i].player == player) own = &entries[i];
  if (!own || own->device < 0) return;
  // A device another entrant still holds stays with him.
  for (int32_t i = 0; i < count; ++i)
    if (&entries[i] != own && entries[i].device >= 0) return;
  if (SML::seams.Shell_ReleaseDevice) SML::seams.Shell_ReleaseDevice(own->device);
}

int32_t CourtEval_GetBestEntrantGain() {
  constexpr int32_t kPoints = 55;
  int32_t count = 0;
  const COURTEVAL_ENTRANT* entries = SML::Entrants(&count);
  int32_t best = -1;
  bool found = false;
  for (int32_t i = 0; entries && i < count; ++i) {
    const COURTEVAL_ENTRANT& e = entries[i];
    if (e.done || !e.player) continue;
    const int32_t points = SML::seams.StatScope ? SML::seams.StatScope(e.player, kPoints, 0) : 0;
    const int32_t gain = points - e.baseline;
    if (!found || gain > best) best = gain;
    found = true;
  }
  return best;
}

void CourtEval_ForEachPresentationNode(int32_t function) {
  SML::ForEachNode(SML::seams.Presentation_GetFirstNode, SML::seams.Presentation_GetNextNode,
                   SML::seams.Presentation_CallNodeFunction, function);
}

void CourtEval_ForEachArenaNode(int32_t function) {
  SML::ForEachNode(SML::seams.Arena_GetFirstNode, SML::seams.Arena_GetNextNode, SML::seams.Arena_CallNodeFunction,
                   function);
}

void CourtEval_StepSequences(float dt) {
  if (SML::seams.Presentation_AdvanceSequenceStack) SML::seams.Presentation_AdvanceSequenceStack(dt);
  if (SML::seams.Presentation_RunDueSequenceEntries) SML::seams.Presentation_RunDueSequenceEntries();
}

COURTEVAL_PAIR_CELEBRATION* CourtEval_GetPairCelebrations() { return SML::pairs; }

int32_t CourtEval_PlayPairCelebration(int32_t key1, int32_t key2) {
  const COURTEVAL_PAIR_CELEBRATION* chosen = nullptr;
  int32_t matches = 0;
  for (const COURTEVAL_PAIR_CELEBRATION& e : SML::pairs) {
    if (e.key1 != key1 || e.key2 != key2) continue;
    ++matches;
    if (Util_GetGameRandomGenerator().Next() % static_cast<uint64_t>(matches) == 0) chosen = &e;
  }
  if (!chosen) return 0;
  GAME_ACTOR* a = SML::seams.Presentation_GetActor ? SML::seams.Presentation_GetActor() : nullptr;
  GAME_ACTOR* b = SML::seams.Presentation_GetPartner ? SML::seams.Presentation_GetPartner() : nullptr;
  if (!a || !b || a == b || !a->anim_state || !b->anim_state) return 0;
  const ANIM_MULTI_CLIP* m =
      Anim_IsNamedHash(chosen->animation) ? Anim_FindMultiActorAnim(chosen->animation, ANIM_PACKAGE_GROUP_HASH, 1)
                                          : nullptr;
  if (!m || m->actor_count < 2) return 0;
  const MULTI_ANIM_UTIL* util = MultiAnim_GetContactUtil();
  MULTI_ANIM_MATCH match{};
  match.candidate = &SML::kPairCandidate;
  MULTI_ANIM_PARTICIPANT_LIST& l = match.list;
  l.resource = m;
  l.actors[0] = a;
  l.actors[1] = b;
  l.count = 2;
  for (int32_t i = 0; i < 2; ++i)
    l.weights[i] = {SML::kPairCandidate.participants[i].position_weight, SML::kPairCandidate.participants[i].angle_weight};
  util->FillBlendParams(match.candidate, nullptr, &l);
  util->AlignParticipants(&match);
  return MultiAnim_StartMatch(util, &match, nullptr, nullptr);
}

int32_t CourtEval_TestPairRecord(const COURTEVAL_PAIR_RECORD* record) {
  if (!record) return 0;
  int32_t actors = 0;
  for (const GAME_ACTOR* a : record->actors) actors += a ? 1 : 0;
  return actors >= 2 ? Anim_HasMultiActorAnim(COURTEVAL_INTRO_CONTEXT, record->animation)
                     : Anim_HasClip(COURTEVAL_INTRO_CONTEXT, record->animation);
}

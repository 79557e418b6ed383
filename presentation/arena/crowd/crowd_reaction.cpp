/*
 * Picks the reaction kind a crowd slot should head for. A request passes in order through the mood
 * table, the situation overrides, a spread by slot index, the contest remap and, for kind 1, a
 * start delay that grows with the index. The service table, the forced reaction and the last
 * chosen reaction are shared by all slots; the accepted kind and the delay timer live in the slot.
 * No random draw is made here.
 */
#include "presentation/arena/crowd/crowd_reaction.h"

#include "presentation/arena/crowd/crowd_fsm.h"

namespace crowd_reaction_local {

CROWD_REACTION_SERVICES services;
int32_t forced_reaction = 0;
int32_t last_chosen = 0;

constexpr int32_t kMoodKind[7] = {1, 4, 5, 6, 2, 3, 7};

// Class and priority by kind 0..31.
constexpr int32_t kClass[32] = {0, 0, 4, 5, 1, 2, 3, 6};
constexpr int32_t kPriority[32] = {0, 0, 1, 2, 0, 0, 0, 3, 3, 0, 1, 3};

// Contest remap by kind; -1 keeps the kind.
constexpr int32_t kContest[32] = {7, 6, 7, 7, 5, -1, -1, -1, 7, 6, 7, 7, -1, -1, -1, 5, 5, 5,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Slots beyond the limit skip the spread.
constexpr int32_t kBeyondLimit[32] = {-1, 6, 6, 7, 6, 6, -1, -1, 6, 6, 6, 6, -1, 14, -1, 6, 6, 6,
                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

enum ROW_CONDITION : int32_t { ALWAYS, MOOD_3, PLAY_TYPE_8 };
// One step of the wave. Of the slots still in play, main_share get kept, except that the first
// strong_share of them may get strong_kind; the rest take fallback, or go on to the fallback's own
// row when continues is set.
struct SPREAD_ROW {
  int32_t kind;
  float main_share;
  int32_t strong_kind;
  float strong_share;
  int32_t fallback;
  int32_t continues;
  int32_t kept;
  ROW_CONDITION condition;
};
// Kind 2's strong share is read apart (step and era rule).
constexpr SPREAD_ROW kSpread[] = {
    {2, 0.5f, 10, 0.02f, 1, 0, 2, ALWAYS},  {3, 0.5f, 8, 0.025f, 2, 1, 3, ALWAYS},
    {4, 0.7f, 5, 0.35f, 1, 0, 4, ALWAYS},   {5, 0.75f, -1, 0.0f, 1, 0, 5, ALWAYS},
    {6, 0.75f, -1, 0.0f, 7, 1, 6, MOOD_3},  {7, 0.5f, 11, 0.025f, 3, 1, 7, ALWAYS},
    {9, 1.0f, -1, 0.0f, 9, 0, 1, PLAY_TYPE_8}, {12, 0.7f, -1, 0.0f, 7, 0, 12, ALWAYS},
};

int32_t PlayType() { return services.GameMode_GetPlayType ? services.GameMode_GetPlayType() : 0; }

SPREAD_ROW RowOf(int32_t kind, int32_t mood) {
  for (const SPREAD_ROW& r : kSpread) {
    if (r.kind != kind) continue;
    if (r.condition == MOOD_3 && mood != 3) break;
    if (r.condition == PLAY_TYPE_8 && PlayType() != 8) break;
    return r;
  }
  // A kept kind equal to the fallback makes Spread return the kind unchanged whatever the
  // progress. A row whose condition fails ends up here too.
  return {kind, 1.0f, -1, 0.0f, kind, 0, kind, ALWAYS};
}

int32_t Lookup(const int32_t (&table)[32], int32_t kind) {
  if (kind < 0 || kind >= 32) return kind;
  return table[kind] < 0 ? kind : table[kind];
}

// Kind 4 at progress 1 gives slot 10 (f 0.17, under 0.35) kind 5, slot 30 (0.5, under 0.7) kind 4
// and slot 50 (0.83) the fallback 1. The loop ends because the continuing rows lead from 6 to 7, 3
// and 2, and kind 2 does not continue.
int32_t Spread(const CROWD_ANIM_SLOT* slot, int32_t k, int32_t mood) {
  int32_t n = 60;
  for (int32_t step = 0;; ++step) {
    const float f = static_cast<float>(slot->index % n) / static_cast<float>(n);
    const SPREAD_ROW row = RowOf(k, mood);
    const float c = step == 0 ? (services.Presentation_GetCrowdMoodProgress
                                     ? services.Presentation_GetCrowdMoodProgress(0)
                                     : 0.0f)
                              : 1.0f;
    // Mood progress scales the first step only; later steps take a widened share, so 0.5 becomes
    // 0.675.
    const float t = step >= 1 ? row.main_share * 1.35f : row.main_share;
    float u = row.strong_share;
    // The wave turns kind 2 into 10 only in its first two steps, so when it starts at kind 2 or 3
    // but not at 6 or 7.
    if (k == 2) {
      const bool era_ok = PlayType() != 8 || (services.GameMode_GetHistoricEra ? services.GameMode_GetHistoricEra() : 12) >= 7;
      u = step < 2 && era_ok ? 0.02f : 0.0f;
    }
    const float d = c * t;
    const float e = d < u ? d : u;
    if (f < e && c > 0.5f) return row.strong_kind;
    if (f < d) return row.kept;
    if (d == 1.0f || row.kept == row.fallback) return row.kept;
    // Slots already served leave the count and the index wraps onto the rest. From kind 3 at
    // progress 0.5, n falls from 60 to 45; slot 20 then has f 0.44, under 0.675, and gets kind 2.
    n = static_cast<int32_t>(static_cast<float>(n) - static_cast<float>(n) * d);
    // A share that leaves no slot ends the wave at the fallback.
    if (n <= 0) return row.fallback;
    k = row.fallback;
    if (!row.continues) return k;
  }
}

}  // namespace crowd_reaction_local
namespace CRL = crowd_reaction_local;

void Arena_SetCrowdReactionServices(const CROWD_REACTION_SERVICES* services) {
  CRL::services = services ? *services : CROWD_REACTION_SERVICES{};
}

void Arena_ResetCrowdReactionState() {
  CRL::forced_reaction = 0;
  CRL::last_chosen = 0;
}

int32_t Arena_GetMoodKind(int32_t mood) { return mood >= 0 && mood < 7 ? CRL::kMoodKind[mood] : 1; }
int32_t Arena_GetReactionClass(int32_t kind) { return kind >= 0 && kind < 32 ? CRL::kClass[kind] : 0; }
int32_t Arena_GetReactionPriority(int32_t kind) { return kind >= 0 && kind < 32 ? CRL::kPriority[kind] : 0; }
float Arena_GetReactionDelay(int32_t kind) { return kind == 1 ? 5.0f : 0.0f; }
int32_t Arena_RemapContestReaction(int32_t kind) { return CRL::Lookup(CRL::kContest, kind); }

// Each value is a single bit, counted in the order of kParts in the renderer: 16 is bit 4, towelR,
// and 32 is bit 5, towelL.
int32_t Arena_GetPropMask(int32_t kind, int32_t mirrored) {
  switch (kind) {
    case 8: return mirrored ? 16 : 32;
    case 9: return 4;
    case 10: return mirrored ? 1 : 2;
    case 11: return 64;
    default: return 0;
  }
}

int32_t Arena_GetCrowdMode() {
  const auto& s = CRL::services;
  if ((s.GameMode_IsOverrideEnabled && s.GameMode_IsOverrideEnabled()) ||
      (s.GameMode_IsCareerOptionSet && s.GameMode_IsCareerOptionSet()))
    return 0;
  const int32_t play_type = CRL::PlayType();
  if (play_type == 4 || play_type == 5) return 1;
  if (play_type == 6) return 2;
  return 0;
}

// Later checks overwrite earlier ones, so the light set-up wins over all the others. The return
// value is the kind to go on with and out the one to record; they can differ only in a mirrored
// slot, where 11 becomes 1 but is still reported as 11.
int32_t Arena_AdjustCrowdReaction(const CROWD_ANIM_SLOT* slot, int32_t k, int32_t* out_reaction) {
  const auto& s = CRL::services;
  int32_t out = k;
  if (k == 11 && (slot->flags & 1u)) k = 1;
  const int32_t venue = s.venue_id ? s.venue_id() : -1;
  const int32_t home = s.home_team_id ? s.home_team_id() : -1;
  const int32_t score = s.Rules_GetTeamOneScore ? s.Rules_GetTeamOneScore() : 0;
  // Below 0.87 means slots 0 to 52, as 52/60 is 0.867 and 53/60 is 0.883.
  if (venue >= 0 && home >= 0 && score == 0 && static_cast<float>(slot->index) / 60.0f < 0.87f &&
      (venue == 11 || venue == 19 || venue == 24) && venue == home)
    k = out = 6;
  if (s.home_clinched_series && s.home_clinched_series()) k = out = 7;
  // Equal priority is not enough: a forced 3 (priority 2) replaces 2 (priority 1) but not 7
  // (priority 3), and the reset value 0 replaces nothing.
  if (CRL::forced_reaction >= 0 && Arena_GetReactionPriority(k) < Arena_GetReactionPriority(CRL::forced_reaction))
    k = out = CRL::forced_reaction;
  if (s.Arena_GetVenueLightSetup && s.Arena_GetVenueLightSetup() == 10) k = out = 8;
  if (out_reaction) *out_reaction = out;
  return k;
}

int32_t Arena_ChooseCrowdReaction(int32_t wanted, CROWD_ANIM_SLOT* slot, int32_t mood) {
  const auto& s = CRL::services;
  // This answer and the ambience one below leave the slot's accepted kind and timer, and the last
  // chosen reaction, as they were.
  const int32_t forced = Arena_GetForcedCrowdKind();
  if (forced >= 0) return forced;
  if (s.FrontEnd_GetArenaAmbienceFlag && s.FrontEnd_GetArenaAmbienceFlag() == 0) return 3;
  int32_t k = wanted == 1 ? Arena_GetMoodKind(mood) : wanted;
  int32_t out = k;
  k = Arena_AdjustCrowdReaction(slot, k, &out);
  CRL::last_chosen = out;
  int32_t answer;
  if (slot->index < Arena_GetCrowdSlotLimit())
    answer = CRL::Spread(slot, k, mood);
  else
    answer = CRL::Lookup(CRL::kBeyondLimit, k);
  if (Arena_GetCrowdMode() != 0) answer = Arena_RemapContestReaction(answer);
  const float d = Arena_GetReactionDelay(answer);
  // Slot 30 waits 30 * 5 / 60 = 2.5 s, or 6.25 s in a playoff game, and keeps its accepted kind
  // meanwhile. The timer is set once and not counted down here; when it has run out it is cleared
  // and the new kind accepted.
  if (answer != slot->accepted_kind && d > 0.0f) {
    if (slot->delay == CROWD_NO_TIMER) {
      float timer = static_cast<float>(slot->index) * d / 60.0f;
      timer = timer < 0.0f ? 0.0f : (timer > d ? d : timer);
      if (s.Main_IsPlayoffGame && s.Main_IsPlayoffGame()) timer *= 2.5f;
      slot->delay = timer;
    }
    if (slot->delay > 0.0f) return slot->accepted_kind;
    slot->delay = CROWD_NO_TIMER;
  }
  slot->accepted_kind = answer;
  return answer;
}

void Arena_SetForcedReaction(int32_t kind) { CRL::forced_reaction = kind; }

// The last chosen reaction is recorded before the spread, so slots may head for other kinds;
// comparing classes still counts those of the same class. Class 0 does not dominate.
int32_t Arena_GetDominantCrowdReaction() {
  const int32_t c = Arena_GetReactionClass(CRL::last_chosen);
  if (c == 0) return 0;
  int32_t count = 0;
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j)
    if (Arena_GetReactionClass(Arena_GetCrowdSlot(j)->heading_kind) == c && ++count >= 12) return c;
  return 0;
}

const CROWD_REACTION_SERVICES& Arena_GetCrowdReactionServices() { return CRL::services; }

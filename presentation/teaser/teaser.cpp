/*
 * Chooses, loads, plays and clears away the short sequence of moments shown before a match.
 * Preparing clears the shared record and picks a mode; the teaser package's arrival then picks the
 * moments and their subjects. The pregame step is polled until the packages those moments need
 * have settled, then pushes a menu screen whose update plays the moments one by one against a
 * timer. Taking that screen down, or failing to put it up, hands over to the match, and the frame
 * update releases the packages afterwards. Nearly all functions work on the one record in
 * teaser_local, so the order prepare, load, step, update matters.
 */
#include "presentation/teaser/teaser.h"

#include <climits>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/telemetry.h"
#include "presentation/teaser/teaser_transitions.h"
#include "ui/layout/layout.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace teaser_local {

// Head of a circular doubly linked list, null only while no moment exists. It is
// constant-initialised, so moments with static storage can link themselves in whatever order their
// files are initialised.
TEASER_MOMENT* head = nullptr;
TEASER_STATE state;
TEASER_SERVICES services;
// Kept outside the cleared record.
int32_t pushed_count = 0;
// Timer reading of the last screen update. It is taken again when the first moment begins, so a
// stale value from an earlier teaser never enters a time step.
double previous_reading = 0.0;
// Set once the hand-over has run (with or without a screen): only then may
// the frame release the teaser's packages.
int32_t handed_over = 0;
// The pregame step started the teaser; the teaser package's load callback
// came (loaded or failed).
int32_t started = 0;
int32_t package_settled = 0;

constexpr uint32_t kInstanceHiddenBit = 1u << 4;
constexpr RECORD_FIELD kPlayerSide = {116, 10, 2, 0};
constexpr float kStarFraction = 0.85f;

const TEASER_SERVICES& S() { return services; }

// The presentation's generator, seeded from the match's seed at the match
// presentation's begin: the teaser never moves the game's sequence, and a
// seeded match chooses the same teaser whatever else drew from the
// engine's generator before it.
uint32_t Draw() { return static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()); }
float Random() { return Util_RandomBitsToFloat(Draw()); }

void Raise(int32_t event) {
  if (S().ScriptBind_RaiseGameEvent) S().ScriptBind_RaiseGameEvent(event);
}
void Trace(int32_t what, int32_t index, const TEASER_MOMENT* m) {
  if (S().trace) S().trace(what, index, m);
}
int32_t Flag(int32_t (*f)()) { return f && f() ? 1 : 0; }

// A missing player answers 3, which differs from both team sides and from the 2 that the subject
// fallback tests for.
int32_t Side(const PLAYERDATA* p) { return p ? RosterRecord_ReadField(p, kPlayerSide) : 3; }
float Fraction(const PLAYERDATA* p) { return p ? RosterRecord_GetOverallFraction(p) : 0.0f; }
PLAYERDATA* TeamPlayer(int32_t side, int32_t i) {
  return S().Main_GetTeamPlayer ? S().Main_GetTeamPlayer(side, i) : nullptr;
}

// The best-rated of a side's first five players: the in-match team copy's.
PLAYERDATA* BestOfFirstFive(int32_t side) {
  // The team copy decides when that service exists. The loop below is the substitute: it skips
  // empty places, and on equal ratings the earlier player stays because the comparison is strict.
  if (S().Main_GetTeamCopy) return RosterRecord_GetBestOfFirstPlayers(S().Main_GetTeamCopy(side), 5);
  PLAYERDATA* best = nullptr;
  float best_f = 0.0f;
  for (int32_t i = 0; i < 5; ++i) {
    PLAYERDATA* p = TeamPlayer(side, i);
    if (!p) continue;
    const float f = Fraction(p);
    if (!best || f > best_f) {
      best = p;
      best_f = f;
    }
  }
  return best;
}

// Null when no script was chosen or the index is out of range, so callers use the result to tell
// scripted play from the other modes and may ask for the slot after the last.
const TEASER_SCRIPT_SLOT* Slot(int32_t i) {
  const TEASER_SCRIPT* s = state.script;
  return s && i >= 0 && i < s->slot_count ? &s->slots[i] : nullptr;
}

// Positions not yet filled are null and match no moment, so this works in the middle of a fill,
// whatever order the slots are filled in.
int32_t InSequence(const TEASER_MOMENT* m, int32_t slots) {
  for (int32_t i = 0; i < slots && i < TEASER_MAX_SEQUENCE; ++i)
    if (state.sequence[i] == m) return 1;
  return 0;
}

// Leaves the script pointer alone; callers that drop a script must null it themselves, or slot
// lookups would go on answering from it.
void ClearSequence() {
  for (int32_t i = 0; i < TEASER_MAX_SEQUENCE; ++i) {
    state.sequence[i] = nullptr;
    state.subjects[i] = nullptr;
  }
  state.count = 0;
}

SHARED_RESOURCE_CACHE* Cache() { return GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH); }
constexpr uint32_t kFileHash = "teaser.cpp"_kzhash;

// A held package's load failed (its callback said so, or it was refused).
int32_t music_failed = 0;
int32_t pg007_held = 0;

// The first callback settles the package and later ones are ignored, so the choice is not made
// twice. A failed load settles it too: the count stays 0 and the pregame step goes on without a
// teaser.
void OnTeaserPackage(int32_t result, SHARED_RESOURCE_ENTRY* entry) {
  if (package_settled) return;
  package_settled = 1;
  if (result && entry) Presentation_OnTeaserPackageLoaded(entry->static_context);
}
void OnMusicPackage(int32_t result, SHARED_RESOURCE_ENTRY*) {
  if (!result) music_failed = 1;
}

int32_t Acquire(uint32_t context, const char16_t* path, SHARED_RESOURCE_CALLBACK callback) {
  return GameMode_AcquireSharedResource(Cache(), context, path, nullptr, callback, 0, kFileHash, __LINE__) ? 1 : 0;
}
// Clearing the held word makes a second call do nothing, which keeps each acquire matched by one
// release.
void Release(int32_t* held, uint32_t context) {
  if (*held) GameMode_ReleaseSharedResource(Cache(), context, nullptr);
  *held = 0;
}

// The two placement calls bracket a group of acquires; each function that turns the placement on
// must turn it off before it returns.
void CacheModeOn() { GameMode_SetResourceCachePlacement(Cache(), 0, 0); }
void CacheModeOff() { GameMode_ResetResourceCachePlacement(Cache()); }

// The voice word guards the service call, so stopping again after the music has ended, or when
// none was started, only clears the words.
void StopMusic() {
  if (state.music_voice && S().Audio_StopTeaserMusic) S().Audio_StopTeaserMusic();
  state.music_voice = 0;
  state.music_resource = 0;
}

// Steps 5.6 to 5.8 of the hand-over.
void HandOverTail() {
  Presentation_ReleaseHeldBalls();
  Presentation_ClearTeaserMarks();
  // Set before the early return below, because the packages must become releasable on either way
  // out.
  handed_over = 1;
  if (Flag(S().ScriptBind_IsOpeningWithoutPresentation)) {
    if (S().Ball_RunOpening) S().Ball_RunOpening();
    return;
  }
  Raise(DIRECTOR_EVENT_GAME_START);
  Trace(2, state.index, nullptr);
  // A scripted teaser, or one whose screen never came, starts the presentation flow here. The
  // other modes started it when their screen was pushed and must not start it twice.
  if (!state.screen_pushed || state.mode == TEASER_MODE_SCRIPTED) Overlay_StartPresentationFlow(0);
}

void SetInstanceHidden(MENU_PROCESS* screen, int32_t hidden) {
  MENU_INSTANCE* instance = screen ? VelkoMenu_GetMenuInstance(screen, 0) : nullptr;
  if (!instance) return;
  if (hidden) instance->flags |= kInstanceHiddenBit;
  else instance->flags &= ~kInstanceHiddenBit;
}

// Without a timer entry the clock is the menu process's frame time summed
// frame by frame: the engine's frame timer.
double frame_clock = 0.0;
double ReadTimer() { return S().Util_ReadTimerSeconds ? S().Util_ReadTimerSeconds() : frame_clock; }

void TeaserActivate(MENU_PROCESS* p) { Presentation_ActivateTeaserScreen(p); }
void TeaserDeactivate(MENU_PROCESS* p) { Presentation_DeactivateTeaserScreen(p); }
void TeaserUpdate(MENU_PROCESS* p) { Presentation_UpdateTeaserScreen(p); }
void TeaserDraw(MENU_PROCESS* p) { Presentation_DrawTeaserScreen(p); }
void TeaserSkipConsume(MENU_PROCESS* p) { Presentation_SkipTeaserAndConsume(p); }
void TeaserSkip(MENU_PROCESS* p) { Presentation_SkipTeaser(p); }

// Back also sets the process flag before it pops the screen, while confirm and button 2 just stop
// and pop. The zero entry ends the table.
constexpr MENU_EVENT kEvents[] = {
    {MENU_EVENT_ACTIVATE, MENU_CALLS<&TeaserActivate>},
    {MENU_EVENT_DEACTIVATE, MENU_CALLS<&TeaserDeactivate>},
    {MENU_EVENT_UPDATE, MENU_CALLS<&TeaserUpdate>},
    {MENU_EVENT_DRAW, MENU_CALLS<&TeaserDraw>},
    {MENU_EVENT_BACK, MENU_CALLS<&TeaserSkipConsume>},
    {MENU_EVENT_CONFIRM, MENU_CALLS<&TeaserSkip>},
    {MENU_EVENT_BUTTON_2, MENU_CALLS<&TeaserSkip>},
    {0, nullptr},
};

}  // namespace teaser_local

namespace TL = teaser_local;

const MENU_DEFINITION TEASER_SCREEN = {0, 0, 0, TEASER_SCREEN_NAME, 0, TL::kEvents, &VelkoMenu_StandardScreenHook};

// ---- moments ----

TEASER_MOMENT::TEASER_MOMENT(uint32_t name, int32_t k, int32_t c, int32_t key)
    : name_hash(name), kind(k), category(c), draw_key(key), previous(this), next(this) {
  // The first moment is a ring of one: the initialisers already point both of its links at itself.
  if (!TL::head) {
    TL::head = this;
    return;
  }
  // Before the head: iteration from the head runs in construction order.
  previous = TL::head->previous;
  next = TL::head;
  TL::head->previous->next = this;
  TL::head->previous = this;
}

TEASER_MOMENT::~TEASER_MOMENT() {
  // The head moves on to the next moment, or becomes null when this was the only one. In that last
  // case the two unlink writes below touch only this object.
  if (TL::head == this) TL::head = next != this ? next : nullptr;
  previous->next = next;
  next->previous = previous;
}

TEASER_MOMENT* Presentation_GetFirstTeaserMoment() { return TL::head; }
TEASER_MOMENT* Presentation_GetNextTeaserMoment(const TEASER_MOMENT* m) {
  // The ring has no end mark, so coming round to the head again ends the walk.
  if (!m || m->next == TL::head) return nullptr;
  return m->next;
}

const TEASER_STATE& Presentation_GetTeaserState() { return TL::state; }
// The table is copied, so the caller's need not outlive the call; null puts back the empty
// defaults.
void Presentation_SetTeaserServices(const TEASER_SERVICES* s) { TL::services = s ? *s : TEASER_SERVICES{}; }
const TEASER_SERVICES& Presentation_GetTeaserServices() { return TL::services; }
int32_t Presentation_GetPushedTeaserCount() { return TL::pushed_count; }
void Presentation_SetTeaserMode(int32_t mode) { TL::state.mode = mode; }

void Presentation_PrepareTeaserMoments() {
  for (TEASER_MOMENT* m = Presentation_GetFirstTeaserMoment(); m; m = Presentation_GetNextTeaserMoment(m)) m->Prepare();
}
void Presentation_ReleaseTeaserMoments() {
  for (TEASER_MOMENT* m = Presentation_GetFirstTeaserMoment(); m; m = Presentation_GetNextTeaserMoment(m)) m->Release();
  if (Overlay_IsTelemetryRecording()) {
    uint8_t* record = Overlay_GetTeaserTelemetryRecord();
    if (record) record[0] = static_cast<uint8_t>(TL::state.index + 1);
  }
}

// ---- the choice ----

int32_t Presentation_ChooseTeaserMode(const TEAMDATA* home, const TEAMDATA* away) {
  const TEASER_SERVICES& s = TL::S();
  const int32_t kind = s.Schedule_GetCurrentGameKind ? s.Schedule_GetCurrentGameKind() : -1;
  const bool scheduled = kind >= 0;
  if (scheduled && kind == 2 && home && home->bytes480[3] == 5 && s.Stats_GetRingStat && s.Stats_GetRingStat(home) == 0)
    return TEASER_MODE_RING_CEREMONY;
  // The pushed count is not cleared between matches, so this picks the scripted teaser until one
  // has been shown, unless an online game is in progress.
  if (TL::pushed_count == 0 && !TL::Flag(s.Online_IsGameInProgress)) return TEASER_MODE_SCRIPTED;
  if (s.Stats_GetTeamRank) {
    const int32_t a = s.Stats_GetTeamRank(home), b = s.Stats_GetTeamRank(away);
    // Both teams must rank from 1 to 7: ranks 3 and 7 give a scripted teaser here, ranks 3 and 8
    // go on to the next test.
    if (a >= 1 && a <= 7 && b >= 1 && b <= 7) return TEASER_MODE_SCRIPTED;
  }
  if (scheduled && TL::Flag(s.Overlay_IsHolidayDate)) return TEASER_MODE_SCRIPTED;
  if (scheduled && kind == 3) return TEASER_MODE_SCRIPTED;
  if (home && away && RosterRecord_ReadField(home, TEAMDATA_DIVISION) == RosterRecord_ReadField(away, TEAMDATA_DIVISION))
    return TEASER_MODE_SCRIPTED;
  // Only the home team's references are searched for the away record.
  if (home && away)
    for (const auto& r : home->references144)
      if (r && r.get() == reinterpret_cast<const uint8_t*>(away)) return TEASER_MODE_SCRIPTED;
  if (TL::Random() < 0.5f) return TEASER_MODE_SCRIPTED;
  // The line above takes half of the cases. Of the other half 0.6 become a single moment, so the
  // shares are 50% scripted, 30% single and 20% none.
  return TL::Random() < 0.6f ? TEASER_MODE_SINGLE : TEASER_MODE_NONE;
}

// Keeps up to three of a side's first five players above the rating limit, best first, by
// insertion. Ratings 0.90, 0.86 and 0.95 end as 0.95, 0.90, 0.86. The second and third places may
// stay null.
void Presentation_ChooseFeaturedStars() {
  for (int32_t side = 0; side < 2; ++side) {
    PLAYERDATA** stars = TL::state.stars[side];
    stars[0] = stars[1] = stars[2] = nullptr;
    for (int32_t i = 0; i < 5; ++i) {
      PLAYERDATA* p = TL::TeamPlayer(side, i);
      const float f = TL::Fraction(p);
      if (!p || !(f > TL::kStarFraction)) continue;
      for (int32_t k = 0; k < 3; ++k) {
        // Only a strictly lower rating gives way, so of two equal players the earlier keeps the
        // better place.
        if (stars[k] && !(TL::Fraction(stars[k]) < f)) continue;
        for (int32_t j = 2; j > k; --j) stars[j] = stars[j - 1];
        stars[k] = p;
        break;
      }
    }
    // When nobody passes the limit the first place still gets the side's best player, so a slot
    // that asks for the top star usually has one.
    if (!stars[0]) stars[0] = TL::BestOfFirstFive(side);
  }
}

// Maps the slot's number to a player: 1 to 6 are the featured stars, three a side, and 7 to 16 the
// first five of each team. So 5 is side 1's second star and 14 is side 1's third player. Null
// means the slot sets no subject, or that the place is empty.
PLAYERDATA* Presentation_ResolveSlotSubject(const TEASER_SCRIPT_SLOT* slot) {
  if (!slot) return nullptr;
  const int32_t s = slot->subject;
  if (s >= 1 && s <= 3) return TL::state.stars[0][s - 1];
  if (s >= 4 && s <= 6) return TL::state.stars[1][s - 4];
  if (s >= 7 && s <= 11) return TL::TeamPlayer(0, s - 7);
  if (s >= 12 && s <= 16) return TL::TeamPlayer(1, s - 12);
  return nullptr;
}

TEASER_MOMENT* Presentation_PickMomentByKey(int32_t key) {
  TEASER_MOMENT* chosen = nullptr;
  uint32_t n = 0;
  for (TEASER_MOMENT* m = Presentation_GetFirstTeaserMoment(); m; m = Presentation_GetNextTeaserMoment(m)) {
    if (m->draw_key != key || !m->IsAvailable()) continue;
    // Picks evenly in one walk without counting first: the nth candidate replaces the choice with
    // chance 1/n. Of three, the second is taken with 1/2 and survives the third with 2/3, which is
    // 1/3 like the others.
    if (TL::Draw() % ++n == 0) chosen = m;
  }
  return chosen;
}

// Fills the sequence in the shared record directly and answers 1 only when each slot got a moment.
// On failure the slots filled so far stay behind, so the caller must clear them before it tries
// another script.
int32_t Presentation_FillTeaserFromScript(const TEASER_SCRIPT* script) {
  if (!script || script->slot_count < 1 || script->slot_count > TEASER_MAX_SLOTS) return 0;
  const int32_t slots = script->slot_count;
  int32_t handled = 0;
  // Slots are filled by the pass of their kind, not by position. A lower pass chooses first, while
  // more of the moments that cannot repeat are still free.
  for (int32_t pass = 1; handled < slots; ++pass) {
    for (int32_t i = 0; i < slots; ++i) {
      const TEASER_SCRIPT_SLOT& slot = script->slots[i];
      if (Presentation_GetTeaserSlotPass(slot.kind) != pass) continue;
      ++handled;
      const float length = slot.end - slot.start;
      // A slot without length cannot be filled: its time scale would be
      // a division by zero or negative.
      if (!(length > 0.0f)) return 0;
      PLAYERDATA* subject = Presentation_ResolveSlotSubject(&slot);
      int32_t best = INT_MAX;
      uint32_t ties = 0;
      TEASER_MOMENT* entry = nullptr;
      for (TEASER_MOMENT* m = Presentation_GetFirstTeaserMoment(); m; m = Presentation_GetNextTeaserMoment(m)) {
        if (!m->IsAvailable()) continue;
        const int32_t f = m->GetFitness(&slot);
        // A fitness of 0 means unfit; otherwise lower is better, and a moment worse than the best
        // so far is dropped before the remaining tests.
        if (f == 0 || f > best) continue;
        // The moment may be stretched or squeezed only so far. For a 5 second slot, one that needs
        // more than 6 seconds, or can last less than 1, is left out.
        if (m->GetMinDuration() / length > 1.2f || m->GetMaxDuration() / length < 0.2f) continue;
        if (subject) {
          PLAYERDATA* own = m->GetSubject();
          // When the slot names a player, a moment with a different subject of its own is out, and
          // one without a subject must accept that player.
          if ((own && own != subject) || !m->AcceptsSubject(subject)) continue;
        }
        if (TL::InSequence(m, slots) && !m->CanRepeat()) continue;
        if (f < best) {
          best = f;
          // A better fitness starts the count of ties again, so its first moment is always taken
          // and only equals compete for the place.
          ties = 0;
        }
        if (TL::Draw() % ++ties == 0) {
          entry = m;
          // May be null for a moment without a subject of its own; the sequence choice fills those
          // in later.
          TL::state.subjects[i] = m->GetSubject();
        }
      }
      if (!entry) return 0;
      TL::state.sequence[i] = entry;
    }
    if (pass > 9) return 0;  // a kind outside the table: never handled
  }
  TL::state.script = script;
  TL::state.count = slots;
  return 1;
}

// Draws an order of the scripts by weight, without putting any back, then takes the first that can
// be filled. If none can, the sequence and script are left empty. Null entries are skipped and a
// weight of 0 or less is never drawn.
void Presentation_ChooseTeaserScript(const TEASER_SCRIPT* const* scripts, int32_t count) {
  const TEASER_SCRIPT* kept[TEASER_MAX_SCRIPTS];
  int32_t weights[TEASER_MAX_SCRIPTS];
  int32_t n = 0;
  for (int32_t i = 0; i < count && n < TEASER_MAX_SCRIPTS; ++i) {
    if (!scripts[i]) continue;
    kept[n] = scripts[i];
    weights[n++] = scripts[i]->weight;
  }
  int32_t order[TEASER_MAX_SCRIPTS];
  int32_t ordered = 0;
  for (; ordered < n; ++ordered) {
    int64_t sum = 0;
    int32_t taken = -1;
    for (int32_t s = 0; s < n; ++s) {
      if (weights[s] <= 0) continue;
      // The sum is 64 bits wide so that large weights cannot overflow it.
      sum += weights[s];
      // A weighted pick in one walk: with weights 1 and 3 the first is taken provisionally, then
      // the second replaces it with chance 3/4, leaving the first its 1/4.
      if (static_cast<float>(weights[s]) / static_cast<float>(sum) > TL::Random()) taken = s;
    }
    if (taken < 0) break;
    order[ordered] = taken;
    // A weight of 0 keeps the script out of the later rounds.
    weights[taken] = 0;
  }
  for (int32_t k = 0; k < ordered; ++k) {
    if (Presentation_FillTeaserFromScript(kept[order[k]])) return;
    TL::ClearSequence();
    TL::state.script = nullptr;
  }
}

void Presentation_ChooseTeaserSequence(const TEASER_SCRIPT* const* scripts, int32_t count) {
  TEASER_STATE& st = TL::state;
  // Moments are prepared before any is asked whether it is available, and the stars are chosen
  // before the scripts because slots name their subjects by star.
  Presentation_PrepareTeaserMoments();
  Presentation_ChooseFeaturedStars();
  TL::ClearSequence();
  st.script = nullptr;
  if (st.mode == TEASER_MODE_SCRIPTED) {
    Presentation_ChooseTeaserScript(scripts, count);
  } else if (st.mode == TEASER_MODE_RING_CEREMONY) {
    st.sequence[0] = Presentation_PickMomentByKey(7);
    st.count = 1;
  } else if (st.mode == TEASER_MODE_SINGLE) {
    // Indexed by draw key; keys 0 and 7 are never drawn for a single moment. With all the others
    // available the weights add up to 10, so key 1 comes up half the time and keys 2 to 6 a tenth
    // each.
    constexpr int32_t kWeights[8] = {0, 5, 1, 1, 1, 1, 1, 0};
    int32_t counted = 0, key = -1;
    for (int32_t k = 0; k < 8; ++k) {
      bool any = false;
      for (TEASER_MOMENT* m = Presentation_GetFirstTeaserMoment(); m && !any; m = Presentation_GetNextTeaserMoment(m))
        any = m->draw_key == k && m->IsAvailable();
      // Keys without an available moment add nothing to the sum, so their share goes to the rest.
      if (!any || kWeights[k] == 0) continue;
      counted += kWeights[k];
      if (static_cast<float>(kWeights[k]) / static_cast<float>(counted) > TL::Random()) key = k;
    }
    st.sequence[0] = key >= 0 ? Presentation_PickMomentByKey(key) : nullptr;
    st.count = 1;
  }
  // Nothing could be chosen. The moments prepared above are released at once, and a count of 0
  // later makes the start go straight to the hand-over.
  if (st.count == 0 || !st.sequence[0]) {
    TL::ClearSequence();
    st.script = nullptr;
    Presentation_ReleaseTeaserMoments();
    return;
  }
  // Subjects.
  for (int32_t i = 0; i < st.count; ++i) {
    // A subject that came with the moment during the script fill is kept.
    if (st.subjects[i]) continue;
    TEASER_MOMENT* m = st.sequence[i];
    // On 0 the subject should come from the other side than the previous moment's; on 1 either
    // side will do.
    const int32_t coin = TL::Random() < 0.5f ? 1 : 0;
    const bool home_only = st.mode == TEASER_MODE_SINGLE && (m->draw_key == 3 || m->draw_key == 5);
    if (st.script) {
      if (PLAYERDATA* s = Presentation_ResolveSlotSubject(&st.script->slots[i])) {
        st.subjects[i] = s;
        continue;
      }
    }
    PLAYERDATA* previous = i > 0 ? st.subjects[i - 1] : nullptr;
    const int32_t previous_side = TL::Side(previous);
    PLAYERDATA* chosen = nullptr;
    uint32_t n = 0;
    // The walk ends at the first index without a player. Without the service there are no
    // candidates and the fallback below decides.
    for (int32_t g = 0; TL::S().Main_GetGamePlayer; ++g) {
      PLAYERDATA* p = TL::S().Main_GetGamePlayer(g);
      if (!p) break;
      if (!(TL::Fraction(p) > TL::kStarFraction) || (i > 0 && p == previous)) continue;
      const int32_t side = TL::Side(p);
      if (coin == 0 && i > 0 && previous && side == previous_side) continue;
      if (home_only && side != 0) continue;
      // The two animation kinds take only players in the first five slots; if the slot cannot be
      // asked, nobody qualifies.
      if ((m->kind == TEASER_KIND_JUMPER_ANIMATION || m->kind == TEASER_KIND_DUNK_ANIMATION) &&
          !(TL::S().Main_GetGamePlayerSlot && TL::S().Main_GetGamePlayerSlot(g) < 5))
        continue;
      if (!m->AcceptsSubject(p)) continue;
      if (TL::Draw() % ++n == 0) chosen = p;
    }
    if (!chosen) {
      int32_t away;
      // After a side 0 subject the fallback goes to side 1, and the other way round. With the coin
      // at 1, for the first moment, or after side 2, the side is drawn. Unlike the walk above,
      // this may name the previous player again.
      if (i > 0 && coin == 0 && previous_side != 2) away = previous_side == 0 ? 1 : 0;
      else away = (TL::Draw() & 1u) == 0 ? 1 : 0;
      if (home_only) away = 0;
      chosen = TL::BestOfFirstFive(away);
    }
    st.subjects[i] = chosen;
  }
}

// Collects the package's script items that are bound and pass the check, skipping the rest. The
// choice is made even when no script is left, because the ring ceremony and single modes need
// none.
void Presentation_OnTeaserPackageLoaded(KZRESOURCECONTEXT* context) {
  if (!context) return;
  const TEASER_SCRIPT* scripts[TEASER_MAX_SCRIPTS];
  int32_t n = 0;
  KZPACKAGE_HEADER* h = context->header;
  for (uint32_t i = 0; h && i < h->item_count && n < TEASER_MAX_SCRIPTS; ++i) {
    RESOURCE_ITEM* item = h->Item(i);
    if (!item || item->type_hash != TEASEREDIT_RESOURCE_TYPE || !Util_IsResourceItemBound(context, item)) continue;
    const void* data = nullptr;
    const uint32_t bytes = Presentation_GetResourceItemBytes(item, h, KZRESOURCE_DATA_KIND, &data);
    if (Presentation_CheckTeaserScript(data, bytes) != TEASER_SCRIPT_OK) continue;
    scripts[n++] = static_cast<const TEASER_SCRIPT*>(data);
  }
  Presentation_ChooseTeaserSequence(scripts, n);
}

// ---- the match and the loader ----

void Presentation_PrepareTeaser() {
  TL::state = TEASER_STATE{};
  TL::handed_over = 0;
  TL::started = 0;
  TL::package_settled = 0;
  TL::state.mode = Presentation_ChooseTeaserMode(GameMode_GetHomeTeam(), GameMode_GetAwayTeam());
}

// Asked again at each stage, so a condition that changes between load and start still stops the
// teaser. A missing venue entry refuses it, while a missing play type counts as 0 and passes.
int32_t Presentation_IsTeaserAllowed() {
  const TEASER_SERVICES& s = TL::S();
  if (TL::Flag(s.Replay_HasCaptureList) || TL::Flag(s.Overlay_GetPresentationSkipWord) ||
      TL::Flag(s.Overlay_IsPresentationBlocked) || TL::Flag(s.GameMode_GetLocalOptionB) ||
      TL::Flag(s.ScriptBind_IsOpeningWithoutPresentation))
    return 0;
  if (TL::state.mode == TEASER_MODE_NONE || TL::Flag(s.GameMode_IsCareerStageOne)) return 0;
  if (RosterRecord_IsSpecialTeamGroup(GameMode_GetHomeTeam()) || RosterRecord_IsSpecialTeamGroup(GameMode_GetAwayTeam())) return 0;
  if (!TL::Flag(s.GameMode_IsHomeArenaTheVenue)) return 0;
  const int32_t type = s.GameMode_GetPlayType ? s.GameMode_GetPlayType() : 0;
  return type == 0 || type == 1 || type == 2 ? 1 : 0;
}

// Answers 1 when the teaser package is held. On 0 no teaser choice will come, and where teasers
// are not allowed the opening is prepared without one.
int32_t Presentation_LoadTeaserPackage() {
  if (!Presentation_IsTeaserAllowed()) {
    if (TL::S().Ball_PrepareOpeningWithoutTeaser) TL::S().Ball_PrepareOpeningWithoutTeaser();
    return 0;
  }
  TL::CacheModeOn();
  KZSTATICCONTEXT* held = GameMode_AcquireSharedResource(TL::Cache(), TEASER_PACKAGE_CONTEXT, u"teaser.iff", nullptr,
                                                         &TL::OnTeaserPackage, 0, TL::kFileHash, __LINE__);
  TL::state.package_handle = held ? 1 : 0;
  // A package still held from before is ready at once and calls back no
  // more: the choice is made here.
  if (held && !TL::package_settled && GameMode_IsSharedResourceReady(TL::Cache(), TEASER_PACKAGE_CONTEXT)) {
    TL::package_settled = 1;
    Presentation_OnTeaserPackageLoaded(held);
  }
  TL::CacheModeOff();
  // A refused request holds nothing: the match loads its overlays at once.
  return TL::state.package_handle ? 1 : 0;
}

// Needs the sequence to be chosen already, because it asks each chosen moment for its own
// packages. The flag set near the end keeps the pregame step from asking twice and tells the
// release that there is something to give back.
int32_t Presentation_RequestTeaserPackages() {
  if (!Presentation_IsTeaserAllowed()) return 0;
  TEASER_STATE& st = TL::state;
  TL::CacheModeOn();
  if (st.mode == TEASER_MODE_SCRIPTED && st.script) {
    TL::music_failed = 0;
    st.music_package_handle = TL::Acquire(TEASER_MUSIC_CONTEXT, st.script->music, &TL::OnMusicPackage);
    // A refused request is marked as failed here so that the readiness check does not wait for it.
    if (!st.music_package_handle) TL::music_failed = 1;
    int32_t u = 0;
    // The name is copied, cut to the buffer and ended with a zero, so that it can be read later
    // without going back to the script's data.
    for (; u < TEASER_MUSIC_NAME_UNITS - 1 && st.script->music[u]; ++u) st.music_name[u] = st.script->music[u];
    st.music_name[u] = 0;
  }
  TL::pg007_held = TL::Acquire(TEASER_SCENE_CONTEXT, u"pg007.iff", nullptr);
  for (int32_t i = 0; i < st.count; ++i)
    if (st.sequence[i]) st.sequence[i]->RequestPackages();
  st.packages_requested = 1;
  TL::CacheModeOff();
  return 1;
}

// 1 means the waiting is over, not that all went well: a failed moment or music package also
// answers 1 but sets the failed word, and the start then drops the teaser. A moment's load state
// of 0 is still loading, 1 is ready and anything else has failed.
int32_t Presentation_AreTeaserPackagesReady() {
  if (!Presentation_IsTeaserAllowed()) return 1;
  TEASER_STATE& st = TL::state;
  for (int32_t i = 0; i < st.count; ++i) {
    const int32_t s = st.sequence[i] ? st.sequence[i]->GetLoadState() : 1;
    if (s == 0) return 0;
    if (s != 1) {
      st.failed = 1;
      return 1;
    }
  }
  if (st.mode == TEASER_MODE_SCRIPTED && st.count > 0) {
    // A music package that failed would hold the loader for ever: the
    // teaser is dropped instead.
    if (TL::music_failed) st.failed = 1;
    else if (!GameMode_IsSharedResourceReady(TL::Cache(), TEASER_MUSIC_CONTEXT)) return 0;
  }
  return 1;
}

void Presentation_ReleaseHeldBalls() {
  if (TL::S().Ball_ReleaseHeldBalls) TL::S().Ball_ReleaseHeldBalls();
}
void Presentation_ClearTeaserMarks() {
  if (TL::S().Player_ClearTeaserMarks) TL::S().Player_ClearTeaserMarks();
}

void Presentation_OnTeaserMusicDone(int32_t done, int32_t voice) {
  if (!done || !voice) return;
  TL::StopMusic();
}

void Presentation_StartTeaserMusic() {
  TEASER_STATE& st = TL::state;
  if (st.mode != TEASER_MODE_SCRIPTED || !TL::S().Audio_StartTeaserMusic) return;
  if (TL::S().Audio_StartTeaserMusic()) {
    st.music_resource = 1;
    st.music_voice = 1;
  }
}

void Presentation_StartTeaser() {
  TEASER_STATE& st = TL::state;
  if (TL::S().GameType_SetState) TL::S().GameType_SetState(2);
  MENU_PROCESS* main = TL::S().VelkoMenu_GetMainProcess ? TL::S().VelkoMenu_GetMainProcess() : VelkoMenu_GetMainProcess();
  if (Presentation_IsTeaserAllowed() && st.count != 0 && !st.failed && Presentation_AreTeaserPackagesReady() &&
      Presentation_AreTeaserPackagesReady() && !st.failed && main) {
    // The count and the pushed word are set before the push, since the screen may activate inside
    // it; both are taken back below if the menu refused.
    ++TL::pushed_count;
    st.screen_pushed = 1;
    VelkoMenu_PushMenu(main, &TEASER_SCREEN);
    // The menu stack may refuse the push (a pending transition, no free
    // instance): the screen never comes and the match hands over now.
    if (VelkoMenu_GetCurrentMenu(main) == &TEASER_SCREEN || st.screen_active) {
      if (st.mode == TEASER_MODE_SCRIPTED) Presentation_StartTeaserMusic();
      // Single and ring ceremony teasers start the presentation flow now; for a scripted one it
      // waits for the hand-over.
      if (st.mode != TEASER_MODE_SCRIPTED) Overlay_StartPresentationFlow(0);
      return;
    }
    --TL::pushed_count;
    st.screen_pushed = 0;
  }
  TL::HandOverTail();
}

// Polled until it answers 1. It waits for the teaser package to settle, requests the moments'
// packages once, waits for those, then starts. Later calls answer 1 and do nothing.
int32_t Presentation_StepPregameTeaser() {
  TEASER_STATE& st = TL::state;
  if (TL::started) return 1;
  if (st.package_handle && !TL::package_settled) return 0;
  if (Presentation_IsTeaserAllowed() && st.count > 0 && !st.packages_requested) Presentation_RequestTeaserPackages();
  if (st.packages_requested && !Presentation_AreTeaserPackagesReady()) return 0;
  TL::started = 1;
  Presentation_StartTeaser();
  return 1;
}

// Before the start it holds while the package is unsettled or a sequence is waiting to play. After
// the start it holds from the push of the screen until the hand-over.
int32_t Presentation_IsTeaserHoldingStart() {
  const TEASER_STATE& st = TL::state;
  if (!TL::started) return st.package_handle && (!TL::package_settled || st.count > 0) ? 1 : 0;
  return st.screen_pushed && !TL::handed_over ? 1 : 0;
}

void Presentation_UpdateTeaser(float dt) {
  TEASER_STATE& st = TL::state;
  // The screen's own update advances the transition while the screen is active. This takes over
  // afterwards, so a transition still running when the screen goes away can finish.
  if (!st.screen_active && st.transition && st.transition->Advance(dt)) {
    st.transition->Finish();
    st.transition = nullptr;
  }
  // Clears the words when the music has ended by itself. Without the query entry it reads as not
  // playing and is stopped on the next frame.
  if (st.music_voice && !TL::Flag(TL::S().Audio_IsTeaserMusicPlaying)) TL::StopMusic();
  const bool screen_transition = TL::Flag(TL::S().Gfx_IsScreenTransitionRunning) != 0;
  // Nothing may still use the packages: the hand-over has run, and the screen, transitions and
  // music are over. The release clears the package handle, so this block, with its load of the
  // match's overlays, runs once.
  if (TL::handed_over && st.package_handle && !st.screen_active && !st.transition && !st.music_voice &&
      !screen_transition) {
    Presentation_ReleaseTeaserPackages();
    if (TL::S().Overlay_LoadPresentationPackages) TL::S().Overlay_LoadPresentationPackages();
  }
}

void Presentation_ReleaseTeaserPackages() {
  TEASER_STATE& st = TL::state;
  if (st.packages_requested) {
    // The moments give back their packages in the reverse of the order they asked for them.
    for (int32_t i = st.count - 1; i >= 0; --i)
      if (st.sequence[i]) st.sequence[i]->ReleasePackages();
    TL::Release(&TL::pg007_held, TEASER_SCENE_CONTEXT);
    if (st.mode == TEASER_MODE_SCRIPTED) TL::Release(&st.music_package_handle, TEASER_MUSIC_CONTEXT);
    st.packages_requested = 0;
  }
  if (st.package_handle) TL::Release(&st.package_handle, TEASER_PACKAGE_CONTEXT);
  // Undoes the switch-off made when a scripted teaser's screen activates, and runs whether or not
  // packages were held.
  if (TL::S().Gfx_EnableScreenTransitions) TL::S().Gfx_EnableScreenTransitions(1);
}

// ---- the screen ----

void Presentation_ActivateTeaserScreen(MENU_PROCESS* screen) {
  TL::SetInstanceHidden(screen, 0);
  if (TL::S().Gfx_SetPresentationSwitch) TL::S().Gfx_SetPresentationSwitch(0);
  if (TL::state.mode == TEASER_MODE_SCRIPTED && TL::S().Gfx_EnableScreenTransitions)
    TL::S().Gfx_EnableScreenTransitions(0);
  TL::state.screen_active = 1;
}

// The common way out: the natural end and a skip both pop the screen, and the clean-up and the
// hand-over to the match happen here.
void Presentation_DeactivateTeaserScreen(MENU_PROCESS* screen) {
  TEASER_STATE& st = TL::state;
  st.screen_active = 0;
  st.running = 0;
  TL::SetInstanceHidden(screen, 1);
  if (TL::S().Gfx_SetPresentationSwitch) TL::S().Gfx_SetPresentationSwitch(1);
  Presentation_ReleaseTeaserMoments();
  if (TL::S().Presentation_ResetTeaserActors) TL::S().Presentation_ResetTeaserActors();
  if (st.mode != TEASER_MODE_SCRIPTED && TL::S().Gfx_StartScreenTransition) TL::S().Gfx_StartScreenTransition(0.5f);
  TL::HandOverTail();
}

// Sets the moment's length and time scale from its slot, then starts it and the slot's layout
// effect. An index without a moment changes nothing.
void Presentation_BeginTeaserMoment(int32_t i) {
  TEASER_STATE& st = TL::state;
  TEASER_MOMENT* m = i >= 0 && i < st.count ? st.sequence[i] : nullptr;
  if (!m) return;
  st.moment_elapsed = 0.0f;
  TEASER_EFFECT* effect = nullptr;
  if (const TEASER_SCRIPT_SLOT* slot = TL::Slot(i)) {
    const float length = slot->end - slot->start;
    const float lo = m->GetMinDuration(), hi = m->GetMaxDuration();
    // The slot's length is brought into the moment's range. A 4 second slot with a moment of 5 to
    // 8 seconds gives 5, and the scale of 5 / 4 = 1.25 plays it fast enough to fit the slot. A 10
    // second slot gives 8 at a scale of 0.8.
    float d = length > lo ? length : lo;
    if (hi < d) d = hi;
    st.duration = d;
    st.time_scale = d / length;
    effect = Presentation_GetLayoutEffectByKind(slot->layout_effect);
  } else {
    st.duration = m->GetMaxDuration();
    st.time_scale = 1.0f;
  }
  m->OnBegin();
  m->Start(st.duration);
  // A slot without an effect of its own leaves the one carried over from the previous moment
  // running.
  if (effect) {
    effect->Start(st.duration);
    st.effect = effect;
  }
  TL::Raise(DIRECTOR_EVENT_TEASER_MOMENT_START);
  TL::Trace(1, i, m);
}

void Presentation_EndTeaserMoment(int32_t i) {
  TEASER_STATE& st = TL::state;
  TEASER_MOMENT* m = i >= 0 && i < st.count ? st.sequence[i] : nullptr;
  TL::Raise(DIRECTOR_EVENT_TEASER_MOMENT_END);
  TL::Trace(0, i, m);
  if (st.script && st.effect) {
    const TEASER_SCRIPT_SLOT* following = TL::Slot(i + 1);
    // A layout effect of 1 on the next slot carries the running effect across the cut; any other
    // value, or no next slot, stops it here.
    if (!following || following->layout_effect != 1) {
      st.effect->Stop();
      st.effect = nullptr;
    }
  }
  // Counts the camera scenes that ran to their end; a skip sets the finished word first and so is
  // not counted.
  if (m && m->kind == TEASER_KIND_CAMERA_SCENE && Overlay_IsTelemetryRecording() && !st.finished) {
    uint8_t* record = Overlay_GetTeaserTelemetryRecord();
    if (record) ++record[1];
  }
  if (m) {
    m->Stop();
    m->OnEnd();
  }
  if (TL::S().Player_ClearCastFloats) TL::S().Player_ClearCastFloats();
}

void Presentation_StopTeaser() {
  TEASER_STATE& st = TL::state;
  // Set before the moment is ended, because the end reads it to tell a skip from a moment that ran
  // out.
  st.finished = 1;
  if (st.index < st.count) Presentation_EndTeaserMoment(st.index);
  if (Overlay_IsTelemetryRecording()) {
    uint8_t* record = Overlay_GetTeaserTelemetryRecord();
    if (record) record[2] |= 1u;  // bit 16 of the first word
  }
  TL::StopMusic();
  if (st.mode == TEASER_MODE_SCRIPTED) {
    if (TL::S().Main_StartScreenFade) TL::S().Main_StartScreenFade(0, 1, 0xFF000000u, 1.5f);
  } else if (TL::S().Gfx_StartScreenTransition) {
    TL::S().Gfx_StartScreenTransition(0.5f);
  }
}

void Presentation_SkipTeaserAndConsume(MENU_PROCESS* screen) {
  if (screen) VelkoMenu_SetProcessFlag(screen);
  Presentation_StopTeaser();
  if (screen) VelkoMenu_PopMenu(screen);
}

void Presentation_SkipTeaser(MENU_PROCESS* screen) {
  Presentation_StopTeaser();
  if (screen) VelkoMenu_PopMenu(screen);
}

void Presentation_UpdateTeaserScreen(MENU_PROCESS* screen) {
  TEASER_STATE& st = TL::state;
  if (screen && screen->frame_seconds > 0.0f) TL::frame_clock += screen->frame_seconds;
  if (!st.running) {
    // The screen stays up without playing until the first moment has loaded; no time is counted
    // meanwhile.
    if (st.count < 1 || !st.sequence[0] || st.sequence[0]->GetLoadState() != 1) return;
    st.running = 1;
    st.index = 0;
    Presentation_BeginTeaserMoment(0);
    // Read after the begin, so the time spent starting the moment does not count as playing time.
    TL::previous_reading = TL::ReadTimer();
  }
  const double now = TL::ReadTimer();
  float dt = static_cast<float>(now - TL::previous_reading);
  TL::previous_reading = now;
  // Keeps the step between 1 ms and 0.2 s. A one second stall moves the teaser by 0.2 s, and a
  // timer that stands still or runs back still moves it by 1 ms.
  dt = dt > 0.001f ? (dt < 0.2f ? dt : 0.2f) : 0.001f;

  st.total_elapsed += dt;
  // The total runs in real seconds, the moment in its own scaled time; the duration it is compared
  // with is in that scaled time too.
  st.moment_elapsed += dt * st.time_scale;
  if (st.total_elapsed > 2.0f) {
    // The layout is looked up once two seconds have passed, and again on later frames until it is
    // found; then it is kept.
    if (!st.layout) {
      void* found = Util_FindResource(KZRESOURCE_DATA_KIND, TEASER_PACKAGE_CONTEXT, TEASER_LAYOUT_NAME,
                                      VELKO_LAYOUT_TYPE, 0, nullptr, 0);
      if (found) {
        const TEASER_LOOK_SERVICES& look = Presentation_GetTeaserLookServices();
        VelkoMenu_BindLayoutElements(
            found, look.Overlay_FindLayoutSetup ? look.Overlay_FindLayoutSetup(TEASER_LAYOUT_NAME, 1, 0) : nullptr, 1,
            TEASER_PACKAGE_CONTEXT);
        st.layout = found;
      }
    }
    if (st.layout) VelkoMenu_AdvanceLayoutAnimation(static_cast<MENU_LAYOUT*>(st.layout), dt * 0.66f);
  }

  TEASER_MOMENT* current = st.index < st.count ? st.sequence[st.index] : nullptr;
  const bool has_next = st.index + 1 < st.count;
  if (const TEASER_SCRIPT_SLOT* slot = TL::Slot(st.index)) {
    // The last slot ignores its own transition and uses kind 3.
    TEASER_TRANSITION* t = Presentation_GetTransitionByKind(has_next ? slot->transition : 3);
    const float lead = t ? t->GetLeadTime(slot->transition_time) : 0.0f;
    // The lead is in real seconds and is scaled to moment time. With a duration of 5, a scale of
    // 1.25 and a lead of 0.4, the transition starts past 4.5, which is 0.4 real seconds before the
    // end.
    if (!st.transition && t && current && st.duration - lead * st.time_scale < st.moment_elapsed) {
      st.transition = t;
      t->Start(lead, 2.0f * lead);
    }
  }
  if (st.transition && st.transition->Advance(dt)) {
    st.transition->Finish();
    st.transition = nullptr;
  }
  // A moment that has run out stays until the transition is past its switch point, so the change
  // of picture falls inside the transition. The transition then goes on into the next moment.
  if (current && st.moment_elapsed >= st.duration && (!st.transition || st.transition->IsPastSwitch())) {
    Presentation_EndTeaserMoment(st.index);
    ++st.index;
    if (st.index >= st.count) {
      current = nullptr;
      VelkoMenu_PopMenu(screen);
    } else {
      current = st.sequence[st.index];
      Presentation_BeginTeaserMoment(st.index);
    }
  }
  if (current) {
    // After a cut this is already the new moment, so it gets its first update in the same frame
    // and is ready for the draw.
    current->Update(screen, dt * st.time_scale);
    if (st.effect) st.effect->Update(dt * st.time_scale);
  }
  if (st.mode != TEASER_MODE_SCRIPTED && TL::S().Arena_UpdatePASpeechLookup) TL::S().Arena_UpdatePASpeechLookup(dt);
  if (TL::S().Overlay_Update) TL::S().Overlay_Update(dt);
}

void Presentation_DrawTeaserScreen(MENU_PROCESS* screen) {
  TEASER_STATE& st = TL::state;
  TL::SetInstanceHidden(screen, 0);
  // The order is the stacking: the moment first, then its effect, the overlays, and the layout on
  // top.
  if (TEASER_MOMENT* m = Presentation_GetCurrentTeaserMoment()) m->Draw(screen);
  if (st.effect) st.effect->Draw(screen);
  if (TL::S().Overlay_Draw) TL::S().Overlay_Draw(screen);
  if (st.layout) {
    const TEASER_LOOK_SERVICES& look = Presentation_GetTeaserLookServices();
    // The text handler is installed only around the layout's draw, so other drawing does not go
    // through it.
    if (look.Overlay_InstallTextHandler) look.Overlay_InstallTextHandler();
    VelkoMenu_InitScreenObject(st.layout, screen);
    if (look.Overlay_RemoveTextHandler) look.Overlay_RemoveTextHandler();
  }
}

// ---- queries ----

int32_t Presentation_IsTeaserActive() {
  const TEASER_STATE& st = TL::state;
  if (st.screen_active) return 1;
  return st.running && st.index < st.count && st.sequence[st.index] ? 1 : 0;
}
int32_t Presentation_IsTeaserScripted() {
  return Presentation_IsTeaserActive() && TL::state.mode == TEASER_MODE_SCRIPTED ? 1 : 0;
}
// Also true before any teaser was loaded. After one, the package handle keeps this at 0 until the
// frame update has released the packages.
int32_t Presentation_IsTeaserDone() {
  const TEASER_STATE& st = TL::state;
  return !st.screen_active && !st.package_handle && !st.transition ? 1 : 0;
}
TEASER_MOMENT* Presentation_GetCurrentTeaserMoment() {
  const TEASER_STATE& st = TL::state;
  return st.running && st.index < st.count ? st.sequence[st.index] : nullptr;
}
int32_t Presentation_GetTeaserMomentIndex() { return TL::state.running ? TL::state.index : -1; }
// A skip makes any moment count as the last one, since the finished word is the answer for the
// earlier ones.
int32_t Presentation_IsLastTeaserMoment() {
  const TEASER_STATE& st = TL::state;
  if (!st.running) return 0;
  return st.index == st.count - 1 ? 1 : st.finished;
}
const TEASER_SCRIPT_SLOT* Presentation_GetCurrentTeaserSlot() {
  return TL::state.running ? TL::Slot(TL::state.index) : nullptr;
}
// -1 tells callers that no teaser is running; a real scale is positive.
float Presentation_GetTeaserTimeScale() { return TL::state.running ? TL::state.time_scale : -1.0f; }
// During a moment this is the subject chosen for it, which may be null; when nothing runs it falls
// back to side 0's best player.
PLAYERDATA* Presentation_GetTeaserSubject() {
  const TEASER_STATE& st = TL::state;
  if (st.running && st.index < st.count) return st.subjects[st.index];
  if (TEASER_MOMENT* m = Presentation_GetCurrentTeaserMoment())
    if (PLAYERDATA* p = m->GetSubject()) return p;
  return TL::BestOfFirstFive(0);
}
GAME_ACTOR* Presentation_GetTeaserActor() { return Overlay_GetPlayerActor(Presentation_GetTeaserSubject()); }
const char16_t* Presentation_GetTeaserScriptName() {
  // Null unless a scripted teaser's screen was pushed. The answer points into the shared record,
  // so preparing the next teaser clears it.
  return TL::state.screen_pushed && TL::state.script ? TL::state.music_name : nullptr;
}
int32_t Presentation_GetTeaserScriptValue(int32_t i) {
  const TEASER_STATE& st = TL::state;
  return st.running && st.script && i >= 0 && i < 3 ? st.script->values[i] : 0;
}
float Presentation_GetTeaserValueA() { return TL::state.preview_a; }
float Presentation_GetTeaserValueB() { return TL::state.preview_b; }

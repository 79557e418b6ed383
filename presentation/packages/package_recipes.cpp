/*
 * Decides whether a highlight package can be offered and fills the replay highlight queue for it.
 * A recipe is called in two ways: with build 0 it answers from the stored clips whether there is
 * enough material, and with build set it appends items to the queue or hands the call to a
 * registered service. The recaps run a fixed plan of slots, each naming a selector, with fallback
 * picks where a slot comes up empty; the other recipes draw at random or search the clips
 * themselves. The queue is the shared result and in places also the scratch space, so the order of
 * clearing, picking, swapping and sorting matters.
 */
#include "presentation/packages/package_recipes.h"

#include "gameplay/gametype/core/game_type_current.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/hud/scoring_runs.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/packages/package_table.h"
#include "script/bind/script_globals.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

namespace package_recipes_local {

// Empty until the setter below fills it. The selected-moment recipe checks its entry for null and
// returns 0 without it.
PACKAGE_RECIPE_READS reads = {};

// Subject ids, looked up on each call through SubjectTeam and SubjectPlayer, so a recipe sees the
// subject as it is at that moment.
constexpr int32_t kLeadingTeam = 1103, kTrailingTeam = 1104, kAwayTeam = 1261;
constexpr int32_t kDuelFirst = 108, kDuelSecond = 107;
// Script global that the leader story sets to the path it took. The values don't match the story
// numbers: story 4 writes 1, story 2 writes 2, story 3 writes 3, story 1 writes 4, and the plain
// fallback reel writes 5.
constexpr int32_t kStoryGlobal = 213;

// The slot selectors of the fixed plans.
enum SLOT : int8_t { kBM, kBP, kRC, kC3, kK, kTIP, kPH, kIC, kRR };
// What RunPlan does when a slot queues nothing: try the best moment and then a random class
// moment, try the best moment alone, or leave the slot empty.
enum FALLBACK : int8_t { kMomentThenClass, kMomentOnly, kNone };

// A row that isn't in the table gets scope 0.
int32_t Scope(int32_t row) {
  const PACKAGE_ROW* r = Presentation_GetPackageRow(row);
  return r ? r->scope : 0;
}
// Kinds 18 and 19 are rated but don't count as scoring, which is the whole difference from the
// test below.
bool IsScoringKind(int32_t k) { return (k >= 7 && k <= 10) || k == 15; }
bool IsRatedKind(int32_t k) { return (k >= 7 && k <= 10) || k == 15 || k == 18 || k == 19; }
// Without drawing: every rated kind's factor is positive, so a clip rates
// above 0 exactly when its kind is rated and its importance is positive.
bool RatesAboveZero(const REPLAY_CAPTURE* c) { return IsRatedKind(Replay_GetClipKind(c)) && Replay_GetCaptureScore(c) > 0.0f; }
// The static_cast makes no run-time check, so the id must be one whose value really is a team; the
// same holds for players below.
const TEAMDATA* SubjectTeam(int32_t id) { return static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(id)); }
const PLAYERDATA* SubjectPlayer(int32_t id) { return static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id)); }
void SetGlobal(int32_t value) { Script_SetGlobalNumber(kStoryGlobal, value); }

// Play clips valid and in scope that pass the test.
template <typename F>
int32_t CountClips(int32_t scope, F&& test) {
  // Counts the stored clips, not the queue, so the answer doesn't depend on what has been picked
  // already.
  int32_t n = 0;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* c = Replay_GetPlayClip(i);
    // The caller's test comes last and sees just valid clips in scope, so the lambdas needn't
    // repeat those checks.
    if (Replay_IsClipValid(c) && Presentation_IsClipInPeriodScope(c, scope) && test(c)) ++n;
  }
  return n;
}

// Tries moment kinds 10, 9 and 8 in that order. The || stops at the first one that queues, so a
// call adds one item at most.
int32_t KindMoment(int32_t scope, const PLAYERDATA* player, const TEAMDATA* team) {
  return Presentation_QueueBestMomentOfKind(scope, player, team, 10, 0) ||
                 Presentation_QueueBestMomentOfKind(scope, player, team, 9, 0) ||
                 Presentation_QueueBestMomentOfKind(scope, player, team, 8, 0)
             ? 1
             : 0;
}

// Runs one plan slot. A nonzero result means something was queued, which the callers take as the
// slot being filled.
int32_t RunSlot(SLOT slot, int32_t scope, const PLAYERDATA* player, const TEAMDATA* team) {
  switch (slot) {
    case kBM: return Presentation_QueueBestMoment(scope, player, team, &Presentation_LinearMomentWeight, 0);
    case kBP: return Presentation_QueueBestBigPlay(scope, team);
    case kRC: return Presentation_QueueRandomClassMoment(scope, team);
    case kC3: return Presentation_QueueBestMomentOfClass(scope, 3, team);
    case kK: return KindMoment(scope, player, team);
    // Looks in scope 0 whatever scope the row has, unlike the other clip slots.
    case kTIP: return Presentation_QueueFirstClipOfKind(0, 22);
    case kPH: return Presentation_QueueBestPhoto(nullptr);
    case kIC: return Presentation_QueueBestInvolvingClip(scope, player);
    case kRR: return Presentation_QueueRandomRoleClip(scope, player);
  }
  return 0;
}

template <size_t N>
void RunPlan(const SLOT (&plan)[N], int32_t count, int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
             FALLBACK fallback) {
  // Bounds count by the plan's own length, which the template deduces: a count of 20 on a 10-slot
  // plan runs 10 slots, and a negative count runs none.
  const int32_t n = count < 0 ? 0 : count > static_cast<int32_t>(N) ? static_cast<int32_t>(N) : count;
  for (int32_t i = 0; i < n; ++i) {
    // An empty slot doesn't end the plan. Later slots still run, so the queue can end up shorter
    // than count.
    if (RunSlot(plan[i], scope, player, team) || fallback == kNone) continue;
    if (Presentation_QueueBestMoment(scope, player, team, &Presentation_LinearMomentWeight, 0)) continue;
    if (fallback == kMomentThenClass) Presentation_QueueRandomClassMoment(scope, team);
  }
}

// Plain clips (moment class 0) in time order; moment items keep their slots.
void SortPlainClips() {
  // Exchange sort over the plain items alone. With plain clips at times 30 and 10 around a moment,
  // the queue 30, moment, 10 becomes 10, moment, 30.
  const int32_t n = Replay_GetQueueCount();
  for (int32_t i = 0; i < n; ++i) {
    // A nonzero end rule marks a moment item; skipping it on both sides of the comparison is what
    // keeps it in its slot.
    if (Replay_GetQueueEndRule(i)) continue;
    for (int32_t j = i + 1; j < n; ++j) {
      if (Replay_GetQueueEndRule(j)) continue;
      // Both clips are read again on each pass because a swap changes which item sits at i.
      const REPLAY_CAPTURE *a = Replay_GetQueueClip(i), *b = Replay_GetQueueClip(j);
      if (a && b && Replay_GetClipTime(b) < Replay_GetClipTime(a)) Replay_SwapQueueItems(i, j);
    }
  }
}

// RunPlan's work with the moment-then-class fallback, but for a plan passed as a pointer. The
// length is lost that way, so max must equal the number of slots in the array or the loop reads
// past its end.
int32_t TeamRecap(const TEAMDATA* team, int32_t row, int32_t build, int32_t count, const SLOT* plan, int32_t max) {
  const int32_t scope = Scope(row);
  // The check needs a team and at least three rated clips of that team in scope.
  if (!build)
    return team && CountClips(scope, [&](const REPLAY_CAPTURE* c) { return Replay_GetCaptureTeam(c) == team && RatesAboveZero(c); }) > 2;
  const int32_t n = count < 0 ? 0 : count > max ? max : count;
  for (int32_t i = 0; i < n; ++i) {
    if (RunSlot(plan[i], scope, nullptr, team)) continue;
    if (Presentation_QueueBestMoment(scope, nullptr, team, &Presentation_LinearMomentWeight, 0)) continue;
    Presentation_QueueRandomClassMoment(scope, team);
  }
  return 1;
}

// Latest valid scoring clip, or null when there is none; or_kind20 lets kind 20 count as well.
const REPLAY_CAPTURE* NewestScore(bool or_kind20) {
  const auto fits = [&](const REPLAY_CAPTURE* c) {
    const int32_t k = Replay_GetClipKind(c);
    return Replay_IsClipValid(c) && (IsScoringKind(k) || (or_kind20 && k == 20));
  };
  const REPLAY_CAPTURE* newest = Replay_GetNewestPlayClip();
  // The newest play clip is taken as the first candidate because it need not be among the indexed
  // clips. The strict > below lets it win a tie on time.
  const REPLAY_CAPTURE* best = newest && fits(newest) ? newest : nullptr;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* c = Replay_GetPlayClip(i);
    if (fits(c) && (!best || Replay_GetClipTime(c) > Replay_GetClipTime(best))) best = c;
  }
  return best;
}

// The last play's candidate: a rebound's clip (kinds 16, 17) gives way to
// the clip before it when that one is less than 5 s older.
const REPLAY_CAPTURE* LastPlayCandidate(const REPLAY_CAPTURE* clip, int32_t index) {
  // index is the position of clip in the store, needed to find its predecessor. A rebound at 62 s
  // after a clip at 58 s yields the earlier clip, since 4 is below 5; after a clip at 55 s the
  // rebound stays.
  if (!clip) return nullptr;
  const int32_t k = Replay_GetClipKind(clip);
  if (k == 16 || k == 17) {
    const REPLAY_CAPTURE* before = Replay_GetPlayClip(index - 1);
    if (before && Replay_GetClipTime(clip) - Replay_GetClipTime(before) < 5.0f) clip = before;
  }
  // Validity is tested after the exchange, so an invalid earlier clip gives null and not the
  // rebound it replaced.
  return Replay_IsClipValid(clip) ? clip : nullptr;
}

}  // namespace package_recipes_local
namespace PRL = package_recipes_local;

// Copies the struct, so the caller's own need not outlive the call. Null puts back the empty set.
void Presentation_SetPackageRecipeReads(const PACKAGE_RECIPE_READS* r) { PRL::reads = r ? *r : PACKAGE_RECIPE_READS{}; }
const PACKAGE_RECIPE_READS& Presentation_GetPackageRecipeReads() { return PRL::reads; }

// The declaration macro gives each recipe the same parameters: team, player, second, row, build
// and count. Those a recipe ignores are cast to void to keep the compiler from warning.
PACKAGE_RECIPE_DECL(Presentation_PackageRecentClip) {
  (void)team, (void)player, (void)second;
  return Replay_PickRecentClip(row, build, count);
}

// Passes the whole call, check or build, to the registered recipe. With none registered the answer
// is 0 and the package isn't offered.
PACKAGE_RECIPE_DECL(Presentation_PackageRetease) {
  const PACKAGE_RECIPE f = Presentation_GetPackageRecipeServices().Presentation_ReteaseRecipe;
  return f ? f(team, player, second, row, build, count) : 0;
}

PACKAGE_RECIPE_DECL(Presentation_PackagePanelRow) {
  const PACKAGE_RECIPE_SERVICES& s = Presentation_GetPackageRecipeServices();
  // One recipe serves three table rows and tells them apart by row number. Any other row, or an
  // unset service, answers 0.
  const PACKAGE_RECIPE f = row == 77 ? s.FrontEnd_PackageHighlightPanel : row == 78 ? s.FrontEnd_PackageRow78
                           : row == 79 ? s.FrontEnd_PackageRow79 : nullptr;
  return f ? f(team, player, second, row, build, count) : 0;
}

PACKAGE_RECIPE_DECL(Presentation_PackageGameRecap) {
  (void)team, (void)player, (void)second;
  using enum PRL::SLOT;
  // Slots run from the front, so a smaller count cuts the tail: count 3 runs kTIP, kBM and kBP.
  static constexpr PRL::SLOT kPlan[] = {kTIP, kBM, kBP, kRC, kBM, kBM, kK, kBM, kRC, kBP};
  const int32_t scope = PRL::Scope(row);
  if (!build) return PRL::CountClips(scope, PRL::RatesAboveZero) >= 3;
  PRL::RunPlan(kPlan, count, scope, nullptr, nullptr, PRL::kMomentThenClass);
  // Reports success even if no slot queued anything; the material was judged by the check call.
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackageTeamRecap) {
  (void)player, (void)second;
  using enum PRL::SLOT;
  static constexpr PRL::SLOT kPlan[] = {kBM, kBP, kRC, kBM, kBP, kBM, kBM, kBM, kBP};
  // The 9 is the length of kPlan and must change with it. The same goes for the 11, 10 and 12 in
  // the three recaps below.
  return PRL::TeamRecap(team, row, build, count, kPlan, 9);
}
// Ignores the team passed in and recaps the one the leading-team subject names at the time of the
// call.
PACKAGE_RECIPE_DECL(Presentation_PackageLeaderRecap) {
  (void)team, (void)player, (void)second;
  using enum PRL::SLOT;
  static constexpr PRL::SLOT kPlan[] = {kBM, kBP, kRC, kBP, kBP, kBP, kBM, kBM, kBM, kBP, kBP};
  return PRL::TeamRecap(PRL::SubjectTeam(PRL::kLeadingTeam), row, build, count, kPlan, 11);
}
PACKAGE_RECIPE_DECL(Presentation_PackageTrailerRecap) {
  (void)team, (void)player, (void)second;
  using enum PRL::SLOT;
  // Unlike the leader's plan, the third slot asks for the best moment of class 3 and not for a
  // random class moment.
  static constexpr PRL::SLOT kPlan[] = {kBM, kBP, kC3, kBM, kBP, kBM, kBM, kBM, kBM, kBP};
  return PRL::TeamRecap(PRL::SubjectTeam(PRL::kTrailingTeam), row, build, count, kPlan, 10);
}
PACKAGE_RECIPE_DECL(Presentation_PackageAwayRecap) {
  (void)team, (void)player, (void)second;
  using enum PRL::SLOT;
  static constexpr PRL::SLOT kPlan[] = {kBM, kBP, kC3, kBP, kBM, kBP, kBM, kBM, kBM, kBM, kBM, kBP};
  return PRL::TeamRecap(PRL::SubjectTeam(PRL::kAwayTeam), row, build, count, kPlan, 12);
}

PACKAGE_RECIPE_DECL(Presentation_PackageLongRecap) {
  (void)team, (void)player, (void)second;
  using enum PRL::SLOT;
  static constexpr PRL::SLOT kPlan[] = {kTIP, kBM, kBP, kRC, kBM, kBM, kBM, kBM, kBM, kBP, kBM, kRC, kBP, kBM};
  const int32_t scope = PRL::Scope(row);
  if (!build) return PRL::CountClips(scope, PRL::RatesAboveZero) > 2;
  PRL::RunPlan(kPlan, count, scope, nullptr, nullptr, PRL::kMomentThenClass);
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackagePhotoMontage) {
  (void)team, (void)player, (void)second;
  using enum PRL::SLOT;
  // Nine of the sixteen slots ask for photos. One that finds none falls back to a moment, so a
  // single photo is enough for the check below.
  static constexpr PRL::SLOT kPlan[] = {kTIP, kBM, kPH, kPH, kPH, kPH, kPH, kPH,
                                        kPH,  kPH, kPH, kBM, kBM, kBM, kBM, kBP};
  const int32_t scope = PRL::Scope(row);
  // Any two valid clips in scope will do here, rated or not.
  if (!build)
    return PRL::CountClips(scope, [](const REPLAY_CAPTURE*) { return true; }) >= 2 && Replay_GetPhotoCount() >= 1;
  PRL::RunPlan(kPlan, count, scope, nullptr, nullptr, PRL::kMomentThenClass);
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackagePlayerRecap) {
  (void)team, (void)second;
  using enum PRL::SLOT;
  static constexpr PRL::SLOT kPlan[] = {kBM, kIC, kRR, kBM, kIC, kBM, kBM, kIC, kIC, kRR, kBM, kBM};
  const int32_t scope = PRL::Scope(row);
  // Needs a player with at least three clips of his own; they need not be rated.
  if (!build) return player && PRL::CountClips(scope, [&](const REPLAY_CAPTURE* c) { return Replay_GetClipPlayer(c) == player; }) > 2;
  // No class-moment fallback: that selector takes no player, so it could bring in somebody else's
  // moment.
  PRL::RunPlan(kPlan, count, scope, player, nullptr, PRL::kMomentOnly);
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackageDuel) {
  (void)team, (void)player, (void)second;
  using enum PRL::SLOT;
  // One player's half, run twice: slots 0 to 6 for subject 108, then 7 to 13 for subject 107. A
  // count of 10 gives the first player seven slots and the other three.
  static constexpr PRL::SLOT kHalf[] = {kBM, kIC, kK, kIC, kBM, kRR, kIC};
  const int32_t scope = PRL::Scope(row);
  const PLAYERDATA* first = PRL::SubjectPlayer(PRL::kDuelFirst);
  const PLAYERDATA* other = PRL::SubjectPlayer(PRL::kDuelSecond);
  if (!build) {
    const auto rated_of = [&](const PLAYERDATA* p) {
      return p ? PRL::CountClips(scope, [&](const REPLAY_CAPTURE* c) { return Replay_GetClipPlayer(c) == p && PRL::RatesAboveZero(c); })
               : 0;
    };
    // Both players must have two rated clips, so a one-sided duel isn't offered.
    return rated_of(other) >= 2 && rated_of(first) >= 2;
  }
  const int32_t n = count < 0 ? 0 : count > 14 ? 14 : count;
  // Calls RunSlot directly, with no fallback; a slot that finds nothing is passed over.
  for (int32_t i = 0; i < n; ++i) PRL::RunSlot(kHalf[i % 7], scope, i < 7 ? first : other, nullptr);
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackageRandomMix) {
  (void)team, (void)player, (void)second;
  const int32_t scope = PRL::Scope(row);
  if (!build) {
    // Needs one shown clip with a moment for each item wanted, and four at the least: count 2
    // needs 4 and count 12 needs 12.
    const int32_t need = count > 4 ? count : 4;
    return PRL::CountClips(scope, [](const REPLAY_CAPTURE* c) {
             return Replay_IsClipShown(c) && Replay_GetMomentCount(c) > 0;
           }) >= need;
  }
  const int32_t n = count < 0 ? 0 : count > REPLAY_QUEUE_MAX ? REPLAY_QUEUE_MAX : count;
  // Picks one of slots 0 to 3 as the only place where the big play may be queued.
  const int32_t featured = static_cast<int32_t>(Presentation_PackageDraw() & 3u);
  for (int32_t i = 0; i < n; ++i) {
    bool featured_tried = false, top_tried = false, queued = false;
    bool tried3 = false, tried4 = false, tried2 = false, tried5 = false;
    // Tries the picks in random order until one queues. Each turn sets at least one flag that was
    // clear, so a slot takes six turns at most. featured_tried isn't part of the exit test, so the
    // featured slot may end without its big play having been tried.
    while (!queued && !(top_tried && tried3 && tried4 && tried2 && tried5)) {
      // A turn goes here with a chance of 0.25, raised in slot 17 by a second draw to 0.25 + 0.75
      // x 0.5 = 0.625. Outside the featured slot it only uses up the turn.
      if (!featured_tried &&
          (Presentation_PackageRandom() < 0.25f || (i == 17 && Presentation_PackageRandom() < 0.5f))) {
        featured_tried = true;
        if (i == featured) queued = Presentation_QueueBestBigPlay(scope, nullptr) != 0;
        continue;
      }
      const float r = Presentation_PackageRandom();
      const bool all_classes = tried3 && tried4 && tried2 && tried5;
      if (!top_tried && (r <= 0.6f || all_classes)) {
        // The featured slot marks the top moment as tried without queuing it, which leaves it to
        // the big play or a class moment.
        top_tried = true;
        if (i != featured)
          queued = Presentation_QueueBestMoment(scope, nullptr, nullptr, &Presentation_LinearMomentWeight, 1) != 0;
      } else if (i <= 3 && i != featured && !top_tried) {
        // In the other early slots a class moment can't come before the top moment. Marking all
        // four classes as tried makes all_classes true, so the top pick follows; if that fails
        // too, the slot ends empty.
        tried3 = tried4 = tried2 = tried5 = true;
      } else {
        const float q = Presentation_PackageRandom();
        int32_t cls = 0;
        // Each class has a quarter of the range, and a class already tried passes its share on: q
        // = 0.2 with class 3 tried takes class 4. The tried tests in brackets catch the other
        // direction, so q = 0.9 with class 5 tried takes class 2. Each pass through here therefore
        // tries a new class.
        if (!tried3 && (q <= 0.25f || (tried4 && tried2 && tried5))) cls = 3, tried3 = true;
        else if (!tried4 && (q <= 0.5f || (tried2 && tried5))) cls = 4, tried4 = true;
        else if (!tried2 && (q <= 0.75f || tried5)) cls = 2, tried2 = true;
        else if (!tried5) cls = 5, tried5 = true;
        if (cls) queued = Presentation_QueueBestMomentOfClass(scope, cls, nullptr) != 0;
      }
    }
    // An ordinary slot that finds nothing ends the mix. The featured slot is excused, as it skips
    // the top moment and may lack a big play.
    if (!queued && i != featured) break;
  }
  PRL::SortPlainClips();
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackagePlayerStory) {
  (void)team, (void)second, (void)count;
  const int32_t scope = PRL::Scope(row);
  if (!build) return player && PRL::CountClips(scope, [&](const REPLAY_CAPTURE* c) { return Replay_GetClipPlayer(c) == player; }) > 1;
  // m counts the moments queued and c the clips; last_moment tells whether the latest item was a
  // moment.
  int32_t m = 0, c = 0;
  bool last_moment = false;
  for (int32_t slot = 0; slot < 15; ++slot) {
    // The story opens on a moment if the player has one. If not, slot 0 is filled like the rest.
    if (slot == 0 && Presentation_QueueBestMoment(scope, player, nullptr, &Presentation_TableMomentWeight, 0)) {
      m = 1, last_moment = true;
      continue;
    }
    bool clip_tried = false, moment_tried = false, queued = false;
    while (!queued && !(clip_tried && moment_tried)) {
      bool try_clip = !clip_tried;
      // With neither tried, a clip goes first with a chance of 0.6. After one has failed, the
      // other gets its turn without a draw.
      if (!clip_tried && !moment_tried) try_clip = Presentation_PackageRandom() < 0.6f;
      if (try_clip) {
        clip_tried = true;
        if (Presentation_QueueBestInvolvingClip(scope, player)) ++c, last_moment = false, queued = true;
      } else {
        moment_tried = true;
        // Keeps moments from standing side by side or outnumbering clips. After an opening moment
        // m is 1, so two clips must follow before m < c allows another. The queue call has to come
        // last in the chain, since it appends as soon as it is reached.
        if (m < c && !last_moment && Presentation_PackageRandom() <= 0.7f &&
            Presentation_QueueBestMoment(scope, player, nullptr, &Presentation_TableMomentWeight, 0))
          ++m, last_moment = true, queued = true;
      }
    }
    // No clip was found, and the moment was barred, lost its draw or wasn't found either, so the
    // story stops short of 15.
    if (!queued) break;
  }
  // End on a moment of kind 2, 4, 11 or 21 when one is queued.
  const auto closes = [](int32_t i) {
    const int32_t k = Replay_GetQueueEndValue(i);
    return Replay_GetQueueEndRule(i) && (k == 2 || k == 4 || k == 11 || k == 21);
  };
  const int32_t n = Replay_GetQueueCount();
  // Swaps the moments from slot 1 on into last place, one after another, until one closes the
  // story. Slot 0 is left out to keep the opener. Moments trade places only with moments, and
  // nothing moves when the last item is a plain clip.
  if (n > 0 && Replay_GetQueueEndRule(n - 1) && !closes(n - 1))
    for (int32_t j = 1; j < n - 1 && !closes(n - 1); ++j)
      if (Replay_GetQueueEndRule(j)) Replay_SwapQueueItems(j, n - 1);
  // Can follow the choice of the closing moment because the sort leaves moment items where they
  // are.
  PRL::SortPlainClips();
  for (int32_t k = 0; k < 3; ++k) {
    if (!Presentation_QueueBestPhoto(player)) continue;
    const int32_t total = Replay_GetQueueCount();
    // The photo was appended last and moves to the middle: as the tenth item it goes from index 9
    // to 5. In a queue of three or more the closing item is last again. Doing this after the sort
    // keeps the photos out of it.
    Replay_MoveQueueItem(total - 1, total / 2);
  }
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackageLeaderStory) {
  (void)team, (void)player, (void)second;
  const int32_t scope = PRL::Scope(row);
  if (!build)
    return PRL::CountClips(scope, [](const REPLAY_CAPTURE* c) {
             // Scoring clips and kind 11 count, rated or not, and there must be at least count of
             // them.
             const int32_t k = Replay_GetClipKind(c);
             return PRL::IsScoringKind(k) || k == 11;
           }) >= count;
  const TEAMDATA* L = PRL::SubjectTeam(PRL::kLeadingTeam);
  bool f1 = Presentation_TestTeamStory(1) != 0, f2 = Presentation_TestTeamStory(2) != 0;
  const bool f3 = Presentation_TestTeamStory(3) != 0;
  bool f4 = Presentation_TestTeamStory(4) != 0;
  const PLAYERDATA* p3 = f3 ? Presentation_FindStoryPlayer(3) : nullptr;
  const PLAYERDATA* p4 = f4 ? Presentation_FindStoryPlayer(4) : nullptr;
  // When stories 3 and 4 both hold, story 3 is the only one left in the draw.
  if (f4 && f3) f1 = f2 = f4 = false;
  // Weights for the draw below, 0 for a story that doesn't hold. They are stacked in the order 2,
  // 3, 1, and the tests on x must keep that order.
  const float w2 = f2 ? 0.3f : 0.0f, w3 = f3 ? 0.3f : 0.0f, w1 = f1 ? 0.25f : 0.0f;
  float W = w2 + w3 + w1;
  const auto three_scores = [](const PLAYERDATA* p) {
    for (int32_t k = 0; k < 3; ++k) Presentation_QueueBestPlayerScoringClip(p);
  };
  if (f4) {
    const TEAMDATA* his = nullptr;
    // Finds the player's team by walking both rosters; his stays null if he is on neither.
    for (int32_t side = 0; side < 2 && p4 && !his; ++side) {
      const TEAMDATA* t = Presentation_GetSideTeam(side);
      for (const PLAYERDATA* q = Presentation_GetTeamFirstPlayer(t); q; q = Presentation_GetTeamNextPlayer(t, q))
        if (q == p4) his = t;
    }
    const int32_t points = p4 ? static_cast<int32_t>(Stats_GetPlayerValue(p4, STAT_POINTS, 0, 0)) : 0;
    const int32_t team_points = his ? static_cast<int32_t>(Stats_GetTeamValue(his, STAT_POINTS, 0, 0)) : 0;
    // A player with at least 0.6 of his team's points gets the story without a draw: 31 of 50
    // passes, 25 of 50 doesn't. If none of his clips can be queued, the draw goes on without
    // adding weight for him.
    if (p4 && his && static_cast<float>(points) >= 0.6f * static_cast<float>(team_points)) {
      three_scores(p4);
      if (Replay_GetQueueCount() > 0) {
        PRL::SetGlobal(1);
        return 1;
      }
    } else {
      // Below that share story 4 still joins the draw, with a smaller weight than the others.
      W += 0.15f;
    }
  }
  // With stories 2 and 1 holding, W is 0.55. A draw of 0.4 gives x = 0.22, below 0.3, and takes
  // story 2; a draw of 0.8 gives 0.44 and takes story 1.
  const float x = Presentation_PackageRandom() * W;
  if (x < w2 && f2) {
    Replay_StartReel(L, nullptr, nullptr, 35, 0, 1);
    PRL::SetGlobal(2);
  } else if (x < w2 + w3 && f3) {
    three_scores(p3);
    PRL::SetGlobal(3);
  } else if (x < w2 + w3 + w1 && f1) {
    Replay_StartReel(L, nullptr, nullptr, 80, 0, 1);
    PRL::SetGlobal(4);
  } else if (x <= W && f4) {
    three_scores(p4);
    PRL::SetGlobal(1);
  }
  // Catches both a draw that chose no story and a story that queued nothing; the global is then
  // overwritten with 5.
  if (Replay_GetQueueCount() == 0) {
    Replay_StartReel(L, nullptr, nullptr, 17, 0, 1);
    PRL::SetGlobal(5);
  }
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackageBothTeams) {
  (void)team, (void)player, (void)second, (void)row;
  // A is the side that leads. On a tie the strict > makes it side 1.
  const bool home_leads = Presentation_GetSideScore(0) > Presentation_GetSideScore(1);
  const TEAMDATA* A = Presentation_GetSideTeam(home_leads ? 0 : 1);
  const TEAMDATA* B = Presentation_GetSideTeam(home_leads ? 1 : 0);
  if (!build)
    return Replay_IsMomentAvailable(A, nullptr, nullptr, 17) || Replay_IsMomentAvailable(B, nullptr, nullptr, 17);
  // The collector writes to the queue, which serves as scratch space here, so the picks are copied
  // out before each clear. Whatever was queued before this recipe is dropped.
  struct PAIR {
    const REPLAY_CAPTURE* clip;
    const TEAMDATA* team;
  } pairs[3] = {};
  int32_t taken = 0;
  Replay_ClearHighlightQueue();
  Replay_CollectMomentClips(A, nullptr, nullptr, 17, count, 0);
  for (int32_t i = 0; i < Replay_GetQueueCount() && taken < 3; ++i) pairs[taken++] = {Replay_GetQueueClip(i), A};
  Replay_ClearHighlightQueue();
  Replay_CollectMomentClips(B, nullptr, nullptr, 17, count, 0);
  // A filled all three places, so B gets in only if its first clip scores higher than A's first,
  // which it then replaces. Otherwise B fills what is left: one clip from A and four from B make
  // one and two.
  if (taken == 3) {
    const REPLAY_CAPTURE* b = Replay_GetQueueClip(0);
    if (b && pairs[0].clip && Replay_GetCaptureScore(b) > Replay_GetCaptureScore(pairs[0].clip)) pairs[0] = {b, B};
  } else {
    for (int32_t i = 0; i < Replay_GetQueueCount() && taken < 3; ++i) pairs[taken++] = {Replay_GetQueueClip(i), B};
  }
  // Still short of three: takes the first clip the collector finds for each player, side 0 before
  // side 1, until the places are full.
  for (int32_t side = 0; side < 2 && taken < 3; ++side) {
    const TEAMDATA* t = Presentation_GetSideTeam(side);
    for (const PLAYERDATA* p = Presentation_GetTeamFirstPlayer(t); p && taken < 3;
         p = Presentation_GetTeamNextPlayer(t, p)) {
      Replay_ClearHighlightQueue();
      Replay_CollectMomentClips(nullptr, p, nullptr, 43, count, 0);
      if (Replay_GetQueueCount() > 0) pairs[taken++] = {Replay_GetQueueClip(0), t};
    }
  }
  Replay_ClearHighlightQueue();
  // Queues the final picks with the team each was found for, since the clears above dropped the
  // items the collector made.
  for (int32_t i = 0; i < taken; ++i) Replay_QueueHighlightClipFor(pairs[i].clip, nullptr, nullptr, pairs[i].team, 0);
  // Success means exactly three. With fewer, the result is 0 and the ones found stay in the queue.
  return taken == 3 ? 1 : 0;
}

PACKAGE_RECIPE_DECL(Presentation_PackageNewestTagged) {
  (void)team, (void)player, (void)second, (void)row;
  const REPLAY_CAPTURE* best = nullptr;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* c = Replay_GetPlayClip(i);
    // The >= lets the later clip in the store win when two have the same time.
    if (Replay_IsClipValid(c) && Replay_ClipHasTag(c, 23) && (!best || Replay_GetClipTime(c) >= Replay_GetClipTime(best))) best = c;
  }
  if (!build) return best ? 1 : 0;
  // Queues the same clip up to count times and stops at the first refusal.
  for (int32_t k = 0; best && k < count; ++k)
    if (!Replay_QueueHighlightClip(best)) break;
  return best ? 1 : 0;
}

PACKAGE_RECIPE_DECL(Presentation_PackageNewestOwnPlay) {
  (void)team, (void)second, (void)row, (void)count;
  const REPLAY_CAPTURE* best = nullptr;
  for (int32_t i = 0; i < Replay_GetPlayClipCount(); ++i) {
    const REPLAY_CAPTURE* c = Replay_GetPlayClip(i);
    // A null player matches nothing, so both the check and the build answer 0.
    if (Replay_IsClipValid(c) && player && Replay_GetClipPlayer(c) == player && Replay_ClipHasTag(c, 24) &&
        (!best || Replay_GetClipTime(c) >= Replay_GetClipTime(best)))
      best = c;
  }
  if (!build || !best) return best ? 1 : 0;
  // The chosen play replaces the queue's contents and isn't added to them.
  Replay_ClearHighlightQueue();
  return Replay_QueueHighlightClipFor(best, player, nullptr, nullptr, 0);
}

PACKAGE_RECIPE_DECL(Presentation_PackageSelectedMoment) {
  (void)team, (void)player, (void)second, (void)row, (void)count;
  // The check call answers 0 whatever is selected, so this recipe does its work on a build call
  // alone.
  if (!build) return 0;
  const REPLAY_CAPTURE* possession = nullptr;
  const REPLAY_MOMENT* moment = nullptr;
  // The queue call stands last in the chain because it appends; it must not run until the hook has
  // answered with both a clip and a moment.
  if (!PRL::reads.Overlay_GetSelectedMoment || !PRL::reads.Overlay_GetSelectedMoment(&possession, &moment) ||
      !possession || !moment || !Replay_QueueHighlightClip(possession))
    return 0;
  // The clip just queued is the last item. It takes its player, second player and team from the
  // selected moment.
  const int32_t last = Replay_GetQueueCount() - 1;
  Replay_SetQueuePresentation(last, moment);
  Replay_SetQueuePlayer(last, moment->subject);
  Replay_SetQueueSecondPlayer(last, moment->second_subject);
  Replay_SetQueueTeam(last, moment->team);
  return 1;
}

PACKAGE_RECIPE_DECL(Presentation_PackageTeamRun) {
  (void)player, (void)second, (void)row, (void)count;
  PRESENTATION_CURRENT_RUN run = {};
  // Applies to the check and the build alike, and fills in run, whose start and end the steps
  // below use.
  if (!team || !Presentation_IsTeamOnRun(team) || !Presentation_GetCurrentRun(team, &run)) return 0;
  // Tests validity itself because the build loop calls it on raw store entries, without CountClips
  // in front. Both ends of the run's time window are included.
  const auto in_run = [&](const REPLAY_CAPTURE* c) {
    return Replay_IsClipValid(c) && Replay_GetCaptureTeam(c) == team && PRL::IsScoringKind(Replay_GetClipKind(c)) &&
           Replay_GetClipTime(c) >= run.start && Replay_GetClipTime(c) <= run.end;
  };
  if (!build) return PRL::CountClips(0, in_run) > 2;
  for (int32_t k = 0; k < 3; ++k) Presentation_QueueBestTeamClipInWindow(team, run.start, run.end);
  // Goes from the highest index down to the first clip of the run and adds it if the picks above
  // left it out, so that clip is in the reel even when it rates low.
  for (int32_t i = Replay_GetPlayClipCount() - 1; i >= 0; --i) {
    const REPLAY_CAPTURE* c = Replay_GetPlayClip(i);
    if (!in_run(c)) continue;
    bool held = false;
    // A queue item of kind 0 doesn't count as holding the clip, even when its clip pointer
    // matches.
    for (int32_t q = 0; q < Replay_GetQueueCount(); ++q)
      if (Replay_GetQueueClip(q) == c && Replay_GetQueueKind(q) != 0) held = true;
    if (!held) Replay_QueueHighlightClip(c);
    break;
  }
  // The clips were appended by rating, with the extra one last; sorting shows the run in the order
  // it was played.
  Replay_SortQueueByTime();
  return 1;
}

// Check and build make the same search. The build clears the queue first, so the package is this
// single clip.
PACKAGE_RECIPE_DECL(Presentation_PackageNewestScore) {
  (void)team, (void)player, (void)second, (void)row, (void)count;
  const REPLAY_CAPTURE* clip = PRL::NewestScore(false);
  if (!build || !clip) return clip ? 1 : 0;
  Replay_ClearHighlightQueue();
  return Replay_QueueHighlightClip(clip);
}

PACKAGE_RECIPE_DECL(Presentation_PackageNewestScoreOrKind20) {
  (void)team, (void)player, (void)second, (void)row, (void)count;
  const REPLAY_CAPTURE* clip = PRL::NewestScore(true);
  if (!build || !clip) return clip ? 1 : 0;
  Replay_ClearHighlightQueue();
  return Replay_QueueHighlightClip(clip);
}

PACKAGE_RECIPE_DECL(Presentation_PackageLastPlay) {
  (void)team, (void)player, (void)second, (void)row, (void)count;
  const int32_t top = Replay_GetPlayClipCount() - 1;
  const REPLAY_CAPTURE* newest = Replay_GetNewestPlayClip();
  // When the newest clip isn't the top of the store it is treated as sitting one past it, so that
  // index - 1 in LastPlayCandidate lands on the top clip.
  const int32_t newest_index = newest == Replay_GetPlayClip(top) ? top : top + 1;
  const REPLAY_CAPTURE* a = PRL::LastPlayCandidate(newest, newest_index);
  const REPLAY_CAPTURE* b = PRL::LastPlayCandidate(Replay_GetPlayClip(top), top);
  // Each rating makes a fresh random draw, so a clip near 1.0 can pass the check and miss on the
  // build, which then returns 0. When the newest clip is also the top one, a and b are the same
  // candidate and it gets two draws.
  const bool a_rates = a && Presentation_RateHighlightClip(a) >= 1.0f;
  const bool b_rates = b && Presentation_RateHighlightClip(b) >= 1.0f;
  if (!build) return a_rates || b_rates ? 1 : 0;
  // The newest clip's candidate has priority over the store's top one. The clip is appended; the
  // queue isn't cleared here.
  if (a_rates) return Replay_QueueHighlightClip(a);
  if (b_rates) return Replay_QueueHighlightClip(b);
  return 0;
}

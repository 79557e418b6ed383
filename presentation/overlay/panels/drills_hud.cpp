/*
 * Drives a drill's on-screen elements by polling a table of service callbacks, and keeps its
 * results in two module-wide records, one for the drill HUD and one for the knockout card.
 * Starting the HUD loads the package and caches texture and model pointers. Each update then
 * refreshes cards, ring, input and tip before it steps the introduction, and the draw call reads
 * what the update left. Knockout eliminations go into a small ring queue and play one after
 * another as the card's element goes idle. Start has to come before update, since updates do
 * nothing until it has run, and end clears the cached pointers.
 */
#include "presentation/overlay/panels/drills_hud.h"

#include <algorithm>
#include <iterator>

#include "engine/hash/name_hash.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/panel_services.h"

namespace drills_hud_local {

constexpr uint32_t kShow = 0x923C763Fu;
constexpr uint32_t kTitle = Util_HashNameConst("TITLE");
constexpr uint32_t kHide = 0x04AB6415u;
constexpr uint32_t kTextureType = 0x5C369069u;
constexpr uint32_t kModelType = 0xE26C9B5Du;
constexpr int32_t kMedalLevels = 3;
constexpr int32_t kSlots = 10;
constexpr uint32_t kConfirm = 0x1u;
constexpr uint32_t kMenuButton = 0x2u;
constexpr int32_t kCareerLeagueMode = 3;
// Entry i serves row i twice: as the element parameter set to 0 when the row has no participant,
// and as the event that plays when that row is eliminated.
constexpr uint32_t kRows[KNOCKOUT_PARTICIPANTS] = {0x9444181Bu, 0x0D4D49A1u, 0x7A4A7937u, 0xE42EEC94u, 0x9329DC02u};
constexpr uint32_t kPortraits[KNOCKOUT_PARTICIPANTS] = {0xEDA754A1u, 0x74AE051Bu, 0x03A9358Du, 0x9DCDA02Eu,
                                                         0xEACA90B8u};
// Indexed by the ring kind, 0 to 2, as well as naming the groups of the colour table.
constexpr uint32_t kGroups[3] = {0x42841CE5u, 0x134A06FCu, 0xE11828D7u};

struct COLOUR_ROW {
  uint32_t material;
  uint32_t group;
  uint32_t colour;
};
// Five materials of each group, with their colours.
COLOUR_ROW colours[DRILLS_COLOUR_ROWS] = {
    {Util_HashNameConst("drill_intro_face"), kGroups[0], 0xFFE8B33Au},
    {Util_HashNameConst("drill_intro_rim"), kGroups[0], 0xFFC9C9C9u},
    {Util_HashNameConst("drill_intro_glow"), kGroups[0], 0xFFFFF2C0u},
    {Util_HashNameConst("drill_intro_text"), kGroups[0], 0xFFFFFFFFu},
    {Util_HashNameConst("drill_intro_back"), kGroups[0], 0xFF1B2A4Cu},
    {Util_HashNameConst("drill_ring_inner"), kGroups[1], 0xFF3AA0E8u},
    {Util_HashNameConst("drill_ring_outer"), kGroups[1], 0xFF2060B0u},
    {Util_HashNameConst("drill_ring_spark"), kGroups[1], 0xFFE0F4FFu},
    {Util_HashNameConst("drill_ring_trail"), kGroups[1], 0xFF7FC8FFu},
    {Util_HashNameConst("drill_ring_core"), kGroups[1], 0xFFFFFFFFu},
    {Util_HashNameConst("drill_card_band"), kGroups[2], 0xFFB02020u},
    {Util_HashNameConst("drill_card_edge"), kGroups[2], 0xFF601010u},
    {Util_HashNameConst("drill_card_star"), kGroups[2], 0xFFFFD040u},
    {Util_HashNameConst("drill_card_shade"), kGroups[2], 0xFF202020u},
    {Util_HashNameConst("drill_card_line"), kGroups[2], 0xFFF0F0F0u},
};
// Set after the first sort, so later lookups skip it; the table must not be reordered or have its
// material names changed after that.
int32_t colours_sorted = 0;

// Lives from the start call to the end call. A new drill resets the running values but keeps the
// loaded flag and the cached pointers, which belong to the package.
struct HUD {
  int32_t loaded;
  void* card;
  // Indexed by medal level 1 to 3; entry 0 is never filled and stays null.
  void* medals[kMedalLevels + 1];
  void* intro;
  void* ring;
  // 0 for no challenge card, 1 for the opening title, 2 for the title of the later phases.
  int32_t challenge_kind;
  int32_t score_card;
  int32_t ring_kind;
  // 0 idle, 1 requested, 2 playing. The update, not the request, moves it from 1 to 2.
  int32_t ring_state;
  float ring_time;
  float intro_time;
  float saved_speed;
  // Tells whether saved_speed holds a speed still to be given back, because 0.0 could itself be a
  // real speed.
  int32_t speed_saved;
  int32_t frames;
  float timer;
  float score;
  int32_t tip_shown;
};
HUD hud;
DRILLS_HUD_SERVICES services;

struct ELIMINATION {
  uint32_t name;
  uint32_t value;
  uint32_t portraits[KNOCKOUT_PARTICIPANTS];
};
// A ring queue: the oldest entry is at head and count entries follow it, wrapping past the last
// slot. State is 0 before the card's show event, 1 while it is up and waiting, and 2 while an
// elimination plays.
struct KNOCKOUT {
  int32_t started;
  int32_t state;
  ELIMINATION ring[KNOCKOUT_QUEUE];
  int32_t head, count;
};
KNOCKOUT knockout;

const DRILLS_HUD_SERVICES& S() { return services; }
// A missing callback answers false, so callers can ask without checking the pointer first.
bool Ask(int32_t (*f)()) { return f && f(); }
// Without a callback the phase is -1, which matches no introduction phase and fails every
// comparison with a real phase number.
int32_t Phase() { return S().CourtEval_GetDrillPhase ? S().CourtEval_GetDrillPhase() : -1; }
void Advance() {
  if (S().CourtEval_AdvanceDrill) S().CourtEval_AdvanceDrill();
}
void* Find(uint32_t name, uint32_t type) {
  return name && S().Resource_Find ? S().Resource_Find(DRILLS_CONTEXT, name, type) : nullptr;
}
// A missing model or callback gives length 0. The callers test elapsed time with >=, so such an
// animation counts as finished at once instead of holding the drill.
float Length(void* model) { return model && S().Model_GetAnimationLength ? S().Model_GetAnimationLength(model) : 0.0f; }

// Loads the package and waits for it; the wait ends when the load is done,
// fails, or the loader has no work left, so a missing or broken package
// never holds the match start.
bool LoadPackage() {
  if (!S().Loader_RequestPackage || !S().Loader_RequestPackage(u"drillschallenge.iff", DRILLS_CONTEXT)) return false;
  // Without a status callback the load counts as failed, which keeps the loop below from spinning
  // for ever.
  auto status = [] { return S().Loader_GetStatus ? S().Loader_GetStatus(DRILLS_CONTEXT) : DRILLS_LOAD_FAILED; };
  while (status() == DRILLS_LOADING)
    if (!S().Loader_Step || !S().Loader_Step()) break;
  // Asked again because the loop can also end with the load still pending, when the loader has no
  // step left; that counts as a failure.
  return status() == DRILLS_LOADED;
}

OVERLAY_ELEMENT* Element(uint32_t hash) { return Overlay_FindElement(Overlay_GetManager(), hash, nullptr); }
// An element without a scene counts as idle, so the knockout card cannot get stuck waiting for an
// animation that will never run.
bool Idle(const OVERLAY_ELEMENT* e) { return !e->scene || !Overlay_IsElementAnimating(e->scene); }

// Gives the saved speed back once and clears the flag, so repeated calls in phases 4 and 5 do not
// overwrite a speed set later.
void RestoreSpeed() {
  if (!hud.speed_saved) return;
  if (S().CourtEval_SetDrillPlayerSpeed) S().CourtEval_SetDrillPlayerSpeed(hud.saved_speed);
  hud.speed_saved = 0;
}

// The ring of a kind takes the colour of the kind's group's first row.
uint32_t colours_by_group(int32_t kind) {
  for (const COLOUR_ROW& r : colours)
    if (r.group == kGroups[kind]) return r.colour;
  return 0u;
}

// While eliminations are queued, the card shows the portraits stored with the oldest one, so the
// eliminated participant stays visible until the animation ends. With an empty queue it shows the
// current participants.
void Fill(OVERLAY_ELEMENT* e) {
  for (int32_t i = 0; i < KNOCKOUT_PARTICIPANTS; ++i) {
    uint32_t portrait = 0;
    if (knockout.count) portrait = knockout.ring[knockout.head].portraits[i];
    else if (S().CourtEval_GetParticipantPortrait) portrait = S().CourtEval_GetParticipantPortrait(i);
    Overlay_SetElementValue(&e->parameters, kPortraits[i], portrait);
  }
}

}  // namespace drills_hud_local

namespace DHL = drills_hud_local;

DRILLS_HUD_SERVICES& Overlay_GetDrillsHudServices() { return DHL::services; }

void Overlay_SortDrillColourTable() {
  if (DHL::colours_sorted) return;
  std::sort(std::begin(DHL::colours), std::end(DHL::colours),
            [](const DHL::COLOUR_ROW& a, const DHL::COLOUR_ROW& b) { return a.material < b.material; });
  DHL::colours_sorted = 1;
}

// Sorts on first use, since bisection needs ascending material names. With 15 rows the search
// starts at row 7; a smaller name sets hi to 6 and tries row 3 next. The bounds are signed because
// hi reaches -1 for a name below the first row.
uint32_t Overlay_FindDrillMaterialColour(uint32_t material) {
  Overlay_SortDrillColourTable();
  int32_t lo = 0, hi = DRILLS_COLOUR_ROWS - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const uint32_t m = DHL::colours[mid].material;
    if (m == material) return DHL::colours[mid].colour;
    if (m < material) lo = mid + 1;
    else hi = mid - 1;
  }
  return 0;
}

void Overlay_StartDrillsChallengeHud() {
  if (!DHL::Ask(DHL::S().CourtEval_IsDrillRunning)) return;
  // The running values are reset before the loaded test, so a second drill starts afresh without
  // loading the package again.
  DHL::hud.challenge_kind = DHL::hud.score_card = DHL::hud.ring_kind = DHL::hud.ring_state = 0;
  DHL::hud.ring_time = DHL::hud.intro_time = DHL::hud.saved_speed = DHL::hud.timer = DHL::hud.score = 0.0f;
  DHL::hud.speed_saved = DHL::hud.frames = 0;
  if (DHL::hud.loaded) return;
  Overlay_SortDrillColourTable();
  if (DHL::LoadPackage()) {
    DHL::hud.card = DHL::Find(DRILLS_CARD_TEXTURE, DHL::kTextureType);
    for (int32_t level = 1; level <= DHL::kMedalLevels; ++level)
      DHL::hud.medals[level] = DHL::Find(
          DHL::S().CourtEval_GetMedalTextureName ? DHL::S().CourtEval_GetMedalTextureName(level) : 0u, DHL::kTextureType);
    if (DHL::S().GameText_SetDrillCardTexture) DHL::S().GameText_SetDrillCardTexture(DHL::hud.card);
    DHL::hud.intro = DHL::Find(DRILLS_INTRO_MODEL, DHL::kModelType);
    DHL::hud.ring = DHL::Find(DRILLS_RING_MODEL, DHL::kModelType);
  }
  // Set even when the load failed. The pointers then stay null, the rest of the HUD works without
  // them, and the load is not tried again until the end call clears the flag.
  DHL::hud.loaded = 1;
}

void Overlay_EndDrillsChallengeHud() {
  if (!DHL::hud.loaded) return;
  Overlay_Hide(Overlay_GetManager(), DRILLS_SCORE_CARD);
  // The text system lets go of the card texture before the package that holds it is unloaded.
  if (DHL::S().GameText_SetDrillCardTexture) DHL::S().GameText_SetDrillCardTexture(nullptr);
  if (DHL::hud.card && DHL::S().Loader_UnloadPackage) DHL::S().Loader_UnloadPackage(DRILLS_CONTEXT);
  DHL::hud = DHL::HUD{};
}

int32_t Overlay_IsDrillsHudLoaded() { return DHL::hud.loaded; }
int32_t Overlay_HasDrillMedalTextures() { return DHL::hud.medals[1] || DHL::hud.medals[2] || DHL::hud.medals[3]; }

// Accepted only in phase 6. A request made while a ring is playing sets the state back to 1, so
// the next update restarts the ring from time 0 with the new kind.
void Overlay_StartDrillFeedbackRing(int32_t kind) {
  if (DHL::Phase() != 6) return;
  DHL::hud.ring_kind = kind;
  DHL::hud.ring_state = 1;
}

namespace drills_hud_local {
// The card shown for ever, visible, playing "Show"; null without a record.
OVERLAY_ELEMENT* ShowCard() {
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), DRILLS_SCORE_CARD, 1);
  if (!e) return nullptr;
  e->display_time_left = OVERLAY_FOREVER;
  // Auto-hide is cleared so that only an explicit hide takes the card down.
  e->flags = (e->flags | OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_HIDE_ALL) & ~OVERLAY_FLAG_AUTO_HIDE;
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, kShow, 0, nullptr, nullptr);
  return e;
}
}  // namespace drills_hud_local

void Overlay_UpdateDrillScoreCard() {
  DHL::HUD& h = DHL::hud;
  const bool challenge = DHL::Ask(DHL::S().CourtEval_IsChallengeActive);
  // An active challenge rules the score card out because both use the same overlay element with
  // different titles.
  const bool score_card = !challenge && DHL::S().CourtEval_GetDrillScore && !DHL::Ask(DHL::S().CourtEval_IsDrillScoreHidden);
  if (score_card && !h.score_card) {
    if (OVERLAY_ELEMENT* e = DHL::ShowCard()) {
      Overlay_SetElementValue(&e->parameters, DHL::kTitle, DRILLS_SCORE_TITLE);
      // Set only once the element exists, so a failed show is tried again on the next update.
      h.score_card = 1;
    }
  } else if (!score_card && h.score_card) {
    Overlay_Hide(Overlay_GetManager(), DRILLS_SCORE_CARD);
    h.score_card = 0;
  }
}

void Overlay_UpdateDrillFeedbackRing(float dt) {
  DHL::HUD& h = DHL::hud;
  const int32_t phase = DHL::Phase();
  // Leaving phase 6 drops a ring that is waiting or playing, so it cannot carry over into the next
  // attempt.
  if (phase != 6) {
    h.ring_state = h.ring_kind = 0;
    return;
  }
  if (!h.ring) return;
  // The starting update only zeroes the time and adds no dt, so the ring is drawn from its first
  // moment.
  if (h.ring_state == 1) {
    h.ring_time = 0.0f;
    h.ring_state = 2;
  } else if (h.ring_state == 2) {
    // Ring time runs at five times dt. With dt 0.25 each update adds 1.25, so an animation of
    // length 2.5 ends on the second update after the starting one.
    h.ring_time += DRILLS_RING_RATE * dt;
    if (h.ring_time >= DHL::Length(h.ring)) h.ring_state = 0;
  }
}

void Overlay_UpdateDrillChallengeCard() {
  const int32_t phase = DHL::Phase();
  int32_t kind = 0;
  if (DHL::Ask(DHL::S().CourtEval_IsChallengeActive))
    kind = phase == 0 ? 1 : (phase == 8 || (phase >= 10 && phase <= 13)) ? 0 : 2;
  // The card is rebuilt only when the kind changes, so its show animation does not restart on
  // every update.
  if (kind == DHL::hud.challenge_kind) return;
  Overlay_Hide(Overlay_GetManager(), DRILLS_SCORE_CARD);
  DHL::hud.challenge_kind = kind;
  if (kind == 0) return;
  OVERLAY_ELEMENT* e = DHL::ShowCard();
  // Without a record the card comes up on the next change.
  if (e) Overlay_SetElementValue(&e->parameters, DHL::kTitle, kind == 1 ? DRILLS_CHALLENGE_TITLE : DRILLS_CHALLENGE_PHASE_TITLE);
}

void Overlay_DrawDrillsChallengeHud() {
  const DHL::HUD& h = DHL::hud;
  if (!h.loaded || !DHL::S().Model_Draw) return;
  // The introduction model gets its colours per material through the lookup, while the ring passes
  // no lookup and takes one colour for the whole model.
  if (DHL::Phase() == 4 && h.intro) DHL::S().Model_Draw(h.intro, &Overlay_FindDrillMaterialColour, 0);
  if (h.ring_state == 2 && h.ring) DHL::S().Model_Draw(h.ring, nullptr, Overlay_GetDrillRingColour(h.ring_kind));
}

uint32_t Overlay_GetDrillRingColour(int32_t kind) {
  return kind >= 0 && kind < 3 ? DHL::colours_by_group(kind) : 0u;
}

void Overlay_UpdateDrillsChallengeHud(float dt) {
  DHL::HUD& h = DHL::hud;
  // Needs a started HUD, and then either the game mode override or a running drill.
  if (!h.loaded || !(GameMode_IsOverrideEnabled() || DHL::Ask(DHL::S().CourtEval_IsDrillRunning))) return;
  // Phase and hidden flag are read before the steps below, which can advance the drill, so the
  // switch works on the phase this update began with.
  const int32_t phase = DHL::Phase();
  const bool hidden = DHL::Ask(DHL::S().CourtEval_IsDrillScoreHidden);
  Overlay_UpdateDrillScoreCard();
  Overlay_UpdateDrillFeedbackRing(dt);
  Overlay_UpdateDrillChallengeCard();
  Overlay_UpdateDrillInput();
  Overlay_UpdateDrillTip();
  // 6. The score, the timer.
  if (DHL::Ask(DHL::S().CourtEval_IsDrillRunning) && !hidden && DHL::S().CourtEval_GetDrillScore)
    h.score = DHL::S().CourtEval_GetDrillScore();
  h.timer += dt;
  // 7. The introduction phases.
  switch (phase) {
    case 2:
      // Phase 2 lasts one update: it notes the player's speed, applies the introduction speed and
      // clears the counters that phases 3 and 4 rely on.
      h.intro_time = 0.0f;
      if (DHL::S().CourtEval_GetDrillPlayerSpeed) {
        h.saved_speed = DHL::S().CourtEval_GetDrillPlayerSpeed();
        h.speed_saved = 1;
      }
      if (DHL::S().CourtEval_SetDrillPlayerSpeed) DHL::S().CourtEval_SetDrillPlayerSpeed(DRILLS_INTRO_SPEED);
      h.frames = 0;
      DHL::Advance();
      break;
    case 3:
      // Counts updates rather than time: the counter starts at 0 in phase 2, so the sixth update
      // in phase 3 advances the drill.
      if (++h.frames >= DRILLS_INTRO_WAIT_FRAMES) {
        h.frames = 0;
        DHL::Advance();
      }
      break;
    case 4:
      // Speed comes back on the first update that is not paused. Later updates in this phase call
      // it again to no effect, because the saved flag is already clear.
      if (!DHL::Ask(DHL::S().CourtEval_IsDrillPaused)) DHL::RestoreSpeed();
      h.intro_time += dt;
      // Without an introduction model the phase ends on its first update.
      if (!h.intro || h.intro_time >= DHL::Length(h.intro)) DHL::Advance();
      break;
    case 5:
      if (DHL::Ask(DHL::S().CourtEval_IsDrillPaused) && DHL::S().CourtEval_SetDrillPaused)
        DHL::S().CourtEval_SetDrillPaused(0);
      // A pause that held through the introduction kept the speed at 25:
      // the attempt never starts with it.
      DHL::RestoreSpeed();
      DHL::Advance();
      break;
    default: break;
  }
}

void Overlay_UpdateDrillInput() {
  const OVERLAY_PANEL_SERVICES& p = Overlay_GetPanelServices();
  const auto pressed = [&p](int32_t slot) { return p.Online_GetInputPressed ? p.Online_GetInputPressed(slot) : 0u; };
  if (DHL::Ask(DHL::S().CourtEval_IsChallengeActive)) {
    // The drill's own request and a user's confirm are merged into one flag, so both arriving in
    // the same update advance the drill once.
    bool go = DHL::Ask(DHL::S().CourtEval_IsAdvanceRequested);
    const int32_t mode = DHL::S().CourtEval_GetDrillUserMode ? DHL::S().CourtEval_GetDrillUserMode() : 0;
    if (mode == 1) {
      const int32_t user = DHL::S().CourtEval_GetDrillUserSlot ? DHL::S().CourtEval_GetDrillUserSlot() : -1;
      // The slot is range-checked before use because it is -1 when no callback supplies one. In
      // mode 1 a confirm from any other user is ignored.
      if (user >= 0 && user < DHL::kSlots && (pressed(user) & DHL::kConfirm)) go = true;
    } else if (p.Online_IsAnyConfirmPressed && p.Online_IsAnyConfirmPressed()) {
      go = true;
    }
    if (go) DHL::Advance();
    // During a challenge the menu button is not looked at, even in phase 6.
    return;
  }
  if (DHL::Phase() != 6 || !DHL::Ask(DHL::S().CourtEval_AllowsDrillMenu)) return;
  for (int32_t slot = 0; slot < DHL::kSlots; ++slot)
    if (pressed(slot) & DHL::kMenuButton) {
      if (DHL::S().VelkoMenu_PushDrillsMenu) DHL::S().VelkoMenu_PushDrillsMenu();
      // Stops at the first slot that pressed, so several users pressing together open one menu.
      return;
    }
}

void Overlay_UpdateDrillTip() {
  DHL::HUD& h = DHL::hud;
  const bool tip = GameMode_GetLeagueMode() != DHL::kCareerLeagueMode && DHL::Ask(DHL::S().CourtEval_IsShowingTip);
  if (!tip) {
    if (h.tip_shown) Overlay_Hide(Overlay_GetManager(), DRILLS_TIP_ELEMENT);
    h.tip_shown = 0;
    return;
  }
  if (!h.tip_shown) {
    OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), DRILLS_TIP_ELEMENT, 1);
    // Leaves tip_shown at 0 when no element could be shown, so the next update tries again.
    if (!e) return;
    e->flags = (e->flags | OVERLAY_FLAG_VISIBLE) & ~OVERLAY_FLAG_AUTO_HIDE;
    e->display_time_left = OVERLAY_FOREVER;
    Overlay_QueueCommand(e, OVERLAY_COMMAND_EVENT, 0.0f, DHL::kShow, 0, nullptr, nullptr);
    Overlay_SetElementValue(&e->parameters, DHL::kTitle, DRILLS_TIP_TEXT);
    h.tip_shown = 1;
  }
  const int32_t mode = DHL::S().CourtEval_GetDrillUserMode ? DHL::S().CourtEval_GetDrillUserMode() : 0;
  // Repeated on every update while the tip is up, so the bound player follows changes made during
  // the tip.
  if ((mode == 2 || mode == 3) && DHL::S().GameText_BindDrillPlayer) DHL::S().GameText_BindDrillPlayer(0);
}

int32_t Overlay_IsDrillTipShown() { return DHL::hud.tip_shown; }

int32_t Overlay_GetDrillRingState() { return DHL::hud.ring_state; }
float Overlay_GetDrillRingTime() { return DHL::hud.ring_time; }
int32_t Overlay_GetDrillChallengeCardKind() { return DHL::hud.challenge_kind; }
float Overlay_GetDrillSavedSpeed() { return DHL::hud.saved_speed; }

// Tests all levels in rising order and keeps the last one reached. With thresholds 10, 20 and 30,
// a value of 25 gives level 2 and a value of 5 gives 0. Scoring modes other than 0 and 3 give no
// medal.
int32_t Overlay_GetDrillMedalLevel(float value) {
  const int32_t mode = DHL::S().CourtEval_GetDrillScoringMode ? DHL::S().CourtEval_GetDrillScoringMode() : -1;
  if ((mode != 3 && mode != 0) || !DHL::S().CourtEval_GetDrillThreshold) return 0;
  int32_t level = 0;
  for (int32_t l = 1; l <= DHL::kMedalLevels; ++l)
    if (value >= DHL::S().CourtEval_GetDrillThreshold(mode, l)) level = l;
  return level;
}

void* Overlay_GetDrillMedalTexture() {
  const int32_t mode = DHL::S().CourtEval_GetDrillScoringMode ? DHL::S().CourtEval_GetDrillScoringMode() : -1;
  if (mode == 2) return nullptr;
  const bool timed = DHL::Ask(DHL::S().CourtEval_IsDrillTimed);
  float value = 0.0f;
  if (timed) value = DHL::S().CourtEval_GetDrillTime ? DHL::S().CourtEval_GetDrillTime() : 0.0f;
  else if (!DHL::Ask(DHL::S().CourtEval_IsDrillScoreHidden) && DHL::S().CourtEval_GetDrillScore)
    value = DHL::S().CourtEval_GetDrillScore();
  int32_t level = Overlay_GetDrillMedalLevel(value);
  // An untimed drill shows the medal to aim for next: level 0 shows medal 1, level 2 shows medal
  // 3, and level 3 stays at 3.
  if (!timed) level = std::min(level + 1, DHL::kMedalLevels);
  // A timed drill that has reached no level still shows medal 1, so the empty entry 0 is never
  // returned. The result can still be null if that texture was not found.
  return DHL::hud.medals[level > 0 ? level : 1];
}

// ------------------------------------------------------------ knockout card

void Overlay_StartKnockoutCard() {
  // Cleared before the tests, so a start that is turned down leaves no earlier queue or state
  // behind.
  DHL::knockout = DHL::KNOCKOUT{};
  if (!GameMode_IsOverrideEnabled() || !DHL::Ask(DHL::S().CourtEval_IsDrillRunning)) return;
  if (CourtEval_GetDrillOptionWord() != 1) return;
  DHL::knockout.started = 1;
}

void Overlay_EndKnockoutCard() {
  if (DHL::knockout.started) Overlay_Hide(Overlay_GetManager(), KNOCKOUT_CARD);
  DHL::knockout = DHL::KNOCKOUT{};
}

int32_t Overlay_IsKnockoutCardStarted() { return DHL::knockout.started; }

void Overlay_RefillKnockoutCard() {
  if (OVERLAY_ELEMENT* e = DHL::Element(KNOCKOUT_CARD)) Overlay_FillKnockoutCard(e);
}
void Overlay_FillKnockoutCard(OVERLAY_ELEMENT* element) {
  if (element) DHL::Fill(element);
}

// Also returns 0 when the card has not been started. The caller has to deal with a refused
// elimination, since it is not kept for later.
int32_t Overlay_QueueKnockoutElimination(uint32_t name, uint32_t value) {
  DHL::KNOCKOUT& k = DHL::knockout;
  if (!k.started || k.count >= KNOCKOUT_QUEUE) return 0;
  // The next free slot, wrapping round: with head 3 and count 2, the entry goes to (3 + 2) % 4 =
  // 1.
  DHL::ELIMINATION& e = k.ring[(k.head + k.count) % KNOCKOUT_QUEUE];
  e = DHL::ELIMINATION{name, value, {}};
  for (int32_t i = 0; i < KNOCKOUT_PARTICIPANTS; ++i)
    e.portraits[i] = DHL::S().CourtEval_GetParticipantPortrait ? DHL::S().CourtEval_GetParticipantPortrait(i) : 0u;
  ++k.count;
  return 1;
}

void Overlay_UpdateKnockoutCard(float) {
  DHL::KNOCKOUT& k = DHL::knockout;
  // While the blocking element exists the whole card stands still; queued eliminations wait and
  // are not lost.
  if (!k.started || DHL::Element(KNOCKOUT_BLOCKER)) return;
  OVERLAY_ELEMENT* e = DHL::Element(KNOCKOUT_CARD);
  if (!e) {
    e = Overlay_Show(Overlay_GetManager(), KNOCKOUT_CARD, 1);
    if (!e) return;
    e->flags &= ~(OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL);
    Overlay_FillKnockoutCard(e);
  }
  // Events are held back until the element is ready. Until then the state does not move either, so
  // the show event is not skipped.
  if (e->state != OVERLAY_STATE_READY) return;
  // A missing phase callback gives -1 and so counts as inactive.
  const bool active = DHL::Phase() >= 2 && !DHL::Ask(DHL::S().CourtEval_IsDrillPlayerOut);
  switch (k.state) {
    case 0:
      if (!active) break;
      Overlay_SendElementEvent(e, DHL::kShow);
      // Starts at the participant count and clears the rows after it: three participants clear
      // rows 3 and 4. The test for i >= 0 guards the array against a negative count.
      for (int32_t i = DHL::S().CourtEval_CountParticipants ? DHL::S().CourtEval_CountParticipants() : 0;
           i < KNOCKOUT_PARTICIPANTS; ++i)
        if (i >= 0) Overlay_SetElementValue(&e->parameters, DHL::kRows[i], 0);
      k.state = 1;
      break;
    case 1:
      // A waiting elimination goes before hiding, so the queue is played out even when the drill
      // is no longer active.
      if (k.count) {
        // The rows of the entry's participants play their elimination.
        for (int32_t i = 0; i < KNOCKOUT_PARTICIPANTS; ++i)
          if (k.ring[k.head].portraits[i]) Overlay_SendElementEvent(e, DHL::kRows[i]);
        k.state = 2;
      } else if (!active) {
        Overlay_SendElementEvent(e, DHL::kHide);
        k.state = 0;
      }
      break;
    default:
      // The entry stays at the head until its row animations finish, because Fill reads the head's
      // portraits during that time.
      if (!DHL::Idle(e)) break;
      if (k.count) {
        // Copied out before its slot goes back to the queue. Going back to state 1 lets the next
        // entry, if there is one, start on the following update.
        const DHL::ELIMINATION taken = k.ring[k.head];
        k.head = (k.head + 1) % KNOCKOUT_QUEUE;
        --k.count;
        if (taken.name) Overlay_SendElementEvent(e, taken.name);
      }
      k.state = 1;
      break;
  }
}

int32_t Overlay_GetKnockoutCardState() { return DHL::knockout.state; }
int32_t Overlay_CountKnockoutEliminations() { return DHL::knockout.count; }

const char16_t* Overlay_GetKnockoutRowName(int32_t row) {
  const int32_t count = DHL::S().CourtEval_CountParticipants ? DHL::S().CourtEval_CountParticipants() : 0;
  // The row must be below both the current count and the fixed number of rows, since the count
  // comes from outside and may be larger.
  if (row < 0 || row >= count || row >= KNOCKOUT_PARTICIPANTS || !DHL::S().CourtEval_GetParticipantName) return nullptr;
  return DHL::S().CourtEval_GetParticipantName(row);
}

uint32_t Overlay_GetKnockoutRowEvent(int32_t row) {
  return row >= 0 && row < KNOCKOUT_PARTICIPANTS ? DHL::kRows[row] : 0u;
}

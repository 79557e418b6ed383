// The studio show, around the league and the re-tease (halftime_states.h).
#include <algorithm>

#include "camera/director/director.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "gameplay/rules/state/rules_state.h"
#include "presentation/events/game_story.h"
#include "presentation/flow/break_services.h"
#include "presentation/flow/halftime_states.h"
#include "presentation/flow/quarter_states.h"
#include "presentation/flow/retease.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/highlight_packages.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/highlight_reel.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"
#include "ui/menu/ui_system.h"

// FillRows indexes this table with the same j it passes to Presentation_GetLeagueListEntry, so row
// j always shows entry j. The order of the rows is therefore the order of the games on the list.
const LEAGUE_LIST_ROW LEAGUE_LIST_ROWS[4] = {
    {0xfbb86850u, 0xd3cd0077u, 0xee05a038u, 0x3528fefcu},
    {0x62b139eau, 0x4ac451cdu, 0x770cf182u, 0xac21af46u},
    {0x15b6097cu, 0x3dc3615bu, 0x000bc114u, 0xdb269fd0u},
    {0x8bd29cdfu, 0xa3a7f4f8u, 0x9e6f54b7u, 0x45420a73u},
};

namespace studio_states_local {

// Seconds in the state, compared with elapsed. Until this has passed STUDIO_SHOW_STATE::Update
// does nothing at all, while the league's shorter limit below holds back only the skip press.
constexpr float kStudioSkipAfter = 4.0f;
constexpr float kLeagueSkipAfter = 3.0f;
constexpr float kSpeechWait = 4.0f;
constexpr float kSpeechLeft = 1.0f;
// The shortest time a list page stays up, and also the amount of speech that must be left before
// the speech is used to time the pages.
constexpr float kPageMinimum = 4.0f;
constexpr float kMixFade = 2.0f;
constexpr int32_t kComparisonGlobal = 22;
constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kReteasePackage = 4;
constexpr int32_t kHalftimePeriod = 3;
constexpr float kBlackFade = 0.5f;
constexpr int32_t kFadeLayer = 2;

const FLOW_SHOW_SERVICES& S() { return Flow_GetShowServices(); }
const FLOW_BREAK_SERVICES& B() { return Flow_GetBreakServices(); }

// An element that is loaded but lacks the visible flag counts as absent, so HideShown does nothing
// for a panel that is not on screen.
OVERLAY_ELEMENT* FindShown(uint32_t hash) {
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), hash, nullptr);
  return e && (e->flags & OVERLAY_FLAG_VISIBLE) ? e : nullptr;
}
void HideShown(uint32_t hash) {
  if (OVERLAY_ELEMENT* e = FindShown(hash)) Overlay_HideElement(e);
}
OVERLAY_ELEMENT* Show(uint32_t hash) {
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), hash, FLOW_BREAK_LAYER);
  // The flags are set here as well, so FindShown and HideShown recognise the element from this
  // moment on.
  if (e) e->flags = (e->flags | OVERLAY_FLAG_VISIBLE) & ~OVERLAY_FLAG_HIDDEN;
  return e;
}
void SceneEvent(uint32_t element, uint32_t event) {
  if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) VelkoMenu_UpdateSceneElements(ui, element, event);
}
// Code 2 hides the element; any other code plays its "out".
void HideOrOut(uint32_t element, int32_t code) {
  if (code == FLOW_EXIT_SKIP)
    HideShown(element);
  else
    SceneEvent(element, HALFTIME_SCENE_OUT);
}
// Without the audio entry the answer is 0, which meets every speech condition below. The panels
// then leave on their minimum time alone.
float SpeechLeft() { return S().Audio_GetSequenceTimeLeft ? S().Audio_GetSequenceTimeLeft() : 0.0f; }
void StopSpeech() {
  if (Flow_GetServices().Audio_StopSequence) Flow_GetServices().Audio_StopSequence();
}
int32_t SkipPressed() {
  const FLOW_SERVICES& f = Flow_GetServices();
  return f.Player_PollSkipPress && f.Player_PollSkipPress(nullptr, 0, 0) ? 1 : 0;
}
void FadeMix(float to) {
  if (B().Audio_FadeMixLevel) B().Audio_FadeMixLevel(-1.0f, to, kMixFade);
}
void GameEvent210(int32_t global) {
  Script_SetGlobalNumber(0, global);
  ScriptBind_RaiseGameEvent(STUDIO_GAME_EVENT);
}
// The next league game's two teams on the subject wipe and their logos.
void ArmWipe(const SCHEDULE_GAME* game) {
  if (!game) return;
  auto* wipe = static_cast<TRANSITION_SUBJECT_WIPE*>(Presentation_GetSubjectWipeTransition());
  // Team 1 goes first here, while BindTeams gives team 0 to its first parameter. Keep the two
  // orders apart when changing either.
  TRANSITION_SUBJECT_WIPE::SetSubjects(wipe, RosterData_GetGameTeam1(game), RosterData_GetGameTeam0(game));
  Presentation_LoadLeagueGameLogos(game);
}
void BindTeams(OVERLAY_ELEMENT* e, const SCHEDULE_GAME* game, uint32_t p0, uint32_t p1) {
  if (!e || !game || !S().Overlay_SetTeamParameter) return;
  S().Overlay_SetTeamParameter(e, p0, RosterData_GetGameTeam0(game));
  S().Overlay_SetTeamParameter(e, p1, RosterData_GetGameTeam1(game));
}
uint8_t* Telemetry() {
  return S().Overlay_GetHalftimeTelemetryRecord ? S().Overlay_GetHalftimeTelemetryRecord() : nullptr;
}
// Builds the word byte by byte, so the record needs no alignment and is little-endian on every
// host. PutWord is the exact inverse: 0x00970000 is stored as 00 00 97 00.
uint32_t Word(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
void PutWord(uint8_t* p, uint32_t w) {
  for (int32_t i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(w >> (8 * i));
}

// Ends the whole segment from its running child: the child finishes with
// the skip's code and the segment's own effect hands over.
void SkipSegment(FLOW_STATE* segment, FLOW_STATE_TRANSITION_EXECUTION* effect) {
  // The child finishes before the segment's pointers are cleared, so its Exit receives the skip
  // code and can hide its panel at once. Setting effect then makes the segment's Update return
  // early, so a second press cannot start another skip. Speech is stopped here for whichever child
  // was running.
  if (segment->activeChild) FLOW_STATE::Finish(segment->activeChild, FLOW_EXIT_SKIP);
  segment->activeChild = nullptr;
  segment->next = nullptr;
  segment->effect = effect;
  effect->Start(segment, FLOW_EXIT_SKIP);
  StopSpeech();
}

// The list state that is currently entered, or null. The game event handler receives only an event
// number, so this is how it reaches the page counter. Enter sets it and Exit clears it.
AROUND_THE_LEAGUE_LIST_STATE* list_state = nullptr;

// With refill 0, the first fill, rows with a game are only bound and rows without one get their
// empty event. With refill 1, a page turn, rows with a game are bound and get their refill event,
// and rows without one are sent nothing. A null element skips the binding, but the scene events
// still go out. The parameters are applied once, after all four rows are bound.
void FillRows(OVERLAY_ELEMENT* e, int32_t refill) {
  for (int32_t j = 0; j < 4; ++j) {
    const SCHEDULE_GAME* game = Presentation_GetLeagueListEntry(j);
    if (game) {
      BindTeams(e, game, LEAGUE_LIST_ROWS[j].team0, LEAGUE_LIST_ROWS[j].team1);
      if (refill) SceneEvent(LEAGUE_LIST_ELEMENT, LEAGUE_LIST_ROWS[j].refill_event);
    } else if (!refill) {
      SceneEvent(LEAGUE_LIST_ELEMENT, LEAGUE_LIST_ROWS[j].empty_event);
    }
  }
  if (e && S().Overlay_ApplyElementParameters) S().Overlay_ApplyElementParameters(e);
}

}  // namespace studio_states_local

namespace SSL = studio_states_local;

// ---- the studio show ----

void STUDIO_SHOW_STATE::Enter() {
  // Takes the mix level down for the length of the show. Exit brings it back to 1, whichever way
  // the show ends.
  SSL::FadeMix(0.0f);
  SSL::GameEvent210(0);
  Camera_ResetDirector();
  SSL::SceneEvent(HALFTIME_STUDIO_SET_ELEMENT, HALFTIME_SCENE_IN);
  Presentation_RebuildGameStory();
  Presentation_BuildTopFives();
  if (Presentation_HasNextLeagueGame()) SSL::ArmWipe(Presentation_GetLeagueGame(0));
  FLOW_TREE_SEQUENCE::Enter();
}

void STUDIO_SHOW_STATE::Update(float) {
  // A running effect means the hand-over has already begun. The time limit also covers the normal
  // way out: a sequence whose children finish within 4 s still waits here before leaving.
  if (effect || elapsed <= SSL::kStudioSkipAfter) return;
  if (SSL::SkipPressed()) {
    SSL::SkipSegment(this, Presentation_HasLeagueHighlights() ? Presentation_GetCutTransition()
                                                              : Presentation_GetWipeTransition());
    // SkipSegment stops the speech but not a reel, and the highlights child does not stop its reel
    // on Exit either, so the skip has to do it here.
    if (Replay_IsReelPlaying()) Replay_StopReel(Replay_GetCurrentReel());
    return;
  }
  if (activeChild) return;
  childFinished = 0;
  LeaveNow();
}

void STUDIO_SHOW_STATE::Exit(int32_t code) {
  Overlay_HideAll(Overlay_GetManager(), 1);
  if (uint8_t* record = SSL::Telemetry()) {
    uint32_t w = SSL::Word(record);
    // Bit 16 records whether the show was skipped, and bits 17 to 24 hold the whole seconds spent
    // in it, modulo 256. A skip at 75.8 s gives 75 << 17 | 1 << 16 = 0x970000. Both fields are
    // cleared first and the other bits are kept, because AROUND_THE_LEAGUE_STATE::Exit writes bit
    // 25 of the same word.
    w = (w & ~(1u << 16)) | (code == FLOW_EXIT_SKIP ? 1u << 16 : 0u);
    w = (w & ~(0xFFu << 17)) | (static_cast<uint32_t>(static_cast<int32_t>(elapsed)) & 0xFFu) << 17;
    SSL::PutWord(record, w);
  }
  SSL::FadeMix(1.0f);
}

void STUDIO_SHOW_TEAM_STATS_STATE::Enter() {
  if (OVERLAY_ELEMENT* e = SSL::Show(STUDIO_TEAM_STATS_ELEMENT)) e->flags |= 0x2u;
}
void STUDIO_SHOW_TEAM_STATS_STATE::Update(float) {
  // Leaves during the last second of the speech, so the panel's out overlaps its end. With 10 s of
  // speech starting on entry, that is just after 9 s; with no speech it is just after 4 s.
  if (elapsed > SSL::kSpeechWait && SSL::SpeechLeft() < SSL::kSpeechLeft) LeaveNow();
}
void STUDIO_SHOW_TEAM_STATS_STATE::Exit(int32_t code) { SSL::HideOrOut(STUDIO_TEAM_STATS_ELEMENT, code); }

void STUDIO_SHOW_HIGHLIGHTS_STATE::Enter() {
  const int32_t started =
      SSL::S().FrontEndPage_StartStudioHighlightReel && SSL::S().FrontEndPage_StartStudioHighlightReel();
  // When no reel starts, done is already 1 and the first Update leaves.
  done = started ? 0 : 1;
}
void STUDIO_SHOW_HIGHLIGHTS_STATE::Update(float) {
  // The studio set is out while the reel is in phase 6 and in at all other times. The event is
  // sent again on each update, so the set follows the reel without any stored state.
  SSL::SceneEvent(HALFTIME_STUDIO_SET_ELEMENT, Replay_IsReelInPhase6() ? HALFTIME_SCENE_OUT : HALFTIME_SCENE_IN);
  if (!Replay_IsReelPlaying() || Replay_IsReelEnding()) done = 1;
  if (done) LeaveNow();
}
void STUDIO_SHOW_HIGHLIGHTS_STATE::Exit(int32_t) {
  done = 0;
  // The last update may have sent the set out, so it is brought back for whatever follows.
  SSL::SceneEvent(HALFTIME_STUDIO_SET_ELEMENT, HALFTIME_SCENE_IN);
}

void STUDIO_SHOW_PLAYER_COMPARISON_STATE::Enter() {
  if (OVERLAY_ELEMENT* e = SSL::Show(STUDIO_PLAYER_COMPARISON_ELEMENT)) e->flags |= 0x2u;
  SSL::GameEvent210(SSL::kComparisonGlobal);
  // The league segment is rebuilt while this panel is up, but only with a schedule and with league
  // data that is both started and ready. Otherwise the earlier build stays in place.
  if (RosterData_HasSchedule() && Presentation_IsLeagueDataStarted() && Presentation_IsLeagueDataReady())
    Presentation_RebuildAroundTheLeague();
}
void STUDIO_SHOW_PLAYER_COMPARISON_STATE::Update(float) {
  // Unlike the team stats panel, this one waits for the speech to run out completely.
  if (elapsed > SSL::kSpeechWait && SSL::SpeechLeft() == 0.0f) LeaveNow();
}
void STUDIO_SHOW_PLAYER_COMPARISON_STATE::Exit(int32_t code) {
  if (code == FLOW_EXIT_SKIP) {
    SSL::HideShown(STUDIO_PLAYER_COMPARISON_ELEMENT);
    SSL::StopSpeech();
  } else {
    SSL::SceneEvent(STUDIO_PLAYER_COMPARISON_ELEMENT, HALFTIME_SCENE_OUT);
  }
}

// ---- around the league ----

int32_t AROUND_THE_LEAGUE_STATE::IsAvailable() { return Presentation_HasLeagueHighlights(); }

void AROUND_THE_LEAGUE_STATE::Enter() {
  SSL::SceneEvent(HALFTIME_STUDIO_SET_ELEMENT, HALFTIME_SCENE_IN);
  // Each highlight game adds 1 to the index on entry, so starting from -1 makes the first one show
  // game 0. This has to come before the sequence enters.
  Presentation_SetLeagueGameIndex(-1);
  if (Presentation_HasNextLeagueGame()) SSL::ArmWipe(Presentation_GetLeagueGame(0));
  FLOW_TREE_SEQUENCE::Enter();
}

void AROUND_THE_LEAGUE_STATE::Update(float) {
  if (effect) return;
  // Only the skip waits for the 3 s. A sequence with no child left leaves at once, even earlier.
  if (elapsed > SSL::kLeagueSkipAfter && SSL::SkipPressed()) {
    SSL::SkipSegment(this, Presentation_GetWipeTransition());
    return;
  }
  if (activeChild) return;
  childFinished = 0;
  LeaveNow();
}

void AROUND_THE_LEAGUE_STATE::Exit(int32_t code) {
  if (uint8_t* record = SSL::Telemetry()) {
    // The seconds spent here go into the byte after the first word, modulo 256. The skip flag is
    // bit 25 of that word, just above the studio show's seconds.
    record[4] = static_cast<uint8_t>(static_cast<int32_t>(elapsed));
    uint32_t w = SSL::Word(record);
    w = (w & ~(1u << 25)) | (code == FLOW_EXIT_SKIP ? 1u << 25 : 0u);
    SSL::PutWord(record, w);
  }
}

int32_t AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE::IsAvailable() { return Presentation_HasNextLeagueGame(); }

void AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE::Enter() {
  Presentation_SetLeagueGameIndex(Presentation_GetLeagueGameIndex() + 1);
  const SCHEDULE_GAME* game = Presentation_GetLeagueGame(Presentation_GetLeagueGameIndex());
  const SCHEDULE_GAME* current = Presentation_GetCurrentLeagueGame();
  const int32_t kind = current ? Presentation_GetLeagueGameKind(current) : 0;
  // A kind outside 0 to 2, or a failed show, leaves element null, and Update then leaves at once.
  // With no current game, kind 0 is used.
  element = kind >= 0 && kind < 3 ? SSL::Show(LEAGUE_GAME_ELEMENTS[kind]) : nullptr;
  if (element) {
    SSL::SceneEvent(element->name_hash, HALFTIME_SCENE_IN);
    SSL::BindTeams(element, game, LEAGUE_TEAM_PARAMETER_0, LEAGUE_TEAM_PARAMETER_1);
    if (kind == 1 && SSL::S().Overlay_SetPlayerParameter)
      SSL::S().Overlay_SetPlayerParameter(element, LEAGUE_STAR_PARAMETER, Presentation_GetLeagueGameStar(game));
  }
  SSL::GameEvent210(0);
}

void AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE::Update(float) {
  if (!element || (elapsed > SSL::kSpeechWait && SSL::SpeechLeft() < SSL::kSpeechLeft)) LeaveNow();
}

void AROUND_THE_LEAGUE_HIGHLIGHT_GAME_STATE::Exit(int32_t code) {
  const int32_t further = Presentation_GetLeagueGameIndex() + 1;
  // Prepares the wipe for the game after this one. At index 0 of 3 games it is armed with game 1;
  // at index 2, further is 3 and the wipe keeps its subjects.
  if (further < Presentation_GetLeagueGameCount()) SSL::ArmWipe(Presentation_GetLeagueGame(further));
  if (element) {
    if (code == FLOW_EXIT_SKIP)
      Overlay_HideElement(element);
    else
      SSL::SceneEvent(element->name_hash, HALFTIME_SCENE_OUT);
  }
  element = nullptr;
}

int32_t AROUND_THE_LEAGUE_LIST_STATE::IsAvailable() { return Presentation_HasLeagueListEntries(); }

void AROUND_THE_LEAGUE_LIST_STATE::Enter() {
  page = 0;
  pageClock = 0.0f;
  pageTime = 0.0f;
  SSL::list_state = this;
  Presentation_SetLeagueListPage(0);
  Presentation_SetLeagueListActive(1);
  SSL::GameEvent210(0);
  // Everything is hidden before the list is shown; the other way round, this call would take the
  // list down too.
  Overlay_HideAll(Overlay_GetManager(), 1);
  if (SSL::S().UI_AddGameEventHandler) SSL::S().UI_AddGameEventHandler(AROUND_THE_LEAGUE_LIST_HANDLER::HandleGameEvent);
  OVERLAY_ELEMENT* e = SSL::Show(LEAGUE_LIST_ELEMENT);
  if (e) e->flags &= ~0x6u;
  SSL::FillRows(e, 0);
}

void AROUND_THE_LEAGUE_LIST_STATE::Update(float dt) {
  // Zero means not timed yet, so the speech is sampled on every update until more than 4 s of it
  // is left, which allows for a line that starts late. The time is then fixed: 24 s over 3 pages
  // gives 8 s a page. With 9 s over 3 pages the result is 3 s, and the 4 s minimum applies
  // instead. The max with 1 prevents a division by zero.
  if (pageTime == 0.0f) {
    const float left = SSL::SpeechLeft();
    if (left > SSL::kPageMinimum)
      pageTime = left / static_cast<float>(std::max(1, Presentation_GetLeagueListPageCount()));
  }
  pageClock += dt;
  if (pageClock <= std::max(SSL::kPageMinimum, pageTime)) return;
  pageClock = 0.0f;
  // The page number is not changed here. It moves on when HandleGameEvent receives
  // LEAGUE_LIST_NEXT_PAGE.
  SSL::SceneEvent(LEAGUE_LIST_ELEMENT, LEAGUE_LIST_PAGE_EVENT);
  if (!Presentation_HasLeagueListPage(page + 1)) LeaveNow();
}

void AROUND_THE_LEAGUE_LIST_STATE::Exit(int32_t code) {
  SSL::HideShown(LEAGUE_LIST_ELEMENT);
  // Must name the same function that Enter registered. After this the list no longer listens for
  // page events, and list_state can be cleared below.
  if (SSL::S().UI_RemoveGameEventHandler) SSL::S().UI_RemoveGameEventHandler(AROUND_THE_LEAGUE_LIST_HANDLER::HandleGameEvent);
  if (code == FLOW_EXIT_SKIP) SSL::StopSpeech();
  page = 0;
  pageClock = 0.0f;
  pageTime = 0.0f;
  Presentation_SetLeagueListPage(0);
  Presentation_SetLeagueListActive(0);
  SSL::list_state = nullptr;
}

int32_t AROUND_THE_LEAGUE_LIST_HANDLER::HandleGameEvent(uint32_t event) {
  if (event != LEAGUE_LIST_NEXT_PAGE) return 0;
  if (AROUND_THE_LEAGUE_LIST_STATE* s = SSL::list_state) {
    ++s->page;
    // The page is set before FillRows runs, because FillRows asks for entries by row number only
    // and never passes a page.
    Presentation_SetLeagueListPage(s->page);
  }
  SSL::FillRows(SSL::FindShown(LEAGUE_LIST_ELEMENT), 1);
  return 1;
}

// ---- the re-tease ----

int32_t RETEASE_STATE::IsAvailable() {
  if (Overlay_IsPresentationBlocked() || Flow_IsHistoricGame()) return 0;
  if (GameMode_GetLeagueMode() == SSL::kCareerLeagueMode && GameMode_GetCareerStage() == 1) return 0;
  // Asks for package row 4, the one Presentation_ReteaseRecipe serves, without naming a team or a
  // player.
  if (!Replay_IsMomentAvailable(nullptr, nullptr, nullptr, SSL::kReteasePackage)) return 0;
  return Rules_GetState()->period == SSL::kHalftimePeriod ? 1 : 0;
}

void RETEASE_STATE::Enter() {
  started = 0;
  Presentation_PrepareRetease();
  skipTime = FLOW_NEVER;
  if (SSL::S().Main_StartBlackFade) SSL::S().Main_StartBlackFade(SSL::kBlackFade);
  if (SSL::S().Main_SetScreenFadeLayer) SSL::S().Main_SetScreenFadeLayer(SSL::kFadeLayer);
  if (SSL::S().Main_HoldScreenFade) SSL::S().Main_HoldScreenFade();
}

void RETEASE_STATE::Update(float) {
  // Enter only prepares the re-tease, so its start waits here, under the black fade, until it is
  // ready. The started flag makes this happen once. If nothing is playing after the call, the last
  // test of this same update leaves the state.
  if (!started && Presentation_IsReteaseReady()) {
    Presentation_PlayRetease();
    started = 1;
  }
  if (Replay_IsReelInPhase6() && SSL::S().Main_ReleaseScreenFade) SSL::S().Main_ReleaseScreenFade();
  if (started && (!Presentation_IsReteasePlaying() || Replay_IsReelEnding())) LeaveNow();
}

void RETEASE_STATE::Exit(int32_t) {
  // Update releases the fade only in phase 6 of the reel. Releasing it here too keeps the screen
  // from staying black when the state ends before that.
  if (SSL::S().Main_ReleaseScreenFade) SSL::S().Main_ReleaseScreenFade();
}

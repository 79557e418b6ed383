/*
 * Drives three legends presentations: a player introduction, a winner card and a ladder recap.
 * Each keeps its state in one static struct, which start, update, close and end calls move along
 * through the services table. Handlers linked into the UI read the same structs while a scene is
 * up: parameter handlers expand text tokens, material handlers bind portraits, and an event
 * handler names the ladder's rows. State therefore has to be filled before an element is shown,
 * and stays valid until the end call unlinks or clears it.
 */
#include "presentation/overlay/panels/legends_overlays.h"

#include <cstdio>
#include <utility>

#include "engine/math/angle.h"

#include "presentation/hud/league_materials.h"
#include "presentation/overlay/overlay_text.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "presentation/service_calls.h"

namespace legends_overlays_local {

LEGENDS_SERVICES services;
LEGENDS_INTRO_STATE intro = {};
LEGENDS_WINNER_STATE winner = {};
LEGENDS_LADDER_STATE ladder = {};
LEGENDS_INTRO_HANDLER intro_handler;
LEGENDS_WINNER_HANDLER winner_handler;
LEGENDS_LADDER_HANDLER ladder_listeners;

// A portrait request answered: bound and shown when it has arrived, else
// hidden with the element's missing mark set.
int BindPortrait(GFX_SCENE_NODE* node, uint32_t request, KZUIELEMENT* e, const PLAYERDATA* player);
LEGENDS_LADDER_PARAMETER_HANDLER ladder_handler;
int32_t ladder_attached = 0;

constexpr uint32_t kPlayer = "PLAYER"_kzhash;
constexpr uint32_t kTeam = "TEAM"_kzhash;
constexpr uint32_t kRung = "RUNG"_kzhash;
constexpr uint32_t kScore = "SCORE"_kzhash;
constexpr uint32_t kHome = "HOME"_kzhash;
constexpr uint32_t kAway = "AWAY"_kzhash;
constexpr uint32_t kSideText = "SIDE_TEXT"_kzhash;
constexpr uint32_t kSidePlayers[3] = {"PLAYER1"_kzhash, "PLAYER2"_kzhash, "PLAYER3"_kzhash};
constexpr uint32_t kFirstRungEvent = "FirstRung"_kzhash;
constexpr uint32_t kFinishedEvent = "LadderFinished"_kzhash;

using service_calls::Ask;
using service_calls::Run;
const LEGENDS_SERVICES& S() { return services; }

// A token part read as a small number "0".."max - 1"; -1 otherwise.
int32_t ReadIndex(const char16_t** cursor, int32_t max) {
  // The field arrives as a hash, so it is compared with the hash of each candidate's decimal text.
  // With max 3, "2" gives 2 and "3" gives -1. The field is consumed either way, so a caller that
  // wants to try another reading must save the cursor first.
  const uint32_t hash = Overlay_ReadTokenField(cursor);
  for (int32_t n = 0; n < max; ++n) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    if (Util_HashString(text, KZHASH_NO_LIMIT) == hash) return n;
  }
  return -1;
}

void LinkAtEnd(KZLOCALIZE_PARAMETER_HANDLER* h) {
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  // Unlinking comes before head->prev is used: if the handler were already last, head->prev would
  // be the handler itself and the ring would close on it. It also makes a repeated call a move to
  // the end, not a second entry.
  h->Unlink();
  h->prev = head->prev;
  h->next = head;
  head->prev->next = h;
  head->prev = h;
}

// The heading from the camera to a player, less the camera's heading, as
// a signed 16-bit angle.
int32_t ViewAngle(const PLAYERDATA* player) {
  float cx = 0.0f, cz = 0.0f, px = 0.0f, pz = 0.0f;
  Ask(S().Camera_GetPosition, &cx, &cz);
  Ask(S().Player_GetModelPosition, player, &px, &pz);
  const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(px - cx, pz - cz));
  // Cutting the difference to 16 bits makes it wrap around the full circle. A player at 16 seen by
  // a camera heading of 65520 gives -65504, which becomes 32: slightly to one side, not almost a
  // full turn away.
  return static_cast<int16_t>(static_cast<uint16_t>(to - Ask(S().Camera_GetHeading)));
}

void ClearLadder() {
  const int32_t attached = ladder_attached;
  // The rung scores sit in this struct too, so they are reset with the rest.
  ladder = LEGENDS_LADDER_STATE{};
  ladder_attached = attached;
}

uint32_t ScrollEvent(int32_t scroll) {
  char text[16];
  // Two digits with a leading zero: a scroll of 4 asks for the event "Scroll04".
  std::snprintf(text, sizeof text, "Scroll%02d", static_cast<int>(scroll));
  return Util_HashString(text, KZHASH_NO_LIMIT);
}

void ShowRecap() {
  LEGENDS_LADDER_STATE& l = ladder;
  Ask(S().Element_Show, l.element);
  // The single-rung case is tested first, so it wins even for a finished ladder.
  if (l.rungs <= 1) Run(S().Element_SendEvent, l.element, kFirstRungEvent);
  else if (l.finished) Run(S().Element_SendEvent, l.element, kFinishedEvent);
  else Run(S().Element_SendEvent, l.element, ScrollEvent(l.scroll));
}

void EndRecap() {
  // The element's name is read from the state here, so the state may be cleared only after the
  // removal.
  Run(S().Element_Remove, ladder.element);
  Run(S().Cache_Release, LEGENDS_RECAP_KEY);
  Run(S().Overlay_SetScorebugHold, 0u);
  ClearLadder();
}

}  // namespace legends_overlays_local

namespace LOL = legends_overlays_local;

void Overlay_SetLegendsServices(const LEGENDS_SERVICES* services) {
  // The table is copied, so the caller's struct need not outlive the call; null puts back a
  // default table.
  LOL::services = services ? *services : LEGENDS_SERVICES{};
}
const LEGENDS_SERVICES& Overlay_GetLegendsServices() { return LOL::services; }

// ---- the introduction
const LEGENDS_INTRO_STATE& Overlay_GetLegendsIntro() { return LOL::intro; }

LEGENDS_INTRO_HANDLER* Overlay_StartLegendsIntro(int32_t a, int32_t b, int32_t c) {
  LEGENDS_INTRO_STATE& i = LOL::intro;
  if (i.active) return nullptr;
  int32_t kind = 0;
  switch (LOL::Ask(LOL::S().GameType_GetLegendsContest)) {
    case LEGENDS_CONTEST_HORSE: kind = 4; break;
    case LEGENDS_CONTEST_TWENTY_ONE: kind = 3; break;
    case LEGENDS_CONTEST_LADDER: {
      const int32_t per_side = LOL::Ask(LOL::S().GameType_GetPlayersPerSide);
      // The kind picks the scene from LEGENDS_INTRO_SCENES, and 0 means no introduction: a ladder
      // that is neither two nor three per side gets none.
      kind = per_side == 2 ? 1 : per_side == 3 ? 2 : 0;
      break;
    }
    default: break;
  }
  if (!kind) return nullptr;
  // Built in a local copy, so a start that finds no player leaves the stored state untouched.
  LEGENDS_INTRO_STATE next{};
  next.kind = kind;
  for (int32_t id : {a, b, c}) {
    // The list ends at the first zero or unresolved id, which keeps the players packed from index
    // 0. Ids 5, 0, 7 give at most one player.
    if (!id) break;
    if (const PLAYERDATA* p = LOL::Ask(LOL::S().Overlay_GetSubjectPlayer, id)) next.players[next.count++] = p;
    else break;
  }
  if (!next.count) return nullptr;
  // Taken before the players are sorted by angle, so the team stays that of the first id passed
  // in, whoever ends up leftmost.
  next.team = LOL::Ask(LOL::S().Player_GetClub, next.players[0]);
  next.active = 1;
  // Stored before the packages are asked for, because the loaded call ignores an introduction that
  // isn't active.
  i = next;
  LOL::Run(LOL::S().Cache_Load, "logos_small.iff", LEGENDS_LOGOS_KEY);
  LOL::Run(LOL::S().Cache_Load, "legendsplayerintro.iff", LEGENDS_INTRO_KEY);
  LOL::LinkAtEnd(&LOL::intro_handler);
  return &LOL::intro_handler;
}

void Overlay_OnLegendsIntroLoaded(int32_t loaded) {
  LEGENDS_INTRO_STATE& i = LOL::intro;
  if (!i.active) return;
  if (!loaded) {
    Overlay_EndLegendsIntro();
    return;
  }
  // Left to right as the camera sees them: smallest angle first.
  if (i.count >= 2) {
    int32_t angles[3];
    for (int32_t k = 0; k < i.count; ++k) angles[k] = LOL::ViewAngle(i.players[k]);
    // Selection sort that swaps angles and players together, so both arrays keep matching. Angles
    // 300, -200, 50 become -200, 300, 50 and then -200, 50, 300. Token index 0 is from then on the
    // leftmost player.
    for (int32_t k = 0; k + 1 < i.count; ++k) {
      int32_t best = k;
      for (int32_t m = k + 1; m < i.count; ++m)
        if (angles[m] < angles[best]) best = m;
      std::swap(angles[k], angles[best]);
      std::swap(i.players[k], i.players[best]);
    }
  }
  LOL::Ask(LOL::S().Element_Show, LEGENDS_INTRO_SCENES[i.kind]);
}

void Overlay_CloseLegendsIntro() {
  LEGENDS_INTRO_STATE& i = LOL::intro;
  if (!i.active) return;
  const uint32_t element = LEGENDS_INTRO_SCENES[i.kind];
  // With no element there is no closing animation to wait for, so the introduction ends at once.
  if (!LOL::Ask(LOL::S().Element_Exists, element)) {
    Overlay_EndLegendsIntro();
    return;
  }
  LOL::Run(LOL::S().Element_SendEvent, element, LEGENDS_EVENT_OUT);
  // From here the update waits for the scene to fall idle before it ends the introduction; without
  // this mark an idle scene that is simply being shown would be ended too.
  i.closing = 1;
}

void Overlay_UpdateLegendsIntro(float) {
  const LEGENDS_INTRO_STATE& i = LOL::intro;
  if (i.active && i.closing && LOL::Ask(LOL::S().Element_IsSceneIdle, LEGENDS_INTRO_SCENES[i.kind]))
    Overlay_EndLegendsIntro();
}

void Overlay_EndLegendsIntro() {
  LEGENDS_INTRO_STATE& i = LOL::intro;
  // Nothing to release for an intro that never started.
  if (!i.kind) return;
  i.active = 0;
  LOL::intro_handler.Unlink();
  // The kind still selects the scene to remove, so the state is reset last. That reset also makes
  // a second end call return early.
  LOL::Run(LOL::S().Element_Remove, LEGENDS_INTRO_SCENES[i.kind]);
  LOL::Run(LOL::S().Cache_Release, LEGENDS_LOGOS_KEY);
  LOL::Run(LOL::S().Cache_Release, LEGENDS_INTRO_KEY);
  i = LEGENDS_INTRO_STATE{};
}

intptr_t LEGENDS_INTRO_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const LEGENDS_INTRO_STATE& i = LOL::intro;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == LOL::kPlayer) {
    const int32_t n = LOL::ReadIndex(cursor, 3);
    // ReadIndex allows 0 to 2, but the introduction may hold fewer players: with two, index 2 is
    // refused here.
    if (n < 0 || n >= i.count || !i.players[n]) return 0;
    const PLAYERDATA* p = i.players[n];
    GameText_ExpandPlayerToken(pipe, &p, cursor);
    return 1;
  }
  // Kind 2, the three-per-side ladder, has no team text, so its team token is left unexpanded.
  if (part == LOL::kTeam && i.kind != 2 && i.team) {
    const TEAMDATA* t = i.team;
    GameText_ExpandTeamToken(pipe, &t, cursor);
    return 1;
  }
  return 0;
}

// ---- the winner card
const LEGENDS_WINNER_STATE& Overlay_GetLegendsWinner() { return LOL::winner; }

void Overlay_StartLegendsWinner(int32_t subject) {
  // Cleared before the subject is looked up, so a failed start leaves state 0 and no earlier
  // winner behind.
  LOL::winner = LEGENDS_WINNER_STATE{};
  const PLAYERDATA* w = subject ? LOL::Ask(LOL::S().Overlay_GetSubjectPlayer, subject) : nullptr;
  if (!w) return;
  if (!LOL::winner_handler.IsLinked()) UI_SYSTEM::AddMaterialCallbackHandler(VelkoMenu_GetUiSystem(), &LOL::winner_handler);
  LOL::winner.card = LOL::Ask(LOL::S().GameType_GetLegendsContest) == LEGENDS_CONTEST_TWENTY_ONE ? 0 : 1;
  // Set before the element is shown, since the material handler turns down requests while there is
  // no winner.
  LOL::winner.winner = w;
  LOL::Ask(LOL::S().Element_Show, LEGENDS_WINNER_ELEMENT);
  LOL::winner.state = 1;
}

void Overlay_UpdateLegendsWinner(float) {
  LEGENDS_WINNER_STATE& w = LOL::winner;
  // State 1 waits until the element has its values; the events then go out once, because state 2
  // fails this test on later updates.
  if (w.state != 1 || !LOL::Ask(LOL::S().Element_HasValues, LEGENDS_WINNER_ELEMENT)) return;
  LOL::Run(LOL::S().Element_SendEvent, LEGENDS_WINNER_ELEMENT, LEGENDS_WINNER_EVENTS[w.card]);
  LOL::Run(LOL::S().Element_QueueHoldAndHide, LEGENDS_WINNER_ELEMENT, LEGENDS_WINNER_HOLD, LEGENDS_EVENT_OUT);
  w.state = 2;
}

int32_t Overlay_IsLegendsWinnerUp() {
  // The state stays at 2 after the queued hide has run, so the element itself has to be asked
  // whether the card is still up.
  return LOL::winner.state != 0 && LOL::Ask(LOL::S().Element_Exists, LEGENDS_WINNER_ELEMENT) ? 1 : 0;
}
int32_t Overlay_GetLegendsWinnerCard() { return LOL::winner.card; }
void Overlay_EndLegendsWinner() {
  LOL::winner_handler.Unlink();
  LOL::winner = LEGENDS_WINNER_STATE{};
}

int LEGENDS_WINNER_HANDLER::HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) {
  KZUIELEMENT* e = child ? child : element;
  auto* node = static_cast<GFX_SCENE_NODE*>(material);
  // Returning 0 declines the request; the winner's portrait element is the one name answered here.
  if (!node || !e || e->name != LEGENDS_WINNER_PORTRAIT || !LOL::winner.winner) return 0;
  return LOL::BindPortrait(node, request, e, LOL::winner.winner);
}

int legends_overlays_local::BindPortrait(GFX_SCENE_NODE* node, uint32_t request, KZUIELEMENT* e,
                                         const PLAYERDATA* player) {
  GFX_TEXTURE* portrait = player ? LOL::Ask(LOL::S().Overlay_FindPortrait, player) : nullptr;
  // A null portrait is bound as well, so a texture from an earlier player doesn't stay on the
  // node. The pass mask then hides the node, and a later call that finds the portrait shows it and
  // removes the missing mark.
  Gfx_SetSceneTexture(node, request ? request : LEAGUE_MATERIAL_TEXTURE_PARAMETER, portrait);
  node->pass_mask = portrait ? 0xFFFFFFFFu : 0u;
  if (KZUIDATABASE* values = UiElement_Database(e)) {
    if (portrait) {
      values->Remove(LEAGUE_MATERIAL_MISSING);
    } else {
      const UI_VALUE missing = UI_VALUE::Int(1);
      values->Set(LEAGUE_MATERIAL_MISSING, &missing);
    }
  }
  return 1;
}

LEGENDS_WINNER_HANDLER* Overlay_GetLegendsWinnerHandler() { return &LOL::winner_handler; }

// ---- the ladder recap
const LEGENDS_LADDER_STATE& Overlay_GetLadderRecap() { return LOL::ladder; }

void Overlay_StartLadderRecap(int32_t finished, uint32_t element) {
  LEGENDS_LADDER_STATE& l = LOL::ladder;
  if (l.active) return;
  const LEGENDS_SERVICES& s = LOL::S();
  // The current rung counts from 0, so a current rung of 4 gives 5 rungs. With a game type present
  // its rung count is added, and any contest but the ladder is refused before the state changes.
  int32_t rungs = LOL::Ask(s.Ladder_GetCurrentRung) + 1;
  if (LOL::Ask(s.GameType_Exists)) {
    if (LOL::Ask(s.GameType_GetLegendsContest) != LEGENDS_CONTEST_LADDER) return;
    rungs += LOL::Ask(s.GameType_GetRungCount);
    // An unfinished recap records the running game's score under the current rung, where the SCORE
    // token reads it.
    if (!finished)
      Overlay_SetLadderRungScore(LOL::Ask(s.Ladder_GetCurrentRung), LOL::Ask(s.Game_GetSideScore, 0),
                                 LOL::Ask(s.Game_GetSideScore, 1));
  }
  l.active = 1;
  l.finished = finished;
  l.element = element;
  l.rungs = rungs;
  // Any answer but 2 counts as three per side, the same rule the token handler uses for its side
  // size.
  l.three_per_side = LOL::Ask(s.Ladder_GetTeamSize) != 2;
  // Places the scroll relative to the ladder's end: 5 rungs of 14 give 4, and a full ladder gives
  // 13.
  l.scroll = rungs - LOL::Ask(s.Ladder_GetTotalRungs) + 13;
  LOL::Run(s.Overlay_SetScorebugHold, 1u);
  const int32_t columns = l.three_per_side ? 3 : 2;
  // Limited by both the rung count and the table size. The portraits are asked for before the
  // package load so that they can be on their way when the scene asks for them.
  for (int32_t r = 0; r < rungs && r < LEGENDS_RUNGS; ++r)
    for (int32_t c = 0; c < columns; ++c)
      if (const PLAYERDATA* p = LOL::Ask(s.Ladder_GetRungPlayer, r, c)) LOL::Run(s.Overlay_RequestPortrait, p);
  LOL::Run(s.Cache_Load, "legendsrecap.iff", LEGENDS_RECAP_KEY);
  l.state = 1;
  l.time = 0.0f;
}

void Overlay_UpdateLadderRecap(float dt) {
  LEGENDS_LADDER_STATE& l = LOL::ladder;
  if (!l.active) return;
  const LEGENDS_SERVICES& s = LOL::S();
  const float before = l.time;
  l.time += dt;
  // True in the one update that passes the mark, however large the step. From 2.98 a step of 0.04
  // reaches 3.02 and fires for 3.0; the next update starts at 3.02 and doesn't. Changing state
  // sets the time to zero, so marks are measured from the state's start.
  auto crossed = [&](float at) { return before < at && l.time >= at; };
  auto change = [&](int32_t state) {
    l.state = state;
    l.time = 0.0f;
  };
  switch (l.state) {
    case 1:
      // The recap waits here for as long as the package takes; a close moves it on to state 5
      // instead.
      if (LOL::Ask(s.Cache_IsLoaded, LEGENDS_RECAP_KEY)) {
        LOL::ShowRecap();
        change(2);
      }
      break;
    case 2:
      // A lone rung stays up longer before its scroll step.
      if (crossed(l.rungs <= 1 ? 3.5f : 3.0f)) {
        // When the recap already covers the ladder's last rung there is nothing to scroll to, yet
        // the states still advance to the wait in 4.
        if (l.rungs < LOL::Ask(s.Ladder_GetTotalRungs)) {
          LOL::Run(s.Element_SendEvent, l.element, LEGENDS_EVENT_RUNG_SCROLL);
          LOL::Run(s.Element_SendEvent, l.element, LOL::ScrollEvent(l.scroll));
        }
        change(3);
      }
      break;
    case 3:
      if (crossed(0.62f)) change(4);
      break;
    case 5:
      if (crossed(2.0f)) LOL::EndRecap();
      break;
    default: break;  // 4 waits for the close
  }
}

void Overlay_CloseLadderRecap() {
  LEGENDS_LADDER_STATE& l = LOL::ladder;
  if (!l.active) return;
  LOL::Run(LOL::S().Element_SendEvent, l.element, LEGENDS_EVENT_OUT);
  // Accepted from any state. State 5 gives the out animation two seconds before the recap is
  // removed, and another close starts that time again.
  l.state = 5;
  l.time = 0.0f;
}

void Overlay_SetLadderRungScore(int32_t rung, int32_t first, int32_t second) {
  // The table holds fourteen rungs; any other index would write past it.
  if (rung < 0 || rung >= LEGENDS_RUNGS) return;
  LOL::ladder.scores[rung][0] = first;
  LOL::ladder.scores[rung][1] = second;
}

void Overlay_ClearLadderRungScores() {
  for (auto& pair : LOL::ladder.scores) pair[0] = pair[1] = 0;
}

void Overlay_AttachLadderHandlers() {
  LOL::ladder_attached = 1;
  LOL::LinkAtEnd(&LOL::ladder_handler);
  UI_SYSTEM* ui = VelkoMenu_GetUiSystem();
  // The listener joins two UI lists through two base classes, each with its own link, so each is
  // tested by its qualified name. Attaching twice therefore adds no second entry.
  if (!LOL::ladder_listeners.KZUIMATERIALCALLBACKHANDLER::IsLinked())
    UI_SYSTEM::AddMaterialCallbackHandler(ui, &LOL::ladder_listeners);
  if (!LOL::ladder_listeners.KZUIGAMEEVENTHANDLER::IsLinked()) UI_SYSTEM::AddGameEventHandler(ui, &LOL::ladder_listeners);
}

void Overlay_DetachLadderHandlers() {
  LOL::ladder_handler.Unlink();
  LOL::ladder_listeners.KZUIMATERIALCALLBACKHANDLER::Unlink();
  LOL::ladder_listeners.KZUIGAMEEVENTHANDLER::Unlink();
  LOL::ladder_attached = 0;
  // Ending an active recap here also releases its package and the scorebug hold, which would
  // otherwise outlast the handlers.
  if (LOL::ladder.active) LOL::EndRecap();
}

intptr_t LEGENDS_LADDER_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                  const char16_t** cursor) {
  const LEGENDS_LADDER_STATE& l = LOL::ladder;
  const LEGENDS_SERVICES& s = LOL::S();
  const int32_t side_size = LOL::Ask(s.Ladder_GetTeamSize) == 2 ? 2 : 3;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == LOL::kRung) {
    const int32_t row = LOL::ReadIndex(cursor, LEGENDS_RUNGS);
    // Rows past the recap's rung count are refused even where the table has room, so with no recap
    // started the rung tokens expand to nothing.
    if (row < 0 || row >= l.rungs) return 0;
    // The field after the row is either SCORE or a column number, and reading it moves the cursor.
    // The saved position lets the same field be read again as a column.
    const char16_t* at = *cursor;
    if (Overlay_ReadTokenField(cursor) == LOL::kScore) {
      GAMETEXT_ARGS().Int(l.scores[row][0]).Int(l.scores[row][1]).Write(pipe, LEGENDS_SCORE_FORMAT);
      return 1;
    }
    *cursor = at;
    // The side size is the limit, so column 2 is refused in a two-per-side ladder.
    const int32_t column = LOL::ReadIndex(cursor, side_size);
    const PLAYERDATA* p = column >= 0 ? LOL::Ask(s.Ladder_GetRungPlayer, row, column) : nullptr;
    if (!p) return 0;
    GameText_ExpandPlayerToken(pipe, &p, cursor);
    return 1;
  }
  if (part == LOL::kHome || part == LOL::kAway) {
    const int32_t side = part == LOL::kAway ? 1 : 0;
    const uint32_t word = Overlay_ReadTokenField(cursor);
    for (int32_t n = 0; n < 3; ++n) {
      if (word != LOL::kSidePlayers[n]) continue;
      // While a recap is active the away side comes from the ladder's current rung; the home side,
      // and both sides otherwise, come from the game.
      const PLAYERDATA* p = side == 1 && l.active ? LOL::Ask(s.Ladder_GetRungPlayer, LOL::Ask(s.Ladder_GetCurrentRung), n)
                                                  : LOL::Ask(s.Game_GetSidePlayer, side, n);
      if (!p) return 0;
      GameText_ExpandPlayerToken(pipe, &p, cursor);
      return 1;
    }
    return 0;
  }
  if (part == LOL::kSideText) {
    GameText_WriteTextId(pipe, LEGENDS_SIDE_TEXTS[side_size == 2 ? 0 : 1]);
    return 1;
  }
  return 0;
}

namespace legends_overlays_local {

// The rung index (1..14) the element or one of its parents carries; 0 none.
int32_t RungOf(KZUIELEMENT* e) {
  // The nearest element that carries the value decides: an out-of-range number there gives 0, and
  // the parents above aren't tried. The depth limit bounds the walk. Rungs count from 1, which
  // leaves 0 free for none, so callers subtract 1 to index a table.
  for (int32_t depth = 0; e && depth < 16; ++depth, e = e->Parent()) {
    int32_t rung = 0;
    if (KZUIDATABASE::GetInt(UiElement_Database(e), LEGENDS_RUNG_VALUE, &rung)) return rung >= 1 && rung <= LEGENDS_RUNGS ? rung : 0;
  }
  return 0;
}

// The scene's rung-by-column names and per-rung names, by our own spelling.
struct ROW_NAMES {
  // Hashed at compile time from "RungA0" to "RungN3": the letter is the row and the digit the
  // column. Columns 0 to 2 are players and 3 is the rung's own name, so row 2, column 3 is
  // "RungC3".
  uint32_t names[LEGENDS_RUNGS][4];
  constexpr ROW_NAMES() : names() {
    for (int32_t r = 0; r < LEGENDS_RUNGS; ++r)
      for (int32_t c = 0; c < 4; ++c) {
        char text[] = {'R', 'u', 'n', 'g', static_cast<char>('A' + r), static_cast<char>('0' + c), 0};
        names[r][c] = Util_HashNameConst(text);
      }
  }
};
constexpr ROW_NAMES kRowNames;

}  // namespace legends_overlays_local

uint32_t Overlay_GetLadderRowName(int32_t row, int32_t column) {
  // 0 stands for a row or column outside the table.
  return row >= 0 && row < LEGENDS_RUNGS && column >= 0 && column < 4 ? LOL::kRowNames.names[row][column] : 0;
}

int LEGENDS_LADDER_HANDLER::HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) {
  KZUIELEMENT* e = child ? child : element;
  auto* node = static_cast<GFX_SCENE_NODE*>(material);
  if (!node || !e) return 0;
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t column = 0; column < 3; ++column) {
      if (e->name != LEGENDS_PORTRAITS[side][column]) continue;
      const LEGENDS_LADDER_STATE& l = LOL::ladder;
      // Two-per-side ladders use columns 1 and 2.
      const int32_t n = l.three_per_side ? column : column - 1;
      const PLAYERDATA* player = nullptr;
      const int32_t rung = LOL::RungOf(e);
      // A portrait on side 1 inside a rung row shows that rung's player. With no rung, or no
      // player there, the next line falls back to the game's side.
      if (n >= 0 && side == 1 && rung) player = LOL::Ask(LOL::S().Ladder_GetRungPlayer, rung - 1, n);
      if (n >= 0 && !player) player = LOL::Ask(LOL::S().Game_GetSidePlayer, side, n);
      // Column 0 of a two-per-side ladder gets here with no player, which hides its portrait.
      return LOL::BindPortrait(node, request, e, player);
    }
  return 0;
}

int LEGENDS_LADDER_HANDLER::HandleEvent(uint32_t event, uintptr_t a, uintptr_t, uintptr_t c) {
  const auto* sub = reinterpret_cast<const UI_VALUE*>(a);
  auto* e = reinterpret_cast<KZUIELEMENT*>(c);
  // The tag is tested before the payload, which is compared as a hash and has that meaning only
  // under this tag.
  if (event != LEGENDS_ROW_COMMAND || !sub || sub->tag != UI_TAG_HASH || sub->payload != LEGENDS_ROW_SUB_EVENT || !e)
    return 0;
  const int32_t rung = LOL::RungOf(e);
  KZUIDATABASE* values = UiElement_Database(e);
  if (!rung || !values) return 0;
  const LEGENDS_LADDER_STATE& l = LOL::ladder;
  int32_t row = rung - 1;
  // Three-per-side rows follow the ladder's length.
  if (l.three_per_side) row += LOL::Ask(LOL::S().Ladder_GetTotalRungs) - LEGENDS_RUNGS;
  if (row < 0 || row >= LEGENDS_RUNGS) return 0;
  int32_t column = e->name == LEGENDS_RUNG_NAME_ELEMENT ? 3 : -1;
  // Two-per-side ladders skip the first column element, and the other two keep their column
  // numbers 1 and 2. A rung name element has already set column 3, so the loop doesn't run for it.
  for (int32_t k = l.three_per_side ? 0 : 1; k < 3 && column < 0; ++k)
    if (e->name == LEGENDS_COLUMN_ELEMENTS[k]) column = k;
  if (column < 0) return 0;
  const UI_VALUE name = UI_VALUE::Hash(Overlay_GetLadderRowName(row, column));
  values->Set(LEGENDS_ROW_NAME_VALUE, &name);
  return 1;
}

LEGENDS_LADDER_HANDLER* Overlay_GetLadderHandler() { return &LOL::ladder_listeners; }

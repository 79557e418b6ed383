/*
 * Drives the on-screen bars of the 21 and HORSE contests and the overlay shown while a HORSE shot
 * is aimed. Both bars are static objects whose Update finds or shows the scene element, waits
 * until it is live and then sends it events as visibility changes. Reset has to come first,
 * because it takes the player count that the later calls test. In HORSE, queued letters wait in a
 * ring; Update pops one when the bar is idle and opens a popup, and the popup's close callback
 * passes the result on to the bar.
 */
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"

#include <cstdio>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/twenty_one.h"
#include "league/game_mode/settings/unlocks.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/subject_resolvers.h"
#include "ui/text/game_text_language.h"

namespace horse_twenty_one_local {

constexpr uint32_t kClearFlags = OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL;
constexpr int32_t kTwentyOnePriority = 1, kHorsePriority = 4, kAimPriority = 9;
constexpr int32_t kGameKindHorse = 2, kGameKindTwentyOne = 7;
constexpr int32_t kControllerSlots = 4;
constexpr float kMessageSeconds = 2.0f;
constexpr int32_t kMessageTexts = 134;  // overlay texts 134..137

SCOREBUG_TWENTY_ONE twenty_one;
HORSE_SCOREBUG horse;

const SCOREBUG_SERVICES& S() { return Overlay_GetScorebugServices(); }
// A zero event is dropped here, so callers can pass the result of the event getters below without
// testing it for a bad index.
void Send(OVERLAY_ELEMENT* e, uint32_t event) {
  if (e && event && S().Overlay_SendElementEvent) S().Overlay_SendElementEvent(e, event);
}
OVERLAY_ELEMENT* Find(uint32_t name) { return Overlay_FindElement(Overlay_GetManager(), name, nullptr); }
// The value is written to the element alone and not kept, so a call made while the scene has no
// element has no effect on one shown later.
void SetPriority(uint32_t scene, int32_t priority) {
  if (OVERLAY_ELEMENT* e = Find(scene)) {
    e->draw_priority = priority;
    e->placement_pending = 1;
  }
}
void SetLayout(uint32_t scene, int32_t value) {
  OVERLAY_ELEMENT* e = Find(scene);
  if (e && S().Overlay_SetSceneIntValue) S().Overlay_SetSceneIntValue(e, SCOREBUG_LAYOUT_VALUE, value);
}

// The scene events are the name hashes of texts of the form
// "<TABLE>_<index>", which the scenes name the same way.
uint32_t Named(const char* table, int32_t index) {
  // The longest name built here is HORSE_LETTER_SHORT_WORD_5, 25 characters and the terminator, so
  // 48 bytes leave room. A longer table name has to stay within that, as snprintf would cut it and
  // the hash would match no scene event.
  char text[48];
  std::snprintf(text, sizeof text, "%s_%d", table, index);
  return Util_HashNameConst(text);
}

// The kind test is what makes the unchecked static_cast valid; under another game type, or none,
// the result is null.
GAMETYPE_21* TwentyOneGame() {
  GAMETYPE_BASE* t = GameType_GetCurrent();
  return t && t->GetKind() == kGameKindTwentyOne ? static_cast<GAMETYPE_21*>(t) : nullptr;
}
GAMETYPE_HORSE* HorseGame() {
  GAMETYPE_BASE* t = GameType_GetCurrent();
  return t && t->GetKind() == kGameKindHorse ? static_cast<GAMETYPE_HORSE*>(t) : nullptr;
}
// The 21 game type's player of a row; null beyond its players.
const PLAYERDATA* TwentyOnePlayer(int32_t row) {
  // Goes from row to key to actor to player record, and gives null as soon as the game or the
  // actor is missing.
  GAMETYPE_21* game = TwentyOneGame();
  if (!game) return nullptr;
  const GAME_ACTOR* actor = GameType_Find21Player(game->GetKey(row));
  return actor ? Overlay_GetPlayerOfActor(actor) : nullptr;
}

}  // namespace horse_twenty_one_local

namespace HTL = horse_twenty_one_local;

uint32_t Overlay_GetTwentyOneInEvent(int32_t count) {
  return count >= 2 && count <= SCOREBUG_TWENTY_ONE_PLAYERS ? HTL::Named("TWENTY_ONE_IN", count) : 0;
}
uint32_t Overlay_GetTwentyOneOutEvent(int32_t count) {
  return count >= 2 && count <= SCOREBUG_TWENTY_ONE_PLAYERS ? HTL::Named("TWENTY_ONE_OUT", count) : 0;
}
uint32_t Overlay_GetTwentyOneCueEvent(int32_t index) {
  return index >= 0 && index < SCOREBUG_TWENTY_ONE_PLAYERS ? HTL::Named("TWENTY_ONE_CUE", index) : 0;
}
uint32_t Overlay_GetTwentyOneNameElement(int32_t index) {
  return index >= 0 && index < SCOREBUG_TWENTY_ONE_PLAYERS ? HTL::Named("TWENTY_ONE_PLAYER", index) : 0;
}
// The index is players x 5 + variant, so four players with variant 5 give 25, the top of the
// range.
uint32_t Overlay_GetHorseIntroEvent(int32_t index) {
  return index >= 0 && index <= 25 ? HTL::Named("HORSE_INTRO", index) : 0;
}
uint32_t Overlay_GetHorseLetterEvent(int32_t set, int32_t letters) {
  static const char* const kSets[] = {"HORSE_LETTER", "HORSE_LETTER_SHORT_WORD", "HORSE_LETTER_WORD"};
  // The range test has to come before kSets is indexed. Set 1 with 3 letters gives
  // HORSE_LETTER_SHORT_WORD_3; no letters, or a sixth, gives 0.
  if (set < 0 || set > 2 || letters < 1 || letters > 5) return 0;
  return HTL::Named(kSets[set], letters);
}
// With 1 to 5 letters each player has his own five indexes: player 0 has 1..5 and player 3 has
// 16..20, which is why 20 is the limit.
uint32_t Overlay_GetHorsePlayerLettersEvent(int32_t index) {
  return index >= 0 && index <= 20 ? HTL::Named("HORSE_PLAYER_LETTERS", index) : 0;
}
uint32_t Overlay_GetHorsePlayerOutEvent(int32_t player) {
  return player >= 0 && player < SCOREBUG_HORSE_PLAYERS ? HTL::Named("HORSE_PLAYER_OUT", player) : 0;
}
uint32_t Overlay_GetHorseOutCardEvent(int32_t variant_three) { return HTL::Named("HORSE_OUT_CARD", variant_three ? 3 : 5); }

SCOREBUG_BASE* Overlay_GetTwentyOneScorebug() { return &HTL::twenty_one; }
SCOREBUG_BASE* Overlay_GetHorseScorebug() { return &HTL::horse; }
SCOREBUG_TWENTY_ONE* Overlay_GetTwentyOne() {
  return static_cast<SCOREBUG_TWENTY_ONE*>(Overlay_GetScorebugOfKind(SCOREBUG_KIND_TWENTY_ONE));
}
HORSE_SCOREBUG* Overlay_GetHorse() { return static_cast<HORSE_SCOREBUG*>(Overlay_GetScorebugOfKind(SCOREBUG_KIND_HORSE)); }

// ---- 21 ----

void SCOREBUG_TWENTY_ONE::Reset() {
  SCOREBUG_BASE::Reset();
  shown = 0;
  records_set = 0;
  // The count is stored as the rules give it, without clamping. The loop below is therefore
  // bounded by the array as well, and Update refuses a count outside 2..5.
  player_count = static_cast<int32_t>(GameType_GetRuleWord(4));
  for (ENTRY& e : entries) e = {};
  for (int32_t i = 0; i < player_count && i < SCOREBUG_TWENTY_ONE_PLAYERS; ++i)
    entries[i].current = HTL::TwentyOnePlayer(i);
}

void SCOREBUG_TWENTY_ONE::Update(float) {
  // With a count outside the range no element is even looked up, and the loops below can index
  // entries by player_count without a further test.
  if (player_count < 2 || player_count > SCOREBUG_TWENTY_ONE_PLAYERS) return;
  OVERLAY_ELEMENT* e =
      Scorebug_FindOrShowElement(SCOREBUG_TWENTY_ONE_SCENE, HTL::kClearFlags, 0.0f, HTL::kTwentyOnePriority);
  if (!e) return;
  // A new element takes the players' records as its values.
  if (!records_set || !e->parameters) {
    for (int32_t i = 0; i < player_count; ++i)
      Overlay_SetPlayerParameter(&e->parameters, Overlay_GetTwentyOneNameElement(i), entries[i].current, 0, 0);
    records_set = 1;
  }
  // Leaving before shown is changed means the in event is not used up on an element that is not
  // live; it goes out on the first live update instead.
  if (!Scorebug_IsElementLive(e)) return;
  const int32_t visible = IsVisible();
  if (!shown && visible) {
    shown = 1;
    HTL::Send(e, Overlay_GetTwentyOneInEvent(player_count));
  } else if (shown && !visible) {
    shown = 0;
    HTL::Send(e, Overlay_GetTwentyOneOutEvent(player_count));
  }
  if (shown)
    for (int32_t i = 0; i < player_count; ++i) {
      // A changed record moves the old one to previous. If A is replaced by B, current is B and
      // previous is A until the next change.
      const PLAYERDATA* now = HTL::TwentyOnePlayer(i);
      if (now == entries[i].current) continue;
      entries[i].previous = entries[i].current;
      entries[i].current = now;
    }
}

void SCOREBUG_TWENTY_ONE::CuePlayer(int32_t index) {
  if (!shown || index < 0 || index >= player_count) return;
  HTL::Send(HTL::Find(SCOREBUG_TWENTY_ONE_SCENE), Overlay_GetTwentyOneCueEvent(index));
}

// Unlike the comparison in Update this shifts without testing for a change, so a second call with
// the same player leaves previous equal to current. A row at or past the player count gets a null
// current.
void SCOREBUG_TWENTY_ONE::RefreshPlayer(int32_t index) {
  if (index < 0 || index >= SCOREBUG_TWENTY_ONE_PLAYERS) return;
  entries[index].previous = entries[index].current;
  entries[index].current = index < player_count ? HTL::TwentyOnePlayer(index) : nullptr;
}

const PLAYERDATA* SCOREBUG_TWENTY_ONE::GetPlayer(int32_t index) const {
  return index >= 0 && index < SCOREBUG_TWENTY_ONE_PLAYERS ? entries[index].current : nullptr;
}
const PLAYERDATA* SCOREBUG_TWENTY_ONE::GetPreviousPlayer(int32_t index) const {
  return index >= 0 && index < SCOREBUG_TWENTY_ONE_PLAYERS ? entries[index].previous : nullptr;
}

void SCOREBUG_TWENTY_ONE::SetLayoutValue(int32_t value) { HTL::SetLayout(SCOREBUG_TWENTY_ONE_SCENE, value); }
void SCOREBUG_TWENTY_ONE::SetPriority(int32_t value) { HTL::SetPriority(SCOREBUG_TWENTY_ONE_SCENE, value); }

// ---- HORSE ----

void HORSE_SCOREBUG::ClearEntries() {
  for (PLAYER& p : players) p = {};
  player_count = 0;
  letters.Clear();
  popup = {};
}

void HORSE_SCOREBUG::Reset() {
  SCOREBUG_BASE::Reset();
  // State 0 makes the next appearance play the intro; Stop sets 1 instead, after which the bar
  // would come back with the plain in event.
  state = 0;
  ClearEntries();
  message_timer = 0.0f;
  GAMETYPE_HORSE* game = HTL::HorseGame();
  variant = game ? game->GetWordLength() : 5;
  const int32_t count = static_cast<int32_t>(GameType_GetRuleWord(4));
  // Leaving here keeps player_count at 0, and Update's state 0 then never sends an intro.
  if (!game || count < 2 || count > SCOREBUG_HORSE_PLAYERS) return;
  player_count = count;
  // A user's colour is his controller slot's; the computer players take
  // the slots no user of the field holds, in order.
  int32_t used[HTL::kControllerSlots] = {};
  // All users' slots are marked before any are handed out, or a computer player listed early could
  // take a later user's colour. With slots none, 0, none, 2 the marked ones are 0 and 2, and the
  // two computer players get 1 and 3.
  for (int32_t i = 0; i < count; ++i) {
    const GAME_ACTOR* a = game->GetShooter(i);
    const int32_t slot = a ? (a->controller ? a->controller->user_slot : -1) : -1;
    if (slot >= 0 && slot < HTL::kControllerSlots) used[slot] = 1;
  }
  int32_t next_free = 0;
  for (int32_t i = 0; i < count; ++i) {
    const GAME_ACTOR* a = game->GetShooter(i);
    int32_t slot = a ? (a->controller ? a->controller->user_slot : -1) : -1;
    if (slot < 0 || slot >= HTL::kControllerSlots) {
      while (next_free < HTL::kControllerSlots && used[next_free]) ++next_free;
      // At most four shooters share four slots, so a free one is always left and the 0 is only a
      // guard.
      slot = next_free < HTL::kControllerSlots ? next_free++ : 0;
    }
    players[i].subject = 248 + i;  // the contest's participant subjects
    players[i].colour = GameMode_GetTeamColorEntry(slot);
  }
}

void HORSE_SCOREBUG::Stop() {
  state = 1;
  ClearEntries();
}

// The count is the shooter's total, not an increment, since Update stores it over the old one. It
// reaches the players array only when the event is popped.
int32_t HORSE_SCOREBUG::QueueLetterEvent(int32_t player, int32_t count, int32_t out) {
  return letters.Push({player, count, out});
}

// Writes the text value before sending the event that shows it. Types 0..3 pick texts 134..137. A
// message sent while another shows replaces its text and starts the two seconds again.
void HORSE_SCOREBUG::ShowMessage(int32_t type) {
  OVERLAY_ELEMENT* e = HTL::Find(SCOREBUG_HORSE_SCENE);
  if (!e) return;
  const uint32_t text = type >= 0 && type <= 3 ? Overlay_GetPresentationText(HTL::kMessageTexts + type) : 0u;
  Overlay_SetElementValue(&e->parameters, SCOREBUG_HORSE_MESSAGE_VALUE, text);
  HTL::Send(e, SCOREBUG_EVENT_HORSE_MESSAGE);
  message_timer = HTL::kMessageSeconds;
}

uint32_t HORSE_SCOREBUG::GetPlayerColour(int32_t index) const {
  return index >= 0 && index < player_count ? players[index].colour : 0xff000000u;
}

// Sets the close callback before anything is queued, then queues the letter event and the hide
// behind it. Closing the popup is what updates the bar. Letters outside 1..5 queue no event, only
// the hide.
void HORSE_SCOREBUG::ShowLetterPopup() {
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), SCOREBUG_HORSE_LETTER_POPUP, 3);
  if (!e) return;
  Overlay_SetCloseCallback(e, &HORSE_SCOREBUG::LetterPopupClosed);
  const int32_t set = !GameText_IsEnglish() ? 0 : variant == 3 ? 1 : 2;
  if (const uint32_t event = Overlay_GetHorseLetterEvent(set, popup.letters))
    Overlay_QueueCommand(e, OVERLAY_COMMAND_EVENT, 0.0f, event, 0, nullptr, nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
}

// The callback gets no scorebug pointer, so it asks for the current HORSE bar and stops if another
// kind has taken over.
void HORSE_SCOREBUG::LetterPopupClosed(OVERLAY_ELEMENT*) {
  HORSE_SCOREBUG* self = Overlay_GetHorse();
  if (!self) return;
  const HORSE_LETTER_EVENT& p = self->popup;
  OVERLAY_ELEMENT* bar = HTL::Find(SCOREBUG_HORSE_SCENE);
  // Player 2 with 3 letters sends index 13.
  HTL::Send(bar, Overlay_GetHorsePlayerLettersEvent(p.player * 5 + p.letters));
  if (p.out) HTL::Send(bar, Overlay_GetHorsePlayerOutEvent(p.player));
  OVERLAY_ELEMENT* card = Overlay_Show(Overlay_GetManager(), SCOREBUG_HORSE_OUT_CARD, 3);
  if (!card) return;
  Overlay_QueueCommand(card, OVERLAY_COMMAND_EVENT, 0.0f, Overlay_GetHorseOutCardEvent(self->variant == 3), 0,
                       nullptr, nullptr);
  Overlay_QueueCommand(card, OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
}

void HORSE_SCOREBUG::Update(float dt) {
  OVERLAY_ELEMENT* e = Scorebug_FindOrShowElement(SCOREBUG_HORSE_SCENE, HTL::kClearFlags, SCOREBUG_FOREVER,
                                                  HTL::kHorsePriority);
  // Nothing below runs until the element is live, so the message time does not run down and state
  // does not move on before then.
  if (!Scorebug_IsElementLive(e)) return;
  if (message_timer > 0.0f) {
    message_timer -= dt;
    if (message_timer <= 0.0f) {
      // Setting the timer to exactly 0 keeps the end event from being sent again on the next
      // update.
      message_timer = 0.0f;
      HTL::Send(e, SCOREBUG_EVENT_HORSE_MESSAGE_END);
    }
  }
  // The blocking element counts as hidden, so the bar goes out for it and comes back once it is
  // gone.
  const int32_t wanted = IsVisible() && !HTL::Find(SCOREBUG_HORSE_BLOCKER) ? 1 : 0;
  switch (state) {
    case 0:
      if (wanted && HTL::HorseGame() && player_count >= 2 && player_count <= SCOREBUG_HORSE_PLAYERS) {
        // Three players with variant 5 send intro 20.
        HTL::Send(e, Overlay_GetHorseIntroEvent(player_count * 5 + variant));
        state = 2;
      }
      break;
    case 1:
      if (wanted) {
        HTL::Send(e, SCOREBUG_EVENT_IN);
        state = 2;
      }
      break;
    default:
      if (!wanted) {
        HTL::Send(e, SCOREBUG_EVENT_HORSE_MESSAGE_END);
        HTL::Send(e, SCOREBUG_EVENT_OUT);
        state = 1;
      } else if (letters.read != -1 && Scorebug_IsSceneIdle(e)) {
        // Letters are popped only in the shown state with the scene idle, so they stay in the ring
        // while the bar is hidden or still playing something.
        letters.Pop(&popup);
        // The player number comes from the caller of QueueLetterEvent unchecked, so it is tested
        // here before it indexes the array.
        if (popup.player >= 0 && popup.player < player_count) players[popup.player].letters = popup.letters;
        ShowLetterPopup();
      }
      break;
  }
}

void HORSE_SCOREBUG::SetLayoutValue(int32_t value) { HTL::SetLayout(SCOREBUG_HORSE_SCENE, value); }
void HORSE_SCOREBUG::SetPriority(int32_t value) { HTL::SetPriority(SCOREBUG_HORSE_SCENE, value); }

// ---- the aim overlay ----

void Overlay_ShowHorseAimOverlay() {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* e = Overlay_FindElement(m, SCOREBUG_HORSE_AIM_OVERLAY, nullptr);
  // Only a new element is set up: without auto-hide and with endless display time, it stays until
  // the hide function is called. An overlay already up just gets the in event again.
  if (!e) {
    e = Overlay_Show(m, SCOREBUG_HORSE_AIM_OVERLAY, 1);
    if (!e) return;
    e->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
    e->display_time_left = SCOREBUG_FOREVER;
    e->draw_priority = HTL::kAimPriority;
    e->placement_pending = 1;
  }
  Overlay_QueueCommand(e, OVERLAY_COMMAND_EVENT, 0.0f, SCOREBUG_EVENT_IN, 0, nullptr, nullptr);
}

void Overlay_HideHorseAimOverlay() {
  OVERLAY_ELEMENT* e = HTL::Find(SCOREBUG_HORSE_AIM_OVERLAY);
  if (!e) return;
  // The out event is queued ahead of the hide so that the scene receives it before the element
  // goes.
  Overlay_QueueCommand(e, OVERLAY_COMMAND_EVENT, 0.0f, SCOREBUG_EVENT_OUT, 0, nullptr, nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
}

int32_t Overlay_IsHorseAimOverlayUp() { return HTL::Find(SCOREBUG_HORSE_AIM_OVERLAY) ? 1 : 0; }
// The two aim cues are sent at once instead of being queued, and are dropped when the overlay is
// not up.
void Overlay_CueHorseAimA() { HTL::Send(HTL::Find(SCOREBUG_HORSE_AIM_OVERLAY), SCOREBUG_EVENT_HORSE_AIM_A); }
void Overlay_CueHorseAimB() { HTL::Send(HTL::Find(SCOREBUG_HORSE_AIM_OVERLAY), SCOREBUG_EVENT_HORSE_AIM_B); }

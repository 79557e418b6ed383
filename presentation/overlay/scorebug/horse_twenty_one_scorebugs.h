// The scorebugs of the two shooting contests. 21's bar only comes in and
// goes out with its player count's scene events and cues a player when he
// scores; HORSE's opens with an intro of its field, then shows each letter
// a shooter earns as a popup (letters wait in a ring of two until the
// scene is idle), a short message and, while a shot is aimed, the aim
// overlay. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/scorebug/contest_scorebugs.h"

struct PLAYERDATA;

constexpr int32_t SCOREBUG_KIND_HORSE = 7;
constexpr int32_t SCOREBUG_KIND_TWENTY_ONE = 12;
constexpr uint32_t SCOREBUG_HORSE_SCENE = 0x0e14b9c8u;
constexpr uint32_t SCOREBUG_TWENTY_ONE_SCENE = 0x1f7d334fu;
constexpr int32_t SCOREBUG_TWENTY_ONE_PLAYERS = 5;
constexpr int32_t SCOREBUG_HORSE_PLAYERS = 4;
constexpr uint32_t SCOREBUG_EVENT_HORSE_MESSAGE = 0x89c84e2cu;
constexpr uint32_t SCOREBUG_EVENT_HORSE_MESSAGE_END = 0x5716ce16u;
constexpr uint32_t SCOREBUG_HORSE_MESSAGE_VALUE = 0x89f8ce65u;
// Elements beside the bar: the letter popup, the elimination card, the
// full-screen element that keeps the bar out, and the aim overlay.
constexpr uint32_t SCOREBUG_HORSE_LETTER_POPUP = 0x78f239f0u;
constexpr uint32_t SCOREBUG_HORSE_OUT_CARD = 0x5b17edf7u;
constexpr uint32_t SCOREBUG_HORSE_BLOCKER = 0x822e55b8u;
constexpr uint32_t SCOREBUG_HORSE_AIM_OVERLAY = 0xafbd7f49u;
constexpr uint32_t SCOREBUG_EVENT_HORSE_AIM_A = 0xda554856u;
constexpr uint32_t SCOREBUG_EVENT_HORSE_AIM_B = 0x750b5a10u;
// The 21 scene's player-refresh UI sub-event.
constexpr uint32_t SCOREBUG_UI_TWENTY_ONE_REFRESH = 0x1deff905u;

// The scene events of the two scenes (the scenes kzoverlays writes use the
// same names).
// 21: in and out by the player count (2..5), the cue of player 0..4, the
// sub-elements the players' records go under.
uint32_t Overlay_GetTwentyOneInEvent(int32_t count);
uint32_t Overlay_GetTwentyOneOutEvent(int32_t count);
uint32_t Overlay_GetTwentyOneCueEvent(int32_t index);
uint32_t Overlay_GetTwentyOneNameElement(int32_t index);
// HORSE: the intro of players x 5 + variant (0..25), the letter popup's
// event of letters 1..5 in one of the three sets (0 neutral, 1 the tested
// language's variant 3, 2 its other variants), the bar's event of
// player x 5 + letters (0..20), a shooter's out event (0..3), the out
// card's event (variant 3 or not). 0 outside the tables.
uint32_t Overlay_GetHorseIntroEvent(int32_t index);
uint32_t Overlay_GetHorseLetterEvent(int32_t set, int32_t letters);
uint32_t Overlay_GetHorsePlayerLettersEvent(int32_t index);
uint32_t Overlay_GetHorsePlayerOutEvent(int32_t player);
uint32_t Overlay_GetHorseOutCardEvent(int32_t variant_three);

class SCOREBUG_TWENTY_ONE final : public SCOREBUG_BASE {
 public:
  void Reset() override;
  void Update(float dt) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t value) override;
  // The 21 game type's cue of a player who scored: only while shown.
  void CuePlayer(int32_t index);
  void RefreshPlayer(int32_t index);
  const PLAYERDATA* GetPlayer(int32_t index) const;
  const PLAYERDATA* GetPreviousPlayer(int32_t index) const;

  struct ENTRY {
    const PLAYERDATA* current;
    const PLAYERDATA* previous;
    int32_t spare;
  };
  int32_t shown = 0;
  int32_t player_count = 0;
  ENTRY entries[SCOREBUG_TWENTY_ONE_PLAYERS] = {};
  int32_t records_set = 0;  // the element's player values written
};

struct HORSE_LETTER_EVENT {
  int32_t player;
  int32_t letters;
  int32_t out;  // the shooter is out with these letters
};

class HORSE_SCOREBUG final : public SCOREBUG_BASE {
 public:
  void Reset() override;
  void Stop() override;
  void Update(float dt) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t value) override;
  // 0 while two letters wait.
  int32_t QueueLetterEvent(int32_t player, int32_t letters, int32_t out);
  // Types 0..3 (other types clear the value).
  void ShowMessage(int32_t type);
  // 0xff000000 outside the field.
  uint32_t GetPlayerColour(int32_t index) const;

  struct PLAYER {
    int32_t subject;
    uint32_t colour;
    int32_t letters;
  };
  int32_t state = 1;  // 0 intro pending, 1 hidden, 2 shown
  int32_t player_count = 0;
  PLAYER players[SCOREBUG_HORSE_PLAYERS] = {};
  int32_t variant = 5;
  float message_timer = 0.0f;
  SCOREBUG_FEED_RING<HORSE_LETTER_EVENT, 2> letters;
  HORSE_LETTER_EVENT popup = {};  // the letters the popup on screen shows

 private:
  void ClearEntries();
  void ShowLetterPopup();
  static void LetterPopupClosed(OVERLAY_ELEMENT* element);
};

SCOREBUG_BASE* Overlay_GetTwentyOneScorebug();
SCOREBUG_BASE* Overlay_GetHorseScorebug();
// The current one, or null while another kind or none runs.
SCOREBUG_TWENTY_ONE* Overlay_GetTwentyOne();
HORSE_SCOREBUG* Overlay_GetHorse();

// The aim overlay of a HORSE shot: shown when the shot is set up, hidden by
// the team AI, cued by the aiming.
void Overlay_ShowHorseAimOverlay();
void Overlay_HideHorseAimOverlay();
int32_t Overlay_IsHorseAimOverlayUp();
void Overlay_CueHorseAimA();
void Overlay_CueHorseAimB();

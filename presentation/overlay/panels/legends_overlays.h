// The historic-roster contests' three full-screen overlays: the player
// introduction before a ladder battle, 21 or HORSE game (its players
// ordered left to right as the camera sees them), the winner card after
// it, and the ladder recap with its rungs, players and scores and its own
// text tokens. Each loads its package through the shared cache, shows one
// element and hooks its token handler while it is up. The elements,
// packages, game type and ladder data come through a services table.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "ui/menu/ui_system.h"

struct PLAYERDATA;
struct TEAMDATA;
struct GFX_TEXTURE;

constexpr int32_t LEGENDS_RUNGS = 14;
constexpr uint32_t LEGENDS_INTRO_NAMESPACE = Util_HashNameConst("LEGENDS_INTRO");
constexpr uint32_t LEGENDS_LADDER_NAMESPACE = Util_HashNameConst("LEGENDS_LADDER");
constexpr uint32_t LEGENDS_INTRO_SCENES[5] = {0, 0x44E5BA91u, 0xDC081BE0u, 0x99AEA138u, 0x7465FCCAu};
constexpr uint32_t LEGENDS_WINNER_ELEMENT = 0x651DC365u;
constexpr uint32_t LEGENDS_EVENT_OUT = 0x04AB6415u;
constexpr uint32_t LEGENDS_EVENT_RUNG_SCROLL = 0x21FC5BECu;
constexpr uint32_t LEGENDS_WINNER_EVENTS[2] = {Util_HashNameConst("WinnerTwentyOne"),
                                               Util_HashNameConst("WinnerLadder")};
constexpr float LEGENDS_WINNER_HOLD = 6.0f;
constexpr uint32_t LEGENDS_SCORE_FORMAT = 0x72F52C69u;
constexpr uint32_t LEGENDS_SIDE_TEXTS[2] = {0x405EF503u, 0x42805AFCu};  // two, three per side
// The packages and their shared-cache keys.
constexpr uint32_t LEGENDS_LOGOS_KEY = 0xB302C531u;
constexpr uint32_t LEGENDS_INTRO_KEY = 0x1F05B2FCu;
constexpr uint32_t LEGENDS_RECAP_KEY = 0x4DCD1BBDu;

// The contest kinds of the game type.
enum LegendsContest : int32_t {
  LEGENDS_CONTEST_NONE = 0,
  LEGENDS_CONTEST_LADDER = 1,
  LEGENDS_CONTEST_TWENTY_ONE = 2,
  LEGENDS_CONTEST_HORSE = 3,
};

struct LEGENDS_SERVICES {
  // The current game type's contest kind (none without a game type),
  // its rules word 4 (players per side) and its count of rungs played.
  int32_t (*GameType_GetLegendsContest)() = nullptr;
  int32_t (*GameType_GetPlayersPerSide)() = nullptr;
  int32_t (*GameType_GetRungCount)() = nullptr;
  int32_t (*GameType_Exists)() = nullptr;
  // The current game's score of a side (0 first, 1 second) and its n-th
  // player.
  int32_t (*Game_GetSideScore)(int32_t side) = nullptr;
  const PLAYERDATA* (*Game_GetSidePlayer)(int32_t side, int32_t n) = nullptr;
  const PLAYERDATA* (*Overlay_GetSubjectPlayer)(int32_t subject) = nullptr;
  const TEAMDATA* (*Player_GetClub)(const PLAYERDATA* player) = nullptr;
  // The ladder: its current rung index, its rungs, its team size and a
  // rung's players.
  int32_t (*Ladder_GetCurrentRung)() = nullptr;
  int32_t (*Ladder_GetTotalRungs)() = nullptr;
  int32_t (*Ladder_GetTeamSize)() = nullptr;
  const PLAYERDATA* (*Ladder_GetRungPlayer)(int32_t rung, int32_t column) = nullptr;
  // The camera's heading and a player's model position (x, z), 16-bit
  // heading units.
  int32_t (*Camera_GetHeading)() = nullptr;
  int32_t (*Player_GetModelPosition)(const PLAYERDATA* player, float* x, float* z) = nullptr;
  int32_t (*Camera_GetPosition)(float* x, float* z) = nullptr;
  // Packages through the shared cache; the load's completion comes back
  // through the overlay's callback.
  void (*Cache_Load)(const char* file, uint32_t key) = nullptr;
  void (*Cache_Release)(uint32_t key) = nullptr;
  int32_t (*Cache_IsLoaded)(uint32_t key) = nullptr;
  // Elements on layer 1 by name, their events, scenes and removal.
  int32_t (*Element_Show)(uint32_t name) = nullptr;
  int32_t (*Element_Exists)(uint32_t name) = nullptr;
  int32_t (*Element_IsSceneIdle)(uint32_t name) = nullptr;
  int32_t (*Element_HasValues)(uint32_t name) = nullptr;
  void (*Element_SendEvent)(uint32_t name, uint32_t event) = nullptr;
  // The winner card's queued hold, out event and hide.
  void (*Element_QueueHoldAndHide)(uint32_t name, float seconds, uint32_t event) = nullptr;
  void (*Element_Remove)(uint32_t name) = nullptr;
  void (*Overlay_SetScorebugHold)(uint32_t hold) = nullptr;
  void (*Overlay_RequestPortrait)(const PLAYERDATA* player) = nullptr;
  // A requested portrait once it has arrived; null before.
  GFX_TEXTURE* (*Overlay_FindPortrait)(const PLAYERDATA* player) = nullptr;
};
void Overlay_SetLegendsServices(const LEGENDS_SERVICES* services);
const LEGENDS_SERVICES& Overlay_GetLegendsServices();

// ---- the introduction
struct LEGENDS_INTRO_STATE {
  int32_t kind;  // 1 two per side, 2 three per side, 3 21, 4 HORSE; 0 none
  int32_t active;
  int32_t closing;
  int32_t count;
  const PLAYERDATA* players[3];
  const TEAMDATA* team;
};
class LEGENDS_INTRO_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  LEGENDS_INTRO_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(LEGENDS_INTRO_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
const LEGENDS_INTRO_STATE& Overlay_GetLegendsIntro();
// The handler while it starts, null when nothing starts.
LEGENDS_INTRO_HANDLER* Overlay_StartLegendsIntro(int32_t subject_a, int32_t subject_b, int32_t subject_c);
// The intro package's completion: players ordered, the element shown; a
// failed load clears the intro.
void Overlay_OnLegendsIntroLoaded(int32_t loaded);
void Overlay_CloseLegendsIntro();
void Overlay_UpdateLegendsIntro(float dt);
void Overlay_EndLegendsIntro();

// ---- the winner card
struct LEGENDS_WINNER_STATE {
  int32_t card;   // 0 for 21, 1 for the other kinds
  int32_t state;  // 0 idle, 1 shown, 2 running out
  const PLAYERDATA* winner;
};
// The card's portrait: its sub-element takes the winner's portrait, shown
// when it has arrived and hidden (its missing value set) otherwise. Added
// to the UI runtime while the card is up.
constexpr uint32_t LEGENDS_WINNER_PORTRAIT = 0xF6B1FD58u;
class LEGENDS_WINNER_HANDLER final : public KZUIMATERIALCALLBACKHANDLER {
 public:
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
};
LEGENDS_WINNER_HANDLER* Overlay_GetLegendsWinnerHandler();
const LEGENDS_WINNER_STATE& Overlay_GetLegendsWinner();
void Overlay_StartLegendsWinner(int32_t winner_subject);
void Overlay_UpdateLegendsWinner(float dt);
int32_t Overlay_IsLegendsWinnerUp();
int32_t Overlay_GetLegendsWinnerCard();
void Overlay_EndLegendsWinner();

// ---- the ladder recap
struct LEGENDS_LADDER_STATE {
  int32_t active;
  int32_t finished;
  uint32_t element;
  int32_t three_per_side;
  int32_t rungs;
  int32_t scroll;
  int32_t state;  // 1..5
  float time;
  int32_t scores[LEGENDS_RUNGS][2];
};
class LEGENDS_LADDER_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  LEGENDS_LADDER_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(LEGENDS_LADDER_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
// The recap scene's listeners, added while the ladder handlers are
// attached. Portrait sub-elements name a side (the first, the user's, or
// the second, the rungs' opponents) and a column; column 0 is only in
// three-per-side ladders. A portrait shows the rung table's opponent of
// the element's rung (its value LEGENDS_RUNG_VALUE, 1..14, on it or a
// parent) or else the side's current player, hidden until it has arrived.
// The row command names a rung row's column and name sub-elements from
// the scene's name tables.
constexpr uint32_t LEGENDS_PORTRAITS[2][3] = {
    {"LadderPortraitA0"_kzhash, "LadderPortraitA1"_kzhash, "LadderPortraitA2"_kzhash},
    {"LadderPortraitB0"_kzhash, "LadderPortraitB1"_kzhash, "LadderPortraitB2"_kzhash}};
constexpr uint32_t LEGENDS_RUNG_VALUE = 0xC7F12E0Eu;
constexpr uint32_t LEGENDS_ROW_COMMAND = 0x820F0412u;
constexpr uint32_t LEGENDS_ROW_SUB_EVENT = 0xA9BEF606u;
constexpr uint32_t LEGENDS_ROW_NAME_VALUE = 0x429EE6D1u;
constexpr uint32_t LEGENDS_RUNG_NAME_ELEMENT = 0x98D6FDB7u;
constexpr uint32_t LEGENDS_COLUMN_ELEMENTS[3] = {"LadderColumn0"_kzhash, "LadderColumn1"_kzhash, "LadderColumn2"_kzhash};
class LEGENDS_LADDER_HANDLER final : public KZUIMATERIALCALLBACKHANDLER, public KZUIGAMEEVENTHANDLER {
 public:
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
  int HandleEvent(uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c) override;
};
LEGENDS_LADDER_HANDLER* Overlay_GetLadderHandler();
// The scene's name of a rung row's column (column 3: the row's own name).
uint32_t Overlay_GetLadderRowName(int32_t row, int32_t column);
const LEGENDS_LADDER_STATE& Overlay_GetLadderRecap();
void Overlay_StartLadderRecap(int32_t finished, uint32_t element);
void Overlay_UpdateLadderRecap(float dt);
void Overlay_CloseLadderRecap();
// Rung indices outside the table's fourteen are ignored.
void Overlay_SetLadderRungScore(int32_t rung, int32_t first, int32_t second);
void Overlay_ClearLadderRungScores();
void Overlay_AttachLadderHandlers();
void Overlay_DetachLadderHandlers();

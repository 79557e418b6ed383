/*
 * Expands the name tokens in the clipboard scene's texts. A handler linked into the game text
 * parameter list receives a cursor into the token, and successive name reads from that cursor pick
 * first the group (timeout or quick menu), then the panel or field. The element being drawn
 * supplies the rest: its index, line, column, stat and side values say which player, play or
 * option a shared text stands for. Game state is queried afresh at each expansion, and the one
 * object kept here is the handler with its list link. Since a read moves the cursor on, the reads
 * must stay in the order in which the words stand in the token.
 */
#include "presentation/overlay/clipboard/clipboard_text.h"

#include <cmath>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coach_settings_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/matchups_inbounding.h"
#include "presentation/overlay/clipboard/play_calls.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "ui/menu/ui_current_element.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/grade_argument.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

static_assert("COACHS_CLIPBOARD"_kzhash == CLIPBOARD_TEXT_NAMESPACE, "the namespace is its name's hash");
static_assert("TIMEOUT"_kzhash == 0xBE048B88u, "the timeout group's word");

namespace CTX {

// The words are hashed at compile time, which lets them serve as case labels as well as in
// comparisons with hashes read from a token.
constexpr uint32_t kClock = "CLOCK"_kzhash;
constexpr uint32_t kTeam = "TEAM"_kzhash;
constexpr uint32_t kButton = "BUTTON"_kzhash;
constexpr uint32_t kTabs = "TABS"_kzhash;
constexpr uint32_t kHeatCheck = "HEAT_CHECK"_kzhash;
constexpr uint32_t kInbounding = "INBOUNDING"_kzhash;
constexpr uint32_t kCoachSettings = "COACH_SETTINGS"_kzhash;
constexpr uint32_t kCoachOptions = "COACH_OPTIONS"_kzhash;
constexpr uint32_t kSubstitutions = "SUBSTITUTIONS"_kzhash;
constexpr uint32_t kMatchups = "MATCHUPS"_kzhash;
constexpr uint32_t kLt = "LT"_kzhash;
constexpr uint32_t kRt = "RT"_kzhash;
constexpr uint32_t kPlayer = "PLAYER"_kzhash;
constexpr uint32_t kStatHeader = "STAT_HEADER"_kzhash;
constexpr uint32_t kPlayerStat = "PLAYER_STAT"_kzhash;
constexpr uint32_t kName = "NAME"_kzhash;
constexpr uint32_t kText = "TEXT"_kzhash;
constexpr uint32_t kFouls = "FOULS"_kzhash;
constexpr uint32_t kPosition = "POSITION"_kzhash;
constexpr uint32_t kLineups = "LINEUPS"_kzhash;
constexpr uint32_t kAutoSubs = "AUTO_SUBS"_kzhash;
constexpr uint32_t kL1 = "L1"_kzhash;
constexpr uint32_t kR1 = "R1"_kzhash;
constexpr uint32_t kOpponent = "OPPONENT"_kzhash;
constexpr uint32_t kDoubleTeam = "DOUBLE_TEAM"_kzhash;
constexpr uint32_t kPressure = "PRESSURE"_kzhash;
constexpr uint32_t kHome = "HOME"_kzhash;
constexpr uint32_t kPageText = "PAGETEXT"_kzhash;
constexpr uint32_t kPageButton = "PAGEBUTTON"_kzhash;
constexpr uint32_t kTitle = "TITLE"_kzhash;
constexpr uint32_t kQuickMenuWord = CLIPBOARD_WORD_QUICK_MENU;
constexpr uint32_t kShortLimitWord = CLIPBOARD_WORD_SHORT_LIST;
// HOME is met in two ways, as a word inside quick-menu tokens and as the side value stored on an
// element, so both must be the same hash.
static_assert(kHome == CLIPBOARD_SIDE_HOME, "the home side's word");

// The long text takes three numbers (tens, units, tenths) and the short one two (units, tenths).
constexpr uint32_t kClockLong = 0xEE7CAB3Bu;
constexpr uint32_t kClockShort = 0x46E9D9BFu;

// One name for each pair of panel slots, indexed by slot >> 1, so the two sides' slots of a panel
// share a name.
constexpr uint32_t kTabNames[7] = {0x83CF0EBEu, 0x5299DE73u, 0xA844BDA3u, 0x36692672u,
                                   0x4BB8B979u, 0x538A7FA8u, 0x626F075Eu};
// Indexed by controller number, 0 to 15.
constexpr uint32_t kControllerTags[16] = {0x4EA73DBCu, 0xDE81E80Du, 0xB59B909Fu, 0x25BD452Eu, 0x63AF61BBu, 0xF389B40Au,
                                          0x9893CC98u, 0x08B51929u, 0x14B785B2u, 0x84915003u, 0x57555674u, 0xC77383C5u,
                                          0xAC69FB57u, 0x3C4F2EE6u, 0x7A5D0A73u, 0xEA7BDFC2u};
constexpr uint32_t kInboundPlays[5] = {0x757CB593u, 0x02F77D7Eu, 0xFB014DBAu, 0x93A4A371u, 0x187BDE42u};
// Runs parallel to kInboundPlays: the same row index gives the text for a play that is currently
// picked.
constexpr uint32_t kInboundPlaysChosen[5] = {0xBD9A85E6u, 0x4A415481u, 0x5FE77545u, 0x2559EE53u, 0xED386AD1u};
constexpr uint32_t kFixedPlays[4] = {0x47201712u, 0xC1B5DF97u, 0x2C0AD081u, 0x0008D73Eu};
constexpr uint32_t kSettingNames[6] = {0x518D7110u, 0x994BA014u, 0xC0BC34CCu, 0xADEB2640u, 0x87F89748u, 0x774E3BC9u};
constexpr uint32_t kOptionNames[6] = {0x18D64F69u, 0xCF229C36u, 0xDB79E62Fu, 0xE2B09ED5u, 0x60F66582u, 0xBC6F358Au};
constexpr uint32_t kOptionTexts[6] = {0xD606E3A2u, 0x6859545Cu, 0xBB655455u, 0x319DD052u, 0xBD434751u, 0xBD434751u};
// Stands in for both the name and the text of option 0 while presentation is blocked.
constexpr uint32_t kOptionBlocked = 0xC6D0E00Cu;
// Off/on names: option 0, option 2, the others.
constexpr uint32_t kOffOn[3][2] = {{0xDB85985Fu, 0xD79CCB58u}, {0x19930DBFu, 0x26A4998Cu}, {0x32EFEA1Cu, 0xC5FA4568u}};
constexpr uint32_t kStatHeaders[4] = {0x098D8D40u, 0xF5E14F10u, 0xFF4B1E94u, 0xCF6E3861u};
constexpr uint32_t kPlayerStats[4] = {0x78A860F2u, 0xC9E097CEu, 0xEABBBBF8u, 0x6F13026Du};
// Quick-menu texts of kinds 0..7: the title, then the prompts of entries 0..4.
constexpr uint32_t kQuickMenuTexts[8][6] = {
    {0, 0, 0, 0, 0, 0},
    {0xCC362955u, 0x5986C015u, 0xD350E6A3u, 0x7C7AC7FAu, 0x84AB219Bu, 0},
    {0x017009F3u, 0x5986C015u, 0xD350E6A3u, 0x69D4632Eu, 0x96E12C92u, 0x35CC12F9u},
    {0x49BC5DC5u, 0x5986C015u, 0xD350E6A3u, 0x69D4632Eu, 0x96E12C92u, 0},
    {0x2209D87Eu, 0x5986C015u, 0xD350E6A3u, 0x69D4632Eu, 0x96E12C92u, 0x35CC12F9u},
    {0x7E71E1D4u, 0x5986C015u, 0xD350E6A3u, 0x69D4632Eu, 0x96E12C92u, 0x35CC12F9u},
    {0xED8F29ABu, 0x5986C015u, 0xD350E6A3u, 0x69D4632Eu, 0x96E12C92u, 0x35CC12F9u},
    {0xB02EEF48u, 0x5986C015u, 0xD350E6A3u, 0x69D4632Eu, 0x96E12C92u, 0x35CC12F9u},
};
// The TEXT of the camera and the two strategy menus' entries 0..4.
constexpr uint32_t kCameraTexts[4] = {0xA3EE924Au, 0xEF09CBB9u, 0x1475A687u, 0x122D790Du};
// The row is the menu kind minus QUICK_MENU_OFFENSIVE_STRATEGY, so the defensive kind has to
// follow directly after the offensive one.
constexpr uint32_t kStrategyTexts[2][5] = {{0xF0067398u, 0xEEA87B11u, 0xAE0897FDu, 0x5720B5F7u, 0x30E1755Eu},
                                           {0x041CCDA7u, 0x0F22293Cu, 0x02B86464u, 0x50311642u, 0x30E1755Eu}};

COACHSCLIPBOARD_PARAMETER_HANDLER handler;

bool Restricted() { return Overlay_IsCoachingRestricted() != 0; }
// A service that isn't installed counts as not blocked.
bool Blocked() {
  const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  return s.Overlay_IsPresentationBlocked && s.Overlay_IsPresentationBlocked();
}
// Negative numbers are turned down before the service is asked, so a "no controller" result of -1
// can be passed straight in. Without the service no slot counts as in use.
bool SlotInUse(int32_t c) {
  const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  return c >= 0 && s.Online_IsControllerSlotFree && s.Online_IsControllerSlotFree(c);
}
// Folds any nonzero side to 1. The result is added to an even panel slot number (6, 8 or 10) to
// reach that side's slot, so side 2 shares the slot of side 1.
int32_t Offset(int32_t side) { return side != 0 ? 1 : 0; }
// The argument list keeps the player's address, which the writer is handed
// the address of.
void WritePlayer(KZSTRINGBUFFER* pipe, uint32_t text, const PLAYERDATA* p) {
  // A null player writes nothing, which lets callers pass on a lookup result without testing it.
  if (p) GAMETEXT_ARGS().Cell(p, &GameText_WritePlayerArgument).Write(pipe, text);
}

}  // namespace CTX

// A null element and a missing key both give -1, so a stored -1 can't be told from an absent
// value. Callers treat -1 as "not set".
int32_t Overlay_ReadElementInt(const KZUIELEMENT* element, uint32_t key) {
  int32_t v = -1;
  if (element && KZUIDATABASE::GetInt(UiElement_Database(element), key, &v)) return v;
  return -1;
}
// With walk_up set, the nearest element that carries a side value decides, so a value on a child
// overrides that of its parents. Without it only the element itself is looked at. Returns 0 when
// no side is found.
uint32_t Overlay_ReadElementSide(const KZUIELEMENT* element, int32_t walk_up) {
  for (const KZUIELEMENT* e = element; e; e = walk_up ? e->Parent() : nullptr) {
    uint32_t side = 0;
    if (KZUIDATABASE::GetHash(UiElement_Database(e), CLIPBOARD_VALUE_SIDE, &side)) return side;
  }
  return 0;
}

// Entry 0 is the ball holder himself. Entries 1 to 3 name a teammate and need a holder who is a
// player; otherwise they give null and the menu falls back to a fixed play name.
PLAYERDATA* Overlay_GetPlayOptionPlayer(int32_t entry) {
  GAME_ACTOR* holder = Rules_GetBallHolder();
  if (entry == 0) return Actor_GetPlayerRow(holder);
  if (entry < 1 || entry > 3 || !holder || !Actor_AsPlayer(holder) || GameMode_IsLocalVariant2()) return nullptr;
  // Maps the menu entry to the role asked of Ball_BestTeammateBy: entry 1 asks for role 2 and
  // entry 2 for role 1. Element 0 is just padding, as entry 0 has returned already.
  constexpr int32_t kRoleOfEntry[4] = {0, 2, 1, 3};
  return Actor_GetPlayerRow(Ball_BestTeammateBy(holder, kRoleOfEntry[entry]));
}

uint32_t Overlay_GetFixedPlayName(int32_t i) { return i >= 0 && i < 4 ? CTX::kFixedPlays[i] : 0u; }
// Slots 10 and 11 both give entry 5, for example. A slot outside the range gives 0.
uint32_t Overlay_GetClipboardTabName(int32_t slot) {
  return slot >= 0 && slot < CLIPBOARD_PANEL_SLOTS ? CTX::kTabNames[slot >> 1] : 0u;
}
// If several controllers have a menu of this kind, the lowest number wins; -1 means none has.
int32_t Overlay_FindControllerWithQuickMenu(int32_t kind) {
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c)
    if (CTX::SlotInUse(c) && Overlay_GetQuickMenuKind(c) == kind) return c;
  return -1;
}
// The claim is looked up on the side of the controller that owns the substitution panel, which may
// differ from the side being drawn. The given side is used when the panel has no owner or its
// owner has no side.
int32_t Overlay_GetPositionClaimController(int32_t side, int32_t position) {
  const CoachsClipboardPanel* panel = Overlay_GetClipboardPanel(10 + CTX::Offset(side));
  if (!panel) return -1;
  const int32_t owner_side = panel->owner >= 0 ? Overlay_GetControllerSide(panel->owner) : CLIPBOARD_SIDE_NONE;
  return Overlay_GetPositionController(owner_side != CLIPBOARD_SIDE_NONE ? owner_side : side, position);
}

// Splits the seconds into digits by cutting off, not rounding. 83.47 gives tens 8, units 3 and
// tenths 4 in the long text; 7.25 gives units 7 and tenths 2 in the short one.
CLIPBOARD_CLOCK_TEXT Overlay_GetClipboardClockText(float t) {
  // The rules may leave the time a little below 0 for a frame: it reads 0.0.
  if (!(t > 0.0f)) t = 0.0f;
  // The tens aren't reduced modulo 10, so times of 100 seconds or more still read correctly: 125.5
  // gives 12, 5 and 5.
  const int32_t tens = static_cast<int32_t>(std::floor(t * 0.1f));
  const int32_t units = static_cast<int32_t>(std::floor(t)) % 10;
  // Cutting off keeps the tenths within one digit: 9.96 reads 9.9, where rounding would give ten
  // tenths beside units 9.
  const int32_t tenths = static_cast<int32_t>((t - std::floor(t)) * 10.0f);
  if (tens > 0) return {CTX::kClockLong, 3, {tens, units, tenths}};
  return {CTX::kClockShort, 2, {units, tenths, 0}};
}

// ---- the handler
intptr_t COACHSCLIPBOARD_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                   const char16_t** cursor) {
  // An ended token or text has no name left to read.
  if (!cursor || !*cursor || **cursor == u'}' || **cursor == 0) return 0;
  const UI_CURRENT_ELEMENT& current = VelkoMenu_GetCurrentElement();
  // Checked before the first read, so a token drawn in another scene leaves this handler with its
  // cursor where it was.
  if (current.scene_hash != CLIPBOARD_TEXT_SCENE || !current.element) return 0;
  const uint32_t word = Util_ReadTokenNameHash(cursor);
  if (word == "TIMEOUT"_kzhash) {
    // The side value may sit on a parent group, hence the walk up. An element with no side at all
    // ends up as side 1, like the away side.
    const uint32_t side_word = Overlay_ReadElementSide(current.element, 1);
    const int32_t side = side_word == CLIPBOARD_SIDE_HOME     ? 0
                         : side_word == CLIPBOARD_SIDE_SINGLE ? Overlay_GetClipboardUserSide()
                                                              : 1;
    Overlay_ExpandTimeoutToken(pipe, current.element, side, cursor);
  } else if (word == CTX::kQuickMenuWord) {
    // The side argument is a dummy here, because the quick-menu token spells out its side as its
    // next word.
    Overlay_ExpandQuickMenuToken(pipe, current.element, 0, cursor);
  }
  // The result is 0 on every path, also after text has been written.
  return 0;
}

// The test makes repeated calls harmless: the single handler object is linked at the front of the
// list once and can be linked again after an unlink.
void Overlay_LinkClipboardTextHandler() {
  if (!CTX::handler.IsLinked()) CTX::handler.LinkFront(GameText_GetParameterList());
}
void Overlay_UnlinkClipboardTextHandler() {
  if (CTX::handler.IsLinked()) CTX::handler.Unlink();
}
int32_t Overlay_IsClipboardTextHandlerLinked() { return CTX::handler.IsLinked() ? 1 : 0; }

// ---- the timeout group
void Overlay_ExpandTimeoutToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                const char16_t** cursor) {
  // Reads the panel word; the branches that need a field read it from the same cursor afterwards.
  // An unknown word writes nothing.
  const uint32_t word = Util_ReadTokenNameHash(cursor);
  switch (word) {
    case CTX::kClock: {
      const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
      // Without the timeout service the time counts as 0, which gives the short text with 0 and 0.
      const CLIPBOARD_CLOCK_TEXT c = Overlay_GetClipboardClockText(s.Rules_GetTimeoutTimeLeft ? s.Rules_GetTimeoutTimeLeft() : 0.0f);
      GAMETEXT_ARGS args;
      for (int32_t i = 0; i < c.count; ++i) args.Int(c.values[i]);
      args.Write(pipe, c.text);
      break;
    }
    case CTX::kTeam: {
      // The team is the one that called the timeout, whatever side the element is on. The expander
      // gets the address of the pointer and the cursor, and reads the team field itself.
      const TEAMDATA* team = Player_GetGameTeamData(Overlay_GetTimeoutTeam());
      if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
      break;
    }
    case CTX::kButton: {
      // While coaching is restricted the trigger prompts stay empty, and the LT or RT word is left
      // unread.
      if (CTX::Restricted()) break;
      const uint32_t which = Util_ReadTokenNameHash(cursor);
      if (which == CTX::kLt) GameText_WriteTextId(pipe, 0xEDE6E7A6u);
      else if (which == CTX::kRt) GameText_WriteTextId(pipe, 0x91E15216u);
      break;
    }
    case CTX::kTabs: Overlay_ExpandTabsToken(pipe, element, side, cursor); break;
    case CTX::kHeatCheck: Overlay_ExpandHeatCheckToken(pipe, element, side, cursor); break;
    case CTX::kInbounding: Overlay_ExpandInboundingToken(pipe, element, side, cursor); break;
    case CTX::kCoachSettings: Overlay_ExpandCoachSettingsToken(pipe, element, side, cursor); break;
    case CTX::kCoachOptions: Overlay_ExpandCoachOptionsToken(pipe, element, side, cursor); break;
    case CTX::kSubstitutions: Overlay_ExpandSubstitutionsToken(pipe, element, side, cursor); break;
    case CTX::kMatchups: Overlay_ExpandMatchupsToken(pipe, element, side, cursor); break;
    default: break;
  }
}

// Shows five neighbouring tabs with the current panel in the middle at index 2. Indices 0 and 1
// step back by 2 and 1 around the ring, 3 and 4 step forward by 1 and 2.
void Overlay_ExpandTabsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side, const char16_t**) {
  const int32_t i = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_INDEX);
  int32_t current = 0;
  if (i < 0 || i > 4 || !Overlay_GetCurrentPanelSlot(&current, side > 1 ? 1 : side)) return;
  const int32_t slot = i < 2 ? Overlay_PanelRingBack(current, 2 - i) : i > 2 ? Overlay_PanelRingForward(current, i - 2) : current;
  GameText_WriteTextId(pipe, Overlay_GetClipboardTabName(slot));
}

void Overlay_ExpandHeatCheckToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                  const char16_t** cursor) {
  const int32_t r = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_LINE);
  const int32_t c = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_STAT);
  // Either value alone is enough to go on: a header needs only the stat column, and a player's
  // name needs only the line.
  if (r == -1 && c == -1) return;
  const PLAYERDATA* p = Overlay_GetCourtPlayer(side != 0 ? 1 : 0, r);
  const uint32_t word = Util_ReadTokenNameHash(cursor);
  if (word == CTX::kPlayer) {
    CTX::WritePlayer(pipe, 0xAFF0737Au, p);
  } else if (word == CTX::kStatHeader) {
    // Column 0 exists only while coaching is restricted, so its header and its value below must
    // test the same condition.
    if (c == 0 && CTX::Restricted()) GameText_WriteTextId(pipe, CTX::kStatHeaders[0]);
    else if (c >= 1 && c <= 3) GameText_WriteTextId(pipe, CTX::kStatHeaders[c]);
  } else if (word == CTX::kPlayerStat) {
    // Columns 1 to 3 hand the player to the text. Column 0 writes a grade instead, through the id
    // that also stands at index 0 of kPlayerStats.
    if (c >= 1 && c <= 3) {
      CTX::WritePlayer(pipe, CTX::kPlayerStats[c], p);
    } else if (c == 0 && CTX::Restricted() && p) {
      // The player's statistics entry is his user's: the rules grade the
      // users' decisions.
      const GAME_ACTOR* a = Player_GetOnCourtActorOf(p);
      // A player who isn't on court or whom no user controls has no slot to grade, and his cell
      // stays empty.
      const int32_t user = a ? Rules_GetControllingUserSlot(a) : -1;
      if (user >= 0)
        GAMETEXT_ARGS()
            .IntWith(Rules_GetRatingGrade(Rules_GetPlayerPerformanceScore(user)), &GameText_FormatGradeArgument)
            .Write(pipe, 0x78A860F2u);
    }
  }
}

// Columns 0 and 1 list players to pick and column 2 lists the plays, one per line. The text
// differs for a line that is the current pick of its column. No further word is read from the
// token, as the line and column decide everything.
void Overlay_ExpandInboundingToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                   const char16_t**) {
  const int32_t r = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_LINE);
  const int32_t c = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_COLUMN);
  if (r < 0 || c < 0) return;
  const int32_t s = side != 0 ? 1 : 0;
  if (c == 0 || c == 1) {
    const PLAYERDATA* p = Overlay_GetShownPlayer(s, r);
    CTX::WritePlayer(pipe, Overlay_IsInboundPick(s, r, c) ? 0x2292C385u : 0xFC635DCBu, p);
  } else if (c == 2 && r <= 4) {
    const int32_t inbounder = Overlay_GetInboundPick(s, 0);
    // When columns 0 and 1 hold the same pick, plays 0, 3 and 4 are written inside a special text.
    // Plays 1 and 2 are exempt. This test comes first, so such a play shows that text even when it
    // is the chosen one.
    if (r != 1 && r != 2 && inbounder != -1 && inbounder == Overlay_GetInboundPick(s, 1)) {
      GAMETEXT_ARGS().Text(CTX::kInboundPlays[r]).Write(pipe, 0xD54DBD69u);
    } else {
      GameText_WriteTextId(pipe, Overlay_IsInboundPick(s, r, 2) ? CTX::kInboundPlaysChosen[r] : CTX::kInboundPlays[r]);
    }
  }
}

void Overlay_ExpandCoachSettingsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                      const char16_t** cursor) {
  // Slots 6 and 7 hold this panel for the two sides; nothing is written while the side's slot
  // isn't engaged.
  if (!Overlay_IsPanelSlotEngaged(6 + CTX::Offset(side))) return;
  const int32_t r = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_LINE);
  if (Util_ReadTokenNameHash(cursor) == CTX::kName && r >= 0 && r < 6) GameText_WriteTextId(pipe, CTX::kSettingNames[r]);
}

void Overlay_ExpandCoachOptionsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                     const char16_t** cursor) {
  if (!Overlay_IsPanelSlotEngaged(8 + CTX::Offset(side))) return;
  const int32_t r = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_LINE);
  if (r < 0 || r > 5) return;
  const uint32_t word = Util_ReadTokenNameHash(cursor);
  // Only option 0 can be blocked, and then its name and its text both show the same message.
  if (r == 0 && CTX::Blocked() && (word == CTX::kName || word == CTX::kText)) {
    GameText_WriteTextId(pipe, CTX::kOptionBlocked);
  } else if (word == CTX::kName) {
    GameText_WriteTextId(pipe, CTX::kOptionNames[r]);
  } else if (word == CTX::kText) {
    // Picks the off/on pair that fits the option. Option 2 switched on takes kOffOn[1][1] and
    // places it in kOptionTexts[2].
    const int32_t names = r == 0 ? 0 : r == 2 ? 1 : 2;
    const int32_t on = Overlay_GetCoachOption(CTX::Offset(side), r) ? 1 : 0;
    GAMETEXT_ARGS().Text(CTX::kOffOn[names][on]).Write(pipe, CTX::kOptionTexts[r]);
  }
}

// The second word picks a player field, the lineup strip or the automatic substitution strip. The
// two strips exclude each other: the lineup strip needs board view mode 0, the other a nonzero
// mode.
void Overlay_ExpandSubstitutionsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                      const char16_t** cursor) {
  const int32_t r = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_LINE);
  const int32_t s = CTX::Offset(side);
  const uint32_t word = Util_ReadTokenNameHash(cursor);
  if (word == CTX::kPlayer) {
    const PLAYERDATA* p = Overlay_GetShownPlayer(s, r);
    if (!p) return;
    const uint32_t field = Util_ReadTokenNameHash(cursor);
    if (field == CTX::kFouls) {
      // FOULS has been consumed at this point, so the player expander continues with the word that
      // follows it.
      GameText_ExpandPlayerToken(pipe, &p, cursor);
    } else if (field == CTX::kPosition) {
      // A position claimed by a controller shows that controller's tag, unless coaching is
      // restricted. The range test also turns away -1, no claim, before the table is indexed.
      const int32_t k = Overlay_GetPositionClaimController(s, r);
      if (k >= 0 && k < 16 && !CTX::Restricted()) CTX::WritePlayer(pipe, CTX::kControllerTags[k], p);
      else CTX::WritePlayer(pipe, 0x1858367Au, p);
    }
  } else if (word == CTX::kLineups) {
    // The preset name and its shoulder-button prompts appear together or not at all, since this
    // one test covers all three parts.
    if (!Overlay_IsClipboardOpen() || Overlay_GetBoardViewMode(s) != 0 || Overlay_HasGameTypeRule6Bit3()) return;
    const uint32_t part = Util_ReadTokenNameHash(cursor);
    if (part == CTX::kText) GAMETEXT_ARGS().Text(Overlay_GetLineupPresetText(s)).Write(pipe, 0xE64AA1BDu);
    else if (part == CTX::kL1) GameText_WriteTextId(pipe, 0xA419F8FAu);
    else if (part == CTX::kR1) GameText_WriteTextId(pipe, 0xE51AEAEEu);
  } else if (word == CTX::kAutoSubs) {
    if (Overlay_GetBoardViewMode(s) == 0) return;
    const uint32_t part = Util_ReadTokenNameHash(cursor);
    if (part == CLIPBOARD_WORD_AUTO_SUBS_ON) GameText_WriteTextId(pipe, 0xA18EF660u);
    else if (part == CTX::kShortLimitWord) GameText_WriteTextId(pipe, 0xD5D10C7Au);
  }
}

void Overlay_ExpandMatchupsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                 const char16_t** cursor) {
  const int32_t r = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_LINE);
  PLAYERDATA* defender = nullptr;
  PLAYERDATA* opponent = nullptr;
  // A line without a matchup pair writes nothing, and that includes the double-team and pressure
  // fields.
  if (r == -1 || !Overlay_GetSideMatchupPair(side, r, &defender, &opponent)) return;
  const uint32_t word = Util_ReadTokenNameHash(cursor);
  const PLAYERDATA* p = word == CTX::kPlayer ? defender : word == CTX::kOpponent ? opponent : nullptr;
  if (p) {
    GameText_ExpandPlayerToken(pipe, &p, cursor);
  } else if (word == CTX::kDoubleTeam || word == CTX::kPressure) {
    // These two fields name a court player of the other side at the same line: side 0 looks on
    // side 1, any other side on side 0.
    CTX::WritePlayer(pipe, word == CTX::kDoubleTeam ? 0xA5E4E5FDu : 0x7CDDFACBu, Overlay_GetCourtPlayer(side == 0, r));
  }
}

// ---- the quick-menu group
void Overlay_ExpandQuickMenuToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t,
                                  const char16_t** cursor) {
  // A quick-menu token carries three leading words after the group: the side, the list length and
  // the field. All three are read in that order whatever menu is open, because skipping one would
  // make the next read take the wrong word.
  const int32_t e = Overlay_ReadElementInt(element, CLIPBOARD_VALUE_INDEX);
  const int32_t side = Util_ReadTokenNameHash(cursor) == CTX::kHome ? 0 : 1;
  int32_t kind = 0;
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c)
    if (CTX::SlotInUse(c) && Overlay_GetControllerSide(c) == side && Overlay_IsQuickMenuOpen(c)) {
      // The first in-use controller on this side with an open menu decides. With none open the
      // kind stays 0, whose row of kQuickMenuTexts is all zeros.
      kind = Overlay_GetQuickMenuKind(c);
      break;
    }
  // The short list has four entries, any other word means five. The limit is applied to the button
  // prompts only.
  const int32_t limit = Util_ReadTokenNameHash(cursor) == CTX::kShortLimitWord ? 4 : 5;
  const bool focused = Overlay_IsFocusedPlayOn() != 0;
  const bool listed = Overlay_IsPlayListMode(side) != 0;
  // In play type 8 the first defensive page offers just entry 0; the button and text branches both
  // rely on this flag to leave the others empty.
  const bool defensive_front = GameMode_GetPlayType() == 8 && Overlay_GetDefensivePage(side) == 0;
  const uint32_t word = Util_ReadTokenNameHash(cursor);
  if (word == CTX::kPageText) {
    if (kind == QUICK_MENU_PLAYS && (focused || listed)) {
      // Pages count from 0 inside and from 1 on screen: page 0 of 3 is written with 1 and 3. The
      // lower bound keeps a negative page from showing as 0 or less.
      const int32_t page = Overlay_GetPlayPage(side) + 1;
      GAMETEXT_ARGS().Int(page < 1 ? 1 : page).Int(Overlay_GetPlayPageCount(side)).Write(pipe, 0x6BF9D66Cu);
    } else if (kind == QUICK_MENU_DEFENSIVE_SETS) {
      // The defensive sets have a fixed two pages.
      GAMETEXT_ARGS().Int(Overlay_GetDefensivePage(side) + 1).Int(2).Write(pipe, 0x6BF9D66Cu);
    } else if (kind == QUICK_MENU_SUBSTITUTION && !CTX::Restricted()) {
      GameText_WriteTextId(pipe, Overlay_GetLineupPresetText(side));
    }
  } else if (word == CTX::kPageButton) {
    // Repeats the conditions of PAGETEXT, so the page button shows exactly when there is a page
    // text; change both together.
    if ((kind == QUICK_MENU_PLAYS && (focused || listed)) || kind == QUICK_MENU_DEFENSIVE_SETS ||
        (kind == QUICK_MENU_SUBSTITUTION && !CTX::Restricted()))
      GameText_WriteTextId(pipe, 0xCD1DF498u);
  } else if (word == CTX::kTitle) {
    // The camera's title needs the camera's name text, which no camera
    // keeps yet.
    if (kind == QUICK_MENU_PLAYER_CHOICE)
      GameText_WriteTextId(pipe, Rules_GetSituationWord() == RULES_SITUATION_CHOOSING ? 0x450A2558u : 0xF03C21ACu);
    else if (kind == QUICK_MENU_PLAYS && focused)
      CTX::WritePlayer(pipe, 0xF150962Au, Overlay_GetFocusedPlayer());
    else if (kind != QUICK_MENU_CAMERA)
      GameText_WriteTextId(pipe, CTX::kQuickMenuTexts[kind][0]);
  } else if (word == CTX::kButton) {
    if (e < 0 || e >= limit) return;
    // Under restricted coaching a position gets a prompt only if the controller assigned to it is
    // in use.
    if (kind == QUICK_MENU_SUBSTITUTION && CTX::Restricted() && !CTX::SlotInUse(Overlay_GetPositionController(side, e)))
      return;
    // Five plays fill a page, so entry 3 on page 1 is play 8, and with 8 plays (0 to 7) it gets no
    // prompt.
    if (kind == QUICK_MENU_PLAYS && focused && e + 5 * Overlay_GetPlayPage(side) >= Overlay_GetPlayCount(side)) return;
    // A listed play of 0 marks an empty line.
    if (kind == QUICK_MENU_PLAYS && !focused && listed && Overlay_GetListedPlay(side, e) == 0) return;
    if (kind == QUICK_MENU_DEFENSIVE_SETS && defensive_front && e != 0) return;
    // Column 0 of the row is the title, so entry e sits at 1 + e. The limit test above keeps e at
    // 4 or less, the last column.
    GameText_WriteTextId(pipe, CTX::kQuickMenuTexts[kind][1 + e]);
  } else if (word == CTX::kPlayer) {
    // Only these two menus list people; in other kinds a PLAYER word writes nothing.
    const PLAYERDATA* p = kind == QUICK_MENU_SUBSTITUTION    ? Overlay_GetShownPlayer(side, e)
                          : kind == QUICK_MENU_PLAYER_CHOICE ? Overlay_GetPickerCandidate(e)
                                                             : nullptr;
    if (p) GameText_ExpandPlayerToken(pipe, &p, cursor);
  } else if (word == CTX::kText) {
    const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
    // Writes a play as its name and variant in one common text. Play 0 means no play and writes
    // nothing; a missing service puts 0 in its place in the text.
    const auto play_text = [&](uint32_t play) {
      if (!play) return;
      GAMETEXT_ARGS()
          .Text(s.GameType_GetPlayNameText ? s.GameType_GetPlayNameText(play) : 0u)
          .Text(s.GameType_GetPlayVariantText ? s.GameType_GetPlayVariantText(play) : 0u)
          .Write(pipe, 0x833398F7u);
    };
    // With neither a focused player nor a play list, the menu shows its five general options.
    if (kind == QUICK_MENU_PLAYS && !focused && !listed) {
      constexpr uint32_t kOptionTexts[4] = {0x9ABE3FA5u, 0xD7D79F06u, 0xD52266F4u, 0xCF88F533u};
      const PLAYERDATA* p = e >= 0 && e < 4 ? Overlay_GetPlayOptionPlayer(e) : nullptr;
      // Entries 0 to 3 name a player when one is found. Otherwise entry 0 has its own text, and
      // entries 1 to 3 take fixed plays 0 to 2. Entry 4 is always fixed play 3.
      if (p) CTX::WritePlayer(pipe, kOptionTexts[e], p);
      else if (e == 0) GameText_WriteTextId(pipe, 0x2B89FEFFu);
      else if (e >= 1 && e <= 4) GameText_WriteTextId(pipe, Overlay_GetFixedPlayName(e - 1));
    } else if (kind == QUICK_MENU_PLAYS && e >= 0 && e < 5) {
      // The focused player's plays take precedence over the list. The index runs across pages, so
      // entry 1 on page 2 asks for play 11, matching the count test made for the button prompt.
      if (focused && s.PlayBook_GetPlayerPlay)
        play_text(s.PlayBook_GetPlayerPlay(side, Overlay_GetFocusedPlayer(), Overlay_GetPlayChoice(side),
                                           e + 5 * Overlay_GetPlayPage(side)));
      else if (!focused)
        play_text(Overlay_GetListedPlay(side, e));
    } else if (kind == QUICK_MENU_DEFENSIVE_SETS && e >= 0) {
      if (!(defensive_front && e > 0)) play_text(Overlay_GetDefensiveSet(side, e));
    } else if (kind == QUICK_MENU_CAMERA && e >= 0 && e < 4) GameText_WriteTextId(pipe, CTX::kCameraTexts[e]);
    else if ((kind == QUICK_MENU_OFFENSIVE_STRATEGY || kind == QUICK_MENU_DEFENSIVE_STRATEGY) && e >= 0 && e < 5)
      GameText_WriteTextId(pipe, CTX::kStrategyTexts[kind - QUICK_MENU_OFFENSIVE_STRATEGY][e]);
  }
}

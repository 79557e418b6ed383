/*
 * Keeps the street bar and its two score popups on screen and answers the bar's requests for text.
 * Update decides each frame whether the bar shows and runs the popup timers, while the layout
 * pulls names, scores and the clock through PrintTextCallback, which ends in
 * Overlay_GetStreetScorebugText. What a slot shows depends on the play variant and on the function
 * table in services, which can be replaced as a whole. The timers, name buffers and service table
 * are shared by all of this without locking. Reset has to come before the popups are used, since
 * it alone creates their overlay and the other methods just look it up.
 */
#include "presentation/overlay/scorebug/street_scorebug.h"

#include <cmath>
#include <iterator>

#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/telemetry.h"
#include "stats/value/stat_value.h"
#include "engine/font/text.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/roster_texts.h"
#include "ui/menu/text_value.h"

namespace street_scorebug_local {

// Cleared from both overlays straight after Overlay_Show.
constexpr uint32_t kPopupClearFlags = OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL;
constexpr int32_t kScoreStat = 55;
constexpr float kPopupSeconds = 3.0f;
constexpr uint32_t kStartUpEvent = 0x320ed901u;
constexpr uint32_t kLoopNode = 0xbcb4c039u;
constexpr uint32_t kLoopEvent = Util_HashNameConst("loop");
constexpr uint32_t kPopupStart = 0x915c9049u;
constexpr uint32_t kPopupEvent2 = 0x016db2d0u;
constexpr uint32_t kPopupEvent3 = 0x4a4e1e2bu;
// Side 0 and side 1: the in node, the second node, the third node.
constexpr uint32_t kPopupNodes[2][3] = {{0x7962f1acu, 0x70a18779u, 0x8c38c06fu},
                                        {0xaeeb5fadu, 0xa7282978u, 0x5bb16e6eu}};
// The popup values of the home and the away side.
constexpr uint32_t kHomeValues[2] = {0x2cff99f2u, 0x9fae27e3u};
// These two also take the values when a popup has neither a team nor a player.
constexpr uint32_t kAwayValues[2] = {0x3023b1a4u, 0x2fe713b2u};
// Both ends are included, so the table holds 1798 - 1596 + 1 = 203 styles; moving either end means
// changing kStyles too.
constexpr int32_t kFirstStyledNumber = 1596, kLastStyledNumber = 1798;
constexpr int32_t kGivenNameNumber = 0x38b;
constexpr int32_t kStreetPlayTypes[2] = {4, 5};
constexpr int32_t kContestClockStage = 6;

SCOREBUG_STREET street;
// ShowScorePopup starts the popup timers, Update counts them down and Reset clears all three
// fields.
SCOREBUG_STREET_TIMES times = {};
// BuildName overwrites a slot's buffer on each request, so a name read from here lasts only until
// the next request for that slot.
char16_t names[SCOREBUG_STREET_NAME_SLOTS][SCOREBUG_STREET_NAME_CHARS] = {};

// Fills just the three entries that the game mode and statistics can answer. Main_IsMatchUpdating
// stays null, which Ask turns into 0 and Update reads as blocked, so the bar needs an installed
// table before it shows during play.
SCOREBUG_STREET_SERVICES Defaults() {
  SCOREBUG_STREET_SERVICES s;
  s.GameType_GetFirstPlayer = [](int32_t side) -> const PLAYERDATA* {
    TEAMDATA* team = side == 0 ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam();
    return team ? team->players[0].get() : nullptr;
  };
  // A missing team gives -1, the mark for no score, so the element stays blank instead of showing
  // 0.
  s.Stats_GetTeamScore = [](int32_t side) {
    TEAMDATA* team = side == 0 ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam();
    return team ? static_cast<int32_t>(Stats_GetTeamValue(team, kScoreStat, 0, 0)) : -1;
  };
  s.Stats_GetPlayerScore = [](const PLAYERDATA* p) {
    return p ? static_cast<int32_t>(Stats_GetPlayerValue(p, kScoreStat, 0, 0)) : -1;
  };
  return s;
}
SCOREBUG_STREET_SERVICES services = Defaults();

int32_t StreetPlayType() {
  const int32_t t = GameMode_GetPlayType();
  return t == kStreetPlayTypes[0] || t == kStreetPlayTypes[1] ? 1 : 0;
}
// Only variant 0 has popups; Reset, SetScorePopupSubject and Update all ask here, so they agree on
// when the overlay is in use.
int32_t PopupsAllowed() { return StreetPlayType() && GameMode_GetPlayVariant() == 0 ? 1 : 0; }
OVERLAY_ELEMENT* Find(uint32_t name) { return Overlay_FindElement(Overlay_GetManager(), name, nullptr); }
// An empty service entry counts as the answer 0.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
// Changes the visible bit alone and ignores null, so the result of Find can be passed in
// unchecked.
void SetDrawn(OVERLAY_ELEMENT* e, int32_t drawn) {
  if (!e) return;
  if (drawn) e->flags |= OVERLAY_FLAG_VISIBLE;
  else e->flags &= ~OVERLAY_FLAG_VISIBLE;
}

// The nine styles of the roster's name writers, and "none".
enum NAME_STYLE : uint8_t { NONE, SHORT, FULL, GIVEN, FAMILY, INITIAL_FAMILY, INITIALS, GIVEN_INITIAL, FAMILY_INITIAL, FORCED_INITIALS };
// The name style of numbers 1596..1798, a row a number. Most of these
// players go by their short name; the single-name greats by one part,
// a few by initials.
constexpr uint8_t kStyles[kLastStyledNumber - kFirstStyledNumber + 1] = {
    SHORT, SHORT, FAMILY, SHORT, SHORT, FULL, SHORT, SHORT, INITIALS, SHORT,            // 1596
    SHORT, GIVEN, SHORT, SHORT, SHORT, SHORT, FAMILY, SHORT, SHORT, SHORT,             // 1606
    INITIAL_FAMILY, SHORT, SHORT, SHORT, FULL, SHORT, SHORT, SHORT, NONE, SHORT,       // 1616
    SHORT, SHORT, SHORT, GIVEN_INITIAL, SHORT, SHORT, SHORT, FAMILY, SHORT, SHORT,     // 1626
    SHORT, SHORT, FORCED_INITIALS, SHORT, SHORT, SHORT, SHORT, SHORT, FULL, SHORT,     // 1636
    SHORT, FAMILY_INITIAL, SHORT, SHORT, SHORT, SHORT, GIVEN, SHORT, SHORT, SHORT,     // 1646
    SHORT, SHORT, SHORT, SHORT, INITIALS, SHORT, SHORT, SHORT, SHORT, FAMILY,          // 1656
    SHORT, SHORT, SHORT, SHORT, SHORT, SHORT, INITIAL_FAMILY, SHORT, SHORT, SHORT,     // 1666
    FULL, SHORT, SHORT, SHORT, SHORT, NONE, SHORT, SHORT, SHORT, SHORT,                // 1676
    SHORT, FAMILY, SHORT, SHORT, SHORT, GIVEN, SHORT, SHORT, SHORT, SHORT,             // 1686
    SHORT, SHORT, SHORT, INITIALS, SHORT, SHORT, SHORT, SHORT, SHORT, FULL,            // 1696
    SHORT, SHORT, GIVEN_INITIAL, SHORT, SHORT, SHORT, SHORT, FAMILY, SHORT, SHORT,     // 1706
    SHORT, SHORT, SHORT, SHORT, SHORT, FORCED_INITIALS, SHORT, SHORT, SHORT, SHORT,    // 1716
    FAMILY_INITIAL, SHORT, SHORT, SHORT, SHORT, SHORT, SHORT, FULL, SHORT, SHORT,      // 1726
    SHORT, SHORT, GIVEN, SHORT, SHORT, SHORT, SHORT, SHORT, INITIAL_FAMILY, SHORT,     // 1736
    SHORT, SHORT, SHORT, FAMILY, SHORT, SHORT, SHORT, SHORT, SHORT, SHORT,             // 1746
    INITIALS, SHORT, SHORT, SHORT, SHORT, FULL, SHORT, SHORT, SHORT, NONE,             // 1756
    SHORT, SHORT, SHORT, SHORT, GIVEN, SHORT, SHORT, SHORT, SHORT, SHORT,              // 1766
    FAMILY, SHORT, SHORT, SHORT, SHORT, SHORT, INITIALS, SHORT, SHORT, SHORT,          // 1776
    SHORT, SHORT, FULL, SHORT, SHORT, SHORT, SHORT, SHORT, SHORT, SHORT,               // 1786
    SHORT, SHORT, FAMILY,                                                              // 1796
};
static_assert(sizeof kStyles == 203, "a style for every number of the range");

void WriteStyle(TEXT_VALUE* out, const PLAYERDATA* p, int32_t style) {
  switch (style) {
    case SHORT: RosterData_GetShortNameText(out, p); break;
    case FULL: RosterData_GetFullNameText(out, p); break;
    case GIVEN: RosterData_GetDisplayGivenName(out, p); break;
    case FAMILY: RosterData_GetFamilyNameHandle(out, p); break;
    case INITIAL_FAMILY: RosterData_GetInitialAndFamilyText(out, p); break;
    // The last argument is all that separates INITIALS (0) from FORCED_INITIALS (1).
    case INITIALS: RosterData_GetInitialsText(out, p, 0); break;
    case GIVEN_INITIAL: RosterData_GetDisplayGivenInitial(out, p); break;
    case FAMILY_INITIAL: RosterData_GetDisplayFamilyInitial(out, p); break;
    case FORCED_INITIALS: RosterData_GetInitialsText(out, p, 1); break;
    default: break;  // none: the value as it was
  }
}

// Prints the format with one integer into the pipe.
void PrintNumber(KZSTRINGBUFFER* pipe, uint32_t format, int32_t value) {
  // The argument holds the address of the by-value parameter, so the list must not outlive this
  // call.
  FORMAT_ARGUMENT entry{&value, &Util_WriteArgInt32};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(pipe, format, &list);
}

// The name of a slot (0..3) into its 32-character buffer; 0 when the slot
// has nothing to show.
int32_t BuildName(int32_t slot) {
  char16_t* buffer = names[slot];
  // Emptied before any early return, so a slot with nothing to show never keeps an earlier name.
  buffer[0] = 0;
  const int32_t variant = GameMode_GetPlayVariant();
  TEXT_VALUE value;
  // Variant 0 shows fixed home and away texts in two slots, variant 1 up to four contestants, and
  // the other variants the first player of each side. The early returns come before value is
  // filled, so they have nothing to release.
  if (variant == 0) {
    if (slot > 1) return 0;
    TEXT_VALUE::SetLocalized(&value, slot == 0 ? SCOREBUG_STREET_HOME_TEXT : SCOREBUG_STREET_AWAY_TEXT);
  } else if (variant == 1) {
    if (!services.GameType_GetContestant) return 0;
    Overlay_MakePlayerNameText(&value, services.GameType_GetContestant(slot));
  } else {
    if (slot > 1 || !services.GameType_GetFirstPlayer) return 0;
    Overlay_MakePlayerNameText(&value, services.GameType_GetFirstPlayer(slot));
  }
  // The capacity includes the terminator, so a name is cut to 31 characters.
  KZSTRINGBUFFER pipe(buffer, SCOREBUG_STREET_NAME_CHARS);
  TEXT_VALUE::Write(&value, &pipe);
  // Released only after the write, which still reads the value.
  TEXT_VALUE::Release(&value);
  // A name that came out empty is reported as nothing to show.
  return buffer[0] != 0 ? 1 : 0;
}

// A score (0..3), -1 when none.
int32_t Score(int32_t index) {
  const int32_t variant = GameMode_GetPlayVariant();
  // Contest points are the one source that serves all four indexes; the other variants score only
  // 0 and 1.
  if (variant == 1) {
    if (!services.GameType_GetContestant || !services.CourtEval_GetContestPoints) return -1;
    const PLAYERDATA* p = services.GameType_GetContestant(index);
    return p ? services.CourtEval_GetContestPoints(p) : -1;
  }
  if (index > 1) return -1;
  // Variant 0 compares whole teams, while the remaining variants below compare the first player of
  // each side.
  if (variant == 0) return services.Stats_GetTeamScore ? services.Stats_GetTeamScore(index) : -1;
  if (!services.GameType_GetFirstPlayer || !services.Stats_GetPlayerScore) return -1;
  const PLAYERDATA* p = services.GameType_GetFirstPlayer(index);
  return p ? services.Stats_GetPlayerScore(p) : -1;
}

// The clock's time and format; 0 when it shows nothing.
int32_t Clock(float* seconds, uint32_t* format) {
  if (!StreetPlayType()) return 0;
  const int32_t variant = GameMode_GetPlayVariant();
  if (variant == 1) {
    // The contest clock runs only in stage type 6. If the stage matches but no time entry exists,
    // the time is -1 and the caller drops it as negative.
    if (!services.GameType_GetContestStageType || services.GameType_GetContestStageType() != kContestClockStage)
      return 0;
    *seconds = services.GameType_GetContestStageTimeLeft ? services.GameType_GetContestStageTimeLeft() : -1.0f;
    *format = SCOREBUG_STREET_STAGE_FORMAT;
    return 1;
  }
  // Outside contests only variant 0 has a clock, and only with this rule bit set.
  if (variant != 0 || !GameType_TestRuleBit(0, 0)) return 0;
  const SCOREBUG_SERVICES& s = Overlay_GetScorebugServices();
  // A missing clock entry counts as 0, so with both missing the comparison below is 0 >= 0 and
  // nothing is shown.
  const float shot = s.Rules_GetShotClock ? s.Rules_GetShotClock() : 0.0f;
  const float game = s.Rules_GetGameClock ? s.Rules_GetGameClock() : 0.0f;
  // The shot clock shows only while it is the shorter of the two: 14 against a game clock of 60 is
  // shown, 14 against 9.5 is not.
  if (shot >= game) return 0;
  *seconds = shot;
  *format = SCOREBUG_STREET_SHOT_CLOCK_FORMAT;
  return 1;
}

void PrintTextCallback(const MENU_ELEMENT_CONTEXT* c) {
  // The parameter is the sub-element's hash, put there by Bindings.
  if (!c || !c->text || !c->parameter) return;
  char16_t text[SCOREBUG_STREET_NAME_CHARS * 2];
  if (Overlay_GetStreetScorebugText(*static_cast<const uint32_t*>(c->parameter), text, std::size(text)))
    c->text->PrintString(text);
}

// Nine rows: four names, four scores and the clock. A row has the same index in parts and texts.
struct BINDINGS {
  uint32_t parts[SCOREBUG_STREET_NAME_SLOTS + 4 + 1];
  VELKO_TEXT_BINDING texts[SCOREBUG_STREET_NAME_SLOTS + 4 + 1];
  VELKO_LAYOUT_BINDINGS bindings;
};
const BINDINGS& Bindings() {
  // Built on the first call and shared afterwards; n ends at 9, filling both arrays exactly.
  static const BINDINGS b = [] {
    BINDINGS r{};
    int32_t n = 0;
    for (uint32_t name : SCOREBUG_STREET_NAME) r.parts[n++] = name;
    for (uint32_t score : SCOREBUG_STREET_SCORE) r.parts[n++] = score;
    r.parts[n++] = SCOREBUG_STREET_CLOCK;
    for (int32_t i = 0; i < n; ++i) r.texts[i] = VELKO_TEXT_BINDING{0, r.parts[i], &PrintTextCallback, &r.parts[i]};
    r.bindings.texts = r.texts;
    r.bindings.text_count = n;
    return r;
  }();
  return b;
}

}  // namespace street_scorebug_local

namespace SSL = street_scorebug_local;

void Overlay_SetStreetScorebugServices(const SCOREBUG_STREET_SERVICES* s) {
  // The whole table is replaced, not merged: an entry left null in the new one loses its default
  // too.
  SSL::services = s ? *s : SSL::Defaults();
}
const SCOREBUG_STREET_SERVICES& Overlay_GetStreetScorebugServices() { return SSL::services; }
const SCOREBUG_STREET_TIMES& Overlay_GetStreetScorebugTimes() { return SSL::times; }

float Overlay_GetStreetPopupAlpha(float t) {
  // The argument is time left, so it runs backwards: 3.0 gives 0, 2.75 gives 0.5, 2.5 down to 0.5
  // gives 1, and 0.25 gives 0.5 again. Above 3 the result would be negative, so timers must not
  // start higher.
  if (t <= 0.0f) return 0.0f;
  if (t <= 0.5f) return 2.0f * t;
  if (t <= 2.5f) return 1.0f;
  return 1.0f - 2.0f * (t - 2.5f);
}

SCOREBUG_BASE* Overlay_GetStreetScorebug() { return &SSL::street; }
SCOREBUG_STREET* Overlay_GetStreet() {
  // Kind 2 is preferred over kind 3. The cast is unchecked, so whatever is registered under these
  // kinds has to be a SCOREBUG_STREET.
  SCOREBUG_BASE* s = Overlay_GetScorebugOfKind(SCOREBUG_KIND_STREET);
  if (!s) s = Overlay_GetScorebugOfKind(SCOREBUG_KIND_STREET_B);
  return static_cast<SCOREBUG_STREET*>(s);
}

int32_t Overlay_GetStreetNameStyle(int32_t number) {
  if (number < SSL::kFirstStyledNumber || number > SSL::kLastStyledNumber) return -1;
  // Number 1604 reads index 8, which is INITIALS, returned as 6.
  return SSL::kStyles[number - SSL::kFirstStyledNumber];
}

void Overlay_MakePlayerNameText(TEXT_VALUE* out, const PLAYERDATA* player) {
  if (!out) return;
  if (!player) {
    TEXT_VALUE::SetLocalized(out, SCOREBUG_STREET_NO_PLAYER_TEXT);
    return;
  }
  // The number 0x38b is 907, outside the styled range, so its own branch below is reached with or
  // without the special-name mark.
  const int32_t number = player->unique_id;
  // The special-name mark: the record's given name is a localized text.
  const int32_t style = player->first_name_text_id != 0 ? Overlay_GetStreetNameStyle(number) : -1;
  // Style 0 passes this test as well, so "none" does not fall back to the short name.
  if (style >= 0) SSL::WriteStyle(out, player, style);
  else if (number == SSL::kGivenNameNumber) RosterData_GetDisplayGivenName(out, player);
  else RosterData_GetShortNameText(out, player);
}

int32_t Overlay_GetStreetScorebugText(uint32_t sub_element, char16_t* out, int32_t capacity) {
  if (!out || capacity < 1) return 0;
  // Leaves an empty string behind each return of 0 that follows.
  out[0] = 0;
  KZSTRINGBUFFER pipe(out, capacity);
  for (int32_t slot = 0; slot < SCOREBUG_STREET_NAME_SLOTS; ++slot)
    if (sub_element == SCOREBUG_STREET_NAME[slot]) {
      if (!SSL::BuildName(slot)) return 0;
      // The text comes from the slot buffer, so a larger output buffer does not lengthen a name.
      pipe.WriteWideText(SSL::names[slot]);
      return 1;
    }
  for (int32_t i = 0; i < 4; ++i)
    if (sub_element == SCOREBUG_STREET_SCORE[i]) {
      const int32_t score = SSL::Score(i);
      // Only -1 means no score; any other value is printed, 0 included.
      if (score == -1) return 0;
      SSL::PrintNumber(&pipe, SCOREBUG_STREET_SCORE_FORMAT, score);
      return 1;
    }
  if (sub_element != SCOREBUG_STREET_CLOCK) return 0;
  float seconds = 0.0f;
  uint32_t format = 0;
  if (!SSL::Clock(&seconds, &format) || seconds < 0.0f) return 0;
  // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when the time is exactly 0.
  SSL::PrintNumber(&pipe, format, static_cast<int32_t>(std::ceil(seconds)));
  return 1;
}

const VELKO_LAYOUT_BINDINGS* Overlay_GetStreetScorebugBindings() { return &SSL::Bindings().bindings; }

OVERLAY_ELEMENT* SCOREBUG_STREET::GetElement() {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  // An existing bar is returned untouched; the start-up and loop events below are queued only for
  // a newly shown one.
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(m, SCOREBUG_STREET_BAR, nullptr)) return e;
  OVERLAY_ELEMENT* e = Overlay_Show(m, SCOREBUG_STREET_BAR, 1);
  // Showing can fail, so callers that use the result must check it for null.
  if (!e) return nullptr;
  e->flags &= ~SSL::kPopupClearFlags;
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY_ITEM, 0.0f, SSL::kStartUpEvent, SCOREBUG_STREET_BAR, nullptr, nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY_ITEM, 0.0f, SSL::kStartUpEvent, SCOREBUG_STREET_BANNER_NODE, nullptr,
                       nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY_ITEM, 0.0f, SSL::kLoopEvent, SSL::kLoopNode, nullptr, nullptr);
  return e;
}

void SCOREBUG_STREET::Reset() {
  if (SSL::PopupsAllowed()) {
    OVERLAY_MANAGER* m = Overlay_GetManager();
    OVERLAY_ELEMENT* p = Overlay_FindElement(m, SCOREBUG_STREET_POPUPS, nullptr);
    // Created only when absent, so a second Reset does not queue the start event again.
    if (!p && (p = Overlay_Show(m, SCOREBUG_STREET_POPUPS, 1))) {
      p->flags &= ~SSL::kPopupClearFlags;
      // The overlay stays up for good; the single popups inside it are shown and hidden by Update.
      p->display_time_left = SCOREBUG_FOREVER;
      Overlay_QueueCommand(p, OVERLAY_COMMAND_PLAY, 0.0f, SSL::kPopupStart, 0, nullptr, nullptr);
    }
  }
  banner_mode = 0;
  SSL::times = {};
  // Called for its effect of creating the bar; the result is not needed.
  GetElement();
}

void SCOREBUG_STREET::Stop() {
  Overlay_Hide(Overlay_GetManager(), SCOREBUG_STREET_BAR);
  banner_mode = 0;
  // Whole seconds are added to the record and the fraction is dropped: 12.9 adds 12.
  if (Overlay_IsTelemetryRecording())
    if (uint8_t* r = Overlay_GetPopupTelemetryRecord())
      r[1] = static_cast<uint8_t>(r[1] + static_cast<int32_t>(SSL::times.visible));
  // Zeroed after the record has taken it, so a second Stop does not add the same time again.
  SSL::times.visible = 0.0f;
}

void SCOREBUG_STREET::SetHold(uint32_t value) {
  hold = value;
  // Takes effect at once, without waiting for the next Update, which sets the same flag again from
  // IsVisible.
  SSL::SetDrawn(SSL::Find(SCOREBUG_STREET_BAR), value == 0 ? 1 : 0);
}

// Only bit 0 counts: 3 draws the bar, 2 hides it. The next Update overrides this with IsVisible.
void SCOREBUG_STREET::SetLayoutValue(int32_t value) { SSL::SetDrawn(SSL::Find(SCOREBUG_STREET_BAR), value & 1); }

void SCOREBUG_STREET::SetBannerMode(int32_t on) {
  // Reduced to 0 or 1 so the comparison works: 5 after 1 is no change and restarts nothing.
  on = on ? 1 : 0;
  if (on == banner_mode) return;
  OVERLAY_ELEMENT* e = SSL::Find(SCOREBUG_STREET_BAR);
  if (e) {
    // Must come before the queueing below, or it would cancel the new banner event as well.
    Overlay_CancelCommands(e);
    // The text is set before its event is queued; switching off writes 0 in its place.
    Overlay_SetElementValue(&e->parameters, SCOREBUG_STREET_BANNER_VALUE,
                            on ? Overlay_GetPresentationText(SCOREBUG_STREET_BANNER_TEXT) : 0u);
    Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY_ITEM, 0.0f, on ? SCOREBUG_STREET_BANNER_ON : SCOREBUG_STREET_BANNER_OFF,
                         SCOREBUG_STREET_BANNER_NODE, nullptr, nullptr);
  }
  banner_mode = on;
}

void SCOREBUG_STREET::ShowScorePopup(int32_t side) {
  // Any side other than 1 is treated as 0, which keeps the node lookup in range.
  side = side == 1 ? 1 : 0;
  (side ? SSL::times.popup_b : SSL::times.popup_a) = SSL::kPopupSeconds;
  // The timer above is already restarted, even if there is no overlay to play the events on.
  OVERLAY_ELEMENT* p = SSL::Find(SCOREBUG_STREET_POPUPS);
  if (!p) return;
  const uint32_t* nodes = SSL::kPopupNodes[side];
  Overlay_QueueCommand(p, OVERLAY_COMMAND_PLAY_ITEM, 0.0f, SCOREBUG_EVENT_IN, nodes[0], nullptr, nullptr);
  // The second node has the same hash as the popup item that Update shows and tints for this side.
  Overlay_QueueCommand(p, OVERLAY_COMMAND_PLAY_ITEM, 0.0f, SSL::kPopupEvent2, nodes[1], nullptr, nullptr);
  Overlay_QueueCommand(p, OVERLAY_COMMAND_PLAY_ITEM, 0.5f, SSL::kPopupEvent3, nodes[2], nullptr, nullptr);
  // The times in this sequence add up to 0.5 + 2.0 + 0.5 = 3 seconds, matching kPopupSeconds;
  // change them together.
  Overlay_QueueCommand(p, OVERLAY_COMMAND_WAIT, 2.0f, 0, 0, nullptr, nullptr);
  Overlay_QueueCommand(p, OVERLAY_COMMAND_PLAY_ITEM, 0.5f, SCOREBUG_EVENT_OUT, nodes[0], nullptr, nullptr);
}

void SCOREBUG_STREET::SetScorePopupSubject(const void* team, const PLAYERDATA* player, uint32_t first,
                                           uint32_t second) {
  OVERLAY_ELEMENT* p = SSL::Find(SCOREBUG_STREET_POPUPS);
  // Without the overlay the values are dropped, and no timer starts.
  if (!SSL::PopupsAllowed() || !p) return;
  int32_t home = 0;
  // A team takes precedence if both are given; a player is first resolved to his team. Comparison
  // is by pointer with the home team.
  if (team) home = team == Player_GetHomeGameTeam() ? 1 : 0;
  else if (player) home = Overlay_GetTeamOfObject(player) == Player_GetHomeGameTeam() ? 1 : 0;
  const uint32_t* names = (team || player) && home ? SSL::kHomeValues : SSL::kAwayValues;
  // Both values are in place before the popup's events are queued.
  Overlay_SetElementValue(&p->parameters, names[0], first);
  Overlay_SetElementValue(&p->parameters, names[1], second);
  ShowScorePopup(team || player ? home : 1);
}

void Overlay_ScriptShowStreetPopup(int32_t subject_id, int32_t first, int32_t second) {
  SCOREBUG_STREET* s = Overlay_GetStreet();
  if (!s) return;
  // Only the low 16 bits are kept: 65537 becomes 1 and -1 becomes 65535.
  const uint32_t a = static_cast<uint16_t>(first), b = static_cast<uint16_t>(second);
  const int32_t kind = Overlay_GetSubjectKind(subject_id);
  // Kinds 0 and 1 are handled as players. If the lookup gives null, control falls through to the
  // text form at the end.
  if (kind == 1 || kind == 0) {
    if (void* p = Overlay_GetSubjectObject(subject_id)) {
      s->SetScorePopupSubject(nullptr, static_cast<const PLAYERDATA*>(p), a, b);
      return;
    }
  }
  if (kind == 2)
    if (void* t = Overlay_GetSubjectValue(subject_id)) {
      s->SetScorePopupSubject(t, nullptr, a, b);
      return;
    }
  // With no usable subject the two numbers are text ids to look up, whereas above they are passed
  // on as plain values.
  s->SetScorePopupSubject(nullptr, nullptr, Overlay_GetPresentationText(static_cast<int32_t>(a)),
                          Overlay_GetPresentationText(static_cast<int32_t>(b)));
}

void SCOREBUG_STREET::Update(float dt) {
  const SCOREBUG_STREET_SERVICES& s = SSL::services;
  const int32_t state = GameType_GetCurrentStateId();
  // The match may show overlays while its frame runs, no reel plays, the
  // game state is one of play and the game is not over.
  const int32_t blocked = !SSL::Ask(s.Main_IsMatchUpdating) || SSL::Ask(s.Replay_IsReelPlaying) || state == 1 ||
                          state == 2 || state == 3 || state == 4 || state == 12 || Rules_IsGameOver();
  // Hide and Show are called only when IsVisible disagrees with the blocked state, so a long block
  // does not pile up hides.
  if (blocked && IsVisible()) Hide();
  else if (!blocked && !IsVisible()) Show();
  // Shows the bar again if it has gone since the last frame.
  OVERLAY_ELEMENT* bar = GetElement();
  if (!bar) return;
  SSL::SetDrawn(bar, IsVisible());
  SSL::times.visible += dt;
  if (!SSL::PopupsAllowed()) return;
  OVERLAY_ELEMENT* p = SSL::Find(SCOREBUG_STREET_POPUPS);
  // With no overlay or layout the popup timers stand still, as they are counted down only in the
  // loop below.
  if (!p || !p->layout) return;
  const SCOREBUG_SERVICES& bug = Overlay_GetScorebugServices();
  const struct {
    float* timer;
    uint32_t item;
  } popups[2] = {{&SSL::times.popup_a, SCOREBUG_STREET_POPUP_ITEM_A}, {&SSL::times.popup_b, SCOREBUG_STREET_POPUP_ITEM_B}};
  for (const auto& popup : popups) {
    // The last step may go slightly below 0, for example 0.01 - 0.016 = -0.006; the visibility
    // test and the alpha both treat that as finished.
    if (*popup.timer > 0.0f) *popup.timer -= dt;
    MENU_SCENE_ITEM* item = VelkoMenu_FindItem(p->layout, popup.item);
    // A missing item skips the drawing only; its timer has already moved.
    if (!item) continue;
    VelkoMenu_SetItemVisible(item, *popup.timer > 0.0f ? 1 : 0);
    // An expired popup is tinted too, with alpha 0.
    if (bug.Gfx_SetModelMaterialColour && item->scene.get())
      bug.Gfx_SetModelMaterialColour(item->scene.get(), SCOREBUG_TINT_PARAMETER,
                                     Overlay_GetScorebugTintColour(Overlay_GetStreetPopupAlpha(*popup.timer)));
  }
}

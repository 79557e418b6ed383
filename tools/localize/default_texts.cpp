/*
 * Gathers the game's built-in English texts into one map from text id to text and packs them as a
 * language package. LocalizeWriter_DefaultTexts fills the map from tables with fixed ids, from
 * tables whose ids are asked of the game's own lookup functions, and from lists that other writers
 * supply. An id keeps the first text it is given, so the order of the steps is also their
 * priority. LocalizeWriter_BuildDefaultPackages turns the result into a member package with the
 * menu text's font tables, then LocalizeWriter_BuildSet measures that finished member and writes
 * the set that names it.
 */
#include "tools/localize/default_texts.h"

#include <cstddef>
#include <cstring>
#include <map>
#include <string>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/static_context.h"
#include "frontend/menus/front_end_texts.h"
#include "gameplay/drills/training_camp.h"
#include "frontend/menus/hub_lists.h"
#include "frontend/menus/replay_modes_menu.h"
#include "frontend/pages/event_pages.h"
#include "frontend/pages/instruction_panel.h"
#include "league/roster/roster_lookup.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/export/snapshots.h"
#include "stats/engine/note_texts.h"
#include "stats/engine/timed_notices.h"
#include "tools/arena/board_content_writer.h"
#include "tools/overlay/clipboard_writer.h"
#include "tools/overlay/menu_scenes_writer.h"
#include "tools/overlay/panels_writer.h"
#include "tools/package/package_writer.h"
#include "tools/replay/reel_maker_texts.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/roster_texts.h"
#include "ui/text/game_text_language.h"
#include "ui/text/glyph_tables.h"
#include "ui/text/tokens/game_player_line.h"
#include "ui/text/tokens/player_tokens.h"

namespace default_texts_local {

// The texts that the note producers format their values and lists with.
constexpr uint32_t kValueText = 0x6032e319u, kPercentText = 0x92e9997fu, kRealText = 0x363bdc23u;
// A list is put together from these three. An item before the last brings its own comma and space,
// the last brings none, and the list text joins up to five pieces with nothing between them. So "A
// 12, " and "B 9" join as "A 12, B 9"; a separator added to the list text as well would show
// twice.
constexpr uint32_t kListItemText = 0xdab8db05u, kLastItemText = 0x12fa32abu, kListText = 0x667f6ca3u;
// Two ids with the same wording, "{0}-{1}", one for each side. They stay separate entries because
// the table is keyed by id, not by wording.
constexpr uint32_t kHomeCountText = 0x6b727827u, kAwayCountText = 0x5320165du;
// One whole text for each English ordinal ending, with the number as its argument: 3 through the
// last of them gives "3rd". Whoever formats the number has to pick the ending; the text itself
// does not look at the value.
constexpr uint32_t kOrdinalTh = 0xcc92fa83u, kOrdinalSt = 0x91376419u, kOrdinalNd = 0xfab12795u,
                   kOrdinalRd = 0xb74d9c7du;

// The note rows' texts, by row and builder; rows sharing a text give it
// once (the first row's wins). Arguments follow each builder's producers.
struct ROW_TEXTS {
  // The row number handed to Stats_GetNoteBuilder, not the place in kRows. The numbers may
  // therefore skip (6 is followed by 10) and entries can be added without renumbering the rest.
  int32_t row;
  // One format for each builder of the row, indexed by builder number. Null means that no text is
  // given here for that builder, and the add step passes over it. Row 5, for example, has texts
  // for builders 0 and 1 and null for 2.
  const char16_t* text[STATS_NOTE_BUILDERS];
};
// The placeholder numbers follow the order in which a producer passes its arguments, not the order
// of reading. Row 3 reads "{1}: {2} {0}", so arguments (x, y, z) come out as "y: z x". Before
// rewording a row, keep each number tied to its argument. Where rows 10 and 15 or any other two
// lead to the same text id, the one higher up in this table decides the wording.
constexpr ROW_TEXTS kRows[] = {
    {0, {u"{0} has {1} points", nullptr, nullptr}},
    {2, {u"{1}: {2} {0} {3}", nullptr, nullptr}},
    {3, {u"{1}: {2} {0}", nullptr, nullptr}},
    {4, {u"{1} has {2} {0}", nullptr, nullptr}},
    {5, {u"{0} leaders, {1}, {2}", u"{0}: {1} {2}", nullptr}},
    {6, {u"Top {0}, {1}, {2}", nullptr, nullptr}},
    {10, {u"{0} {1}: {2}", nullptr, nullptr}},
    {15, {u"{0} leaders {1}: {2}", nullptr, nullptr}},
    {19, {u"{0} {1}, leading in {2}", nullptr, nullptr}},
    {27, {u"{0} fouls", u"{0}: {1} fouls", nullptr}},
    {28, {u"{0} starters {1}", nullptr, nullptr}},
    {29, {u"{0} starters", nullptr, nullptr}},
    {30, {u"{0} bench", nullptr, nullptr}},
    {31, {u"{0} guards", nullptr, nullptr}},
    {32, {u"{0} frontcourt", nullptr, nullptr}},
    {33, {u"{0} {1}", u"{0} {1}", nullptr}},
    {34, {u"{0} is stuffing the stat sheet", u"{0}", nullptr}},
    {35, {u"{0} is doing it all", nullptr, nullptr}},
    {36, {u"{0} has a big night going", nullptr, nullptr}},
    {37, {u"{0}", u"{0}: {1}", nullptr}},
    {39, {u"{0} is heating up", nullptr, nullptr}},
    {40, {u"{0} call time out", nullptr, nullptr}},
    {41, {u"{0} are in the bonus", nullptr, nullptr}},
    {42, {u"{0} has the hot hand", nullptr, nullptr}},
    {43, {u"{0} is struggling from the field", nullptr, nullptr}},
    {44, {u"{0} is running the offence", nullptr, nullptr}},
    {45, {u"{0} is crashing the boards", nullptr, nullptr}},
    {46, {u"{0} is locking down his man", nullptr, nullptr}},
    {47, {u"{0} keeps getting to the line", nullptr, nullptr}},
    {48, {u"{0} is in foul trouble", nullptr, nullptr}},
    {49, {u"{0} checks in", nullptr, nullptr}},
    {50, {u"{0} has {1} fouls", nullptr, nullptr}},
    {51, {u"{0} picks up foul number {1}", nullptr, nullptr}},
    {52, {u"{0} have gone cold", nullptr, nullptr}},
    {53, {u"{0} heads to the bench", nullptr, nullptr}},
    {54, {u"{0} has not missed yet", nullptr, nullptr}},
    {55, {u"The {0} foul, the {1} time out", nullptr, nullptr}},
    {56, {u"{0} has a double-double", nullptr, nullptr}},
    {57, {u"{0} is one assist from a double-double", nullptr, nullptr}},
    {59, {u"{0} answer back", nullptr, nullptr}},
    {60, {u"{0} is one rebound from a double-double", nullptr, nullptr}},
    {61, {u"{0} has a triple-double", nullptr, nullptr}},
    {62, {u"Lead change", nullptr, nullptr}},
    {63, {u"{0} is taking over", nullptr, nullptr}},
    {64, {u"{0} has been quiet tonight", nullptr, nullptr}},
    {65, {u"{0} scores his first basket", nullptr, nullptr}},
    {66, {u"{0} hits his first three", nullptr, nullptr}},
    {67, {u"{0} reaches double figures", nullptr, nullptr}},
    {68, {u"{0} passes 20 points", nullptr, nullptr}},
    {69, {u"{0} passes 30 points", nullptr, nullptr}},
    {70, {u"{0} has 10 rebounds", nullptr, nullptr}},
    {71, {u"{0} has 10 assists", nullptr, nullptr}},
    {72, {u"{0} with another steal", nullptr, nullptr}},
    {73, {u"{0} with another block", nullptr, nullptr}},
    {74, {u"{0} fouls out", nullptr, nullptr}},
    {75, {u"{0} returns to the game", nullptr, nullptr}},
    {76, {u"{0} makes his debut", nullptr, nullptr}},
    {77, {u"{0} is back from injury", nullptr, nullptr}},
    {78, {u"{0} are {1} at home and {2} on the road", nullptr, nullptr}},
    {79, {u"Tie game", nullptr, nullptr}},
    {80, {u"End of the quarter", nullptr, nullptr}},
    {81, {u"Halftime", nullptr, nullptr}},
    {82, {u"{0} are on a run", nullptr, nullptr}},
    {83, {u"{0} with a career high", nullptr, nullptr}},
};

// Stat kinds 0..23: text A (a heading) and B (in a sentence) for the live
// scopes, then for the season and career scopes.
struct KIND_TEXTS {
  // The heading form for the live scopes, stored under the id that Stats_GetNoteKindText gives for
  // scope 0, form 0.
  const char16_t* a;
  // The form used inside a sentence, hence in lower case. For the percentage kinds it is a phrase
  // that reads on from a value, such as "from the field", and not the name of the stat.
  const char16_t* b;
  // Heading for the season and career scopes. Kinds counted by the game change to an average here
  // ("Points" becomes "Points per game"), while others, such as the percentages, repeat the live
  // wording.
  const char16_t* season_a;
  const char16_t* season_b;
};
// The place in this array is the stat kind: entry 0 is "Stats", entry 1 "Points", entry 7
// "Rebounds". An entry put in or moved shifts every text after it to another kind. The array's
// size is STATS_NOTE_KINDS, so too many entries fail to compile, but too few leave null pointers
// at the end, which are skipped without a message.
constexpr KIND_TEXTS kKinds[STATS_NOTE_KINDS] = {
    {u"Stats", u"stats", u"Stats", u"stats"},
    {u"Points", u"points", u"Points per game", u"points per game"},
    {u"Field goals", u"field goals", u"Field goals", u"field goals"},
    {u"Field goal percentage", u"from the field", u"Field goal percentage", u"from the field"},
    {u"Three-pointers", u"three-pointers", u"Three-pointers", u"three-pointers"},
    {u"Three-point percentage", u"from three", u"Three-point percentage", u"from three"},
    {u"Free throw percentage", u"from the line", u"Free throw percentage", u"from the line"},
    {u"Rebounds", u"rebounds", u"Rebounds per game", u"rebounds per game"},
    {u"Offensive rebounds", u"offensive rebounds", u"Offensive rebounds per game", u"offensive rebounds per game"},
    {u"Blocks", u"blocks", u"Blocks per game", u"blocks per game"},
    {u"Steals", u"steals", u"Steals per game", u"steals per game"},
    {u"Fouls", u"fouls", u"Fouls per game", u"fouls per game"},
    {u"Assists", u"assists", u"Assists per game", u"assists per game"},
    {u"Turnovers", u"turnovers", u"Turnovers per game", u"turnovers per game"},
    {u"Points in the paint", u"points in the paint", u"Points in the paint", u"points in the paint"},
    {u"Fast-break points", u"fast-break points", u"Fast-break points", u"fast-break points"},
    {u"Second-chance points", u"second-chance points", u"Second-chance points", u"second-chance points"},
    {u"Points off turnovers", u"points off turnovers", u"Points off turnovers", u"points off turnovers"},
    {u"Bench points", u"bench points", u"Bench points", u"bench points"},
    {u"Largest lead", u"largest lead", u"Largest lead", u"largest lead"},
    {u"Minutes", u"minutes", u"Minutes per game", u"minutes per game"},
    {u"Dunks", u"dunks", u"Dunks", u"dunks"},
    {u"Lead changes", u"lead changes", u"Lead changes", u"lead changes"},
    {u"Times tied", u"times tied", u"Times tied", u"times tied"},
};

// The scope list's entries (scopes 0, 1, 2, 3, 4, 5, 7, 8, 24, 19, 21).
struct SCOPE_TEXTS {
  // The scope number passed to Stats_GetNoteScopeText. It is stored in the entry because the
  // scopes used are not consecutive: 5 is followed by 7, and 24 stands before 19.
  int32_t scope;
  const char16_t* a;
  const char16_t* b;
};
// Field a stands alone as a heading and b ends a sentence, so b carries its own preposition where
// one is needed: "in the third quarter", but "this season". A format that takes b should not put
// "in" before it.
constexpr SCOPE_TEXTS kScopes[] = {
    {0, u"Tonight", u"tonight"},
    {1, u"First quarter", u"in the first quarter"},
    {2, u"Second quarter", u"in the second quarter"},
    {3, u"Third quarter", u"in the third quarter"},
    {4, u"Fourth quarter", u"in the fourth quarter"},
    {5, u"This period", u"this period"},
    {7, u"First half", u"in the first half"},
    {8, u"Second half", u"in the second half"},
    {24, u"Career", u"in his career"},
    {19, u"This season", u"this season"},
    {21, u"Last season", u"last season"},
};

// The common entry of the tables below: a text id and its wording. The pointer refers to a string
// literal, which lives as long as the program, so nothing here is owned or freed; the map makes
// its own copy.
struct TEXT {
  uint32_t id;
  const char16_t* text;
};
// F0 and F1 give the number of decimals, so 47.26 shows as "47" through the plain value text and
// as "47.3%" through the percentage text. The percent sign is part of the text and the value has
// to arrive already scaled to 0..100.
constexpr TEXT kValues[] = {
    {kValueText, u"{0:F0}"},
    {kPercentText, u"{0:F1}%"},
    {kRealText, u"{0:F1}"},
    {kListItemText, u"{0} {1}, "},
    {kLastItemText, u"{0} {1}"},
    {kListText, u"{0}{1}{2}{3}{4}"},
    {kHomeCountText, u"{0}-{1}"},
    {kAwayCountText, u"{0}-{1}"},
    {kOrdinalTh, u"{0}th"},
    {kOrdinalSt, u"{0}st"},
    {kOrdinalNd, u"{0}nd"},
    {kOrdinalRd, u"{0}rd"},
    // The player name formats the note's names are built with: family
    // name (or its initial) first, then the given name (or its initial).
    {ROSTERTEXT_FORMAT_PAIR, u"{1} {0}"},
    {ROSTERTEXT_FORMAT_INITIAL_FIRST, u"{1}. {0}"},
    {ROSTERTEXT_FORMAT_INITIALS, u"{1} {0}."},
};

}  // namespace default_texts_local

// Returns one entry for each id, in ascending order of id. The ids come in three ways: written as
// numbers or named constants, hashed from a key with _kzhash, or looked up by index through
// functions such as Overlay_GetPresentationText. To change a wording, look for an earlier step
// that gives the same id, since a later one has no effect.
std::vector<LOCALIZE_WRITER_TEXT> LocalizeWriter_DefaultTexts() {
  using namespace default_texts_local;
  // A map serves two ends: emplace leaves an existing entry as it is, which makes the first text
  // win, and walking it at the end yields the ids sorted and without repeats, whatever the order
  // of the tables.
  std::map<uint32_t, std::u16string> texts;
  // The one way into the map for nearly all the steps; the HORSE seats below go in directly
  // because their strings are put together on the spot. The text is copied into a std::u16string,
  // so a caller's pointer need only be good for the length of the call.
  const auto add = [&](uint32_t id, const char16_t* text) {
    // Id 0 and a null text both count as "nothing to add". The loops depend on this: they pass on
    // whatever id a lookup returns and the null places of kRows without checks of their own. An
    // empty but non-null text is still stored.
    if (id && text) texts.emplace(id, text);
  };
  // Each row is tried with every builder number. Where Stats_GetNoteBuilder gives null for a pair,
  // the row's text for it is dropped; where a builder exists but the text is null, add drops it.
  // Thus a text can sit in kRows and still not reach the table, if its row has no such builder.
  for (const ROW_TEXTS& r : kRows)
    for (int32_t b = 0; b < STATS_NOTE_BUILDERS; ++b)
      if (const STAT_NOTE_BUILDER* builder = Stats_GetNoteBuilder(r.row, b)) add(builder->text_hash, r.text[b]);
  // Four ids are asked for each kind: scopes 0 and 24, each in form 0 (heading) and form 1
  // (sentence). Scope 0 stands for the live scopes and 24, the career, for the season and career
  // ones.
  for (int32_t k = 0; k < STATS_NOTE_KINDS; ++k) {
    add(Stats_GetNoteKindText(k, 0, 0), kKinds[k].a);
    add(Stats_GetNoteKindText(k, 0, 1), kKinds[k].b);
    // These come after the live pair on purpose of order: if a kind has the same id in both
    // scopes, the live wording entered above stays and this one is ignored.
    add(Stats_GetNoteKindText(k, 24, 0), kKinds[k].season_a);
    add(Stats_GetNoteKindText(k, 24, 1), kKinds[k].season_b);
  }
  // The scope's number goes to the lookup, and the second argument picks the form as it does for
  // the kinds: 0 the heading, 1 the words for a sentence.
  for (const SCOPE_TEXTS& s : kScopes) {
    add(Stats_GetNoteScopeText(s.scope, 0), s.a);
    add(Stats_GetNoteScopeText(s.scope, 1), s.b);
  }
  for (const TEXT& t : kValues) add(t.id, t.text);
  // The dialogs' buttons, the wait popup, the busy panel and the text mask.
  static const TEXT kDialogs[] = {
      {0xA9320107u, u"OK"},           {0x5A4FAB40u, u"Cancel"},        {0xFB2C0645u, u"No"},
      {0xA7249B30u, u"Yes"},          {0x824A90E8u, u"Please wait..."}, {0xCAECC173u, u"Working..."},
      {0xC586BBFDu, u"{0}"},          {0x7CEFC169u, u"{0}{1}"},         {0xF90CE4DFu, u"*"},
      {0x4F42A8BCu, u"Choose with the arrows, then press select"},
      {0x0B1BDDC7u, u"{0}..."},       {0x2BF0B87Du, u"{0} - done"},
  };
  // Entries that are only "{0}" pass their argument through, and "{0}{1}" joins two with nothing
  // between. They look empty of meaning but each fills an id of its own; removing one takes that
  // id out of the table.
  for (const TEXT& t : kDialogs) add(t.id, t.text);
  // The franchise notice's headline and its two lines.
  static const TEXT kNotice[] = {
      {0xAAB4861Fu, u"Franchise News"},
      {0x8E11698Du, u"A new notice is waiting in your inbox."},
      {0x79DD3583u, u"Open the franchise menu to read it."},
  };
  for (const TEXT& t : kNotice) add(t.id, t.text);
  // The attract demo's blinking caption.
  add(0x85A273AEu, u"DEMO - PRESS ANY BUTTON");
  // The name plates by player-name mode (full name, family name, number and
  // name), each plain, for a namesake on his team (with his number) and
  // for a player of the other machine's user.
  static const TEXT kNamePlates[] = {
      {0xe45efc49u, u"{0:NAME:FIRST_LAST}"},         {0x84f95afbu, u"{0:NAME:FIRST_LAST} #{0:JERSEY}"},
      {0x30dcdeb8u, u"{0:NAME:FIRST_LAST} (online)"}, {0xc09197fbu, u"{0:NAME:LAST}"},
      {0x1ade7e54u, u"{0:NAME:LAST} #{0:JERSEY}"},    {0x3c52e429u, u"{0:NAME:LAST} (online)"},
      {0xfd30630au, u"#{0:JERSEY} {0:NAME:LAST}"},
  };
  // Both placeholders of a plate such as "{0:NAME:LAST} #{0:JERSEY}" use argument 0: one player is
  // passed and each placeholder reads another property of him. A second argument is not needed for
  // the number.
  for (const TEXT& t : kNamePlates) add(t.id, t.text);
  // The video boards' static texts and facts.
  for (const LOCALIZE_WRITER_TEXT& t : BoardContentWriter_Texts()) add(t.id, t.text.c_str());
  // The game's text tokens: team names and records, player names,
  // positions, heights and weights, money, ordinals and dates.
  static const TEXT kTokens[] = {
      {0xC871649Eu, u"{0}"}, {0x291F131Au, u"{0}"}, {0x5FBC07DEu, u"{0}"}, {0x645B5AB9u, u"{0}"},
      {0x6B685835u, u"{0}"}, {0xE68C788Fu, u"{0}-{1}"}, {0xC2A2F5E1u, u"{0}-{1}"},
      {0xA569A969u, u"'s"}, {0x7013546Eu, u"'"}, {0x637573F3u, u" "}, {0x1D830CEFu, u"{0:D2}-{1:D2} "},
      {0x3369A75Eu, u"z-"}, {0x27A99F0Au, u"y-"}, {0xF306A00Fu, u"x-"}, {0xF74267C2u, u"-"},
      {0xE21EDB5Cu, u"{0:F1}"}, {0x7DF58DF6u, u"{0:ORDINAL}"}, {0xCB5F7D3Cu, u"{0}"},
      {0x463277E3u, u"T-{0:ORDINAL}"}, {0x437737D9u, u"T-{0}"}, {0xF2342781u, u"{0}/{1}"},
      {0x2E361035u, u"Won {0}"}, {0x48EB8D40u, u"Lost {0}"}, {0x5C3F6D81u, u"W{0}"},
      {0xC260FF61u, u"L{0}"}, {0x88FE4A68u, u"-"}, {0xB239FDABu, u"None"}, {0xEBEC1F88u, u"00"},
      {0xF683B75Du, u", "},
      // Positions: short, long and their plurals, none.
      {0x1D93F353u, u"PG"}, {0x55BF6553u, u"SG"}, {0x2020A3CEu, u"SF"}, {0x680C35CEu, u"PF"},
      {0xAFE8573Au, u"C"}, {0x82BD3B57u, u"-"}, {0xBC76B75Eu, u"Point Guard"},
      {0x175662FCu, u"Shooting Guard"}, {0xF40FD29Cu, u"Small Forward"}, {0x0FF788C7u, u"Power Forward"},
      {0x11BAF2F9u, u"Center"}, {0xF1EF68E5u, u"None"}, {0xF38BE59Eu, u"Any"},
      // Heights, weights and money.
      {0xD656DA98u, u"{0}'{1}\""}, {0xFB2BFA18u, u"{0} in"}, {0x440E8E8Bu, u"{0:F2} m"},
      {0x51017487u, u"{0:F0} cm"}, {0xB8473418u, u"{0} lb"}, {0xBE0A88DFu, u"{0} kg"},
      {0x22580A19u, u"{0} st {1} lb"}, {0xE631F099u, u"${0:F2}B"}, {0xF2F07C5Bu, u"${0:F2}M"},
      {0x69068917u, u"${0}K"}, {0x7A4D085Fu, u"${0}"}, {0x08430884u, u"-${0:F2}B"},
      {0x1C828446u, u"-${0:F2}M"}, {0x82366A7Bu, u"-${0}K"},
      // Ordinals and dates.
      {0xCBE3B48Fu, u"{0}{1}"}, {0xD8EE218Du, u"th"}, {0x3DF2FEA8u, u"st"}, {0x5E68205Fu, u"nd"},
      {0xE8A11231u, u"rd"}, {0x704EC005u, u"th"}, {0x5A66F867u, u"th"}, {0x241EB0C1u, u"th"},
      {0x0E3688A3u, u"th"}, {0x52DEE4DCu, u"th"}, {0x78F6DCBEu, u"th"}, {0x5A10A99Bu, u"th"},
      {0x703891F9u, u"th"}, {0x0E40D95Fu, u"th"}, {0x2468E13Du, u"th"}, {0xF2B04813u, u"th"},
      {0xD8987071u, u"th"}, {0xA6E038D7u, u"th"}, {0x8CC800B5u, u"th"}, {0xD0206CCAu, u"th"},
      {0xFA0854A8u, u"th"},
      {0x30FB76C9u, u"Jan"}, {0x6F76E374u, u"Feb"}, {0x0E1EA58Eu, u"Mar"}, {0x8B3D824Du, u"Apr"},
      {0x2FEE22FBu, u"May"}, {0x75321F2Fu, u"Jun"}, {0x13EC58CEu, u"Jul"}, {0xC2C6EE72u, u"Aug"},
      {0x7183536Cu, u"Sep"}, {0xA2AFE863u, u"Oct"}, {0x9BF2F507u, u"Nov"}, {0x00E57F7Eu, u"Dec"},
      {0x490C1522u, u"January"}, {0x5C41DCF0u, u"February"}, {0x1C936AD4u, u"March"},
      {0xA06F1EF3u, u"April"}, {0xC70260BDu, u"May"}, {0xBCEB7FBDu, u"June"}, {0x5704BAACu, u"July"},
      {0x2AFBA994u, u"August"}, {0xFD434CF8u, u"September"}, {0x70AD223Fu, u"October"},
      {0xFB278FBDu, u"November"}, {0xA599CAB1u, u"December"},
      {0x77F1DD9Du, u"Sun"}, {0x9334C497u, u"Mon"}, {0x55CC1B31u, u"Tue"}, {0xBEC7DF82u, u"Wed"},
      {0xC568BF05u, u"Thu"}, {0xA2FFE84Eu, u"Fri"}, {0x0C6DC83Bu, u"Sat"},
      {0xE9E9AAF3u, u"Sunday"}, {0xFC963EA3u, u"Monday"}, {0x865D5666u, u"Tuesday"},
      {0x5E3B06D6u, u"Wednesday"}, {0xEA670671u, u"Thursday"}, {0x384305B8u, u"Friday"},
      {0x130563C5u, u"Saturday"},
      {0x1AB069A7u, u"{0} {1} {2}"}, {0x657ED5D7u, u"{0} {1}, {2}"}, {0xBA74166Du, u"{0} {1} {2}"},
      {0x1359F2A7u, u"{0} {1}, {2}"}, {0x947FFC2Fu, u"{0} {1}"}, {0xD0BB36B9u, u"{0}/{1}/{2}"},
      {0x11FFC55Au, u"{0}/{1}"}, {0x52EB639Au, u"{0}-{1:D2}"}, {0x295FE567u, u"{0}:{1:D2}"},
      {0xB92ADDA7u, u"{0}:{1:D2} pm"}, {0x98E580E1u, u"{0}:{1:D2} am"}, {0x5D8D05D8u, u"{0}:{1:D2}"},
      {0xEB39214Cu, u"{0}:{1:D2}:{2:D2}"}, {0xF2359E6Cu, u"{0:ORDINAL} {1}"},
      {0x88E20525u, u"{0} {1:ORDINAL}"}, {0x1A62D073u, u"{0:ORDINAL} {1} {2}"},
      {0xEDA69429u, u"{0} {1:ORDINAL}, {2}"},
      // The game set-up's sides by their team slots.
      {FRONTEND_TEXT_SETUP_HOME_NAME, u"{0:TEAM_SLOT0:NAME:LONG}"},
      {FRONTEND_TEXT_SETUP_AWAY_NAME, u"{0:TEAM_SLOT1:NAME:LONG}"},
      {FRONTEND_TEXT_SETUP_HOME_RECORD, u"{0:TEAM_SLOT0:RECORD}"},
      {FRONTEND_TEXT_SETUP_AWAY_RECORD, u"{0:TEAM_SLOT1:RECORD}"},
  };
  // Points to keep when editing these: the money texts for losses have the minus before the dollar
  // sign, so they expect the size of the amount without its sign (1.5 gives "-$1.50M"). D2 pads to
  // two digits, so 7 and 5 give "7:05 pm". The bare endings "st", "nd", "rd" and "th" are joined
  // to a number by "{0}{1}", as 21 and "st" make "21st". Spaces at the end of a text are part of
  // it, since the next piece follows directly.
  for (const TEXT& t : kTokens) add(t.id, t.text);
  // The player tokens' computed texts: the composite grades (levels 0..12,
  // lowest first) and the composites' names, the team roles in their two
  // forms (a label, then the words of a sentence), the match option lists,
  // the changes since the season's start, the scouting grades and the
  // nicknames.
  static const char16_t* const kGrades[13] = {u"F",  u"D-", u"D", u"D+", u"C-", u"C", u"C+",
                                              u"B-", u"B",  u"B+", u"A-", u"A", u"A+"};
  // The array index is the grade level: 0 gives "F", 7 gives "B-" and 12 gives "A+". The bound 13
  // is written by hand here and in the array's size, so the two have to change together.
  for (int32_t g = 0; g < 13; ++g) add(RosterData_GetGradeTextId(g), kGrades[g]);
  static const char16_t* const kComposites[8] = {u"Inside Scoring", u"Outside Shooting", u"Playmaking",
                                                 u"Athleticism",    u"Rebounding",       u"Perimeter Defense",
                                                 u"Interior Defense", u"Intangibles"};
  // GameText_PlayerListText turns a list name and an index into a text id. The order of
  // kComposites therefore has to follow the index of the composites: index 2 is "Playmaking", for
  // instance.
  for (int32_t k = 0; k < 8; ++k) add(GameText_PlayerListText("COMPOSITE", k), kComposites[k]);
  static const char16_t* const kRolesA[6] = {u"Reserve",   u"Prospect", u"Rotation",
                                             u"Sixth Man", u"Starter",  u"Franchise Player"};
  // The same six roles in the same order as kRolesA, worded for the middle of a sentence. The
  // article is part of the text because it differs: "a starter", but "the sixth man".
  static const char16_t* const kRolesB[6] = {u"a reserve",    u"a prospect", u"a rotation player",
                                             u"the sixth man", u"a starter",  u"the franchise player"};
  // One index serves both role lists, so role 3 is "Sixth Man" as a label and "the sixth man" in a
  // sentence. A role added to one array alone would put the two forms out of step.
  for (int32_t r = 0; r < 6; ++r) {
    add(GameText_PlayerListText("ROLEA", r), kRolesA[r]);
    add(GameText_PlayerListText("ROLEB", r), kRolesB[r]);
  }
  static const char16_t* const kMatchA[5] = {u"Off", u"Low", u"Normal", u"High", u"Maximum"};
  static const char16_t* const kMatchB[5] = {u"Auto", u"Man-to-Man", u"Zone", u"Press", u"Trap"};
  // The two option lists have nothing in common but their length of five, which lets one loop fill
  // both: index 2 is "Normal" in the first and "Zone" in the second. If either list changes
  // length, they need separate loops.
  for (int32_t o = 0; o < 5; ++o) {
    add(GameText_PlayerListText("MATCHOPTA", o), kMatchA[o]);
    add(GameText_PlayerListText("MATCHOPTB", o), kMatchB[o]);
  }
  static const char16_t* const kShoeOptions[4] = {u"Standard", u"Low-top", u"Mid-top", u"High-top"};
  for (int32_t v = 0; v < 4; ++v) add(GameText_PlayerListText("SHOE", v), kShoeOptions[v]);
  // The nicknames are not written here: both the id and the wording come from the game's own
  // functions for the same number n. A number for which GameText_GetNicknameText returns null gets
  // no entry.
  for (int32_t n = 0; n < GAMETEXT_NICKNAMES; ++n) add(GameText_PlayerListText("NICKNAME", n), GameText_GetNicknameText(n));
  // For a rise the plus sign stands in the text, for a fall the text adds no sign. A rating of 80
  // that rose by 3 reads "80 (+3)"; one that fell by 3 reads "80 (-3)" when the change is passed
  // as a negative number. Grades are not numbers to subtract, so they show as "B > B+" instead.
  static const TEXT kPlayerTexts[] = {
      // Career mode: the season is over; not in the lineup.
      {0xCA0D3A01u, u"Season over"}, {0x64F33A19u, u"Not in lineup"},
      // A rating the user may not see.
      {0x03E2AD3Au, u"?"},
      // Rises and falls since the season's start, ratings and grades; the
      // overall rating with the team's adjustments.
      {0x98A028BBu, u"{0} (+{1})"}, {0xB7E83F7Cu, u"{0} ({1})"}, {0x6FE866CBu, u"{0} > {1}"},
      {0x930FEA29u, u"{0} > {1}"}, {0x6B26BE8Bu, u"{0} (+{1})"}, {0x7D12DED0u, u"{0} ({1})"},
      // The scouting grade: outside a franchise, a veteran, then the bands.
      {0x6EE0F722u, u"N/A"}, {0xB4DE19E2u, u"Proven"}, {0xF6C1C547u, u"A+"}, {0x8EFC1459u, u"A"},
      {0xF3330879u, u"A-"}, {0x9673B2F4u, u"B+"}, {0x8C0572C6u, u"B"}, {0x93817FCAu, u"B-"},
      {0x00CD625Au, u"C+"}, {0x3B7D528Cu, u"C"}, {0x053FAF64u, u"C-"}, {0x57175D92u, u"D+"},
      {0x89F7BFF8u, u"D"}, {0x52E590ACu, u"D-"}, {0x3C76F92Du, u"F"},
  };
  for (const TEXT& t : kPlayerTexts) add(t.id, t.text);
  // The player tokens' lines: who controls him, his contract and its
  // years, his draft slot, ranks and seasons, his positions, his team.
  static const TEXT kPlayerLines[] = {
      {0x2966CABFu, u"CPU"},
      {0x069F2D23u, u"{0}"},
      {0xA73524D0u, u"Unsigned"}, {0xB9B90A2Fu, u"Option year"}, {0xA72BFE67u, u"{0}-year option"},
      {0x9D94C593u, u"1 yr, {0}"}, {0x9CC9AE0Au, u"{0} yrs, {1}"},
      {0xBCE91246u, u"Undrafted"}, {0x3131F947u, u"Round {0}, Pick {1}"},
      {0x413523B1u, u"-"}, {0xBAC05197u, u"{0:ORDINAL}"}, {0x1BE48E83u, u"{0:ORDINAL} season"},
      {0x4501B0A5u, u"Free Agent"}, {0xA85A87B9u, u"Free Agent"},
      {0x532CA07Cu, u"Max"},
      {0x89AFE3D1u, u"{0:SHORT}"}, {0xBE819C56u, u"{0:SHORT}/{1:SHORT}"},
      {0xBC1478D2u, u"{0} pts"}, {0xB8C1F298u, u"{0} pts"},
      {0x33746F20u, u"{0}"},
      {0xE8889DF2u, u"{0:F0}"},
  };
  // The contract texts for one year and for several number their arguments differently. "1 yr,
  // {0}" has the year written out, so the part after the comma is argument 0; "{0} yrs, {1}" takes
  // the count first and that part as argument 1. Exchanging the wordings would show the wrong
  // value.
  for (const TEXT& t : kPlayerLines) add(t.id, t.text);
  // The two-bit levels of the labelled player fields.
  static const char16_t* const kLevels[4] = {u"Low", u"Medium", u"High", u"Very High"};
  // Two bits hold the values 0..3, hence four names, with the index as the stored value: 0 is
  // "Low" and 3 is "Very High".
  for (int32_t v = 0; v < 4; ++v) add(GameText_PlayerListText("LEVEL", v), kLevels[v]);
  // The team tokens' lines: scoring runs, the online owner, the coaching
  // boost, a stat out of seven; the written spans of time.
  static const TEXT kTeamLines[] = {
      {0x8DB257A3u, u"-"},
      {0x4601668Eu, u"{0}-0 run"}, {0xD23195FBu, u"{0}:{1:D2}"},
      {0xE1A801D4u, u"{0:F1}"},
      {0x2820442Au, u"CPU"}, {0xD73846AAu, u"No owner"}, {0x83568108u, u"("}, {0x11B0F9F8u, u")"},
      {0x6BFE5CC3u, u"{0:NAME:LONG}"}, {0x879BD383u, u"{0}"},
      {0x266DDF07u, u"+"}, {0x1D6C8063u, u"{0}"}, {0x4AF51708u, u" boost"},
      {0x3120937Eu, u"{0:F1} of {1:F0}"},
      {0x46B58698u, u"None"},
      {0x8AFA952Bu, u"1 day"}, {0x18C06A95u, u"{0} days"}, {0x45B00F73u, u"{0} minutes"},
      {0x1148CB2Eu, u"Next season"},
      {0xE930813Eu, u"{0:F2} s"}, {0xAAB557E0u, u"{0:F0} ms"},
  };
  // Several of these are pieces and not whole lines: "(", ")", "+" and " boost". The space that
  // begins " boost" is what parts it from the value before it, so trimming these texts would run
  // the words together.
  for (const TEXT& t : kTeamLines) add(t.id, t.text);
  // Draft picks: their numbers, the teams that hold them, their years and
  // value grades (0 the least); draft prospects: their classes, scouting
  // and the days to their date.
  static const TEXT kDraftTexts[] = {
      {0xF1CF128Du, u"No. {0} ({1:NAME:LONG})"},
      {0x14EDC8ECu, u"No. {0}"},
      {0x1C658A5Du, u"TBD"},
      {0x09F5E186u, u"No. {0}"},
      {0x235634E3u, u"{0:NAME:LONG}"},
      {0xA3F55856u, u"{0:NAME:SHORT}"},
      {0xEE2886D1u, u"{0:NAME:LONG}"},
      {0x7ADE96E7u, u"{0:NAME:SHORT}"},
      {0x022DD445u, u"{0:NAME:LONG}"},
      {0x001348B2u, u"{0:NAME:LONG} (via {1:NAME:LONG})"},
      {0xDB3A3BADu, u"{0}"},
      {0x1EE7EB55u, u"Minimal"}, {0x2DF15702u, u"Very Low"}, {0xAA59CA46u, u"Low"},
      {0x994F7611u, u"Below Average"}, {0xEFC8C330u, u"Average"}, {0xDCDE7F67u, u"Above Average"},
      {0xB9D9EABEu, u"Good"}, {0x8ACF56E9u, u"High"}, {0x07F4704Eu, u"Very High"}, {0x34E2CC19u, u"Elite"},
      {0xE2DAE5C6u, u"None"},
      {0xA2F93849u, u"Freshman"}, {0x720BC90Au, u"Sophomore"}, {0x71F0C05Fu, u"Junior"},
      {0x4911F5B9u, u"Senior"}, {0x55E047EFu, u"International"}, {0xD484ED92u, u"{0}"},
      {0x23AF2D64u, u"{0} days"},
      {0xA747F426u, u"Scouted"}, {0x5B57A974u, u"Not scouted"},
      {0x5D47DF08u, u"{0}"},
      {0x6A7AC883u, u"Round {0}, pick {1}: {2:NAME:LONG}"},
  };
  // Many ids share a wording here, such as "{0:NAME:LONG}" or "No. {0}". They are not repeats to
  // be merged, since each id is an entry of its own and a change to one leaves the others as they
  // are.
  for (const TEXT& t : kDraftTexts) add(t.id, t.text);
  // A simulated game's play log: its lines by who is named, the event
  // kinds 0..21 and the period names; the venues' kinds, classes and
  // seat counts.
  static const TEXT kGameLogTexts[] = {
      {0x8378B074u, u"{0}:{1:D2} {2:NAME:SHORT} "},
      {0xF6AF6BEDu, u"{0}: {1:NAME:FIRST_LAST} ({2:NAME:FIRST_LAST})"},
      {0xF519EA9Bu, u"{0}: {1:NAME:FIRST_LAST}"},
      {0x868D8C61u, u"{0}"},
      {0xE97AF12Au, u"{0}"},
      {0x7E8078D8u, u"{0}:{1:D2} End of "},
      {0xE50DC2E3u, u"{0}:{1:D2} {2}"},
      {0x9D25A0A7u, u"End of period"}, {0x3FF0D7A5u, u"Jump ball"}, {0xBD806ABFu, u"Two-pointer made"},
      {0xA10390E7u, u"Two-pointer missed"}, {0x62557811u, u"Three-pointer made"},
      {0x04EC4AFCu, u"Three-pointer missed"}, {0x40F7E816u, u"Free throw made"}, {0x450A5F8Cu, u"Free throw missed"},
      {0x6A008F51u, u"Dunk"}, {0x86376076u, u"Layup"}, {0xA530DAEEu, u"Offensive rebound"},
      {0xAF3C92BFu, u"Timeout"}, {0x0535250Bu, u"Defensive rebound"}, {0x9B48AD11u, u"Assist"},
      {0xE406491Eu, u"Steal"}, {0x1B436371u, u"Block"}, {0x213F3284u, u"Turnover"},
      {0xD81F86E6u, u"Personal foul"}, {0xCB0BE91Au, u"Shooting foul"}, {0x3F52C0C2u, u"Technical foul"},
      {0x2B2E4FDDu, u"Substitution"}, {0xA1EFCE18u, u"Violation"},
      {0x206AF98Au, u"1st Quarter"}, {0xFC6E7C3Au, u"2nd Quarter"}, {0xF17AA849u, u"3rd Quarter"},
      {0xB4C5CA48u, u"4th Quarter"}, {0xF28B84D9u, u"Overtime"}, {0x6C099FC9u, u"Overtime {0}"},
      {0xAA56419Bu, u"Arena"}, {0x8B3F5A3Cu, u"Dome"}, {0x092B6FB0u, u"Gymnasium"}, {0xAF714E15u, u"Fieldhouse"},
      {0xEB5CF4D8u, u"Coliseum"}, {0xC96CF2DEu, u"Pavilion"}, {0x52F64831u, u"Center"}, {0x92AF23ABu, u"Garden"},
      {0xBEB23BAEu, u"Hall"}, {0x9C0F8DA9u, u"Forum"}, {0x3D946716u, u"Auditorium"}, {0xEED8ACA2u, u"Palace"},
      {0x6261EC70u, u"Outdoor Court"}, {0x88834C6Cu, u"Playground"}, {0xDF5A6957u, u"Practice Facility"},
      {0x0A961D21u, u"Historic"}, {0xE9381FCBu, u"Modern"}, {0x50E5CB2Fu, u"Classic"}, {0x5854423Eu, u"Retro"},
      {0x2CF442F2u, u"Neutral Site"}, {0xAD8E61FDu, u"Exhibition"},
      {0xE6F3D863u, u"Home"}, {0x3CE68068u, u"Away"}, {0xDD2C284Fu, u"Neutral"},
      {0xE4155DCAu, u"{0} seats"},
      {0x541AC251u, u"'{0:D2}-'{1:D2}"},
      // A simulated game's box score: counts, made-attempted pairs, ratios.
      {0x0414A32Eu, u"{0}"}, {0x880D3313u, u"{0}"}, {0x41B5E8F3u, u"{0}-{1}"}, {0xFB43627Au, u"{0:F3}"},
      // A proposal's time left.
      {0x5C4B4CEFu, u"{0} mo {1} d"}, {0x6BC4F0B1u, u"{0} d {1} h"}, {0xF552F0B1u, u"{0} h {1} min"},
  };
  // The texts that begin with a clock and end in a space are openings for a further text. With 1
  // and 5 the period line gives "1:05 End of ", and "1st Quarter" can follow directly. The season
  // span pads both years, so 9 and 10 read "'09-'10".
  for (const TEXT& t : kGameLogTexts) add(t.id, t.text);
  // The title page, the main menu and the game set-up.
  static const TEXT kFrontEnd[] = {
      {FRONTEND_TEXT_TITLE_PROMPT, u"Press Enter or A to start"},
      {FRONTEND_TEXT_PLAY, u"Play"},
      {FRONTEND_TEXT_CREDITS, u"Credits"},
      {FRONTEND_TEXT_SETUP_TITLE, u"Exhibition game"},
      {FRONTEND_TEXT_SETUP_HOME, u"Home"},
      {FRONTEND_TEXT_SETUP_AWAY, u"Away"},
      {FRONTEND_TEXT_SETUP_HINT, u"Up/Down: side   Left/Right: team   Enter: tip-off"},
      {FRONTEND_TEXT_EXTRAS, u"Extras"},
      {FRONTEND_TEXT_MEDIA, u"Media"},
      {FRONTEND_TEXT_REPLAY_MODES, u"Replay Modes"},
      {FRONTEND_REPLAY_MODES_ROW_LABELS[FRONTEND_REPLAY_MODES_REEL_MAKER], u"Reel Maker"},
      {FRONTEND_REPLAY_MODES_ROW_LABELS[FRONTEND_REPLAY_MODES_SECOND], u"Replay Theater"},
      {FRONTEND_REPLAY_MODES_ROW_LABELS[FRONTEND_REPLAY_MODES_MAIN_MENU], u"Main Menu"},
  };
  // The replay mode labels get their ids from FRONTEND_REPLAY_MODES_ROW_LABELS through the row's
  // named constant, so a new order of the rows carries its texts along without a change here.
  for (const TEXT& t : kFrontEnd) add(t.id, t.text);
  // The users of the machine: the default name (a number follows it), the
  // name entry's title and messages, the user labels, and the on-screen
  // keyboard's cursor, title line, full-text message and key names.
  static const TEXT kUsers[] = {
      {0x7F965BCCu, u"Player"},
      {0x07F3A63Bu, u"No user"},
      {0x4070EBDFu, u"Enter your name"},
      {0x7693E377u, u"A name needs at least one letter or digit."},
      {0x48E7B440u, u"Another user already has that name."},
      {0x2EC695C5u, u"Player 1"}, {0x84609731u, u"Player 2"}, {0xE202969Du, u"Player 3"},
      {0x0A5D9498u, u"Player 4"}, {0x6C3F9534u, u"Player 5"}, {0xC69997C0u, u"Player 6"},
      {0xA0FB966Cu, u"Player 7"}, {0xCD56958Bu, u"Player 8"}, {0xAB349427u, u"Player 9"},
      {0xA6E0C02Au, u"Player 10"}, {0xC082C186u, u"Guest 1"}, {0x6A24C372u, u"Guest 2"},
      {0x0C46C2DEu, u"Guest 3"}, {0xE419C0DBu, u"Guest 4"}, {0x827BC177u, u"Guest 5"},
      {0xF6CE1E01u, u"|"},
      {0x2C48EBF8u, u"{0}"},
      {0x53C45659u, u"At most {0} characters."},
      {0x8D468D51u, u"Caps"}, {0x3F0BA646u, u"Done"}, {0x63DD34F6u, u"Shift"}, {0x8D11E0FDu, u"Accents"},
      {0x2754A063u, u"Delete"}, {0x257FF59Cu, u"Space"}, {0xCF1D203Fu, u"Symbols"},
  };
  for (const TEXT& t : kUsers) add(t.id, t.text);
  // The post-game box score's lines: the total line, a line's position,
  // one stat and made-attempted pairs; the writers' one-text wrappers.
  static const TEXT kBoxScore[] = {
      {0xD1346B87u, u"Totals"}, {0x52D36D29u, u"{0:SHORT}"}, {0x416605DDu, u"{0:F0}"},
      {0xC6A58C48u, u"{0:F0}-{1:F0}"}, {0xB06B2889u, u"{0}"}, {0x90F11867u, u"{0}"}, {0x2E3B5363u, u"{0}"},
  };
  // A pair takes two numbers without decimals: 7 made of 15 attempted reads "7-15". The "{0}"
  // entries only hand on a text that is already complete.
  for (const TEXT& t : kBoxScore) add(t.id, t.text);
  // The overlay tokens' numbers, clock marks, period labels, team names,
  // scores, timeout choices, controller lines and counters.
  static const TEXT kOverlay[] = {
      {OVERLAY_TEXT_NUMBER, u"{0}"}, {OVERLAY_TEXT_ONE_DECIMAL, u"{0:F1}"}, {OVERLAY_TEXT_COLON, u":"},
      {OVERLAY_TEXT_DECIMAL_POINT, u"."}, {OVERLAY_TEXT_FINAL, u"Final"},
      {OVERLAY_TEXT_PERIOD[0][0], u"1st"}, {OVERLAY_TEXT_PERIOD[0][1], u"2nd"}, {OVERLAY_TEXT_PERIOD[0][2], u"3rd"},
      {OVERLAY_TEXT_PERIOD[0][3], u"4th"}, {OVERLAY_TEXT_PERIOD[0][4], u"OT"},
      {OVERLAY_TEXT_PERIOD[1][1], u"Q2"}, {OVERLAY_TEXT_PERIOD[1][2], u"Q3"}, {OVERLAY_TEXT_PERIOD[1][3], u"Q4"},
      {OVERLAY_TEXT_PERIOD[1][4], u"OT"}, {OVERLAY_TEXT_PERIOD[2][1], u"End of 1st"},
      {OVERLAY_TEXT_PERIOD[2][2], u"End of 2nd"}, {OVERLAY_TEXT_PERIOD[2][3], u"End of 3rd"},
      {OVERLAY_TEXT_PERIOD[2][4], u"End of OT"}, {OVERLAY_TEXT_NUMBERED_OVERTIME[0], u"{0}OT"},
      {OVERLAY_TEXT_NUMBERED_OVERTIME[1], u"{0}OT"}, {OVERLAY_TEXT_NUMBERED_OVERTIME[2], u"End of {0}OT"},
      {OVERLAY_TEXT_HALFTIME_2, u"Halftime"}, {OVERLAY_TEXT_HALFTIME_4, u"End of Regulation"},
      {OVERLAY_TEXT_TEAM_NAME, u"{0}"}, {OVERLAY_TEXT_REPLAY_TEAM_NAME, u"{0}"},
      {OVERLAY_TEXT_DRILL_TEAM_NAME, u"{0}"}, {OVERLAY_TEXT_TEAM_ONE_SCORE, u"{0}"},
      {OVERLAY_TEXT_TEAM_TWO_SCORE, u"{0}"}, {OVERLAY_TEXT_REPLAY_SCORE, u"{0}"},
      {OVERLAY_TEXT_TIMEOUT[0], u"Full timeout"}, {OVERLAY_TEXT_TIMEOUT[1], u"20-second timeout"},
      {OVERLAY_TEXT_TIMEOUT[2], u"Back to the game"}, {OVERLAY_TEXT_CONTROLLER_A, u"Press a button to join"},
      {OVERLAY_TEXT_CONTROLLER_CONTINUE, u"Press a button to continue"},
      {OVERLAY_TEXT_CONTROLLER_TITLE[0], u"Controllers"}, {OVERLAY_TEXT_CONTROLLER_TITLE[1], u"Choose your side"},
      {OVERLAY_TEXT_CAMP_PAIR, u"{0}/{1}"}, {OVERLAY_TEXT_CAMP_LESSON_TITLE, u"Lesson"},
      {OVERLAY_TEXT_CAMP_OVERALL_TITLE, u"Training camp"}, {OVERLAY_TEXT_CAMP_CURRENT, u"> {0} <"},
      {OVERLAY_TEXT_CAMP_DONE, u"{0} (done)"}, {OVERLAY_TEXT_CAMP_OPEN, u"{0}"},
      {OVERLAY_TEXT_CAMP_MOVE[0], u"{0}"}, {OVERLAY_TEXT_CAMP_MOVE[1], u"Next: {0}"},
      {OVERLAY_TEXT_CAMP_MOVES_END[0], u"Lesson continues"}, {OVERLAY_TEXT_CAMP_MOVES_END[1], u"Lesson complete"},
      {OVERLAY_TEXT_CAMP_DRILL_TITLE, u"Lesson: {0}"},
      {OVERLAY_TEXT_WITHIN_A_WEEK, u"This week"}, {OVERLAY_TEXT_GAME_SCORE, u"{0}-{1}"},
      {OVERLAY_TEXT_RECORD, u"{0}-{1}"}, {OVERLAY_TEXT_NO_RECORD, u"0-0"},
      {OVERLAY_TEXT_STANDINGS_TEAM[0], u"{0}"}, {OVERLAY_TEXT_STANDINGS_TEAM[1], u"*{0}"},
      {OVERLAY_TEXT_CONFERENCE_TITLE[0], u"Eastern Conference"},
      {OVERLAY_TEXT_CONFERENCE_TITLE[1], u"Western Conference"},
      {OVERLAY_TEXT_PERCENT, u"{0}%"}, {OVERLAY_TEXT_COUNT, u"{0}"}, {OVERLAY_TEXT_NO_VALUE, u"-"},
      {OVERLAY_TEXT_TICKER_FINAL, u"Final"}, {OVERLAY_TEXT_TICKER_PERIOD[0], u"1st {0}:{1:D2}"},
      {OVERLAY_TEXT_TICKER_PERIOD[1], u"2nd {0}:{1:D2}"}, {OVERLAY_TEXT_TICKER_PERIOD[2], u"3rd {0}:{1:D2}"},
      {OVERLAY_TEXT_TICKER_PERIOD[3], u"4th {0}:{1:D2}"}, {OVERLAY_TEXT_TICKER_OVERTIME, u"OT {0}:{1:D2}"},
      {OVERLAY_TEXT_TICKER_TIP_OFF, u"{0:TIME}"}, {OVERLAY_TEXT_TICKER_CLOCK, u"{0}:{1:D2}"},
      {OVERLAY_TEXT_TICKER_ORDINAL, u"Q{0}"}, {OVERLAY_TEXT_TICKER_OVERTIME_LABEL, u"OT"},
      {OVERLAY_TEXT_TICKER_CELL, u"{0}"}, {OVERLAY_TEXT_TICKER_MATCHUP, u"{0:GAME_DATE_NWYIB73:TIME}"},
      {OVERLAY_TEXT_TICKER_SCORE_GAME, u"{0:GAME_DATE_NWYIB73:TIME}"},
      {OVERLAY_TEXT_SERIES_TIED, u"Series tied {0}-{0}"}, {OVERLAY_TEXT_SERIES_NOT_STARTED, u"Series begins"},
      {OVERLAY_TEXT_SERIES_LEADS, u"{0:NAME:LONG} lead {1}-{2}"}, {OVERLAY_TEXT_TODAY, u"Today, {0:DATE}"},
      {OVERLAY_TEXT_LIVING_SEASON, u"Live season"}, {OVERLAY_TEXT_SERIES_ROUND[0], u"Conference First Round"},
      {OVERLAY_TEXT_SERIES_ROUND[1], u"Conference Semifinals"},
      {OVERLAY_TEXT_SERIES_ROUND[2], u"Conference Finals"},
      {OVERLAY_TEXT_DRILL_TITLE[0], u"Drill"}, {OVERLAY_TEXT_DRILL_TITLE[1], u"Drill: take turns"},
      {OVERLAY_TEXT_DRILL_TITLE[2], u"Drill challenge"}, {OVERLAY_TEXT_DRILL_STATE[0][0], u"Score"},
      {OVERLAY_TEXT_DRILL_STATE[0][1], u"Time"}, {OVERLAY_TEXT_DRILL_STATE[1][0], u"Goal"},
      {OVERLAY_TEXT_DRILL_STATE[1][1], u"Target"}, {OVERLAY_TEXT_DRILL_TIME, u"{0:F1}s"},
      {OVERLAY_TEXT_DRILL_GOAL, u"Goal {0:F1}"}, {OVERLAY_TEXT_DRILL_GAIN, u"+{0} {1}"},
      {OVERLAY_TEXT_TITLE_TEAM[0], u"{0}"}, {OVERLAY_TEXT_TITLE_TEAM[1], u"Rookie camp: {0}"},
      {OVERLAY_TEXT_GAME_NAME[0], u"Game"}, {OVERLAY_TEXT_GAME_NAME[1], u"H-O-R-S-E"},
      {OVERLAY_TEXT_GAME_NAME[2], u"Two on two"}, {OVERLAY_TEXT_GAME_NAME[3], u"Three on three"},
      {OVERLAY_TEXT_GAME_NAME[4], u"Contest"}, {OVERLAY_TEXT_STAT_VALUE, u"{0}"},
      {OVERLAY_TEXT_STAT_NAME, u"{0} {0:NAME}"}, {OVERLAY_TEXT_SCHEDULE_DATE[0], u"{0:DATE}"},
      {OVERLAY_TEXT_SCHEDULE_DATE[1], u"Then {0:DATE}"}, {OVERLAY_TEXT_SCHEDULE_OPPONENT[0], u"vs {0}"},
      {OVERLAY_TEXT_SCHEDULE_OPPONENT[1], u"at {0}"}, {OVERLAY_TEXT_SCHEDULE_DAY[0], u"{0:DATE}"},
      {OVERLAY_TEXT_SCHEDULE_DAY[1], u"Next week: {0:DATE}"}, {OVERLAY_TEXT_SCHEDULE_DAY[2], u"Later: {0:DATE}"},
      {OVERLAY_TEXT_HUD_DATE, u"{0:DATE}"}, {OVERLAY_TEXT_HUD_DATE_RANGE, u"{0:DATE} - {1:DATE}"},
      {OVERLAY_TEXT_HUD_OPPONENT[0], u"vs {0}"}, {OVERLAY_TEXT_HUD_OPPONENT[1], u"at {0}"},
      {OVERLAY_TEXT_HUD_TEAM_LINE, u"Coach of {0}"},
      {FRONTEND_EVENT_PAGE_TITLE_TEXT, u"{0:OVERLAY:PLAYER_LINE_XWDP1C2:PLAYER:NAME:LAST}"},
      {FRONTEND_EVENT_PAGE_LINE_TEXT,
       u"{0:OVERLAY:PLAYER_LINE_XWDP1C2:STAT:TOTALPOINTS} points, {0:OVERLAY:PLAYER_LINE_XWDP1C2:STAT:REBOUNDS} rebounds"}, {AWARD_NUMBER_TEXT, u"{0:F1}"},
      {AWARD_RECORD_TEXT, u"{0}-{1}"},
      {OVERLAY_TEXT_WINNER_STATUS, u"Winner"}, {OVERLAY_TEXT_WINNER_TITLE[0], u"21 Champion"},
      {OVERLAY_TEXT_WINNER_TITLE[1], u"Legends Champion"},
      {OVERLAY_TEXT_SIDE_LABEL[0], u"Home"}, {OVERLAY_TEXT_SIDE_LABEL[1], u"Away"},
      {OVERLAY_TEXT_CLOTHING[0], u"Shirts"}, {OVERLAY_TEXT_CLOTHING[1], u"Skins"},
      {OVERLAY_TEXT_CLOTHING_OPEN, u"("}, {OVERLAY_TEXT_CLOTHING_CLOSE, u")"},
      {OVERLAY_TEXT_OBJECT_VALUE, u"{0:F1}"}, {OVERLAY_TEXT_OBJECT_COUNT, u"({0})"},
      {OVERLAY_TEXT_FIXED_NUMBER, u"{0}"}, {OVERLAY_TEXT_CAMP_LABEL, u"Training camp"},
      {OVERLAY_TEXT_CAMP_COLUMNS, u"{0} {1:F1}"}, {OVERLAY_TEXT_STREET_PHASE[0], u"Introductions"},
      {OVERLAY_TEXT_STREET_PHASE[1], u"Dunking"}, {OVERLAY_TEXT_STREET_PHASE[2], u"Scoring"},
      {OVERLAY_TEXT_STREET_PHASE[3], u"Results"}, {OVERLAY_TEXT_STREET[0], u"Contest"},
      {OVERLAY_TEXT_STREET[1], u"Up next"}, {OVERLAY_TEXT_STREET[2], u"On the clock"},
      {OVERLAY_TEXT_STREET[3], u"Judges"}, {OVERLAY_TEXT_STREET[4], u"Champion"},
      {OVERLAY_TEXT_CAMP_INPUT_RESULT[0], u"{0} - missed"}, {OVERLAY_TEXT_CAMP_INPUT_RESULT[1], u"{0} - good"},
      {OVERLAY_TEXT_CAMP_INPUT_DONE, u"{0} (done)"}, {OVERLAY_TEXT_CAMP_INPUT_PENDING, u"{0}"},
      {OVERLAY_TEXT_CAMP_INPUT_OPEN, u"> "}, {OVERLAY_TEXT_CAMP_INPUT_CLOSE, u" <"},
      {OVERLAY_TEXT_CAMP_STATUS[0][0], u"Try again"}, {OVERLAY_TEXT_CAMP_STATUS[0][1], u"Not quite. Try the move again."},
      {OVERLAY_TEXT_CAMP_STATUS[1][0], u"Nice!"}, {OVERLAY_TEXT_CAMP_STATUS[1][1], u"Nice move. On to the next one."},
      {OVERLAY_TEXT_CAMP_STATUS_PERFECT, u"Move complete"},
      {OVERLAY_TEXT_MOMENT_LABEL[0], u"Points"}, {OVERLAY_TEXT_MOMENT_LABEL[1], u"Rebounds"},
      {OVERLAY_TEXT_MOMENT_LABEL[2], u"Assists"}, {OVERLAY_TEXT_MOMENT_LABEL[3], u"Steals"},
      {OVERLAY_TEXT_MOMENT_LABEL[4], u"Blocks"}, {OVERLAY_TEXT_MOMENT_LABEL[5], u"Tonight"},
      {OVERLAY_TEXT_MOMENT_LABEL[6], u"Previous best"}, {OVERLAY_TEXT_MOMENT_HEADER, u"Milestone watch"},
      {OVERLAY_TEXT_MOMENT_TITLE[0], u"Career night"}, {OVERLAY_TEXT_MOMENT_TITLE[1], u"Season best"},
      {OVERLAY_TEXT_MOMENT_LINE[0], u"A new season high"}, {OVERLAY_TEXT_MOMENT_LINE[1], u"A new career high"},
      {OVERLAY_TEXT_MOMENT_LINE[2], u"A new career and season high"},
      {OVERLAY_TEXT_PROMPT_SEPARATOR, u": "}, {GAMETEXT_GAME_PLAYER_LINE_TEXT, u"{0} pts, {1} reb, {2} ast"}, {OVERLAY_TEXT_STREET_ROUND, u"Round {0}"}, {OVERLAY_TEXT_STREET_ITEM[0], u"First up"},
      {OVERLAY_TEXT_STREET_ITEM[1], u"Second up"}, {OVERLAY_TEXT_STREET_ITEM[2], u"Third up"},
      {OVERLAY_TEXT_STREET_ITEM[3], u"Last up"}, {OVERLAY_TEXT_STREET_STAGE[0], u"First round"},
      {OVERLAY_TEXT_STREET_STAGE[1], u"Dunk-off"}, {OVERLAY_TEXT_GOAL_INTRO_TITLE, u"In-game goals"},
      {OVERLAY_TEXT_GOAL_INTRO[0], u"Meet a goal during the game to raise your rating."},
      {OVERLAY_TEXT_GOAL_INTRO[1], u"The coach sets you goals as the game goes. Meet them to earn his trust."},
      {OVERLAY_TEXT_GOAL_TITLE[0], u"Share the ball"}, {OVERLAY_TEXT_GOAL_DESCRIPTION[0], u"Hand out an assist before the next stoppage."},
      {OVERLAY_TEXT_GOAL_TITLE[1], u"Answer back"}, {OVERLAY_TEXT_GOAL_DESCRIPTION[1], u"Score on the next possession."},
      {OVERLAY_TEXT_GOAL_TITLE[2], u"Ice water"}, {OVERLAY_TEXT_GOAL_DESCRIPTION[2], u"Make your free throws."},
      {OVERLAY_TEXT_GOAL_TITLE[3], u"Own the glass"}, {OVERLAY_TEXT_GOAL_DESCRIPTION[3], u"Pull down a rebound next period."}, {OVERLAY_TEXT_NAME_FORM, u"{0}"}, {OVERLAY_TEXT_TEASER[0], u"Tonight"},
      {OVERLAY_TEXT_TEASER[1], u"Players to watch"}, {OVERLAY_TEXT_TEASER[2], u"Tip-off"},
      {"TUTORIAL_SIDE_SELECT"_kzhash, u"Select: lessons"}, {"TUTORIAL_SIDE_START"_kzhash, u"Start: pause"},
  };
  // OVERLAY_TEXT_PERIOD takes the form first and then a period index, and the forms do not line
  // up: index 1 is "2nd" in form 0 and "Q2" in form 1, but "End of 1st" in form 2, which names the
  // period just over. Index 0 is given for form 0 alone. The end of the fourth quarter is not in
  // that array but is OVERLAY_TEXT_HALFTIME_4, "End of Regulation". In the numbered forms the
  // argument is the count of overtimes, so 2 gives "2OT".
  for (const TEXT& t : kOverlay) add(t.id, t.text);
  // The in-game instruction panel's glyphs, prompts and play-book
  // categories.
  uint32_t prompt_id = 0;
  // The loop has no count: it asks for entries 0, 1, 2 and so on until the function returns null,
  // so a null in the middle of the list would cut off the rest. The same call sets prompt_id,
  // which is why the condition has to run before the body reads it.
  for (int32_t i = 0; const char16_t* text = FrontEndPage_GetInstructionDefaultText(i, &prompt_id); ++i)
    add(prompt_id, text);
  // The training camp's drills, moves and coach lines.
  uint32_t camp_id = 0;
  // Works as the prompt loop above does: the text is the return value, the id comes back through
  // the pointer, and the first null ends the list.
  for (int32_t i = 0; const char16_t* text = TrainingCamp_GetDefaultText(i, &camp_id); ++i) add(camp_id, text);
  // The HORSE seats: the label with its place among the shooters.
  static const char16_t* const kOrdinals[6] = {u"1st", u"2nd", u"3rd", u"4th", u"5th", u"6th"};
  // One text for each number of shooters n from 2 to 6 and each seat below n, 2 + 3 + 4 + 5 + 6 =
  // 20 in all. The first index is n - 2 because the smallest game has two shooters: n = 4 and seat
  // 2 use OVERLAY_TEXT_HORSE_SEAT[2][2] and give "3rd of 4: {0}". The digit is made by adding n to
  // '0', which holds for one-digit counts only, and kOrdinals has to reach the largest n.
  for (int32_t n = 2; n <= 6; ++n)
    for (int32_t seat = 0; seat < n; ++seat)
      texts.emplace(OVERLAY_TEXT_HORSE_SEAT[n - 2][seat],
                    std::u16string(kOrdinals[seat]) + u" of " + static_cast<char16_t>(u'0' + n) + u": {0}");
  // The ranking texts: the leaders' names and values, the stat rank's
  // places, labels, places in a stat and a pair's values.
  static const TEXT kRankings[] = {
      {OVERLAY_TEXT_LEADER_NAME[0], u"{0}"}, {OVERLAY_TEXT_LEADER_NAME[1], u"*{0}"},
      {OVERLAY_TEXT_LEADER_OPEN, u"["}, {OVERLAY_TEXT_LEADER_CLOSE, u"]"},
      {OVERLAY_TEXT_LEADER_FRACTION[0], u"({0})"}, {OVERLAY_TEXT_LEADER_FRACTION[1], u"*({0})"},
      {OVERLAY_TEXT_RANK_PLACE[0], u"Leads the league with {0}"},
      {OVERLAY_TEXT_RANK_PLACE[1], u"Second in the league with {0}"},
      {OVERLAY_TEXT_STAT_LABEL, u"{0:NAME}"}, {OVERLAY_TEXT_PAIR_LABEL, u"{0:NAME}-{1:NAME}"},
      {OVERLAY_TEXT_TEAM_PLACE, u"{0:ORDINAL} in {1:NAME}"}, {OVERLAY_TEXT_PLAYER_PLACE, u"{0:ORDINAL} in {1:NAME}"},
      {OVERLAY_TEXT_PAIR_VALUES, u"{0}-{1}"}, {OVERLAY_TEXT_COMPARE_VALUE[0], u"{0}"},
      {OVERLAY_TEXT_COMPARE_VALUE[1], u"({0})"},
  };
  // Where a text comes as a pair, index 0 is the plain form and index 1 the other one: marked with
  // a star for the leaders, in brackets for a compared value. The rank places differ from this:
  // index 0 is the league's first place and index 1 its second.
  for (const TEXT& t : kRankings) add(t.id, t.text);
  // The stat values' number forms and the names of the stats and scopes
  // the overlays' leader rows, slabs and tombstones show.
  static const TEXT kStatTexts[] = {
      {0xB6519D8Du, u"{0:F0}"}, {0xAF4D4868u, u"{0:F1}"}, {0x8DCC3BA7u, u"{0:F1}%"}, {0x01360355u, u"{0:D2}"},
      {0x48DFAE4Au, u"{0:D3}"}, {0x5F79CD09u, u"{0}:{1:D2}"}, {0x56C8C538u, u"{0:F0}-{1:F0}"},
      {"STAT1_1"_kzhash, u"free throw made"}, {"STAT1_2"_kzhash, u"free throws made"}, {"STAT1_5"_kzhash, u"FTM"},
      {"STAT2_1"_kzhash, u"free throw attempted"}, {"STAT2_2"_kzhash, u"free throws attempted"},
      {"STAT2_5"_kzhash, u"FTA"}, {"STAT3_1"_kzhash, u"field goal made"}, {"STAT3_2"_kzhash, u"field goals made"},
      {"STAT3_5"_kzhash, u"FGM"}, {"STAT4_1"_kzhash, u"field goal attempted"},
      {"STAT4_2"_kzhash, u"field goals attempted"}, {"STAT4_5"_kzhash, u"FGA"}, {"STAT7_1"_kzhash, u"three made"},
      {"STAT7_2"_kzhash, u"threes made"}, {"STAT7_5"_kzhash, u"3PM"}, {"STAT8_1"_kzhash, u"three attempted"},
      {"STAT8_2"_kzhash, u"threes attempted"}, {"STAT8_5"_kzhash, u"3PA"}, {"STAT55_1"_kzhash, u"point"},
      {"STAT55_2"_kzhash, u"points"}, {"STAT55_5"_kzhash, u"Points"}, {"STAT108_1"_kzhash, u"rebound"},
      {"STAT108_2"_kzhash, u"rebounds"}, {"STAT108_5"_kzhash, u"Rebounds"}, {"STAT114_1"_kzhash, u"point per game"},
      {"STAT114_2"_kzhash, u"points per game"}, {"STAT114_5"_kzhash, u"PPG"},
      {"STAT117_1"_kzhash, u"assist per game"}, {"STAT117_2"_kzhash, u"assists per game"},
      {"STAT117_5"_kzhash, u"APG"}, {"STAT121_1"_kzhash, u"rebound per game"},
      {"STAT121_2"_kzhash, u"rebounds per game"}, {"STAT121_5"_kzhash, u"RPG"}, {"SCOPE2_1"_kzhash, u"At home"},
      {"SCOPE3_1"_kzhash, u"On the road"}, {"SCOPE19_1"_kzhash, u"This season"}, {"SCOPE20_1"_kzhash, u"Season"},
  };
  // The number at the end of a STAT key is the form of the name: _1 for one, _2 for several and _5
  // for a short label or heading. Stat 1 thus has "free throw made", "free throws made" and "FTM".
  // The key is hashed to get the id, so its spelling must match the one used in the lookup to the
  // letter. D3 pads to three digits, so 7 reads "007".
  for (const TEXT& t : kStatTexts) add(t.id, t.text);
  // The featured game's tip-off and team, and its presentation texts.
  add(OVERLAY_TEXT_FEATURED_TIP_OFF, u"{0:DATE} at {0:TIME}");
  add(OVERLAY_TEXT_FEATURED_TEAM, u"{0}");
  // An unnamed type is used instead of TEXT because the first field is not a text id. It is an
  // index that still has to go through a lookup, and a separate field name keeps the two kinds of
  // number apart.
  static const struct {
    // Index into the presentation texts, given to Overlay_GetPresentationText below. The entries
    // need not be in order: 181 to 183 stand after 246.
    int32_t number;
    const char16_t* text;
  } kFeaturedTexts[] = {
      {184, u"Around the league: {0:DATE}"}, {185, u"Tip-off {0:DATE}"}, {186, u"Conference Finals"},
      {187, u"Playoffs"}, {188, u"Game {0}"}, {243, u"Eastern Semifinals"}, {244, u"Western Semifinals"},
      {245, u"Eastern First Round"}, {246, u"Western First Round"}, {181, u"League Weekend"},
      {182, u"At {0}"}, {183, u"{0:DATE} to {1:DATE}"},
  };
  // The index becomes a text id here. The lower third's texts 1 and 2, added further down, use the
  // same numbering, so a new number must not collide with any of them.
  for (const auto& t : kFeaturedTexts) add(Overlay_GetPresentationText(t.number), t.text);
  // The exporter's results, the pictures' messages and the replay menus'
  // texts by entry.
  static const TEXT kExport[] = {
      {HIGHLIGHTEXPORT_TEXT_FINISHED, u"Your video has been exported."},
      {HIGHLIGHTEXPORT_TEXT_FAILED, u"The video could not be exported."},
      {HIGHLIGHTEXPORT_TEXT_STOPPED, u"The export was stopped."},
      {REPLAY_TEXT_WAITING, u"Saving your picture..."},
      {REPLAY_TEXT_PICTURE_SAVED, u"Your picture has been saved."},
      {REPLAY_TEXT_PICTURE_FAILED, u"Your picture could not be saved."},
  };
  for (const TEXT& t : kExport) add(t.id, t.text);
  static const struct {
    // The menu entry's number, as Replay_GetMenuText takes it. Entries 3, 4, 23, 24 and 37 to 40
    // have no wording in this table.
    int32_t entry;
    const char16_t* text;
  } kReplayMenu[] = {
      {0, u"Replay"}, {1, u"Back"}, {2, u"Reel Maker"}, {5, u"Play"}, {6, u"Pause"}, {7, u"Rewind"},
      {8, u"Fast Forward"}, {9, u"Slow Motion"}, {10, u"Change Camera"}, {11, u"Save Replay"}, {12, u"Leave"},
      {13, u"Load Replay"}, {14, u"Delete"}, {15, u"Export Video"}, {16, u"Export Highlight"}, {17, u"Take Photo"},
      {18, u"Keep Looking"}, {19, u"Enter a title"}, {20, u"Enter a description"}, {21, u"Saving..."},
      {22, u"Your photo has been shared."}, {25, u"Start of Replay"}, {26, u"End of Replay"},
      {27, u"Replay saved."}, {28, u"Exporting your photo..."}, {29, u"Replay deleted."},
      {30, u"This replay cannot be loaded."}, {31, u"Free Camera"}, {32, u"Follow the Ball"},
      {33, u"Follow a Player"}, {34, u"Next Player"}, {35, u"Previous Player"}, {36, u"Press a button"},
      {41, u"Add Clip"}, {42, u"Remove Clip"}, {43, u"Sharing is not available right now."},
      {44, u"Media"},
  };
  // As with the presentation texts, the entry's number is looked up first. If Replay_GetMenuText
  // gives 0 for one, add leaves its text out.
  for (const auto& t : kReplayMenu) add(Replay_GetMenuText(t.entry), t.text);
  // The presentation texts the overlays' lower third names by index.
  add(Overlay_GetPresentationText(1), u"TONIGHT");
  add(Overlay_GetPresentationText(2), u"Live from the arena");
  // The coach's clipboard's texts: the timeout clock, the panels' tabs,
  // rows and values, the inbound plays, the quick menus' titles, prompts
  // and entries, and the play-call overlay's lines.
  static const struct {
    // Already a text id, so these go to add directly with no lookup, unlike the two unnamed tables
    // before this one.
    uint32_t id;
    const char16_t* text;
  } kClipboard[] = {
      {0x46E9D9BFu, u"{0}.{1}"}, {0xEE7CAB3Bu, u"{0}{1}.{2}"}, {0xEDE6E7A6u, u"LT"}, {0x91E15216u, u"RT"},
      {0x83CF0EBEu, u"Heat Check"}, {0x5299DE73u, u"Match-ups"}, {0xA844BDA3u, u"Play Call"},
      {0x36692672u, u"Coach Settings"}, {0x4BB8B979u, u"Coach Options"}, {0x538A7FA8u, u"Substitutions"},
      {0x626F075Eu, u"Inbounding"},
      {0x518D7110u, u"Tempo"}, {0x994BA014u, u"Defensive Pressure"}, {0xC0BC34CCu, u"Crash the Boards"},
      {0xADEB2640u, u"Run Plays"}, {0x87F89748u, u"Three-Point Focus"}, {0x774E3BC9u, u"Bench Minutes"},
      {0x18D64F69u, u"Auto Timeouts"}, {0xC6D0E00Cu, u"Not Available"}, {0xCF229C36u, u"Full-Court Press"},
      {0xDB79E62Fu, u"Foul to Stop the Clock"}, {0xE2B09ED5u, u"Double the Post"}, {0x60F66582u, u"Switch Screens"},
      {0xBC6F358Au, u"Hold for the Last Shot"},
      {0xD606E3A2u, u"{0}"}, {0x6859545Cu, u"{0}"}, {0xBB655455u, u"{0}"}, {0x319DD052u, u"{0}"}, {0xBD434751u, u"{0}"},
      {0xDB85985Fu, u"Off"}, {0xD79CCB58u, u"On"}, {0x19930DBFu, u"Never"}, {0x26A4998Cu, u"Late"},
      {0x32EFEA1Cu, u"No"}, {0xC5FA4568u, u"Yes"},
      {0x757CB593u, u"Stack"}, {0x02F77D7Eu, u"Box"}, {0xFB014DBAu, u"Line"}, {0x93A4A371u, u"Diamond"},
      {0x187BDE42u, u"Screen Away"}, {0xBD9A85E6u, u"> Stack <"}, {0x4A415481u, u"> Box <"}, {0x5FE77545u, u"> Line <"},
      {0x2559EE53u, u"> Diamond <"}, {0xED386AD1u, u"> Screen Away <"}, {0xD54DBD69u, u"{0} (pick a receiver)"},
      {0x2292C385u, u"> {0:NAME:LAST} <"}, {0xFC635DCBu, u"{0:NAME:LAST}"},
      {0x47201712u, u"Isolation"}, {0xC1B5DF97u, u"Pick and Roll"}, {0x2C0AD081u, u"Post Up"},
      {0x0008D73Eu, u"Motion"}, {0x2B89FEFFu, u"Call a Play"},
      {0xCC362955u, u"Camera"}, {0x017009F3u, u"Offensive Plays"}, {0x49BC5DC5u, u"Defensive Sets"},
      {0x2209D87Eu, u"Offensive Strategy"}, {0x7E71E1D4u, u"Defensive Strategy"}, {0xED8F29ABu, u"Substitution"},
      {0xB02EEF48u, u"Choose a Player"}, {0x98E8594Cu, u"Camera: {0}"}, {0x450A2558u, u"Pick the Shooter"},
      {0xF03C21ACu, u"Pick a Player"}, {0xF150962Au, u"Plays for {0:NAME:LAST}"},
      {0x5986C015u, u"A"}, {0xD350E6A3u, u"B"}, {0x69D4632Eu, u"X"}, {0x96E12C92u, u"Y"}, {0x35CC12F9u, u"RB"},
      {0xCD1DF498u, u"LB"}, {0x6BF9D66Cu, u"Page {0} of {1}"}, {0x833398F7u, u"{0} {1}"},
      {0xA3EE924Au, u"Broadcast"}, {0xEF09CBB9u, u"Side Line"}, {0x1475A687u, u"High"}, {0x122D790Du, u"Low"},
      {0x9ABE3FA5u, u"Isolate {0:NAME:LAST}"}, {0xD7D79F06u, u"Pick and Roll with {0:NAME:LAST}"},
      {0xD52266F4u, u"Post Up {0:NAME:LAST}"}, {0xCF88F533u, u"Motion for {0:NAME:LAST}"},
      {0xF0067398u, u"Push the Pace"}, {0xEEA87B11u, u"Inside Out"}, {0xAE0897FDu, u"Shoot Outside"},
      {0x5720B5F7u, u"Go for Threes"}, {0x30E1755Eu, u"Normal"},
      {0x041CCDA7u, u"Stop the Stars"}, {0x0F22293Cu, u"Pack the Paint"}, {0x02B86464u, u"Deny the Best"},
      {0x50311642u, u"Pressure the Ball"},
      {0xE64AA1BDu, u"{0}"}, {0xA419F8FAu, u"Previous Lineup"}, {0xE51AEAEEu, u"Next Lineup"},
      {0xA18EF660u, u"Auto Subs On"}, {0xD5D10C7Au, u"Auto Subs Off"}, {0x1858367Au, u"{0:NAME:LAST}"},
      {0xA5E4E5FDu, u"Double {0:NAME:LAST}"}, {0x7CDDFACBu, u"Pressure {0:NAME:LAST}"}, {0xAFF0737Au, u"{0:NAME:LAST}"},
      {0x098D8D40u, u"Grade"}, {0xF5E14F10u, u"PF"}, {0xFF4B1E94u, u"REB"}, {0xCF6E3861u, u"AST"},
      {0x78A860F2u, u"{0}"}, {0xC9E097CEu, u"{0:STAT:FOULS}"}, {0xEABBBBF8u, u"{0:STAT:REBOUNDS}"},
      {0x6F13026Du, u"{0:STAT:ASSISTS}"},
      {0x770DC80Au, u"Hold LB for a player's plays"}, {0xBC7C6F89u, u"Release to call"},
      {0x4316F578u, u"Timeout:"}, {0x8396C733u, u"Pick a play"}, {0x0F6420EAu, u"{1} {0}"},
      {0x1BAA8A50u, u"A"}, {0x0D23769Cu, u"B"}, {0x46708BA0u, u"X"}, {0xBAC71F70u, u"Y"},
      {0xAD00F06Au, u"His plays (career)"}, {0x93C5C7B6u, u"His plays"}, {0x8F23E93Bu, u"Team plays (career)"},
      {0x80EA000Fu, u"Team plays"}, {0x2BA90FDCu, u"{0:NAME:LAST}"}, {0x8359A6BBu, u"Your coach calls the plays"},
      {0x7EEBBE6Du, u"Team"}, {0x54B6F4F7u, u"PG"}, {0x12EF3D91u, u"SG"}, {0x092E132Eu, u"SF"},
      {0xE7229CD5u, u"PF"}, {0x501AEE56u, u"C"}, {0xC21BEBF1u, u"Man"}, {0xDDB90A12u, u"Zone"},
  };
  // The plain and the chosen state of an inbound play are two ids, "Stack" and "> Stack <", so a
  // new play needs an entry in each form. The text "{1} {0}" swaps its arguments. In the clock
  // texts each placeholder is a separate piece: 1, 4 and 5 through "{0}{1}.{2}" read "14.5".
  for (const auto& t : kClipboard) add(t.id, t.text);
  // The clipboard scene's texts, each one of its tokens.
  for (const auto& [id, text] : clipboard_writer::ClipboardWriter_Texts()) add(id, text.c_str());
  // The writers of the panels and menu scenes bring the texts that belong to their own content.
  // They come after the clipboard table, so a wording given there, or anywhere above, holds
  // against theirs.
  for (const auto& [id, text] : panels_writer::PanelsWriter_Texts()) add(id, text.c_str());
  for (const auto& [id, text] : menu_scenes_writer::MenuScenesWriter_Texts()) add(id, text.c_str());
  // The reel maker's texts last: a shared id keeps the text given before.
  for (const reel_maker_texts::TEXT& t : reel_maker_texts::ReelMakerContent_Texts()) add(t.id, t.text);
  // The map is only a working store. Callers get a plain list, which is what LocalizeWriter_Build
  // takes.
  std::vector<LOCALIZE_WRITER_TEXT> out;
  for (const auto& [id, text] : texts) out.push_back({id, text});
  return out;
}

// Fills two packages: member, which holds the text table and the font tables, and set, which names
// the member's file under the default language key. Returns 0 if either pointer is null or any
// step fails. A failure in the last step leaves member already written, so on 0 neither output
// should be used.
int LocalizeWriter_BuildDefaultPackages(std::vector<uint8_t>* set, std::vector<uint8_t>* member) {
  if (!set || !member) return 0;
  std::vector<uint8_t> table;
  // The table's bytes are made before anything is put in the package, so a failure here leaves
  // both outputs untouched.
  if (!LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table)) return 0;
  PACKAGE_DESCRIPTION m;
  PACKAGE_WRITER_BLOCK block;
  block.data = std::move(table);
  // The block has to be in the description with its bytes in place before the package is built.
  // Its data was moved in from table, which should not be read after that point.
  m.blocks.push_back(std::move(block));
  PACKAGE_WRITER_ITEM item;
  // The item is named by the hash of the same file name that LocalizeWriter_BuildSet writes in the
  // member list. Both use LOCALIZE_DEFAULT_MEMBER_FILE, so a change to the constant keeps them
  // together, while a name typed in one place would part them.
  item.name_hash = Util_HashWideString(LOCALIZE_DEFAULT_MEMBER_FILE, KZHASH_NO_LIMIT);
  item.type_hash = KZLOCALIZE_TABLE_TYPE;
  // The table begins at byte 0 of the block added above, which was filled with nothing else.
  item.offsets = {0};
  m.items.push_back(item);
  // The shared menu text's font and glyph tables, their font and atlas: the
  // language set stays loaded through a match, the front end's package not.
  if (!ui_writer::UiWriter_AddTextTables(&m, GAMETEXT_TABLE_CONTEXT)) return 0;
  // All items must be in m by now. The bytes written here are the ones the set is measured from,
  // so anything added to the member later would not be counted in the set's sizes.
  if (!PackageWriter_Build(m, member)) return 0;
  // The set is built last because it depends on the member's size, block count and header size.
  // One key is passed, so the set has a single member entry.
  return LocalizeWriter_BuildSet(*member, {GAMETEXT_DEFAULT_LANGUAGE_KEY}, set);
}

// Writes a package set that lists one entry for each language key, all of them naming the same
// member file. The member's own bytes are not copied into the set; they are only read to work out
// how much memory it will need. A set therefore fits the member it was built from and has to be
// built again whenever that member changes.
int LocalizeWriter_BuildSet(const std::vector<uint8_t>& member, const std::vector<uint32_t>& keys,
                            std::vector<uint8_t>* set) {
  // The lower bound makes sure that the header can be read from the bytes below. The upper bound,
  // 2^30 bytes, lets the size fit in 32 bits and keeps the sum for the arena from wrapping round:
  // even with 256 blocks it adds no more than 15 + 4096 bytes.
  if (!set || member.size() < sizeof(KZPACKAGE_HEADER) || member.size() > 0x40000000u) return 0;
  uint32_t blocks = 0;
  // The count is copied out byte by byte because a byte vector gives no promise that the field is
  // aligned for a direct 32-bit read. The offset comes from the header type, so it follows any
  // change in its layout.
  std::memcpy(&blocks, &member[offsetof(KZPACKAGE_HEADER, block_count)], 4);
  // Limits the count taken from the bytes before it is used in the size: 256 blocks add at most 16
  // x 256 = 4096 bytes of room for alignment.
  if (blocks > 256) return 0;
  // The member's blocks are all of the default kind, carved one after
  // another from the set's one arena: the member's bytes hold them all,
  // and each may need up to 16 more to align.
  PACKAGE_DESCRIPTION s;
  // Marks the description as a set rather than an ordinary package such as the member.
  s.magic = KZPACKAGE_SET_MAGIC;
  PACKAGE_WRITER_BLOCK arena;
  // The member's size is rounded up to a multiple of 16 and 16 bytes are added for each block. A
  // member of 1000 bytes with 3 blocks gives 1008 + 48 = 1056. Leaving out the part for the blocks
  // could make the last one run past the arena once the earlier ones have been aligned.
  arena.size_override = ((static_cast<uint32_t>(member.size()) + 15u) & ~15u) + 16u * blocks;
  // The block carries a size and no data: it asks for memory to be filled from the member and adds
  // no contents of its own.
  s.blocks.push_back(arena);
  // The keys go in as they come, in the caller's order and without a check for repeats. An empty
  // list gives a set with its arena but no members.
  for (uint32_t key : keys) s.members.push_back({key, LOCALIZE_DEFAULT_MEMBER_FILE});
  // Room for the member's header is worked out apart from the arena, from the header size found in
  // the member's bytes and its block count. More items in the member can make its header larger,
  // which is another reason to build the two together.
  s.member_header_size = Util_PackageHeaderArenaBytes(PackageWriter_HeaderSize(member), blocks, 0);
  return PackageWriter_Build(s, set);
}

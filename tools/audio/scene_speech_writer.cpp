/*
 * Scripts the staged scenes' lines and packs their speech into one package and one bank file.
 * SceneSpeech_Package expects PCM in the order SceneSpeech_Lines gives, appends it to the bank and
 * collects the entries by set. Each set that has lines then gets a bank record and a lookup, a
 * mapping table or an index, whose positions count within that set. Order is therefore the
 * contract: the takes of a line must stand together, and moving a line moves what the lookups
 * point at. The draft sets are also listed by name, with texts whose hashes name their items.
 */
#include "tools/audio/scene_speech_writer.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/hash/name_hash.h"
#include "tools/audio/speech_index_writer.h"

namespace scene_speech_writer_local {

// Draft bank names made so that their hashes are the phrase-kind names.
constexpr const char* kDraftNames[4] = {"draft-phrases-aqyajjd", "draft-names-s93aqnt", "draft-players-5znb25h",
                                        "draft-teams-tgsabym"};
// SceneSpeech_SetHash hashes these texts at run time to name the banks, so an edit that changes a
// hash stops the build here instead of giving a bank another name.
static_assert(Util_HashNameConst("draft-phrases-aqyajjd") == 0x487608B9u);
static_assert(Util_HashNameConst("draft-names-s93aqnt") == 0xDE873B85u);
static_assert(Util_HashNameConst("draft-players-5znb25h") == 0xFA20E90Eu);
static_assert(Util_HashNameConst("draft-teams-tgsabym") == 0x9E4C2C0Au);
// Indexed like kDraftNames, by set minus SCENE_SET_DRAFT_PHRASES. The list stores this text and
// the package names the lookup by its hash, so both follow a change made here.
constexpr const char* kLookupNames[4] = {"draft-phrases-index", "draft-names-index", "draft-players-table",
                                         "draft-teams-table"};

// Chooses a mapping table over an index. The list's kind word and the package both ask this
// function, which keeps them in agreement.
bool IsTable(int32_t set) {
  return set == SCENE_SET_MENTOR_B || set == SCENE_SET_DRAFT_PLAYERS || set == SCENE_SET_DRAFT_TEAMS;
}

// Spells 1 to 69: 23 joins "twenty" and "three", while 60 has no remainder and stays "sixty". Zero
// gives an empty text; a number below 0 or above 69 would index outside the arrays.
std::string Number(int32_t n) {
  static const char* ones[] = {"",        "one",     "two",     "three",     "four",     "five",    "six",
                               "seven",   "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                               "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty"};
  if (n < 20) return ones[n];
  return std::string(tens[n / 10]) + (n % 10 ? std::string(" ") + ones[n % 10] : "");
}

}  // namespace scene_speech_writer_local

namespace SCENEW = scene_speech_writer_local;

// The mentor sets have no name text, so their hashes stand here as numbers; the draft sets go
// through SceneSpeech_SetName, which keeps item names and listed names in step.
uint32_t SceneSpeech_SetHash(int32_t set) {
  switch (set) {
    case SCENE_SET_MENTOR_A:
      return 0x801562DEu;
    case SCENE_SET_MENTOR_B:
      return 0xA7FFD99Fu;
    case SCENE_SET_PRESSCONF:
      return Util_HashString("pressconf", KZHASH_NO_LIMIT);
    default:
      return Util_HashString(SceneSpeech_SetName(set), KZHASH_NO_LIMIT);
  }
}

const char* SceneSpeech_SetName(int32_t set) {
  return set >= SCENE_SET_DRAFT_PHRASES && set < SCENE_SET_COUNT ? SCENEW::kDraftNames[set - SCENE_SET_DRAFT_PHRASES]
                                                                   : "";
}

std::vector<SCENE_SPEECH_LINE> SceneSpeech_Lines() {
  std::vector<SCENE_SPEECH_LINE> v;
  // The mentor: a handful of tips, some with a second take.
  const char* tips[][2] = {{"Welcome to the front office.", "Good to have you with us."},
                           {"Check your roster before the season starts.", nullptr},
                           {"Keep an eye on team chemistry.", "Chemistry wins close games."},
                           {"Practice makes the difference.", nullptr},
                           {"Save your progress often.", nullptr}};
  for (int32_t i = 0; i < 5; ++i)
    for (int32_t t = 0; t < 2 && tips[i][t]; ++t) v.push_back({SCENE_SET_MENTOR_A, 1 + i, 0, t + 1, 0, tips[i][t], 35, 165});
  const char* extra[] = {"Trades take patience.", "Scout the draft early.", "Rest your starters."};
  for (int32_t i = 0; i < 3; ++i) v.push_back({SCENE_SET_MENTOR_B, 101 + i, 0, 1, 0, extra[i], 35, 165});
  // The press conference: three questions and their answers, each passage
  // in two or three takes.
  const std::vector<std::vector<const char*>> passages = {
      {"Coach, how did the team look tonight?", "Were you happy with the defense?"},
      {"We played hard.", "The defense held when it mattered.", "I am proud of these guys."},
      {"What about the injury?", "Will he be back next week?"},
      {"It is day to day.", "We will know more tomorrow."},
      {"Is this team a contender?", "Can you win it all?"},
      {"We take it one game at a time.", "Ask me again in the spring.", "But yes, we believe."}};
  // Passage p becomes line p + 1. Odd p are the answers, with a lower pitch and speed than the
  // questions.
  for (size_t p = 0; p < passages.size(); ++p)
    for (size_t t = 0; t < passages[p].size(); ++t)
      v.push_back({SCENE_SET_PRESSCONF, int32_t(p + 1), 0, int32_t(t + 1), 0, passages[p][t], p % 2 ? 40 : 65,
                   p % 2 ? 160 : 175});
  // The draft announcer's generic phrases and the trophy presenter's.
  v.push_back({SCENE_SET_DRAFT_PHRASES, 100, 0, 1, 0, "With the next pick in the draft,", 45, 160});
  v.push_back({SCENE_SET_DRAFT_PHRASES, 101, 0, 1, 0, "select", 45, 160});
  static const char* positions[] = {"point guard", "shooting guard", "small forward", "power forward", "center"};
  for (int32_t p = 0; p < 5; ++p) {
    v.push_back({SCENE_SET_DRAFT_PHRASES, 161 + p, 0, 1, 0, std::string("A ") + positions[p] + ".", 45, 160});
    // The take number carries the age as age * 10 + 1, so 19 gives 191 and 23 gives 231, and take
    // 1 is left for the wording without an age. These gaps make the package store the line with a
    // take list.
    for (int32_t age = 19; age <= 23; ++age)
      v.push_back({SCENE_SET_DRAFT_PHRASES, 161 + p, 0, age * 10 + 1, 0,
                   std::string("A ") + positions[p] + ", " + SCENEW::Number(age) + " years old.", 45, 160});
  }
  // The same scheme as the ages: pick 1 is take 11 and pick 60 is take 601. This line has no take
  // 1.
  for (int32_t pick = 1; pick <= 60; ++pick)
    v.push_back({SCENE_SET_DRAFT_PHRASES, 179, 0, pick * 10 + 1, 0, "Pick number " + SCENEW::Number(pick) + ".", 45, 160});
  const char* trophy[] = {"Ladies and gentlemen, your champions,", "The most valuable player of the finals,",
                          "Congratulations!"};
  for (int32_t i = 0; i < 3; ++i) v.push_back({SCENE_SET_DRAFT_PHRASES, 300 + i, 0, 1, 0, trophy[i], 55, 165});
  // Ten made-up prospects: first and last names by speech id, and the
  // full names in category 112.
  const char* first[] = {"Marcus", "Deon", "Tavian", "Eli", "Corbin", "Rashid", "Nolan", "Andre", "Felix", "Omar"};
  const char* last[] = {"Delane",  "Brightwater", "Vantreese", "Holloway", "Kestner",
                        "Ambrose", "Pritchell",   "Sorrenson", "Maddock",  "Quillan"};
  // The take is the prospect's id, 1 to 10 without gaps, so a name line is stored as a plain count
  // of 10. Both name arrays need SCENE_DRAFT_PROSPECTS entries.
  for (int32_t id = 1; id <= SCENE_DRAFT_PROSPECTS; ++id)
    v.push_back({SCENE_SET_DRAFT_NAMES, SCENE_DRAFT_FIRST_NAME_LINE, 0, id, 0, first[id - 1], 45, 160});
  for (int32_t id = 1; id <= SCENE_DRAFT_PROSPECTS; ++id)
    v.push_back({SCENE_SET_DRAFT_NAMES, SCENE_DRAFT_LAST_NAME_LINE, 0, id, 0, last[id - 1], 45, 160});
  // Here the id is the variant and the take stays 1, which opens a separate table row for each
  // prospect.
  for (int32_t id = 1; id <= SCENE_DRAFT_PROSPECTS; ++id)
    v.push_back({SCENE_SET_DRAFT_PLAYERS, 5011, id, 1, 112, std::string(first[id - 1]) + " " + last[id - 1] + ".",
                 45, 160});
  const char* teams[] = {"Harbor City",   "Ridgeport", "Lakeshore",
                         "Granite Falls", "Sunvale",   "Northgate"};
  // Team variants start at 0, unlike the prospects' ids.
  for (int32_t t = 0; t < SCENE_DRAFT_TEAMS; ++t)
    v.push_back({SCENE_SET_DRAFT_TEAMS, 5030, t, 1, 116, std::string("The ") + teams[t] + " team", 45, 160});
  return v;
}

std::vector<uint8_t> SceneSpeech_List(const std::vector<int32_t>& sets) {
  std::vector<SPEECH_SCHEDULE_WRITER_ROW> rows;
  for (const int32_t set : sets) {
    const int32_t k = set - SCENE_SET_DRAFT_PHRASES;
    rows.push_back({SceneSpeech_SetName(set), k >= 0 && k < 4 ? SCENEW::kLookupNames[k] : "", 0,
                    SCENEW::IsTable(set) ? 1u : 0u});
  }
  return SpeechWriter_Schedule(rows);
}

PACKAGE_DESCRIPTION SceneSpeech_Package(const std::vector<SCENE_SPEECH_LINE>& lines,
                                        const std::vector<std::vector<uint8_t>>& pcm, std::vector<uint8_t>* bank,
                                        const std::u16string& bank_file) {
  bank->clear();
  std::vector<std::vector<SPEECH_BANK_ITEM_ROW>> items(SCENE_SET_COUNT);
  std::vector<std::vector<const SCENE_SPEECH_LINE*>> members(SCENE_SET_COUNT);
  std::vector<uint32_t> ends(SCENE_SET_COUNT, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    // A line without a recording still gets an entry, of zero length, so the later positions in
    // its set do not shift.
    const std::vector<uint8_t>& p = i < pcm.size() ? pcm[i] : std::vector<uint8_t>();
    const int32_t s = lines[i].set;
    // The offset counts bytes from the start of the whole bank and the length is in seconds: 44100
    // bytes are 22050 samples, or 1.0.
    items[size_t(s)].push_back({uint32_t(bank->size()), float(p.size() / 2) / float(SCENE_SPEECH_RATE)});
    members[size_t(s)].push_back(&lines[i]);
    // An odd last byte is dropped, so the next recording starts on a whole 16-bit sample.
    bank->insert(bank->end(), p.begin(), p.end() - (p.size() & 1));
    // Overwritten by each line of the set, so it finishes at the end of the set's last recording.
    ends[size_t(s)] = uint32_t(bank->size());
  }
  PACKAGE_DESCRIPTION out;
  out.blocks.resize(1);
  std::vector<uint8_t>& data = out.blocks[0].data;
  auto add = [&](uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
    while (data.size() % 16) data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name;
    item.type_hash = type;
    item.offsets = {uint32_t(data.size())};
    data.insert(data.end(), bytes.begin(), bytes.end());
    out.items.push_back(item);
  };
  const uint32_t words[3] = {1, SCENE_SPEECH_RATE, 0}, record[4] = {1, SCENE_SPEECH_RATE, 0, 1};
  std::vector<int32_t> listed;
  for (int32_t s = 0; s < SCENE_SET_COUNT; ++s) {
    const std::vector<const SCENE_SPEECH_LINE*>& m = members[size_t(s)];
    if (m.empty()) continue;
    const uint32_t name = SceneSpeech_SetHash(s);
    add(name, 0x61DF2234u, SpeechWriter_Bank(bank_file, words, record, items[size_t(s)], ends[size_t(s)]));
    if (SCENEW::IsTable(s)) {
      std::vector<SPEECH_MAPPING_ROW> rows;
      for (size_t i = 0; i < m.size(); ++i) {
        // Take 1 opens a row that keeps its position, and each line, the first included, raises
        // the row's take count. A table set must therefore begin with a take 1, or rows.back()
        // would have no row to act on.
        if (m[i]->take == 1)
          rows.push_back({uint16_t(m[i]->line), uint16_t(m[i]->variant), uint8_t(m[i]->category), 0, uint16_t(i)});
        ++rows.back().takes;
      }
      // Raw data: the rows' size, then a reference to them.
      const std::vector<uint8_t> rows_bytes = SpeechWriter_MappingTable(rows);
      std::vector<uint8_t> table(8);
      // The reference counts from its own place plus one: the word at byte 4 holds 5, and 4 + 5 -
      // 1 = 8 is where the rows begin.
      const uint32_t head[2] = {uint32_t(rows_bytes.size()), 5};
      std::memcpy(table.data(), head, 8);
      table.insert(table.end(), rows_bytes.begin(), rows_bytes.end());
      const int32_t k = s - SCENE_SET_DRAFT_PHRASES;
      // A draft lookup has a name of its own; a mentor table shares its bank's name and differs in
      // type hash.
      add(k >= 0 ? Util_HashString(SCENEW::kLookupNames[k], KZHASH_NO_LIMIT) : name, 0xB2B7D680u, table);
    } else {
      // Variant 0 only; a key whose takes are 1..n is a B record, any
      // other a C record with its take list.
      SPEECH_INDEX_RECORD b, c;
      b.mask = c.mask = 1;
      for (size_t i = 0; i < m.size();) {
        size_t j = i;
        bool plain = true;
        // Gathers neighbours of the same line. Takes 1, 2, 3 stay plain, while 1, 191, 201 fail at
        // the second entry, where 2 is expected.
        while (j < m.size() && m[j]->line == m[i]->line) {
          plain = plain && m[j]->take == int32_t(j - i + 1);
          ++j;
        }
        SPEECH_INDEX_RECORD& r = plain ? b : c;
        r.keys.push_back(uint32_t(m[i]->line));
        r.bases.push_back(uint32_t(i));
        if (plain) {
          r.counts.push_back(uint8_t(j - i));
        } else {
          r.lists.emplace_back();
          for (size_t n = i; n < j; ++n) r.lists.back().push_back(uint16_t(m[n]->take));
        }
        i = j;
      }
      SPEECH_INDEX_DESCRIPTION index;
      index.entry_count = uint32_t(m.size());
      // A record without keys is left out of the index.
      if (!b.keys.empty()) index.b = {b};
      if (!c.keys.empty()) index.c = {c};
      const int32_t k = s - SCENE_SET_DRAFT_PHRASES;
      add(k >= 0 ? Util_HashString(SCENEW::kLookupNames[k], KZHASH_NO_LIMIT) : name, 0x2AA494E0u,
          SpeechWriter_Index(index));
    }
    if (s >= SCENE_SET_DRAFT_PHRASES) listed.push_back(s);
  }
  if (!listed.empty()) add(SCENE_SPEECH_LIST_NAME, SCENE_SPEECH_LIST_TYPE, SceneSpeech_List(listed));
  // The offsets travel with the items, so sorting after the data is laid out moves no bytes.
  std::sort(out.items.begin(), out.items.end(),
            [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
  return out;
}

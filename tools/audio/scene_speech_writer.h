// The made-up speech of the staged scenes, spoken by the synthesiser at
// build time: "scenespeech.iff" over one bank file "scenespeech.bnk"
// (16-bit mono PCM, the recordings back to back). Each set is a speech
// bank record named by its hash with an index (takes 1..n, or a take list
// when they are not) or a raw-data mapping table of the same name: the
// mentor's sets A (tips by line) and B (category 0 rows), the press
// conference's "pressconf" (questions and answers of two or three takes,
// the takes of one passage in order), and the draft and trophy speech list
// with its four phrase-kind banks (generic phrases with the age, pick and
// position lines; first and last names; the prospects' full names by
// speech id in category 112; team names in 116).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/package/package_writer.h"

constexpr uint32_t SCENE_SPEECH_RATE = 22050;
constexpr const char16_t* SCENE_SPEECH_BANK_FILE = u"scenespeech.bnk";
constexpr uint32_t SCENE_SPEECH_LIST_NAME = 0x41347E2Eu;
constexpr uint32_t SCENE_SPEECH_LIST_TYPE = 0xFF882772u;
// The draft prospects' speech ids are 1..SCENE_DRAFT_PROSPECTS.
constexpr int32_t SCENE_DRAFT_PROSPECTS = 10;
constexpr int32_t SCENE_DRAFT_TEAMS = 6;
// First and last name lines of the second set (take = the speech id).
constexpr int32_t SCENE_DRAFT_FIRST_NAME_LINE = 5020;
constexpr int32_t SCENE_DRAFT_LAST_NAME_LINE = 5021;

enum SCENE_SPEECH_SET_ID : int32_t {
  SCENE_SET_MENTOR_A = 0,
  SCENE_SET_MENTOR_B,
  SCENE_SET_PRESSCONF,
  SCENE_SET_DRAFT_PHRASES,  // phrase kind 0
  SCENE_SET_DRAFT_NAMES,    // 1
  SCENE_SET_DRAFT_PLAYERS,  // 2
  SCENE_SET_DRAFT_TEAMS,    // 3
  SCENE_SET_COUNT
};

struct SCENE_SPEECH_LINE {
  int32_t set;
  int32_t line;
  int32_t variant;  // the speech id in a mapping table
  int32_t take;
  int32_t category;  // mapping tables
  std::string text;
  int32_t pitch;
  int32_t speed;
};

// Every recording, in bank order (each set's lines sorted by line,
// variant and take).
std::vector<SCENE_SPEECH_LINE> SceneSpeech_Lines();
// The bank record's name hash of a set, and the text of the draft sets'
// bank names (their hashes are the phrase-kind names).
uint32_t SceneSpeech_SetHash(int32_t set);
const char* SceneSpeech_SetName(int32_t set);
// The draft speech list: a row count and rows of 16 bytes {bank name,
// lookup data name (self-relative references to wide texts), unused,
// lookup kind}, the texts after the rows.
std::vector<uint8_t> SceneSpeech_List(const std::vector<int32_t>& sets);
// The package over the lines' 16-bit PCM; the bank file's bytes go to bank.
PACKAGE_DESCRIPTION SceneSpeech_Package(const std::vector<SCENE_SPEECH_LINE>& lines,
                                        const std::vector<std::vector<uint8_t>>& pcm, std::vector<uint8_t>* bank,
                                        const std::u16string& bank_file = SCENE_SPEECH_BANK_FILE);

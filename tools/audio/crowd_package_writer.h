// Writer of the made-up crowd package "cwdresloop_inside.iff" (the match
// loader's crowd loop file) and the stream bank file its descriptions name:
// four crowd beds that loop cleanly (murmur, cheer, chant, boo), twelve
// short crowd reactions and the ambience stings, 16-bit mono PCM at
// 22050 Hz. The package holds three stream-bank items over that file
// ("crowd-beds", "crowd-reactions", "ambience-lines") and the crowd's
// event-response table ("crowd-responses", type 0xB3C71121), whose rows map
// the 49 reaction keys 0..48 to item numbers of the reaction bank, and the
// crowd cue table ("crowd-cues", the same type) that the arena's speech
// schedule binds over the reactions' speech bank record ("crowd-cue-bank",
// the reactions with their lengths): three cues keyed by the name hash of
// their code (two cheers and a boo), each with two recordings.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/package/package_writer.h"

constexpr const char* CROWD_PACKAGE_FILE = "cwdresloop_inside.iff";
constexpr const char* CROWD_PACKAGE_BANK_FILE = "cwdresloop.bnk";
constexpr int32_t CROWD_PACKAGE_BEDS = 4;
constexpr int32_t CROWD_PACKAGE_REACTIONS = 12;
constexpr int32_t CROWD_PACKAGE_REACTION_KEYS = 49;
constexpr uint32_t CROWD_PACKAGE_EVENT_RESPONSE_TYPE = 0xB3C71121u;

struct EVENT_RESPONSE_WRITER_ROW {
  uint32_t key;
  std::vector<uint16_t> items;
  int32_t values[8];
};
// A stored event-response table: the 16-byte head (row count, a word, the
// rows' and the extra block's self-relative references), the 44-byte rows
// in the order given, each row's item numbers, then the extra block (none
// when empty).
std::vector<uint8_t> CrowdPackageWriter_EventResponseTable(const std::vector<EVENT_RESPONSE_WRITER_ROW>& rows,
                                                           uint32_t word, const std::vector<uint8_t>& extra);
// The crowd's rows: key k plays one to three of the twelve reactions;
// value 6 is the key, value 7 is -1.
std::vector<EVENT_RESPONSE_WRITER_ROW> CrowdPackageWriter_DefaultRows();
constexpr const char* CROWD_PACKAGE_CUE_TABLE = "crowd-cues";
constexpr const char* CROWD_PACKAGE_REACTION_BANK = "crowd-reactions";
constexpr const char* CROWD_PACKAGE_CUE_BANK = "crowd-cue-bank";
// The cue table's rows, sorted by key; value 6 is the cue's priority.
std::vector<EVENT_RESPONSE_WRITER_ROW> CrowdPackageWriter_CueRows();
// The ambience lines the bank holds, ascending: entry i of "ambience-lines"
// is line i of this list.
std::vector<int32_t> CrowdPackageWriter_AmbienceLines();
// The bank file; `offsets` gets its whole entry table (beds, then
// reactions, then the ambience lines).
std::vector<uint8_t> CrowdPackageWriter_BankFile(std::vector<uint32_t>* offsets);
PACKAGE_DESCRIPTION CrowdPackageWriter_DefaultPackage();
// The event-response fuzz target's seeds, named: a first byte of 0 and a
// table (the crowd's rows, three rows with an extra block, no rows, rows
// without items), or 1 and an offset-four item.
std::vector<std::pair<std::string, std::vector<uint8_t>>> CrowdPackageWriter_FuzzSeeds();

// The made-up commentary speech: a few short lines spoken by a speech
// synthesiser at build time (the writer gets the recordings) and the
// package that finds them, "commentary.iff": the speech bank record over
// "commentary.bnk" (16-bit mono PCM, the recordings back to back), a
// current-format index of the generic lines (variants 0..2 by intensity;
// the made shot's pair of voices, variants 3 and 4; the quarter's end in
// two parts, variants 8 and 9; and the points line 9630 with takes 11, 21, .., 401), and a mapping
// table of the team lines (one per league team id, 997 home, 998 away,
// 999 either) and the generic player line (9999); and a prebuilt cache
// of the calm generic line 7001 ("commentary-cache").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/package/package_writer.h"

constexpr uint32_t SPEECH_CONTENT_RATE = 22050;
constexpr int32_t SPEECH_CONTENT_TEAMS = 30;
constexpr int32_t SPEECH_CONTENT_TEAM_LINE = 7100;
constexpr int32_t SPEECH_CONTENT_PLAYER_LINE = 7200;
constexpr int32_t SPEECH_CONTENT_POINTS_LINE = 9630;
constexpr int32_t SPEECH_CONTENT_CACHED_LINE = 7001;
// The made shot's line 7003, a miss, a steal, a block, the quarter's end.
constexpr int32_t SPEECH_CONTENT_MADE_LINE = 7003;
constexpr int32_t SPEECH_CONTENT_MISS_LINE = 7005;
constexpr int32_t SPEECH_CONTENT_STEAL_LINE = 7006;
constexpr int32_t SPEECH_CONTENT_BLOCK_LINE = 7007;
constexpr int32_t SPEECH_CONTENT_QUARTER_LINE = 7008;
constexpr uint32_t SPEECH_CONTENT_CACHE_TYPE = 0xea308dd4u;
constexpr const char16_t* SPEECH_CONTENT_BANK_FILE = u"commentary.bnk";

struct SPEECH_CONTENT_LINE {
  int32_t line;
  int32_t variant;
  int32_t take;
  int32_t category;  // 0: the index; 116 team, 112 player: the mapping table
  std::string text;
  int32_t pitch;  // the synthesiser's pitch 0..99
  int32_t speed;  // words a minute
};

// Every recording, in bank order.
std::vector<SPEECH_CONTENT_LINE> SpeechContent_Lines();
// The package, given each line's 16-bit PCM at SPEECH_CONTENT_RATE; the
// bank file's bytes go to bank.
// The bank record names bank_file.
PACKAGE_DESCRIPTION SpeechContent_Package(const std::vector<SPEECH_CONTENT_LINE>& lines,
                                          const std::vector<std::vector<uint8_t>>& pcm, std::vector<uint8_t>* bank,
                                          const std::u16string& bank_file = SPEECH_CONTENT_BANK_FILE);
uint32_t SpeechContent_NameHash(const char* name);

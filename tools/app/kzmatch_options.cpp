/*
 * Turns kzmatch's argument list into a filled KZMATCH_COMMAND, or into one line of error text and
 * a 0 return. The parser walks the arguments once, taking plain flags first and then options that
 * consume the next argument, and hands numeric text to the local readers, which write nothing
 * unless the whole text is good. Rules that tie two options together wait until the walk is over,
 * so options may come in any order. Nothing here opens a file or looks up a team.
 */
#include "tools/app/kzmatch_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kzmatch_options_local {

// A whole decimal number in [low, high], nothing else.
bool ReadNumber(const char* text, int64_t low, int64_t high, int64_t* value) {
  // Null and empty text are refused first, because the digit loop below would let an empty string
  // through.
  if (!text || !*text) return false;
  // Checking each character here keeps out the leading spaces and the plus or minus sign that
  // strtoll would accept, so "+5" and " 5" both fail.
  for (const char* c = text; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  // Twelve digits always fit a long long, so the conversion cannot overflow. Leading zeros count
  // towards the limit: thirteen characters ending in 1 are refused although the value is 1.
  if (std::strlen(text) > 12) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  // The caller's number is stored only after this test, so a refused text leaves it as it was.
  if (errno || *end || v < low || v > high) return false;
  *value = v;
  return true;
}

// "WxH" with each inside its range.
bool ReadSize(const char* text, int32_t* width, int32_t* height) {
  // Splits at the first lower-case x. "1280x720" gives "1280" and "720"; "1280x720x2" leaves
  // "720x2" for the height, which ReadNumber refuses at the second x.
  const char* x = text ? std::strchr(text, 'x') : nullptr;
  if (!x) return false;
  const std::string w(text, x);
  int64_t a = 0, b = 0;
  // Both halves go into locals first, so a good width with a bad height changes neither output.
  if (!ReadNumber(w.c_str(), KZMATCH_MIN_WIDTH, KZMATCH_MAX_WIDTH, &a) ||
      !ReadNumber(x + 1, KZMATCH_MIN_HEIGHT, KZMATCH_MAX_HEIGHT, &b))
    return false;
  *width = static_cast<int32_t>(a);
  *height = static_cast<int32_t>(b);
  return true;
}

}  // namespace kzmatch_options_local

const char* KzMatch_Usage() {
  // The ranges and defaults are spelled out as text here and in the parser's error messages, so a
  // changed limit or default in the header has to be changed in those strings too.
  return "usage: kzmatch [--home TEAM] [--away TEAM] [--seed S] [--period-minutes M] [--roster FILE] [--data DIR] "
         "[--save] [--quiet] [--flow] [--plays] [--street KIND [--target N]] [--window [--size WxH] [--fast]] [--shots DIR]\n"
         "  TEAM is a roster index or a team's abbreviation; S is 0..4294967295; M is 1..12.\n"
         "  KIND is a street game: 0..1 ladder battle two and three a side, 2 HORSE, 3 21, 4..6 half-court legends\n"
         "  one to three a side, 7..8 full-court"
         " legends four and five a side; N is its target score 1..99 (21 by default).\n"
         "  Plays one computer-against-computer game headless and prints its box score.\n"
         "  --window draws it in a window (WxH 320x200..7680x4320, 1280x720 by default) at 60 frames a second,\n"
         "  or as fast as it can with --fast; closing the window or Esc stops it (exit 1, the box score so far).\n"
         "  --shots writes PNG pictures of the drawn frame into DIR at tip-off, every minute of game clock and\n"
         "  at the final buzzer, named by period and clock (\"q1-12-00.png\").\n"
         "  A progress line goes to stderr while it is a terminal; --quiet leaves it out.\n"
         "  --flow prints a line for each presentation state entered (\"flow: enter ID\") and left (\"flow: leave\n"
         "  ID exit CODE\"), with the game state and period, before the box score.\n"
         "  --plays prints a line for each possession's start (\"play: possession SIDE\") and each shot's\n"
         "  release (\"play: shot SIDE\"), with the period, game clock, shot clock and game state.\n"
         "  Exit 0: the game ended by the rules; 1: it could not end (the reason is printed); 2: bad input.\n";
}

// Stops at the first bad argument. The command is reset on entry, so after a 0 return it holds
// defaults plus whatever was parsed before the error.
int32_t KzMatch_ParseCommand(int argc, const char* const* argv, KZMATCH_COMMAND* command, std::string* error) {
  namespace L = kzmatch_options_local;
  *command = KZMATCH_COMMAND{};
  bool seen[10] = {};
  for (int i = 1; i < argc; ++i) {
    // A null entry becomes an empty option, which matches nothing and ends as an unknown option.
    const std::string option = argv[i] ? argv[i] : "";
    // Help does not end the walk: a later bad argument still makes the whole line fail. Flags like
    // this one may be repeated without error, unlike the options with values.
    if (option == "--help" || option == "-h") {
      command->help = 1;
      continue;
    }
    if (option == "--save") {
      command->save = 1;
      continue;
    }
    if (option == "--quiet") {
      command->quiet = 1;
      continue;
    }
    if (option == "--flow") {
      command->flow = 1;
      continue;
    }
    if (option == "--plays") {
      command->plays = 1;
      continue;
    }
    if (option == "--window" || option == "--fast") {
      (option == "--window" ? command->window : command->fast) = 1;
      continue;
    }
    // An option's position in this table is also its index in seen and its case number in the
    // switch, so the table, the loop bound, the size of seen and the cases must change together.
    static const char* const kValued[] = {"--home",   "--away",   "--seed", "--period-minutes", "--roster",
                                          "--data",   "--street", "--target", "--size",         "--shots"};
    int32_t which = -1;
    for (int32_t k = 0; k < 10; ++k)
      if (option == kValued[k]) which = k;
    if (which < 0) {
      *error = "unknown option '" + option.substr(0, 64) + "'";
      return 0;
    }
    // The next argument is taken as the value whatever it looks like: "--home --away" makes
    // "--away" the home team.
    if (i + 1 >= argc || !argv[i + 1]) {
      *error = option + " needs a value";
      return 0;
    }
    if (seen[which]) {
      *error = option + " given twice";
      return 0;
    }
    seen[which] = true;
    // Moving i on here keeps the value from being read as an option on the next pass.
    const char* value = argv[++i];
    int64_t number = 0;
    switch (which) {
      case 0:
      case 1:
        // Only the length is judged, 1 to 32 bytes; whether the text names a team is not decided
        // here.
        if (!*value || std::strlen(value) > 32) {
          *error = "bad team '" + std::string(value).substr(0, 32) + "'";
          return 0;
        }
        (which == 0 ? command->home : command->away) = value;
        break;
      case 2:
        // The upper bound is the largest uint32_t, so the cast below loses nothing; 4294967296 is
        // refused rather than wrapping to 0.
        if (!L::ReadNumber(value, 0, 0xFFFFFFFFll, &number)) {
          *error = "bad seed '" + std::string(value).substr(0, 32) + "': a number 0..4294967295";
          return 0;
        }
        command->seed = static_cast<uint32_t>(number);
        break;
      case 3:
        if (!L::ReadNumber(value, KZMATCH_MIN_PERIOD_MINUTES, KZMATCH_MAX_PERIOD_MINUTES, &number)) {
          *error = "bad period length '" + std::string(value).substr(0, 32) + "': minutes 1..12";
          return 0;
        }
        command->period_minutes = static_cast<int32_t>(number);
        break;
      case 4:
      case 5:
        if (!*value) {
          *error = option + " needs a path";
          return 0;
        }
        (which == 4 ? command->roster : command->data) = value;
        break;
      case 6:
        if (!L::ReadNumber(value, KZMATCH_MIN_STREET_KIND, KZMATCH_MAX_STREET_KIND, &number)) {
          *error = "bad street game '" + std::string(value).substr(0, 32) + "': a kind 0..8";
          return 0;
        }
        command->street_kind = static_cast<int32_t>(number);
        break;
      case 7:
        // The lowest target is 1 because 0 in the command means that none was given, which the
        // check after the loop relies on.
        if (!L::ReadNumber(value, 1, KZMATCH_MAX_TARGET_SCORE, &number)) {
          *error = "bad target score '" + std::string(value).substr(0, 32) + "': points 1..99";
          return 0;
        }
        command->target_score = static_cast<int32_t>(number);
        break;
      case 8:
        if (!L::ReadSize(value, &command->width, &command->height)) {
          *error = "bad size '" + std::string(value).substr(0, 32) + "': WxH within 320x200..7680x4320";
          return 0;
        }
        break;
      case 9:
        if (!*value) {
          *error = option + " needs a path";
          return 0;
        }
        command->shots = value;
        break;
    }
  }
  // Checked after the loop so that "--target 15 --street 3" is accepted as well as the reverse
  // order. Kind 0 is a real street game, hence the test for a negative kind.
  if (command->target_score && command->street_kind < 0) {
    *error = "--target needs --street";
    return 0;
  }
  // Size has no value meaning "not given", so seen tells: "--size 1280x720" without --window is
  // refused even though it equals the defaults. When both options are present, the message names
  // --size.
  if ((seen[8] || command->fast) && !command->window) {
    *error = std::string(seen[8] ? "--size" : "--fast") + " needs --window";
    return 0;
  }
  return 1;
}

#include "engine/font/text.h"

#include <cmath>
#include <cstring>

#include "engine/font/font.h"
#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/text/format_braces.h"

namespace text_local {

// With text[i] a delimiter: the index of the delimiter that closes its
// command within count, or -1 when it opens none (no closing delimiter, or
// the next character is a delimiter too).
int32_t CommandEnd(const char16_t* text, int32_t i, int32_t count, char16_t delimiter) {
  if (i + 1 >= count || !text[i + 1] || text[i + 1] == delimiter) return -1;
  for (int32_t j = i + 2; j < count && text[j]; ++j)
    if (text[j] == delimiter) return j;
  return -1;
}

// Where the scan goes on after a delimiter that opens no command: two
// adjacent delimiters are text together.
int32_t SkipDelimiter(const char16_t* text, int32_t i, int32_t count, char16_t delimiter) {
  return i + 1 < count && text[i + 1] == delimiter ? i + 2 : i + 1;
}

// Splits count characters into runs at inline commands: run(start, length)
// for the text before each command and at the end, command(hash) for each
// command, which answers whether it was handled; an unhandled command's
// characters open the next run.
template <typename RUN, typename COMMAND>
void ForEachRun(const char16_t* text, int32_t count, char16_t delimiter, RUN run, COMMAND command) {
  int32_t run_start = 0, i = 0;
  while (i < count && text[i]) {
    if (!delimiter || text[i] != delimiter) {
      ++i;
      continue;
    }
    const int32_t end = CommandEnd(text, i, count, delimiter);
    if (end < 0) {
      i = SkipDelimiter(text, i, count, delimiter);
      continue;
    }
    run(text + run_start, i - run_start);
    run_start = command(Util_HashWideString(text + i + 1, end - i - 1)) ? end + 1 : i;
    i = end + 1;
  }
  run(text + run_start, (i < count ? i : count) - run_start);
}

// The opening delimiter of the command that ends at last, or -1.
int32_t CommandOpening(const char16_t* text, int32_t last, char16_t delimiter) {
  int32_t i = 0;
  while (i < last) {
    if (text[i] != delimiter) {
      ++i;
      continue;
    }
    const int32_t end = CommandEnd(text, i, last + 1, delimiter);
    if (end == last) return i;
    i = end < 0 ? SkipDelimiter(text, i, last + 1, delimiter) : end + 1;
  }
  return -1;
}

float LineScale(float available, float width) { return width > 0.0f && available < width ? available / width : 1.0f; }

// The pen for a line of width w at scale s under the justification; the
// justified extra per blank goes to extra.
void Justify(KZTEXT* text, float width, float available, float scale, int32_t white_space, float* extra) {
  *extra = 0.0f;
  switch (text->justification) {
    case KZTEXT_JUSTIFY_LEFT:
      break;
    case KZTEXT_JUSTIFY_CENTRE:
      text->pen[0] = (text->left + text->right - scale * width) / 2.0f;
      break;
    case KZTEXT_JUSTIFY_FULL:
      if (white_space > 0) {
        const float e = (available - width) / static_cast<float>(white_space);
        *extra = e > 0.0f ? e : 0.0f;
      }
      break;
    default:
      text->pen[0] = text->right - scale * width;
      break;
  }
}

}  // namespace text_local

KZTEXT::KZTEXT() = default;
KZTEXT::~KZTEXT() = default;

int32_t KZTEXT::RunInlineCommand(uint32_t, int32_t, float, float) { return 0; }

void KZTEXT::Run(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments, int32_t measure) {
  measure_only = measure;
  // Layouts run down the lines with y growing; a view whose y runs up the
  // screen (the UI canvas) would show them on their heads, so the text is
  // mirrored about its top there: the box's top stays where it was put and
  // the lines, glyphs and icons run down the screen in every view.
  float kept[4][4];
  const int32_t mirrored = !measure && Util_IsTextAxisUpScreen(pen, transform);
  if (mirrored) {
    std::memcpy(kept, transform, sizeof kept);
    for (int j = 0; j < 4; ++j) {
      transform[3][j] = kept[3][j] + 2.0f * top * kept[1][j];
      transform[1][j] = -kept[1][j];
    }
  }
  char16_t buffer[KZTEXT_STRINGBUFFER::kCapacity];
  {
    KZTEXT_STRINGBUFFER pipe(this, buffer);
    Util_FormatBracesCore(&pipe, format, arguments);
  }
  if (mirrored) std::memcpy(transform, kept, sizeof kept);
  measure_only = 0;
}

void KZTEXT::PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) {
  ResetPen();
  const char16_t* text = Util_GetLocalize().FindString(text_id);
  if (!text || !text[0]) return;
  Run(text, arguments, 0);
}

void KZTEXT::MeasureTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) {
  ResetPen();
  const char16_t* text = Util_GetLocalize().FindString(text_id);
  if (!text) {
    measure_only = 0;
    return;
  }
  Run(text, arguments, 1);
}

void KZTEXT::MeasureStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments) {
  ResetPen();
  Run(format, arguments, 1);
}

void KZTEXT::PrintStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments) {
  ResetPen();
  Run(format, arguments, 0);
}

namespace text_local {
FORMAT_ARGUMENT_LIST* Rewound(FORMAT_ARGUMENT_LIST* arguments) {
  if (arguments) arguments->cursor = 0;
  return arguments;
}
}  // namespace text_local

void KZTEXT::PrintText(uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments) {
  FORMAT_ARGUMENT_LIST* list = text_local::Rewound(arguments);
  PrintTextArgs(text_id, &list);
}
void KZTEXT::MeasureText(uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments) {
  FORMAT_ARGUMENT_LIST* list = text_local::Rewound(arguments);
  MeasureTextArgs(text_id, &list);
}
void KZTEXT::MeasureString(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  FORMAT_ARGUMENT_LIST* list = text_local::Rewound(arguments);
  MeasureStringArgs(format, &list);
}
void KZTEXT::PrintString(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  FORMAT_ARGUMENT_LIST* list = text_local::Rewound(arguments);
  PrintStringArgs(format, &list);
}

// ---------------------------------------------------------------------------

KZTEXT_STRINGBUFFER::KZTEXT_STRINGBUFFER(KZTEXT* text, char16_t* buffer)
    : KZSTRINGBUFFER(buffer, kCapacity), owner(text) {}

KZTEXT_STRINGBUFFER::~KZTEXT_STRINGBUFFER() { LayOut(); }

void KZTEXT_STRINGBUFFER::Flush(int32_t) { LayOut(); }

void KZTEXT_STRINGBUFFER::LayOut() {
  if (length_ > 0 && owner) {
    Terminate();
    if (owner->wrap)
      LayOutWrapped();
    else
      LayOutSingleLine();
  }
  Clear();
  Terminate();
}

float KZTEXT_STRINGBUFFER::MeasureSpan(const char16_t* text, int32_t count, int32_t* white_space) {
  KZTEXT* t = owner;
  float width = 0.0f;
  int32_t blanks = 0;
  text_local::ForEachRun(
      text, count, t->delimiter,
      [&](const char16_t* run, int32_t length) {
        for (int32_t i = 0; i < length; ++i) blanks += Util_IsTextWhiteSpace(run[i]);
        width += Util_MeasureGlyphRun(t->font, run, t->CaseMode(), length);
      },
      [&](uint32_t hash) {
        const float saved = t->pen[0];
        const int32_t handled = t->RunInlineCommand(hash, 0, 1.0f, 0.0f);
        if (handled) width += t->pen[0] - saved;
        t->pen[0] = saved;
        return handled != 0;
      });
  if (white_space) *white_space = blanks;
  return width;
}

float KZTEXT_STRINGBUFFER::MeasureNextWord(const char16_t** cursor) {
  const char16_t* start = *cursor;
  const char16_t* p = start;
  for (;;) {
    const char16_t c = *p;
    if (!c || c == KZTEXT_CHAR_LF || c == KZTEXT_CHAR_CR || Util_IsTextWhiteSpace(c)) break;
    if (c == KZTEXT_CHAR_WORD_JOINER) {
      const char16_t next = p[1];
      if (!next || next == KZTEXT_CHAR_LF) {
        ++p;
        break;
      }
      // A second joiner glues what follows it in turn.
      p += next == KZTEXT_CHAR_WORD_JOINER ? 1 : 2;
      continue;
    }
    ++p;
    if (Util_IsTextIdeograph(c) && *p != KZTEXT_CHAR_WORD_JOINER) break;
  }
  *cursor = p;
  return MeasureSpan(start, static_cast<int32_t>(p - start), nullptr);
}

int32_t KZTEXT_STRINGBUFFER::FitCount(const char16_t* text, float width, float* fitted) {
  int32_t count = 0;
  float fit = 0.0f;
  for (int32_t n = 1; text[n - 1]; ++n) {
    const float w = MeasureSpan(text, n, nullptr);
    if (!(w < width)) break;
    count = n;
    fit = w;
  }
  if (fitted) *fitted = fit;
  return count;
}

float KZTEXT_STRINGBUFFER::EmitLine(const char16_t* text, int32_t count, float scale, float space_extra) {
  KZTEXT* t = owner;
  float line_height = Util_GetFontLineHeight(t->font);
  float transform[4][4];
  for (int row = 0; row < 4; ++row)
    for (int j = 0; j < 4; ++j) transform[row][j] = row == 0 ? t->transform[row][j] * scale : t->transform[row][j];
  text_local::ForEachRun(
      text, count, t->delimiter,
      [&](const char16_t* run, int32_t length) {
        if (t->measure_only || length <= 0) return;
        // The extra comes in layout units; the glyph run adds it in font units.
        const float font_scale = t->font ? t->font->scale : 0.0f;
        const float extra = font_scale != 0.0f ? space_extra / font_scale : 0.0f;
        float origin[4];
        if (t->shadow == 1) {
          for (int j = 0; j < 4; ++j) origin[j] = t->pen[j] + t->shadow_offset[j];
          if (scale != 0.0f) origin[0] /= scale;
          Util_DrawGlyphRun(t->font, run, length, origin, transform, t->CaseMode(), t->shadow_colour, 0.0f, extra,
                            t->GlyphSetSelector());
        }
        for (int j = 0; j < 4; ++j) origin[j] = t->pen[j];
        if (scale != 0.0f) origin[0] /= scale;
        const float advance = Util_DrawGlyphRun(t->font, run, length, origin, transform, t->CaseMode(), t->colour,
                                                0.0f, extra, t->GlyphSetSelector());
        t->pen[0] += scale * advance;
      },
      [&](uint32_t hash) {
        const int32_t handled = t->RunInlineCommand(hash, 1, scale, space_extra);
        // A command may change the font.
        const float height = Util_GetFontLineHeight(t->font);
        if (height > line_height) line_height = height;
        return handled != 0;
      });
  return line_height;
}

void KZTEXT_STRINGBUFFER::EmitSingleLine(const char16_t* text, int32_t count, float width, float available,
                                         int32_t white_space) {
  const float scale = text_local::LineScale(available, width);
  float extra;
  text_local::Justify(owner, width, available, scale, white_space, &extra);
  EmitLine(text, count, scale, extra);
}

void KZTEXT_STRINGBUFFER::LayOutSingleLine() {
  KZTEXT* t = owner;
  char16_t* text = static_cast<char16_t*>(buffer_);
  int32_t count = length_;
  const float available = t->right - t->pen[0];
  if (!(available > 0.0f)) return;
  int32_t blanks = 0;
  float width = MeasureSpan(text, count, &blanks);
  if (t->measure_only) {
    t->pen[0] += width;
    return;
  }
  if (!(width > 0.0f)) return;
  const float smallest = t->smallest_scale;
  if (smallest > text_local::LineScale(available, width) && available < smallest * width) {
    // Too wide even at the smallest scale: cut from the end, never inside a
    // command, until the text with its ellipsis fits.
    int32_t kept = count;
    do {
      int32_t cut = kept - 1;
      if (cut >= 0 && t->delimiter && text[cut] == t->delimiter) {
        const int32_t opening = text_local::CommandOpening(text, cut, t->delimiter);
        if (opening >= 0) cut = opening;
      }
      if (cut < 0) {
        text[0] = KZTEXT_CHAR_ELLIPSIS;
        text[1] = 0;
        EmitSingleLine(text, 1, available, available, 0);
        return;
      }
      text[cut] = KZTEXT_CHAR_ELLIPSIS;
      text[cut + 1] = 0;
      kept = cut;
      count = cut + 1;
      width = MeasureSpan(text, count, &blanks);
    } while (width * smallest > available);
  }
  EmitSingleLine(text, count, width, available, blanks);
}

void KZTEXT_STRINGBUFFER::LayOutWrapped() {
  KZTEXT* t = owner;
  const float available = t->right - t->pen[0];
  if (!(available > 0.0f)) return;
  const char16_t* p = static_cast<const char16_t*>(buffer_);
  while (Util_IsTextWhiteSpace(*p) || Util_IsTextLineEnd(*p)) {
    if (Util_IsTextLineEnd(*p)) t->pen[1] += Util_GetFontLineHeight(t->font);
    ++p;
  }
  for (int32_t line = 0; *p; ++line) {
    // Words while they fit; the line starts with one (white space before it
    // was skipped).
    const char16_t* start = p;
    const char16_t* end = p;
    float space_width = 0.0f, words_width = 0.0f;
    int32_t blanks = 0;
    bool paragraph_end = false;
    for (const char16_t* q = p;;) {
      const char16_t* gap = q;
      while (Util_IsTextWhiteSpace(*q)) ++q;
      if (!*q || Util_IsTextLineEnd(*q)) {
        paragraph_end = true;
        break;
      }
      int32_t gap_blanks = 0;
      const float gap_width = q > gap ? MeasureSpan(gap, static_cast<int32_t>(q - gap), &gap_blanks) : 0.0f;
      const char16_t* word_end = q;
      const float word_width = MeasureNextWord(&word_end);
      if (!(available > space_width + gap_width + words_width + word_width)) break;
      space_width += gap_width;
      words_width += word_width;
      blanks += gap_blanks;
      q = end = word_end;
    }
    int32_t count = static_cast<int32_t>(end - start);
    if (count == 0) {
      // Not even the first word fits: break it inside.
      const char16_t* word_end = start;
      MeasureNextWord(&word_end);
      count = FitCount(start, available, &words_width);
      if (count > word_end - start) count = static_cast<int32_t>(word_end - start);
      space_width = 0.0f;
      end = start + count;
    }
    float width = space_width + words_width;
    if (t->justification == KZTEXT_JUSTIFY_FULL && paragraph_end) width = available;

    float line_height = 0.0f;
    if (line >= t->skip_lines) {
      const float scale = text_local::LineScale(available, width);
      float extra;
      text_local::Justify(t, width, available, scale, blanks, &extra);
      line_height = EmitLine(start, count, scale, extra);
    }

    p = end;
    while (Util_IsTextWhiteSpace(*p)) ++p;
    if (Util_IsTextLineEnd(*p)) ++p;
    t->pen[0] = t->left;
    t->pen[1] += line_height;
    while (Util_IsTextWhiteSpace(*p) || Util_IsTextLineEnd(*p)) {
      if (Util_IsTextLineEnd(*p)) t->pen[1] += line_height;
      ++p;
    }
    if (count == 0) {
      // A line that places nothing repeats: the same empty line follows
      // until pen y passes the bottom, so their heights are added at once.
      // One that adds no height would repeat for ever: the layout ends.
      if (line_height > 0.0f && t->pen[1] <= t->bottom) {
        const double steps = std::floor((double{t->bottom} - t->pen[1]) / line_height) + 1.0;
        t->pen[1] = static_cast<float>(t->pen[1] + steps * line_height);
      }
      break;
    }
    if (t->pen[1] > t->bottom) break;
  }
}

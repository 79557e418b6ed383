// The engine's text object and its layout.
//
// A KZTEXT prints a localised text (by id) or a literal format: the text is
// formatted with the composite formatter into a KZTEXT_STRINGBUFFER, a wide
// pipe over 2,048 characters on the caller's stack, which lays out what it
// holds whenever it fills and once more when it is finished; each piece
// continues at the pen where the previous one ended. A layout is one line
// (shrunk to fit down to the smallest scale, then cut with U+2026) or, with
// the wrap switch set, word-wrapped lines inside the box; each line is
// aligned by the justification and drawn glyph by glyph with the font.
//
// Inline commands: with a delimiter set, a delimiter, a name of at least
// one character and the next delimiter form a command; its hash (case kept)
// goes to RunInlineCommand, and what the hook does not handle stays text.
//
// The measure calls lay out without drawing; afterwards pen x holds where a
// one-line text ends and pen y where a wrapped text ends. Main thread only.
#pragma once
#include <cstdint>

#include "engine/font/font.h"
#include "engine/text/pipe.h"

struct FORMAT_ARGUMENT_LIST;

constexpr int32_t KZTEXT_JUSTIFY_LEFT = 0;
constexpr int32_t KZTEXT_JUSTIFY_RIGHT = 1;
constexpr int32_t KZTEXT_JUSTIFY_CENTRE = 2;
constexpr int32_t KZTEXT_JUSTIFY_FULL = 3;

class KZTEXT {
 public:
  KZTEXT();
  KZTEXT(const KZTEXT&) = delete;
  KZTEXT& operator=(const KZTEXT&) = delete;

  // Slot order of the family's operations.
  virtual ~KZTEXT();  // 0
  // The inline-command hook: nonzero when it handled the command; it moves
  // pen x by the command's width (and draws when draw is set). The base
  // handles nothing.
  virtual int32_t RunInlineCommand(uint32_t command_hash, int32_t draw, float scale, float space_extra);  // 1
  virtual void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments);          // 2
  virtual void MeasureTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments);        // 3
  virtual void MeasureStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments);  // 4
  virtual void PrintStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments);    // 5

  // The callers' entry points: the list (or null) gets its cursor set to 0.
  void PrintText(uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments = nullptr);
  void MeasureText(uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments = nullptr);
  void MeasureString(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments = nullptr);
  void PrintString(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments = nullptr);

  // Style word: bits 0-3 the signed case mode, bits 4-7 the signed glyph-set
  // selector.
  int32_t CaseMode() const { return static_cast<int32_t>(style << 28) >> 28; }
  int32_t GlyphSetSelector() const { return static_cast<int32_t>(style << 24) >> 28; }

  uint32_t reserved[3] = {};
  // Pen x and y, then the two floats that make it a four-float glyph origin.
  float pen[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  float transform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  uint32_t colour = 0xFFFFFFFFu;
  int32_t justification = KZTEXT_JUSTIFY_LEFT;
  int32_t wrap = 0;  // 0 one line, else word-wrapped lines
  float smallest_scale = 0.0f;  // how far a line may shrink before it is cut
  float shadow_offset[4] = {};
  uint32_t shadow_colour = 0xFF000000u;
  int32_t shadow = 0;  // 1 draws a shadow pass first
  uint32_t style = 0x10;
  const KZFONT_DATA* font = nullptr;
  char16_t delimiter = 0;  // of inline commands; 0 none
  int32_t measure_only = 0;
  uint32_t reserved2[2] = {};
  int32_t skip_lines = 0;  // leading lines that a wrapped layout skips

 private:
  void ResetPen() {
    pen[0] = left;
    pen[1] = top;
  }
  // Slots 2 to 5: look-up (when id is given), format, lay out.
  void Run(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments, int32_t measure);
};

class KZTEXT_STRINGBUFFER : public KZSTRINGBUFFER {
 public:
  static constexpr int32_t kCapacity = 2048;

  // Over the caller's buffer of kCapacity wide characters.
  KZTEXT_STRINGBUFFER(KZTEXT* owner, char16_t* buffer);
  // Lays out what is still held.
  ~KZTEXT_STRINGBUFFER() override;
  // Lays out what is held (when anything is) and clears the buffer.
  void Flush(int32_t needed_length) override;

  // Width of count characters, inline commands included; white_space gets
  // how many white-space characters were passed.
  float MeasureSpan(const char16_t* text, int32_t count, int32_t* white_space);
  // Width of the word at the cursor; the cursor moves past it.
  float MeasureNextWord(const char16_t** cursor);
  // The most characters from text that measure less than width (stopping
  // at the first count that does not), with their width in fitted.
  int32_t FitCount(const char16_t* text, float width, float* fitted);
  // Draws a line at the pen with horizontal scale s and extra e after every
  // blank; returns the line's height.
  float EmitLine(const char16_t* text, int32_t count, float scale, float space_extra);
  // Aligns a line of width w in the available a (k blanks) and emits it.
  void EmitSingleLine(const char16_t* text, int32_t count, float width, float available, int32_t white_space);
  void LayOutSingleLine();
  void LayOutWrapped();

  KZTEXT* owner;

 private:
  // Lays out and clears.
  void LayOut();
};

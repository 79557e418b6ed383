// Output pipes. Every formatter writes into a KZSTRINGBUFFER: a caller's
// buffer of narrow (8-bit) or wide (UTF-16) characters that converts what is
// written into its own width and keeps the text terminated. When a write does
// not fit, the pipe first asks its subclass to make room through Flush; what
// still does not fit is cut and the overflow flag is set. Subclasses (file,
// checksum, justifier, text layout) override only the destructor and Flush;
// the write operations are final so that calls through the base are direct.
//
// A pipe belongs to one thread at a time; it has no lock.
#pragma once
#include <cstddef>
#include <cstdint>

struct FORMAT_ARGUMENT_LIST;

class KZSTRINGBUFFER {
 public:
  static constexpr int32_t kMaxCapacity = 0x3FFFFFFF;

  // Capacity counts the terminator. A terminator is written at the start
  // length when it lies inside the capacity, so a pipe over a caller's text
  // can start at that text's end.
  KZSTRINGBUFFER(char* buffer, int32_t capacity, int32_t start_length = 0);
  KZSTRINGBUFFER(char16_t* buffer, int32_t capacity, int32_t start_length = 0);
  KZSTRINGBUFFER(const KZSTRINGBUFFER&) = delete;
  KZSTRINGBUFFER& operator=(const KZSTRINGBUFFER&) = delete;

  // Slot order of the family's operations.
  virtual ~KZSTRINGBUFFER();                                   // 0
  virtual void Flush(int32_t needed_length);                   // 1
  virtual void Clear() final;                                  // 2
  virtual char* NarrowBuffer() final;                          // 3
  virtual char16_t* WideBuffer() final;                        // 4
  virtual void WriteNarrow(const char* text, int32_t count) final;      // 5
  virtual void WriteWide(const char16_t* text, int32_t count) final;    // 6
  virtual KZSTRINGBUFFER& Append(const KZSTRINGBUFFER& other) final;    // 7
  virtual KZSTRINGBUFFER& AppendText(const KZSTRINGBUFFER& other) final;  // 8
  virtual KZSTRINGBUFFER& WriteNarrowText(const char* text) final;      // 9
  virtual KZSTRINGBUFFER& WriteWideText(const char16_t* text) final;    // 10
  virtual KZSTRINGBUFFER& WriteNarrowChar(char c) final;                // 11
  virtual KZSTRINGBUFFER& WriteWideChar(char16_t c) final;              // 12

  void Terminate();
  // Shortens the text to length characters; a longer length changes nothing.
  void Cut(int32_t length);

  // A pipe with no buffer, capacity 0 and length 0.
  static void InitEmpty(KZSTRINGBUFFER* pipe);
  // A wide pipe over the caller's buffer; a negative length is measured up to
  // the buffer's terminator.
  static void InitOverText(KZSTRINGBUFFER* pipe, char16_t* buffer, int32_t capacity, int32_t length);
  // Inserts at most count characters of text (-1: to its terminator) at a
  // character position; -1 appends. When the pipe is full the last
  // character is lost.
  static void InsertAt(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t position, int32_t count);
  // When they differ: clears the destination and appends the source's text.
  static void CopyFrom(KZSTRINGBUFFER* destination, const KZSTRINGBUFFER* source);
  // 1 when count characters fit (after a Flush when needed). Otherwise sets
  // the overflow flag, stores how many would fit and returns 0.
  int Reserve(int32_t count, int32_t* out_count = nullptr);

  // Printf-style and composite formatting into this pipe (format.cpp,
  // format_braces.cpp). Print and Format reset the list's cursor first.
  int32_t Print(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments);
  int32_t PrintList(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments);
  void Format(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments);
  void FormatList(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments);

  bool IsWide() const { return wide_ != 0; }
  bool Overflowed() const { return overflow_ != 0; }
  int32_t Length() const { return length_; }
  int32_t Capacity() const { return capacity_; }

  // Fast paths for the formatters: a short write that fits is copied in
  // place; anything else takes the full write path above.
  void PutNarrow(const char* text, int32_t count) {
    if (int64_t{length_} + count < capacity_) {
      if (!wide_) {
        char* out = static_cast<char*>(buffer_) + length_;
        for (int32_t i = 0; i < count; ++i) out[i] = text[i];
        out[count] = 0;
      } else {
        char16_t* out = static_cast<char16_t*>(buffer_) + length_;
        for (int32_t i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(text[i]);
        out[count] = 0;
      }
      length_ += count;
    } else {
      WriteNarrow(text, count);
    }
  }
  void PutWide(const char16_t* text, int32_t count) {
    if (wide_ && int64_t{length_} + count < capacity_) {
      char16_t* out = static_cast<char16_t*>(buffer_) + length_;
      for (int32_t i = 0; i < count; ++i) out[i] = text[i];
      out[count] = 0;
      length_ += count;
    } else {
      WriteWide(text, count);
    }
  }
  void PutChar(char16_t c) {
    if (length_ + 1 < capacity_) {
      if (wide_) {
        char16_t* out = static_cast<char16_t*>(buffer_) + length_;
        out[0] = c;
        out[1] = 0;
      } else {
        char* out = static_cast<char*>(buffer_) + length_;
        out[0] = static_cast<char>(c);
        out[1] = 0;
      }
      ++length_;
    } else {
      WriteWide(&c, 1);
    }
  }

 protected:
  // For subclasses that set their buffer afterwards with SetBuffer.
  KZSTRINGBUFFER() = default;
  // Stores the buffer and capacity (0 for a null buffer), sets the width of
  // the form and clears the overflow flag; the length is left to the caller.
  void SetBuffer(char* buffer, int32_t capacity);
  void SetBuffer(char16_t* buffer, int32_t capacity);

  uint8_t wide_ = 0;
  uint8_t overflow_ = 0;
  int32_t capacity_ = 0;
  int32_t length_ = 0;
  void* buffer_ = nullptr;
};

// What the file pipe needs of an open file: its current position and a
// positioned write. The file system's KZFILEHANDLE derives from this; the
// pipe keeps no other knowledge of files.
class KZFILEHANDLE_OUTPUT {
 public:
  virtual uint64_t GetPosition() const = 0;
  // 1 when all bytes were written.
  virtual int Write(const void* buffer, uint64_t offset, uint32_t count) = 0;

 protected:
  ~KZFILEHANDLE_OUTPUT() = default;
};

// Narrow pipe that writes its text to an open file whenever its buffer
// fills, and the rest when destroyed. A write error stays on the handle.
class KZFILEHANDLEPIPE : public KZSTRINGBUFFER {
 public:
  static constexpr int32_t kInlineCapacity = 512;

  // Uses the caller's buffer when one is given with a capacity above 0,
  // else the inline buffer.
  explicit KZFILEHANDLEPIPE(KZFILEHANDLE_OUTPUT* handle, char* buffer = nullptr,
                            int32_t capacity = 0);
  ~KZFILEHANDLEPIPE() override;
  void Flush(int32_t needed_length) override;

 private:
  char inline_[kInlineCapacity];
  KZFILEHANDLE_OUTPUT* handle_;
};

// Decodes UTF-8 into the pipe; returns the number of bytes consumed. A NUL
// becomes U+E000 so that it survives inside wide text.
int32_t Util_WriteUtf8(KZSTRINGBUFFER* pipe, const char* bytes, int32_t count, int stop_at_nul);

// Encodes wide text as UTF-8 into the pipe; returns the number of characters
// not written. Each surrogate is encoded on its own (3 bytes): this is the
// form that stored texts and peers exchange.
int32_t Util_WriteAsUtf8(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t count,
                         int stop_at_nul);

// Like Util_WriteAsUtf8, but a valid surrogate pair becomes one 4-byte
// sequence: the form for the console, logs and paths handed to the OS.
int32_t Util_WriteAsUtf8Joined(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t count,
                               int stop_at_nul);

// The run time's text files over the DOS file service: a file opened for
// reading or created for writing, read line by line or number by number the
// way the old run time did (CR ends a line, one LF after it is skipped, code 26
// or the physical end ends the file), and the number syntax of reals and
// integers as a text-to-value conversion that also serves typed text.
//
// A failed create, open or read ends the program with the DOS error number as
// a fatal run-time error; a failed or short write (a full disk) with 101; a
// bad number while reading a file with 106. The `where` given at open or
// create names the caller in the report. Files opened checked, and files
// written as replacements of a user's file, end nothing: they keep their
// first failure for the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_replace.h"

namespace textfile {

constexpr int kDiskWriteError = 101;
constexpr int kInvalidNumericFormat = 106;
constexpr int kEndOfFile = 26;       // code 26 (Ctrl-Z) ends a text file
constexpr int kMaxLine = 255;        // a line read keeps at most this many characters
constexpr size_t kMaxNumberText = 32;  // only the first 32 characters of a number count
constexpr size_t kWholeNumberText = std::string::npos;  // every character counts

constexpr uint32_t kBufferSize = 128;

struct TextFile {
  int handle = -1;
  bool is_open = false;
  bool writing = false;
  const char* where = "";           // caller named in a fatal report
  unsigned char buffer[kBufferSize] = {};
  uint32_t position = 0;             // next byte of the buffer to hand out
  uint32_t filled = 0;               // bytes in the buffer
  bool at_physical_end = false;      // the last read came back short
  bool checked = false;              // failures go into `error`, the program goes on
  int error = 0;                     // checked: the first failure (DOS error, or 106)
  bool replacing = false;            // written as a replacement of a user's file
  vpc::FileReplacement replacement;  // replacing: the temporary file and its target
};

// Opens an existing file for reading (DOS open, access read only).
void open_read(TextFile& file, const std::string& name, const char* where);
// Creates the file, or truncates one of that name, for writing.
void create(TextFile& file, const std::string& name, const char* where);
// Writes what is buffered (when writing) and closes the file. Of a
// replacement, whatever was not put in place is dropped (temporary file
// removed); after a commit it does nothing.
void close(TextFile& file);

// Opens an existing file for reading, checked: a failed read then reads as the
// end of the file and a bad number as 0, and the first failure is kept in
// `error`. Returns the DOS error of the open (0 when the file is open).
int open_read_checked(TextFile& file, const std::string& name);

// Starts writing a new file that is to replace the named one (see
// platform/file_replace.h). Returns the DOS error of a refused create; then
// nothing is open.
int create_replacing(TextFile& file, const std::string& name);
// Writes out the rest and closes the new file; returns the first failure of
// the whole writing (the new file is then gone).
int finish_replacing(TextFile& file);
// Puts finished files in place of the old ones, in order, all or none.
int commit_replacing(TextFile* const* files, int count);

// The next character without taking it; kEndOfFile (26) at the physical end.
int peek_char(TextFile& file);
// Takes one character; 26 past the physical end, without an error. Codes 10,
// 13 and 26 inside the file are handed out like any other byte.
int read_char(TextFile& file);

// Reads the characters up to the line's CR (at most 255; stops too at code 26
// and at the end), then skips the rest of the line as `skip_line` does.
std::string read_line(TextFile& file);
// Skips the rest of the line up to and including its CR, and one LF right
// after that CR; code 26 or the end of the file stop it. An LF alone does not
// end a line.
void skip_line(TextFile& file);

// Skips every character of code 0..32 (code 26 and the end stop the skipping)
// and returns the number's text up to the next character of code 0..32, code
// 26 or the end; only its first `keep` characters are kept (palette files
// count 32, picture files every one). Empty at the end.
std::string read_number_text(TextFile& file, size_t keep = kMaxNumberText);
// A number token converted: an empty text gives 0; a text that does not
// convert ends the program with 106 (checked files: 0, error 106 kept).
int32_t read_integer(TextFile& file, size_t keep = kMaxNumberText);
// Reals as a file holds them (file_text_to_real): a value beyond the
// extended range comes back as an infinity for the caller's storing rule.
long double read_real(TextFile& file, size_t keep = kMaxNumberText);

// Writing: the text as it is; a line adds CR LF.
void write_text(TextFile& file, std::string_view text);
void write_line(TextFile& file, std::string_view text);
void write_char(TextFile& file, char c);

// Text to value, as the old run time's Val: leading blanks (code 32) are
// skipped, then the whole rest of the text must be the number. Integers: an
// optional sign, then
// decimal digits of a magnitude up to 2147483647, or "$" and hexadecimal
// digits of at most 32 bits (eight F digits give -1); the sign is applied
// last. False when it does not convert (the value is then 0).
bool text_to_integer(std::string_view text, int32_t* value);
// Reals: an optional sign, digits with at most one decimal point, which may
// also stand first or last (5, 5., .5), then optionally E or e and an integer
// exponent from -4998 to 4998. False when it does not convert or lies beyond
// the extended range (the value is then 0).
bool text_to_real(std::string_view text, long double* value);
// Reals in a file: the same syntax with an exponent of any size. The value is
// the text's, rounded to extended precision: beyond the extended range it is
// an infinity, below it a denormal or 0. False only for a text that is no
// real (the value is then 0).
bool file_text_to_real(std::string_view text, long double* value);

}  // namespace textfile

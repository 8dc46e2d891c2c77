// The run time's text files: buffered reading and writing over the DOS file
// service, and the number syntax shared by file reading and typed text.
#include "textfile.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dos_file.h"
#include "runtime.h"

namespace textfile {

namespace {

bool is_blank_or_control(int c) { return c >= 0 && c <= 32; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Refills the read buffer; false when nothing more is in the file.
bool fill(TextFile& file) {
  if (file.at_physical_end || !file.is_open || file.writing) return false;
  uint32_t done = 0;
  int error = vpc::dos_read(file.handle, file.buffer, kBufferSize, &done);
  if (error != vpc::kDosOk) {
    if (!file.checked) runtime::run_error(error, file.where);
    // Checked: the failure is kept, and the file reads as ended from here.
    if (file.error == 0) file.error = error;
    file.position = file.filled = 0;
    file.at_physical_end = true;
    return false;
  }
  file.position = 0;
  file.filled = done;
  if (done < kBufferSize) file.at_physical_end = true;
  return done > 0;
}

// Writes out what the buffer holds; a refused or short write is error 101
// (a replacement keeps its failure instead).
void flush(TextFile& file) {
  if (file.filled == 0) return;
  if (file.replacing) {
    vpc::replace_write(&file.replacement, file.buffer, file.filled);
    file.filled = 0;
    return;
  }
  uint32_t done = 0;
  int error = vpc::dos_write(file.handle, file.buffer, file.filled, &done);
  if (error != vpc::kDosOk || done != file.filled) runtime::run_error(kDiskWriteError, file.where);
  file.filled = 0;
}

void start(TextFile& file, int handle, bool writing, const char* where) {
  file = TextFile{};
  file.handle = handle;
  file.is_open = true;
  file.writing = writing;
  file.where = where;
}

constexpr long kTypedExponentBound = 4998;
constexpr long kNoExponentBound = LONG_MAX;
constexpr long kExponentSaturation = 100000000;  // far beyond any exponent that matters

// The syntax of a real: an optional sign, digits with at most one decimal
// point, then optionally E or e and an integer exponent whose magnitude must
// not exceed `bound`. The whole text must be used up.
bool is_real_text(std::string_view text, long bound) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (is_digit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent_start = i;
    long exponent = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      if (exponent < kExponentSaturation) exponent = exponent * 10 + (text[i] - '0');
    }
    if (i == exponent_start || exponent > bound) return false;
  }
  return i == text.size();
}

// The decimal value of a real text whose syntax was checked, rounded once
// (strtold rounds correctly; a magnitude beyond the range is an infinity).
long double decimal_value(std::string_view text) {
  std::string copy(text);  // a string_view need not end in a NUL
  return std::strtold(copy.c_str(), nullptr);
}

// A number text that does not convert: error 106, or kept by a checked file.
void bad_number(TextFile& file) {
  if (!file.checked) runtime::run_error(kInvalidNumericFormat, file.where);
  if (file.error == 0) file.error = kInvalidNumericFormat;
}

// Skips leading blanks (code 32) as the conversions do.
std::string_view skip_blanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.substr(i);
}

}  // namespace

void open_read(TextFile& file, const std::string& name, const char* where) {
  vpc::DosHandle handle = -1;
  int error = vpc::dos_open(name, vpc::DosAccess::Read, &handle);
  if (error != vpc::kDosOk) runtime::run_error(error, where);
  start(file, handle, false, where);
}

void create(TextFile& file, const std::string& name, const char* where) {
  vpc::DosHandle handle = -1;
  int error = vpc::dos_create(name, &handle);
  if (error != vpc::kDosOk) runtime::run_error(error, where);
  start(file, handle, true, where);
}

void close(TextFile& file) {
  if (file.replacing) {
    file.is_open = false;
    vpc::replace_discard(&file.replacement);
    return;
  }
  if (!file.is_open) return;
  if (file.writing) flush(file);
  file.is_open = false;
  int error = vpc::dos_close(file.handle);
  file.handle = -1;
  if (error == vpc::kDosOk) return;
  if (!file.checked) runtime::run_error(error, file.where);
  if (file.error == 0) file.error = error;
}

int open_read_checked(TextFile& file, const std::string& name) {
  vpc::DosHandle handle = -1;
  int error = vpc::dos_open(name, vpc::DosAccess::Read, &handle);
  file = TextFile{};
  if (error != vpc::kDosOk) return error;
  start(file, handle, false, "");
  file.checked = true;
  return vpc::kDosOk;
}

int create_replacing(TextFile& file, const std::string& name) {
  close(file);  // a replacement still held is dropped, never left behind
  file = TextFile{};
  vpc::FileReplacement replacement;
  int error = vpc::replace_begin(name, &replacement);
  if (error != vpc::kDosOk) return error;
  start(file, replacement.handle, true, "");
  file.replacing = true;
  file.replacement = replacement;
  return vpc::kDosOk;
}

int finish_replacing(TextFile& file) {
  if (!file.replacing) return vpc::kDosInvalidHandle;
  if (file.is_open) flush(file);
  file.is_open = false;
  file.handle = -1;
  return vpc::replace_finish(&file.replacement);
}

int commit_replacing(TextFile* const* files, int count) {
  std::vector<vpc::FileReplacement*> replacements;
  for (int i = 0; i < count; ++i) replacements.push_back(&files[i]->replacement);
  return vpc::replace_commit(replacements.data(), count);
}

int peek_char(TextFile& file) {
  if (file.position >= file.filled && !fill(file)) return kEndOfFile;
  return file.buffer[file.position];
}

int read_char(TextFile& file) {
  if (file.position >= file.filled && !fill(file)) return kEndOfFile;
  return file.buffer[file.position++];
}

// At the physical end peek_char gives 26 too, so one test covers both ends.
// A code 26 inside the file is never taken by line or number reading.
std::string read_line(TextFile& file) {
  std::string line;
  while (static_cast<int>(line.size()) < kMaxLine) {
    int c = peek_char(file);
    if (c == '\r' || c == kEndOfFile) break;
    line.push_back(static_cast<char>(read_char(file)));
  }
  skip_line(file);
  return line;
}

void skip_line(TextFile& file) {
  for (;;) {
    int c = peek_char(file);
    if (c == kEndOfFile) return;
    read_char(file);
    if (c == '\r') break;
  }
  if (peek_char(file) == '\n') read_char(file);
}

std::string read_number_text(TextFile& file, size_t keep) {
  int c = peek_char(file);
  while (c != kEndOfFile && is_blank_or_control(c)) {
    read_char(file);
    c = peek_char(file);
  }
  std::string text;
  while (c != kEndOfFile && !is_blank_or_control(c)) {
    read_char(file);
    if (text.size() < keep) text.push_back(static_cast<char>(c));
    c = peek_char(file);
  }
  return text;
}

int32_t read_integer(TextFile& file, size_t keep) {
  std::string text = read_number_text(file, keep);
  if (text.empty()) return 0;
  int32_t value = 0;
  if (!text_to_integer(text, &value)) bad_number(file);
  return value;
}

long double read_real(TextFile& file, size_t keep) {
  std::string text = read_number_text(file, keep);
  if (text.empty()) return 0;
  long double value = 0;
  if (!file_text_to_real(text, &value)) bad_number(file);
  return value;
}

void write_char(TextFile& file, char c) {
  if (file.filled == kBufferSize) flush(file);
  file.buffer[file.filled++] = static_cast<unsigned char>(c);
}

void write_text(TextFile& file, std::string_view text) {
  for (char c : text) write_char(file, c);
}

void write_line(TextFile& file, std::string_view text) {
  write_text(file, text);
  write_char(file, '\r');
  write_char(file, '\n');
}

bool text_to_integer(std::string_view text, int32_t* value) {
  *value = 0;
  text = skip_blanks(text);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t magnitude = 0;
  size_t digits_start;
  if (i < text.size() && text[i] == '$') {
    digits_start = ++i;
    for (; i < text.size(); ++i) {
      int d = hex_value(text[i]);
      if (d < 0) return false;
      magnitude = magnitude * 16 + static_cast<uint64_t>(d);
      if (magnitude > 0xFFFFFFFFu) return false;
    }
  } else {
    digits_start = i;
    for (; i < text.size(); ++i) {
      if (!is_digit(text[i])) return false;
      magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
      if (magnitude > 0x7FFFFFFFu) return false;
    }
  }
  if (i == digits_start) return false;
  // The 32-bit pattern, with the sign applied last ("$FFFFFFFF" is -1).
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool text_to_real(std::string_view text, long double* value) {
  *value = 0;
  text = skip_blanks(text);
  if (!is_real_text(text, kTypedExponentBound)) return false;
  long double result = decimal_value(text);
  if (std::isinf(result)) return false;  // beyond the extended range
  *value = result;
  return true;
}

bool file_text_to_real(std::string_view text, long double* value) {
  *value = 0;
  if (!is_real_text(text, kNoExponentBound)) return false;
  *value = decimal_value(text);
  return true;
}

}  // namespace textfile

// The run time's text files: buffered reading and writing over the DOS file
// service, and the number syntax shared by file reading and typed text.
#include "textfile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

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
  if (error != vpc::kDosOk) runtime::run_error(error, file.where);
  file.position = 0;
  file.filled = done;
  if (done < kBufferSize) file.at_physical_end = true;
  return done > 0;
}

// Writes out what the buffer holds; a refused or short write is error 101.
void flush(TextFile& file) {
  if (file.filled == 0) return;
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
  if (!file.is_open) return;
  if (file.writing) flush(file);
  file.is_open = false;
  int error = vpc::dos_close(file.handle);
  file.handle = -1;
  if (error != vpc::kDosOk) runtime::run_error(error, file.where);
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

std::string read_number_text(TextFile& file) {
  int c = peek_char(file);
  while (c != kEndOfFile && is_blank_or_control(c)) {
    read_char(file);
    c = peek_char(file);
  }
  std::string text;
  while (c != kEndOfFile && !is_blank_or_control(c)) {
    read_char(file);
    if (static_cast<int>(text.size()) < kMaxNumberText) text.push_back(static_cast<char>(c));
    c = peek_char(file);
  }
  return text;
}

int32_t read_integer(TextFile& file) {
  std::string text = read_number_text(file);
  if (text.empty()) return 0;
  int32_t value = 0;
  if (!text_to_integer(text, &value)) runtime::run_error(kInvalidNumericFormat, file.where);
  return value;
}

long double read_real(TextFile& file) {
  std::string text = read_number_text(file);
  if (text.empty()) return 0;
  long double value = 0;
  if (!text_to_real(text, &value)) runtime::run_error(kInvalidNumericFormat, file.where);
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
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent > 4998) return false;
    }
    if (i == exponent_start) return false;
  }
  if (i != text.size()) return false;
  // The syntax is checked; strtold rounds the decimal text correctly. The
  // text is copied because a string_view need not end in a NUL.
  std::string copy(text);
  errno = 0;
  char* end = nullptr;
  long double result = std::strtold(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  if (std::isinf(result) || (errno == ERANGE && std::fabs(result) > 1.0L)) return false;
  *value = result;
  return true;
}

}  // namespace textfile

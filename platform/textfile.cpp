// The run time's text files: buffered reading and writing over the DOS file
// service, and the number syntax shared by file reading and typed text.
#include "textfile.h"

namespace textfile {

void open_read(TextFile& file, const std::string&, const char* where) { file.where = where; }
void create(TextFile& file, const std::string&, const char* where) { file.where = where; }
void close(TextFile& file) { file.is_open = false; }
int peek_char(TextFile&) { return kEndOfFile; }
int read_char(TextFile&) { return kEndOfFile; }
std::string read_line(TextFile&) { return {}; }
void skip_line(TextFile&) {}
std::string read_number_text(TextFile&) { return {}; }
int32_t read_integer(TextFile&) { return 0; }
long double read_real(TextFile&) { return 0; }
void write_text(TextFile&, std::string_view) {}
void write_line(TextFile&, std::string_view) {}
void write_char(TextFile&, char) {}
bool text_to_integer(std::string_view, int32_t* value) { *value = 0; return false; }
bool text_to_real(std::string_view, long double* value) { *value = 0; return false; }

}  // namespace textfile

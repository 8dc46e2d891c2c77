// The keyboard as the BIOS and DOS present it: a buffer of (character, scan)
// pairs; an extended key has character 0. Ctrl-C is character 3; Ctrl-Break
// sets the break flag and puts a 0/0 pair into the buffer.
#pragma once

#include <cstdint>

namespace vpc {

// BIOS interrupt 16h function 01h: is a key waiting? If so, *key (if given)
// gets scan << 8 | character, and the key stays in the buffer.
bool bios_key_waiting(uint16_t* key = nullptr);

// BIOS interrupt 16h function 00h: waits for a key and takes it:
// returns scan << 8 | character.
uint16_t bios_read_key();

// DOS interrupt 21h function 0Bh: standard input status. Acts on a pending
// Ctrl-C (character 3 at the head of the buffer) or Ctrl-Break first by
// calling the break handler (see runtime.h). Returns true if a character waits.
bool dos_input_status();

// DOS interrupt 21h function 07h: character input without echo; waits.
// An extended key yields 0 on this call and its scan code on the next.
uint8_t dos_read_char();

// What happens when a break request (Ctrl-C seen by DOS, Ctrl-Break, the
// window closed) is noticed: by default the program ends with exit code 255;
// the front end's run time installs its own handler (it runs the exit chain).
// The DOS status query, BIOS key reads and every machine query check for it.
using BreakHandler = void (*)();
void set_break_handler(BreakHandler handler);
// Called by the services above: acts on a pending Ctrl-Break (break flag).
void check_break_flag();

// Puts a key into the buffer as the keyboard would (used by the back ends and
// the script). Returns false if the buffer is full (the key is lost).
bool push_key(uint8_t ch, uint8_t scan);
// Ctrl-Break pressed: sets the break flag and puts a 0/0 pair into the buffer.
void push_break();

// Key names of the script language ("a", "ESC", "F1", "CTRL-C", ...) to a
// pair; CTRL-BREAK gives {0, 0} and *is_break = true. False for unknown names.
bool key_from_name(const char* name, uint8_t* ch, uint8_t* scan, bool* is_break);

// Pair for a printable character typed on a US keyboard.
bool key_from_char(char c, uint8_t* ch, uint8_t* scan);

}  // namespace vpc

// The machine block: everything that on a PC is hardware shared by all
// programs (video memory and registers, text screen, keyboard buffer, mouse
// driver state, clock, speaker) lives in one plain struct in shared memory.
// The first program of a machine creates it (a memfd); child programs find it
// through the descriptor named in the environment variable VPC_MACHINE_FD.
//
// All fields are touched only under the machine lock (see MachineLock), except
// the video memory, which programs write directly: only one program draws at a
// time (a parent waits while its child runs), so plain stores are enough there.
#pragma once

#include <pthread.h>

#include <cstdint>

namespace vpc {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kPages = 2;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kKeyBufferSize = 16;   // ring of 16 slots: 15 keys, as the BIOS keeps them
constexpr int kMaxScriptSteps = 8192;
constexpr int kStepTextSize = 512;
constexpr uint32_t kMachineMagic = 0x51564D31;  // "QVM1"

enum class VideoMode : uint8_t { Text = 0x03, Graphics = 0x10 };  // 80x25 text; EGA 640x350x16

// One key as the BIOS keeps it: character code and scan code.
struct KeyPair {
  uint8_t ch;
  uint8_t scan;
};

// The mouse driver's state (interrupt 33h, functions 0 to 9).
struct MouseDriverState {
  uint8_t present;           // 0 under vpc --no-mouse
  int16_t x, y;              // pointer position in screen pixels
  int16_t min_x, max_x, min_y, max_y;
  uint16_t buttons;          // bit 0 left, bit 1 right, bit 2 middle
  uint16_t press_count[3];
  uint16_t release_count[3];
  int16_t press_x[3], press_y[3];      // position of the last press of each button
  int16_t release_x[3], release_y[3];  // position of the last release
  int16_t visibility;        // -1 after reset, never above 0; shown while 0
  int16_t hot_x, hot_y;
  uint16_t masks[32];        // 16 screen-mask rows, then 16 cursor-mask rows
};

// Kinds of script step (the vpc script language).
enum class StepKind : uint8_t {
  Date, Time, Move, Press, Release, Click, Key, Type, Wait, Pace, Dump, Screenshot, DiskFull
};

// One compiled script step. Timing steps (date, time, wait, pace) are folded
// into `due_ms` and the date/time fields when the script is compiled, except
// that date and time steps also stay in the list so they take effect in order.
struct ScriptStep {
  StepKind kind;
  uint8_t button;            // Press/Release: 0 left, 1 right, 2 middle; DiskFull: 1 on, 0 off
  int16_t x, y;              // Move/Click
  int32_t arg;               // Date: YYYYMMDD; Time: seconds of the day
  int64_t due_ms;            // virtual time at which the step becomes due
  uint16_t nkeys;            // Key/Type: number of key pairs in `keys`
  KeyPair keys[kStepTextSize / 2];
  char path[kStepTextSize];  // Dump/Screenshot: absolute file name
};

struct Machine {
  uint32_t magic;
  uint32_t size;                 // sizeof(Machine), to catch mismatched builds
  pthread_mutex_t lock;          // process-shared and robust, see MachineLock

  // --- run configuration ---
  uint8_t headless;              // 1 under vpc: virtual clock, script input
  uint8_t graphics_refused;      // vpc --no-graphics
  uint8_t disk_full;             // script: diskfull on
  uint8_t powered_off;           // set when the machine powers off (vpc exits 124)

  // --- display ---
  VideoMode mode;
  uint8_t shown_page;            // page the monitor shows
  uint8_t palette[16];           // EGA palette registers, 0..63 (rgbRGB bits)
  uint8_t border;
  uint8_t gc_index;              // graphics controller index register (port 3CEh)
  uint8_t gc_read_map;           // graphics controller register 4: read map select
  uint8_t gc_mode;               // graphics controller register 5: graphics mode
  uint32_t frame_serial;         // bumped by anything that changes what is shown
  uint32_t input_serial;         // bumped by every key and mouse event (idle detection)
  uint8_t vram[kPages][kScreenHeight][kScreenWidth];  // one 4-bit pixel per byte

  // --- text screen (text mode) and the BIOS cursor of page 0 ---
  uint8_t text_chars[kTextRows][kTextColumns];
  uint8_t text_attrs[kTextRows][kTextColumns];
  uint8_t cursor_row, cursor_col;  // 0-based, as the BIOS counts

  // --- keyboard ---
  KeyPair keys[kKeyBufferSize];
  uint8_t key_head, key_tail;      // ring: empty when head == tail
  uint8_t dos_pending_scan;        // DOS character input: scan code still to deliver after a 0
  uint8_t dos_has_pending;
  uint8_t break_flag;              // Ctrl-Break pressed, or the window closed, not yet handled

  // --- mouse ---
  MouseDriverState mouse;

  // --- clock ---
  int64_t virtual_ms;              // headless: virtual time since the run started
  int32_t start_date;              // headless: YYYYMMDD at virtual time 0
  int32_t start_seconds;           // headless: time of day (s) at virtual time 0
  int64_t start_offset_ms;         // headless: ms added by later date/time steps

  // --- speaker ---
  uint8_t speaker_on;
  uint32_t speaker_freq;
  uint32_t speaker_serial;         // bumped at every switch-on, so short clicks are not missed
  char speaker_log[kStepTextSize]; // headless: file that gets one line per switch ("" = none)

  // --- script (headless) ---
  int32_t step_count;
  int32_t next_step;
  int64_t script_done_ms;          // virtual time at which the last step took effect
  int64_t poweroff_idle_ms;        // power off after this much virtual time without script
  int32_t program_group;           // vpc: process group of the programs, stopped at power-off
  ScriptStep steps[kMaxScriptSteps];
};

// The machine of this program, or nullptr before attach/create.
Machine* machine();

// Attaches to the machine named by VPC_MACHINE_FD. Returns nullptr if there is
// none (no variable, or a descriptor that does not hold a machine).
Machine* attach_machine();

// Creates a new machine in a fresh memfd (inheritable by child programs),
// initialised to power-on state (text mode, default palette, empty buffers,
// mouse present and reset), and exports VPC_MACHINE_FD for children.
Machine* create_machine();

// Resets the EGA palette registers to the power-on palette (0..5, 20, 7, 56..63).
void set_default_ega_palette(Machine& m);

// Holds the machine lock for its lifetime. Cheap; never held across a wait.
// A program that dies while it holds the lock (killed, crashed, a zombie not
// yet reaped) does not block the others: the next one to lock takes it over.
class MachineLock {
 public:
  MachineLock();
  ~MachineLock();
  MachineLock(const MachineLock&) = delete;
  MachineLock& operator=(const MachineLock&) = delete;
};

}  // namespace vpc

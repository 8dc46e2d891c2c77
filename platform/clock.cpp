// Date, time of day, millisecond waits and the machine's heartbeat. Headless
// (vpc) the clock is virtual: every query lets 1 ms pass, waits let their
// time pass, script steps are taken when due, and the machine powers off when
// the script is used up and 60 s have passed. In the window the clock is the
// host's and idle polls yield the processor.
#include "platform/clock.h"

#include <atomic>

#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/runtime.h"
#include "platform/script.h"

namespace vpc {

namespace {

constexpr int64_t kDayMs = 86400000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civil_from_days(int64_t z, int* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (*m <= 2));
}

int64_t date_days(int32_t yyyymmdd) {
  return days_from_civil(yyyymmdd / 10000, static_cast<unsigned>(yyyymmdd / 100 % 100),
                         static_cast<unsigned>(yyyymmdd % 100));
}

// Virtual wall-clock milliseconds since 1970 (caller holds the lock).
int64_t virtual_now_ms(const Machine& m) {
  return date_days(m.start_date) * kDayMs + int64_t{m.start_seconds} * 1000 + m.start_offset_ms +
         m.virtual_ms;
}

// Whole days since 1970 of a time in milliseconds (rounded down).
int64_t floor_days(int64_t t) { return t >= 0 ? t / kDayMs : (t - kDayMs + 1) / kDayMs; }

void set_virtual_now_ms(Machine& m, int64_t want) { m.start_offset_ms += want - virtual_now_ms(m); }

struct Now {
  int year;
  unsigned month, day, dow;
  int64_t ms_of_day;
};

Now now() {
  Now n{};
  Machine* m = machine();
  if (m && m->headless) {
    int64_t t;
    {
      MachineLock lock;
      t = virtual_now_ms(*m);
    }
    int64_t days = floor_days(t);
    n.ms_of_day = t - days * kDayMs;
    civil_from_days(days, &n.year, &n.month, &n.day);
    n.dow = static_cast<unsigned>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return n;
  }
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm lt;
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &lt);
  n.year = lt.tm_year + 1900;
  n.month = static_cast<unsigned>(lt.tm_mon + 1);
  n.day = static_cast<unsigned>(lt.tm_mday);
  n.dow = static_cast<unsigned>(lt.tm_wday);
  n.ms_of_day = (int64_t{lt.tm_hour} * 3600 + lt.tm_min * 60 + lt.tm_sec) * 1000 + ts.tv_nsec / 1000000;
  return n;
}

void sleep_ms(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

int64_t monotonic_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

// Powers the machine off when the script is used up and its time has come:
// every program of the machine is stopped; vpc writes the dumps and exits 124.
void check_power_off() {
  Machine* m = machine();
  int32_t group = 0;
  {
    MachineLock lock;
    if (!m->powered_off) {
      if (m->next_step < m->step_count || m->virtual_ms - m->script_done_ms < m->poweroff_idle_ms)
        return;
      m->powered_off = 1;
    }
    group = m->program_group;
  }
  if (group > 0 && getpgrp() == group) kill(0, SIGKILL);
  std::_Exit(124);
}

}  // namespace

DosDate dos_get_date() {
  Now n = now();
  return DosDate{static_cast<uint16_t>(n.year), static_cast<uint8_t>(n.month), static_cast<uint8_t>(n.day),
                 static_cast<uint8_t>(n.dow)};
}

DosTime dos_get_time() {
  Now n = now();
  int64_t s = n.ms_of_day / 1000;
  return DosTime{static_cast<uint8_t>(s / 3600), static_cast<uint8_t>(s / 60 % 60), static_cast<uint8_t>(s % 60),
                 static_cast<uint8_t>(n.ms_of_day % 1000 / 10)};
}

void clock_set_date(int32_t yyyymmdd) {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  int64_t t = virtual_now_ms(*m);
  set_virtual_now_ms(*m, date_days(yyyymmdd) * kDayMs + (t - floor_days(t) * kDayMs));
}

void clock_set_time(int32_t seconds_of_day) {
  Machine* m = machine();
  if (!m) return;
  MachineLock lock;
  set_virtual_now_ms(*m, floor_days(virtual_now_ms(*m)) * kDayMs + int64_t{seconds_of_day} * 1000);
}

void advance_virtual_time(int64_t n) {
  Machine* m = machine();
  if (!m || !m->headless) return;
  {
    MachineLock lock;
    if (n > 0) m->virtual_ms += n;
  }
  script_poll();
  check_power_off();
}

namespace {

// A short yield owed by an idle poll, paid at the program's next drawing
// call (or at its next idle poll if it draws nothing before).
bool g_yield_owed = false;

void short_yield() {
  if (owns_display()) window_idle(1);
  else sleep_ms(1);
}

}  // namespace

void machine_tick(bool idle) {
  Machine* m = machine();
  if (!m) return;
  if (m->headless) {
    advance_virtual_time(1);
  } else {
    if (owns_display()) window_pump();
    // A program that keeps polling with nothing new yields: 1 ms at first,
    // then, once neither input nor the picture has changed for a good
    // stretch (5 ms), up to 100 ms that end early when input arrives, so that an idle
    // front end costs almost no processor time and still answers at once.
    //
    // The short yield is taken at the program's next drawing call rather
    // than at the poll itself. On the machines of the time the mouse query
    // was quick and drawing was slow, so a picture that a program draws and
    // draws away again around its polls (ZOOM-IN's rubber box) stood on the
    // screen most of the time; yielding at the poll would keep it there only
    // for the microseconds between the two drawings, and the monitor would
    // hardly ever see it. A program that polls without drawing pays the
    // yield at its next idle poll, so it never spins.
    static int64_t last_activity_ms = 0;
    const int64_t now = monotonic_ms();
    if (!idle) {
      last_activity_ms = now;
      g_yield_owed = false;
    } else if (now - last_activity_ms < 5) {
      if (g_yield_owed) short_yield();
      g_yield_owed = true;
    } else {
      g_yield_owed = false;
      if (owns_display()) window_wait_input(100);
      else sleep_ms(5);
    }
  }
  check_break_flag();
}

void machine_drew() {
  if (owns_display()) window_drew();
  if (!g_yield_owed) return;
  g_yield_owed = false;
  short_yield();
}

void machine_query() {
  // Input and picture serials at this program's last query: a query that
  // finds both unchanged found nothing to do.
  static uint32_t seen_input = 0;
  static uint32_t seen_frame = 0;
  Machine* m = machine();
  if (!m) return;
  const uint32_t now_input = m->input_serial;
  const uint32_t now_frame = std::atomic_ref<uint32_t>(m->frame_serial).load(std::memory_order_relaxed);
  machine_tick(now_input == seen_input && now_frame == seen_frame);
  seen_input = now_input;
  seen_frame = now_frame;
}

void delay_ms(int n) {
  Machine* m = machine();
  if (m && m->headless) {
    advance_virtual_time(n > 0 ? n : 0);
    check_break_flag();
    return;
  }
  if (n <= 0) return;
  // A termination request cuts the wait short: the program is ending, and
  // the check below ends it now rather than after the rest of the wait.
  const int64_t end = monotonic_ms() + n;
  for (;;) {
    int64_t left = end - monotonic_ms();
    if (left <= 0 || runtime::termination_requested()) break;
    if (m && owns_display()) {
      window_pump();
      window_idle(static_cast<int>(left < 10 ? left : 10));
    } else {
      pollfd wake{runtime::termination_wake_fd(), POLLIN, 0};
      poll(&wake, 1, static_cast<int>(left));
    }
  }
  if (m) check_break_flag();
}

}  // namespace vpc

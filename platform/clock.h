// Date, time of day and millisecond waits. Real under the window back end,
// virtual under vpc (see the script language: every query lets 1 ms pass).
#pragma once

#include <cstdint>

namespace vpc {

struct DosDate {
  uint16_t year;
  uint8_t month, day, day_of_week;  // day_of_week 0 = Sunday
};
struct DosTime {
  uint8_t hour, minute, second, hundredths;
};

DosDate dos_get_date();   // DOS function 2Ah
DosTime dos_get_time();   // DOS function 2Ch

// Waits n milliseconds (n <= 0: no wait). Keeps the window alive; under vpc
// lets n ms of virtual time pass and may take one script step.
void delay_ms(int n);

// One "query" of the machine: under vpc lets 1 ms pass and takes a due script
// step; in the window pumps events and presents a frame when one is due.
// `idle` says that the caller found nothing to do last time and may yield.
// Called by the keyboard and mouse services; other modules rarely need it.
void machine_tick(bool idle);
// Called by the graphics library after each drawing call: tells the window
// and takes the short yield that an idle poll before it left owing (see
// machine_tick).
void machine_drew();
// A query of the mouse or keyboard: machine_tick, idle when no key or mouse
// event arrived since this program's previous query.
void machine_query();

// Headless clock settings (script steps date/time): the date (YYYYMMDD) or
// the time of day (seconds) from this moment of virtual time on.
void clock_set_date(int32_t yyyymmdd);
void clock_set_time(int32_t seconds_of_day);
// Lets n ms of virtual time pass (headless), then takes a due script step and
// powers the machine off when its time has come.
void advance_virtual_time(int64_t n);

}  // namespace vpc

// The vpc script language: one step a line, compiled into the machine's step
// list with due times in virtual milliseconds, taken one per machine query.
#include "platform/script.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/clock.h"
#include "platform/dump.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace vpc {

namespace {

// Splits at runs of white space, so no word is ever empty; compile_script relies on that when it
// looks at the first character of a word.
std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> words;
  std::istringstream in(s);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Accepts a decimal number only if strtol consumes the whole string, so "12x" fails. errno is
// cleared first because strtol sets it on overflow but never resets it. On failure *out is left
// alone.
bool parse_int(const std::string& s, long lo, long hi, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// By this rule 2000 is a leap year and 2100 is not.
bool leap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool parse_date(const std::string& s, int32_t* out) {
  long y, mo, d;
  // The length is tested first, which makes the fixed positions used here and below valid.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  if (!parse_int(s.substr(0, 4), 1980, 2099, &y) || !parse_int(s.substr(5, 2), 1, 12, &mo) ||
      !parse_int(s.substr(8, 2), 1, 31, &d))
    return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February gets its extra day here, so 2024-02-29 passes and becomes 20240229, while 2023-02-29
  // is refused.
  int days = kDays[mo - 1] + (mo == 2 && leap(y) ? 1 : 0);
  if (d > days) return false;
  *out = static_cast<int32_t>(y * 10000 + mo * 100 + d);
  return true;
}

// Yields seconds since midnight: 01:02:03 becomes 3600 + 120 + 3 = 3723, and the largest result is
// 86399.
bool parse_time(const std::string& s, int32_t* out) {
  long h, mi, se;
  if (s.size() != 8 || s[2] != ':' || s[5] != ':') return false;
  if (!parse_int(s.substr(0, 2), 0, 23, &h) || !parse_int(s.substr(3, 2), 0, 59, &mi) ||
      !parse_int(s.substr(6, 2), 0, 59, &se))
    return false;
  *out = static_cast<int32_t>(h * 3600 + mi * 60 + se);
  return true;
}

bool parse_button(const std::vector<std::string>& w, uint8_t* button) {
  // The step word alone means the left button. A trailing comment has already been cut off by
  // compile_script, so it does not count as a word.
  if (w.size() == 1) {
    *button = 0;
    return true;
  }
  if (w.size() != 2) return false;
  if (w[1] == "left") *button = 0;
  else if (w[1] == "right") *button = 1;
  else if (w[1] == "middle") *button = 2;
  else return false;
  return true;
}

// Takes what follows the step word, for `type`: one blank after the word,
// then the rest of the line as it stands.
std::string rest_after_word(const std::string& line, const std::string& word) {
  // The word is the first one on the line, so the search finds it behind nothing but white space.
  // Only one blank is dropped after it: two blanks before "a" give " a".
  size_t p = line.find(word);
  p += word.size();
  if (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  return line.substr(p);
}

}  // namespace

// Works in a single pass, keeping a running due time that never goes back, since pace and waits
// cannot be negative. With the default pace, a move is due at 100; after "wait 250" a click is due
// at 100 + 100 + 250 = 450; after "pace 20" the next key is due at 470. On failure the list is
// left empty.
bool compile_script(const std::string& text, const std::string& cwd,
                    std::vector<ScriptStep>* steps, ScriptError* error) {
  steps->clear();
  int64_t due = 0;     // due time of the step before
  int64_t pace = kDefaultPaceMs;
  int64_t waited = 0;  // waits since the step before
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Returns false, so each bad line can leave with "return fail(...)". The error pointer may be
  // null.
  auto fail = [&](const std::string& msg) {
    if (error) {
      error->line = number;
      error->message = msg;
    }
    steps->clear();
    return false;
  };
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the reported number matches the
    // script text.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = split_words(line);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& word = w[0];
    // Everything but the text of `type` (and the key named "#") may end in a comment.
    if (word != "type") {
      // Cuts the list at the first word that starts with "#": "move 10 20 # here" keeps three
      // words. The search starts at 1 because a "#" in the first word has already skipped the
      // line.
      for (size_t i = 1; i < w.size(); ++i) {
        if (w[i][0] == '#' && !(word == "key" && i == 1)) {
          w.resize(i);
          break;
        }
      }
    }
    ScriptStep st{};
    // Gives a step its turn: one pace after the step before, plus the waits gathered since, which
    // are then used up.
    auto add_turn = [&](ScriptStep& s) {
      due += pace + waited;
      waited = 0;
      s.due_ms = due;
    };
    long a = 0, b = 0;
    if (word == "date") {
      if (w.size() != 2 || !parse_date(w[1], &st.arg)) return fail("date needs YYYY-MM-DD (1980 to 2099)");
      st.kind = StepKind::Date;
      // Shares the due time of the step before and leaves the gathered waits untouched, so they
      // still delay the next step that takes a turn.
      st.due_ms = due;
    } else if (word == "time") {
      if (w.size() != 2 || !parse_time(w[1], &st.arg)) return fail("time needs HH:MM:SS");
      st.kind = StepKind::Time;
      st.due_ms = due;
    } else if (word == "move" || word == "click") {
      // The limits are those of int16_t, so the casts below lose nothing.
      if (w.size() != 3 || !parse_int(w[1], -32768, 32767, &a) || !parse_int(w[2], -32768, 32767, &b))
        return fail(word + " needs X Y");
      st.kind = word == "move" ? StepKind::Move : StepKind::Click;
      st.x = static_cast<int16_t>(a);
      st.y = static_cast<int16_t>(b);
      add_turn(st);
    } else if (word == "press" || word == "release") {
      if (!parse_button(w, &st.button)) return fail(word + " takes left, right or middle");
      st.kind = word == "press" ? StepKind::Press : StepKind::Release;
      add_turn(st);
    } else if (word == "key") {
      bool is_break = false;
      if (w.size() != 2) return fail("key needs one key name");
      if (!key_from_name(w[1].c_str(), &st.keys[0].ch, &st.keys[0].scan, &is_break))
        return fail("unknown key \"" + w[1] + "\"");
      st.kind = StepKind::Key;
      st.nkeys = 1;
      add_turn(st);
    } else if (word == "type") {
      std::string t = rest_after_word(line, word);
      if (t.empty()) return fail("type needs text");
      // The key array holds 512 / 2 = 256 pairs, one for each character. The whole text is a
      // single step, so all its keys arrive at one due time.
      if (t.size() > sizeof st.keys / sizeof st.keys[0]) return fail("type text is too long");
      for (size_t i = 0; i < t.size(); ++i) {
        if (!key_from_char(t[i], &st.keys[i].ch, &st.keys[i].scan))
          return fail("type cannot type character " + std::to_string(static_cast<unsigned char>(t[i])));
      }
      st.kind = StepKind::Type;
      st.nkeys = static_cast<uint16_t>(t.size());
      add_turn(st);
    } else if (word == "wait" || word == "pace") {
      if (w.size() != 2 || !parse_int(w[1], 0, 100000000, &a)) return fail(word + " needs milliseconds (0 or more)");
      if (word == "wait") waited += a;
      else pace = a;
      // Skips the push at the end of the loop: these lines only alter the timing of later steps
      // and use no room in the list.
      continue;
    } else if (word == "dump" || word == "screenshot") {
      if (w.size() != 2) return fail(word + " needs one file name");
      std::string path = w[1][0] == '/' ? w[1] : cwd + "/" + w[1];
      // Using >= keeps a byte for the terminator, which the copy below includes; the longest name
      // is 511 characters.
      if (path.size() >= sizeof st.path) return fail("file name too long");
      std::memcpy(st.path, path.c_str(), path.size() + 1);
      st.kind = word == "dump" ? StepKind::Dump : StepKind::Screenshot;
      add_turn(st);
    } else if (word == "diskfull") {
      if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail("diskfull takes on or off");
      st.kind = StepKind::DiskFull;
      st.button = w[1] == "on" ? 1 : 0;
      add_turn(st);
    } else {
      return fail("unknown step \"" + word + "\"");
    }
    // Tested before the push, so the list never outgrows the array that load_script copies it
    // into.
    if (steps->size() >= static_cast<size_t>(kMaxScriptSteps)) return fail("too many steps");
    steps->push_back(st);
  }
  return true;
}

bool load_script(const std::vector<ScriptStep>& steps) {
  Machine* m = machine();
  if (!m || steps.size() > static_cast<size_t>(kMaxScriptSteps)) return false;
  // Steps, count and cursor change under one lock, so no poll can see a new list with an old
  // cursor.
  MachineLock lock;
  for (size_t i = 0; i < steps.size(); ++i) m->steps[i] = steps[i];
  m->step_count = static_cast<int32_t>(steps.size());
  m->next_step = 0;
  m->script_done_ms = 0;
  return true;
}

namespace {

bool is_clock_step(const ScriptStep& s) { return s.kind == StepKind::Date || s.kind == StepKind::Time; }

// Takes the date and time steps at the cursor (caller holds the lock).
int take_clock_steps(Machine& m, ScriptStep* out, int max) {
  int n = 0;
  while (n < max && m.next_step < m.step_count && is_clock_step(m.steps[m.next_step]))
    out[n++] = m.steps[m.next_step++];
  return n;
}

}  // namespace

void script_apply_head() {
  Machine* m = machine();
  if (!m) return;
  for (;;) {
    ScriptStep s;
    {
      MachineLock lock;
      // One step is taken per lock, and the lock ends with this block before the step is applied,
      // because script_apply_step takes it again in several branches. The first step of another
      // kind ends the loop and stays for script_poll.
      if (take_clock_steps(*m, &s, 1) == 0) break;
    }
    script_apply_step(s);
  }
}

void script_poll() {
  Machine* m = machine();
  if (!m) return;
  ScriptStep step;
  {
    MachineLock lock;
    if (m->next_step >= m->step_count) return;
    const ScriptStep& s = m->steps[m->next_step];
    // A date or time step passes even when its due time lies ahead; other steps hold up everything
    // behind them until they are due.
    if (s.due_ms > m->virtual_ms && !is_clock_step(s)) return;
    // The step is copied and the cursor advanced under the same lock, so a poll that comes while
    // the step is being applied cannot take it twice.
    step = s;
    ++m->next_step;
  }
  script_apply_step(step);
  // Date and time steps that follow act as soon as they are reached.
  for (;;) {
    ScriptStep s;
    {
      MachineLock lock;
      if (take_clock_steps(*m, &s, 1) == 0) {
        // Reached only after the last step has been applied. An empty script returns earlier and
        // leaves this time at 0.
        if (m->next_step >= m->step_count) m->script_done_ms = m->virtual_ms;
        break;
      }
    }
    script_apply_step(s);
  }
}

// Must be called without the machine lock, since the mouse calls and the disk-full branch take it
// themselves.
void script_apply_step(const ScriptStep& s) {
  Machine* m = machine();
  switch (s.kind) {
    case StepKind::Date: clock_set_date(s.arg); break;
    case StepKind::Time: clock_set_time(s.arg); break;
    case StepKind::Move: mouse_move_to(s.x, s.y); break;
    case StepKind::Press: mouse_button(s.button, true); break;
    case StepKind::Release: mouse_button(s.button, false); break;
    case StepKind::Click:
      // The move comes first, so press and release are both recorded at the new position, after
      // clamping to the mouse range.
      mouse_move_to(s.x, s.y);
      mouse_button(0, true);
      mouse_button(0, false);
      break;
    case StepKind::Key:
    case StepKind::Type:
      for (int i = 0; i < s.nkeys; ++i) {
        // A pair with both codes 0 stands for a break and not for a key.
        if (s.keys[i].ch == 0 && s.keys[i].scan == 0) push_break();
        else push_key(s.keys[i].ch, s.keys[i].scan);
      }
      break;
    case StepKind::Dump:
      // A failed write is only reported; the script goes on with its next step.
      if (!write_pgm_dump(s.path)) std::fprintf(stderr, "vpc: cannot write the dump \"%s\"\n", s.path);
      break;
    case StepKind::Screenshot:
      if (!write_png_screenshot(s.path)) std::fprintf(stderr, "vpc: cannot write the screenshot \"%s\"\n", s.path);
      break;
    case StepKind::DiskFull:
      if (m) {
        MachineLock lock;
        m->disk_full = s.button;
      }
      break;
    // compile_script puts no such steps in the list, so there is nothing to do for them here.
    case StepKind::Wait:
    case StepKind::Pace: break;
  }
}

}  // namespace vpc

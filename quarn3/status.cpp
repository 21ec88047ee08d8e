// The status line: depth, gold, hit points, strength, armour, experience and hunger.
#include <records.h>
#include <status.h>
#include <windows.h>

#include <algorithm>

namespace {

// What the status line shows now; -1 until it is first drawn.
struct Shown {
  int32_t hp, exp, purse, armour, strength, exceptional, depth, hunger;
};
Shown shown = {-1, -1, -1, -1, -1, -1, -1, -1};
int hp_width = -1;

const char *const kHungerTexts[] = {"", "  Hungry", "  Weak", "  Fainting"};
constexpr int kHungerStates = sizeof kHungerTexts / sizeof kHungerTexts[0];

int decimal_digits(int32_t n) {
  int digits = 1;
  for (int64_t v = n < 0 ? -static_cast<int64_t>(n) : n; v >= 10; v /= 10) digits++;
  return digits;
}

// The status line's text, built without printf: the line is drawn often.
class LineText {
 public:
  void text(const char *s) {
    while (*s != '\0') put(*s++);
  }
  // `n` in decimal in a field of `width`, to the left with `left`, as "%-*d"
  // and "%*d" print it.
  void number(int32_t n, int width = 0, bool left = false) {
    char digits[12];
    int count = 0;
    for (int64_t v = n < 0 ? -static_cast<int64_t>(n) : n; count == 0 || v > 0; v /= 10)
      digits[count++] = static_cast<char>('0' + v % 10);
    if (n < 0) digits[count++] = '-';
    int pad = width > count ? width - count : 0;
    if (!left) repeat(' ', pad);
    while (count > 0) put(digits[--count]);
    if (left) repeat(' ', pad);
  }
  // Writes the text to `line` of the view and clears the rest of the line,
  // as writing it character by character and wclrtoeol do: the blanks go
  // with the text in one call, as far as the buffer holds them.
  void draw(int line) {
    int width = getmaxx(hero_view);
    repeat(' ', width - length_);
    int written = std::min(length_, width);
    mvwaddchnstr(hero_view, line, 0, cells_, written);
    if (written < width && wmove(hero_view, line, written) == OK) wclrtoeol(hero_view);
  }

 private:
  static constexpr int kLongest = 255;  // as the line's printf buffer held
  void put(char c) {
    if (length_ < kLongest) cells_[length_++] = static_cast<unsigned char>(c);
  }
  void repeat(char c, int times) {
    for (int i = 0; i < times; i++) put(c);
  }
  chtype cells_[kLongest];
  int length_ = 0;
};

}  // namespace

void reset_status_line() {
  shown = {-1, -1, -1, -1, -1, -1, -1, -1};
  hp_width = -1;
}

void draw_status_line() {
  const StatBlock &stats = hero.stats;
  Shown now = {stats.hp,       stats.exp,
               purse,          cur_armour != nullptr ? cur_armour->value : stats.armour,
               stats.strength, stats.exceptional,
               depth,          hunger_state};
  if (now.hp == shown.hp && now.exp == shown.exp && now.purse == shown.purse &&
      now.armour == shown.armour && now.strength == shown.strength &&
      now.exceptional == shown.exceptional && now.depth == shown.depth &&
      now.hunger == shown.hunger)
    return;
  int old_y, old_x;
  getyx(hero_view, old_y, old_x);
  hp_width = decimal_digits(max_hp);
  // The line's labels and figures, in order, as printf's "%d", "%-5d" and
  // "%*d" print them; the exceptional strength only when there is some.
  struct Field {
    const char *label;
    int32_t value;
    int width;
    bool left;
    bool wanted;
  };
  const Field fields[] = {{"Level: ", now.depth, 0, false, true},
                          {"  Gold: ", now.purse, 5, true, true},
                          {"  Hp: ", now.hp, hp_width, false, true},
                          {"(", max_hp, hp_width, false, true},
                          {")  Str: ", now.strength, 2, true, true},
                          {"/", now.exceptional, 0, false, now.exceptional != 0},
                          {"  Ac: ", now.armour, 2, true, true},
                          {"  Exp: ", stats.level, 0, false, true},
                          {"/", now.exp, 0, false, true}};
  LineText line;
  for (const Field &field : fields) {
    if (!field.wanted) continue;
    line.text(field.label);
    line.number(field.value, field.width, field.left);
  }
  if (now.hunger > 0 && now.hunger < kHungerStates) line.text(kHungerTexts[now.hunger]);
  line.draw(getmaxy(hero_view) - 1);
  shown = now;
  wmove(hero_view, old_y, old_x);
}

// Entering a score into a table of best games, reading an entry's pieces
// and printing the list, the same in every game that keeps one, whatever
// its table's size.
#include <advanced/endings.h>  // describe_killer
#include <advanced/scores.h>
#include <advanced/scrambler.h>
#include <files.h>  // kScoreEntries
#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

// Ranks finished games in a table held in descending order of score, and prints it. Newcomers are
// placed by insert_score_entry, which shifts lower rows down. For tables kept in files,
// gather_score_entries asks a caller's reader for one row at a time and packs the good ones at the
// front; parse_score_text judges a row kept as text with the same ScoreText answers. Printing
// takes the array as it stands, so the order must already be right.
constexpr long kFinishReasonCount = 4;  // killed, quit, won, somehow left
constexpr const char *kFinishReasonWords[kFinishReasonCount] = {"killed", "quit",
                                                                "A total winner", "somehow left"};

// Copies at most `size` bytes of `source` into a field, zero-padded; the
// field is not terminated when the text fills it.
static void copy_field(char *field, size_t size, const char *source) {
  size_t length = strnlen(source, size);
  memset(field, 0, size);
  memcpy(field, source, length);
}

// The search stops at the first score that is not higher, so a newcomer goes above its equals: 500
// entering 900, 500, 500 takes place 1 and the last 500 drops out. Returns 0, with the table
// untouched, when every row scores higher.
int insert_score_entry(ScoreEntry *table, int entries, const char *name, uint32_t score,
                       int16_t quest, int16_t reason, int16_t level, int16_t killer,
                       int16_t class_index, const char *host, const char *user) {
  int place = 0;
  while (place < entries && table[place].score > score) place++;
  if (place == entries) return 0;
  // Works from the bottom up so that each row is copied before it is overwritten.
  for (int i = entries - 1; i > place; i--) table[i] = table[i - 1];
  ScoreEntry &e = table[place];
  e.score = score;
  e.quest = quest;
  copy_field(e.name, sizeof e.name, name);
  // A name that fills its field loses its last byte to the terminator; host and user may stay
  // unterminated, so they are printed by size.
  e.name[sizeof e.name - 1] = '\0';
  e.level = level;
  e.killer = killer;
  e.class_index = class_index;
  e.reason = reason;
  copy_field(e.host, sizeof e.host, host);
  copy_field(e.user, sizeof e.user, user);
  return 1;
}

bool read_score_piece(int fd, char *piece, size_t size) {
  return read_scrambled_bytes(piece, size, fd) == static_cast<int>(size);
}

ScoreText parse_score_text(const char *text, ScoreEntry *e, long classes, long relics,
                           long lowest_killer) {
  // Only digits may follow the leading blanks: "-1" would wrap to a score.
  const char *first = text + strspn(text, " \t\n");
  if (!isdigit(static_cast<unsigned char>(*first))) return ScoreText::unreadable;
  unsigned long score = 0;
  long reason = 0, level = 0, class_index = 0, killer = 0, quest = 0;
  if (sscanf(text, " %lu %ld %ld %ld %ld %ld", &score, &reason, &level, &class_index, &killer,
             &quest) != 6)
    return ScoreText::unreadable;
  // The ranges are checked before the values are narrowed: a level of 40000 parses but exceeds
  // INT16_MAX, so the row is left out. The entry is written only when the whole row passes.
  if (score > UINT32_MAX || reason < 0 || reason >= kFinishReasonCount || level < INT16_MIN ||
      level > INT16_MAX || class_index < 0 || class_index >= classes || killer < lowest_killer ||
      killer > INT16_MAX || quest < 0 || quest >= relics)
    return ScoreText::left_out;
  e->score = static_cast<uint32_t>(score);
  e->reason = static_cast<int16_t>(reason);
  e->level = static_cast<int16_t>(level);
  e->class_index = static_cast<int16_t>(class_index);
  e->killer = static_cast<int16_t>(killer);
  e->quest = static_cast<int16_t>(quest);
  return ScoreText::good;
}

int gather_score_entries(int fd, ScoreEntry *table, ScoreText (*read_entry)(int, ScoreEntry *),
                         platform::ScoreRead *read) {
  // An empty file is told apart from a damaged one and is not read at all; if fstat fails, reading
  // goes ahead.
  struct stat info {};
  platform::ScoreRead result = fstat(fd, &info) == 0 && info.st_size == 0
                                   ? platform::ScoreRead::empty
                                   : platform::ScoreRead::whole;
  ScoreEntry good[kScoreEntries];
  int kept = 0;
  for (int i = 0; i < kScoreEntries && result != platform::ScoreRead::empty; i++) {
    // The reader works on a copy, so a rejected row leaves the table as it was and fields the
    // reader skips keep the table's values.
    ScoreEntry e = table[i];
    ScoreText entry = read_entry(fd, &e);
    if (entry == ScoreText::good) good[kept++] = e;
    // One unreadable row marks the whole file damaged, yet later rows are still tried.
    if (entry == ScoreText::unreadable) result = platform::ScoreRead::damaged;
  }
  // The good entries move up; filled-in ones stay below them.
  for (int i = 0; i < kept; i++) table[i] = good[i];
  if (read != nullptr) *read = result;
  return kept;
}

void print_score_list(const ScoreEntry *table, int entries, bool with_names) {
  printf("\nTop %d Adventurers:\nRank     Score\tName\n", entries);
  for (int i = 0; i < entries; i++) {
    const ScoreEntry &e = table[i];
    // A zero score marks an unused row; the rows after it keep their own rank numbers.
    if (e.score == 0) continue;
    // Insertion does not check the reason, so a value outside the word table is replaced before it
    // is used as an index.
    const int reason = e.reason >= 0 && e.reason < kFinishReasonCount ? e.reason : kReasonOther;
    printf("%3d %10lu\t", i + 1, static_cast<unsigned long>(e.score));
    print_score_text(e.name, sizeof e.name);
    printf(" (%s)", listed_class_word(e.class_index));
    if (with_names) {
      printf(" [in real life ");
      print_score_text(e.host, sizeof e.host);
      putchar('!');
      print_score_text(e.user, sizeof e.user);
      printf("]");
    }
    printf(":\n\t\t%s on level %d", kFinishReasonWords[reason], e.level);
    if (reason == kReasonKilled)
      printf(" by %s", describe_killer(e.killer));
    else if (reason == kReasonWon)
      printf(" with the %s", listed_relic_name(e.quest));
    printf("\n");
  }
}

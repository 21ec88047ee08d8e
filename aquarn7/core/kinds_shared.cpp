// Kind-table routines that both advanced games run unchanged on their own
// tables: the running chance totals with their check, and the set-up of the
// item-class and miscellaneous-magic tables. Each game's kinds.h declares
// its tables, their sizes, the chance columns and the misc-magic knowledge.
#include <curses.h>
#include <kinds.h>

#include <cstdio>

bool accumulate_kind_chances(const ItemKind *rows, int32_t *totals, int count, const char *word) {
  if (count <= 0) return false;
  totals[0] = rows[0].chance;
  for (int i = 1; i < count; i++) totals[i] = rows[i].chance + totals[i - 1];
  if (totals[count - 1] == 1000) return true;

  // The report goes to the plain terminal: with curses running it is put
  // aside for the report and brought back after the newline.
  bool curses_on = stdscr != nullptr && !isendwin();
  if (curses_on) {
    def_prog_mode();
    endwin();
  }
  printf("\nBad percentages for %s:\n", word);
  for (int i = 0; i < count; i++) printf("%4d%% %s\n", static_cast<int>(totals[i]), rows[i].name);
  printf("[Press return to continue]");
  fflush(stdout);
  int c;
  while ((c = getchar()) != EOF && c != '\n') {
  }
  if (curses_on) {
    reset_prog_mode();
    refresh();
  }
  return false;
}

void prepare_item_class_table() {
  accumulate_kind_chances(item_class_table, item_class_chances, kItemClasses, "things");
}

void prepare_misc_magic_table() {
  for (int i = 0; i < kMiscMagicKinds; i++) {
    misc_guess[i] = nullptr;
    misc_known[i] = false;
  }
  accumulate_kind_chances(misc_magic_kind_table, misc_magic_chances, kMiscMagicKinds,
                          "miscellaneous magic");
}

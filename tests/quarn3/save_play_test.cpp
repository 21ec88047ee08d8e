// Saving and restoring with the real program in a terminal: play goes on as
// if never saved, a wizard's file is kept, damaged files are refused, a
// fatal signal saves and a failed save keeps the older file.
#include <files.h>
#include <gtest/gtest.h>
#include <save.h>
#include <signal.h>
#include <squares.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "save_fixture.h"
#include "support/temp_folder.h"
#include "support/terminal.h"
#include "support/victory_signals.h"

namespace {

using q3test::item_of;
using testsupport::TempFolder;
using testsupport::Terminal;
using testsupport::TerminalOptions;

constexpr size_t kHeaderBytes = 3 * 80;
const char kSave[] = "quarn3.save";

TerminalOptions in_folder(const TempFolder &folder, std::vector<std::string> args = {},
                          int rows = 24, int cols = 80) {
  TerminalOptions opts;
  opts.args = std::move(args);
  opts.env = {{"HOME", folder.path() + "/"}, {"USER", "tester"}, {"LOGNAME", "tester"}, {"SEED", "5"}};
  opts.folder = folder.path();
  opts.rows = rows;
  opts.cols = cols;
  return opts;
}

void play(Terminal &t, const std::string &keys) {
  for (char key : keys) {
    t.send(std::string(1, key));
    t.wait_quiet(40);
  }
}

// Rows 1 to 23: the map and the status line.
std::string lower_screen(Terminal &t) {
  std::string out;
  for (int row = 1; row < 24; row++) out += t.line(row) + "\n";
  return out;
}

// Plays `keys` in a new game and saves it with "S" as quarn3.save.
void play_and_save(const TempFolder &folder, const std::string &keys) {
  Terminal t(GAME_PROGRAM, in_folder(folder));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  play(t, keys);
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  t.send("y");
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("See you soon, "), std::string::npos);
  ASSERT_TRUE(folder.exists(kSave));
}

// Reads the save file at `path` into this process's game (curses on a null
// terminal of 24 x 80), lets `change` alter it and writes it back.
class SaveRewrite : public q3test::PackGame {
 protected:
  void TearDown() override {
    free_monster_list(&level_monsters);
    for (TimerSlot &slot : timer_slots) slot = TimerSlot{};
    wizard_mode = false;
    cur_weapon = cur_armour = cur_ring[0] = cur_ring[1] = nullptr;
    PackGame::TearDown();
  }
  static void rewrite(const std::string &path, const std::function<void()> &change) {
    FILE *file = fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    int lines = 0, cols = 0;
    ASSERT_EQ(read_save_headers(file, &lines, &cols), SaveHeader::good);
    ASSERT_EQ(load_game_state(file), 0);
    fclose(file);
    change();
    file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(store_game_file(file), 0);
    fclose(file);
  }
};

const std::string kFirstKeys = "lljjhs";
const std::string kLaterKeys = "kkllsj";

TEST(SaveAndRestore, PlaysOnAsIfNeverSavedAndTheFileIsGone) {
  TempFolder straight_folder;
  Terminal straight(GAME_PROGRAM, in_folder(straight_folder));
  ASSERT_TRUE(straight.wait_for("Level: 1"));
  play(straight, kFirstKeys + kLaterKeys);

  TempFolder folder;
  play_and_save(folder, kFirstKeys);
  {
    Terminal restored(GAME_PROGRAM, in_folder(folder, {"-r"}));
    ASSERT_TRUE(restored.wait_for("File name: " + folder.path() + "/" + kSave));
    EXPECT_FALSE(folder.exists(kSave));
    play(restored, kLaterKeys);
    EXPECT_EQ(lower_screen(restored), lower_screen(straight));
    EXPECT_EQ(restored.cursor(), straight.cursor());
  }
  // A saved game is played on only once.
  Terminal again(GAME_PROGRAM, in_folder(folder, {"-r"}));
  EXPECT_EQ(again.wait_exit(), 1);
  EXPECT_NE(again.output().find("No such file or directory"), std::string::npos);
}

TEST(SaveAndRestore, ALargerScreenRestoresASmallerOneDoesNot) {
  struct Case {
    int rows, cols;
    const char *text;
  } cases[] = {
      {30, 100, nullptr},
      {23, 80, "Sorry, original game was played on a screen with 24 lines."},
      {24, 79, "Sorry, original game was played on a screen with 80 columns."},
  };
  for (const Case &c : cases) {
    TempFolder folder;
    play_and_save(folder, "l");
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}, c.rows, c.cols));
    if (c.text == nullptr) {
      EXPECT_TRUE(t.wait_for("Level: 1"));
      t.wait_quiet(100, 2000);  // the restored screen may still be arriving
      EXPECT_EQ(t.line(29).substr(0, 8), "Level: 1") << t.screen();
      continue;
    }
    EXPECT_EQ(t.wait_exit(), 1) << c.text;
    EXPECT_NE(t.output().find(c.text), std::string::npos) << c.text;
    EXPECT_TRUE(folder.exists(kSave));
  }
}

TEST_F(SaveRewrite, AWizardsFileIsKeptAndHasTheWizardKeys) {
  TempFolder folder;
  play_and_save(folder, "l");
  rewrite(folder.file(kSave), [] { wizard_mode = true; });
  for (int run = 0; run < 2; run++) {
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    EXPECT_TRUE(folder.exists(kSave)) << run;
    t.send("C");
    ASSERT_TRUE(t.wait_for("Type of item:"));
    t.send(")");
    ASSERT_TRUE(t.wait_for("Which ) do you want? (0-f)"));
    t.send("0");
    ASSERT_TRUE(t.wait_for("Blessing? (+,-,n)"));
    t.send("+");
    EXPECT_TRUE(t.wait_for("mace")) << run;
  }
}

TEST_F(SaveRewrite, DamagedFilesAreRefusedAndKept) {
  TempFolder folder;
  play_and_save(folder, "l");
  const std::string good = folder.read(kSave);
  std::string scrambled_zero = q3test::scrambled_int(0);
  auto with_block = [&](size_t at, const std::string &text) {
    char block[80] = {};
    snprintf(block, sizeof block, "%s", text.c_str());
    scramble_block(block, sizeof block);
    std::string bytes = good;
    bytes.replace(at, sizeof block, block, sizeof block);
    return bytes;
  };
  struct Case {
    const char *what;
    std::string bytes;
    const char *text;
  } cases[] = {
      {"cut in the headers", good.substr(0, 100), "Cannot restore file"},
      {"cut in the state", good.substr(0, good.size() / 2), "Cannot restore file"},
      {"cut by a byte", good.substr(0, good.size() - 1), "Cannot restore file"},
      {"another version", with_block(0, "@(#)vers\t3.5"), "Sorry, saved game is out of date."},
      {"tag Q36 3", with_block(80, "Q36 3\n"), "Sorry, saved game format is out of date."},
      {"no screen size", with_block(160, "big\n"), "Cannot restore file"},
      {"wrong tag", good.substr(0, kHeaderBytes) + q3test::scrambled_int(7) + good.substr(kHeaderBytes + 4),
       "Cannot restore file"},
      {"absent hero", good.substr(0, kHeaderBytes + 4) + scrambled_zero + good.substr(kHeaderBytes + 8),
       "Cannot restore file"},
  };
  for (const Case &c : cases) {
    folder.write(kSave, c.bytes);
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
    EXPECT_EQ(t.wait_exit(), 1) << c.what;
    EXPECT_NE(t.output().find(c.text), std::string::npos) << c.what;
    EXPECT_EQ(folder.read(kSave), c.bytes) << c.what;
  }
  // A state the game could not have had: food worn as armour.
  folder.write(kSave, good);
  rewrite(folder.file(kSave), [] {
    for (ListNode *n = hero.pack; n != nullptr; n = n->next)
      if (item_of(n)->cls == kFood) cur_armour = item_of(n);
  });
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find("Cannot restore file"), std::string::npos);
  EXPECT_TRUE(folder.exists(kSave));
}

// A game saved with its hero dead (a signal at the moment of death) is not
// played on.
TEST_F(SaveRewrite, ADeadHeroIsRefused) {
  TempFolder folder;
  play_and_save(folder, "l");
  rewrite(folder.file(kSave), [] { hero.stats.hp = 0; });
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find("This character is already dead."), std::string::npos);
}

// A signal at the tombstone's "[Press return to continue]": the ending goes
// on to the score list and the program leaves at once with status 0 and the
// terminal as it was. The hero of a saved game steps onto a dart
// trap that cannot miss him and kills him.
TEST_F(SaveRewrite, ASignalAtTheTombstoneEndsTheGameAtOnce) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE("signal " + std::to_string(sig));
    TempFolder folder;
    play_and_save(folder, "");
    char step = 0;
    rewrite(folder.file(kSave), [&step] {
      const struct {
        int dx, dy;
        char key;
      } kSteps[] = {{1, 0, 'l'}, {-1, 0, 'h'}, {0, 1, 'j'}, {0, -1, 'k'}};
      for (const auto &s : kSteps) {
        const GridPos to{hero.pos.x + s.dx, hero.pos.y + s.dy};
        if (char_at(to.y, to.x) != '.') continue;
        mvaddch(to.y, to.x, '^');
        traps[trap_count++] = TrapRec{to, '`', 0};
        step = s.key;
        break;
      }
      hero.stats.level = 20;
      hero.stats.hp = 1;
    });
    ASSERT_NE(step, 0);
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    t.send(std::string(1, step));
    for (int i = 0; i < 5 && t.screen().find("REST") == std::string::npos; i++) {
      t.wait_quiet();
      if (t.line(0).find("More") != std::string::npos) t.send(" ");
    }
    ASSERT_TRUE(t.wait_for("[Press return to continue]"));
    t.wait_quiet();
    kill(t.pid(), sig);
    EXPECT_EQ(t.wait_exit(2000), 0);
    testsupport::expect_modes_as_they_were(t);
    EXPECT_NE(t.output().find("Top Ten Adventurers:"), std::string::npos) << t.output();
    EXPECT_FALSE(folder.exists(kSave));
  }
}

// A termination or hang-up at the victory ends the wait as the space does:
// the win is logged and entered in the score list, and the program leaves at
// once with status 0, the terminal as it was and no save file. The hero of a
// saved game stands on the stairs up from level 1 with the amulet.
TEST_F(SaveRewrite, ASignalAtTheVictoryKeepsTheWin) {
  for (const testsupport::VictorySignal &c : testsupport::kVictorySignals) {
    SCOPED_TRACE("signal " + std::to_string(c.sig) +
                 (c.at_quit_prompt ? " at the quit prompt" : ""));
    TempFolder folder;
    play_and_save(folder, "");
    rewrite(folder.file(kSave), [] {
      mvaddch(hero.pos.y, hero.pos.x, '%');
      add_item_to_pack(new_item(kAmulet, 0), true);
      no_score = false;  // a game with a fixed seed is not scored
    });
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    testsupport::expect_the_win_kept(t, c);
    EXPECT_NE(folder.read("quarn3.log").find("escaped with the Amulet [deepest level: 1]"),
              std::string::npos);
    EXPECT_FALSE(folder.exists(kSave));
  }
}

TEST(SaveAndRestore, ANamedGameResumesItsOwnFile) {
  TempFolder folder;
  {
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-n", "Brusko"}));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    play(t, "l");
    t.send("S");
    ASSERT_TRUE(t.wait_for("Save game?"));
    t.send("y");
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_NE(t.output().find("See you soon, Brusko!"), std::string::npos);
  }
  ASSERT_TRUE(folder.exists("42-Brusko.q3sav"));
  {
    Terminal again(GAME_PROGRAM, in_folder(folder, {"-n", "Brusko"}));
    EXPECT_TRUE(again.wait_for("File name: ./42-Brusko.q3sav"));
    EXPECT_EQ(again.output().find("Hello"), std::string::npos);
    EXPECT_FALSE(folder.exists("42-Brusko.q3sav"));
    // Answering no to the named game's question saves nothing.
    again.send("S");
    ASSERT_TRUE(again.wait_for("Save game?"));
    again.send("n");
    again.send("v");
    EXPECT_TRUE(again.wait_for("Quarn version"));
    EXPECT_FALSE(folder.exists("42-Brusko.q3sav"));
  }
  // With its file gone, the name starts a new game.
  Terminal fresh(GAME_PROGRAM, in_folder(folder, {"-n", "Brusko"}));
  EXPECT_TRUE(fresh.wait_for("Level: 1"));
  EXPECT_NE(fresh.output().find("Hello Brusko"), std::string::npos);
}

TEST(SaveAndRestore, ALinkIsRefused) {
  TempFolder folder;
  play_and_save(folder, "l");
  ASSERT_EQ(symlink(folder.file(kSave).c_str(), folder.file("link.save").c_str()), 0);
  Terminal t(GAME_PROGRAM, in_folder(folder, {"link.save"}));
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find("Cannot restore from a linked file"), std::string::npos);
  EXPECT_TRUE(folder.exists(kSave));
}

TEST(SaveAndRestore, AFatalSignalSaves) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TempFolder folder;
    {
      Terminal t(GAME_PROGRAM, in_folder(folder));
      ASSERT_TRUE(t.wait_for("Level: 1"));
      play(t, "ll");
      kill(t.pid(), sig);
      EXPECT_EQ(t.wait_exit(), 1) << sig;
    }
    ASSERT_TRUE(folder.exists(kSave)) << sig;
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
    EXPECT_TRUE(t.wait_for("Level: 1")) << sig;
    EXPECT_FALSE(folder.exists(kSave));
  }
}

// A hang-up while "Really quit?" waits saves the game without the question:
// the restored game does not ask it, so its top line is clear and the map
// is the one the player left.
TEST(SaveAndRestore, AHangUpDuringTheQuitQuestionSavesWithoutIt) {
  TempFolder folder;
  std::string map;
  {
    Terminal t(GAME_PROGRAM, in_folder(folder));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    play(t, "ll");
    map = lower_screen(t);
    t.send("\x03");
    ASSERT_TRUE(t.wait_for("Really quit?"));
    kill(t.pid(), SIGHUP);
    EXPECT_EQ(t.wait_exit(), 1);
  }
  ASSERT_TRUE(folder.exists(kSave));
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.wait_quiet(40);
  EXPECT_EQ(t.line(0).find("Really quit?"), std::string::npos) << t.line(0);
  EXPECT_EQ(lower_screen(t), map);
}

// Nobody is asked on a signal: a file already at the save path is kept.
TEST(SaveAndRestore, AFatalSignalNeverReplacesAFile) {
  TempFolder folder;
  folder.write(kSave, "older");
  Terminal t(GAME_PROGRAM, in_folder(folder));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  kill(t.pid(), SIGTERM);
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find("The game could not be saved: File exists"), std::string::npos);
  EXPECT_EQ(folder.read(kSave), "older");
}

// A save that cannot be made says so, keeps what was at the path and lets
// the game go on.
TEST(SaveAndRestore, AFailedSaveKeepsTheOlderFile) {
  struct Case {
    const char *what;
    const char *text;
    std::function<void(const TempFolder &)> prepare;
  } cases[] = {
      {"no temporary file", "Is a directory",
       [](const TempFolder &f) {
         f.write(kSave, "older");
         mkdir(f.file(std::string(kSave) + ".tmp").c_str(), 0755);
         f.write(std::string(kSave) + ".tmp/inside", "x");
       }},
      {"not moved onto its name", "Save game failed!",
       [](const TempFolder &f) {
         mkdir(f.file(kSave).c_str(), 0755);
         f.write(std::string(kSave) + "/older", "older");
       }},
  };
  for (const Case &c : cases) {
    TempFolder folder;
    c.prepare(folder);
    Terminal t(GAME_PROGRAM, in_folder(folder));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    t.send("S");
    ASSERT_TRUE(t.wait_for("Save file ("));
    t.send("y");
    EXPECT_TRUE(t.wait_for(c.text)) << c.what;
    // Past the "--More--" an ordinary game asks for another name: escape.
    t.send(" ");
    t.wait_quiet();
    t.key(testsupport::Key::Escape);
    t.wait_quiet();
    t.send("v");
    EXPECT_TRUE(t.wait_for("Quarn version")) << c.what;
    EXPECT_TRUE(t.running()) << c.what;
    EXPECT_TRUE(folder.read(kSave) == "older" || folder.read(std::string(kSave) + "/older") == "older")
        << c.what;
  }
}

// Random play saved and restored again and again: every save made in play
// restores, and play goes on from it.
TEST(SaveAndRestore, RandomPlaySavedAndRestoredAgain) {
  const std::string keys = "hjklyubnHJKLYUBNssss.  >>fhfjfkfl";
  int saves = 0;
  for (const char *seed : {"3", "8"}) {
    TempFolder folder;
    TerminalOptions opts = in_folder(folder);
    opts.env.push_back({"SEED", seed});
    std::mt19937 pick(static_cast<unsigned>(std::stoi(seed)));
    std::vector<std::string> args;
    for (int round = 0; round < 4; round++) {
      opts.args = args;
      Terminal t(GAME_PROGRAM, opts);
      ASSERT_TRUE(t.wait_for("Level: ")) << seed << " round " << round;
      EXPECT_FALSE(folder.exists(kSave));
      for (int batch = 0; batch < 8 && t.running(); batch++) {
        std::string typed;
        for (int i = 0; i < 20; i++) typed += keys[pick() % keys.size()];
        t.send(typed);
        t.wait_quiet(20);
      }
      if (!t.running()) break;  // the hero died
      // Past any "--More--" and out of any prompt, then save.
      t.send(" \x1b\x1b");
      t.wait_quiet();
      t.send("S");
      t.wait_quiet();
      if (t.line(0).find("Save file (") == std::string::npos) break;  // the hero died
      t.send("y");
      EXPECT_EQ(t.wait_exit(), 0) << seed << " round " << round;
      ASSERT_TRUE(folder.exists(kSave)) << seed << " round " << round;
      args = {"-r"};
      saves++;
    }
  }
  EXPECT_GE(saves, 2);
}

}  // namespace

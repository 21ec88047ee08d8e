// The real program in a terminal: the screen check, the class menu, the
// quest and the first commands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "calm_game.h"
#include "ending_answers.h"
#include "support/temp_folder.h"
#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::Terminal;
using testsupport::TerminalOptions;

TerminalOptions sized(int rows, int cols) {
  TerminalOptions options;
  options.rows = rows;
  options.cols = cols;
  options.env = {{"QUARNOPTS", "name=tester"}};
  return options;
}

// The game's log file in the terminal's folder.
std::string read_log(const Terminal &t) {
  std::ifstream file(t.folder() + "/aquarn5.log");
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(Program, ScreensBelow24By80EndWithTheSizeMessage) {
  for (auto [rows, cols] : {std::pair{23, 80}, std::pair{24, 79}}) {
    Terminal t(GAME_PROGRAM, sized(rows, cols));
    EXPECT_EQ(t.wait_exit(), 0) << rows << "x" << cols;
    EXPECT_NE(t.output().find("ERROR: screen size to small for quarn"), std::string::npos);
    EXPECT_TRUE(t.screen().find("ERROR: screen size to small for quarn") != std::string::npos);
  }
}

TEST(Program, AsksTheClassGreetsWithTheQuestAndPlays) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  ASSERT_TRUE(t.wait_for("What character class do you desire?"));
  ASSERT_TRUE(t.wait_for("[4] Thief"));  // the whole menu is drawn
  EXPECT_EQ(t.line(2), "[1] Fighter");
  EXPECT_EQ(t.line(5), "[4] Thief");
  t.send("5");
  ASSERT_TRUE(t.wait_for("Please enter a character type between 1 and 4:"));
  t.send("4");
  ASSERT_TRUE(t.wait_for("Would you like to re-roll the character?"));
  t.send("n");
  ASSERT_TRUE(t.wait_for("You have been quested to retrieve the "));
  EXPECT_NE(t.line(0).find("...."), std::string::npos);
  ASSERT_TRUE(t.wait_for("Quarn"));  // the thief's first title
  t.send("v");
  ASSERT_TRUE(t.wait_for("Advanced Quarn Version 5.8.2."));
  t.send("X");
  ASSERT_TRUE(t.wait_for("Illegal command 'X'."));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("n");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
  t.send("o");
  ASSERT_TRUE(t.wait_for("Terse output: False"));
  ASSERT_TRUE(t.wait_for("Quest item: "));  // the whole screen is drawn
  const char *prompts[] = {"Terse output: ",
                           "Flush typeahead during battle: ",
                           "Show position only at end of run: ",
                           "Do inventories one line at a time: ",
                           "Ask me about unidentified things: ",
                           "Pick things up automatically: ",
                           "Name: tester",
                           "Fruit: ",
                           "Save file: ",
                           "Score file: aquarn5.scr",
                           "Character class: Thief",
                           "Quest item: "};
  for (int row = 0; row < 12; row++) {
    EXPECT_EQ(t.line(row).rfind(prompts[row], 0), 0u) << row << ": " << t.line(row);
    t.key(Key::Enter);
  }
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  t.send(" ");
  t.wait_quiet();
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

using calm::choose_class_and_play;

// Plays a fighter, quits and waits for the ending's first prompt; false
// when a step fails.
bool quit_to_ending(Terminal &t) {
  if (!choose_class_and_play(t, "1")) return false;
  t.send("Q");
  if (!t.wait_for("Really quit?")) return false;
  t.send("y");
  return t.wait_for("[Press return to continue]");
}

// Termination, a hang-up and an illegal instruction each end the game; the
// first two at the next key read, saving it with status 1, the last at once.
TEST(Program, FatalSignalsEndTheGame) {
  for (auto [signal_number, status, saved] :
       {std::tuple{SIGHUP, 1, true}, {SIGTERM, 1, true}, {SIGILL, 0, false}}) {
    Terminal t(GAME_PROGRAM, sized(24, 80));
    ASSERT_TRUE(choose_class_and_play(t, "1"));
    kill(t.pid(), signal_number);
    if (signal_number == SIGILL) {
      ASSERT_TRUE(t.wait_for("a bug"));  // the hero's death
      EXPECT_EQ(answer_ending(t), status);
    } else {
      EXPECT_EQ(t.wait_exit(), status) << signal_number;
    }
    EXPECT_EQ(t.temp().exists("aquarn58.sav"), saved) << signal_number;
  }
}

// A hang-up while the hero is still being rolled ends the program and saves
// nothing: there is no level yet, and such a save restored to an empty one.
TEST(Program, AHangUpWhileTheHeroIsRolledSavesNothing) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  ASSERT_TRUE(t.wait_for("What character class do you desire?"));
  t.send("1");
  ASSERT_TRUE(t.wait_for("Would you like to re-roll the character?"));
  kill(t.pid(), SIGHUP);
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_FALSE(t.temp().exists("aquarn58.sav"));
}

TEST(Program, TheInterruptAsksToQuit) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  ASSERT_TRUE(choose_class_and_play(t, "2"));
  kill(t.pid(), SIGINT);
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("n");
  t.wait_quiet();
  t.send("v");
  ASSERT_TRUE(t.wait_for("Advanced Quarn Version 5.8.2."));
  t.send("\x03");  // control-C typed as a key: the version waits at "-- More --"
  ASSERT_TRUE(t.wait_for("-- More --"));
  t.send(" ");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

TEST(Program, ThePlaceholderNameAsksForARealOne) {
  TerminalOptions options = sized(24, 80);
  options.env = {{"QUARNOPTS", "name=dosuser"}};
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(t.wait_for("Quarn's Name?"));
  EXPECT_EQ(t.line(23).rfind("  Quarn's Name?", 0), 0u);
  t.send("Zed\r");
  ASSERT_TRUE(t.wait_for("What character class do you desire?"));
}

// Where the hero stands on the screen, or (-1, -1).
std::pair<int, int> find_hero(Terminal &t) {
  for (int row = 1; row <= 21; row++) {
    const size_t col = t.line(row).find('@');
    if (col != std::string::npos) return {row, static_cast<int>(col)};
  }
  return {-1, -1};
}

char screen_char(Terminal &t, int row, int col) {
  const std::string text = t.line(row);
  return col >= 0 && static_cast<size_t>(col) < text.size() ? text[static_cast<size_t>(col)] : ' ';
}

// The floor squares around the hero.
int floor_around(Terminal &t, int row, int col) {
  int floor = 0;
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) floor += screen_char(t, row + dy, col + dx) == '.';
  return floor;
}

TEST(Program, ANewGameShowsTheHeroInALitRoomWhereHeWalksWithLettersAndCursorKeys) {
  // Games are random: a first room may be too small or crowded, and a
  // monster, a trap or a message may take a step. A new game is tried until
  // the hero has walked with both the letters and the cursor keys.
  bool walked[2] = {false, false};
  for (int tries = 0; tries < 8 && !(walked[0] && walked[1]); tries++) {
    Terminal t(GAME_PROGRAM, sized(24, 80));
    ASSERT_TRUE(choose_class_and_play(t, "1"));
    auto [row, col] = find_hero(t);
    ASSERT_GT(row, 0) << t.screen();
    if (floor_around(t, row, col) < 3) continue;
    const std::string map = t.screen();
    EXPECT_NE(map.find('|'), std::string::npos);  // the room around him is drawn
    EXPECT_NE(map.find('-'), std::string::npos);
    struct Step {
      const char *letter;
      Key key;
      int dy, dx;
    };
    const Step steps[] = {{"l", Key::Right, 0, 1},
                          {"h", Key::Left, 0, -1},
                          {"j", Key::Down, 1, 0},
                          {"k", Key::Up, -1, 0}};
    for (bool cursor : {false, true}) {
      for (const Step &s : steps) {
        std::tie(row, col) = find_hero(t);
        if (screen_char(t, row + s.dy, col + s.dx) != '.') continue;
        const std::string said = t.line(0);
        if (cursor)
          t.key(s.key);
        else
          t.send(s.letter);
        t.wait_quiet();
        if (t.line(0).find("-- More --") != std::string::npos) {
          t.send(" ");
          t.wait_quiet();
          continue;
        }
        if (t.line(0) != said) continue;  // something happened on the way
        if (find_hero(t) != std::make_pair(row + s.dy, col + s.dx)) continue;
        // Floor, a monster following him, or something he stepped over.
        const char left = screen_char(t, row, col);
        EXPECT_TRUE(left != ' ' && left != '@') << left;
        walked[cursor] = true;
      }
    }
    for (int answer = 0; answer < 5 && t.line(0).find("More") != std::string::npos; answer++) {
      t.send(" ");
      t.wait_quiet();
    }
    t.send("Q");
    t.wait_quiet();
    if (t.screen().find("Really quit?") == std::string::npos) continue;  // held: the game is left
    t.send("y");
    EXPECT_EQ(answer_ending(t), 0);
  }
  EXPECT_TRUE(walked[0]) << "the letter keys never moved the hero";
  EXPECT_TRUE(walked[1]) << "the cursor keys never moved the hero";
}

}  // namespace

namespace {

// The roll screen offers to roll again until the answer is not "y"; the
// "class" option skips the menu.
TEST(Program, TheRollScreenRollsAgainAndTheClassOptionSkipsTheMenu) {
  TerminalOptions options = sized(24, 80);
  options.env = {{"QUARNOPTS", "name=tester,class=cleric"}};
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(t.wait_for("Would you like to re-roll the character?"));
  t.wait_quiet();  // the prompt's line comes first, the kit's last
  EXPECT_EQ(t.screen().find("What character class"), std::string::npos);
  EXPECT_EQ(t.line(2), "You have rolled a cleric with the following attributes:");
  EXPECT_EQ(t.line(4).rfind("    Int: ", 0), 0u);
  EXPECT_NE(t.line(4).find("  Const: "), std::string::npos);
  EXPECT_EQ(t.line(6).rfind("     Hp: ", 0), 0u);
  EXPECT_EQ(t.line(9).rfind("     ", 0), 0u);
  t.send("y");
  t.wait_quiet();
  ASSERT_TRUE(t.wait_for("Would you like to re-roll the character?"));
  t.send("n");
  ASSERT_TRUE(t.wait_for("You have been quested"));
  ASSERT_TRUE(t.wait_for("Acolyte"));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

TEST(Program, HelpIdentifyAndTheStairsAnswer) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  ASSERT_TRUE(choose_class_and_play(t, "3"));
  t.send("?");
  ASSERT_TRUE(t.wait_for("Character you want help for (* for all):"));
  t.send("*");
  ASSERT_TRUE(t.wait_for("-- More --"));
  EXPECT_EQ(t.line(0).rfind("?       prints help", 0), 0u);
  EXPECT_NE(t.line(0).find("s       search for trap/secret door"), std::string::npos);
  EXPECT_EQ(t.line(22).rfind("<       go up a staircase", 0), 0u);
  t.send(" ");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  EXPECT_EQ(t.line(0).rfind("^L      redraw screen", 0), 0u);
  EXPECT_EQ(t.line(6).rfind("Q       quit", 0), 0u);
  t.send(" ");
  t.wait_quiet();
  t.send("/");
  ASSERT_TRUE(t.wait_for("What do you want identified?"));
  t.send("%");
  ASSERT_TRUE(t.wait_for("'%' : passage leading down"));
  t.send(">");
  ASSERT_TRUE(t.wait_for("I see no way down."));
  t.send("<");
  ASSERT_TRUE(t.wait_for("I see no way up."));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

TEST(Program, TheShellRunsAndTheGameWaitsForReturn) {
  TerminalOptions options = sized(24, 80);
  options.env.push_back({"SHELL", "/bin/sh"});
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(choose_class_and_play(t, "1"));
  t.send("!");
  t.wait_quiet();
  t.send("echo from-the-shell; exit\r");
  ASSERT_TRUE(t.wait_for("[Press return to continue]"));
  EXPECT_NE(t.screen().find("from-the-shell"), std::string::npos);
  t.send("\r");
  ASSERT_TRUE(t.wait_for("Veteran"));
  t.send("v");
  ASSERT_TRUE(t.wait_for("Advanced Quarn Version 5.8.2."));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

// Sends the command and waits for its text, first passing a "-- More --"
// left by the message before it.
bool answers(Terminal &t, const char *command, const char *text) {
  t.send(command);
  t.wait_quiet();
  if (t.screen().find("More") != std::string::npos) t.send(" ");
  return t.wait_for(text);
}

void quit_game(Terminal &t) {
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

TEST(Program, AFighterHasNoSpellsPrayersOrGoldSense) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  ASSERT_TRUE(choose_class_and_play(t, "1"));
  EXPECT_TRUE(answers(t, "C", "You are not permitted to cast spells."));
  EXPECT_TRUE(answers(t, "p", "You are not permitted to pray."));
  EXPECT_TRUE(answers(t, "G", "You seem to have no gold sense."));
  quit_game(t);
}

TEST(Program, AMagicianListsHisSpells) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  ASSERT_TRUE(choose_class_and_play(t, "2"));
  EXPECT_TRUE(answers(t, "C", "Which spell are you casting? (* for list):"));
  t.send("*");
  ASSERT_TRUE(t.wait_for("[Current spell power = "));
  EXPECT_TRUE(t.wait_for("A spell of magic detection"));  // the list may still be drawing
  t.send("\x1b");
  t.wait_quiet();
  quit_game(t);
}

}  // namespace

namespace {

// The starting kit in the inventory, a quaff with no potion and a meal.
TEST(Program, TheInventoryListsTheKitAndTheHeroEatsHisRationAndHasNothingToReadOrZap) {
  std::unique_ptr<Terminal> game = calm::start_calm_game(sized(24, 80), "1");
  ASSERT_NE(game, nullptr);
  Terminal &t = *game;
  t.send("i");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  EXPECT_EQ(t.line(0), "a) Some food.");
  EXPECT_NE(t.line(1).find(" (being worn)."), std::string::npos) << t.line(1);
  EXPECT_NE(t.line(2).find("two-handed sword (weapon in hand)."), std::string::npos) << t.line(2);
  t.send(" ");
  t.wait_quiet();
  t.send("q");
  ASSERT_TRUE(t.wait_for("Nothing to quaff"));
  t.send("e");
  ASSERT_TRUE(t.wait_for("eat what (* for the item)?"));
  t.send("a");
  t.wait_quiet();
  const std::string meal = t.line(0);
  EXPECT_TRUE(meal.find("Yum, that tasted good") != std::string::npos ||
              meal.find("Yuk, this food tastes awful") != std::string::npos)
      << meal;
  calm::pass_more(t);  // a monster that came in that turn
  t.send("e");
  ASSERT_TRUE(t.wait_for("Nothing to eat"));
  // The kit holds no scroll and no stick.
  t.send("r");
  ASSERT_TRUE(t.wait_for("Nothing to read"));
  t.send("z");
  ASSERT_TRUE(t.wait_for("Nothing to zap with"));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

}  // namespace

TEST(Program, DashSListsTheScoresAndExits) {
  TerminalOptions options = sized(24, 80);
  options.args = {"-s"};
  Terminal t(GAME_PROGRAM, options);
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("Top 20 Adventurers:"), std::string::npos);
  EXPECT_EQ(t.output().find("[Press return to exit]"), std::string::npos);
}

TEST(Program, QuittingShowsThePackTheListAndLogsTheQuit) {
  Terminal t(GAME_PROGRAM, sized(24, 80));
  ASSERT_TRUE(quit_to_ending(t));
  t.key(Key::Enter);
  ASSERT_TRUE(t.wait_for("Contents of your pack when you quit:"));
  EXPECT_EQ(t.line(1).rfind("a) ", 0), 0u);
  ASSERT_TRUE(t.wait_for("Gold Pieces ---"));
  t.wait_quiet();
  t.key(Key::Enter);
  ASSERT_TRUE(t.wait_for("[Press return to exit]"));
  EXPECT_NE(t.screen().find("Top 20 Adventurers:"), std::string::npos);
  t.key(Key::Enter);
  EXPECT_EQ(t.wait_exit(), 0);
  const std::string log = read_log(t);
  EXPECT_NE(log.find(" tester 1 Fighter 1 1 "), std::string::npos) << log;
  EXPECT_NE(log.find(" quit\n"), std::string::npos) << log;
}

TEST(Program, TheTombstoneShowsALongNameWholeAndTheDeathIsLogged) {
  const std::string name = "Bartholomew-of-the-Long-Name";
  TerminalOptions options = sized(24, 80);
  options.env = {{"QUARNOPTS", "name=" + name}};
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(choose_class_and_play(t, "2"));
  kill(t.pid(), SIGILL);
  ASSERT_TRUE(t.wait_for("a bug"));
  EXPECT_EQ(t.line(14), std::string(14, ' ') + name);  // 28 - (28 + 1) / 2
  EXPECT_EQ(t.line(15).find("0 Points"), 24u);  // 28 - (8 + 1) / 2
  EXPECT_EQ(answer_ending(t), 0);
  const std::string log = read_log(t);
  EXPECT_NE(log.find(" " + name + " 1 Magician 1 1 "), std::string::npos) << log;
  EXPECT_NE(log.find(" killed by a bug\n"), std::string::npos) << log;
}

TEST(Program, AScoreFileThatCannotBeOpenedIsReportedAfterTheScreenEnds) {
  testsupport::TempFolder folder;
  ASSERT_EQ(mkdir(folder.file("aquarn5.scr").c_str(), 0700), 0);
  TerminalOptions options = sized(24, 80);
  options.folder = folder.path();
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(quit_to_ending(t));
  t.key(Key::Enter);
  EXPECT_EQ(t.wait_exit(), 0);
  const std::string out = t.output();
  const size_t report = out.find("Cannot open score_file.");
  ASSERT_NE(report, std::string::npos);
  EXPECT_GT(report, out.rfind("Contents of your pack when you quit:"));
}

// During an ending an interrupt leaves at once (status 0); a termination or
// hang-up ends the program unsaved with status 1.
TEST(Program, SignalsDuringAnEndingLeaveIt) {
  for (auto [signal_number, status] : {std::pair{SIGINT, 0}, std::pair{SIGTERM, 1}}) {
    Terminal t(GAME_PROGRAM, sized(24, 80));
    ASSERT_TRUE(quit_to_ending(t));
    kill(t.pid(), signal_number);
    EXPECT_EQ(t.wait_exit(), status) << signal_number;
    EXPECT_NE(read_log(t).find(" quit\n"), std::string::npos);  // logged before the list
  }
}

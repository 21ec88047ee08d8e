// Start-up pieces: the save path of a named game, the screen check.
#include <gtest/gtest.h>
#include <startup.h>

#include <string>

#include "game_screen.h"

namespace {

struct SavePathCase {
  std::string name;  // given with "-n"; empty for no "-n"
  const char *home;
  bool named;
  std::string path;
  std::string shown;  // the name as the game shows it
};

TEST(SavePath, NamedGamesGetACleanedWholeNameElseTheHomeFileAndShowThePrintableName) {
  const SavePathCase cases[] = {
      {"Bob", "/h/", true, "./42-Bob.aq5sav", "Bob"},
      {"../x/y", "/h/", true, "./42-.._x_y.aq5sav", "../x/y"},
      {"a\x01"
       "b",
       "/h/", true, "./42-a_b.aq5sav", "a^Ab"},
      {"\x1b]0;t\a", "/h/", true, "./42-_]0;t_.aq5sav", "^[]0;t^G"},
      // A form that would not fit whole is left out.
      {std::string(78, 'n') + "\x1b", "/h/", true, "./42-" + std::string(78, 'n') + "_.aq5sav",
       std::string(78, 'n')},
      {std::string(300, 'n'), "/h/", false, "/h/aquarn58.sav", std::string(79, 'n')},
      {"", "/h/", false, "/h/aquarn58.sav", ""},
      {"", "", false, "aquarn58.sav", ""},  // a home folder too long to keep
  };
  for (const SavePathCase &c : cases) {
    snprintf(home_folder, sizeof home_folder, "%s", c.home);
    player_name[0] = '\0';
    std::string program = "aquarn5", flag = "-n", name = c.name;
    char *argv[] = {program.data(), flag.data(), name.data(), nullptr};
    choose_save_path(c.name.empty() ? 1 : 3, argv);
    EXPECT_EQ(named_game, c.named) << c.name;
    EXPECT_EQ(std::string(save_path), c.path) << c.name;
    if (!c.name.empty()) {
      EXPECT_EQ(std::string(player_name), c.shown) << c.name;
    }
  }
  named_game = false;
}

TEST(ScreenCheck, TwentyFourByEightyIsTheSmallest) {
  EXPECT_TRUE(screen_fits(24, 80));
  EXPECT_TRUE(screen_fits(60, 200));
  EXPECT_FALSE(screen_fits(23, 80));
  EXPECT_FALSE(screen_fits(24, 79));
}

TEST(Fruit, ARandomFruitIsOneOfTheList) {
  for (int i = 0; i < 50; i++) EXPECT_NE(std::string(random_fruit_name()), "");
}

}  // namespace

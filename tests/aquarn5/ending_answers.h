// Answering the prompts of a game's ending in the real program.
#pragma once

#include "support/terminal.h"

// Answers the three prompts of an ending (the pack, the list, the exit)
// and gives the exit status.
inline int answer_ending(testsupport::Terminal &t) {
  for (int prompt = 0; prompt < 3; prompt++) {
    t.wait_quiet();
    t.key(testsupport::Key::Enter);
  }
  return t.wait_exit();
}

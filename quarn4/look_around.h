// Redrawing the squares around the hero, reached from the message line
// before it waits at "--More--".
#pragma once

// Redraws what the hero sees around him; monsters seen wake when `wake_seen`.
void look_around(bool wake_seen);

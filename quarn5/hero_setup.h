// The hero of a new game: his stats and his first pack.
#pragma once

void set_up_hero();

// Placeholders for routines of modules not built yet. Each does the least
// that keeps the game running; a module that arrives replaces its entries.
#include <chase.h>
#include <command.h>
#include <curses.h>
#include <items.h>
#include <keys.h>
#include <kinds.h>
#include <levels.h>
#include <messages.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <save.h>
#include <scores.h>
#include <scrolls.h>
#include <startup.h>
#include <sticks.h>
#include <timers.h>
#include <unistd.h>
#include <weapons.h>
#include <world.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The program entry of the classic game, version 3.6.4.
#include <startup.h>

int main(int argc, char **argv) { start_game(argc, argv); }

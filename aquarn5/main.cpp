// The advanced game, version 5.8.2.
#include <startup.h>

int main(int argc, char **argv) { game_main(argc, argv); }

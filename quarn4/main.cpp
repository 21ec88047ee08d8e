// The program entry of quarn4.
#include <startup.h>

int main(int argc, char **argv) { start_game(argc, argv); }

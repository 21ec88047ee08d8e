// The program's entry point.
#include <startup.h>

int main(int argc, char **argv) { start_game(argc, argv); }

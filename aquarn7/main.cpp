// The program entry.
#include <startup.h>

int main(int argc, char **argv, char **environment) { run_program(argc, argv, environment); }

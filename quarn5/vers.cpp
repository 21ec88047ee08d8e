// The game's version text.
#include <vers.h>

const char release_text[] = "5.4.5";

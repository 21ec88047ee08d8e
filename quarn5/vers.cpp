#include <vers.h>

const char release_text[] = "5.4.5";

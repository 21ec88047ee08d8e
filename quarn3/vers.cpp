// The version the "v" command names.
#include <vers.h>

const char version_text[] = "3.6.4";

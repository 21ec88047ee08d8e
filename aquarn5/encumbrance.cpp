// The busy mark of the overload check.
#include <encumbrance.h>

bool in_overload_check = false;

// The wizard flag, clear in every new game; only a restore sets it.
#include <wizard.h>

bool wizard = false;

// The wizard flag. The wizard tools themselves are not built yet.
#include <wizard.h>

bool wizard = false;

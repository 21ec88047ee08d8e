// The game's own user-name lookup.
#pragma once

// The user's name: LOGNAME, the system's name, USERNAME, LOGNAME, USER, "nobody".
const char *lookup_user_name();

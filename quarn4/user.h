// The game's own user-name and home-folder lookups.
#pragma once

constexpr int kUserNumber = 42;  // the user number the game asks for

// The user's name: for user kUserNumber LOGNAME, else the password entry's
// name; then USERNAME, USER, "nobody" ("someone" for any other user
// number). At most 79 characters, in a static buffer.
const char *lookup_user_name(int user_number);
// HOME, else the password entry's folder, else empty; a trailing "/" is
// removed. At most 259 characters, in a static buffer.
const char *lookup_home_folder();

// The user-name and home-folder rules apart from the password-entry lookup,
// so every fallback can be exercised.
#pragma once

namespace platform::detail {

// `system_name` is the operating system's name for the user (null or empty
// when it has none); then USERNAME, LOGNAME, USER, "nobody".
const char *choose_user_name(const char *system_name);

// HOME, else `password_folder`, else HOMEDRIVE + HOMEPATH; "/" appended;
// empty when that would not fit.
const char *choose_home_folder(const char *password_folder);

}  // namespace platform::detail

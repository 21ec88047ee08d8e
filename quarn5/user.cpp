// The game's own user-name lookup.
#include <pwd.h>
#include <unistd.h>
#include <user.h>

#include <cstdio>
#include <cstdlib>

const char *lookup_user_name() {
  static char name[80];
  // The password file is read only when LOGNAME does not give the name.
  const char *login = getenv("LOGNAME");
  const passwd *entry = login != nullptr && login[0] != '\0' ? nullptr : getpwuid(geteuid());
  const char *candidates[] = {login, entry != nullptr ? entry->pw_name : nullptr,
                              getenv("USERNAME"), getenv("LOGNAME"), getenv("USER")};
  const char *chosen = "nobody";
  for (const char *candidate : candidates) {
    if (candidate != nullptr && candidate[0] != '\0') {
      chosen = candidate;
      break;
    }
  }
  snprintf(name, sizeof name, "%s", chosen);
  return name;
}

// The monster kinds and monster creation.
#pragma once

// The name of the monster kind drawn as `letter` ("A".."Z").
const char *monster_kind_name(int letter);

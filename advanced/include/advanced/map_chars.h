// What each character of the map stands for, as the identify command names it.
#pragma once

// The name of map character `ch`, its outdoor name when `outdoors` and it has
// one; "unknown character" for a character that is none of the map's.
const char *describe_map_char(int ch, bool outdoors);

// The game's version text, shown by the "v" command.
#pragma once

extern const char release_text[];

// The game's version text.
#pragma once

extern const char version_text[];

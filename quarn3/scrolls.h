// Scrolls.
#pragma once

void apply_scroll_effect();

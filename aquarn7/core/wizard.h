// The wizard tools and the flag that opens them.
#pragma once

extern bool wizard;

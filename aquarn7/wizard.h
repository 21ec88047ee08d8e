// The wizard flag: the debugging mode that a restored game may carry.
#pragma once

extern bool wizard;

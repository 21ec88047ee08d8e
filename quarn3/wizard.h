// The wizard's tools.
#pragma once

// Runs a wizard key; only while wizard_mode is set.
void run_wizard_command(int key);
// Moves the hero to a random room; returns its index.
int teleport_hero();

// The warning beep, as the layer counts it: headless, nobody hears one, so a test asks how many
// there were.
#pragma once

// The beeps sounded since the program started.
int xvtBeepCount();

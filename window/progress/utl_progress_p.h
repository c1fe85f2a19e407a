// The open progress or splash box, for the tests.
#pragma once

class ProgressBox;

// The box that is open, null when none is.
ProgressBox* UtlProgressBoxGet();

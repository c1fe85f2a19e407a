// The regional settings' cache, for tests that change the settings file.
#pragma once

// Forgets the regional settings: the next date or time formatted reads them again.
void UtlIntlForget();

// The way an error report shows its alert, for the parts that replace it and for tests.
#pragma once

// Shows the alert of a report and returns when the user has dismissed it. `icon` is the icon
// kind (2 out of memory, 1 otherwise); `title` and `text` are shown verbatim.
typedef void (*ErrAlertShow)(short icon, const char* title, const char* text);

// Installs the way alerts are shown and returns the previous one; null restores the default,
// the framework's alert (the toolkit's own error box when no alert window can be made).
ErrAlertShow ErrAlertShowSet(ErrAlertShow show);

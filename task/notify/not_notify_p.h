// The notifiers seen by the module host: callbacks of a module library that is released must not
// stay attached anywhere.
#pragma once

#include "task/notify/not_notify.h"

// Removes, from every notifier alive, the observers whose callback `doomed` accepts.
void NotCallbacksRemove(bool (*doomed)(NotCallback callback, const void* context),
                        const void* context);

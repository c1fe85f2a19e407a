// The write permission of a file, for the framework's own parts that rewrite files.
#pragma once

#include <sys/types.h>

// 1 when the file at `path`, whose mode is `mode`, may be written: the system allows it and the
// file's own write permission bits are not all clear. The superuser passes every access test, so
// for it the bits decide: a file made read-only stays read-only for every user.
short FileModeWritable(const char* path, mode_t mode);

#pragma once

#include <sys/types.h>

#include <cstddef>

// Whole writes to an open file: the kernel may take a part of the bytes at a time, or be
// interrupted by a signal before it takes any.
class FileDescriptor {
public:
    // True once every byte is written; false with errno set otherwise (ENOSPC where the kernel
    // took none and gave no reason).
    static bool writeAll(int fd, const void* bytes, size_t length);
    // The same at `offset`, without moving the file's position.
    static bool writeAllAt(int fd, const void* bytes, size_t length, off_t offset);
};

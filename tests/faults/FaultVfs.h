#pragma once

// An SQLite file system for tests that fails writes on request: it wraps SQLite's default
// file system and passes every call through, except the writes it was told to fail. While a
// FaultVfs::Scope is alive it is SQLite's default, so every database opened meanwhile, by
// any layer of the program, goes through it; nothing in the program needs to know.

#include <sqlite3.h>

namespace FaultVfs {

inline constexpr const char* Name = "quorvin_faults";

enum class Fault {
    IoError = SQLITE_IOERR_WRITE,  // the device failed
    DiskFull = SQLITE_FULL,        // no space left
};

class Scope {
public:
    // Makes the fault file system the default; no write fails until FailWrite.
    Scope();
    // Puts the previous default back. Databases opened meanwhile keep working, without faults.
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Counting from now, the nth write (n >= 1) to any file fails with fault; with andAfter,
    // every later write and truncation fails too, as on a disk that stays full or broken.
    void FailWrite(int nth, Fault fault, bool andAfter = false);
    // No more failures; the count goes on.
    void Disarm();

    // Writes since the last FailWrite (or since the scope began).
    int Writes() const;
    // Whether a write failed since the last FailWrite.
    bool Failed() const;
};

}  // namespace FaultVfs

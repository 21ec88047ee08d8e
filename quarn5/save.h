// Saving and restoring a game, and the scrambler every byte of the save file
// and the score file passes through.
#pragma once

#include <cstddef>
#include <cstdio>

// The first error met by a scrambled read or write since the last reset: an
// errno value, kStreamNoMemory, or kStreamBadData for a wrong marker, count,
// length or index. While it is set scrambled reads and writes do nothing.
extern int stream_error;
constexpr int kStreamNoMemory = 12;
constexpr int kStreamBadData = 42;

// The version text that opens every save file, with its terminating zero.
extern const char save_version_text[28];

// Scrambles `length` bytes into `file`; the number of bytes written. The key
// positions and the running sum restart on every call, so a file reads back
// only in the pieces in which it was written.
size_t write_scrambled_bytes(const void *data, size_t length, FILE *file);
// Reads and unscrambles `length` bytes in one piece; the number of bytes
// read. A short read, the end of the file included, sets stream_error.
size_t read_scrambled_bytes(void *buffer, size_t length, FILE *file);

// The "S" command; returns only when the player gives up saving or the save
// failed.
void save_command();
// Writes the whole save file to `path` through a temporary file beside it
// that replaces the target only when everything was written. 0 on success,
// else the errno of the failure; the older file is then kept.
int write_save_file(const char *path);
// Writes the save file to `path`, ends curses, says goodbye and ends the
// program with status 0. Returns the errno when the file could not be written.
int store_game_file(const char *path);
// Never returns on success; 0 after a failure it has reported; 1 when a named
// game's save file does not exist.
int restore_saved_game(const char *path);

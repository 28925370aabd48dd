#pragma once
// Replaces a file so that a crash or power loss at any moment leaves either the old or the new
// contents under its name, never a mix.
#include <string>

namespace eng {

class DurableFile {
public:
    // Writes a temp file of its own (`path` + ".tmp-" and a unique suffix) in the same directory,
    // fsyncs it, renames it over `path` and fsyncs the directory so the rename itself is on disk.
    // Two writers at once never share a temp file: the file ends up as one of their contents. False (with `error`) when any step fails;
    // the old file is then untouched and the temp file removed. When only the directory sync
    // fails the new contents are in place: true is returned and `error` says so.
    static bool replace(const std::string& path, const std::string& contents, std::string* error);

    // Whether `name` (a file name in the directory of `path`) is a temp file of a write of
    // `path`: "<file>.tmp-XXXXXX", or "<file>.tmp" as older builds wrote.
    static bool isTempFileOf(const std::string& path, const std::string& name);
    // Removes the temp files that writes of `path` cut short. Only safe while no write of
    // `path` runs: callers hold the store's lock.
    static void removeStaleTempFiles(const std::string& path);

private:
    static bool writeAll(int fd, const std::string& contents);
    static bool syncDirectoryOf(const std::string& path);
};

}  // namespace eng

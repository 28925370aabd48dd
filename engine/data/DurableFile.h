#pragma once
// Replaces a file so that a crash or power loss at any moment leaves either the old or the new
// contents under its name, never a mix.
#include <string>

namespace eng {

class DurableFile {
public:
    // Writes `path` + ".tmp" in the same directory, fsyncs it, renames it over `path` and fsyncs
    // the directory so the rename itself is on disk. False (with `error`) when any step fails;
    // the old file is then untouched and the temp file removed. When only the directory sync
    // fails the new contents are in place: true is returned and `error` says so.
    static bool replace(const std::string& path, const std::string& contents, std::string* error);

    static std::string tempPathFor(const std::string& path) { return path + ".tmp"; }

private:
    static bool writeAll(int fd, const std::string& contents);
    static bool syncDirectoryOf(const std::string& path);
};

}  // namespace eng

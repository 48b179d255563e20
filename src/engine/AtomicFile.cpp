/*
 * Replaces a file in one step: Write resolves links, refuses anything but a regular or absent
 * file, fills a temporary beside the target and renames it over the target. The rename comes last,
 * after the bytes are flushed and the descriptor closed.
 */
#include "engine/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{
bool WriteAll(int descriptor, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from what was accepted; a
        // signal's interruption is retried, and a count of zero fails rather than looping for
        // ever.
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

std::string SystemError() { return std::strerror(errno); }
}

std::filesystem::path AtomicFile::Target(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error))
        return file;
    // Renaming onto the link would replace the link itself. The weak form also accepts a link
    // whose target does not exist yet.
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    return error ? file : target;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes, std::string& error)
{
    const std::filesystem::path target = Target(file);
    std::error_code status;
    const auto type = std::filesystem::status(target, status).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
        error = target.string() + ": not a regular file, left as it is";
        return false;
    }
    // The temporary must share the target's file system for rename to work; a bare "a.json" has no
    // parent, so it gets "./.a.json.XXXXXX", whose X's mkstemp fills in.
    const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::string temporary = (folder / std::string(".").append(target.filename().string()).append(".XXXXXX")).string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        error = target.string() + ": cannot be written: " + SystemError();
        return false;
    }
    // mkstemp makes the file private; a saved file gets the permissions of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    // With the common mask 022 this gives 0644.
    fchmod(descriptor, 0666 & ~mask);
    const bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    // Kept here because close may overwrite errno.
    const int writeError = errno;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = target.string() + ": cannot be written: " + std::strerror(written && closed ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
}

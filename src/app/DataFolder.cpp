/*
 * Resolves the running binary's own link to look for installed data, and falls back to the
 * compiled-in folder when the link or the `races` folder is missing.
 */
#include "app/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string DataFolder::Path()
{
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = binary.parent_path().parent_path() / "share" / "rotsoil" / "data";
        if (fs::is_directory(installed / "races", error))
            return installed.string();
    }
    return ROTSOIL_DATA_DIR;
}

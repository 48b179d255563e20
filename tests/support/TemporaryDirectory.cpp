/*
 * Has mkdtemp replace the X's of a name in place, which then becomes the folder's path.
 */
#include "support/TemporaryDirectory.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rotsoil-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    // Removal errors are dropped, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

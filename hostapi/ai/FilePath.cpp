/*
 * Copies a file reference's path, stopping at its terminator or the array's end.
 */
#include "FilePath.h"

#include <cstring>

namespace ai {

FilePath::FilePath(const SPPlatformFileReference &reference)
    : path_(reference.path, strnlen(reference.path, sizeof reference.path))
{
}

} // namespace ai

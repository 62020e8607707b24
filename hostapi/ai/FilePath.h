// ai::FilePath: a file or folder of the host, named by the UTF-8 path its file reference holds.
#pragma once

#include <string>

#include "UnicodeString.h"
#include "hostapi/HostTypes.h"

namespace ai {

class FilePath {
public:
    FilePath() = default;
    explicit FilePath(const SPPlatformFileReference &reference);

    // The whole path, as the reference holds it.
    UnicodeString GetFullPath() const { return UnicodeString::FromUTF8(path_); }

private:
    std::string path_;
};

} // namespace ai

// tsl-smbfs-df: the mounted SMB shares of this system as `df -h -t smbfs` lists them, built from
// the mount table (Linux's own disk-usage tool shows neither the share's user nor the smbfs
// form). The share tools run it in place of that listing.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "ShareTools.h"

int main(int argc, char **)
{
    if (argc != 1) {
        std::cerr << "usage: tsl-smbfs-df\n";
        return 2;
    }
    std::ifstream mountTable("/proc/self/mounts");
    if (!mountTable) {
        std::perror("tsl-smbfs-df: /proc/self/mounts");
        return 1;
    }
    std::cout << platform::sharefolder::SmbSharesListing(mountTable);
    return std::cout.flush() ? 0 : 1;
}

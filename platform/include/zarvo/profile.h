// Why a private-profile write failed, for a program that tells its user: WritePrivateProfileString
// only says FALSE.
#pragma once

#include <string>

namespace zarvo {

struct ProfileWriteFailure {
    std::string path;  // the file that could not be written (the end of its links), as far as known
    int error = 0;     // the system's error number (errno) of the call that failed; 0: none yet
};

// The last private-profile write of this process that failed.
ProfileWriteFailure LastProfileWriteFailure();

}  // namespace zarvo

// USER's part of ResetPlatform.
#pragma once

namespace zarvo::user {

// Back to a fresh process: every record of USER cleared, the host's pointer put back.
void Reset();

}  // namespace zarvo::user

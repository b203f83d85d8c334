#pragma once

#include <string>

enum class TSystemFailure { NoSuchFile, NoSuchFolder, AccessDenied };

// The system's own words for Failure, the reason Qt gives when a file
// cannot be opened for it ("No such file or directory" on Linux, "The
// system cannot find the file specified." on Windows).
std::string SystemReason(TSystemFailure Failure);

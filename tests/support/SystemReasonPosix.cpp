/*
 * Both missing-path failures map to ENOENT, so they share one text.
 */
#include "tests/support/SystemReason.h"

#include <cerrno>
#include <cstring>

std::string SystemReason(TSystemFailure Failure) {
    return std::strerror(Failure == TSystemFailure::AccessDenied ? EACCES : ENOENT);
}

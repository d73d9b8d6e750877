#include "core/system_reason.h"

#include <cstring>

std::string SystemReason(int error) {
    // The reentrant form: files are converted on several threads at once.
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

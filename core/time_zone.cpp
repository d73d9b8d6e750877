/*
 * Settles the process's time zone through its environment.
 */
#include "core/time_zone.h"

#include <cstdlib>
#include <ctime>

// The 0 keeps an existing TZ, even an empty one; tzset must come second, since it reads TZ.
void ReadTimeZoneOnce() {
    ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

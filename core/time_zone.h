#pragma once

// Local times (a player's restore and hell times) use the zone of /etc/localtime unless TZ names
// another. Without TZ the C library looks at that file again for every conversion, and a player
// file has several: this names it in TZ once, so that it is read once. A TZ the user set stays.
// Call at the start of main, before any thread starts: the environment is not guarded.
void ReadTimeZoneOnce();

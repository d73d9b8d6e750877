#pragma once

#include <cstddef>

#include "area/area_records.h"

// From this many mobiles, objects and rooms on, converting and writing an area share their work
// with a second thread; for a smaller one, starting a thread would cost more than it saves.
inline constexpr std::size_t kLargeAreaRecords = 20000;

inline bool IsLargeArea(const CAreaDataV2& area) {
    return area.Mobiles.size() + area.Objects.size() + area.Rooms.size() >= kLargeAreaRecords;
}

#include "area/area_records.h"

CAreaDataV2::CAreaDataV2(std::string_view name, int32_t version)
    : Version(version), Name(name, get_allocator()) {}

void CAreaDataV2::operator delete(CAreaDataV2* area, std::destroying_delete_t) {
    // The arena is taken out of the area and goes last, with everything the fields hold; the
    // fields themselves are left as they are, and their place is given back.
    std::unique_ptr<Arena> arena = std::move(area->m_arena);
    ::operator delete(area);
}

void* CAreaDataV2::operator new(std::size_t bytes) {
    return ::operator new(bytes);
}

#pragma once

#include <utility>

#include "core/arena.h"

// A record held in an arena, with the constructors a std::pmr list asks of it: made in an arena,
// and copied or moved into one, which makes it empty there and then assigns it (std::pmr strings
// and lists keep their own memory when assigned, and only take the other's when both share an
// arena). A record made on its own, as tests do, uses the ordinary heap.
//
// The record's members are those of Fields, whose one constructor that takes only an arena makes
// every string and list of the record in it; its other constructors are the record's own:
//
//     struct CExitDataFields {
//         explicit CExitDataFields(const ArenaAllocator& arena) : Keyword(arena) {}
//         std::pmr::string Keyword;
//     };
//     struct CExitData : ArenaRecord<CExitDataFields> {
//         using ArenaRecord::ArenaRecord;
//     };
template <class Fields>
struct ArenaRecord : Fields {
    using allocator_type = ArenaAllocator;
    using Fields::Fields;

    ArenaRecord() : Fields(allocator_type()) {}
    ArenaRecord(const ArenaRecord& other, const allocator_type& arena) : Fields(arena) {
        Fields::operator=(other);
    }
    ArenaRecord(ArenaRecord&& other, const allocator_type& arena) : Fields(arena) {
        Fields::operator=(std::move(other));
    }
    ArenaRecord(const ArenaRecord&) = default;
    ArenaRecord(ArenaRecord&&) = default;
    ArenaRecord& operator=(const ArenaRecord&) = default;
    ArenaRecord& operator=(ArenaRecord&&) = default;
};

#pragma once

#include <cstddef>
#include <memory_resource>

// Counts what std::pmr strings and lists take from the default memory resource while it is
// installed: a string or list of a record that was not made in its file's arena takes its
// memory from there.
class CountingDefaultResource final : public std::pmr::memory_resource {
  public:
    CountingDefaultResource() : m_previous(std::pmr::set_default_resource(this)) {}
    ~CountingDefaultResource() override { std::pmr::set_default_resource(m_previous); }
    CountingDefaultResource(const CountingDefaultResource&) = delete;
    CountingDefaultResource& operator=(const CountingDefaultResource&) = delete;

    int Allocations() const { return m_allocations; }

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        ++m_allocations;
        return m_previous->allocate(bytes, alignment);
    }
    void do_deallocate(void* piece, std::size_t bytes, std::size_t alignment) override {
        m_previous->deallocate(piece, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::pmr::memory_resource* m_previous;
    int m_allocations = 0;
};

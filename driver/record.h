#pragma once

#include <memory>
#include <stdexcept>

// A record on its way from one stage of a chain to the next, whatever its kind: what a loader
// read, or what a converter made for a writer. It owns the record and knows its type, so that
// a stage takes out only what was put in.
class Record {
  public:
    Record() = default;
    template <typename T>
    explicit Record(std::unique_ptr<T> record) : m_record(record.release(), &Destroy<T>) {}

    explicit operator bool() const { return m_record != nullptr; }

    // The record, which must be a T.
    template <typename T>
    const T& Get() const {
        Expect<T>();
        return *static_cast<const T*>(m_record.get());
    }
    // The record handed over, which must be a T; this one is left empty.
    template <typename T>
    std::unique_ptr<T> Take() {
        Expect<T>();
        return std::unique_ptr<T>(static_cast<T*>(m_record.release()));
    }

  private:
    using Deleter = void (*)(void*);

    // One function per type: its address is the type's mark.
    template <typename T>
    static void Destroy(void* record) {
        delete static_cast<T*>(record);
    }
    template <typename T>
    void Expect() const {
        if (!m_record || m_record.get_deleter() != &Destroy<T>)
            throw std::logic_error("a chain's stage was handed a record of another kind");
    }

    std::unique_ptr<void, Deleter> m_record{nullptr, nullptr};
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// Texts kept one after the other in one buffer, in the order they were added: a file that says
// millions of things costs little more than the bytes it says.
class MessageList {
  public:
    void Push(std::string_view text) {
        // Ends are kept in 32 bits: four gigabytes of messages about one file are more than the
        // program can hold for the user anyway.
        if (text.size() > UINT32_MAX - m_bytes.size()) throw std::bad_alloc();
        m_bytes.append(text);
        m_ends.push_back(static_cast<uint32_t>(m_bytes.size()));
    }
    void PopBack() {
        m_ends.pop_back();
        m_bytes.resize(m_ends.empty() ? 0 : m_ends.back());
    }
    void Clear() {
        m_bytes.clear();
        m_ends.clear();
    }

    // Every text with each `from` in it spelled `to` instead.
    void ReplaceAll(std::string_view from, std::string_view to) {
        if (from.empty() || m_bytes.find(from) == std::string::npos) return;
        MessageList replaced;
        for (std::size_t i = 0; i < Size(); ++i) {
            std::string text((*this)[i]);
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
            replaced.Push(text);
        }
        *this = std::move(replaced);
    }

    std::size_t Size() const { return m_ends.size(); }
    bool Empty() const { return m_ends.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0u : m_ends[i - 1];
        return std::string_view(m_bytes).substr(begin, m_ends[i] - begin);
    }

    // The texts from..to-1 as strings, for whoever needs to hold them apart.
    std::vector<std::string> Strings(std::size_t from = 0, std::size_t to = npos) const {
        if (to > Size()) to = Size();
        std::vector<std::string> texts;
        for (std::size_t i = from; i < to; ++i) texts.emplace_back((*this)[i]);
        return texts;
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  private:
    std::string m_bytes;
    std::vector<uint32_t> m_ends;  // where each text ends in m_bytes
};

// Some consecutive texts of a list: [from, to).
struct MessageSpan {
    const MessageList* list;
    std::size_t from;
    std::size_t to;
};
